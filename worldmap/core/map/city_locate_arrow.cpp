/*
 * Keeps an arrow at the screen edge pointing to a city that is out of view. Each Update projects
 * the city's world position into the parent rectangle's local space, then shows or hides the
 * arrow, clamps it inside the margins and turns its image. InitData finds the nodes, cameras and
 * screen size that this needs. The hook at the end connects the arrow to its control: OnLoad finds
 * and initialises it, and OnData supplies the city from a slot id, with optional margins.
 */
#include "worldmap/core/map/city_locate_arrow.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <memory>

#include "assets/city_locate_arrow_control.h"
#include "assets/pool_manager_links.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "script/lua/lua_ref.h"
#include "util/game_utility_ui_links.h"
#include "util/p.h"
#include "util/ui_widget.h"
#include "worldmap/core/map/city_locate_arrow_data.h"
#include "worldmap/core/map/map_camera_controller.h"
#include "worldmap/core/map_config_mgr.h"

void CityLocateArrow::Awake() {
    RW_PATCH(CityLocateArrow, Awake);
    InitData();
}

void CityLocateArrow::Update() {
    RW_PATCH(CityLocateArrow, Update);
    UpdateLocateArrow();
}

void CityLocateArrow::InitData() {
    RW_PATCH(CityLocateArrow, InitData);
    m_widget = GetComponent<UIWidget>();
    m_arrowNode = GetTransform()->Find("ArrowNode");
    if (engine::Transform* node = m_arrowNode.Get())
        if (engine::Transform* bg = node->Find("ArrowBg"))
            m_arrowBg = bg->GetGameObject()->GetComponent<engine::Image>();
    RealScreen = {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
    // The UI camera is only set through the game entry; without it UpdateLocateArrow logs an error
    // and stops. The reference resolution replaces the pixel size, so that the limits are in
    // canvas units like the local positions compared with them: 1920 x 1080 gives a halfScreen of
    // 960 x 540.
    if (PoolManagerLinks::Battle().HasGameCtrl()) {
        if (auto entry = GameUtilityUILinks::GameEntry()) {
            uiCamera = entry->UICamera();
            if (engine::Canvas* canvas = entry->Canvas())
                if (auto* scaler = canvas->GetGameObject()->GetComponent<engine::CanvasScaler>())
                    RealScreen = scaler->ReferenceResolution();
        }
    }
    if (MapCameraController* rig = MapCameraController::Instance()) mapCamera = rig->MapCamera();
    // Every InitData clears the margins, so they must be set after it, as OnData does after
    // OnLoad.
    disabledBounder = {};
    halfScreen = RealScreen * 0.5f;
}

void CityLocateArrow::SetCityPosition(engine::Vector3 cityPos) {
    RW_PATCH(CityLocateArrow, SetCityPosition, cityPos);
    // Only stored here; the arrow moves at the next Update.
    cityPosition = cityPos;
}

void CityLocateArrow::UpdateLocateArrow() {
    RW_PATCH(CityLocateArrow, UpdateLocateArrow);
    if (!mapCamera.Get()) {
        P::LogError("Error : CityLocateArrow->mapCamera == null");
        return;
    }
    if (!uiCamera.Get()) {
        P::LogError("Error : CityLocateArrow->uiCamera == null");
        return;
    }
    // The parent is looked up on the first update that needs it and then kept, so the lookup is
    // not repeated each frame.
    if (!parentRectTrans.Get()) {
        engine::Transform* parent = GetTransform()->Parent();
        if (!parent) return;
        parentRectTrans = parent->GetGameObject()->GetComponent<engine::RectTransform>();
        if (!parentRectTrans.Get()) return;
    }
    const engine::Vector2 p = World2UIPosition(cityPosition);
    // VisibleControl must come first: the other two read the active state it sets and skip a
    // hidden arrow.
    VisibleControl(p);
    BounderControl(p);
    CalculateUIRotation({p.x, p.y, 0.0f});
}

engine::Vector2 CityLocateArrow::World2UIPosition(engine::Vector3 worldPos) {
    RW_PATCH(CityLocateArrow, World2UIPosition, worldPos);
    engine::Vector3 s = mapCamera->WorldToScreenPoint(worldPos);
    // A negative depth means the point is behind the camera, where the projection comes out
    // mirrored. Both signs are turned, so (300, 200) becomes (-300, -200).
    if (s.z < 0.0f) {
        s.x = -s.x;
        s.y = -s.y;
    }
    engine::Vector2 local;
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parentRectTrans.Get(), {s.x, s.y},
                                                                     uiCamera.Get(), local);
    return local;
}

void CityLocateArrow::VisibleControl(engine::Vector2 uiPos) {
    RW_PATCH(CityLocateArrow, VisibleControl, uiPos);
    engine::Transform* node = m_arrowNode.Get();
    if (!node) return;
    // A city exactly on the border counts as outside: with a halfScreen.x of 960, x = 960 shows
    // the arrow and x = 959 hides it if y is inside too.
    const bool outside = uiPos.x <= -halfScreen.x || uiPos.x >= halfScreen.x || uiPos.y <= -halfScreen.y ||
                         uiPos.y >= halfScreen.y;
    node->GetGameObject()->SetActive(outside);
}

