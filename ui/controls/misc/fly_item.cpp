/*
 * Flies a reward icon through timed phases and reports new-function anchors to the scripts. Show
 * resets the icon and draws its timings; Update then advances the clock, follows the target, picks
 * the phase and moves the icon. A change of phase or target position goes through RefreshPosition,
 * which sets the waypoint and the speed needed to reach it in the time left. Recycle stops the
 * updates and hands the icon back.
 */
#include "ui/controls/misc/fly_item.h"

#include <array>
#include <cmath>
#include <numbers>

#include "foundation/patch/patch_hook.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/math/quaternion.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/tween_manager.h"
#include "script/zlua_mgr.h"
#include "ui/framework/ui_links.h"

void FlyItem::Show(std::int32_t itemId, engine::Vector3 startP, engine::Transform* target) {
    RW_PATCH(FlyItem, Show, itemId, startP, target);
    GetGameObject()->SetActive(true);
    m_ItemId = itemId;
    endTarget = target;
    engine::Transform* t = GetTransform();
    t->SetLocalScale(engine::Vector3::One());
    t->SetLocalPosition(engine::Vector3::Zero());
    t->SetLocalRotation(engine::Quaternion::Identity());
    // Read after the local reset, so this is the parent's origin in world space, the centre of the
    // burst.
    positionOriginal = t->Position();
    // Without a target the old end position stays, and Update ends the flight once the delay is
    // over.
    if (target) m_positionEnd = target->Position();
    m_Time = 0.0f;
    isFlyOver = false;
    RefreshPosition();
    StartFly();
}

void FlyItem::StartFly() {
    RW_PATCH(FlyItem, StartFly);
    m_DelayTime = engine::UiRandom::Range(0.01f, 0.5f);
    const float burst = engine::UiRandom::Range(0.4f, 0.8f);
    const float flight = engine::UiRandom::Range(0.2f, 0.5f);
    const float shrink = engine::UiRandom::Range(0.5f, 0.8f);
    m_Phase1Time = m_DelayTime + burst;
    // Phase 2 has no length. With delay 0.2, burst 0.6 and flight 0.4, phase 1 ends at 0.8, phase
    // 3 starts there, and the flight is over at 1.2.
    m_Phase2Time = m_Phase1Time;
    m_AllTime = m_Phase2Time + flight;
    engine::Transform* t = GetTransform();
    auto sequence = engine::DOTween::Sequence();
    // The icon is already at scale 1, so this step just fills the burst time before the shrink.
    sequence->Append(engine::DOScale(t, 1.0f, burst));
    sequence->Append(engine::DOScale(t, shrink, flight));
}

void FlyItem::RefreshPosition() {
    RW_PATCH(FlyItem, RefreshPosition);
    float left = 0.0f;
    if (m_Phase == 3) {
        if (engine::Transform* target = endTarget.Get()) positionStep = target->Position();
        left = m_AllTime - m_Time;
    } else if (m_Phase == 1) {
        // Picks a point on a circle of radius maxOffset around the start; each call in phase 1
        // draws a new angle.
        const float a = engine::UiRandom::Range(0.0f, 2.0f * std::numbers::pi_v<float>);
        positionStep =
            positionOriginal + engine::Vector3{std::cos(a) * maxOffset, std::sin(a) * maxOffset, 0.0f};
        left = m_Phase1Time - m_Time;
    }
    // Being 0.7 units away with 0.5 s left gives a speed of 1.4. Phases other than 1 and 3 leave
    // no time, so the icon stands still and nothing is divided by zero.
    m_Speed =
        left == 0.0f ? 0.0f : engine::Vector3::Distance(GetTransform()->Position(), positionStep) / left;
}

void FlyItem::SetFlyPhase(std::int32_t phase) {
    RW_PATCH(FlyItem, SetFlyPhase, phase);
    // Update calls this every frame; without the check, phase 1 would change direction each time.
    if (phase == m_Phase) return;
    m_Phase = phase;
    RefreshPosition();
}

void FlyItem::SetpositionEnd(engine::Vector3 position) {
    RW_PATCH(FlyItem, SetpositionEnd, position);
    if (position == m_positionEnd) return;
    m_positionEnd = position;
    RefreshPosition();
}

void FlyItem::Update() {
    RW_PATCH(FlyItem, Update);
    if (isFlyOver) return;
    const float dt = engine::Time::DeltaTime();
    m_Time += dt;
    if (m_Time < m_DelayTime) return;
    engine::Transform* target = endTarget.Get();
    // A target marked for destruction counts as gone even while the reference still resolves.
    if (!target || target->IsMarkedForDestroy()) {
        // Nothing left to fly to: the flight ends here.
        Recycle();
        return;
    }
    SetpositionEnd(target->Position());
    if (m_Time >= m_AllTime) {
        Recycle();
        return;
    }
    SetFlyPhase(m_Time >= m_Phase2Time ? 3 : (m_Time >= m_Phase1Time ? 2 : 1));
    if (m_Speed <= 0.0f) return;
    engine::Transform* t = GetTransform();
    const engine::Vector3 at = t->Position();
    // Less than one unit away with under 0.05 s left, the icon is put on the waypoint and the
    // clock set to the end, so the next Update recycles it. Phase 1 cannot get here, as at least
    // the 0.2 s flight is still ahead.
    if ((positionStep - at).SqrMagnitude() < 1.0f && m_AllTime - m_Time < 0.05f) {
        t->SetPosition(positionStep);
        m_Speed = 0.0f;
        m_Time = m_AllTime;
        return;
    }
    // MoveTowards stops at the waypoint, so a long frame cannot overshoot it.
    t->SetPosition(engine::Vector3::MoveTowards(at, positionStep, m_Speed * dt));
}

void FlyItem::Recycle() {
    RW_PATCH(FlyItem, Recycle);
    m_Speed = 0.0f;
    // Set before the hand-over, so Update stays idle until the next Show.
    isFlyOver = true;
    UILinks::CityItemsFly().RecycelItem(m_ItemId, *GetGameObject());
}

namespace {

void FlyFireAlert(const char* message, engine::Transform* transform) {
    lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv();
    // With no Lua environment the message is dropped.
    if (!env) return;
    const std::array<lua::LuaRef, 1> args = {env->Make(transform)};
    ZluaMgr::Instance().FirLuaMsg(message, args);
}

}  // namespace

void NewFunctionAlert::Awake() {
    RW_PATCH(NewFunctionAlert, Awake);
    FlyFireAlert("NewFunctionAlertInsert", GetTransform());
}

void NewFunctionAlert::OnDestroy() {
    RW_PATCH(NewFunctionAlert, OnDestroy);
    // Carries the same transform as the insert message, so scripts can match the two.
    FlyFireAlert("NewFunctionAlertRemove", GetTransform());
}
