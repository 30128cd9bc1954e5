// Battle-mode rows: troop-flow lanes, the slot grid per game type, formation levels, the tower
// climb and its seats, tower-defence tokens and rank rewards, action-mode rewards and soldier souls,
// and the cut mini-game.

#include <string>

#include "config/data_manager.h"
#include "config/generated/records/Arpg_soldier_soul.h"
#include "config/generated/records/CutVxBuilding.h"
#include "config/generated/records/CutVxLevel.h"
#include "config/generated/records/TD_rank.h"
#include "config/generated/records/TowerDefenseLingPai.h"
#include "config/generated/records/TowerDefenseLingPaiLevel1.h"
#include "config/generated/records/TowerDefenseLingPaiLevel2.h"
#include "config/generated/records/TowerDefenseLingPaiSkill.h"
#include "config/generated/records/arpg_reward.h"
#include "config/generated/records/formation_level.h"
#include "config/generated/records/formation_num.h"
#include "config/generated/records/tower_fb.h"
#include "config/generated/records/type_fb_TroopFlow.h"
#include "config/generated/records/type_soldierBagConfig_Attr.h"
#include "platform/base/debug_log.h"
#include "util/p.h"

using DataIndex::Insert;

// Several rows may share an Id, so the match is a predicate over the rows and the result is a
// list, returned by reference instead of a nullable pointer.
const DataManager::Rows<::type_fb_TroopFlow>& DataManager::GetType_fb_TroopFlowById(std::int32_t id) {
    RW_PATCH(DataManager, GetType_fb_TroopFlowById, id);
    return mType_fb_TroopFlowMaping.Get(
        troopflows, id, [](const ::type_fb_TroopFlow& r, std::int32_t k) { return r.Id == k; });
}

// The caller supplies the key ready-made. It must be Key64 of Id and page in that order, as the
// rows are keyed here.
const ::type_soldierBagConfig_Attr* DataManager::FillSoldierBagConfig_Attr(std::uint64_t key) {
    return mtype_soldierBagConfig_AttrMaping.Find(
        mtype_soldierBagConfig_Attrs, key, "type_soldierBagConfig_Attr",
        [](const ::type_soldierBagConfig_Attr& r) { return DataIndex::Key64(r.Id, r.page); });
}

// Type and level together identify a row. A miss is logged and gives null, so the result needs a
// check before use.
const ::formation_level* DataManager::GetFormationByLevel(std::int32_t type, std::int32_t lv) {
    RW_PATCH(DataManager, GetFormationByLevel, type, lv);
    const ::formation_level* row = _formationLevel.Find(
        formationLevelList, DataIndex::Key64(type, lv), Insert::Strict, "formation_level",
        [](const ::formation_level& r) { return DataIndex::Key64(r.type, r.level); });
    if (!row)
        engine::Debug::LogError("formation_level配置表未找到该类型" + std::to_string(type) + "该等级" +
                                std::to_string(lv) + "的配置，找策划！！！");
    return row;
}

// The answer is the number of rows grouped under the type, which equals the highest level when
// levels run from 1 without gaps or repeats. An unknown type gives 0, unlike GetMaxLevel, which
// gives 1.
std::int32_t DataManager::GetFormationMaxLevel(std::int32_t type) {
    RW_PATCH(DataManager, GetFormationMaxLevel, type);
    const auto* levels = formationLevelsByType.Find(formationLevelList, type,
                                                    [](const ::formation_level& r) { return r.type; });
    return levels ? static_cast<std::int32_t>(levels->size()) : 0;
}

