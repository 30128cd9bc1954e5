// Cities and buildings, city and wild buildings by building and level, camp monsters, city skins
// and the model resource id of a building, city appearances, wall strength, multi-kills, and the
// effect, skill, skill-buff and troop-formation rows of the map battles.

#include <string>

#include "config/data_manager.h"

#include "config/generated/records/buildings.h"
#include "config/generated/records/camp_monster.h"
#include "config/generated/records/cityBuilding.h"
#include "config/generated/records/cityCos.h"
#include "config/generated/records/citySkin.h"
#include "config/generated/records/cityconfig.h"
#include "config/generated/records/map_MultiKill.h"
#include "config/generated/records/map_effect.h"
#include "config/generated/records/map_forceformation.h"
#include "config/generated/records/map_skill.h"
#include "config/generated/records/map_skill_buff.h"
#include "config/generated/records/wall_power.h"
#include "config/generated/records/wildBuilding.h"
#include "util/p.h"
#include "util/script_chunk_links.h"

using DataIndex::Insert;

using DataIndex::IdOf;

namespace {

// Shared by GetMapEffect, GetMapSkill and GetMapSkillBuff, which pass their table name to open the
// message.
std::string IdMiss(std::string_view table, std::int32_t id) {
    return std::string(table) + "表没有id=" + std::to_string(id) + "的数据";
}

// The four parts side by side, so a subtype or level of any size keeps its own row.
std::string CampMonsterKey(std::int32_t mapId, std::int32_t type, std::int32_t subtype, std::int32_t level) {
    // GetCampMonster builds both the row keys and the wanted key here, so the two stay in one
    // format. The underscore keeps subtype 1 at level 23 apart from subtype 12 at level 3, which
    // would otherwise both end in 123.
    return DataIndex::TextKey(mapId, type, subtype) + "_" + std::to_string(level);
}

}  // namespace

// A null argument installs a WorldMapModelStatic instead, so after this call GetCitySkinModelId
// and GetBuildingResId can go through m_modelIds without a null check.
void DataManager::SetWorldMapModelIds(std::shared_ptr<IWorldMapModelIds> ids) {
    m_modelIds = ids ? std::move(ids) : std::make_shared<WorldMapModelStatic>();
}

const ::cityconfig* DataManager::GetCityById(std::int32_t id) {
    RW_PATCH(DataManager, GetCityById, id);
    return mcityconfigMaping.Find(cityData, id, Insert::Strict, "cityconfig", IdOf<::cityconfig>);
}

const ::buildings* DataManager::GetBuildingById(std::int32_t id) {
    RW_PATCH(DataManager, GetBuildingById, id);
    return mbuildingDict.Find(buildingsData, id, Insert::Strict, "buildings", IdOf<::buildings>);
}

// The id argument is a kill count, and only an exact match answers. With rows for 2, 3 and 5
// kills, a count of 4 finds nothing and does not fall back to 3.
const ::map_MultiKill* DataManager::GetMultiKillByCount(std::int32_t id) {
    RW_PATCH(DataManager, GetMultiKillByCount, id);
    return multiKillsDict.Find(multiKillsData, id, Insert::First, "map_MultiKill",
                               [](const ::map_MultiKill& r) { return r.killCount; });
}

const ::cityBuilding* DataManager::GetCityBuild(std::int32_t id, std::int32_t level) {
    RW_PATCH(DataManager, GetCityBuild, id, level);
    // Keyed by both parts: a level of 10000 or more would reach the building digits of a packed key.
    const ::cityBuilding* row =
        mcityBuildDict.Find(cityBuildsData, DataIndex::Key64(id, level), Insert::First, "cityBuilding",
                            [](const ::cityBuilding& r) { return DataIndex::Key64(r.buildingId, r.Level); });
    // The packed number alone is ambiguous in the message, since building 12 at level 10003 and
    // building 13 at level 3 both give 130003, so the id and level follow as text.
    if (!row)
        P::PrintError("citybuilding表没key" + std::to_string(DataIndex::Pack(id, 10000, level)) +
                      ",id_level=" + DataIndex::TextKey(id, level) + "的数据");
    return row;
}

// Second name for GetCityBuild, with the same row and the same miss report.
const ::cityBuilding* DataManager::GetCityBuildByID(std::int32_t id, std::int32_t level) {
    RW_PATCH(DataManager, GetCityBuildByID, id, level);
    return GetCityBuild(id, level);
}

