// The fighter's movement: its model parts found on waking, the battle grid and the target quad
// tree, the current target, the chase with the navigation agent (or straight steps while the unit
// ignores the time scale), the walk back to its formation place, facing, flying anchors and speed.
#include <algorithm>
#include <cmath>
#include <string>

#include "battle/units/battle_modes.h"
#include "battle/units/fake_character.h"
#include "battle/units/fake_transform.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_replay_links.h"
#include "battle/units/i_targeting_links.h"
#include "battle/units/i_tower_links.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/physics/nav_mesh.h"
#include "platform/physics/nav_mesh_agent.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/renderer.h"
#include "util/game_utility.h"

namespace {

// The types whose buffs hold a unit where it stands: Upspring, Repel, Drag, Landification,
// Vertigo, Stay, Frozen, Fear.
constexpr std::int32_t Type(BuffTypeEnum type) {
    return static_cast<std::int32_t>(type);
}
// Any one of these is enough for IsStopBuff, and ResetSpeed then sets the agent's speed to 0.
constexpr std::int32_t kStopBuffs[] = {
    Type(BuffTypeEnum::Upspring),      Type(BuffTypeEnum::Repel),   Type(BuffTypeEnum::Drag),
    Type(BuffTypeEnum::Landification), Type(BuffTypeEnum::Vertigo), Type(BuffTypeEnum::Stay),
    Type(BuffTypeEnum::Frozen),        Type(BuffTypeEnum::Fear),
};

// Looks at direct children only and returns the first whose name matches exactly; a part of that
// name deeper down is not found. A null parent gives null.
engine::Transform* DirectChild(engine::Transform* parent, std::string_view name) {
    if (!parent) return nullptr;
    for (int i = 0; i < parent->ChildCount(); ++i) {
        engine::Transform* child = parent->GetChild(i);
        if (child && child->GetGameObject() && child->GetGameObject()->Name() == name) return child;
    }
    return nullptr;
}

std::string PositionText(engine::Vector3 p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}

}  // namespace

// --- waking, grid and quad tree

void FakeCharacter::OnAwake() {
    RW_PATCH(FakeCharacter, OnAwake);
    FakeCaster::OnAwake();
    SetOwner(this);
    SetSecondOwner(this);
    engine::Transform* self = Transform();
    // Without a transform neither the parts, the containers nor the height below are set up.
    if (!self) return;

    // The model is taken by its place as first child, not by name, so the order of children in the
    // prefab matters.
    if (self->ChildCount() > 0) {
        engine::Transform* model = self->GetChild(0);
        animationModel = model;
        if (model) {
            firePoint = DirectChild(model, "eff_firepoint");
            // The model's place at rest: UpdateChildModel measures its lift from here, and
            // FlyToTargetTop brings it back here.
            initModelLocalPostion = model->LocalPosition();
            animationModelBip001 = DirectChild(model, "Bip001");
        }
    }

    yinying = DirectChild(self, "yingyin");
    if (engine::Transform* shadow = yinying.Get()) {
        shadow->SetLocalEulerAngles(engine::Vector3{-90.0f, 0.0f, 0.0f});
        engine::GameObject* go = shadow->GetGameObject();
        yinyingRender = go ? go->GetComponent<engine::MeshRenderer>() : nullptr;
        if (engine::MeshRenderer* render = yinyingRender.Get())
            GameUtility::CloseLightingSetting(engine::Ref<engine::Renderer>(render));
    }

    topPoint = DirectChild(self, "Top");
    middlePoint = DirectChild(self, "Middle");
    buttomPoint = DirectChild(self, "Bottom");
    // The anchors' places at rest, which UpdateChildModel adds the model's lift to. They must be
    // read before anything moves the anchors.
    if (engine::Transform* t = topPoint.Get()) initTopPosition = t->LocalPosition();
    if (engine::Transform* t = middlePoint.Get()) initMiddlePosition = t->LocalPosition();
    if (engine::Transform* t = buttomPoint.Get()) initBottomPosition = t->LocalPosition();

    // Fills an empty slot with the child of that name, or creates one and records it for replays.
    // A slot already set is kept, so waking again adds no second container. It must run after the
    // anchors are read, as a new container is placed at initBottomPosition.
    auto container = [&](engine::Ref<engine::Transform>& slot, std::string_view name) {
        if (slot) return;
        slot = DirectChild(self, name);
        if (slot) return;
        engine::GameObject* go = engine::GameObject::Create(std::string(name));
        go->GetTransform()->SetParent(self, false);
        go->GetTransform()->SetLocalPosition(initBottomPosition);
        slot = go->GetTransform();
        BattleLinks::Replay().RecordNewObject(go);
    };
    container(breachEffCon, "breachContainer");
    container(runeInlayEffCon, "RuneinlayContainer");

    engine::NavMeshAgent* navAgent = Agent();
    // Only a hero in the troop flow is limited to its own area mask; other units may use all
    // areas.
    if (navAgent)
        navAgent->SetAreaMask(InTroopFlow() && IsHeroClass() ? kTroopFlowHeroAreaMask
                                                             : engine::NavMesh::AllAreas);

    if (auto* capsule = GetComponent<engine::CapsuleCollider>()) curHeight = capsule->Height();
    if (navAgent) {
        // The taller of capsule and agent is doubled, then held within the limits: a capsule of
        // 1.5 and an agent of 2 give 4 before clamping. Without an agent the capsule's height
        // stays as read.
        const float h = std::max(curHeight, navAgent->Height());
        curHeight = std::clamp(2.0f * h, kMinHeight, kMaxHeight);
    }
}

