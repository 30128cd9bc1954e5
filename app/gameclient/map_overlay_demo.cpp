/*
 * Builds the locate arrow and the area overlays on demand and describes them as text lines. Both
 * parts keep their objects in one static state, which EndMapOverlayDemo destroys and resets. The
 * arrow's line is returned to the caller, while the area lines are printed directly as each stage
 * finishes. Only the area part runs frames, and the caller's checkFrame can stop it after any of
 * them.
 */
#include "app/gameclient/map_overlay_demo.h"

#include <cstdio>

#include <fmt/format.h>

#include "platform/base/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "worldmap/core/map/map.h"
#include "worldmap/core/map/map_overlays.h"
#include "worldmap/core/map_config_mgr.h"

namespace gameclient {

namespace {

constexpr std::int32_t kDemoAreaToken = 7;
constexpr std::int32_t kDemoArrowSlot = 1;

struct OverlayDemoState {
    engine::Ref<engine::GameObject> arrowRoot;
    engine::Ref<CityLocateArrow> arrow;
    engine::Ref<engine::GameObject> areas;
};

// Constructed on the first call and shared by every function here.
OverlayDemoState& OverlayDemo() {
    static OverlayDemoState state;
    return state;
}

void OverlayDemoPrint(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// The arrow's UI object ("ArrowNode" with its 64 x 64 "ArrowBg") under a screen-sized rectangle.
CityLocateArrow* DemoArrow(MapCameraController& rig) {
    OverlayDemoState& state = OverlayDemo();
    // Later calls reuse the first arrow, so the screen size, map camera and city position stay as
    // they were when it was built.
    if (CityLocateArrow* arrow = state.arrow.Get()) return arrow;
    engine::GameObject* root = engine::GameObject::Create("CityLocateArrowRoot");
    root->AddComponent<engine::RectTransform>()->SetSizeDelta(
        {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())});
    engine::GameObject* go = engine::GameObject::Create("CityLocateArrow");
    go->GetTransform()->SetParent(root->GetTransform(), false);
    engine::GameObject* node = engine::GameObject::Create("ArrowNode");
    node->GetTransform()->SetParent(go->GetTransform(), false);
    engine::GameObject* bg = engine::GameObject::Create("ArrowBg");
    bg->GetTransform()->SetParent(node->GetTransform(), false);
    bg->AddComponent<engine::RectTransform>()->SetSizeDelta({64.0f, 64.0f});
    bg->AddComponent<engine::Image>();
    auto* arrow = go->AddComponent<CityLocateArrow>();
    arrow->mapCamera = rig.MapCamera();
    // The demo's own UI camera: orthographic over the screen-sized rectangle (the demo UI root's
    // canvas draws over the screen without one).
    engine::Camera* ui = nullptr;
    {
        engine::GameObject* eye = engine::GameObject::Create("ArrowUICamera");
        eye->GetTransform()->SetParent(root->GetTransform(), false);
        // Moves the eye off the rectangle's plane, which would otherwise lie at distance zero from
        // the camera.
        eye->GetTransform()->SetLocalPosition({0.0f, 0.0f, -100.0f});
        ui = eye->AddComponent<engine::Camera>();
        ui->SetOrthographic(true);
        // Orthographic size is half the view's height, so a 1280 x 720 screen gives 360 and, with
        // the aspect below, a view of 1280 x 720 units: one unit a pixel.
        ui->SetOrthographicSize(static_cast<float>(engine::Screen::Height()) * 0.5f);
        ui->SetAspect(static_cast<float>(engine::Screen::Width()) /
                      static_cast<float>(engine::Screen::Height()));
    }
    arrow->uiCamera = ui;
    arrow->RealScreen = {static_cast<float>(engine::Screen::Width()),
                         static_cast<float>(engine::Screen::Height())};
    arrow->halfScreen = arrow->RealScreen * 0.5f;
    const Game::DB::map_slot slot = MapConfigMgr::Instance().GetMapSlotData(kDemoArrowSlot);
    // The slot's cy runs against world z, so a slot at (10, 4) stands at (10, 0, -4).
    arrow->SetCityPosition({slot.cx, 0.0f, -slot.cy});
    // Recorded only once fully built. The arrow and its UI camera hang under this root, so
    // destroying the root removes them too.
    state.arrowRoot = root;
    state.arrow = arrow;
    return arrow;
}

}  // namespace

std::optional<std::string> MapArrowDemoLine(MapCameraController& rig) {
    const engine::Vector3 root = rig.CameraRootPosition();
    const engine::Vector3 city = rig.MyCityPosition();
    // The camera root's height is dropped before measuring. With the city at the origin, a root at
    // (3, 40, 4) is 5 units away and gets a line, while one at (0.5, 40, 0.5) is about 0.7 away
    // and gets none.
    if ((engine::Vector3{root.x, 0.0f, root.z} - city).Magnitude() < 1.0f) return std::nullopt;
    CityLocateArrow* arrow = DemoArrow(rig);
    // Has to precede the reads below, which take the node's visibility, position and rotation from
    // this update.
    arrow->UpdateLocateArrow();
    engine::Transform* node = arrow->m_arrowNode.Get();
    if (!node) return std::nullopt;
    const engine::Vector3 at = node->LocalPosition();
    const float turn = arrow->m_arrowBg->GetGameObject()->GetTransform()->LocalRotation().EulerAngles().z;
    return fmt::format("[map] arrow {} at ({:.1f}, {:.1f}) rotation {:.1f}",
                       node->GetGameObject()->ActiveSelf() ? "shown" : "hidden", at.x, at.y, turn);
}

bool RunMapAreaDemo(engine::Player& player, const std::function<bool()>& checkFrame) {
    OverlayDemoState& state = OverlayDemo();
    engine::GameObject* go = engine::GameObject::Create("AreaManager");
    engine::GameObject* alliance = engine::GameObject::Create("AllianceRoot");
    engine::GameObject* resource = engine::GameObject::Create("ResourceRoot");
    alliance->GetTransform()->SetParent(go->GetTransform(), false);
    resource->GetTransform()->SetParent(go->GetTransform(), false);
    // The object stays inactive until both roots are set, so the manager is never active without
    // them.
    go->SetActive(false);
    auto* manager = go->AddComponent<AreaManager>();
    manager->allianceRoot = alliance->GetTransform();
    manager->resourceRoot = resource->GetTransform();
    go->SetActive(true);
    state.areas = go;
    // Tests done before each frame, so a condition already met costs no frame. False means
    // checkFrame failed; using up all n frames still returns true, and the caller then prints
    // whatever count has been reached.
    const auto frames = [&](int n, const std::function<bool()>& done) {
        for (int i = 0; i < n && !done(); ++i) {
            player.RunFrame();
            if (!checkFrame()) return false;
        }
        return true;
    };
    // Read before AreaUpdate so that even a layout finished during that call counts as growth;
    // read afterwards, it would be missed and the wait would use all 600 frames.
    const std::int32_t before = manager->LayoutCount();
    manager->AreaUpdate(kDemoAreaToken, {1, 2}, AreaManager::UintToColor(0x3C8CFFC0u));
    if (!frames(600, [&] { return manager->LayoutCount() > before; })) return false;
    OverlayDemoPrint(fmt::format("[map] area {}: {} rings", kDemoAreaToken,
                                 manager->GetObj(kDemoAreaToken).asyncs.size()));
    manager->OpenAreaColor(true);
    const auto* colours = MapConfigMgr::Instance().areaColors();
    // Without a colour table nothing is expected, so the wait below ends without running a frame.
    const int expected = colours ? colours->Count() : 0;
    // Counts only children whose filter already has a mesh, so an object still waiting for its
    // mesh doesn't end the wait early.
    const auto meshes = [resource] {
        int n = 0;
        for (int i = 0; i < resource->GetTransform()->ChildCount(); ++i) {
            auto* filter =
                resource->GetTransform()->GetChild(i)->GetGameObject()->GetComponent<engine::MeshFilter>();
            if (filter && filter->SharedMesh()) ++n;
        }
        return n;
    };
    if (!frames(120, [&] { return meshes() >= expected; })) return false;
    OverlayDemoPrint(fmt::format("[map] area colours: {} meshes", meshes()));
    return true;
}

void EndMapOverlayDemo() {
    OverlayDemoState& state = OverlayDemo();
    // Each part is checked separately, so this also works when only the arrow, only the areas or
    // neither was made.
    if (engine::GameObject* go = state.areas.Get()) engine::Destroy(go);
    if (engine::GameObject* go = state.arrowRoot.Get()) engine::Destroy(go);
    // Clearing the handles lets a later DemoArrow build a new arrow.
    state = {};
}

}  // namespace gameclient
