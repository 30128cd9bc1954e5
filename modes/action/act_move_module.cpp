// Server paths, sprints and knock-backs followed segment by segment.

#include "modes/action/act_move_module.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "foundation/patch/patch_hook.h"
#include "modes/action/act_entity.h"
#include "modes/action/act_game_config.h"
#include "modes/action/act_state_module.h"
#include "net/proto/game_proto_util.h"
#include "util/math_tool.h"

// Removal cannot wait for the next pass here, because the registry would be left with a pointer to
// a destroyed module.
ActMoveModlue::~ActMoveModlue() {
    if (m_registered) MapCsUpdateMgr::UnregisterUpdate(this);
}

void ActMoveModlue::Register() {
    m_wantUpdate = true;
    if (m_registered) return;
    m_registered = true;
    MapCsUpdateMgr::RegisterUpdate(this);
}

// The registry lets go at its next pass (a module stopped and started again within one pass keeps
// its one registration).
void ActMoveModlue::Unregister() {
    m_wantUpdate = false;
}

// Carries out the removal that Unregister asked for. Update calls it first and stops when it
// returns true.
bool ActMoveModlue::LetGoWhenIdle() {
    if (m_wantUpdate) return false;
    if (m_registered) MapCsUpdateMgr::UnregisterUpdate(this);
    m_registered = false;
    return true;
}

void ActMoveModlue::EnterMain(eEntityState state) {
    if (ActState) ActState->EnterState(state, EntityStateParam{}, Target{});
}

void ActMoveModlue::StartMove(Path positions, eActMoveType type) {
    RW_PATCH(ActMoveModlue, StartMove, positions, type);
    if (!positions || positions->empty() || !entity) return;
    // A lock makes every type wait. Otherwise a knock-back waits for a running sprint, and a
    // server path waits for a running sprint or knock-back; all other combinations replace the
    // current move at once.
    const bool waits =
        IsLockMove ||
        (IsRunAction && ((type == eActMoveType::Repel && moveType == eActMoveType::Sprint) ||
                         (type == eActMoveType::SyncMove && moveType != eActMoveType::SyncMove)));
    if (waits) {
        // There is one waiting place, so a later waiting path replaces an earlier one.
        lastSyncInfo = std::move(positions);
        lastMoveType = type;
        return;
    }
    // A path that starts drops the waiting one. EndMove and SetLockMove pass lastSyncInfo by
    // value, so clearing it here does not lose the path being started.
    lastSyncInfo = nullptr;
    moveType = type;
    ActState = entity->GetModule<ActStateModule>();
    Positions = std::move(positions);
    OldPosition = entity->Position();
    // A server path that begins too far from the entity moves it to the path's first point;
    // sprints and knock-backs start from where it stands.
    if (type == eActMoveType::SyncMove && ActGameConfig::IsOpenVerifyPosition) {
        const engine::Vector3 p0 = GameProtoUtil::ToVector3(Positions->front());
        if (WorldMapSystem::MathTool::SqrMagnitude(OldPosition, p0) > ActGameConfig::VerifyPosDistance) {
            entity->SetPosition(p0, false, true);
            OldPosition = p0;
        }
    }
    // Must be set before OnChangedPosition, because SetMoveDt computes a duration only while an
    // action runs.
    IsRunAction = true;
    // In a longer path point 0 is the start, so the entity heads for point 1; a single point is
    // itself the target.
    OnChangedPosition(Positions->size() > 1 ? 1 : 0);
    // OnChangedPosition may have cleared IsRunAction because the first segment had no length,
    // hence the choice of state.
    if (type == eActMoveType::SyncMove) EnterMain(IsRunAction ? eEntityState::Move : eEntityState::Idle);
}

// Begins the segment towards point idx; an index past the last point means that the path is
// finished and goes to EndMove.
void ActMoveModlue::OnChangedPosition(int idx) {
    RW_PATCH(ActMoveModlue, OnChangedPosition, idx);
    if (Positions && idx >= 0 && static_cast<std::size_t>(idx) < Positions->size()) {
        PathIdx = idx;
        TargetPosition = GameProtoUtil::ToVector3((*Positions)[static_cast<std::size_t>(idx)]);
        curDt = 0.0f;
        SetMoveDt();
        if (moveDt > 0.0f) {
            IsRunAction = true;
            ++SegmentCount;
            Register();
        } else {
            IsRunAction = false;
            moveType = eActMoveType::SyncMove;
            EnterMain(eEntityState::Idle);
        }
        return;
    }
    EndMove();
}

