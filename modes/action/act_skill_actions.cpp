/*
 * Builds three kinds of skill on the base timeline: one that places or attaches a directed effect,
 * and two that rush the caster to the response's main target point, either visibly or hidden.
 * Overrides run the base step first and then add their own, except for OnRelease, which has to
 * undo its work while the caster can still be reached. A rush is prepared in InitSkill, begins in
 * the effect phase through BeginRush, and is watched by Update until arrival or maxTime calls
 * OnRushEnd. The caster's IsCanPlayAnim flag is shared by these steps: the animation step turns it
 * off and PlayRushEnd turns it on again.
 */
#include "modes/action/act_skill_actions.h"

#include <fmt/format.h>

#include <vector>

#include "audio/audio_center.h"
#include "config/data_manager.h"
#include "config/generated/records/Arpg_Skill.h"
#include "config/generated/records/map_effect.h"
#include "foundation/patch/patch_hook.h"
#include "modes/action/act_entity.h"
#include "modes/action/act_nav_obstacle.h"
#include "modes/action/act_scene.h"
#include "modes/action/act_skill_formation.h"
#include "modes/action/act_skill_indicators.h"
#include "modes/action/act_skill_module.h"
#include "net/proto/game_proto_util.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "util/p.h"
#include "worldmap/core/map/map_effect.h"
#include "worldmap/core/map/map_effect_mgr.h"

namespace {

constexpr float kRushSoundVolume = 0.65f;
// Distance in scene units at which the rush counts as arrived; an exact match may never occur with
// frame-sized steps.
constexpr float kRushArrive = 0.1f;
constexpr std::int32_t kWorldEffectType = 3;

std::string RushPositionText(engine::Vector3 p) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", p.x, p.y, p.z);
}

void RushPlayAnimation(ActEntity& caster, const std::string& name) {
    // Rows may leave a rush animation empty, and the caster then keeps the one it has. The speeds
    // of -1 are what the base step passes when the row sets none.
    if (name.empty()) return;
    if (auto* formation = caster.GetModule<IActFormationModule>())
        formation->PlayAnimation(name, -1.0f, -1.0f, "");
}

}  // namespace

// ---- direction ----

void ActSkillDirAction::OnEffectCallback() {
    RW_PATCH(ActSkillDirAction, OnEffectCallback);
    ActSkillAction::OnEffectCallback();
    ActEntity* caster = entity();
    // Tested after the base step because the script mirror runs inside it.
    if (!Conf || !caster) return;
    if (Conf->SkillEffcet > 0) {
        const ::map_effect* row = DataManager::Instance().GetMapEffect(Conf->SkillEffcet);
        if (!row) return;
        // This type stands in the world at the target position and reports its end to
        // OnEffectComplete. Other types hang from the caster's EffectContainer and so travel with
        // it.
        if (row->Type == kWorldEffectType) {
            effect = caster->AddWorldEffect(Conf->SkillEffcet, targetPosition,
                                            [this](std::int32_t id) { OnEffectComplete(id); });
            if (effect && Conf->ActionSpeed > 0.0f)
                effect->AddLoadCallback(engine::Owned(Pool::PoolRef<ActSkillDirAction>(this),
                                                      [this](MapEffect* loaded) { OnLoadComplete(loaded); }));
        } else {
            effect = MapEffectMgr::Instance().AddParentEffect(
                Conf->SkillEffcet, caster->EffectContainer.Get(), {}, nullptr, ActEntity::kEffectLayer);
        }
    }
    UpdateDirection();
}

void ActSkillDirAction::OnLoadComplete(MapEffect* loaded) {
    RW_PATCH(ActSkillDirAction, OnLoadComplete, loaded);
    // Loading can finish after the action was released, when Conf is already null.
    if (loaded && Conf) loaded->OnChangedSpeed(Conf->ActionSpeed);
}

void ActSkillDirAction::UpdateDirection() {
    RW_PATCH(ActSkillDirAction, UpdateDirection);
    // Effect and caster get the same aim, so the effect points where the caster faces.
    if (effect) effect->SetDirection(direction, false);
    if (ActEntity* caster = entity()) caster->SetAngle(direction.y);
}

