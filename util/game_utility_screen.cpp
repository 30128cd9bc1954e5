// Screen shape and the world / screen / UI position conversions of GameUtility.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/patch/patch_hook.h"
#include "platform/base/application.h"
#include "platform/base/screen.h"
#include "platform/base/system_info.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "util/game_utility.h"
#include "util/game_utility_ui_links.h"

namespace {

constexpr std::array<std::string_view, 6> kIphoneXModels = {"iPhone10,3", "iPhone10,6", "iPhone11,8",
                                                            "iPhone11,2", "iPhone11,6", "iPhone11,4"};
constexpr std::array<std::string_view, 6> kPlusModels = {"iPhone7,1", "iPhone8,2",  "iPhone9,4",
                                                         "iPhone9,2", "iPhone10,2", "iPhone10,5"};
constexpr std::string_view kFirstNotchedModel = "iPhone10,3";

// The rect is looked up on the owning game object, because a Canvas or Image is not itself a
// RectTransform. Null in gives null out, so callers can test one pointer for both a missing
// component and a missing rect.
engine::RectTransform* RectOf(const engine::Component* c) {
    return c ? c->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

// GameEntry() must already return an object here; the canvas it hands back may be null, and the
// callers test for that.
engine::Canvas* RootCanvas() {
    return GameUtilityUILinks::GameEntry()->Canvas();
}

engine::CanvasScaler* RootScaler() {
    engine::Canvas* canvas = RootCanvas();
    return canvas ? canvas->GetComponent<engine::CanvasScaler>() : nullptr;
}

// A screen point as a local point of rect through cam (zero when the view misses its plane).
engine::Vector2 LocalPoint(const engine::RectTransform* rect, engine::Vector2 screen,
                           const engine::Camera* cam) {
    engine::Vector2 local;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screen, cam, local);
    return local;
}

engine::Vector2 ScreenOf(const engine::Camera& cam, engine::Vector3 world) {
    const engine::Vector3 screen = cam.WorldToScreenPoint(world);
    return engine::Vector2{screen.x, screen.y};
}

// The idle-battle scene's child camera of that name.
engine::Camera* HangUpCamera(std::string_view name) {
    engine::Transform* manager = GameUtilityUILinks::HangUpScene()->ManagerNode();
    engine::Transform* node = manager ? manager->Find(name) : nullptr;
    return node ? node->GetGameObject()->GetComponent<engine::Camera>() : nullptr;
}

// Changes ASCII capitals alone, whatever the locale; the bytes of multi-byte UTF-8 characters fall
// outside A to Z and stay as they are.
std::string AsciiLower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Width over height, so portrait screens give values below 1: 1080 by 1920 gives 0.5625. The casts
// keep the fraction, which an integer division would cut to 0.
float ScreenAspect() {
    return static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
}

}  // namespace

engine::Vector2 GameUtility::GetMouseUIPos(engine::Ref<engine::Transform> tran) {
    RW_PATCH_STATIC(GameUtility, GetMouseUIPos, tran);
    engine::RectTransform* rect = RectOf(tran.Get());
    if (!rect) return engine::Vector2::Zero();
    const engine::Vector3 pointer = engine::Input::MousePosition();
    return LocalPoint(rect, engine::Vector2{pointer.x, pointer.y},
                      GameUtilityUILinks::GameEntry()->UICamera());
}

engine::Vector3 GameUtility::WorldToScreenPoint(engine::Ref<engine::Transform> current) {
    RW_PATCH_STATIC(GameUtility, WorldToScreenPoint, current);
    engine::Transform* t = current.Get();
    engine::Camera* cam = GameUtilityUILinks::GameEntry()->UICamera();
    if (!t || !cam) return engine::Vector3::Zero();
    // Unlike ScreenOf, this keeps z, the depth from the camera.
    return cam->WorldToScreenPoint(t->Position());
}

engine::Vector2 GameUtility::WorldToUIPoint(engine::Ref<engine::Transform> worldGo) {
    RW_PATCH_STATIC(GameUtility, WorldToUIPoint, worldGo);
    engine::Transform* t = worldGo.Get();
    engine::Camera* mainCamera = GameUtilityUILinks::GameEntry()->MainCamera();
    engine::Canvas* canvas = RootCanvas();
    engine::RectTransform* canvasRect = RectOf(canvas);
    // canvasRect is null whenever canvas is, so this test also covers the canvas->WorldCamera()
    // call that follows.
    if (!t || !mainCamera || !canvasRect) return engine::Vector2::Zero();
    // Two cameras take part: the main camera projects the world position to pixels, then the
    // canvas's own camera carries those pixels into the canvas rect. Swapped, they would give a
    // point that matches neither view.
    return LocalPoint(canvasRect, ScreenOf(*mainCamera, t->Position()), canvas->WorldCamera());
}

