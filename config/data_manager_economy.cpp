// World-map vision, fight sizes and guides, siege troops, the trial city, and the city, camp and
// economy tables: city stations, special cities, camp rewards and ranks, emperor grades, food spend,
// tech upgrades, lord resource bonuses, resource discounts, world-boss ranks and the map shop.

#include <string>

#include "config/data_manager.h"
#include "config/generated/records/camp_city.h"
#include "config/generated/records/camp_contribution_rank.h"
#include "config/generated/records/camp_reward.h"
#include "config/generated/records/emperor_grade.h"
#include "config/generated/records/food_spend_wm.h"
#include "config/generated/records/lord_res_add.h"
#include "config/generated/records/map_fightSize.h"
#include "config/generated/records/monstersiege_ward_wm.h"
#include "config/generated/records/resdiscount.h"
#include "config/generated/records/resource_shop_wm.h"
#include "config/generated/records/techUpgrade.h"
#include "config/generated/records/trialcity.h"
#include "config/generated/records/trialcity_box.h"
#include "config/generated/records/troopBoss_wm.h"
#include "config/generated/records/troopWave_wm.h"
#include "config/generated/records/type_city_station.h"
#include "config/generated/records/type_sp_city.h"
#include "config/generated/records/vision_wm.h"
#include "config/generated/records/worldBoss_rank.h"
#include "config/generated/records/worldMapGuide.h"
#include "util/p.h"

using DataIndex::Insert;