void FakeCharacter::UpdateGrid() {
    RW_PATCH(FakeCharacter, UpdateGrid);
    if (!fake_transform) return;
    // These units are actively taken off the grid, not just skipped, so one whose type changes is
    // cleared by the next call.
    if (mCharacterType == 7 || mCharacterType == 10 || _mCasterSelectType != CasterSelectType::None) {
        fake_transform->SetGridCharacter(nullptr, nullptr);
        return;
    }
    fake_transform->SetGridCharacter(this, GetGridArray());
}

void FakeCharacter::OnEnable() {
    RW_PATCH(FakeCharacter, OnEnable);
    UpdateGrid();
}

void FakeCharacter::OnDisable() {
    RW_PATCH(FakeCharacter, OnDisable);
    if (fake_transform) fake_transform->SetGridCharacter(nullptr, nullptr);
}

void FakeCharacter::LateUpdate() {
    RW_PATCH(FakeCharacter, LateUpdate);
    // LateUpdate comes after the frame's Update calls, so the tree is filled from positions the
    // units have already moved to.
    OnInsertFastQuadTree();
}

// --- the per-frame update

void FakeCharacter::Update() {
    RW_PATCH(FakeCharacter, Update);
    if (bMainLoopEnable) {
        // StopTrackTarget clears bMainLoopEnable, so this branch is not entered again until
        // TrackTarget sets the flag.
        if (!IsHuangUpMode() && !Fighting()) {
            StopTrackTarget();
        } else if (Agent()) {
            if (ICharacter* target = curTargetCharacter.Get()) {
                const engine::Vector3 goal = ChaseGoal(*target);
                // The agent's own movement follows scaled time, so a unit that ignores the time
                // scale is stepped by hand. In reformation it uses the agent like the others.
                if (IsIgnoreTimeScale() && !InReformation())
                    StepStraightToward(goal);
                else
                    MoveTo(goal);
            }
        }
    }
    OnUpdate();
    // The timer must start above 0 to fire, and it does so once, on the frame where it reaches 0
    // or less. A delay of 0 or less never calls back.
    if (mDelayGotoDieTime > 0.0f) {
        mDelayGotoDieTime -= DeltaTime();
        if (mDelayGotoDieTime <= 0.0f && mDelayGotoDieCallback) {
            // Works on a copy, because the callback may itself call GotoDieDelayTime and replace
            // the stored function while it is running.
            const std::function<void()> callback = mDelayGotoDieCallback;
            callback();
        }
    }
}

void FakeCharacter::GotoDieDelayTime(float delayTime, std::function<void()> callback) {
    RW_PATCH(FakeCharacter, GotoDieDelayTime, delayTime, callback);
    // A new call replaces both the delay and the callback of one still waiting.
    mDelayGotoDieTime = delayTime;
    mDelayGotoDieCallback = std::move(callback);
}

// --- the target

