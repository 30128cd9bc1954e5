// Hero breakthrough levels and the hero extras (soldier numbers, easter eggs, transfer heroes, model
// textures), exclusive levels and the shared artifact sets, soldier equipment, the army skill
// tree, exclusive skill amendments, rune skill texts and the battle log.

#include <string>

#include "config/data_manager.h"
#include "config/generated/records/armySkillTree.h"
#include "config/generated/records/breachAttribute.h"
#include "config/generated/records/breachDetail.h"
#include "config/generated/records/exclusive_level.h"
#include "config/generated/records/exclusive_skill_amendment.h"
#include "config/generated/records/fight_log_text.h"
#include "config/generated/records/heroSoldierNum.h"
#include "config/generated/records/model_texture.h"
#include "config/generated/records/runeskill_show.h"
#include "config/generated/records/share_artifact.h"
#include "config/generated/records/share_artifact_refined.h"
#include "config/generated/records/share_artifact_suit.h"
#include "config/generated/records/soldierEquipment.h"
#include "config/generated/records/transfer_hero.h"
#include "config/generated/records/type_HeroEasterEgg.h"
#include "util/p.h"

using DataIndex::Insert;

namespace {

// The row a projected index holds under the key, or null.
template <class Row>
const Row* RowAt(const std::unordered_map<std::int32_t, const Row*>& map, std::int32_t key) {
    // A find on a const map, so asking for an unknown key never adds an empty entry.
    const auto it = map.find(key);
    return it == map.end() ? nullptr : it->second;
}
// The same lookup for the other kind of map. Callers such as GetHeroSoldierNumByLv pass an
// IndexMap and let the overload follow its actual type, so they need no change if that type does.
template <class Row>
const Row* RowAt(const DataIndex::IntMap<std::int32_t, const Row*>& map, std::int32_t key) {
    return map.Get(key);
}

// Shared by OnReadExclusive_LevelDic, which builds the index, and GetExclusiveLevel, which may
// fill it through Find. Level comes first, then hero type, then a constant 0; the searched key has
// to repeat the same factors and the same 0.
auto ExclusiveLevelKey = [](const ::exclusive_level& r) {
    return DataIndex::PackRow(r.level, 100000, r.herotype, 100, 0);
};

}  // namespace

// Has no index of its own: the answer is whatever GetOriginHeroById finds, so a change to that
// lookup also changes which heroes count as present.
bool DataManager::ContainsHeroID(std::int32_t heroID) {
    RW_PATCH(DataManager, ContainsHeroID, heroID);
    return GetOriginHeroById(heroID) != nullptr;
}

// Needs both the quality and the level. For the highest level of a quality use
// GetBreachMaxLevByQuality, which reads the same list.
const ::breachDetail* DataManager::GetBreachDetail(std::int32_t quality, std::int32_t bLev) {
    RW_PATCH(DataManager, GetBreachDetail, quality, bLev);
    return breachDMap.Find(breachDetailData, DataIndex::TextKeyView(quality, bLev), Insert::Strict,
                           "breachDetail",
                           [](const ::breachDetail& r) { return DataIndex::TextKey(r.quality, r.level); });
}

// Keyed by hero and level as text. This index is filled with Insert::Overwrite, while
// GetBreachDetail uses Insert::Strict, so do not unify the two without looking at how each table
// treats repeated keys.
const ::breachAttribute* DataManager::GetBreachAttribute(std::int32_t heroId, std::int32_t breachLev) {
    RW_PATCH(DataManager, GetBreachAttribute, heroId, breachLev);
    const ::breachAttribute* row = breachAttsMap.Find(
        breachAttsData, DataIndex::TextKeyView(heroId, breachLev), Insert::Overwrite, "breachAttribute",
        [](const ::breachAttribute& r) { return DataIndex::TextKey(r.heroId, r.level); });
    if (!row)
        P::PrintError("突破属性表没有指定的数据 heroId=" + std::to_string(heroId) +
                      "  breachLev=" + std::to_string(breachLev));
    return row;
}