namespace {

// What a lookup answers for an index entry: the row, or the group itself.
template <class T>
const T* Answer(const T* row) {
    // Entries that are row pointers pass through unchanged, and the overload below takes entries
    // that are groups, so FindOrReport serves both kinds of index with one body.
    return row;
}
template <class T>
const std::vector<const T*>* Answer(const std::vector<const T*>& group) {
    // The address points into the index itself, so it holds only as long as the index keeps that
    // group.
    return &group;
}

// The entry of a packed key, or null after the miss report "<text><a>,<b>".
template <class Map>
auto FindOrReport(const Map& map, std::int32_t key, std::string_view text, std::int32_t a, std::int32_t b)
    -> decltype(Answer(map.begin()->second)) {
    // The key arrives already packed, and a and b serve just the message, so the caller must pass
    // the same two values it packed.
    if (auto it = map.find(key); it != map.end()) return Answer(it->second);
    P::PrintError(std::string(text) + std::to_string(a) + "," + std::to_string(b));
    return nullptr;
}

// The key's group of a grouped index, or null.
template <class T>
const std::vector<const T*>* GroupOf(const std::unordered_map<std::int32_t, std::vector<const T*>>& map,
                                     std::int32_t key) {
    // An unknown key gives null without a report, unlike in FindOrReport, and adds no empty group
    // to the map.
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

}  // namespace

// ---- world map, guides, troops and the trial city ----

const ::vision_wm* DataManager::GetVisonByLevel(std::int32_t lv) {
    RW_PATCH(DataManager, GetVisonByLevel, lv);
    // Searches from the end for the last threshold reached, which relies on ascending Ids: with
    // Ids 1, 5 and 10, level 7 gets row 5. A level below every Id matches no row.
    return DataIndex::ScanEnd(visionData, [lv](const ::vision_wm& r) { return r.Id <= lv; });
}

float DataManager::GeMapFightSize(std::int64_t fight) {
    RW_PATCH(DataManager, GeMapFightSize, fight);
    // powerMax is an exclusive upper bound and the rows need to ascend by it. With bounds 1000 and
    // 5000, a fight of 999 takes the first row and 1000 already the second, while 5000 matches
    // none and falls back to 1.0.
    const ::map_fightSize* row = DataIndex::ScanStart(
        map_FightSizes, [fight](const ::map_fightSize& r) { return fight < r.powerMax; });
    return row ? row->titleShow : 1.0f;
}

std::vector<std::shared_ptr<Game::Guide::GuideCfg>> DataManager::GetCuideCfg() {
    RW_PATCH(DataManager, GetCuideCfg);
    std::vector<std::shared_ptr<Game::Guide::GuideCfg>> cfgs;
    // Both the maker from SetGuideCfgMaker and the guide table have to be in place first; until
    // then the caller gets an empty list, not an error.
    if (!guideCfgMaker || !worldMap_guides) return cfgs;
    // Reserves for the whole table, but null rows are skipped, so a position in the result need
    // not match the row's position in the table.
    cfgs.reserve(worldMap_guides->size());
    for (const auto& row : *worldMap_guides)
        if (row) cfgs.push_back(guideCfgMaker(*row));
    return cfgs;
}

// GetCuideCfg calls the stored maker anew on each request, so a replacement affects later lists
// and not those already handed out.
void DataManager::SetGuideCfgMaker(GuideCfgMaker maker) {
    RW_PATCH(DataManager, SetGuideCfgMaker, maker);
    guideCfgMaker = std::move(maker);
}

const ::worldMapGuide* DataManager::GetWorldMapGuideById(std::int32_t id) {
    RW_PATCH(DataManager, GetWorldMapGuideById, id);
    return worldMapGuideDic.Find(worldMap_guides, id, Insert::Strict, "worldMapGuide", DataIndex::IdKey{});
}

const ::monstersiege_ward_wm* DataManager::Getmonstersiege_ward_wmById(std::int32_t id) {
    RW_PATCH(DataManager, Getmonstersiege_ward_wmById, id);
    return monstersiege_ward_wmMaping.Find(monstersiege_ward_wms, id, Insert::Strict, "monstersiege_ward_wm",
                                           DataIndex::IdKey{});
}

// A miss is reported here and still returns null, so the caller has to test the result.
const ::troopWave_wm* DataManager::GettroopWave_wmById(std::int32_t id) {
    RW_PATCH(DataManager, GettroopWave_wmById, id);
    const ::troopWave_wm* row =
        troopWave_wmMaping.Find(troopWave_wms, id, Insert::Strict, "troopWave_wm", DataIndex::IdKey{});
    if (!row) P::PrintError("troopWave_wm表没有指定的数据 name=" + std::to_string(id));
    return row;
}

const ::troopBoss_wm* DataManager::GettroopBoss_wmById(std::int32_t id) {
    RW_PATCH(DataManager, GettroopBoss_wmById, id);
    const ::troopBoss_wm* row =
        troopBoss_wmMaping.Find(troopBoss_wms, id, Insert::Strict, "troopBoss_wm", DataIndex::IdKey{});
    if (!row) P::PrintError("troopBoss_wm表没有指定的数据 name=" + std::to_string(id));
    return row;
}

const DataManager::TrialcityMap& DataManager::GetNewTrialcityByDifficulty(std::int32_t difficulty) {
    RW_PATCH(DataManager, GetNewTrialcityByDifficulty, difficulty);
    // The filter receives the wanted difficulty as its second argument, and layer is the key
    // within that difficulty, so the same layer number can occur under several difficulties.
    return mtype_trialcityMaping.Get(
        type_trialcitys, difficulty, "trialcity",
        [](const ::trialcity& r, std::int32_t d) { return r.difficulty == d; },
        [](const ::trialcity& r) { return r.layer; });
}

const ::trialcity* DataManager::GetNewTrialcity(std::int32_t difficulty, std::int32_t layer) {
    RW_PATCH(DataManager, GetNewTrialcity, difficulty, layer);
    const TrialcityMap& layers = GetNewTrialcityByDifficulty(difficulty);
    // A layer that the map does not hold gives null with no report.
    auto it = layers.find(layer);
    return it == layers.end() ? nullptr : it->second;
}

const DataManager::TrialcityBoxMap& DataManager::GetNewTrialcity_boxs(std::int32_t difficulty) {
    RW_PATCH(DataManager, GetNewTrialcity_boxs, difficulty);
    return mtype_trialcity_boxMaping.Get(
        type_trialcity_boxs, difficulty, "trialcity_box",
        [](const ::trialcity_box& r, std::int32_t d) { return r.difficulty == d; },
        [](const ::trialcity_box& r) { return r.boxId; });
}

// ---- city stations, camps and grades ----

const DataIndex::IndexMap<std::int32_t, const ::type_city_station*>& DataManager::cityStationDic() {
    RW_PATCH(DataManager, cityStationDic);
    // Stored under subType times 1000 plus level, so subType 3 at level 12 becomes 3012. Levels
    // must stay below 1000: level 1012 of subType 2 would give the same number.
    return m_cityStationDic.Get(
        cityStations, Insert::Strict, "type_city_station",
        [](const ::type_city_station& r) { return DataIndex::PackRow(r.subType, 1000, r.level); });
}

const ::type_city_station* DataManager::GetCityStationByTypeAndLv(std::int32_t type, std::int32_t lv) {
    RW_PATCH(DataManager, GetCityStationByTypeAndLv, type, lv);
    // The type argument is matched against subType, the field cityStationDic packs, and the factor
    // has to be the same in both places.
    return FindOrReport(cityStationDic(), DataIndex::Pack(type, 1000, lv),
                        "no find CityStation cfg by type and lv : ", type, lv);
}

const DataManager::Groups<::type_sp_city>& DataManager::sp_cityDic() {
    RW_PATCH(DataManager, sp_cityDic);
    // Rows that share a buildingId form one group, which is why GetSp_CityById hands out a list
    // and not a single row.
    return _sp_cityDic.Get(sp_cityList, [](const ::type_sp_city& r) { return r.buildingId; });
}

const DataManager::Rows<::type_sp_city>* DataManager::GetSp_CityById(std::int32_t id) {
    RW_PATCH(DataManager, GetSp_CityById, id);
    return GroupOf(sp_cityDic(), id);
}

const DataIndex::IndexMap<std::int32_t, const ::camp_reward*>& DataManager::campTypeAndRankDic() {
    RW_PATCH(DataManager, campTypeAndRankDic);
    return m_campTypeAndRankDic.Get(camp_rewards, Insert::Strict, "camp_reward", [](const ::camp_reward& r) {
        return DataIndex::PackRow(r.campType, 10000, r.rankMin);
    });
}

const ::camp_reward* DataManager::GetCampRewardByTypeAndRank(std::int32_t type, std::int32_t rank) {
    RW_PATCH(DataManager, GetCampRewardByTypeAndRank, type, rank);
    // The rank has to equal the rankMin of a row, since that is what the index packs. With type 1
    // rows starting at ranks 1 and 4, rank 4 builds 10004 and hits, while rank 5 builds 10005, is
    // reported and returns null.
    return FindOrReport(campTypeAndRankDic(), DataIndex::Pack(type, 10000, rank),
                        "no find camp_reward cfg by type and rank : ", type, rank);
}

const DataIndex::IndexMap<std::int32_t, const ::camp_city*>& DataManager::campCityDic() {
    RW_PATCH(DataManager, campCityDic);
    // The factor leaves five digits for ID: map 2 with ID 15 becomes 200015. Keys are 32-bit, so
    // map ids up to 21473 fit with every five-digit ID. GetCampCityCfgByMapIdAndlegion matches its
    // legionId against this ID.
    return m_campCityDic.Get(campCityData, Insert::Strict, "camp_city",
                             [](const ::camp_city& r) { return DataIndex::PackRow(r.mapID, 100000, r.ID); });
}

const ::camp_city* DataManager::GetCampCityCfgByMapIdAndlegion(std::int32_t mapId, std::int32_t legionId) {
    RW_PATCH(DataManager, GetCampCityCfgByMapIdAndlegion, mapId, legionId);
    return FindOrReport(campCityDic(), DataIndex::Pack(mapId, 100000, legionId),
                        "no find camp_city cfg by mapId and legionId : ", mapId, legionId);
}

const DataManager::Groups<::camp_contribution_rank>& DataManager::campRankRewards() {
    RW_PATCH(DataManager, campRankRewards);
    return _campRankRewards.Get(camp_Contribution_Ranks,
                                [](const ::camp_contribution_rank& r) { return r.type; });
}

const DataManager::Rows<::camp_contribution_rank>* DataManager::GetCampContributionRankByType(
    std::int32_t type) {
    RW_PATCH(DataManager, GetCampContributionRankByType, type);
    // An unknown type gives null, not an empty list, so callers must test the pointer before
    // looping.
    return GroupOf(campRankRewards(), type);
}

const DataIndex::IndexMap<std::string, const ::emperor_grade*>& DataManager::emperor_gradeDic() {
    RW_PATCH(DataManager, emperor_gradeDic);
    const auto keyOf = [](const ::emperor_grade& r) { return r.key; };
    // While it holds no row it is built again, so a grade list bound later is seen.
    if (!_emperor_gradeDic.Built() ||
        _emperor_gradeDic.Get(emperor_gradeList, Insert::Strict, "emperor_grade", keyOf).empty())
        _emperor_gradeDic.Build(emperor_gradeList, Insert::Strict, "emperor_grade", keyOf);
    // Once the map has a row the branch above is skipped and the index is returned as it stands.
    // While the list has no rows, the branch rebuilds on each call.
    return _emperor_gradeDic.Get(emperor_gradeList, Insert::Strict, "emperor_grade", keyOf);
}

const ::emperor_grade* DataManager::GetEmperorGradeByKey(const std::optional<std::string>& k) {
    RW_PATCH(DataManager, GetEmperorGradeByKey, k);
    // An absent key is answered before emperor_gradeDic runs, so the optional is never
    // dereferenced empty. An unknown key also gives null, with no report.
    if (!k) return nullptr;
    const auto& map = emperor_gradeDic();
    auto it = map.find(*k);
    return it == map.end() ? nullptr : it->second;
}

// ---- the map economy ----

const DataIndex::IndexMap<std::int32_t, const ::food_spend_wm*>& DataManager::food_spendDic() {
    RW_PATCH(DataManager, food_spendDic);
    return _food_spendDic.Get(food_spend_wmData, Insert::Strict, "food_spend_wm",
                              [](const ::food_spend_wm& r) { return r.itemId; });
}

// The id is looked up among itemId values, the key food_spendDic uses; a miss gives null with no
// report.
const ::food_spend_wm* DataManager::GetFoodSpendByHeroId(std::int32_t id) {
    RW_PATCH(DataManager, GetFoodSpendByHeroId, id);
    const auto& map = food_spendDic();
    auto it = map.find(id);
    return it == map.end() ? nullptr : it->second;
}

const DataIndex::IndexMap<std::int32_t, const ::techUpgrade*>& DataManager::techupgradeDic() {
    RW_PATCH(DataManager, techupgradeDic);
    // Tech 25 at level 3 is stored under 25003; levels need to stay below 1000 so that they do not
    // run into the techId digits.
    return m_techupgradeDic.Get(techUpgradeData, Insert::Strict, "techUpgrade", [](const ::techUpgrade& r) {
        return DataIndex::PackRow(r.techId, 1000, r.level);
    });
}

const ::techUpgrade* DataManager::GetUpCfgByLv(std::int32_t id, std::int32_t lv) {
    RW_PATCH(DataManager, GetUpCfgByLv, id, lv);
    return FindOrReport(techupgradeDic(), DataIndex::Pack(id, 1000, lv),
                        "no find techUpgrade cfg by id and lv : ", id, lv);
}

const ::lord_res_add* DataManager::GetHeroResAdd(std::int32_t heroId, std::int32_t level) {
    RW_PATCH(DataManager, GetHeroResAdd, heroId, level);
    const auto* group =
        heroResAddMap.Find(heroResAddList, heroId, [](const ::lord_res_add& r) { return r.heroId; });
    if (!group) return nullptr;
    // Both ends of a level band are inclusive and the first fitting row wins. With bands 1 to 10
    // and 11 to 20, level 10 takes the first, 11 the second, and 21 gives null without a report.
    for (const ::lord_res_add* row : *group)
        if (row->levelStart <= level && level <= row->levelEnd) return row;
    return nullptr;
}

// Hands out every row of the resource type as one group; choosing among them is left to the
// caller.
const DataManager::Rows<::resdiscount>* DataManager::GetResdiscountsList(std::int32_t type) {
    RW_PATCH(DataManager, GetResdiscountsList, type);
    return m_resDiscountDic.Find(
        resdiscountData, type, [](const ::resdiscount& r) { return r.resourceType; }, true);
}

const DataManager::Rows<::worldBoss_rank>* DataManager::GetWMBossRanksListByType(std::int32_t type) {
    RW_PATCH(DataManager, GetWMBossRanksListByType, type);
    return m_worldBoss_Ranks_List.Find(
        worldBoss_ranks, type, [](const ::worldBoss_rank& r) { return r.type; }, true);
}

const DataManager::Groups<::resource_shop_wm>& DataManager::WMShopDic() {
    RW_PATCH(DataManager, WMShopDic);
    // The factor leaves seven digits for subType: type 2 with subType 1500 gives 20001500. Keys
    // are 32-bit, so types up to 213 fit with every seven-digit subType.
    return m_WMShopDic.Get(
        wm_resource_List,
        [](const ::resource_shop_wm& r) { return DataIndex::Pack(r.type, 10000000, r.subType); }, true);
}

const DataManager::Rows<::resource_shop_wm>* DataManager::GetWMShopListByTypeAndId(std::int32_t type,
                                                                                   std::int32_t itemId) {
    RW_PATCH(DataManager, GetWMShopListByTypeAndId, type, itemId);
    // itemId is matched against subType. The entries are groups here, so a hit returns a pointer
    // to the list kept in the index, and a pair without rows is reported and gives null.
    return FindOrReport(WMShopDic(), DataIndex::Pack(type, 10000000, itemId),
                        "no find resource_shop_wm cfg by type and itemId : ", type, itemId);
}
