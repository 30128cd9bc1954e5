// World map, city and meta lookups with rules beyond an id probe: villages, city levels, wall
// upgrades, map play names, texts and key-value settings, auctions and power-title colours.

#include <cstdlib>
#include <string>

#include "config/data_manager.h"
#include "config/generated/records/auction_house.h"
#include "config/generated/records/cityLevel.h"
#include "config/generated/records/key_value.h"
#include "config/generated/records/languageTable.h"
#include "config/generated/records/map_nameinfo.h"
#include "config/generated/records/map_village.h"
#include "config/generated/records/power_title_show.h"
#include "config/generated/records/wall_weapon_upgrade.h"
#include "platform/math/color_utility.h"
#include "util/p.h"

using DataIndex::Insert;

// A miss is reported here and answered with null, so callers such as GetVillagPos need no report
// of their own.
const ::map_village* DataManager::GetVillageById(std::int32_t id) {
    RW_PATCH(DataManager, GetVillageById, id);
    const ::map_village* row = map_VillagesDict.Find(map_Villages, id, Insert::Overwrite, "map_village",
                                                     [](const ::map_village& r) { return r.Id; });
    if (!row) P::PrintError("map_village表没有id=" + std::to_string(id) + "的数据");
    return row;
}

// idx counts from 0 while the row ids asked for count from 1, so idx 0 reads the village with Id
// 1.
std::optional<engine::Vector3> DataManager::GetVillagPos(std::int32_t x, std::int32_t y, std::int32_t idx) {
    RW_PATCH(DataManager, GetVillagPos, x, y, idx);
    // A village without a row has no position: nothing, after the miss report.
    const ::map_village* row = GetVillageById(idx + 1);
    if (!row) return std::nullopt;
    // The table's cy feeds the third component, and the height stays 0. The sign of y is dropped:
    // with cx 10, cy 20, x 3 and y -4 the result is (13, 0, 24).
    return engine::Vector3{row->cx + static_cast<float>(x), 0.0f, row->cy + static_cast<float>(std::abs(y))};
}

// Regroups the index by type and then level, so that a type can be checked and its levels counted
// without scanning the rows.
void DataManager::InitWallWeaponInfoList() {
    RW_PATCH(DataManager, InitWallWeaponInfoList);
    auto byType = std::make_unique<WallUpgradeMap>();
    const auto& index = m_wallUpgradeIndex.Get(
        wall_weapon_upgrades, Insert::Strict, "wall_weapon_upgrade",
        [](const ::wall_weapon_upgrade& r) { return DataIndex::Key64(r.type, r.level); }, true);
    // From the last row back, as the strict index above kept them.
    for (const auto& [key, row] : index)
        (*byType)[row->type].emplace(row->level, row);
    // Assigned once the map is complete. It is non-null even when there are no rows, so the
    // getters, which test for null, do not fill it again. Picking up changed rows takes another
    // call to this method.
    wallWeaponInfoList = std::move(byType);
}

// The two kinds of miss differ: an unknown type is reported, while a missing level of a known type
// gives null silently.
const ::wall_weapon_upgrade* DataManager::GetWallWeaponInfoByTypeLevel(std::int32_t type,
                                                                       std::int32_t level) {
    RW_PATCH(DataManager, GetWallWeaponInfoByTypeLevel, type, level);
    if (!wallWeaponInfoList) InitWallWeaponInfoList();
    auto it = wallWeaponInfoList->find(type);
    if (it == wallWeaponInfoList->end()) {
        P::PrintError("没有类型" + std::to_string(type) + "的数据");
        return nullptr;
    }
    // A level the type lacks has no row.
    auto lv = it->second.find(level);
    return lv == it->second.end() ? nullptr : lv->second;
}

// Counts the type's levels instead of looking for the largest, so the result equals the top level
// just when levels run from 1 without gaps. Levels 1, 2 and 3 give 3. An unknown type is reported
// and gives 1, not 0.
std::int32_t DataManager::GetMaxLevel(std::int32_t type) {
    RW_PATCH(DataManager, GetMaxLevel, type);
    if (!wallWeaponInfoList) InitWallWeaponInfoList();
    auto it = wallWeaponInfoList->find(type);
    if (it == wallWeaponInfoList->end()) {
        P::PrintError("没有类型" + std::to_string(type) + "的数据");
        return 1;
    }
    return static_cast<std::int32_t>(it->second.size());
}

// The scale of 1000 between type and level must stay the same as in GetCityLvById, or its probes
// would miss these keys.
const DataIndex::IndexMap<std::int32_t, const ::cityLevel*>& DataManager::cityLevelDic() {
    RW_PATCH(DataManager, cityLevelDic);
    return m_cityLevelDic.Get(cityLevels, Insert::Strict, "cityLevel",
                              [](const ::cityLevel& r) { return DataIndex::PackRow(r.type, 1000, r.level); });
}

