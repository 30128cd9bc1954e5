/*
 * Turns the hall's node by one of three drivers: the automatic turn in Update, the pointer in
 * DragStart, or the tween built by StartFastRotate. isStop and isAuto tell Update which applies:
 * paused and counting, turning by itself, or, with both false, leaving the angle to the tween.
 * Each driver writes the node's angle and brings target into line before calling CheckCurTable,
 * which works from target alone. A change of the front table is announced from there.
 */
#include "modes/troopflow/qunying_rotate.h"

#include <cmath>
#include <utility>

#include "foundation/patch/patch_hook.h"
#include "modes/troopflow/qunying_carousel.h"
#include "modes/troopflow/qunying_hall_ctrl.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_manager.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"

void QunyingRotate::Awake() {
    RW_PATCH(QunyingRotate, Awake);
    instance = engine::Ref<QunyingRotate>(this);
    // Starts paused, so the first automatic turn waits studyTurnTime_first; later pauses use
    // studyTurnTime.
    isStop = true;
    stopTimeLimit = QunyingCarousel::KeyValueFloat("studyTurnTime_first");
    speed = QunyingCarousel::KeyValueFloat("studyTurnSpeed");
    fastSpeedProp = QunyingCarousel::KeyValueFloat("studyTurnSpeed_fastProp");
    studyTurnTime = QunyingCarousel::KeyValueFloat("studyTurnTime");
}

void QunyingRotate::OnDestroy() {
    RW_PATCH(QunyingRotate, OnDestroy);
    if (anim) anim->Kill();
    // Cleared only while it still points here, so that a turntable which registered itself later
    // is not lost.
    if (instance.Get() == this) instance = nullptr;
}

void QunyingRotate::Update() {
    RW_PATCH(QunyingRotate, Update);
    // One turn is taken off per frame at most, which is enough for the small steps made here:
    // 360.5 becomes 0.5.
    if (target > 360.0f) target -= 360.0f;
    const float dt = DeltaTime();
    if (isStop) {
        stopTime += dt;
        if (stopTime >= stopTimeLimit) {
            isStop = false;
            isAuto = true;
            stopTime = 0.0f;
            stopTimeLimit = studyTurnTime;
        }
        return;
    }
    if (!isAuto) return;
    // The configured speed counts in tenths of a degree per second: at 50, a frame of 0.02 s turns
    // the node by 0.1 degrees.
    target += speed * dt * 0.1f;
    SetAngle(target);
    CheckCurTable(nullptr);
}

void QunyingRotate::StopRotate() {
    RW_PATCH(QunyingRotate, StopRotate);
    isStop = true;
    isAuto = false;
    stopTime = 0.0f;
    stopTimeLimit = studyTurnTime;
}

void QunyingRotate::DragStart(float f) {
    RW_PATCH(QunyingRotate, DragStart, f);
    StopRotate();
    // The movement is added to the angle the node reports, and target is read back from the node
    // afterwards, so the automatic turn later continues from where the drag left it.
    SetAngle(NodeAngle() + 0.21f * f);
    target = NodeAngle();
    if (target > 360.0f) target -= 360.0f;
    CheckCurTable(nullptr);
}

void QunyingRotate::DragEnd() {
    RW_PATCH(QunyingRotate, DragEnd);
    StopRotate();
    // Index 0 stands for the current table, which CheckCurTable kept up to date during the drag,
    // so the turntable settles on the table nearest the front by its limits.
    StartFastRotate(0, 0.5f, nullptr);
}

void QunyingRotate::StartFastRotate(std::int32_t clickIdx, float duration, Callback callback) {
    RW_PATCH(QunyingRotate, StartFastRotate, clickIdx, duration, callback);
    (void)duration;
    StopRotate();
    // Undoes the pause that StopRotate has just set, so Update does not count during the snap.
    // stopTime stays 0 until finish sets isStop, which gives a full studyTurnTime of rest after
    // landing.
    isStop = false;
    isAuto = false;
    isFast = true;
    stopTime = 0.0f;
    if (clickIdx == 0) clickIdx = curTableIdx;
    const float from = NodeAngle();
    const std::optional<float> goal = QunyingCarousel::SnapGoal(degrees, clickIdx, from);
    if (!goal) return;  // reported; the turntable pauses where it is
    clickIndex = clickIdx;
    engine::DOTween::Kill(GetTransform());
    if (anim) anim->Kill();
    anim = nullptr;
    engine::Ref<QunyingRotate> self(this);
    // Shared by the immediate landing and the tween's end. target is refreshed before the check,
    // and the callback runs even if the front table did not change.
    auto finish = [self, callback] {
        QunyingRotate* r = self.Get();
        if (!r) return;
        r->isAuto = false;
        r->isStop = true;
        r->target = r->NodeAngle();
        r->CheckCurTable(callback);
    };
    const float seconds = QunyingCarousel::SnapSeconds(from, *goal, fastSpeedProp);
    if (seconds <= 0.0f) {
        SetAngle(*goal);
        finish();
        return;
    }
    float shown = from;
    auto tween = engine::DOTween::To([shown]() mutable { return shown; },
                                     [self](const float& angle) {
                                         QunyingRotate* r = self.Get();
                                         if (!r) return;
                                         r->SetAngle(angle);
                                         r->target = r->NodeAngle();
                                         r->CheckCurTable(nullptr);
                                     },
                                     *goal, seconds);
    // Tying the tween to the transform is what lets the DOTween::Kill above find it when another
    // snap begins.
    tween->SetTarget(GetTransform());
    anim = engine::DOTween::Sequence();
    anim->Append(tween);
    anim->OnComplete(engine::Unowned(std::move(finish)));
}

void QunyingRotate::CheckCurTable(const Callback& callback) {
    RW_PATCH(QunyingRotate, CheckCurTable, callback);
    const std::int32_t k = QunyingCarousel::CurrentTable(target, degreeLimit);
    if (k != curTableIdx) {
        // Stored before anyone is told, because QunyingTable::CheckToCurTable compares its own
        // number with this field.
        curTableIdx = k;
        if (QunyingHallCtrl* ctrl = QunyingHallCtrl::instance.Get()) ctrl->SwitchTable();
        ZluaMgr& mgr = ZluaMgr::Instance();
        if (const lua::LuaEnv* env = mgr.LuaEnv(); env && !env->IsDisposed()) {
            const lua::LuaRef args[] = {env->Make(curTableIdx)};
            mgr.FirLuaMsg("UpdateQunyingHallCurTable", args);
        }
    }
    if (callback) callback(curTableIdx);
}

float QunyingRotate::NodeAngle() const {
    return GetTransform()->LocalEulerAngles().y;
}

void QunyingRotate::SetAngle(float angle) {
    GetTransform()->SetLocalEulerAngles(engine::Vector3{0.0f, angle, 0.0f});
}