const ::wildBuilding* DataManager::GetWildBuild(std::int32_t _id, std::int32_t level) {
    RW_PATCH(DataManager, GetWildBuild, _id, level);
    // Building and level share one 32-bit number here, unlike in GetCityBuild: building 2001 at
    // level 15 gives 20010015. Levels have to stay below 10000, and the factor must match the one
    // in the row lambda below, or lookups would miss.
    const std::int32_t key = DataIndex::Pack(_id, 10000, level);
    const ::wildBuilding* row = wildBuildsDict.Find(
        wildBuildsData, key, Insert::Strict, "wildBuilding",
        [](const ::wildBuilding& r) { return DataIndex::PackRow(r.buildingId, 10000, r.Level); });
    if (!row) P::PrintError("wildbuilding表没有id_level=" + std::to_string(key) + "的数据");
    return row;
}

const ::camp_monster* DataManager::GetCampMonster(std::int32_t mapId, std::int32_t type, std::int32_t subtype,
                                                  std::int32_t level) {
    RW_PATCH(DataManager, GetCampMonster, mapId, type, subtype, level);
    return mCampMonsterDict.Find(
        campMonstersData, CampMonsterKey(mapId, type, subtype, level), Insert::First, "camp_monster",
        [](const ::camp_monster& r) { return CampMonsterKey(r.mapId, r.type, r.subtype, r.level); });
}

// Reads the same table as GetCampMonster, but through a separate index on the row id.
const ::camp_monster* DataManager::GetCampMonsterById(std::int32_t id) {
    RW_PATCH(DataManager, GetCampMonsterById, id);
    return mCampMonsterIdDict.Find(campMonstersData, id, Insert::First, "camp_monster", IdOf<::camp_monster>);
}

// Narrows the request by skin, then building, then level. Each step has its own message, so the
// log tells which part had no data.
const ::citySkin* DataManager::GetCitySkin(std::int32_t skinId, std::int32_t buildingId, std::int32_t level) {
    RW_PATCH(DataManager, GetCitySkin, skinId, buildingId, level);
    // Grouped by skin alone just to test that the skin exists; the rows that are searched come
    // from the skin and building index below.
    const auto& skins = m_citySkinDict.Get(
        citySkinData, [](const ::citySkin& r) { return r.skinId; }, true);
    if (!skins.count(skinId)) {
        P::PrintError("未找到皮肤表中SkinId = " + std::to_string(skinId) + "的数据！！！");
        return nullptr;
    }
    const auto* rows = m_citySkinBuildingDict.Find(
        citySkinData, DataIndex::Key64(skinId, buildingId),
        [](const ::citySkin& r) { return DataIndex::Key64(r.skinId, r.buildingId); }, true);
    if (!rows) {
        P::PrintError("未找到皮肤表中SkinId = " + std::to_string(skinId) +
                      ", BuildingId = " + std::to_string(buildingId) + "的数据！！！");
        return nullptr;
    }
    // The first row in group order whose level reaches the request wins. With rows at 5, 10 and
    // 15, level 7 gets the row for 10 and level 16 gets none. This relies on ascending levels, or
    // a higher row could hide a closer one.
    for (const ::citySkin* row : *rows)
        if (row->level >= level) return row;
    P::PrintError("未找到皮肤表中SkinId = " + std::to_string(skinId) + ", BuildingId = " +
                  std::to_string(buildingId) + ", level = " + std::to_string(level) + "的数据！！！");
    return nullptr;
}

std::int32_t DataManager::GetCitySkinModelId(std::int32_t skinId, std::int32_t buildingId, std::int32_t level,
                                             std::int32_t resIdx) {
    RW_PATCH(DataManager, GetCitySkinModelId, skinId, buildingId, level, resIdx);
    // Skin ids below 2 use the building's ordinary model and skip the skin table. Past this point
    // a missing row yields -1, while GetBuildingResId yields 0 for missing data, so callers have
    // to expect both.
    if (skinId < 2) return GetBuildingResId(buildingId, level, resIdx);
    const ::citySkin* row = GetCitySkin(skinId, buildingId, level);
    return row ? m_modelIds->GetCitySkinModelResId(row, resIdx) : -1;
}

std::int32_t DataManager::GetBuildingResId(std::int32_t buildingId, std::int32_t level, std::int32_t resIdx) {
    RW_PATCH(DataManager, GetBuildingResId, buildingId, level, resIdx);
    const ::buildings* building = GetBuildingById(buildingId);
    if (!building) return 0;
    // modelCome picks the source of the model: 2 reads the wild building row for the level, 1 the
    // city building row, and any other value takes ResId from the building itself, where level and
    // resIdx play no part.
    switch (building->modelCome) {
        case 2: {
            const ::wildBuilding* row = GetWildBuild(buildingId, level);
            return row ? m_modelIds->GetWildBuildingModelResId(row, resIdx) : 0;
        }
        case 1: {
            const ::cityBuilding* row = GetCityBuild(buildingId, level);
            return row ? m_modelIds->GetCityBuildingModelResId(row, resIdx) : 0;
        }
        default:
            return building->ResId;
    }
}

