// Unpacking of the action entities' records and the size rule.

#include "modes/action/act_entity_model.h"

#include "config/data_manager.h"
#include "config/generated/records/Arpg_gather.h"
#include "config/generated/records/Arpghero.h"
#include "config/generated/records/hero.h"
#include "foundation/patch/patch_hook.h"
#include "modes/action/act_game_config.h"
#include "worldmap/battle/map_battle_controller.h"

namespace {

// Run-animation speed per unit of move speed: 0 (the animation's own speed) without an
// Arpghero row or with a client speed that is not above 0, which would divide by zero.
float ActRunSpeed(float actionSpeed, const ::Arpghero* arpgHero) {
    if (!arpgHero || arpgHero->ClientSpeed <= 0) return 0.0f;
    // ClientSpeed is in hundredths: an action speed of 1.5 with a ClientSpeed of 300 gives 1.5 / 3
    // = 0.5.
    return actionSpeed / (static_cast<float>(arpgHero->ClientSpeed) / 100.0f);
}

template <class Model>
void ActUnpackGather(Model& m, const AddArpgObjectResponse& info) {
    m.legionName = info.legionName;
    m.nikeName = info.nikeName;
    m.targetIndex = info.targetIndex;
    m.teamId = info.teamId;
    m.initHp = info.initHp;
    m.maxHp = info.maxHp;
    m.spriteType = info.spriteType;
    m.roleId = info.roleId;
    m.heroId = info.heroId;
    m.soldierId = info.soldierId;
    // For these objects heroId is the key into the gather table, whose row names the prefab.
    m.gatherConf = DataManager::Instance().GetArpgGather(info.heroId);
    if (m.gatherConf) m.modelUrl = "Assets/Art/Art_Boss/" + m.gatherConf->model + ".prefab";
}

}  // namespace

void ActEntityModel::Unpack(const ActEntityInfo& info) {
    RW_PATCH(ActEntityModel, Unpack, info);
}

void ActEntityModel::SetSpeed(float speed_) {
    RW_PATCH(ActEntityModel, SetSpeed, speed_);
    // Converts from the server's units, by the same divisor as SetAttackRange.
    speed = speed_ / ActGameConfig::c2sUnitScale;
}

void ActEntityModel::SetBigSize(float bigSize_) {
    RW_PATCH(ActEntityModel, SetBigSize, bigSize_);
    bigSize = bigSize_;
    // The underscored fields hold the sizes at scale 1, so repeated calls never compound. The
    // attack range is added unscaled: with _attackDistance 1, attackrange 2 and size 2 the attack
    // distance is 1 * 2 + 2 = 4.
    bodySize = _bodySize * bigSize;
    attackDistance = _attackDistance * bigSize + attackrange;
    lockrange = attackrange + _lockrange * bigSize;
}

void ActEntityModel::SetAttackRange(std::int32_t range) {
    RW_PATCH(ActEntityModel, SetAttackRange, range);
    attackrange = static_cast<float>(range) / ActGameConfig::c2sUnitScale;
    // The same formulas as in SetBigSize, so the two methods can run in either order; change them
    // together. The body size does not depend on the range.
    attackDistance = attackrange + _attackDistance * bigSize;
    lockrange = attackrange + bigSize * _lockrange;
}

float ActEntityModel::HeroScale() const {
    RW_PATCH(ActEntityModel, HeroScale);
    // Without a hero row the factor is 0.6, so size 2 gives 1.2; SoldierScale falls back to the
    // plain size instead.
    return heroConf ? bigSize * heroConf->arpgSize : bigSize * 0.6f;
}

float ActEntityModel::SoldierScale() const {
    RW_PATCH(ActEntityModel, SoldierScale);
    return soldierConf ? soldierConf->arpgSize * bigSize : bigSize;
}

