// Player entities (roles, bosses, summons, monsters, buff sprites) and the placed ones (traps,
// collectable items).

#include <utility>

#include "config/data_manager.h"
#include "config/generated/records/map_effect.h"
#include "foundation/patch/patch_hook.h"
#include "modes/action/act_entity.h"
#include "modes/action/act_game_config.h"
#include "modes/action/act_scene.h"
#include "modes/action/act_scene_links.h"
#include "net/proto/game_proto_util.h"
#include "platform/core/transform.h"
#include "platform/physics/nav_mesh_agent.h"
#include "util/math_tool.h"
#include "worldmap/core/map/map_effect_mgr.h"

namespace {

// The states on which the own role's skill buttons are refreshed. EnterBuffState and
// LeaveBuffState share this test so that every refresh on entry has its match on leaving.
bool ActIsSkillLockState(eEntityState state) {
    return state == eEntityState::Ghost || state == eEntityState::Vertigo || state == eEntityState::Taunt;
}

// Without a scene the answer is NotLoadScene, so callers can compare states with no null check of
// their own.
ActGameState ActCurSceneState() {
    ActScene* scene = ActScene::Inst.Get();
    return scene ? scene->CurState : ActGameState::NotLoadScene;
}

}  // namespace

ActPlayerEntity::ActPlayerEntity() : ActEntity(std::make_unique<ActPlayerModel>()) {}

void ActPlayerEntity::OnRelease() {
    RW_PATCH(ActPlayerEntity, OnRelease);
    ActEntity::OnRelease();
    if (ActSceneLinks::Get().removeFloatingTexts) ActSceneLinks::Get().removeFloatingTexts(*this);
}

void ActPlayerEntity::OnEntityRefresh(const ActEntityInfo& base, bool isBorn, bool isRevive) {
    RW_PATCH(ActPlayerEntity, OnEntityRefresh, base, isBorn, isRevive);
    const auto* found = dynamic_cast<const AddArpgObjectResponse*>(&base);
    // Only an object record is applied here. Any other kind leaves the entity exactly as it was.
    if (!found) return;
    const AddArpgObjectResponse& info = *found;
    // Health, morale value and speed are taken from Model, not from the record, so Model must be
    // filled before this call. Direction, position, path, hit counts and buffs come from the
    // record itself.
    SetEntityHP(Model->initHp);
    SetShiQi(Model->shiQi);
    SetSpeed(Model->speed);
    SetAngle(WorldMapSystem::MathTool::ToAngle(GameProtoUtil::ToVector3(info.direction)));
    SetPosition(GameProtoUtil::ToVector3(info.position), false, true);
    if (auto* ui = GetModule<IActUIModule>()) ui->SetBetHitNum(info.atkInfo);
    // A record with a path describes an entity already on the move, so it takes up that path
    // straight after being placed.
    if (info.positions && !info.positions->empty()) {
        if (auto* move = GetModule<IActMoveModule>())
            move->StartMove(info.positions, IActMoveModule::SyncMove);
    }
    // Buff and call sprites show a birth whenever they are newly born. A boss does so only while
    // the scene is in Game_BossBorn; born at any other time it falls through to the revive test
    // and then to Idle.
    const ArpgSpriteType type = Model->spriteType;
    if ((type == ArpgSpriteType::BuffSprite || type == ArpgSpriteType::CallSprite) && isBorn) {
        EnterState(eEntityState::Born, ActGameConfig::CallBornTime);
    } else if (type == ArpgSpriteType::BossSprite && isBorn &&
               ActCurSceneState() == ActGameState::Game_BossBorn) {
        EnterState(eEntityState::Born, ActGameConfig::BossBornTime);
    } else if (isRevive) {
        EnterState(eEntityState::Revive, 0.0f);
        // Revive is entered and left at once, so the entity passes through that state but comes to
        // rest in Idle.
        if (auto* state = GetModule<IActStateModule>()) state->LeaveState(eEntityState::Revive, false);
        EnterState(eEntityState::Idle, 0.0f);
    } else {
        EnterState(eEntityState::Idle, 0.0f);
    }
    if (auto* buffer = GetModule<IActBufferModule>()) {
        // The record's list replaces whatever buffs the entity held. Without the clearing, buffs
        // from before the refresh would remain beside the new ones.
        buffer->ClearAll();
        for (const BuffResponse& buff : info.buffs)
            buffer->onSyncBuffer(buff);
    }
    // A dead entity is refreshed but not shown.
    if (!GetIsDead()) SetActive(true);
}