// Walks the details once and keeps the highest level of each quality. For levels 2, 5, 3 of one
// quality the entry goes to 2, then 5, and stays at 5, so row order does not matter. A quality
// without an entry gives 0.
std::int32_t DataManager::GetBreachMaxLevByQuality(std::int32_t quality) {
    RW_PATCH(DataManager, GetBreachMaxLevByQuality, quality);
    // Filled while empty, so a table whose levels are all 0 or below is walked on every call.
    if (breachMaxLevMap.empty() && breachDetailData)
        for (const auto& row : *breachDetailData) {
            // Rows are held by pointer and may be null, so they are tested before any field is
            // read.
            if (!row) continue;
            const auto it = breachMaxLevMap.find(row->quality);
            // A quality not yet seen counts as 0, so levels of 0 or below are never stored. The
            // result for them is still 0, because the final lookup uses the same default.
            if (row->level > (it == breachMaxLevMap.end() ? 0 : it->second))
                breachMaxLevMap.insert_or_assign(row->quality, row->level);
        }
    const auto it = breachMaxLevMap.find(quality);
    return it == breachMaxLevMap.end() ? 0 : it->second;
}

// Like GetBreachMaxLevByQuality, but keeps the row itself instead of the number, so callers can
// read the attributes of a hero's highest level. The map is filled only while it is empty.
const ::breachAttribute* DataManager::GetBreachAttMaxLevByHeroId(std::int32_t heroId) {
    RW_PATCH(DataManager, GetBreachAttMaxLevByHeroId, heroId);
    if (breachAttMaxLevMap.empty() && breachAttsData)
        for (const auto& row : *breachAttsData) {
            if (!row) continue;
            // The first row of a hero goes in whatever its level, so a hero whose only level is 0
            // still gets a result. The map borrows the pointer from breachAttsData, so it has to
            // be emptied whenever that list is replaced, or it would keep pointing at freed rows.
            auto [it, added] = breachAttMaxLevMap.try_emplace(row->heroId, row.get());
            // Strictly less: of two rows with the same highest level, the earlier one in the table
            // stays.
            if (!added && it->second->level < row->level) it->second = row.get();
        }
    return RowAt(breachAttMaxLevMap, heroId);
}

// The index by row id, returned whole for callers that need more than one row.
// GetHeroSoldierNumByLv reads through it.
const DataIndex::IndexMap<std::int32_t, const ::heroSoldierNum*>& DataManager::heroSoldierNumDic() {
    RW_PATCH(DataManager, heroSoldierNumDic);
    return _heroSoldierNumDic.Get(heroSoldierNumData, Insert::Strict, "heroSoldierNum", DataIndex::IdKey{});
}

// In spite of the name, the argument is looked up as the row's id. An id without a row gives null,
// with nothing logged here.
const ::heroSoldierNum* DataManager::GetHeroSoldierNumByLv(std::int32_t id) {
    RW_PATCH(DataManager, GetHeroSoldierNumByLv, id);
    return RowAt(heroSoldierNumDic(), id);
}

// Hero and skin must both match. A skin without a row gives null and does not fall back to another
// skin of the hero.
const ::type_HeroEasterEgg* DataManager::GetHeroEgg(std::int32_t heroId, std::int32_t skinId) {
    RW_PATCH(DataManager, GetHeroEgg, heroId, skinId);
    return mtype_HeroEasterEggMaping.Find(
        heroEasterEgg, DataIndex::Key64(heroId, skinId), "type_HeroEasterEgg",
        [](const ::type_HeroEasterEgg& r) { return DataIndex::Key64(r.Id, r.skinId); });
}

// Packs hero and camp with 1000 between them on both sides of the lookup. The log line for a miss
// names the hero id only, so the camp has to be found from the caller.
const ::transfer_hero* DataManager::GetTransferHero(std::int32_t id, std::int32_t campId) {
    RW_PATCH(DataManager, GetTransferHero, id, campId);
    const ::transfer_hero* row = transferMaping.Find(
        heroTrunkHeroList, DataIndex::Pack(id, 1000, campId), Insert::Strict, "transfer_hero",
        [](const ::transfer_hero& r) { return DataIndex::PackRow(r.heroId, 1000, r.campID); });
    if (!row) P::PrintError("transferHero m id=" + std::to_string(id));
    return row;
}

