// FightTeam: the per-frame work: the stop-time watch of a skill's blend event and the dispatch of
// the formation's presses (handled in formation_touch*.cpp).

#include <utility>

#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"
#include "battle/units/i_ui_framework_links.h"
#include "platform/anim/animator.h"
#include "platform/input/input.h"
#include "platform/ui/event_system.h"

// The stop-time watch runs before the gate, so a stopped battle gets its speed back even while
// clicks are forbidden or another view is shown. After that a frame yields at most one of press,
// drag or release, chosen by isClickDown.
void FightTeam::Update() {
    RW_PATCH(FightTeam, Update);
    GodUpdate();
    if (forbidClick || IsInWorldMapScene() || IsInOfficeView()) return;
    const int touches = engine::Input::TouchCount();
    if (!isClickDown) {
        // A new press: the left mouse button, or touch 0's first frame.
        const bool mouse = engine::Input::GetMouseButtonDown(0);
        const bool touch = touches >= 1 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
        if (!mouse && !touch) return;
        // A touch is looked up by its finger id, while the mouse uses the call without an id. When
        // both report a press in one frame, the touch decides.
        const bool overUI =
            touch ? engine::EventSystem::IsPointerOverGameObject(engine::Input::GetTouch(0).fingerId)
                  : engine::EventSystem::IsPointerOverGameObject();
        if (overUI) {
            if (!allowClick) return;
        } else {
            const std::optional<std::string> window = BattleLinks::UIFramework().CurrentWindowId();
            if (!window || *window == "RecruitWindow") return;
        }
        // Set only once the press is accepted. A refused touch is not tried again on later frames,
        // because its Began phase lasts one frame.
        isClickDown = true;
        _OnMouseDown();
        return;
    }
    if (touches == 0) {
        isClickDown = false;
        _OnMouseUp();
    } else {
        _OnMouseDrag();
    }
}

// The first watch wins: a call made while one is running is dropped, so the speed to restore stays
// that of the first call.
void FightTeam::SetStopTime(std::vector<engine::Ref<engine::Animator>> _animators, float _speed) {
    RW_PATCH(FightTeam, SetStopTime, _animators, _speed);
    if (mIsUpdate) return;
    if (_animators.empty()) {
        // Nothing to watch would end the stop: the speed comes back at once.
        if (GameCtrl* ctrl = GameCtrl::Instance()) ctrl->SetGameSpeed(_speed, false);
        return;
    }
    mAnimatorLst = std::move(_animators);
    mUpdateResetSpeed = _speed;
    mIsUpdate = true;
}

float FightTeam::GetResetSpeed() const {
    RW_PATCH(FightTeam, GetResetSpeed);
    return mIsUpdate ? mUpdateResetSpeed : 1.0f;
}

// The stop lasts until every watched animator has played its layer 0 state once through
// (normalizedTime 1.0). With times 1.2 and 0.4 the second still holds it. An animator that no
// longer exists counts as finished, so it can't hold the battle stopped.
bool FightTeam::GodUpdate() {
    RW_PATCH(FightTeam, GodUpdate);
    if (!mAnimatorLst || mAnimatorLst->empty() || !mIsUpdate) return true;
    for (const auto& ref : *mAnimatorLst) {
        const engine::Animator* animator = ref.Get();
        if (animator && animator->GetCurrentAnimatorStateInfo(0).normalizedTime < 1.0f) return true;
    }
    // The watch is closed before the speed is set, and the stored speed is overwritten only after
    // it has been handed over.
    mIsUpdate = false;
    mAnimatorLst.reset();
    if (GameCtrl* ctrl = GameCtrl::Instance()) ctrl->SetGameSpeed(mUpdateResetSpeed, false);
    mUpdateResetSpeed = -1.0f;
    return true;
}
