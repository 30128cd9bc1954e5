// The own role's navigation-mesh agent and the smooth yaw turn of formation models.

#include "foundation/patch/patch_hook.h"
#include "modes/action/act_entity.h"
#include "modes/action/act_move_module.h"
#include "modes/action/act_scene.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/physics/nav_mesh_agent.h"
#include "platform/physics/nav_mesh_agent_on_mesh.h"

// The registry was handed this object itself, so an entry still standing must go before the object
// dies. The test is on m_registered because Unregister clears only the wish and leaves the entry
// in place.
ActNavAiModlue::~ActNavAiModlue() {
    if (m_registered) MapCsUpdateMgr::UnregisterUpdate(this);
}

// The wish is raised before the early return, so a Register that follows an Unregister in the same
// pass revives the standing entry and does not add a second one.
void ActNavAiModlue::Register() {
    m_wantUpdate = true;
    if (m_registered) return;
    m_registered = true;
    MapCsUpdateMgr::RegisterUpdate(this);
}

// The registry lets go at its next pass (a module stopped and started again within one pass keeps
// its one registration).
void ActNavAiModlue::Unregister() {
    m_wantUpdate = false;
}

// True tells Update to do nothing more this pass. This is where a stopped module really leaves the
// registry, with m_registered cleared so that a later Register enters it again.
bool ActNavAiModlue::LetGoWhenIdle() {
    if (m_wantUpdate) return false;
    if (m_registered) MapCsUpdateMgr::UnregisterUpdate(this);
    m_registered = false;
    return true;
}

void ActNavAiModlue::Show() {
    RW_PATCH(ActNavAiModlue, Show);
    ActBaseModule::Show();
    // Only the own role gets an agent, and an agent already there is kept, so a repeated Show does
    // not create a second object.
    if (!entity || !entity->IsMyRole() || navAi) return;
    engine::GameObject* obj = engine::GameObject::Create("NavMesh_" + std::to_string(entity->index));
    navAi = obj->AddComponent<engine::NavMeshAgent>();
    if (ActScene* scene = ActScene::Inst.Get())
        if (engine::Transform* container = scene->EntityContainer.Get())
            obj->GetTransform()->SetParent(container, false);
}

void ActNavAiModlue::Hide() {
    RW_PATCH(ActNavAiModlue, Hide);
    ActBaseModule::Hide();
    Unregister();
    // Show made this object for the agent alone, so the whole object goes with it. The cleared
    // reference lets the next Show build a new one.
    if (engine::NavMeshAgent* agent = navAi.Get()) engine::Object::Destroy(agent->GetGameObject());
    navAi = nullptr;
}

void ActNavAiModlue::SetSpeed(float speed) {
    RW_PATCH(ActNavAiModlue, SetSpeed, speed);
    engine::NavMeshAgent* agent = navAi.Get();
    if (!agent) return;
    agent->SetSpeed(speed);
    agent->SetAcceleration(kAcceleration);
}

void ActNavAiModlue::OnRefreshPosition() {
    RW_PATCH(ActNavAiModlue, OnRefreshPosition);
    engine::NavMeshAgent* agent = navAi.Get();
    if (!agent || !entity) return;
    if (!agent->Enabled()) agent->SetEnabled(true);
    // The entity's position is relative to the scene, while Warp works in world space. With the
    // scene at (100, 0, 0) and the entity at (5, 0, 3), the agent is warped to (105, 0, 3). A
    // failed warp leaves targetPos as it was.
    if (agent->Warp(entity->Position() + ActScene::WorldPosition)) {
        targetPos = entity->Position();
        agent->GetTransform()->SetLocalPosition(targetPos);
    }
}

// The answer comes from really warping the agent, so a successful query also moves it. Without an
// agent every position is accepted.
bool ActNavAiModlue::TryCanMove(engine::Vector3 position) {
    RW_PATCH(ActNavAiModlue, TryCanMove, position);
    engine::NavMeshAgent* agent = navAi.Get();
    return !agent || agent->Warp(position);
}