void ActPlayerEntity::SetEntityHP(std::int64_t curHp) {
    RW_PATCH(ActPlayerEntity, SetEntityHP, curHp);
    ActEntity::SetEntityHP(curHp);
    if (auto* head = GetModule<IActHeadModule>()) head->RefreshHead();
    if (auto* head = GetModule<IActMonsterHeadModule>()) head->RefreshHead();
    if (auto* formation = GetModule<IActFormationModule>()) formation->OnChangedFormation();
    // The heads and the formation above are refreshed even without the scripts' manager;
    // everything below needs it.
    if (!ActScene::ActLuaMgr) return;
    if (Model->spriteType == ArpgSpriteType::BossSprite && index == ActGameModel::LockBossIndex)
        ActScene::ActLuaMgr->NotifyBossHeath(Model->initHp, Model->maxHp);
    // Sent on every call that leaves the own role below full health during the guide: 90 of 100
    // sends it, 100 of 100 does not.
    if (ActGameConfig::IsActGuide && IsMyRole() && curHp < Model->maxHp)
        ActScene::ActLuaMgr->SetGuideState(4);
}

void ActPlayerEntity::SetShiQi(std::int32_t shiQi) {
    RW_PATCH(ActPlayerEntity, SetShiQi, shiQi);
    ActEntity::SetShiQi(shiQi);
    if (auto* head = GetModule<IActHeadModule>()) head->RefreshHead();
}

void ActPlayerEntity::SetSpeed(float speed) {
    RW_PATCH(ActPlayerEntity, SetSpeed, speed);
    // The two modules take the argument, while the agent takes Model->speed. A caller must
    // therefore store the new speed in Model first, as ActScene::OnSyncSpeedChanged does, or the
    // agent keeps the old one.
    if (auto* move = GetModule<IActMoveModule>()) move->SetSpeed(speed);
    if (auto* nav = GetModule<IActNavModule>()) nav->SetSpeed(speed);
    if (engine::NavMeshAgent* agent = navAi.Get()) agent->SetSpeed(Model->speed);
}

void ActPlayerEntity::Dead() {
    RW_PATCH(ActPlayerEntity, Dead);
    SetActive(false);
    // Raised before EnterState, so the Death state begins with animation allowed.
    IsCanPlayAnim = true;
    EnterState(eEntityState::Death, ActGameConfig::DeathTime);
}

bool ActPlayerEntity::IsCanMove() const {
    RW_PATCH(ActPlayerEntity, IsCanMove);
    // The comparison rests on the numeric order of ActGameState. In every state after
    // Game_BossBorn the entity may move whatever the base class would say; up to and including it
    // the base class decides. A value inserted into the enumeration can shift this border.
    if (static_cast<std::int32_t>(ActCurSceneState()) >
        static_cast<std::int32_t>(ActGameState::Game_BossBorn))
        return true;
    return ActEntity::IsCanMove();
}

void ActPlayerEntity::SetIsCanMove(bool canMove) {
    RW_PATCH(ActPlayerEntity, SetIsCanMove, canMove);
    ActEntity::SetIsCanMove(canMove);
}

