// Wall weapons by wall type, site, id and building; wall upgrades by id; era heroes by hero and type;
// the alliance's levels, contributions and skill levels; config rewards by gift; activity limits.

#include <algorithm>
#include <string>

#include "config/data_manager.h"
#include "config/generated/records/Contribute.h"
#include "config/generated/records/activity_limit.h"
#include "config/generated/records/era_hero.h"
#include "config/generated/records/type_config_reward.h"
#include "config/generated/records/type_union_skill.h"
#include "config/generated/records/type_union_skillLevel.h"
#include "config/generated/records/union.h"
#include "config/generated/records/wall_weapon.h"
#include "config/generated/records/wall_weapon_upgrade.h"
#include "util/p.h"

using DataIndex::Insert;

// Gives a reference instead of a pointer: a type without rows yields the shared m_noWallWeapons
// list, so callers can loop over the result without a null check. The group's reversed order is
// part of the contract, because GetWallWeaponBySite relies on it.
const DataManager::Rows<::wall_weapon>& DataManager::GetwallType(std::int32_t wallType) {
    RW_PATCH(DataManager, GetwallType, wallType);
    // From the last row to the first, and built again while the list gave no row.
    const auto* group = wallTypeDic.Find(
        wall_weapons, wallType, [](const ::wall_weapon& r) { return r.wallType; }, true, true);
    return group ? *group : m_noWallWeapons;
}

// Narrows to the wall type through GetwallType, then searches that group by site. If the table
// lists rows A and B, in that order, for one site, the group holds B, A, and the backward walk
// meets A first.
const ::wall_weapon* DataManager::GetWallWeaponBySite(std::int32_t site, std::int32_t wallType) {
    RW_PATCH(DataManager, GetWallWeaponBySite, site, wallType);
    // From the end of a group in reverse table order: the first row of the table with the site.
    const auto& group = GetwallType(wallType);
    // Reverse iterators undo the group's reversal. A forward search would pick the last table row
    // wherever two rows share a site.
    auto it = std::find_if(group.rbegin(), group.rend(),
                           [site](const ::wall_weapon* r) { return r->site == site; });
    // An empty group ends here as well, since rbegin and rend are then equal, so an unknown wall
    // type gives null just like an unknown site.
    return it == group.rend() ? nullptr : *it;
}

// Hands the list and a test to a scan and keeps no index for it, unlike GetwallType over the same
// list. GetWallWeaponInfoById does the same for the upgrades.
const ::wall_weapon* DataManager::GetWallWeaponById(std::int32_t id) {
    RW_PATCH(DataManager, GetWallWeaponById, id);
    return DataIndex::ScanEnd(wall_weapons, [id](const ::wall_weapon& r) { return r.Id == id; });
}

// The building id is compared with the row's heroId column, not with its Id. The result is a plain
// number, so a building without a row gives 0, the same as a row whose unlock is 0.
std::int32_t DataManager::GetWallUnLockLv(std::int32_t buildId) {
    RW_PATCH(DataManager, GetWallUnLockLv, buildId);
    const ::wall_weapon* row =
        DataIndex::ScanStart(wall_weapons, [buildId](const ::wall_weapon& r) { return r.heroId == buildId; });
    return row ? row->unlock : 0;
}

const ::wall_weapon_upgrade* DataManager::GetWallWeaponInfoById(std::int32_t id) {
    RW_PATCH(DataManager, GetWallWeaponInfoById, id);
    return DataIndex::ScanEnd(wall_weapon_upgrades,
                              [id](const ::wall_weapon_upgrade& r) { return r.Id == id; });
}

// The searched key and the row key are both packed as hero, 1000, type, and have to stay alike. A
// missing pair is logged with both numbers and returned as null.
const ::era_hero* DataManager::GetEraHeroByHeroIdAndType(std::int32_t heroId, std::int32_t type) {
    RW_PATCH(DataManager, GetEraHeroByHeroIdAndType, heroId, type);
    const ::era_hero* row = map_eraDictByHeroIdAndType.Find(
        era_heros, DataIndex::Pack(heroId, 1000, type), Insert::Strict, "era_hero",
        [](const ::era_hero& r) { return DataIndex::PackRow(r.heroid, 1000, r.type); });
    if (!row)
        P::PrintError("era_hero表没有id=" + std::to_string(heroId) + "," + std::to_string(type) + "的数据");
    return row;
}