// The fallback is decided per level: if type 7 has rows but none for level 3, type 2 level 3 is
// returned. The error is printed only when both probes fail.
const ::cityLevel* DataManager::GetCityLvById(std::int32_t type, std::int32_t lv) {
    RW_PATCH(DataManager, GetCityLvById, type, lv);
    const auto& map = cityLevelDic();
    if (auto it = map.find(DataIndex::Pack(type, 1000, lv)); it != map.end()) return it->second;
    // A city type without its own rows reads those of type 2.
    if (auto it = map.find(DataIndex::Pack(2, 1000, lv)); it != map.end()) return it->second;
    P::PrintError("no find cityLevel cfg by type and lv : " + std::to_string(type) + "," +
                  std::to_string(lv));
    return nullptr;
}

std::string DataManager::GetMapPlayName(std::int32_t mapId, std::int32_t legionIndex, std::int32_t legionType,
                                        std::int32_t quality) {
    RW_PATCH(DataManager, GetMapPlayName, mapId, legionIndex, legionType, quality);
    // One lambda makes the key for the rows and for the request, so the two cannot drift apart.
    // The scales are 1000 for the map, 100 for the legion index and 10 for the legion type, with
    // the quality last.
    const auto keyOf = [](std::int32_t m, std::int32_t i, std::int32_t t, std::int32_t q) {
        return DataIndex::Pack(DataIndex::Pack(m, 1000, 0), 1,
                               DataIndex::Pack(i, 100, DataIndex::Pack(t, 10, q)));
    };
    const ::map_nameinfo* row = nameInfoDic.Find(
        map_nameinfoList, keyOf(mapId, legionIndex, legionType, quality), Insert::First, "map_nameinfo",
        [&](const ::map_nameinfo& r) { return keyOf(r.mapId, r.legionIndex, r.legionType, r.quality); });
    // An empty string means no row matched. A row whose langId has no text gives the "n_"
    // placeholder from GetLanguageByID instead.
    return row ? GetLanguageByID(row->langId) : std::string();
}

// A missing key and a key with an empty value both give an empty string, so a caller can't tell
// them apart.
std::string DataManager::GetValueByKey(const std::string& key) {
    RW_PATCH(DataManager, GetValueByKey, key);
    const ::key_value* row = dictKeyValue.Find(keyValueData, key, Insert::Overwrite, "key_value",
                                               [](const ::key_value& r) { return r.name; });
    return row ? row->values : std::string();
}

std::string DataManager::GetLanguageByID(std::int32_t id) {
    RW_PATCH(DataManager, GetLanguageByID, id);
    // Strict and refilled only when the list changes: a repeated Id is reported once, the first kept.
    const ::languageTable* row = languageMap.Find(languages, id, Insert::Strict, "languageTable",
                                                  [](const ::languageTable& r) { return r.Id; });
    if (row) return row->Desc;
    P::PrintError("languageTable表没有指定的数据 ID=" + std::to_string(id));
    // The placeholder keeps the missing id visible in the result: id 42 gives "n_42".
    return "n_" + std::to_string(id);
}

const ::auction_house* DataManager::GetAuctionByPrice(std::int32_t type, std::int32_t price) {
    RW_PATCH(DataManager, GetAuctionByPrice, type, price);
    const auto* group = auctionDic.Find(
        auctionList, type, [](const ::auction_house& r) { return r.type; }, true);
    if (!group) return nullptr;
    // Both bounds are inclusive, and a max of -1 means no upper limit. With rows 1 to 100 and 101
    // to -1, price 100 takes the first row, and 101 or 5000 the second. Where ranges overlap, the
    // earlier row in the group wins.
    for (const ::auction_house* row : *group)
        if (row->min <= price && (row->max == -1 || price <= row->max)) return row;
    return nullptr;
}

void DataManager::GePowerTitleShow(std::int64_t power, float& size, engine::Color& bgColor) {
    RW_PATCH(DataManager, GePowerTitleShow, power, size, bgColor);
    // The bound is exclusive: for powerMax 1000, a power of 999 matches and 1000 does not. No
    // lower bound is tested, so with several matching rows the scan order decides.
    const ::power_title_show* row = DataIndex::ScanStart(
        power_title_showList,
        [power](const ::power_title_show& r) { return power < std::int64_t{r.powerMax}; });
    // Both outputs are still set when no row matches, so the caller never reads stale values.
    if (!row) {
        size = 1;
        bgColor = engine::Color::White();
        return;
    }
    size = row->titleShow;
    // Parsed colours are cached by row Id, which saves parsing the text on each call. A text that
    // fails to parse is cached as white and not tried again.
    auto it = powerColors.find(row->Id);
    if (it == powerColors.end()) {
        engine::Color parsed = engine::Color::White();
        // Set back to white on failure, whatever the attempt left in the variable.
        if (!engine::ColorUtility::TryParseHtmlString(row->bgColor, parsed)) parsed = engine::Color::White();
        it = powerColors.emplace(row->Id, parsed).first;
    }
    bgColor = it->second;
}