void ActPlayerEntity::EnterBuffState(eEntityState state) {
    RW_PATCH(ActPlayerEntity, EnterBuffState, state);
    // SetGraySkill carries no argument and is sent both on entering and on leaving such a state,
    // so the scripts have to work out for themselves whether skills are locked now.
    if (ActIsSkillLockState(state) && IsMyRole()) {
        if (ActScene::ActLuaMgr) ActScene::ActLuaMgr->SetGraySkill();
    } else if (state == eEntityState::LimitMove) {
        // A movement limit stops an entity that is moving by putting it in Idle; one in another
        // state is left in it.
        if (IsMoveed()) EnterState(eEntityState::Idle, 0.0f);
    }
}

void ActPlayerEntity::LeaveBuffState(eEntityState state) {
    RW_PATCH(ActPlayerEntity, LeaveBuffState, state);
    if (ActIsSkillLockState(state) && IsMyRole() && ActScene::ActLuaMgr) ActScene::ActLuaMgr->SetGraySkill();
}

std::shared_ptr<MapEffect> ActPlayerEntity::AddParentEffect(std::int32_t effId) {
    RW_PATCH(ActPlayerEntity, AddParentEffect, effId);
    const ::map_effect* row = DataManager::Instance().GetMapEffect(effId);
    // An effect without a configuration row yields null, so callers must check the result.
    if (!row) return nullptr;
    engine::Transform* parent = nullptr;
    // The formation's node for the row's PointId is preferred. With no formation module, or no
    // such node, the effect hangs on EffectContainer.
    if (auto* formation = GetModule<IActFormationModule>()) parent = formation->GetEffectNode(row->PointId);
    if (!parent) parent = EffectContainer.Get();
    return MapEffectMgr::Instance().AddParentEffect(effId, parent, engine::Vector3{}, nullptr, kEffectLayer);
}

// ---- traps and collectable items ----

ActTrapEntity::ActTrapEntity() : ActPlacedEntity(std::make_unique<ActTrapModel>()) {}

ActCollectItemEntity::ActCollectItemEntity() : ActPlacedEntity(std::make_unique<ActCollectItemModel>()) {}

void ActPlacedEntity::OnEntityRefresh(const ActEntityInfo& info, bool isBorn, bool isRevive) {
    RW_PATCH(ActPlacedEntity, OnEntityRefresh, info, isBorn, isRevive);
    ActEntity::OnEntityRefresh(info, isBorn, isRevive);
    // Traps and collectable items share this override but arrive in different records, so both
    // kinds are tried. Only the position is taken from them here.
    if (const auto* trap = dynamic_cast<const AddArpgTrapResponse*>(&info))
        SetPosition(GameProtoUtil::ToVector3(trap->position), false, false);
    else if (const auto* object = dynamic_cast<const AddArpgObjectResponse*>(&info))
        SetPosition(GameProtoUtil::ToVector3(object->position), false, false);
}

engine::Vector3 ActPlacedEntity::Position() const {
    RW_PATCH(ActPlacedEntity, Position);
    return _Position;
}

void ActPlacedEntity::SetPosition(engine::Vector3 value, bool isAi, bool isforce) {
    RW_PATCH(ActPlacedEntity, SetPosition, value, isAi, isforce);
    // An unchanged position is skipped, which spares the effect model a refresh. For a real change
    // the base runs first, always with isforce false whatever the caller passed, and the effect
    // model follows.
    if (value == _Position) return;
    ActEntity::SetPosition(value, isAi, false);
    if (auto* eff = GetModule<IActEffModelModule>()) eff->RefreshPosition();
}

void ActPlacedEntity::SetAngle(float angle) {
    RW_PATCH(ActPlacedEntity, SetAngle, angle);
    // The same pattern as SetPosition: only a changed angle reaches the base and then the effect
    // model.
    if (angle == _Angle) return;
    ActEntity::SetAngle(angle);
    if (auto* eff = GetModule<IActEffModelModule>()) eff->RefreshDirection();
}
