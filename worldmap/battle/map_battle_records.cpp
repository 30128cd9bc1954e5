/*
 * Names sync types and fills the two classes that are built from received records. The filling
 * methods run the RW_PATCH hook with their arguments before they touch a field, then copy member
 * by member; Pack also arranges the formation slots.
 */
#include "worldmap/battle/map_battle_records.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "foundation/patch/patch_hook.h"

std::string SyncTypeName(SyncType type) {
    // Indexed by the enum's value, so the entries must keep its order: 13 gives "MoveAndAttack",
    // while 17 or -1 falls outside and comes back as digits.
    static constexpr std::array<const char*, 17> kNames = {
        "DEFAULT_SyncType",  "Move",        "TargetChange", "BuffChange",    "SpeedChange",
        "AddORRemoveObject", "Attack",      "Stop",         "HpChange",      "PowerChange",
        "NewPushAtk",        "NewPushMove", "MoveError",    "MoveAndAttack", "AvatarMonster",
        "MoveAndSkill",      "ShiQiChange"};
    const auto v = static_cast<std::int32_t>(type);
    if (v >= 0 && v < static_cast<std::int32_t>(kNames.size())) return kNames[static_cast<std::size_t>(v)];
    return std::to_string(v);
}

void BattleUserInfoSimple::initData(const UserInfo& u) {
    RW_PATCH(BattleUserInfoSimple, initData, u);
    roleId = u.roleId;
    icon = u.icon;
    headUrl = u.headUrl;
    legionIndex = u.legionIndex;
    legionIcon = u.legionIcon;
    nickname = u.nickname;
    slotId = u.slotId;
    // A reused record would otherwise keep the troops of its former user.
    troops.clear();
}

void BattleUserInfoSimple::AddTroops(std::int32_t troopId) {
    RW_PATCH(BattleUserInfoSimple, AddTroops, troopId);
    troops.push_back(troopId);
}

void BattleArmyInfo::Pack(const AddObjectResponse& response) {
    RW_PATCH(BattleArmyInfo, Pack, response);
    index = response.index;
    position = response.position;
    direction = response.direction;
    nikeName = response.nikeName;
    buffs = response.buffs;
    speed = response.speed;
    targetIndex = response.targetIndex;
    teamId = response.teamId;
    maxHp = response.maxHp;
    initHp = response.initHp;
    troopsId = response.troopsId;
    power = response.power;
    roleId = response.roleId;
    legionIndex = response.legionIndex;
    slotId = response.slotId;
    spriteType = response.spriteType;
    formationLevel = response.formationLevel;
    fight = response.fight;
    formationInfo = response.formationInfo;
    if (response.bossId > 0)
        formationInfo.insert(
            formationInfo.begin(),
            FormationInfo{response.bossId, {}, response.bossId, response.soldierNum, response.maxHp});
    // Without slots there is no front() to read; showHeroId then keeps its earlier value.
    if (formationInfo.empty()) return;
    showHeroId = response.showHeroId >= 1 ? response.showHeroId : formationInfo.front().heroId;
    if (response.showHeroId >= 1) {
        const auto it = std::find_if(formationInfo.begin(), formationInfo.end(),
                                     [&](const FormationInfo& f) { return f.heroId == response.showHeroId; });
        // Rotating moves the shown slot to the front and keeps the others in order: heroes 5, 7, 9
        // with 9 shown become 9, 5, 7, where a swap would give 9, 7, 5. An id that is not found
        // leaves the order unchanged.
        if (it != formationInfo.end()) std::rotate(formationInfo.begin(), it, std::next(it));
    }
}