void FakeCharacter::SetCurTarget(ICharacter* _curTarget, bool isTeamSkillSet) {
    RW_PATCH(FakeCharacter, SetCurTarget, _curTarget, isTeamSkillSet);
    // The unit reference, its transform and the flag change together, since the chase and
    // HasTarget read both references.
    if (_curTarget) {
        curTargetCharacter = LiveRef<ICharacter>(_curTarget);
        curTarget = _curTarget->Transform();
        IsCurEntity = true;
    } else {
        curTargetCharacter = nullptr;
        curTarget = nullptr;
        IsCurEntity = false;
    }
}

bool FakeCharacter::HasTarget() {
    RW_PATCH(FakeCharacter, HasTarget);
    ICharacter* target = curTargetCharacter.Get();
    return curTarget && target && !target->BDead();
}

bool FakeCharacter::TooClose() {
    RW_PATCH(FakeCharacter, TooClose);
    if (!HasTarget()) return false;
    const engine::Vector3 d = curTargetCharacter.Get()->Position() - Position();
    // Squares are compared to save the root: at a stopping distance of 2, a target 1.5 away gives
    // 2.25 <= 4 and is too close. The difference in height counts as well.
    return d.SqrMagnitude() <= stoppingDistance * stoppingDistance;
}

// A wall is approached along z only: from (3, 0, 5), a wall at (0, 0, 20) gives the goal (3, 0,
// 20), so attackers keep their lanes instead of crowding at its centre.
engine::Vector3 FakeCharacter::ChaseGoal(ICharacter& target) {
    const engine::Vector3 t = target.Position();
    if (!target.IsWall()) return t;
    const engine::Vector3 own = Position();
    return engine::Vector3{own.x, own.y, t.z};
}

// --- the chase

void FakeCharacter::TrackTarget() {
    RW_PATCH(FakeCharacter, TrackTarget);
    if (!InTroopFlow() && IsHeroClass()) Run();
    // This flag is what lets Update chase in the following frames; without a target it simply
    // waits for one.
    bMainLoopEnable = true;
    if (Agent()) {
        SetAgentEnabled(true);
        SetAgentStop(false);
        CheckRightNavgationPostion();
    }
}

void FakeCharacter::StopTrackTarget() {
    RW_PATCH(FakeCharacter, StopTrackTarget);
    // Cleared before the early returns, so the chase ends even where agent and animation are left
    // as they are.
    bMainLoopEnable = false;
    if (InTroopFlow()) return;
    if (BattleLinks::Flow().gameType() == BattleModes::Babel && BattleLinks::Tower().babelBattleStartMove())
        return;
    engine::NavMeshAgent* navAgent = Agent();
    // An agent can only be stopped while it is enabled, hence the check and the order. In huang-up
    // mode it is stopped but stays enabled.
    if (navAgent && navAgent->Enabled()) {
        SetAgentStop(true);
        if (!IsHuangUpMode()) SetAgentEnabled(false);
    }
    Idle();
}

// Ends the chase like StopTrackTarget but leaves the current animation playing. It also has no
// exception for the troop flow or Babel, so the agent is stopped there too.
void FakeCharacter::StopTrackTargetNoToIdle() {
    RW_PATCH(FakeCharacter, StopTrackTargetNoToIdle);
    bMainLoopEnable = false;
    engine::NavMeshAgent* navAgent = Agent();
    if (navAgent && navAgent->Enabled()) {
        SetAgentStop(true);
        if (!IsHuangUpMode()) SetAgentEnabled(false);
    }
}

void FakeCharacter::StartTrackTarget() {
    RW_PATCH(FakeCharacter, StartTrackTarget);
    if (!Agent()) return;
    // Gives a single order to move. It does not set bMainLoopEnable, so by itself it does not
    // follow a target that moves on.
    if (ICharacter* target = curTargetCharacter.Get()) MoveTo(ChaseGoal(*target));
}

// Only ends a chase and never begins one: it stops when the fight is not running or when the
// target is gone or dead.
void FakeCharacter::TrackTargeting() {
    RW_PATCH(FakeCharacter, TrackTargeting);
    if (!IsHuangUpMode() && !Fighting()) StopTrackTarget();
    ICharacter* target = curTargetCharacter.Get();
    if (!curTarget || !target || target->BDead()) StopTrackTarget();
}

