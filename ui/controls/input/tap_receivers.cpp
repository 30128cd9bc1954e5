/*
 * Polls touch and mouse input once a frame and turns it into script messages through the shared
 * FireTapMessage helper. ClickReceiver keeps one flag across frames, so a whole multi-finger
 * gesture counts as one press, while CreatClickEffect keeps no press state and treats each new
 * touch by itself.
 */
#include "ui/controls/input/tap_receivers.h"

#include <array>

#include "battle/presentation/effect_mgr.h"
#include "battle/units/battle_links.h"
#include "battle/units/i_troop_flow_links.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/application.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "script/zlua_mgr.h"
#include "util/game_utility.h"

namespace {

template <class T>
void FireTapMessage(std::string_view message, const T& value) {
    lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv();
    // Without a Lua environment the tap is dropped, as the argument has to be made in one.
    if (!env) return;
    const std::array<lua::LuaRef, 1> args = {env->Make(value)};
    ZluaMgr::Instance().FirLuaMsg(message, args);
}

}  // namespace

// ---- ClickReceiver ---------------------------------------------------------------------------

void ClickReceiver::Awake() {
    RW_PATCH(ClickReceiver, Awake);
    instance = this;
}

void ClickReceiver::Update() {
    RW_PATCH(ClickReceiver, Update);
    // The flag stays up while a touch remains, so a second finger landing mid-press fires nothing.
    // Type 2 fires in the first frame that reports no touches, which comes after the last finger's
    // ended phase.
    if (_isClickDown) {
        if (engine::Input::TouchCount() > 0) return;
        if (clickType == 2) Fire();
        _isClickDown = false;
    } else if (engine::Input::TouchCount() > 0 &&
               engine::Input::GetTouch(0).phase == engine::TouchPhase::Began) {
        _isClickDown = true;
        if (clickType == 1) Fire();
    }
}

void ClickReceiver::OnDisable() {
    RW_PATCH(ClickReceiver, OnDisable);
    // Otherwise a type 2 receiver disabled mid-press could fire for that old press on its first
    // update after being enabled again.
    _isClickDown = false;
}

void ClickReceiver::Fire() {
    if (eventName.empty()) return;
    FireTapMessage(eventName, engine::Input::MousePosition());
}

// ---- CreatClickEffect ------------------------------------------------------------------------

void CreatClickEffect::Update() {
    RW_PATCH(CreatClickEffect, Update);
    if (!BattleLinks::TroopFlow().HasHangUpManager()) return;
    if (engine::Application::IsMobilePlatform()) {
        for (int i = 0; i < engine::Input::TouchCount(); ++i) {
            const engine::Touch touch = engine::Input::GetTouch(i);
            if (touch.phase != engine::TouchPhase::Began) continue;
            ShowClickEffect(touch.position);
            FireTapMessage("Mouse_Click", touch.position);
        }
    } else if (engine::Input::GetMouseButtonDown(0)) {
        // Scripts get a Vector3 here but a Vector2 from the touch branch; both carry x and y.
        const engine::Vector3 mouse = engine::Input::MousePosition();
        ShowClickEffect(engine::Vector2{mouse.x, mouse.y});
        FireTapMessage("Mouse_Click", mouse);
    }
}

void CreatClickEffect::ShowClickEffect(engine::Vector2 screenPoint) {
    RW_PATCH(CreatClickEffect, ShowClickEffect, screenPoint);
    engine::RectTransform* container = fxContainer.Get();
    const engine::Vector2 local = GameUtility::ScreenPosToUIPos(container, screenPoint, fxRenderCamera.Get());
    if (engine::RectTransform* child = fxchildContainer.Get())
        child->SetAnchoredPosition3D(engine::Vector3{local.x, local.y, 0.0f});
    engine::Transform* caster = container ? container->GetTransform() : nullptr;
    EffectMgr::ShowEffect(kEffectId, caster, caster);
}
