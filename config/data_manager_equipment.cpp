// Equipment, gem (jewel) and hero god rows by their packed keys, the index builders the scripts
// call as well, the gem attribute names and the hero god maxima.

#include <algorithm>

#include "config/data_manager.h"
#include "config/generated/records/equipment.h"
#include "config/generated/records/equipment_level.h"
#include "config/generated/records/equipment_star.h"
#include "config/generated/records/hero_god_equipment_level.h"
#include "config/generated/records/hero_god_state.h"
#include "config/generated/records/jewel_attribute_index.h"
#include "config/generated/records/jewel_level_attribute.h"

using DataIndex::Insert;

namespace {

// Row side of the key that GetEquipment_level builds from its arguments. Both must pack the same
// values in the same order or no row is found: quality 3 at level 7 goes in as Pack(3, 100000,
// 700) on either side.
auto EquipmentLevelKey = [](const ::equipment_level& r) {
    return DataIndex::Pack(r.quality, 100000, r.level * 100);
};
// Same form with starUpType in the place of quality: type 2 at star 4 packs as (2, 100000, 400),
// and GetEquipment_Star has to match it.
auto EquipmentStarKey = [](const ::equipment_star& r) {
    return DataIndex::Pack(r.starUpType, 100000, r.starLevel * 100);
};
auto EquipmentKey = [](const ::equipment& r) { return r.Id; };
// The level leads and the equipment id follows, the reverse of the order in which
// GetHeroGodEquipmentLevel takes them.
auto GodEquipmentKey = [](const ::hero_god_equipment_level& r) {
    return DataIndex::Pack(r.level, 100000, r.godEquipmentID);
};
// Layer leads and state follows here, while GetHeroGodStateById takes the state first.
auto GodStateKey = [](const ::hero_god_state& r) { return DataIndex::Pack(r.layer, 100000, r.state); };

}  // namespace

const ::equipment_level* DataManager::GetEquipment_level(std::int32_t _quality, std::int32_t _level) {
    RW_PATCH(DataManager, GetEquipment_level, _quality, _level);
    // The index is built at the first lookup. Find gets the same list, insert mode, table name and
    // key function as the build, so a change to one of them belongs in both calls.
    if (!Dic_Equipment_Level.Built()) OnReadEquipment_levelDic();
    return Dic_Equipment_Level.Find(Equipment_Levels, DataIndex::Pack(_quality, 100000, _level * 100),
                                    Insert::Overwrite, "equipment_level", EquipmentLevelKey);
}

void DataManager::OnReadEquipment_levelDic() {
    RW_PATCH(DataManager, OnReadEquipment_levelDic);
    // Builds without asking Built(), so a direct call builds the index again even when a lookup
    // has already done so.
    Dic_Equipment_Level.Build(Equipment_Levels, Insert::Overwrite, "equipment_level", EquipmentLevelKey);
}

const ::equipment_star* DataManager::GetEquipment_Star(std::int32_t _starUpType, std::int32_t _starLevel) {
    RW_PATCH(DataManager, GetEquipment_Star, _starUpType, _starLevel);
    if (!Dic_Equipment_Star.Built()) OnReadEquipment_StarDic();
    return Dic_Equipment_Star.Find(Equipment_Stars, DataIndex::Pack(_starUpType, 100000, _starLevel * 100),
                                   Insert::Overwrite, "equipment_star", EquipmentStarKey);
}

void DataManager::OnReadEquipment_StarDic() {
    RW_PATCH(DataManager, OnReadEquipment_StarDic);
    Dic_Equipment_Star.Build(Equipment_Stars, Insert::Overwrite, "equipment_star", EquipmentStarKey);
}

const ::equipment* DataManager::GetEquipment(std::int32_t equipId) {
    RW_PATCH(DataManager, GetEquipment, equipId);
    if (!Dic_Equipment.Built()) OnReadEquipment();
    return Dic_Equipment.Find(equipment, equipId, Insert::Overwrite, "equipment", EquipmentKey);
}

void DataManager::OnReadEquipment() {
    RW_PATCH(DataManager, OnReadEquipment);
    Dic_Equipment.Build(equipment, Insert::Overwrite, "equipment", EquipmentKey);
}

const ::jewel_attribute_index* DataManager::GetGemFixAttrCfg(std::int32_t id) {
    RW_PATCH(DataManager, GetGemFixAttrCfg, id);
    // gemAttrNames is filled in the same branch as the index, so this method adds no names before
    // the first gem lookup. The key function is written out twice, and both copies must return
    // jewelID.
    if (!gemFixAttrDic.Built()) {
        gemFixAttrDic.Build(
            gemFixAttrList, Insert::Strict, "jewel_attribute_index",
            [](const ::jewel_attribute_index& r) { return r.jewelID; }, true);
        // The attribute names come from the record's column layout, in column order. A new column
        // that is not an attribute has to be excluded here too, or it joins the names.
        for (const TableColumnInfo& column : ::jewel_attribute_index::RecordInfo().columns)
            if (column.name != "Id" && column.name != "jewelID" && column.name != "levelMax")
                gemAttrNames.emplace_back(column.name);
    }
    return gemFixAttrDic.Find(gemFixAttrList, id, Insert::Strict, "jewel_attribute_index",
                              [](const ::jewel_attribute_index& r) { return r.jewelID; });
}