void FakeCharacter::CheckTrackTarget() {
    RW_PATCH(FakeCharacter, CheckTrackTarget);
    if (bMainLoopEnable) TrackTargeting();
}

// The chase as a coroutine, with one pass per fixed update. It ends once bMainLoopEnable is false,
// which StopTrackTarget sees to.
engine::Coroutine FakeCharacter::MainLoop() {
    while (bMainLoopEnable) {
        if (!IsHuangUpMode() && !Fighting()) {
            StopTrackTarget();
            co_await engine::WaitForFixedUpdate{};
            // The flag is read again after the wait: the loop goes on only if TrackTarget has set
            // it in the meantime.
            if (!bMainLoopEnable) break;
        }
        ICharacter* target = curTargetCharacter.Get();
        if (!curTarget || !target || target->BDead()) {
            StopTrackTarget();
            // Two fixed updates pass before the flag is checked again, which leaves time for a new
            // target and a new TrackTarget call.
            co_await engine::WaitForFixedUpdate{};
            co_await engine::WaitForFixedUpdate{};
        } else {
            if (Agent()) MoveTo(ChaseGoal(*target));
            co_await engine::WaitForFixedUpdate{};
        }
    }
}

// --- moving

void FakeCharacter::StepStraightToward(engine::Vector3 goal) {
    engine::NavMeshAgent* navAgent = Agent();
    if (!navAgent) return;
    const float dt = DeltaTime();
    const engine::Vector3 pos = Position();
    // The goal is brought to the unit's own height, so the step stays level.
    const engine::Vector3 point{goal.x, pos.y, goal.z};
    // MoveTowards does not overshoot: speed 4 over 0.02 seconds moves at most 0.08, and a nearer
    // goal is simply reached.
    const engine::Vector3 next = engine::Vector3::MoveTowards(pos, point, navAgent->Speed() * dt);
    SetPosition(next);
    const engine::Vector3 direction = (point - next).Normalized();
    const float turn = navAgent->AngularSpeed() * dt;
    SetForward(engine::Vector3::RotateTowards(Forward(), direction, turn, turn));
}

void FakeCharacter::MoveTo(engine::Vector3 pos) {
    RW_PATCH(FakeCharacter, MoveTo, pos);
    // Stored before the checks, so it holds the last goal asked for even if the unit does not set
    // off.
    lastMovtoPos = pos;
    if (BDead()) return;
    const bool troopFlow = InTroopFlow();
    if (troopFlow && IsHeroClass()) return;
    if (engine::NavMeshAgent* navAgent = Agent()) {
        // Speed 0 is what ResetSpeed sets under a holding buff: the unit then gets neither a
        // destination nor the run animation. Reformation overrides this.
        if (navAgent->Speed() == 0.0f && !InReformation()) return;
        // The place is corrected before the destination is set, because an agent accepts one only
        // while it stands on the navigation mesh.
        CheckRightNavgationPostion();
        SetAgentEnabled(true);
        SetAgentStop(false);
        // The goal takes the unit's own height, except for units in the troop flow outside the
        // enemy class, which keep the height asked for.
        if (!troopFlow || IsEnemyClass()) pos.y = Position().y;
        navAgent->SetDestination(BattleLinks::Targeting().FixNavPostion(pos));
    } else {
        engine::Debug::LogWarning("agent 不存在:" + Name());
    }
    Run();
}

void FakeCharacter::MoveToInitPos() {
    RW_PATCH(FakeCharacter, MoveToInitPos);
    if (BDead()) return;
    if (InTroopFlow() && IsHeroClass()) return;
    if (engine::NavMeshAgent* navAgent = Agent()) {
        if (navAgent->Speed() == 0.0f && !InReformation()) return;
        // This must come before the position check: in reformation that check lifts the unit to
        // mInitPostion.y, which now equals its present height, so it does not jump.
        mInitPostion.y = Position().y;
        CheckRightNavgationPostion();
        SetAgentEnabled(true);
        SetAgentStop(false);
        navAgent->SetDestination(mInitPostion);
    }
    Run();
}

void FakeCharacter::MoveToForIgnoreTimeScale() {
    RW_PATCH(FakeCharacter, MoveToForIgnoreTimeScale);
    // While bMainLoopEnable is set, Update already steps the unit, and a second step here would
    // double its speed.
    if (bMainLoopEnable || !IsIgnoreTimeScale() || InReformation()) return;
    if (engine::NavMeshAgent* navAgent = Agent()) StepStraightToward(navAgent->Destination());
}