const DataManager::Rows<::cityCos>& DataManager::GetCitySkinList() {
    RW_PATCH(DataManager, GetCitySkinList);
    // Filled on first use and then kept. If no row has areaDisplay 1 the list stays empty, and the
    // next call scans the table again.
    if (showCitySkinList.empty())
        showCitySkinList =
            DataIndex::ScanAll(cityCosData, [](const ::cityCos& r) { return r.areaDisplay == 1; });
    return showCitySkinList;
}

const ::cityCos* DataManager::GetCityCosBySkinId(std::int32_t skinId) {
    RW_PATCH(DataManager, GetCityCosBySkinId, skinId);
    return cityCosDic.Find(cityCosData, skinId, Insert::First, "cityCos", IdOf<::cityCos>);
}

const DataIndex::IndexMap<std::uint64_t, const ::wall_power*>& DataManager::mcityBattleIndexOfIdDict() {
    RW_PATCH(DataManager, mcityBattleIndexOfIdDict);
    return m_mcityBattleIndexOfIdDict.Get(
        cityBattleIndexsData, Insert::Overwrite, "wall_power", [](const ::wall_power& r) {
            // Wall type and hero are packed together while level stays a separate part: type 2
            // with hero 35 packs to 20035. Hero ids must stay below 10000, because type 1 with
            // hero 10035 would pack to the same number. GetCityHpByID has to compose its key the
            // same way.
            return DataIndex::Key64(DataIndex::Pack(r.wallType, 10000, r.heroId), r.level);
        });
}

const ::wall_power* DataManager::GetCityHpByID(std::int32_t wallType, std::int32_t heroId,
                                               std::int32_t level) {
    RW_PATCH(DataManager, GetCityHpByID, wallType, heroId, level);
    const auto& map = mcityBattleIndexOfIdDict();
    auto it = map.find(DataIndex::Key64(DataIndex::Pack(wallType, 10000, heroId), level));
    if (it != map.end()) return it->second;
    P::PrintError("city_battleindex表没有id_level=" + std::to_string(heroId) + "的数据");
    return nullptr;
}

const ::map_effect* DataManager::GetMapEffect(std::int32_t Id) {
    RW_PATCH(DataManager, GetMapEffect, Id);
    const ::map_effect* row =
        map_EffectDict.Find(map_Effects, Id, Insert::Strict, "map_effect", IdOf<::map_effect>);
    if (!row) {
        // The script call runs before the report, so an exception from it is caught and logged
        // here; otherwise it would skip both the report and the null return.
        try {
            ScriptChunkLinks::Runner()->DoString("print('________wocao')", "chunk");
        } catch (const std::exception& e) {
            P::LogException(e);
        }
        P::PrintError(IdMiss("map_effect", Id));
    }
    return row;
}

const ::map_skill* DataManager::GetMapSkill(std::int32_t Id) {
    RW_PATCH(DataManager, GetMapSkill, Id);
    const ::map_skill* row =
        map_skillDict.Find(map_Skills, Id, Insert::Strict, "map_skill", IdOf<::map_skill>);
    if (!row) P::PrintError(IdMiss("map_skill", Id));
    return row;
}

const ::map_skill_buff* DataManager::GetMapSkillBuff(std::int32_t Id) {
    RW_PATCH(DataManager, GetMapSkillBuff, Id);
    const ::map_skill_buff* row =
        map_skillbuffDict.Find(map_Skill_Buffs, Id, Insert::Strict, "map_skill_buff", IdOf<::map_skill_buff>);
    if (!row) P::PrintError(IdMiss("map_skill_buff", Id));
    return row;
}

const ::map_forceformation* DataManager::GetMapForceformation(std::int32_t soldiernumber) {
    RW_PATCH(DataManager, GetMapForceformation, soldiernumber);
    const ::map_forceformation* row =
        DataIndex::ScanStart(map_Forceformations, [&](const ::map_forceformation& r) {
            // Both ends count as inside: with ranges 1 to 100 and 101 to 500, 100 takes the first
            // row and 101 the second.
            return r.minsoldiernumber <= soldiernumber && soldiernumber <= r.maxsoldiernumber;
        });
    if (row) return row;
    // No range holds the number: the last row stands for it.
    if (DataIndex::Rows(map_Forceformations) > 0) return map_Forceformations->back().get();
    // Reached only when the table has no rows. Any other miss was answered by the last row, below
    // the lowest range as well as above the highest: with ranges 1 to 100 and 101 to 500, both 0
    // and 700 get the second.
    P::PrintError("map_forceformation表没有soldiernumber=" + std::to_string(soldiernumber) + "的数据");
    return nullptr;
}