const ::jewel_level_attribute* DataManager::GetGemLevBaseAttrCfg(std::int32_t level) const {
    RW_PATCH(DataManager, GetGemLevBaseAttrCfg, level);
    // The row is picked by position and no column is compared, so the list must stand in level
    // order from 1 without gaps: level 1 reads index 0, level 10 index 9. Without the lower bound,
    // level 0 would wrap to a huge index.
    if (level < 1 || static_cast<std::size_t>(level) > DataIndex::Rows(gemLevelAttrList)) return nullptr;
    return (*gemLevelAttrList)[static_cast<std::size_t>(level) - 1].get();
}

const ::hero_god_equipment_level* DataManager::GetHeroGodEquipmentLevel(std::int32_t _id,
                                                                        std::int32_t _level) {
    RW_PATCH(DataManager, GetHeroGodEquipmentLevel, _id, _level);
    if (!DicHeroGodEquipmentLevel.Built()) OnReadHeroGodEquipmentLevelDic();
    return DicHeroGodEquipmentLevel.Find(heroGodEquipmentLevelData, DataIndex::Pack(_level, 100000, _id),
                                         Insert::Overwrite, "hero_god_equipment_level", GodEquipmentKey);
}

void DataManager::OnReadHeroGodEquipmentLevelDic() {
    RW_PATCH(DataManager, OnReadHeroGodEquipmentLevelDic);
    DicHeroGodEquipmentLevel.Build(heroGodEquipmentLevelData, Insert::Overwrite, "hero_god_equipment_level",
                                   GodEquipmentKey);
}

const ::hero_god_state* DataManager::GetHeroGodStateById(std::int32_t _state, std::int32_t _layer) {
    RW_PATCH(DataManager, GetHeroGodStateById, _state, _layer);
    if (!DicHeroGodState.Built()) OnReadHeroGodStateDic();
    return DicHeroGodState.Find(heroGodStateData, DataIndex::Pack(_layer, 100000, _state), Insert::Overwrite,
                                "hero_god_state", GodStateKey);
}

const ::hero_god_state* DataManager::GetHeroGodStateBySiteNum(std::int32_t _siteNum) {
    RW_PATCH(DataManager, GetHeroGodStateBySiteNum, _siteNum);
    // OnReadHeroGodStateDic builds both state indexes, so whichever of the two getters runs first
    // also prepares the other.
    if (!DicSiteNumHeroGodState.Built()) OnReadHeroGodStateDic();
    return DicSiteNumHeroGodState.Find(heroGodStateData, _siteNum, Insert::First, "hero_god_state",
                                       [](const ::hero_god_state& r) { return r.siteNum; });
}

// Both state indexes afresh; the maxima only ever rise.
void DataManager::OnReadHeroGodStateDic() {
    RW_PATCH(DataManager, OnReadHeroGodStateDic);
    DicHeroGodState.Build(heroGodStateData, Insert::Overwrite, "hero_god_state", GodStateKey);
    DicSiteNumHeroGodState.Build(heroGodStateData, Insert::First, "hero_god_state",
                                 [](const ::hero_god_state& r) { return r.siteNum; });
    if (heroGodStateData)
        for (const auto& row : *heroGodStateData) {
            if (!row) continue;
            // One pass raises both maxima, and they need not come from one row: (state 1, layer 5)
            // and (state 3, layer 2) leave 3 and 5.
            _maxHeroGodState = std::max(_maxHeroGodState, row->state);
            _maxHeroGodLayer = std::max(_maxHeroGodLayer, row->layer);
        }
}

std::int32_t DataManager::GetHeroGodLayerNumByState(std::int32_t _state) const {
    RW_PATCH(DataManager, GetHeroGodLayerNumByState, _state);
    // Counts the rows with this state without comparing layers, so it is a number of layers only
    // while each layer of a state has one row.
    return static_cast<std::int32_t>(
        DataIndex::ScanAll(heroGodStateData, [_state](const ::hero_god_state& r) {
            return r.state == _state;
        }).size());
}

std::int32_t DataManager::GetHeroGodMaxState() {
    RW_PATCH(DataManager, GetHeroGodMaxState);
    // 0 stands for not read yet. If no row has a state above 0, the maximum stays 0 and each call
    // reads the table again.
    if (_maxHeroGodState == 0) OnReadHeroGodStateDic();
    return _maxHeroGodState;
}

std::int32_t DataManager::GetHeroGodMaxLayer() {
    RW_PATCH(DataManager, GetHeroGodMaxLayer);
    if (_maxHeroGodLayer == 0) OnReadHeroGodStateDic();
    return _maxHeroGodLayer;
}
