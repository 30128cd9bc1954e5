// A unit's growth values: the level curves by column name, star-up and soldier-order rows, the
// attribute definitions, the commander growth with its sums, and the hero-hall rows.

#include <span>

#include "config/data_manager.h"
#include "config/generated/records/attribute.h"
#include "config/generated/records/heroCommander.h"
#include "config/generated/records/heroStarup.h"
#include "config/generated/records/heroTable.h"
#include "config/generated/records/heroTableUnlock.h"
#include "config/generated/records/map_attribute.h"
#include "config/generated/records/soldierOrder.h"
#include "config/level_curve.h"

using DataIndex::Insert;

float DataManager::GetAttrByName(std::int32_t heroId, std::string_view attrName, std::int32_t level) const {
    RW_PATCH(DataManager, GetAttrByName, heroId, attrName, level);
    // Without the level list the answer is 0; the span below needs a list to point into.
    if (!levelData) return 0;
    return LevelCurveByName(std::span<const std::unique_ptr<::level>>(*levelData), attrName, level);
}

const ::heroStarup* DataManager::GetHeroStarUpData(std::int32_t starLv, std::int32_t quality) {
    RW_PATCH(DataManager, GetHeroStarUpData, starLv, quality);
    // Quality is the first half of the key although starLv is the first parameter, and the row
    // side keeps the same order. With one side swapped, star 5 of quality 3 would be looked up as
    // star 3 of quality 5.
    return mheroStarupMaping.Find(
        heroStarupData, DataIndex::Key64(quality, starLv), Insert::First, "heroStarup",
        [](const ::heroStarup& r) { return DataIndex::Key64(r.heroQuality, r.heroStar); });
}

const ::soldierOrder* DataManager::GetSoldierOrderData(std::int32_t degree, std::int32_t quality) {
    RW_PATCH(DataManager, GetSoldierOrderData, degree, quality);
    // The quality is matched against soldierGrade and the degree against soldiersOrder.
    return msoldierOrderMaping.Find(
        soldierOrderData, DataIndex::Key64(quality, degree), Insert::Strict, "soldierOrder",
        [](const ::soldierOrder& r) { return DataIndex::Key64(r.soldierGrade, r.soldiersOrder); });
}

const ::attribute* DataManager::GetAttrCfgById(std::int32_t id) {
    RW_PATCH(DataManager, GetAttrCfgById, id);
    return attributeDic.Find(attrcfgs, id, Insert::Strict, "attribute",
                             [](const ::attribute& r) { return r.Id; });
}

const ::map_attribute* DataManager::GetMapAttrCfgById(std::int32_t id) {
    RW_PATCH(DataManager, GetMapAttrCfgById, id);
    return mapAttributeDic.Find(mapAttributeList, id, Insert::Strict, "map_attribute",
                                [](const ::map_attribute& r) { return r.Id; });
}

const ::heroCommander* DataManager::GetHeroCommander(std::int32_t quality, std::int32_t lv) {
    RW_PATCH(DataManager, GetHeroCommander, quality, lv);
    return mHeroCommander.Find(
        heroCommanders, DataIndex::Pack(quality, 1000, lv), Insert::First, "heroCommander",
        [](const ::heroCommander& r) { return DataIndex::PackRow(r.quality, 1000, r.level); });
}

// Attack and hp summed over levels 1 to lv, the rest from the level-lv row; a missing level adds
// nothing (and a missing level-lv row leaves its columns 0).
const ::heroCommander* DataManager::GetHeroCommanderByQuaAndLv(std::int32_t quality, std::int32_t lv) {
    RW_PATCH(DataManager, GetHeroCommanderByQuaAndLv, quality, lv);
    const std::int32_t key = DataIndex::Pack(quality, 1000, lv);
    // Each quality and level pair is summed once; later calls get the cached row without reading
    // the table. The map owns the row, so the pointer is good for as long as its entry stays.
    if (auto it = heroCommanderByQuaAndLv.find(key); it != heroCommanderByQuaAndLv.end())
        return it->second.get();
    auto sum = std::make_unique<::heroCommander>();
    // Attack of 10, 12 and 15 at levels 1 to 3 gives 37 for level 3, while defense is the level 3
    // figure alone.
    for (std::int32_t k = 1; k <= lv; ++k) {
        if (const ::heroCommander* row = GetHeroCommander(quality, k)) {
            sum->attack += row->attack;
            sum->hp += row->hp;
        }
    }
    // The test keeps a row of level 0 or less from being used. With lv below 1 the loop does not
    // run either, and a row with only quality and level set is cached.
    if (const ::heroCommander* top = lv >= 1 ? GetHeroCommander(quality, lv) : nullptr) {
        sum->defense = top->defense;
        sum->soldierNum = top->soldierNum;
        sum->commanderExp = top->commanderExp;
        sum->Id = top->Id;
    }
    sum->quality = quality;
    sum->level = lv;
    return heroCommanderByQuaAndLv.emplace(key, std::move(sum)).first->second.get();
}