void FakeCharacter::CheckRightNavgationPostion() {
    RW_PATCH(FakeCharacter, CheckRightNavgationPostion);
    // In reformation the unit is first set to its formation height, so the mesh check below tests
    // that corrected place.
    if (InReformation() && !IsHuangUpMode()) {
        engine::Vector3 pos = Position();
        pos.y = mInitPostion.y;
        SetPosition(pos);
    }
    const engine::Vector3 pos = Position();
    if (BattleLinks::Targeting().IsNavPostion(pos)) return;
    engine::Debug::LogWarning(Name() + "人物不在导航区域！" + PositionText(pos));
    IPresentationLinks& camera = BattleLinks::Presentation();
    // A unit off the mesh goes back to its start place in huang-up mode or without a camera.
    // Otherwise it joins the average position the camera reports, at the height of initPos.
    if (IsHuangUpMode() || !camera.HasMainCamera()) {
        SetPosition(mInitPostion);
    } else {
        const engine::Vector3 average = camera.GetAveragePos();
        SetPosition(engine::Vector3{average.x, initPos.y, average.z});
    }
}

// --- facing

void FakeCharacter::LookAtTarget() {
    RW_PATCH(FakeCharacter, LookAtTarget);
    engine::Transform* target = curTarget.Get();
    if (!target || !Transform()) return;
    const engine::Vector3 t = target->Position();
    const engine::Vector3 own = Position();
    // The height difference is dropped, so the unit turns about the vertical axis only and does
    // not tilt.
    const engine::Vector3 direction{t.x - own.x, 0.0f, t.z - own.z};
    // On the very spot of the target there is no direction to look along, so the facing stays.
    if (direction == engine::Vector3::Zero()) return;
    const engine::Quaternion goal = engine::Quaternion::LookRotation(direction);
    const engine::Quaternion current = Rotation();
    // A dot product near 1 or -1 means nearly the same rotation, as a quaternion and its negative
    // are one turn. Then it snaps to the goal; otherwise it turns part of the way this frame.
    if (std::fabs(engine::Quaternion::Dot(goal, current)) > kRotationMatch)
        SetRotation(goal);
    else
        SetRotation(engine::Quaternion::Slerp(current, goal, DeltaTime() * kTurnRate));
}

void FakeCharacter::LookAtTargetByRotationSpeed(engine::Vector3 targetPostion, float rotationSpeed) {
    RW_PATCH(FakeCharacter, LookAtTargetByRotationSpeed, targetPostion, rotationSpeed);
    if (!Transform()) return;
    // Unlike in LookAtTarget the height difference is kept, so the unit may also tilt toward the
    // point.
    const engine::Vector3 direction = targetPostion - Position();
    if (direction == engine::Vector3::Zero()) return;
    SetRotation(engine::Quaternion::Slerp(Rotation(), engine::Quaternion::LookRotation(direction),
                                          DeltaTime() * rotationSpeed));
}

// --- flying units

void FakeCharacter::UpdateChildModel() {
    RW_PATCH(FakeCharacter, UpdateChildModel);
    engine::Transform* anchors[] = {topPoint.Get(), middlePoint.Get(), buttomPoint.Get()};
    if (bCentrePointByChildModel) {
        if (engine::Transform* bone = animationModelBip001.Get()) {
            mAmb001Pos = bone->Position();
            if (engine::Transform* shadow = yinying.Get())
                shadow->SetPosition(engine::Vector3{mAmb001Pos.x, shadow->Position().y, mAmb001Pos.z});
            for (engine::Transform* anchor : anchors) {
                if (!anchor) continue;
                // Shadow and anchors follow the bone in x and z, each at its own height; the lift
                // is added in the second step.
                mTempPos = engine::Vector3{mAmb001Pos.x, anchor->Position().y, mAmb001Pos.z};
                anchor->SetPosition(mTempPos);
            }
        }
    }
    engine::Transform* model = animationModel.Get();
    if (!model) return;
    // The lift is added to the heights at rest, not the current ones, so repeated calls do not
    // pile up: an anchor at 2 with the model raised by 1.5 sits at 3.5 each time.
    const float offset = model->LocalPosition().y - initModelLocalPostion.y;
    const float initial[] = {initTopPosition.y, initMiddlePosition.y, initBottomPosition.y};
    for (int i = 0; i < 3; ++i) {
        engine::Transform* anchor = anchors[i];
        if (!anchor) continue;
        const engine::Vector3 local = anchor->LocalPosition();
        mTempPos = engine::Vector3{local.x, initial[i] + offset, local.z};
        anchor->SetLocalPosition(mTempPos);
    }
}

