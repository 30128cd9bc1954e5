// Stages and their chapters, named constants, soldier bags and purchases, bullets, environment,
// dense-fog and quiz rows, and the loading tips.

#include <algorithm>
#include <cmath>

#include "config/data_manager.h"
#include "config/generated/records/constant.h"
#include "config/generated/records/denseanswer.h"
#include "config/generated/records/densefoglevel.h"
#include "config/generated/records/environmental.h"
#include "config/generated/records/fb.h"
#include "config/generated/records/progressTips.h"
#include "config/generated/records/soldierBagConfig.h"
#include "config/generated/records/soldier_purchase.h"
#include "config/generated/records/troop_bullet.h"
#include "config/generated/records/troop_const.h"
#include "platform/base/random.h"
#include "util/p.h"

using DataIndex::Insert;

// IdKey{} takes the place of the key lambda that other getters write out. A miss is logged and
// gives null.
const ::soldier_purchase* DataManager::GetSoldierPurchaseById(std::int32_t id) {
    RW_PATCH(DataManager, GetSoldierPurchaseById, id);
    const ::soldier_purchase* row =
        mSoldierPurchase.Find(soldierPurchase, id, Insert::Strict, "soldier_purchase", DataIndex::IdKey{});
    if (!row) P::PrintError("SoldierPurchase表没有指定的数据 id=" + std::to_string(id));
    return row;
}

// Indexes the same list a second time, by soldierType and level instead of Id, so id here means a
// soldier type. Both Pack calls must use the base 10000. A miss is silent.
const ::soldier_purchase* DataManager::GetSoldierPurchaseByIdAndLv(std::int32_t id, std::int32_t lv) {
    RW_PATCH(DataManager, GetSoldierPurchaseByIdAndLv, id, lv);
    return mSoldierPurchaseByIdAndersonLv.Find(
        soldierPurchase, DataIndex::Pack(id, 10000, lv), Insert::Strict, "soldier_purchase",
        [](const ::soldier_purchase& r) { return DataIndex::PackRow(r.soldierType, 10000, r.level); });
}

// A name that is not in the table and a constant with an empty value both give an empty string, so
// callers cannot tell them apart and must handle empty text before parsing it.
std::string DataManager::GetConstantByName(const std::string& name) {
    RW_PATCH(DataManager, GetConstantByName, name);
    const ::constant* row = mConstantMaping.Find(constantData, name, Insert::Strict, "constant",
                                                 [](const ::constant& r) { return r.name; });
    return row ? row->values : std::string();
}

std::string DataManager::GetTroopConstantByName(const std::string& name) {
    RW_PATCH(DataManager, GetTroopConstantByName, name);
    const ::troop_const* row =
        mTroopConstantMaping.Find(troopConstantData, name, Insert::Strict, "troop_const",
                                  [](const ::troop_const& r) { return r.name; });
    return row ? row->values : std::string();
}

// A miss is not logged; GetCurrentChapterLevels depends on the null to stop for a stage that does
// not exist.
const ::fb* DataManager::GetFbById(std::int32_t id) {
    RW_PATCH(DataManager, GetFbById, id);
    return mFbMaping.Find(fbData, id, Insert::Strict, "fb", DataIndex::IdKey{});
}

// Groups the stages by chapter once and keeps the result, so fbData must be bound before the first
// call. The map holds bare pointers to the rows, in table order, and is valid only while those
// rows live.
const DataManager::ChapterMap& DataManager::GetLevelListByChapter() {
    RW_PATCH(DataManager, GetLevelListByChapter);
    if (!mChapterListMap) {
        auto map = std::make_unique<ChapterMap>();
        if (fbData)
            for (const auto& row : *fbData)
                if (row) (*map)[row->chapterId].push_back(row.get());
        mChapterListMap = std::move(map);
    }
    return *mChapterListMap;
}

// The returned list belongs to the cached chapter map, so callers must not keep it longer than
// that map. Null means that the stage is unknown.
const DataManager::Rows<::fb>* DataManager::GetCurrentChapterLevels(std::int32_t curLevel) {
    RW_PATCH(DataManager, GetCurrentChapterLevels, curLevel);
    const ChapterMap& chapters = GetLevelListByChapter();
    // Stages past 1320 cycle through 1120 to 1319.
    if (curLevel > 1320) curLevel = (curLevel - 1120) % 200 + 1120;
    const ::fb* stage = GetFbById(curLevel);
    if (!stage) return nullptr;
    auto it = chapters.find(stage->chapterId);
    return it == chapters.end() ? nullptr : &it->second;
}

const ::denseanswer* DataManager::GetDenseanswerById(std::int32_t id) {
    RW_PATCH(DataManager, GetDenseanswerById, id);
    return mDenseanswerMaping.Find(denseanswerData, id, Insert::Strict, "denseanswer", DataIndex::IdKey{});
}

