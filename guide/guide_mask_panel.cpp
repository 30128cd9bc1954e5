/*
 * Turns one touch into a single script message and decides which points the guide mask takes. Once
 * armed by SetCanPassClick(true), Update waits for a touch to begin and then for all touches to
 * lift, disarms the panel and raises clicked; the next Update sends the message. Separately, a
 * guide rectangle switches the raycast filter from taking every point to taking those outside the
 * rectangle.
 */
#include "guide/guide_mask_panel.h"

#include <array>

#include "foundation/patch/patch_hook.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "script/lua/lua_env.h"
#include "script/lua/script_binder.h"
#include "script/zlua_mgr.h"
#include "ui/framework/windows/window_manager.h"

void GuideMaskPanel::Awake() {
    RW_PATCH(GuideMaskPanel, Awake);
    instance = this;
}

void GuideMaskPanel::Update() {
    RW_PATCH(GuideMaskPanel, Update);
    // Raised by the release branch below, so the script hears of the tap one frame later; the flag
    // drops even when there is no script environment.
    if (clicked) {
        clicked = false;
        if (lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv()) {
            const std::array<lua::LuaRef, 2> args = {env->Make(this),
                                                     env->Make(engine::Input::MousePosition())};
            ZluaMgr::Instance().FirLuaMsg("OnGuideMaskClick", args);
        }
    }
    if (!canPassClick) return;
    // A tap has two halves: a touch that begins while GuideWindow is on top, then no touches left
    // with it on top.
    if (!isClickDown) {
        if (engine::Input::TouchCount() > 0 &&
            engine::Input::GetTouch(0).phase == engine::TouchPhase::Began &&
            WindowManager::IsLastSubWindow("GuideWindow"))
            isClickDown = true;
    } else if (engine::Input::TouchCount() == 0 && WindowManager::IsLastSubWindow("GuideWindow")) {
        clicked = true;
        isClickDown = false;
        // Disarms the panel, so one arming gives one message.
        SetCanPassClick(false);
    }
}

void GuideMaskPanel::SetCanPassClick(bool canClick) {
    RW_PATCH(GuideMaskPanel, SetCanPassClick, canClick);
    canPassClick = canClick;
}

void GuideMaskPanel::SetGuideEventRect(engine::Image* img1, engine::Image* img2, std::int32_t gapValue) {
    RW_PATCH(GuideMaskPanel, SetGuideEventRect, img1, img2, gapValue);
    guideImg1 = img1;
    guideImg2 = img2;
    gap = gapValue;
    isGuideRect = true;
}

void GuideMaskPanel::ClearGuideEventRect() {
    RW_PATCH(GuideMaskPanel, ClearGuideEventRect);
    guideImg1 = nullptr;
    guideImg2 = nullptr;
    gap = 0;
    isGuideRect = false;
}

bool GuideMaskPanel::SetMaskRect(engine::Vector2 screenPoint, engine::Camera* camera) {
    RW_PATCH(GuideMaskPanel, SetMaskRect, screenPoint, camera);
    engine::Image* img = guideImg1.Get();
    if (!img) return false;
    const engine::RectTransform* rt = img->GetGameObject()->GetComponent<engine::RectTransform>();
    engine::Vector2 local{};
    if (!rt ||
        !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screenPoint, camera, local))
        return false;
    engine::Rect rect = rt->GetRect();
    // A top edge at 50 moves to 82; with guideImg2 set, a right edge at 100 moves to 400.
    rect.SetYMax(rect.YMax() + 32.0f);
    if (guideImg2) rect.SetXMax(4.0f * rect.XMax());
    return rect.Contains(local);
}

bool GuideMaskPanel::IsRaycastLocationValid(engine::Vector2 screenPoint, engine::Camera* eventCamera) {
    RW_PATCH(GuideMaskPanel, IsRaycastLocationValid, screenPoint, eventCamera);
    // A false answer lets the point through. Without guideImg1 SetMaskRect is false, so the panel
    // takes the point.
    if (isGuideRect) return !SetMaskRect(screenPoint, eventCamera);
    return true;
}

void GuideMaskPanel::BindScript(ScriptBinder& b) {
    b.Class<GuideMaskPanel>()
        .StaticProperty("instance", []() { return GuideMaskPanel::instance.Get(); })
        .Method("SetCanPassClick", &GuideMaskPanel::SetCanPassClick)
        .Method("SetGuideEventRect", &GuideMaskPanel::SetGuideEventRect)
        .Method("ClearGuideEventRect", &GuideMaskPanel::ClearGuideEventRect)
        .Field("canPassClick", &GuideMaskPanel::canPassClick)
        .Field("isGuideRect", &GuideMaskPanel::isGuideRect);
}