void ActPlayerModel::Unpack(const ActEntityInfo& base) {
    RW_PATCH(ActPlayerModel, Unpack, base);
    const auto* found = dynamic_cast<const AddArpgObjectResponse*>(&base);
    // A record of another type leaves the model as it was.
    if (!found) return;
    const AddArpgObjectResponse& info = *found;
    DataManager& dm = DataManager::Instance();
    index = info.index;
    legionName = info.legionName;
    nikeName = info.nikeName;
    SetSpeed(info.speed);
    targetIndex = info.targetIndex;
    teamId = info.teamId;
    initHp = info.initHp;
    maxHp = info.maxHp;
    shiQi = info.shiQi;
    maxShiQi = info.maxShiQi;
    // A count below 1 means the formation default.
    targetMaxNum = info.targetMaxNum < 1 ? ActFormationDefaults::targetMaxNum : info.targetMaxNum;
    spriteType = info.spriteType;
    roleId = info.roleId;
    heroId = info.heroId;
    soldierId = info.soldierId;
    heroConf = MapBattleController::GetHeroCfg(heroId);
    // Both are cleared first because they are set below only when the rows provide a speed above
    // 0.
    runSoldierSpeed = 0.0f;
    runHeroSpeed = 0.0f;
    const ::hero* sizeRow = nullptr;
    // A RoleSprite takes its sizes and its Arpghero row from the soldier; the other types take
    // them from the hero.
    if (spriteType == ArpgSpriteType::RoleSprite) {
        soldierConf = MapBattleController::GetHeroCfg(soldierId);
        arpgHeroConf = dm.GetArpgHero(soldierId);
        sizeRow = soldierConf;
        if (soldierConf && soldierConf->ArpgActionSpeed > 0.0f)
            runSoldierSpeed = ActRunSpeed(soldierConf->ArpgActionSpeed, arpgHeroConf);
    } else {
        arpgHeroConf = dm.GetArpgHero(heroId);
        sizeRow = heroConf;
    }
    if (sizeRow) {
        // The rows hold hundredths, so 150 becomes 1.5.
        _lockrange = static_cast<float>(sizeRow->lockrange) / 100.0f;
        _bodySize = static_cast<float>(sizeRow->troopsVolume) / 100.0f;
        _attackDistance = static_cast<float>(sizeRow->AttackDistance) / 100.0f;
    }
    // Sizes sent by the server replace those of the row, but only as a pair and only when the body
    // size is above 0; the lock range still comes from the row.
    if (info.bodySize > 0.0f) {
        _bodySize = info.bodySize / 100.0f;
        _attackDistance = info.attackDistance / 100.0f;
    }
    // Must follow both blocks above, since it derives the effective sizes from the base values
    // they have just set.
    SetBigSize(bigSize);
    if (heroConf && heroConf->ArpgActionSpeed > 0.0f)
        runHeroSpeed = ActRunSpeed(heroConf->ArpgActionSpeed, arpgHeroConf);
}

void ActTrapModel::Unpack(const ActEntityInfo& base) {
    RW_PATCH(ActTrapModel, Unpack, base);
    const auto* info = dynamic_cast<const AddArpgTrapResponse*>(&base);
    // Any other record type is ignored; the values of a matching one are copied without unit
    // conversion.
    if (!info) return;
    index = info->index;
    effModelId = info->effModelId;
    radius = info->radius;
    startTime = info->startTime;
    endTime = info->endTime;
    frameIndex = info->frameIndex;
    dealy = info->dealy;
}

void ActCollectItemModel::Unpack(const ActEntityInfo& base) {
    RW_PATCH(ActCollectItemModel, Unpack, base);
    if (const auto* info = dynamic_cast<const AddArpgObjectResponse*>(&base)) ActUnpackGather(*this, *info);
}

void ActBufferSpriteModel::Unpack(const ActEntityInfo& base) {
    RW_PATCH(ActBufferSpriteModel, Unpack, base);
    if (const auto* info = dynamic_cast<const AddArpgObjectResponse*>(&base)) ActUnpackGather(*this, *info);
}