const std::unordered_map<std::int32_t, std::unordered_map<std::int32_t, const ::formation_level*>>&
DataManager::formationLevel() {
    RW_PATCH(DataManager, formationLevel);
    // The address of the list tells whether the map is current: another list causes a rebuild, and
    // a null one leaves the map empty. Rows changed inside the same list are not noticed. The
    // map's row pointers belong to formationLevelList.
    if (m_formationLevelFrom != formationLevelList.get()) {
        m_formationLevel.clear();
        m_formationLevelFrom = formationLevelList.get();
        if (formationLevelList) {
            for (const auto& row : *formationLevelList) {
                if (!row) continue;
                auto& levels = m_formationLevel[row->type];
                // Reserves once, when the first row of a type arrives.
                if (levels.empty()) levels.reserve(10);
                // try_emplace leaves an existing entry alone, so the first row of a repeated level
                // stays and the later one is just reported.
                if (!levels.try_emplace(row->level, row.get()).second)
                    P::LogError("formation_level: type " + std::to_string(row->type) + " level " +
                                std::to_string(row->level) + " is repeated; the first row is kept");
            }
        }
    }
    return m_formationLevel;
}

// Besides finding the row, this fills the seat unlock layers and the highest layer, on which
// GetTowerFbMaxLayer and GetTownFbSeatUnLockLayer depend.
const ::tower_fb* DataManager::GetTownFbByLayer(std::int32_t layer) {
    RW_PATCH(DataManager, GetTownFbByLayer, layer);
    // Taken before Find, since Find may fill the index and the change in count is how a fill is
    // recognised.
    const std::size_t before = mTownFbs.Count();
    const ::tower_fb* row = mTownFbs.Find(babelFbs, layer, Insert::Strict, "tower_fb",
                                          [](const ::tower_fb& r) { return r.layer; });
    // The second condition covers an index that already has rows while the highest layer is still
    // at its -1 marker. Otherwise the loop would run on each lookup or not at all.
    if (mTownFbs.Count() != before || (towerFbMaxLayer == -1 && mTownFbs.Count() > 0)) {
        // The same fill gives each seat its unlock layer (its first row) and the highest layer.
        for (const auto& fb : *babelFbs) {
            if (!fb) continue;
            // The first row in list order wins, not the lowest layer. If seat 2 appears at layer 5
            // and later at layer 8, it unlocks at 5; in the reverse order it would unlock at 8.
            mSeatLockTownFbs.try_emplace(fb->seatNum, fb->layer);
            if (fb->layer > towerFbMaxLayer) towerFbMaxLayer = fb->layer;
        }
    }
    return row;
}

// -1 stands for a value not yet worked out, and it is also what comes back when the table has no
// rows.
std::int32_t DataManager::GetTowerFbMaxLayer() {
    RW_PATCH(DataManager, GetTowerFbMaxLayer);
    if (towerFbMaxLayer != -1) return towerFbMaxLayer;
    // Called for its side effect, and the row is dropped. Layer 1 need not exist, because the fill
    // does not depend on the probe succeeding.
    GetTownFbByLayer(1);
    return towerFbMaxLayer;
}

// Reads the seat map without filling it, so GetTownFbByLayer or GetTowerFbMaxLayer must have run
// first. Until then each seat gives 9999, the same answer as a seat that no row mentions.
std::int32_t DataManager::GetTownFbSeatUnLockLayer(std::int32_t seatNum) {
    RW_PATCH(DataManager, GetTownFbSeatUnLockLayer, seatNum);
    auto it = mSeatLockTownFbs.find(seatNum);
    return it == mSeatLockTownFbs.end() ? 9999 : it->second;
}

const ::TowerDefenseLingPai* DataManager::GetTowerDefenseLingPai(std::int32_t id) {
    RW_PATCH(DataManager, GetTowerDefenseLingPai, id);
    return mTowerDefenseLingPaiDic.Find(TowerDefenseLingPais, id, Insert::Strict, "TowerDefenseLingPai",
                                        [](const ::TowerDefenseLingPai& r) { return r.id; });
}