void ActSkillDirAction::OnWarningEndCallback() {
    RW_PATCH(ActSkillDirAction, OnWarningEndCallback);
    ActSkillAction::OnWarningEndCallback();
    if (warnEffect) {
        warnEffect->Destroy(false);
        warnEffect.reset();
    }
}

// ---- the rush of sprints and teleports ----

void ActSkillRushAction::InitSkill(ActSkillModule* module, const Arpg_Skill* row,
                                   std::shared_ptr<ArpgAttackResponse> r) {
    RW_PATCH(ActSkillRushAction, InitSkill, module, row, r);
    ActSkillAction::InitSkill(module, row, r);
    if (!response) return;
    // targetPos is relative to the scene and is compared with caster->Position(); targetWorldPos
    // includes the scene offset and is for placing effects. Mixing them would shift the result by
    // ActScene::WorldPosition.
    targetPos = GameProtoUtil::ToVector3(response->mainTargetPos);
    targetWorldPos = ActScene::WorldPosition + targetPos;
    ActEntity* caster = entity();
    headTransform = caster ? caster->transform.Get() : nullptr;
}

void ActSkillRushAction::UpdateDirection() {
    RW_PATCH(ActSkillRushAction, UpdateDirection);
    if (ActEntity* caster = entity()) caster->SetAngle(direction.y);
}

// Starts the actual movement. moveTime restarts here, so time spent in the animation phase does
// not count against maxTime.
void ActSkillRushAction::BeginRush() {
    RW_PATCH(ActSkillRushAction, BeginRush);
    ActEntity* caster = entity();
    moveTime = 0.0f;
    IsRush = true;
    ++ActSkillModule::Shown().sprints;
    if (!caster || !Conf) return;
    // The flag has been off since the animation step; it is opened just long enough to start the
    // rush animation and closed again for the rest of the rush.
    caster->IsCanPlayAnim = true;
    RushPlayAnimation(*caster, Conf->ActionID2);
    caster->IsCanPlayAnim = false;
    caster->Model->SetSpeed(static_cast<float>(Conf->ShiftSpeed));
    if (auto* move = caster->GetModule<IActMoveModule>()) {
        // The move module takes the speed back from the model that was just set, so SetSpeed on
        // the model has to come first. The path has a single point, the response's main target.
        move->SetSpeed(caster->Model->speed);
        move->StartMove(std::make_shared<std::vector<ArgpPosition2D>>(1, response->mainTargetPos),
                        static_cast<std::int32_t>(eActMoveType::Sprint));
    }
}

void ActSkillRushAction::Update(float dt) {
    RW_PATCH(ActSkillRushAction, Update, dt);
    ActSkillAction::Update(dt);
    // The base update may have ended and released the action, hence the new test of Conf. On the
    // frame that enters the effect phase, BeginRush has already run inside the base call, so that
    // frame's dt counts too: with dt 0.02, moveTime is 0.02 after it.
    if (!Conf || !skillModule || State() != eActActionState::Effect) return;
    moveTime += dt;
    ActEntity* caster = entity();
    if (!caster || !IsRush) return;
    // The time limit ends a rush that never gets close enough, for example when the caster is
    // blocked. OnRushEnd clears IsRush, so it runs once per rush even though moveTime goes on
    // growing.
    if (engine::Vector3::Distance(caster->Position(), targetPos) <= kRushArrive || moveTime >= maxTime)
        OnRushEnd();
}

void ActSkillRushAction::PlayRushEnd() {
    RW_PATCH(ActSkillRushAction, PlayRushEnd);
    ActEntity* caster = entity();
    if (!caster || !Conf) return;
    // Unlike BeginRush, this leaves the flag on, which gives the caster its normal animations
    // back.
    caster->IsCanPlayAnim = true;
    RushPlayAnimation(*caster, Conf->ActionID3);
    if (Conf->Sound2 > 0)
        if (AudioCenter* audio = AudioCenter::instance()) audio->Play(Conf->Sound2, kRushSoundVolume);
}

// ---- sprint ----

