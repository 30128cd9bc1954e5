// World map, city and season rows: inner areas, map events, wonders, transmits, map tactics, world
// bosses, seasons, neutral city defenders and the common_set / common_unlock thresholds.

#include <string>

#include "config/data_manager.h"
#include "config/generated/records/cityWareElement.h"
#include "config/generated/records/common_set.h"
#include "config/generated/records/common_unlock.h"
#include "config/generated/records/event_mapBuff_wm.h"
#include "config/generated/records/event_random_wm.h"
#include "config/generated/records/mapTactics.h"
#include "config/generated/records/map_innerarea.h"
#include "config/generated/records/migrate_building.h"
#include "config/generated/records/neutralEmbattle.h"
#include "config/generated/records/season.h"
#include "config/generated/records/transmit.h"
#include "config/generated/records/wonder.h"
#include "config/generated/records/worldBoss_monster.h"
#include "util/p.h"

using DataIndex::Insert;

// Answers from the Id index. A miss is printed with the key that was asked for and still returns
// null, so callers must test the result.
const ::map_innerarea* DataManager::GetInnerArea(std::int32_t key) {
    RW_PATCH(DataManager, GetInnerArea, key);
    const ::map_innerarea* row = innerAreaDict.Find(innerAreaData, key, Insert::Strict, "map_innerarea",
                                                    [](const ::map_innerarea& r) { return r.Id; });
    if (!row) P::PrintError("map_innerarea表没有id=" + std::to_string(key) + "的数据");
    return row;
}

const ::event_random_wm* DataManager::GetRandomEventById(std::int32_t id) {
    RW_PATCH(DataManager, GetRandomEventById, id);
    return DataIndex::ScanStart(randomEvent, [id](const ::event_random_wm& r) { return r.Id == id; });
}

const ::event_mapBuff_wm* DataManager::GetRandomEventBuffById(std::int32_t id) {
    RW_PATCH(DataManager, GetRandomEventBuffById, id);
    return DataIndex::ScanStart(randomEventBuff, [id](const ::event_mapBuff_wm& r) { return r.Id == id; });
}

// Compares the type column, while GetcityWareElementByHeroId searches the same rows by heroId.
// GetCityneutralEmbattle relies on this one to resolve a row's fill value.
const ::cityWareElement* DataManager::GetcityWareElementByType(std::int32_t type) {
    RW_PATCH(DataManager, GetcityWareElementByType, type);
    return DataIndex::ScanStart(city_Ware_Element,
                                [type](const ::cityWareElement& r) { return r.type == type; });
}

const ::cityWareElement* DataManager::GetcityWareElementByHeroId(std::int32_t heroId) {
    RW_PATCH(DataManager, GetcityWareElementByHeroId, heroId);
    return DataIndex::ScanStart(city_Ware_Element,
                                [heroId](const ::cityWareElement& r) { return r.heroId == heroId; });
}

// Groups the defender rows by type and keeps the grouping for later calls. Each entry pairs a row
// with the cityWareElement whose type equals the row's fill. The entries hold plain pointers to
// the rows and do not keep them alive.
const DataManager::NeutralEmbattleMap* DataManager::GetCityneutralEmbattle() {
    RW_PATCH(DataManager, GetCityneutralEmbattle);
    if (_CityneutralEmbattle) return _CityneutralEmbattle.get();
    _CityneutralEmbattle = std::make_unique<NeutralEmbattleMap>();
    if (!neutral_Embattle) return nullptr;
    // Rows are appended in table order. For rows of (type, fill) (1, 5), (2, 7), (1, 6), group 1
    // holds the entries for fills 5 and 6, and group 2 the one for fill 7. The paired element can
    // be null when no row has that type.
    for (const auto& row : *neutral_Embattle)
        if (row)
            (*_CityneutralEmbattle)[row->type].push_back(
                NeutralEmbattleInfo{row.get(), GetcityWareElementByType(row->fill)});
    return _CityneutralEmbattle.get();
}

// The argument is matched against buildingLevel, the column this index is keyed by, and not
// against the row's Id. Use GetWonderByIdAndLevel to search by Id.
const ::wonder* DataManager::GetWonderByConfig(std::int32_t wonderId) {
    RW_PATCH(DataManager, GetWonderByConfig, wonderId);
    return wonderDic.Find(wonderList, wonderId, Insert::Strict, "wonder",
                          [](const ::wonder& r) { return r.buildingLevel; });
}

// The search key and the row key are both made of Id, 1000 and the level, in that order. They must
// stay alike, or stored rows are not found.
const ::wonder* DataManager::GetWonderByIdAndLevel(std::int32_t Id, std::int32_t level) {
    RW_PATCH(DataManager, GetWonderByIdAndLevel, Id, level);
    return wonderIdAndLevelDic.Find(
        wonderList, DataIndex::Pack(Id, 1000, level), Insert::Strict, "wonder",
        [](const ::wonder& r) { return DataIndex::PackRow(r.Id, 1000, r.level); });
}

const DataIndex::IndexMap<std::int32_t, const ::migrate_building*>& DataManager::GetMigrateBuildingList() {
    RW_PATCH(DataManager, GetMigrateBuildingList);
    return migrateBuildingDIC.Get(migrate_buildingList, Insert::Strict, "migrate_building",
                                  [](const ::migrate_building& r) { return r.type; });
}