// The key is text in the form TextKey makes from tokenid and level, and the caller has to build it
// the same way.
const ::TowerDefenseLingPaiLevel1* DataManager::FillTowerDefenseLingPaiLv1(std::string_view key) {
    return mTowerDefenseLingPaiLv1Dic.Find(
        TowerDefenseLingPaiLevel1s, key, Insert::Strict, "TowerDefenseLingPaiLevel1",
        [](const ::TowerDefenseLingPaiLevel1& r) { return DataIndex::TextKey(r.tokenid, r.level); });
}

// Works like the level 1 lookup, but the first part of the key is the row's Lid, not a tokenid.
const ::TowerDefenseLingPaiLevel2* DataManager::FillTowerDefenseLingPaiLv2(std::string_view key) {
    return mTowerDefenseLingPaiLv2Dic.Find(
        TowerDefenseLingPaiLevel2s, key, Insert::Strict, "TowerDefenseLingPaiLevel2",
        [](const ::TowerDefenseLingPaiLevel2& r) { return DataIndex::TextKey(r.Lid, r.level); });
}

const ::TowerDefenseLingPaiSkill* DataManager::GetTowerDefenseLingPaiSkill(std::int32_t skillid) {
    RW_PATCH(DataManager, GetTowerDefenseLingPaiSkill, skillid);
    return mTowerDefenseLingPaiSkillDic.Find(TowerDefenseLingPaiSkills, skillid, Insert::Strict,
                                             "TowerDefenseLingPaiSkill",
                                             [](const ::TowerDefenseLingPaiSkill& r) { return r.skillid; });
}

// Packs season type, difficulty and boss layer into one integer key. The scales 1000000 and 10000
// are repeated in GetArpgReward and have to be changed in both places together.
const DataIndex::IndexMap<std::int32_t, const ::arpg_reward*>& DataManager::arpgReward_Dict() {
    RW_PATCH(DataManager, arpgReward_Dict);
    return m_arpgReward_Dict.Get(arpg_rewards, Insert::Strict, "arpg_reward", [](const ::arpg_reward& r) {
        return DataIndex::PackRow(r.seasonType, 1000000, r.difficultType, 10000, r.bossLayer);
    });
}

const ::arpg_reward* DataManager::GetArpgReward(std::int32_t season, std::int32_t degress,
                                                std::int32_t layer) {
    RW_PATCH(DataManager, GetArpgReward, season, degress, layer);
    const auto& map = arpgReward_Dict();
    if (auto it = map.find(DataIndex::Pack(season, 1000000, degress, 10000, layer)); it != map.end())
        return it->second;
    // The message names all three parts of the request, since the packed key alone would be hard
    // to read back.
    P::PrintError("arpg_reward表没有[seasonType=" + std::to_string(season) + "] [difficultType=" +
                  std::to_string(degress) + "] [bossLayer=" + std::to_string(layer) + "的数据]");
    return nullptr;
}

// Gives the rows of a season across its difficulties and layers, whereas GetArpgReward needs all
// three values. A season without rows is reported and gives null.
const DataManager::Rows<::arpg_reward>* DataManager::GetArpgRewardBySeason(std::int32_t seasonType) {
    RW_PATCH(DataManager, GetArpgRewardBySeason, seasonType);
    const auto* rows = arpgRewardSeason_Dict.Find(arpg_rewards, seasonType,
                                                  [](const ::arpg_reward& r) { return r.seasonType; });
    if (!rows) P::PrintError("arpg_reward表没有seasonType=" + std::to_string(seasonType) + "的数据");
    return rows;
}

const ::CutVxBuilding* DataManager::GetCutVxBuildingById(std::int32_t id) {
    RW_PATCH(DataManager, GetCutVxBuildingById, id);
    return mCutVxBuildingDict.Find(cvBuildingsData, id, Insert::Strict, "CutVxBuilding",
                                   [](const ::CutVxBuilding& r) { return r.Id; });
}