// A missing id is logged on every call, not just the first, so code that merely probes whether a
// level exists will fill the log.
const ::union_* DataManager::GetAllianceUnionById(std::int32_t id) {
    RW_PATCH(DataManager, GetAllianceUnionById, id);
    const ::union_* row = munionMap.Find(unions, id, Insert::Strict, "union", DataIndex::IdOf<::union_>);
    if (!row) P::PrintError("union表没有指定的数据 id=" + std::to_string(id));
    return row;
}

// One type can have many rows, so the result is a whole group. A type without rows is logged and
// gives null rather than an empty list, unlike GetwallType, so check before looping.
const DataManager::Rows<::Contribute>* DataManager::GetContributeListByTyped(std::int32_t type) {
    RW_PATCH(DataManager, GetContributeListByTyped, type);
    const auto* rows = mContributeLsitMap.Find(
        Contributes, type, [](const ::Contribute& r) { return r.type; }, true);
    if (!rows) P::PrintError("Contribute表没有指定的数据 type=" + std::to_string(type));
    return rows;
}

// Returns the bound list itself, with no index or filter in between. A bound list can be unset, as
// the test in GetBreachMaxLevByQuality shows, so check it before walking the rows.
const DataManager::BoundList<::type_union_skill>& DataManager::GetAllianceSkillTableList() const {
    RW_PATCH(DataManager, GetAllianceSkillTableList);
    return union_skills;
}

// The skill id is matched against the row's line column. Both parts arrive as text and are joined
// unchanged: "3" and "12" give "3_12", while "03" would give a different key, because nothing
// parses or trims them.
const ::type_union_skillLevel* DataManager::GetAllianceSkillLevelById(const std::string& skillId,
                                                                      const std::string& levelId) {
    RW_PATCH(DataManager, GetAllianceSkillLevelById, skillId, levelId);
    const std::string key = skillId + "_" + levelId;
    const ::type_union_skillLevel* row = munionSkillLevelMap.Find(
        type_Union_SkillLevels, key, Insert::Strict, "type_union_skillLevel",
        [](const ::type_union_skillLevel& r) { return DataIndex::TextKey(r.line, r.level); });
    if (!row) P::PrintError("type_union_skillLevel表没有指定的数据 id=" + key);
    return row;
}

// Groups the rewards by giftId, since one gift can hand out several rows. GetConfigRewardById
// reads through this map.
const std::unordered_map<std::int32_t, DataManager::Rows<::type_config_reward>>&
DataManager::config_rewardDic() {
    RW_PATCH(DataManager, config_rewardDic);
    return _config_rewardDic.Get(
        config_rewardList, [](const ::type_config_reward& r) { return r.giftId; }, true);
}

// The id is a gift id, not a reward row's own id. The pointer leads into the map held by the
// manager, so it is good only while that map keeps the entry. A gift without rewards gives null
// and no log line.
const DataManager::Rows<::type_config_reward>* DataManager::GetConfigRewardById(std::int32_t id) {
    RW_PATCH(DataManager, GetConfigRewardById, id);
    const auto& map = config_rewardDic();
    auto it = map.find(id);
    return it == map.end() ? nullptr : &it->second;
}

const ::activity_limit* DataManager::GetActivityLimit(std::int32_t activityId, std::int32_t limitId) {
    RW_PATCH(DataManager, GetActivityLimit, activityId, limitId);
    return DataIndex::ScanStart(activity_limits, [limitId](const ::activity_limit& r) {
        // Limits is a list, so one row can serve several limit ids: with Limits of 4 and 7, both 4
        // and 7 find the row. A row with an empty list never matches.
        return std::find(r.Limits.begin(), r.Limits.end(), limitId) != r.Limits.end();
    });
}