// If rows A and B both have type 2 and subtype 1 and A stands before B, the reversed build meets B
// first and keeps it, so (2, 1) answers B.
const ::transmit* DataManager::GetTransmit(std::int32_t type, std::int32_t subtype) {
    RW_PATCH(DataManager, GetTransmit, type, subtype);
    // Built from the last row back, first entry kept: of rows sharing a key the last one answers.
    return transmitsDic.Find(
        transmits, DataIndex::Key64(type, subtype), Insert::First, "transmit",
        [](const ::transmit& r) { return DataIndex::Key64(r.type, r.subtype); }, true);
}

// Works in two stages: an index over heroId and level together, then one map of levels for each
// hero, made from it. The pointer returned leads into mapTacticsByHero, so it is valid only while
// that map is. A hero without rows gets null.
const DataManager::TacticsByLevel* DataManager::GetMapTacticsById(std::int32_t heroId) {
    RW_PATCH(DataManager, GetMapTacticsById, heroId);
    const auto& byLevel =
        mapTacticsDic.Get(_mapTactics, Insert::Strict, "mapTactics",
                          [](const ::mapTactics& r) { return DataIndex::Key64(r.heroId, r.level); });
    // The pointer doubles as the built mark. Once it is set, asking for an unknown hero costs one
    // lookup and no second build.
    if (!mapTacticsByHero) {
        // The hero's levels, in the order of the list, from the one strict index above.
        mapTacticsByHero = std::make_unique<std::unordered_map<std::int32_t, TacticsByLevel>>();
        if (_mapTactics)
            for (const auto& row : *_mapTactics) {
                if (!row) continue;
                auto it = byLevel.find(DataIndex::Key64(row->heroId, row->level));
                // Takes a row only if it is the very one the index holds for its key. Were two
                // rows to share hero 7 and level 3, just the indexed one would enter the hero's
                // map, so both structures give the same answer.
                if (it != byLevel.end() && it->second == row.get())
                    (*mapTacticsByHero)[row->heroId].emplace(row->level, row.get());
            }
    }
    auto it = mapTacticsByHero->find(heroId);
    return it == mapTacticsByHero->end() ? nullptr : &it->second;
}

const ::worldBoss_monster* DataManager::GetWorldBossMonsterById(std::int32_t id) {
    RW_PATCH(DataManager, GetWorldBossMonsterById, id);
    return worldBossMonstersDic.Find(worldBossMonsters, id, Insert::Strict, "worldBoss_monster",
                                     [](const ::worldBoss_monster& r) { return r.Id; });
}

const ::season* DataManager::GetSeasonsById(std::int32_t id) {
    RW_PATCH(DataManager, GetSeasonsById, id);
    return DataIndex::ScanStart(seasons, [id](const ::season& r) { return r.Id == id; });
}

std::string DataManager::TestSeasonsName(std::int32_t id) {
    RW_PATCH(DataManager, TestSeasonsName, id);
    const ::season* row = GetSeasonsById(id);
    // An unknown id gives a fixed text, so the caller always receives a usable string, and its own
    // copy of it.
    return row ? row->name : std::string("名字");
}

// For a type with numbers 1, 10 and 20 in table order, level 15 fails on 20 and answers the 10
// row. Level 0 reaches none of them and answers null. An unordered table would give the last
// matching row, which need not be the highest.
const ::common_set* DataManager::GetCommonSet(std::int32_t type, std::int32_t level) {
    RW_PATCH(DataManager, GetCommonSet, type, level);
    const std::int32_t key = DataIndex::Pack(type, 1000, level);
    if (auto it = common_setsDic.find(key); it != common_setsDic.end()) return it->second;
    // The highest threshold reached, for a table ordered by number within a type.
    const ::common_set* row = DataIndex::ScanEnd(
        common_sets, [&](const ::common_set& r) { return r.type == type && r.number <= level; });
    // Only a found row is remembered; a miss is searched for again on the next call.
    if (row) common_setsDic.emplace(key, row);
    return row;
}

// A result of 0 can mean that no threshold is reached or that the row's value is itself 0. Call
// GetCommonSet where the difference matters.
std::int32_t DataManager::GetCommonSetValue(std::int32_t type, std::int32_t level) {
    RW_PATCH(DataManager, GetCommonSetValue, type, level);
    const ::common_set* row = GetCommonSet(type, level);
    return row ? row->value : 0;
}

// The calls (3, 1, 0, 12) and (3, 2, 0, 12) run the same search and end at the same row, but each
// leaves its own cache entry.
const ::common_unlock* DataManager::GetCommonUnlock(std::int32_t type, std::int32_t conditiontType,
                                                    std::int32_t subtype, std::int32_t level) {
    RW_PATCH(DataManager, GetCommonUnlock, type, conditiontType, subtype, level);
    const CommonUnlockKey key{type, conditiontType, subtype, level};
    if (auto it = commonUnlocksDic.find(key); it != commonUnlocksDic.end()) return it->second;
    // conditiontType and subtype only tell cache entries apart; the rows' columns are not compared.
    const ::common_unlock* row = DataIndex::ScanEnd(
        commonUnlocks, [&](const ::common_unlock& r) { return r.type == type && r.number <= level; });
    // As in GetCommonSet, a null result is not stored.
    if (row) commonUnlocksDic.emplace(key, row);
    return row;
}

// Returns the threshold of the row reached, not the level passed in: with numbers 5 and 10, level
// 7 gives 5. When no row is reached the result is 0.
std::int32_t DataManager::GetCommonUnlockValue(std::int32_t type, std::int32_t conditiontType,
                                               std::int32_t subtype, std::int32_t level) {
    RW_PATCH(DataManager, GetCommonUnlockValue, type, conditiontType, subtype, level);
    const ::common_unlock* row = GetCommonUnlock(type, conditiontType, subtype, level);
    return row ? row->number : 0;
}
