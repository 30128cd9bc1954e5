/*
 * Fills unit models from the server's records and keeps their hit points, status and buffs.
 * SetModel resets the locked target and lets the record's Unpack write the fields. A battle record
 * runs the march army's Unpack first and writes its own values over it, so the order decides which
 * value stands. Buff ends are stored as real time since start-up, the same clock BuffControlModlue
 * compares them with.
 */
#include "worldmap/battle/unit_model.h"

#include <algorithm>

#include "config/data_manager.h"
#include "config/generated/records/map_skill_buff.h"
#include "foundation/patch/patch_hook.h"
#include "net/proto/game_proto_util.h"
#include "platform/core/time.h"
#include "util/math_tool.h"
#include "worldmap/battle/map_battle_records.h"

void UnitInfo::Unpack(UnitModel& model) const {
    RW_PATCH(UnitInfo, Unpack, model);
}

void MarchArmyInfo::Unpack(UnitModel& model) const {
    RW_PATCH(MarchArmyInfo, Unpack, model);
    auto* army = dynamic_cast<ArmyUnitModel*>(&model);
    if (!army) return;
    army->Speed = speed;
    army->troopsId = troopsId;
    army->SetStatus(status);
    army->legionIndex = legionIndex;
    army->roleId = roleId;
    army->maxHp = maxHp;
    army->hp = initHp;
    army->morale = morale;
    army->showHeroId = showHeroId;
    army->formations = formationInfo;
    // A level of 0 or less is stored as 1.
    army->formationLevel = std::max(1, formationLevel);
    army->headIcon = headIcon;
    army->fight = fight;
}

// The march part writes nothing to a model that is not an army model, so hit points and speed are
// set again here for every kind.
void BattleArmyInfo::Unpack(UnitModel& model) const {
    RW_PATCH(BattleArmyInfo, Unpack, model);
    // Read before the march part overwrites it. With 500 in the model, a record's 0 ends as 500
    // and a record's 800 as 800.
    const std::int64_t keptMaxHp = model.maxHp;
    MarchArmyInfo::Unpack(model);
    model.SetPosition(GameProtoUtil::ToVector3(position));
    model.SetAngle(GameProtoUtil::ToVector3(direction));
    model.nikeName = nikeName;
    model.positions = positions;
    model.SetBuffs(&buffs);
    model.teamId = teamId;
    model.hp = initHp;
    // A record without a maximum leaves the model's.
    model.maxHp = maxHp != 0 ? maxHp : keptMaxHp;
    model.Speed = speed;
    model.Power = power;
    // Replaces the status the march part may just have copied from the record.
    model.SetStatus(2);
    model.slotId = slotId;
    model.spriteType = spriteType;
}

void UnitModel::OnRelease() {
    RW_PATCH(UnitModel, OnRelease);
}

void UnitModel::OnInit() {
    RW_PATCH(UnitModel, OnInit);
}

void UnitModel::SetModel(const UnitInfo& info) {
    RW_PATCH(UnitModel, SetModel, info);
    lockTargetId = 0;
    info.Unpack(*this);
    // Worked out after Unpack, which may have changed spriteType. CityBossSprite does not count as
    // a city.
    IsCityModel = spriteType == SpriteType::CitySprite || spriteType == SpriteType::LittleSprite ||
                  spriteType == SpriteType::TowerCitySprite;
}

void UnitModel::SetStatus(std::int32_t value) {
    RW_PATCH(UnitModel, SetStatus, value);
    status = value;
}

void UnitModel::SetHp(std::int64_t value) {
    RW_PATCH(UnitModel, SetHp, value);
    hp = value;
}

void UnitModel::SetPower(std::int32_t value) {
    RW_PATCH(UnitModel, SetPower, value);
    Power = value;
}

void UnitModel::SetAngle(engine::Vector3 direction) {
    RW_PATCH(UnitModel, SetAngle, direction);
    Angle = WorldMapSystem::MathTool::ToAngle(direction);
}

void UnitModel::Recovery(std::int64_t amount) {
    RW_PATCH(UnitModel, Recovery, amount);
    // Capped at the maximum: 90 healed by 30 with a maxHp of 100 gives 100.
    hp = std::min(maxHp, hp + amount);
}

void UnitModel::Hurt(std::int64_t amount) {
    RW_PATCH(UnitModel, Hurt, amount);
    // The type is spelled out because the literal 0 is an int and std::max needs both arguments of
    // one type.
    hp = std::max<std::int64_t>(0, hp - amount);
}

void UnitModel::SetBuffs(const std::vector<BuffResponse>* buffs) {
    RW_PATCH(UnitModel, SetBuffs, buffs);
    // A null list therefore leaves the unit without buffs.
    buffInfos.clear();
    if (!buffs) return;
    const auto now = static_cast<float>(engine::Time::RealtimeSinceStartup());
    for (const BuffResponse& buff : *buffs)
        SetBuff(buff, now);
}

ArmyBuffInfo UnitModel::SetBuff(const BuffResponse& buff, float curTime) {
    RW_PATCH(UnitModel, SetBuff, buff, curTime);
    // The remaining time comes in milliseconds: 2500 at a curTime of 10 ends at 12.5.
    const float end = static_cast<float>(buff.RemianTime) / 1000.0f + curTime;
    // A buff already shown only gets its new end; icon and table row are not looked up again.
    if (const auto it = buffInfos.find(buff.buffId); it != buffInfos.end()) {
        it->second.duration = end;
        return it->second;
    }
    const ::map_skill_buff* row = DataManager::Instance().GetMapSkillBuff(buff.buffId);
    // Nothing is stored in this case, so no removal is announced for the buff later.
    if (!row || row->BuffIcon.empty()) return {};
    ArmyBuffInfo info{buff.buffId, end, row->BuffIcon, true};
    buffInfos[buff.buffId] = info;
    return info;
}