void ActSkillSprintAction::InitSkill(ActSkillModule* module, const Arpg_Skill* row,
                                     std::shared_ptr<ArpgAttackResponse> r) {
    RW_PATCH(ActSkillSprintAction, InitSkill, module, row, r);
    ActSkillRushAction::InitSkill(module, row, std::move(r));
    // Distance and speed are both in config units, so the scale cancels out: ShiftDis 600 at
    // ShiftSpeed 1200 gives 0.5 s.
    maxTime = static_cast<float>(row->ShiftDis) / static_cast<float>(row->ShiftSpeed);
}

void ActSkillSprintAction::OnWarningCallback() {
    RW_PATCH(ActSkillSprintAction, OnWarningCallback);
    ActSkillAction::OnWarningCallback();
    // The path marker starts at the caster's position as taken in InitSkill.
    warnEffect =
        MapEffectMgr::Instance().AddWorldEffect(kPathEffect, position, nullptr, ActEntity::kEffectLayer);
    if (!warnEffect) return;
    warnEffect->SetDirection(direction, false);
    warnEffect->AddLoadCallback(
        engine::Owned(Pool::PoolRef<ActSkillSprintAction>(this), [this](MapEffect* loaded) {
            engine::GameObject* obj = loaded->effectObj.Get();
            ActEntity* caster = entity();
            // The model may arrive after the action has ended, so everything is looked up again
            // here.
            if (!obj || !Conf || !caster) return;
            if (auto* size = obj->GetComponentInChildren<InstructForwardSize>(true))
                size->SetSize(static_cast<float>(Conf->ShiftDis) / ActGameConfig::c2sUnitScale,
                              caster->Model->bodySize * 1.5f);
            Cooldown = obj->GetComponentInChildren<WarnCooldown>(true);
        }));
}

void ActSkillSprintAction::OnAnimCallback() {
    RW_PATCH(ActSkillSprintAction, OnAnimCallback);
    ActSkillAction::OnAnimCallback();
    ActEntity* caster = entity();
    if (!caster || !Conf) return;
    // Turned off after the base step, which has its own animation to start first.
    caster->IsCanPlayAnim = false;
    if (Conf->SkillEffcet > 0) effect = caster->AddParentEffect(Conf->SkillEffcet);
}

void ActSkillSprintAction::OnEffectCallback() {
    RW_PATCH(ActSkillSprintAction, OnEffectCallback);
    ActSkillAction::OnEffectCallback();
    if (!Conf) return;
    P::LogError(fmt::format(kStartLog, Conf->ID, engine::Time::RealtimeSinceStartup()));
    // The caster is registered with the obstacle manager for the length of the rush; OnRushEnd
    // takes it out again.
    if (ActScene::ObstacleMgr) ActScene::ObstacleMgr->AddNavEntity(entity());
    BeginRush();
}

void ActSkillSprintAction::OnRushEnd() {
    RW_PATCH(ActSkillSprintAction, OnRushEnd);
    ActEntity* caster = entity();
    if (ActScene::ObstacleMgr) ActScene::ObstacleMgr->RemoveNavEntity(caster);
    IsRush = false;
    P::LogError(fmt::format(kEndLog, engine::Time::RealtimeSinceStartup(),
                            RushPositionText(caster ? caster->Position() : engine::Vector3{})));
    PlayRushEnd();
    if (effect) {
        effect->Destroy(false);
        effect.reset();
    }
}

void ActSkillSprintAction::OnRelease() {
    RW_PATCH(ActSkillSprintAction, OnRelease);
    // Takes the caster out even when the sprint was cut short before OnRushEnd. It must come
    // before the base release, which clears skillModule and with it entity().
    if (ActScene::ObstacleMgr) ActScene::ObstacleMgr->RemoveNavEntity(entity());
    ActSkillAction::OnRelease();
}

// ---- teleport ----

void ActSkillTeleportAction::InitSkill(ActSkillModule* module, const Arpg_Skill* row,
                                       std::shared_ptr<ArpgAttackResponse> r) {
    RW_PATCH(ActSkillTeleportAction, InitSkill, module, row, r);
    ActSkillRushAction::InitSkill(module, row, std::move(r));
    // The object is reused, so a flag left from an earlier use must not make OnRelease show a
    // caster this use never hid.
    m_hidden = false;
    ActEntity* caster = entity();
    const float far = caster ? engine::Vector3::Distance(targetPos, caster->Position()) : 0.0f;
    // Here the real distance in scene units is used instead of ShiftDis, so the speed has to be
    // converted as well. If c2sUnitScale were 100, a distance of 6 at ShiftSpeed 1200 would give 6
    // / 12 = 0.5 s.
    maxTime = far / (static_cast<float>(row->ShiftSpeed) / ActGameConfig::c2sUnitScale);
}