// Groups the rows by model name but hands out just one. If a model has several rows, the order
// within the group decides which one is returned.
const ::model_texture* DataManager::GetModelTex(const std::string& modelName) {
    RW_PATCH(DataManager, GetModelTex, modelName);
    const Rows<::model_texture>* group = modelDic.Find(
        model_texs, modelName, [](const ::model_texture& r) { return r.model; }, true);
    // The test for an empty group comes before front(), which is undefined on an empty vector.
    return group && !group->empty() ? group->front() : nullptr;
}

// Builds the index up front, so that it can be filled outside a lookup. GetExclusiveLevel calls it
// too, when no one has done so yet.
void DataManager::OnReadExclusive_LevelDic() {
    RW_PATCH(DataManager, OnReadExclusive_LevelDic);
    mExclusive_LevelDic.Build(Exclusive_Levels, Insert::Overwrite, "exclusive_level", ExclusiveLevelKey);
}

// The arguments come as hero type, then level, but the key wants level first. Keep the swap in
// mind when changing either, because both are plain integers.
const ::exclusive_level* DataManager::GetExclusiveLevel(std::int32_t herotype, std::int32_t level) {
    RW_PATCH(DataManager, GetExclusiveLevel, herotype, level);
    // Asks Built() instead of testing for an empty map, so the explicit build is skipped once it
    // has been done.
    if (!mExclusive_LevelDic.Built()) OnReadExclusive_LevelDic();
    return mExclusive_LevelDic.Find(Exclusive_Levels, DataIndex::Pack(level, 100000, herotype, 100, 0),
                                    Insert::Overwrite, "exclusive_level", ExclusiveLevelKey);
}

// The key starts with the quality although the artifact id is the first argument. The factor
// 1000000 stands before the artifact id and has to be the same in the row key.
const ::share_artifact* DataManager::GetShareArtifact(std::int32_t eqpId, std::int32_t quality) {
    RW_PATCH(DataManager, GetShareArtifact, eqpId, quality);
    return mShare_ArtifactsDic.Find(
        Share_Artifacts, DataIndex::Pack(quality, 1000000, eqpId), Insert::Strict, "share_artifact",
        [](const ::share_artifact& r) { return DataIndex::PackRow(r.quality, 1000000, r.shareArtifactId); });
}

// Uses a text key of artifact, quality and refined level, so no factor has to be chosen to fit the
// ranges of the three numbers. The order must match the row key below.
const ::share_artifact_refined* DataManager::GetShareArtifactRefined(std::int32_t eqpId, std::int32_t quality,
                                                                     std::int32_t refinedLevel) {
    RW_PATCH(DataManager, GetShareArtifactRefined, eqpId, quality, refinedLevel);
    return mShare_Artifact_RefinedsDic.Find(
        Share_Artifact_Refineds, DataIndex::TextKeyView(eqpId, quality, refinedLevel), Insert::Strict,
        "share_artifact_refined", [](const ::share_artifact_refined& r) {
            return DataIndex::TextKey(r.shareArtifactId, r.quality, r.refinedLevel);
        });
}

// The level asked for has to exist as a row; a suit between two listed levels gets null here, not
// the lower one.
const ::share_artifact_suit* DataManager::GetShareArtifactSuit(std::int32_t type, std::int32_t quality,
                                                               std::int32_t lv) {
    RW_PATCH(DataManager, GetShareArtifactSuit, type, quality, lv);
    return mShare_Artifact_SuitsDic.Find(
        Share_Artifact_Suits, DataIndex::TextKeyView(type, quality, lv), Insert::Strict,
        "share_artifact_suit",
        [](const ::share_artifact_suit& r) { return DataIndex::TextKey(r.suitType, r.quality, r.level); });
}