// The running flag and type are reset before the waiting path starts, or StartMove would find the
// old action still running and park the path again. Under a lock it is parked again all the same.
void ActMoveModlue::EndMove() {
    if (ActState && ActState->CurState() == eEntityState::Move) EnterMain(eEntityState::Idle);
    Unregister();
    IsRunAction = false;
    moveType = eActMoveType::SyncMove;
    if (lastSyncInfo) StartMove(lastSyncInfo, lastMoveType);
}

void ActMoveModlue::SetMoveDt() {
    // A segment of 6 units at speed 3 takes 2 seconds.
    RW_PATCH(ActMoveModlue, SetMoveDt);
    // Speed 0 gives an endless segment (the entity stands at its start until replaced or stopped).
    if (IsRunAction) moveDt = Speed > 0.0f ? distance() / Speed : (distance() > 0.0f ? INFINITY : 0.0f);
}

float ActMoveModlue::distance() const {
    // Measured from the segment's start, not from where the entity is now.
    return (TargetPosition - OldPosition).Magnitude();
}

// A knock-back pushes the entity without turning it, and an imprisoned entity keeps its facing.
bool ActMoveModlue::IsMoveChangedAngle() const {
    const bool imprisoned = ActState && ActState->IsEnterState(eEntityState::Imprison);
    return !imprisoned && moveType != eActMoveType::Repel;
}

std::string ActMoveModlue::VecString(engine::Vector3 pos) {
    return fmt::format("({0},{1},{2})", pos.x, pos.y, pos.z);
}

void ActMoveModlue::Update(float dt) {
    RW_PATCH(ActMoveModlue, Update, dt);
    if (LetGoWhenIdle()) return;
    if (!IsRunAction || !entity) return;
    curDt += dt;
    const float t = curDt / moveDt;
    // From 0 to 10 with moveDt 2, a curDt of 0.5 gives t 0.25 and position 2.5. The clamp stops a
    // long frame from passing the target.
    const engine::Vector3 p = OldPosition + (TargetPosition - OldPosition) * std::clamp(t, 0.0f, 1.0f);
    if (IsMoveChangedAngle()) {
        // The facing comes from this frame's step, so it must be worked out before SetPosition; a
        // step without ground movement has no direction and keeps the old angle.
        const engine::Vector3 d = p - entity->Position();
        if (d.x != 0.0f || d.z != 0.0f) entity->SetAngle(WorldMapSystem::MathTool::ToAngle(d));
    }
    entity->SetPosition(p, false, false);
    if (t >= 1.0f) {
        // The reached point becomes the next segment's start before OnChangedPosition measures its
        // length.
        OldPosition = TargetPosition;
        OnChangedPosition(PathIdx + 1);
    }
}

void ActMoveModlue::SetSpeed(float speed) {
    RW_PATCH(ActMoveModlue, SetSpeed, speed);
    Speed = speed;
    // A running sprint or knock-back keeps the duration it began with; the stored speed applies
    // from its next segment.
    if (moveType != eActMoveType::SyncMove) return;
    if (entity)
        if (auto* f = entity->GetModule<IActFormationModule>()) f->SetSpeed(speed);
    SetMoveDt();
}

void ActMoveModlue::StopMove() {
    RW_PATCH(ActMoveModlue, StopMove);
    // A stop may come before any StartMove has fetched the state module, and EndMove needs it to
    // leave the Move state.
    if (!ActState && entity) ActState = entity->GetModule<ActStateModule>();
    EndMove();
}

void ActMoveModlue::SetLockMove(bool lockMove) {
    RW_PATCH(ActMoveModlue, SetLockMove, lockMove);
    IsLockMove = lockMove;
    if (!lockMove && lastSyncInfo) StartMove(lastSyncInfo, lastMoveType);
}

void ActMoveModlue::Hide() {
    RW_PATCH(ActMoveModlue, Hide);
    ActBaseModule::Hide();
    // Does not go through EndMove, which would enter a state and start a waiting path on a hidden
    // entity.
    Unregister();
    IsRunAction = false;
    moveType = eActMoveType::SyncMove;
    IsLockMove = false;
}