void ActSkillTeleportAction::OnWarningCallback() {
    RW_PATCH(ActSkillTeleportAction, OnWarningCallback);
    ActSkillAction::OnWarningCallback();
    warnEffect = MapEffectMgr::Instance().AddWorldEffect(kDestinationEffect, targetWorldPos, nullptr,
                                                         ActEntity::kEffectLayer);
    if (!warnEffect) return;
    warnEffect->AddLoadCallback(
        engine::Owned(Pool::PoolRef<ActSkillTeleportAction>(this), [this](MapEffect* loaded) {
            engine::GameObject* obj = loaded->effectObj.Get();
            ActEntity* caster = entity();
            if (!obj || !Conf || !caster) return;
            // The radius in scene units plus the caster's body size, doubled to a diameter. With
            // Radius 200, bigSize 1, a scale of 100 and bodySize 0.5 this is (2 + 0.5) * 2 = 5.
            loaded->SetScale((Conf->Radius * caster->Model->bigSize / ActGameConfig::c2sUnitScale +
                              caster->Model->bodySize) *
                             2.0f);
            Cooldown = obj->GetComponentInChildren<WarnCooldown>(true);
        }));
}

void ActSkillTeleportAction::OnAnimCallback() {
    RW_PATCH(ActSkillTeleportAction, OnAnimCallback);
    ActSkillAction::OnAnimCallback();
    ActEntity* caster = entity();
    if (!caster) return;
    caster->IsCanPlayAnim = false;
    // The caster disappears at the start of the animation phase, before it moves. m_hidden records
    // this so that OnRelease knows whether there is something to restore.
    caster->SetActive(false);
    caster->SetActiveModule(false);
    m_hidden = true;
}

void ActSkillTeleportAction::OnEffectCallback() {
    RW_PATCH(ActSkillTeleportAction, OnEffectCallback);
    ActSkillAction::OnEffectCallback();
    ActEntity* caster = entity();
    if (!Conf || !caster) return;
    P::LogError(fmt::format(kStartLog, Conf->ID, engine::Time::RealtimeSinceStartup()));
    SkillFormationOf(*caster).SetModelActive(false);
    BeginRush();
}

// Reverses the hiding done in both the animation and the effect step. Arrival and an early release
// share it.
void ActSkillTeleportAction::ShowCaster() {
    RW_PATCH(ActSkillTeleportAction, ShowCaster);
    m_hidden = false;
    ActEntity* caster = entity();
    if (!caster) return;
    caster->SetActive(true);
    caster->SetActiveModule(true);
    SkillFormationOf(*caster).SetModelActive(true);
}

void ActSkillTeleportAction::OnRushEnd() {
    RW_PATCH(ActSkillTeleportAction, OnRushEnd);
    ActEntity* caster = entity();
    IsRush = false;
    P::LogError(fmt::format(ActSkillSprintAction::kEndLog, engine::Time::RealtimeSinceStartup(),
                            RushPositionText(caster ? caster->Position() : engine::Vector3{})));
    // The caster is shown before the end animation starts, so that the animation plays on an
    // active object. The arrival effect is not kept in the effect field, so releasing the action
    // does not destroy it.
    ShowCaster();
    PlayRushEnd();
    if (caster && Conf && Conf->SkillEffcet > 0) caster->AddParentEffect(Conf->SkillEffcet);
}

void ActSkillTeleportAction::OnRelease() {
    RW_PATCH(ActSkillTeleportAction, OnRelease);
    // Still hidden means the teleport ended before arrival, so what OnRushEnd would have restored
    // is restored here: visibility and the animation flag. After the base release the caster could
    // no longer be reached.
    if (m_hidden) {
        ShowCaster();
        if (ActEntity* caster = entity()) caster->IsCanPlayAnim = true;
    }
    IsRush = false;
    ActSkillAction::OnRelease();
}