void CityLocateArrow::BounderControl(engine::Vector2 uiPos) {
    RW_PATCH(CityLocateArrow, BounderControl, uiPos);
    engine::Transform* node = m_arrowNode.Get();
    if (!node || !node->GetGameObject()->ActiveSelf()) return;
    // Without a background image the size stays 0, and the arrow's centre may reach the margin
    // itself.
    float w = 0.0f;
    float h = 0.0f;
    if (engine::Image* bg = m_arrowBg.Get())
        if (auto* rect = bg->GetGameObject()->GetComponent<engine::RectTransform>()) {
            const engine::Rect r = rect->GetRect();
            w = r.width;
            h = r.height;
        }
    // The Rect is only a carrier for four margins here, not a position and size; OnData fills it
    // in this same order.
    const float top = disabledBounder.x;
    const float bottom = disabledBounder.y;
    const float left = disabledBounder.width;
    const float right = disabledBounder.height;
    // With a halfScreen.x of 960, a width of 100, left 20 and right 0, the limits are -890 and
    // 910, so x = 1500 lands at 910. The max keeps the upper limit from falling below the lower
    // one, which std::clamp does not allow; when the margins leave no room, the arrow sits at the
    // lower limit.
    const float x = std::clamp(uiPos.x, w / 2 - halfScreen.x + left,
                               std::max(w / 2 - halfScreen.x + left, halfScreen.x - w / 2 - right));
    const float y = std::clamp(uiPos.y, h / 2 - halfScreen.y + bottom,
                               std::max(h / 2 - halfScreen.y + bottom, halfScreen.y - h / 2 - top));
    node->SetLocalPosition({x, y, 0.0f});
}

void CityLocateArrow::CalculateUIRotation(engine::Vector3 localPos) {
    RW_PATCH(CityLocateArrow, CalculateUIRotation, localPos);
    engine::Transform* node = m_arrowNode.Get();
    engine::Image* bg = m_arrowBg.Get();
    if (!node || !bg || !node->GetGameObject()->ActiveSelf()) return;
    // Angle has no sign and gives 0 to 180 degrees from straight up, while a positive z rotation
    // turns counter-clockwise, so the right half needs the minus: (1, 1) gives -45 and (-1, 1)
    // gives 45. The direction comes from the unclamped position, so margins do not bend it.
    const float a = engine::Vector3::Angle({0.0f, 1.0f, 0.0f}, localPos.Normalized());
    bg->GetGameObject()->GetTransform()->SetLocalRotation(
        engine::Quaternion::Euler(0.0f, 0.0f, localPos.x > 0.0f ? -a : a));
}

namespace {

// The arrow control's steps: the arrow of the loaded instance, and its city and margins.
class CityLocateArrowHook final : public CityLocateArrowControl::IArrowHook {
public:
    void OnLoad(CityLocateArrowControl& control) override {
        auto* arrow = control.GetComponent<CityLocateArrow>();
        // Stored even when null; OnData then returns without placing anything.
        control.m_cityLocateArrow = arrow;
        if (arrow) arrow->InitData();
    }
    void OnData(CityLocateArrowControl& control, const std::any& data) override {
        CityLocateArrowData given;
        // The data may be the native struct or a script table. A table without a slotId yields 0,
        // which the check below refuses; missing sides of its rect count as 0.
        if (const auto* plain = std::any_cast<CityLocateArrowData>(&data)) {
            given = *plain;
        } else if (const auto* table = std::any_cast<lua::LuaRef>(&data); table && table->IsTable()) {
            given.slotId = table->Get("slotId").IsNil() ? 0 : table->Get("slotId").As<std::int32_t>();
            const lua::LuaRef rect = table->Get("rect");
            if (rect.IsTable()) {
                auto side = [&rect](const char* name) {
                    const lua::LuaRef v = rect.Get(name);
                    return v.IsNil() ? 0.0f : v.As<float>();
                };
                given.rect = engine::Rect{side("top"), side("bottom"), side("left"), side("right")};
            }
        }
        if (given.slotId < 1) {
            P::LogError("Error : CityLocateArrowControl slotId < 1");
            return;
        }
        auto* arrow = dynamic_cast<CityLocateArrow*>(control.m_cityLocateArrow.Get());
        if (!arrow) return;
        const Game::DB::map_slot slot = MapConfigMgr::Instance().GetMapSlotData(given.slotId);
        // The map's y axis runs along negative world z: a slot centre of (12, 30) becomes (12, 0,
        // -30).
        arrow->SetCityPosition({slot.cx, 0.0f, -slot.cy});
        // Without a rect the arrow keeps the margins it already has.
        if (given.rect) arrow->SetDisabledBounder(*given.rect);
    }
};

}  // namespace

namespace WorldmapMap {

void InstallCityLocateArrowHook() {
    CityLocateArrowControl::SetArrowHook(std::make_shared<CityLocateArrowHook>());
}

}  // namespace WorldmapMap