// The equipment id is matched against the row's itemId, together with the level.
const ::soldierEquipment* DataManager::GetSoldierEquip(std::int32_t eqpId, std::int32_t level) {
    RW_PATCH(DataManager, GetSoldierEquip, eqpId, level);
    return mSoldierEquip.Find(
        Soldier_Equips, DataIndex::Pack(eqpId, 1000, level), Insert::Strict, "soldierEquipment",
        [](const ::soldierEquipment& r) { return DataIndex::PackRow(r.itemId, 1000, r.level); });
}

// Groups the tree by job, as one job has many nodes. GetArmySkillTreeById indexes the same list by
// id, in a separate map.
const std::unordered_map<std::int32_t, DataManager::Rows<::armySkillTree>>&
DataManager::armySkillTreeJobDic() {
    RW_PATCH(DataManager, armySkillTreeJobDic);
    return m_armySkillTreeJobDic.Get(armySkillTreeData, [](const ::armySkillTree& r) { return r.job; });
}

// An unknown job is logged and gives null, not an empty list. Otherwise the pointer leads to the
// group inside the manager's map and is not the caller's to free.
const DataManager::Rows<::armySkillTree>* DataManager::GetArmySkillTreeByJob(std::int32_t job) {
    RW_PATCH(DataManager, GetArmySkillTreeByJob, job);
    const auto& map = armySkillTreeJobDic();
    if (const auto it = map.find(job); it != map.end()) return &it->second;
    P::PrintError("no find armySkillTree cfg List by job : " + std::to_string(job));
    return nullptr;
}

// Finds a single node whatever its job. Unlike GetArmySkillTreeByJob, it adds no log line when the
// id is unknown.
const ::armySkillTree* DataManager::GetArmySkillTreeById(std::int32_t id) {
    RW_PATCH(DataManager, GetArmySkillTreeById, id);
    return m_armySkillTreeDic.Find(armySkillTreeData, id, Insert::Strict, "armySkillTree",
                                   DataIndex::IdKey{});
}

// The configId is compared with the row's own id. A miss is logged with that number, then returned
// as null.
const ::exclusive_skill_amendment* DataManager::GetExclusiveSkillAmendmentConfig(std::int32_t configId) {
    RW_PATCH(DataManager, GetExclusiveSkillAmendmentConfig, configId);
    const ::exclusive_skill_amendment* row = mTempExclusiveSkillAmendments.Find(
        mExclusiveSkillAmendments, configId, Insert::Strict, "exclusive_skill_amendment", DataIndex::IdKey{});
    if (!row)
        P::PrintError("exclusive_skill_amendment 专属装备技能信息表为查询到信息 configId = " +
                      std::to_string(configId));
    return row;
}

// Rune, equipment and skill level together pick the text. The equipment id is the middle part in
// both keys; a level without a row of its own gives null.
const ::runeskill_show* DataManager::GetRuneskillShow(std::int32_t runeId, std::int32_t eqpId,
                                                      std::int32_t skillLevel) {
    RW_PATCH(DataManager, GetRuneskillShow, runeId, eqpId, skillLevel);
    return m_runeskill_show.Find(
        Runeskill_show, DataIndex::TextKeyView(runeId, eqpId, skillLevel), Insert::Strict, "runeskill_show",
        [](const ::runeskill_show& r) { return DataIndex::TextKey(r.runeId, r.equipmentId, r.skillLevel); });
}

// The method shares its name with the record type, so inside the class the type has to be written
// with a leading ::, or the name would mean this method.
const DataIndex::IndexMap<std::int32_t, const ::fight_log_text*>& DataManager::fight_log_text() {
    RW_PATCH(DataManager, fight_log_text);
    return _fight_log_text.Get(battleLogList, Insert::Strict, "fight_log_text", DataIndex::IdKey{});
}

// Reads through fight_log_text(), so the index is brought up by the same call that serves direct
// users of the map. An unknown id gives null.
const ::fight_log_text* DataManager::GetBattleLogById(std::int32_t id) {
    RW_PATCH(DataManager, GetBattleLogById, id);
    return RowAt(fight_log_text(), id);
}