void FakeCharacter::FlyToTargetTop() {
    RW_PATCH(FakeCharacter, FlyToTargetTop);
    engine::NavMeshAgent* navAgent = Agent();
    if (!navAgent || !navAgent->Enabled()) return;
    engine::Transform* model = animationModel.Get();
    if (!model) return;
    const float fraction = DeltaTime() * flyHSpeed;
    ICharacter* target = curTargetCharacter.Get();
    if (curTarget && target) {
        // Only a unit of route type 2 with a target of route type 1 changes height. With other
        // pairs the model stays where it is and does not sink back.
        if (RouteType() != 2 || target->RouteType() != 1) return;
        float height = 0.0f;
        // A wall counts with the height of its box collider, other targets with the world height
        // of their "Top" child. If that part is missing, the height stays 0.
        if (target->IsWall()) {
            engine::GameObject* go = target->GameObject();
            if (auto* box = go ? go->GetComponent<engine::BoxCollider>() : nullptr) height = box->Size().y;
        } else if (engine::Transform* top = DirectChild(target->Transform(), "Top")) {
            height = top->Position().y;
        }
        const engine::Vector3 pos = model->Position();
        model->SetPosition(engine::Vector3::Slerp(pos, engine::Vector3{pos.x, height, pos.z}, fraction));
        return;
    }
    // Without a target the model eases back to its place at rest, measured in local space.
    model->SetLocalPosition(engine::Vector3::Slerp(model->LocalPosition(), initModelLocalPostion, fraction));
}

// --- speed and agent

void FakeCharacter::ResetSpeed() {
    RW_PATCH(FakeCharacter, ResetSpeed);
    if (!Agent()) return;
    // The order sets the priority: reformation outranks a holding buff, which outranks the
    // attributes.
    if (InReformation())
        SetAgentSpeed(kReformationSpeed);
    else if (IsStopBuff())
        SetAgentSpeed(0.0f);
    else
        ResetSpeedByAttribute();
}

void FakeCharacter::ResetSpeedByAttribute() {
    RW_PATCH(FakeCharacter, ResetSpeedByAttribute);
    const IBuffsLinks::SpeedSums sums = BattleLinks::Buffs().SpeedBuffSums(*this);
    // The flat sum joins the base before the share is applied: spe 4, value 1 and prop 0.5 give
    // 1.5 * 5 = 7.5.
    SetAgentSpeed((sums.prop + 1.0f) * (sums.value + GetAttrByName(AttrEnum::spe)));
}

bool FakeCharacter::IsStopBuff() {
    RW_PATCH(FakeCharacter, IsStopBuff);
    IBuffsLinks& buffs = BattleLinks::Buffs();
    if (!mBuffManager || !buffs.HasBuffList(*this)) return false;
    return buffs.HasAnyBuffType(*this, kStopBuffs);
}

void FakeCharacter::SetStopDistance(float range) {
    RW_PATCH(FakeCharacter, SetStopDistance, range);
    engine::NavMeshAgent* navAgent = Agent();
    if (!navAgent) return;
    // The agent and TooClose must use the same distance, so both are set together; without an
    // agent neither changes.
    navAgent->SetStoppingDistance(range);
    stoppingDistance = range;
}

void FakeCharacter::SetCurrAgentEnabled(bool _enabled) {
    RW_PATCH(FakeCharacter, SetCurrAgentEnabled, _enabled);
    // While GetDeformers() holds, the request is ignored and the agent stays as it is.
    if (!GetDeformers()) SetAgentEnabled(_enabled);
}

void FakeCharacter::SetKinematic(bool enable) {
    RW_PATCH(FakeCharacter, SetKinematic, enable);
    if (auto* body = GetComponent<engine::Rigidbody>()) body->SetIsKinematic(enable);
}