// Searches by the row's own Id. GetCutVxGameByIdWithLevel reads the same list by gameId and num,
// so the two kinds of number are not interchangeable.
const ::CutVxLevel* DataManager::GetCutVxLevelById(std::int32_t id) {
    RW_PATCH(DataManager, GetCutVxLevelById, id);
    return mCutVxLevelDict.Find(cvLevelsData, id, Insert::Strict, "CutVxLevel",
                                [](const ::CutVxLevel& r) { return r.Id; });
}

const DataManager::CutVxGame* DataManager::GetCutVxGameById(std::int32_t gameId) {
    RW_PATCH(DataManager, GetCutVxGameById, gameId);
    // Built on the first request and then reused for as long as mCutVxGameDict is set, even if
    // cvLevelsData is replaced meanwhile.
    if (!mCutVxGameDict) {
        // Indexing by the pair of gameId and num first leaves one row per pair, so the regrouping
        // below meets no repeated num within a game.
        const auto& byNum =
            m_cutVxGameNumIndex.Get(cvLevelsData, Insert::Strict, "CutVxLevel",
                                    [](const ::CutVxLevel& r) { return DataIndex::Key64(r.gameId, r.num); });
        auto games = std::make_unique<std::unordered_map<std::int32_t, CutVxGame>>();
        for (const auto& [key, row] : byNum)
            (*games)[row->gameId].emplace(row->num, row);
        // Stored after the loop has finished, so a non-null dictionary is a complete one. An empty
        // table also leaves it non-null.
        mCutVxGameDict = std::move(games);
    }
    auto it = mCutVxGameDict->find(gameId);
    return it == mCutVxGameDict->end() ? nullptr : &it->second;
}

// The level argument is compared with the row's num, the key of the inner map, and not with its
// Id.
const ::CutVxLevel* DataManager::GetCutVxGameByIdWithLevel(std::int32_t gameId, std::int32_t level) {
    RW_PATCH(DataManager, GetCutVxGameByIdWithLevel, gameId, level);
    // A game without levels, like a missing level, has no row.
    const CutVxGame* game = GetCutVxGameById(gameId);
    if (!game) return nullptr;
    auto it = game->find(level);
    return it == game->end() ? nullptr : it->second;
}

const DataIndex::IndexMap<std::int32_t, const ::formation_num*>& DataManager::formation_numDic() {
    RW_PATCH(DataManager, formation_numDic);
    return _formation_numDic.Get(formation_NumList, Insert::Strict, "formation_num",
                                 [](const ::formation_num& r) { return r.type; });
}

// Goes through formation_numDic so that both share one index. An unknown type gives null without a
// report.
const ::formation_num* DataManager::GetFormationNumByType(std::int32_t type) {
    RW_PATCH(DataManager, GetFormationNumByType, type);
    const auto& map = formation_numDic();
    auto it = map.find(type);
    return it == map.end() ? nullptr : it->second;
}

// Scans the list on each call and returns the result by value, so the caller owns the list it
// gets. No match gives an empty list, not null.
DataManager::Rows<::TD_rank> DataManager::GetTowerRankRewards(std::int32_t type) {
    RW_PATCH(DataManager, GetTowerRankRewards, type);
    return DataIndex::ScanAll(TowerRankRewards, [type](const ::TD_rank& r) { return r.rankType == type; });
}

const ::Arpg_soldier_soul* DataManager::GetSoldierSoul(std::int32_t itemId, std::int32_t lv) {
    RW_PATCH(DataManager, GetSoldierSoul, itemId, lv);
    // The request uses TextKeyView and the rows TextKey. Both take the item id first and the level
    // second, and they must produce the same text for a match.
    return m_sodier_soul_dic.Find(
        soldierSoulList, DataIndex::TextKeyView(itemId, lv), Insert::Strict, "Arpg_soldier_soul",
        [](const ::Arpg_soldier_soul& r) { return DataIndex::TextKey(r.itemID, r.level); });
}