std::int32_t DataManager::GetHeroCommanderMaxLv(std::int32_t quality) const {
    RW_PATCH(DataManager, GetHeroCommanderMaxLv, quality);
    // Counts rows, so it equals the highest level only while the levels of a quality run from 1
    // without gaps or repeats.
    return static_cast<std::int32_t>(DataIndex::ScanAll(heroCommanders, [quality](const ::heroCommander& r) {
                                         return r.quality == quality;
                                     }).size());
}

std::int32_t DataManager::CalcHeroCommanderSumExp(std::int32_t quality, std::int32_t lv) const {
    RW_PATCH(DataManager, CalcHeroCommanderSumExp, quality, lv);
    std::int32_t total = 0;
    // Takes the rows up to and including lv, in whatever order they stand: 100, 150 and 200 at
    // levels 1 to 3 give 250 for level 2. A lv beyond the last row gives the whole total.
    for (const ::heroCommander* row : DataIndex::ScanAll(
             heroCommanders, [&](const ::heroCommander& r) { return r.quality == quality && r.level <= lv; }))
        total += row->commanderExp;
    return total;
}

std::int32_t DataManager::GetHeroCommanderSumExp(std::int32_t quality, std::int32_t lv) {
    RW_PATCH(DataManager, GetHeroCommanderSumExp, quality, lv);
    // A size that differs from the row count sends the whole list through again, with one
    // CalcHeroCommanderSumExp scan for each new key. Keys already present are skipped, so a
    // repeated quality and level is summed once.
    if (mHeroCammanderQuaAndLv2SumExp.size() != DataIndex::Rows(heroCommanders)) {
        for (const auto& row : *heroCommanders) {
            if (!row) continue;
            const std::int32_t key = DataIndex::Pack(row->quality, 1000, row->level);
            if (!mHeroCammanderQuaAndLv2SumExp.count(key))
                mHeroCammanderQuaAndLv2SumExp.emplace(key, CalcHeroCommanderSumExp(row->quality, row->level));
        }
    }
    auto it = mHeroCammanderQuaAndLv2SumExp.find(DataIndex::Pack(quality, 1000, lv));
    // Only levels that have a row are in the map, so a lv above the last one gives 0 here and not
    // the total that CalcHeroCommanderSumExp returns.
    return it == mHeroCammanderQuaAndLv2SumExp.end() ? 0 : it->second;
}

const ::heroTable* DataManager::GetHeroTable(std::int32_t lv) {
    RW_PATCH(DataManager, GetHeroTable, lv);
    return mHeroTable.Find(heroTables, lv, Insert::First, "heroTable",
                           [](const ::heroTable& r) { return r.level; });
}

std::int32_t DataManager::GetHeroTableMaxLv() const {
    RW_PATCH(DataManager, GetHeroTableMaxLv);
    // The row count stands for the top level, while GetHeroTable finds rows by their level column;
    // the two agree as long as levels run from 1 without gaps.
    return static_cast<std::int32_t>(DataIndex::Rows(heroTables));
}

const ::heroTableUnlock* DataManager::GetHeroTableUnlock(std::int32_t id) {
    RW_PATCH(DataManager, GetHeroTableUnlock, id);
    return mHeroTableUnlock.Find(heroTableUnlocks, id, Insert::First, "heroTableUnlock",
                                 [](const ::heroTableUnlock& r) { return r.Id; });
}