engine::Vector2 GameUtility::WorldToRectUIPoint(engine::Ref<engine::RectTransform> uiRectTransform,
                                                engine::Vector3 worldPoint,
                                                engine::Ref<engine::Camera> seeCamera,
                                                engine::Ref<engine::Camera> uiCamera) {
    RW_PATCH_STATIC(GameUtility, WorldToRectUIPoint, uiRectTransform, worldPoint, seeCamera, uiCamera);
    // The references are tested before ScreenOf dereferences seeCamera. A missing one gives zero,
    // which a caller cannot tell from a real point at the rect's origin.
    if (!uiRectTransform || !seeCamera || !uiCamera) return engine::Vector2::Zero();
    return LocalPoint(uiRectTransform.Get(), ScreenOf(*seeCamera, worldPoint), uiCamera.Get());
}

engine::Vector2 GameUtility::ScreenPosToUIPos(engine::Ref<engine::RectTransform> uiRectTransform,
                                              engine::Vector2 screenPos,
                                              engine::Ref<engine::Camera> uiCamera) {
    RW_PATCH_STATIC(GameUtility, ScreenPosToUIPos, uiRectTransform, screenPos, uiCamera);
    if (!uiRectTransform || !uiCamera) return engine::Vector2::Zero();
    return LocalPoint(uiRectTransform.Get(), screenPos, uiCamera.Get());
}

engine::Vector2 GameUtility::TransformToCanvasLocalPosition(engine::Ref<engine::Transform> current) {
    RW_PATCH_STATIC(GameUtility, TransformToCanvasLocalPosition, current);
    engine::Transform* t = current.Get();
    engine::Canvas* canvas = RootCanvas();
    engine::RectTransform* canvasRect = RectOf(canvas);
    if (!t || !canvasRect) return engine::Vector2::Zero();
    // An overlay canvas has no camera: there the world position is the screen position.
    const engine::Camera* cam = canvas->WorldCamera();
    // The same camera serves both directions, which fits an object drawn by the canvas's camera.
    // For an object seen by the main camera, WorldToUIPoint is the matching conversion.
    const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(cam, t->Position());
    return LocalPoint(canvasRect, screen, cam);
}

engine::Vector3 GameUtility::TransformToCanvasWorldPosition(engine::Ref<engine::Transform> current) {
    RW_PATCH_STATIC(GameUtility, TransformToCanvasWorldPosition, current);
    engine::Transform* t = current.Get();
    engine::Canvas* canvas = RootCanvas();
    engine::RectTransform* canvasRect = RectOf(canvas);
    if (!t || !canvasRect) return engine::Vector3::Zero();
    const engine::Camera* cam = canvas->WorldCamera();
    const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(cam, t->Position());
    engine::Vector3 world;
    // The result lies on the plane of the canvas rect, so an object in front of or behind that
    // plane keeps its place on screen but not its depth.
    engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(canvasRect, screen, cam, world);
    return world;
}

void GameUtility::WorldPointToLocalPoint(engine::Vector3 worldPoint,
                                         engine::Ref<engine::RectTransform> parent,
                                         engine::Ref<engine::Camera> mainCamera,
                                         engine::Ref<engine::Camera> uiCamera,
                                         engine::Ref<engine::RectTransform> transform) {
    RW_PATCH_STATIC(GameUtility, WorldPointToLocalPoint, worldPoint, parent, mainCamera, uiCamera, transform);
    if (!parent || !mainCamera || !uiCamera || !transform) return;
    // The point is in parent's local space but is written as an anchored position, so transform
    // should be a child of parent; with its anchors at the parent's pivot the two coincide.
    transform->SetAnchoredPosition(
        LocalPoint(parent.Get(), ScreenOf(*mainCamera, worldPoint), uiCamera.Get()));
}