const ::densefoglevel* DataManager::GetDensefoglevelById(std::int32_t id) {
    RW_PATCH(DataManager, GetDensefoglevelById, id);
    return mDensefoglevelMaping.Find(densefoglevelData, id, Insert::Strict, "densefoglevel",
                                     DataIndex::IdKey{});
}

// Returns null without a report when the id has no bullet row, so the caller decides whether that
// is an error.
const ::troop_bullet* DataManager::GetBulletCfg(std::int32_t id) {
    RW_PATCH(DataManager, GetBulletCfg, id);
    return mBulletMaping.Find(bulletData, id, Insert::Strict, "troop_bullet", DataIndex::IdKey{});
}

const ::environmental* DataManager::GetEnvironmentalById(std::int32_t id) {
    RW_PATCH(DataManager, GetEnvironmentalById, id);
    return mEnvironmentalMaping.Find(environmentalData, id, Insert::Strict, "environmental",
                                     DataIndex::IdKey{});
}

// The first call may answer by Id (the last row whose Id is the wanted key); every call after
// answers by FBName and Page.
const ::soldierBagConfig* DataManager::GetSoldierBagById(std::int32_t _gameType, std::int32_t page) {
    RW_PATCH(DataManager, GetSoldierBagById, _gameType, page);
    const std::int32_t wanted = DataIndex::Pack(_gameType, 1000, page);
    // One key function serves both Build and Find, and its base 1000 matches the one in wanted.
    // Change them together, or no lookup will hit.
    auto keyOf = [](const ::soldierBagConfig& r) { return DataIndex::PackRow(r.FBName, 1000, r.Page); };
    if (!m_DicSoldier.Built()) {
        m_DicSoldier.Build(m_soldierBagConfigs, Insert::Overwrite, "soldierBagConfig", keyOf);
        if (const ::soldierBagConfig* byId = DataIndex::ScanEnd(
                m_soldierBagConfigs, [wanted](const ::soldierBagConfig& r) { return r.Id == wanted; }))
            return byId;
    }
    return m_DicSoldier.Find(m_soldierBagConfigs, wanted, Insert::Overwrite, "soldierBagConfig", keyOf);
}

// Draws a random tip for the given stage and repeats no list position until each has been used
// once. Null means that there is no tip to show.
const ::progressTips* DataManager::GetProgressTipByGuan(std::int32_t guan) {
    RW_PATCH(DataManager, GetProgressTipByGuan, guan);
    if (lastBGuan == -1 || (lastBGuan >= guan && lastEGuan > guan)) {
        // The remembered values are positions in randomTipList, not row ids, so they mean nothing
        // once that list is rebuilt.
        passTipIds.clear();
        if (!progressTipList) return nullptr;
        Rows<::progressTips> passed;
        Rows<::progressTips> current;
        for (const auto& row : *progressTipList) {
            if (!row) continue;
            if (row->guanEnd < guan)
                passed.push_back(row.get());
            else if (row->guan <= guan && row->guanEnd > guan)
                current.push_back(row.get());
        }
        randomTipList.clear();
        if (!current.empty()) {
            lastBGuan = current.front()->guan;
            lastEGuan = current.front()->guanEnd;
            randomTipList = current;
            const std::size_t n = current.size();
            // Adds older tips until current ones make up about 60 percent. With 4 current tips,
            // floor(4 / 0.6) = 6, so 2 are added; with 1, floor(1.67) = 1 and none is added.
            const auto extra = static_cast<std::int64_t>(std::floor(static_cast<double>(n) / 0.6)) -
                               static_cast<std::int64_t>(n);
            // The empty test keeps Range from being asked for an index into an empty list. Draws
            // are independent, so the same older tip can be added twice.
            for (std::int64_t i = 0; i < extra && !passed.empty(); ++i)
                randomTipList.push_back(passed[static_cast<std::size_t>(
                    engine::UiRandom::Range(0, static_cast<int>(passed.size())))]);
        } else if (!passed.empty()) {
            // With no current tip, the pool is every passed one, without duplicates.
            lastBGuan = passed.front()->guan;
            lastEGuan = passed.front()->guanEnd;
            randomTipList = passed;
        }
    }
    // This test must come before the loop, which needs at least one position to draw.
    if (randomTipList.empty()) return nullptr;
    std::int32_t position = 0;
    // Draws again while the position is already used. The loop can end because passTipIds is
    // emptied as soon as it holds every position, so at least one is free on entry.
    do {
        position = engine::UiRandom::Range(0, static_cast<int>(randomTipList.size()));
    } while (std::find(passTipIds.begin(), passTipIds.end(), position) != passTipIds.end());
    passTipIds.push_back(position);
    // After the last unused position a new round starts at once, so the next call may show the
    // same tip again. With a single tip this happens on every call.
    if (passTipIds.size() >= randomTipList.size()) passTipIds.clear();
    return randomTipList[static_cast<std::size_t>(position)];
}