void ActNavAiModlue::SetNavMove(engine::Vector3 target) {
    RW_PATCH(ActNavAiModlue, SetNavMove, target);
    if (!navAi) return;
    targetPos = target;
    Register();
    // Run once at once so that the agent has its destination now and not only from the registry's
    // next pass; the step length plays no part in Update.
    Update(0.0f);
}

void ActNavAiModlue::Update(float dt) {
    RW_PATCH(ActNavAiModlue, Update, dt);
    if (LetGoWhenIdle()) return;
    engine::NavMeshAgent* agent = navAi.Get();
    if (!agent || !entity) return;
    if (!entity->IsCanMove()) {
        StopNavMove();
        return;
    }
    // An agent can only be steered while it stands on the mesh. It is put at the target first, and
    // steering waits for a later update.
    if (!engine::IsOnNavMesh(agent)) {
        agent->Warp(targetPos);
        return;
    }
    if (agent->IsStopped()) {
        Unregister();
        return;
    }
    agent->SetDestination(targetPos);
    // The agent leads and the entity follows: its local x and z are copied and the height is
    // flattened, so (12, 0.4, 7) places the entity at (12, 0, 7).
    const engine::Vector3 p = agent->GetTransform()->LocalPosition();
    entity->SetPosition({p.x, 0.0f, p.z}, true, false);
}

void ActNavAiModlue::StopNavMove() {
    RW_PATCH(ActNavAiModlue, StopNavMove);
    engine::NavMeshAgent* agent = navAi.Get();
    if (!agent || !entity || !engine::IsOnNavMesh(agent)) return;
    // The agent is sent to where the entity already stands; otherwise it would walk on to its old
    // target after the updates have ended.
    targetPos = ActScene::WorldPosition + entity->Position();
    Unregister();
    agent->SetDestination(targetPos);
}

// ---- SmoothDirection ----

void SmoothDirection::SetDirection(engine::Vector3 direction, const ActSmoothParam& param) {
    RW_PATCH(SmoothDirection, SetDirection, direction, param);
    // Repeating the current target does not restart a turn that is under way.
    if (direction == toDirection) return;
    toDirection = direction;
    directParam = param;
    smoothTime = 0.0f;
    engine::Transform* t = GetTransform();
    // The first new direction after OnEnable is applied at once, as is every one while smoothing
    // is off, so a model that reappears does not swing round from an old angle.
    if (!m_isSmooth || isReset) {
        isReset = false;
        m_isFinish = true;
        t->SetLocalEulerAngles(toDirection);
        return;
    }
    m_isFinish = false;
    // The turn starts from the angle shown now, not from the previous target, so a change of
    // direction halfway through does not jump.
    fromDirection = t->LocalEulerAngles();
    smoothAllTime = directParam.smoothTime;
}

void SmoothDirection::OnEnable() {
    RW_PATCH(SmoothDirection, OnEnable);
    isReset = true;
}

void SmoothDirection::Update() {
    RW_PATCH(SmoothDirection, Update);
    if (!m_isSmooth || m_isFinish) return;
    smoothTime += engine::Time::DeltaTime();
    // Share of the turn done: 0.1 s of 0.4 s gives 0.25. A total time of zero or less gives 1,
    // which ends the turn in this frame and avoids the division.
    const float t = smoothAllTime > 0.0f ? smoothTime / smoothAllTime : 1.0f;
    // LerpAngle takes the shorter way round, so 350 to 10 turns 20 degrees through 0. Pitch and
    // roll are written as 0.
    GetTransform()->SetLocalEulerAngles(
        {0.0f, engine::Mathf::LerpAngle(fromDirection.y, toDirection.y, t), 0.0f});
    if (t >= 1.0f) {
        fromDirection = toDirection;
        m_isFinish = true;
    }
}