float GameUtility::GetScaleFactor() {
    RW_PATCH_STATIC(GameUtility, GetScaleFactor);
    engine::Canvas* canvas = RootCanvas();
    // Without a canvas the factor is 1, so a caller that multiplies or divides by it changes
    // nothing.
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

float GameUtility::ScaleScreenHeightToRef() {
    RW_PATCH_STATIC(GameUtility, ScaleScreenHeightToRef);
    engine::CanvasScaler* scaler = RootScaler();
    if (!scaler) return 1.0f;
    const engine::Vector2 reference = scaler->ReferenceResolution();
    // This is the screen's aspect divided by the reference aspect. With a 720 by 1280 reference
    // and a 1080 by 2160 screen it is 0.5 * 1.778, about 0.889; a screen of the reference shape
    // gives 1.
    return ScreenAspect() * (reference.y / reference.x);
}

engine::Vector3 GameUtility::WorldReferToUI(engine::Ref<engine::Image> p, engine::Ref<engine::Transform> obj,
                                            engine::Ref<engine::Camera> p2) {
    RW_PATCH_STATIC_OVERLOAD(GameUtility, WorldReferToUI, 0, p, obj, p2);
    if (!p || !obj || !p2) return engine::Vector3::Zero();
    const engine::Vector2 at = GameUtilityUILinks::UIExtendEngine()->WorldReferToUI(*obj, *p2, *p);
    return engine::Vector3{at.x, at.y, 0.0f};
}

engine::Vector3 GameUtility::WorldReferToUI(engine::Ref<engine::Image> p,
                                            engine::Ref<engine::Transform> obj) {
    RW_PATCH_STATIC_OVERLOAD(GameUtility, WorldReferToUI, 1, p, obj);
    // The camera lookup may yield null; the three-argument overload then returns zero, so no test
    // is needed here. That overload's own patch site also applies to this call.
    return WorldReferToUI(p, obj, HangUpCamera("HangUpCamera"));
}

void GameUtility::SetTargetBind3DPotion(
    engine::Ref<engine::Image> leftWorldAnchor, engine::Ref<engine::RectTransform> topLeft,
    engine::Ref<engine::Image> rightWorldAnchor, engine::Ref<engine::RectTransform> topRight,
    engine::Ref<engine::Image> leftEye, engine::Ref<engine::Image> rightEye,
    engine::Ref<engine::Image> grp_pvp, engine::Ref<engine::Image> grp_goldboss,
    engine::Ref<engine::Image> grp_troop) {
    RW_PATCH_STATIC(GameUtility, SetTargetBind3DPotion, leftWorldAnchor, topLeft, rightWorldAnchor, topRight,
                    leftEye, rightEye, grp_pvp, grp_goldboss, grp_troop);
    engine::Transform* manager = GameUtilityUILinks::HangUpScene()->ManagerNode();
    // This is the manager's child named Camera, not the one the two-argument WorldReferToUI uses.
    engine::Camera* cam = HangUpCamera("Camera");
    if (!manager || !cam) return;
    // The projected position of an anchor for an image, or nothing when either is missing.
    auto project = [&](engine::Image* image, std::string_view anchorPath, engine::Vector2& at) {
        engine::Transform* anchor = manager->Find(anchorPath);
        // Callers dereference RectOf(image) after a true result, so the rect is tested here along
        // with the anchor. The output point is written only on that path.
        if (!image || !anchor || !RectOf(image)) return false;
        at = GameUtilityUILinks::UIExtendEngine()->WorldReferToUI(*anchor, *cam, *image);
        return true;
    };
    // The anchor column at the projected height, with its corner element pinned to it.
    auto bindSide = [&](engine::Image* column, engine::RectTransform* corner) {
        engine::Vector2 at;
        if (!project(column, "Camera/Plane/anchor3D", at)) return;
        // The horizontal part of the projection is dropped: a point at (120, -340) puts the column
        // at (0, -340).
        RectOf(column)->SetAnchoredPosition(engine::Vector2{0.0f, at.y});
        if (!corner) return;
        // Reparenting comes first, because an anchored position is relative to the parent; a zero
        // set earlier would refer to the old one. Passing false keeps the local values rather than
        // the world placement.
        corner->GetTransform()->SetParent(column->GetTransform(), false);
        corner->SetAnchoredPosition(engine::Vector2::Zero());
    };
    auto place = [&](engine::Image* image, std::string_view anchorPath) {
        engine::Vector2 at;
        if (project(image, anchorPath, at)) RectOf(image)->SetAnchoredPosition(at);
    };
    // Both columns follow the same anchor3D node, each projected for its own image. A missing
    // image or anchor skips that one element and the rest are still placed.
    bindSide(leftWorldAnchor.Get(), topLeft.Get());
    bindSide(rightWorldAnchor.Get(), topRight.Get());
    place(leftEye.Get(), "Camera/Plane/anchor3D2");
    place(rightEye.Get(), "Camera/Plane/anchor3D3");
    place(grp_pvp.Get(), "Camera/Plane/anchorPvp3D");
    place(grp_goldboss.Get(), "Camera/Plane/anchorBoss3D");
    place(grp_troop.Get(), "Camera/Plane/anchorTroop3D");
}

bool GameUtility::IsAnchorsContains(engine::Ref<engine::RectTransform> rect, engine::Vector2 point) {
    RW_PATCH_STATIC(GameUtility, IsAnchorsContains, rect, point);
    if (!rect) return false;
    const engine::Rect local = rect->GetRect();
    const engine::Vector2 pivot = rect->Pivot();
    const engine::Vector2 shifted{point.x + (pivot.x - 0.5f) * local.width,
                                  point.y + (pivot.y - 0.5f) * local.height};
    return local.Contains(shifted);
}

bool GameUtility::IsContains(engine::Rect rect, engine::Vector2 point) {
    RW_PATCH_STATIC(GameUtility, IsContains, rect, point);
    return rect.Contains(point);
}

bool GameUtility::IsIphoneXOrMore() {
    RW_PATCH_STATIC(GameUtility, IsIphoneXOrMore);
    // The whole string must match, so "iPhone12,1" answers false here although the ordering test
    // in HasNotch accepts it.
    const std::string model = engine::SystemInfo::DeviceModel();
    return std::find(kIphoneXModels.begin(), kIphoneXModels.end(), model) != kIphoneXModels.end();
}

bool GameUtility::IsPlus() {
    RW_PATCH_STATIC(GameUtility, IsPlus);
    const std::string model = engine::SystemInfo::DeviceModel();
    return std::find(kPlusModels.begin(), kPlusModels.end(), model) != kPlusModels.end();
}

bool GameUtility::HasNotch() {
    RW_PATCH_STATIC(GameUtility, HasNotch);
    const std::string model = engine::SystemInfo::DeviceModel();
    // Text order decides, not number order: "iPhone9,4" sorts after "iPhone10,3" because 9 is
    // greater than 1, and the length test, 9 characters against 10, is what rejects it.
    // "iPhone10,1" is long enough but sorts before the bound.
    const bool notchedModel = engine::Application::Platform() == engine::RuntimePlatform::IPhonePlayer &&
                              model.starts_with("iPhone") && std::string_view(model) >= kFirstNotchedModel &&
                              model.size() >= kFirstNotchedModel.size();
    if (notchedModel || GameUtilityUILinks::NotchBridge()->HasNotch()) return true;
    // A value above 1 means not yet decided. The first call that gets here with a list settles it
    // to 1 or 0, and later calls reuse that. Without a list it stays undecided and the call
    // answers false.
    if (g_HasNotchByDevice > 1 && g_NotchDeviceList) {
        const std::string lowered = AsciiLower(model);
        for (const std::string& entry : *g_NotchDeviceList) {
            // The model is lowered but the entry is not, so entries have to be supplied in lower
            // case.
            if (entry == lowered) {
                g_HasNotchByDevice = 1;
                break;
            }
        }
        if (g_HasNotchByDevice > 1) g_HasNotchByDevice = 0;
    }
    return g_HasNotchByDevice == 1;
}

void GameUtility::SetNotchDeviceList(std::optional<std::vector<std::string>> deviceList) {
    RW_PATCH_STATIC(GameUtility, SetNotchDeviceList, deviceList);
    // HasNotch reads the list only while its stored answer is undecided; a list set after that
    // does not change the answer.
    g_NotchDeviceList = std::move(deviceList);
}

bool GameUtility::isPad() {
    RW_PATCH_STATIC(GameUtility, isPad);
    // A screen of 1536 by 2048 gives 0.75 and counts as a pad; 1080 by 1920 gives 0.5625 and does
    // not. A landscape screen, above 1, passes too.
    return ScreenAspect() >= 0.7f;
}

bool GameUtility::isWideScreen() {
    RW_PATCH_STATIC(GameUtility, isWideScreen);
    // The limit is lower than in isPad, so a screen that isPad's ratio accepts is wide as well,
    // while shapes above 0.6 and below 0.7 are wide without being pads.
    return ScreenAspect() > 0.6f;
}

void GameUtility::SetScaleMatch() {
    RW_PATCH_STATIC(GameUtility, SetScaleMatch);
    // The choice goes through isWideScreen and its patch site, so a hook there also changes the
    // match set here. An aspect of 0.75 sets 0.5, and 0.5625 sets 0.
    if (engine::CanvasScaler* scaler = RootScaler())
        scaler->SetMatchWidthOrHeight(isWideScreen() ? 0.5f : 0.0f);
}
