/*
 * Answers config row lookups by one id or by a pair of numbers, with a short path in the caller
 * and a call out for the rest. Control runs through the patch hook, then a test of the index, then
 * either Lookup or the Fill function for that table. The test differs by index: InStep compares
 * with the current list, while Filled and Built ask only about the index itself. The signature
 * list at the top is shared with the source file that instantiates the slots, so a lookup with a
 * new signature needs an entry there.
 */
#pragma once
// The lookups the battle and the map call in their inner loops, inlined where they are called: the
// patch hook check, then a hit in an index that is built and in step with its list. Filling the
// index and the keys they do not look up go to the out-of-line rest of each lookup (Fill*), which
// does what the whole lookup did. Included at the end of config/data_manager.h.

#include <cstdint>

#include "config/data_index.h"
#include "config/data_manager.h"
#include "foundation/patch/patch_hook.h"

// The slots of the lookups below, instantiated once in data_manager_inline.cpp.
#define RW_DM_INLINE_SLOTS(X)                                                        \
    X(const ::exploreCopy*(DataManager*, std::int32_t))                              \
    X(const ::projectile*(DataManager*, std::int32_t))                               \
    X(const ::skill*(DataManager*, std::int32_t))                                    \
    X(const ::effect*(DataManager*, std::int32_t))                                   \
    X(const ::buff*(DataManager*, std::int32_t))                                     \
    X(const ::fightItem*(DataManager*, std::int32_t))                                \
    X(const ::wushenskill*(DataManager*, std::int32_t))                              \
    X(const ::wushenskillTemplate*(DataManager*, std::int32_t))                      \
    X(const ::role_type*(DataManager*, std::int32_t))                                \
    X(const ::TowerDefenseLingPaiLevel1*(DataManager*, std::int32_t, std::int32_t))  \
    X(const ::TowerDefenseLingPaiLevel2*(DataManager*, std::int32_t, std::int32_t))  \
    X(const ::type_soldierBagConfig_Attr*(DataManager*, std::int32_t, std::int32_t)) \
    X(const ::miniCamp_level*(DataManager*, std::int32_t, std::int32_t))
#define RW_DM_EXTERN_SLOT_(sig) RW_PATCH_EXTERN_SLOT(sig);
// Expands the list with the extern macro, while data_manager_inline.cpp expands the same list with
// the instantiating one. A signature added to the list therefore reaches both sides together.
RW_DM_INLINE_SLOTS(RW_DM_EXTERN_SLOT_)
#undef RW_DM_EXTERN_SLOT_

inline const ::exploreCopy* DataManager::GetExploreById(std::int32_t id) {
    RW_PATCH(DataManager, GetExploreById, id);
    // The current list is passed at each call, so a list that no longer matches the index goes to
    // FillById and does not get an old answer. Once they are in step, an unknown id is settled by
    // Lookup as well.
    if (mexploreCopyMaping.InStep(exploreCopyData, DataIndex::Insert::Strict)) [[likely]]
        return mexploreCopyMaping.Lookup(id);
    // The index, the list and the table name must belong to the same table. The name is plain
    // text, so the compiler would not notice one copied from a neighbouring lookup.
    return FillById(mexploreCopyMaping, exploreCopyData, id, "exploreCopy");
}

inline const ::projectile* DataManager::GetProjectileById(std::int32_t id) {
    RW_PATCH(DataManager, GetProjectileById, id);
    if (mprojectileMaping.InStep(projectileData, DataIndex::Insert::Strict)) [[likely]]
        return mprojectileMaping.Lookup(id);
    return FillById(mprojectileMaping, projectileData, id, "projectile");
}

inline const ::skill* DataManager::GetSkillById(std::int32_t id) {
    RW_PATCH(DataManager, GetSkillById, id);
    // Ids below 1 go to FillSkillById even when the index is ready, so their handling lives there
    // alone. Dropping this test would send id 0 to Lookup instead.
    if (id >= 1 && mskillMaping.InStep(skillData, DataIndex::Insert::Strict)) [[likely]]
        return mskillMaping.Lookup(id);
    return FillSkillById(id);
}

inline const ::effect* DataManager::GetEffectById(std::int32_t id) {
    RW_PATCH(DataManager, GetEffectById, id);
    if (meffectMaping.InStep(effectData, DataIndex::Insert::Strict)) [[likely]]
        return meffectMaping.Lookup(id);
    return FillById(meffectMaping, effectData, id, "effect");
}

inline const ::buff* DataManager::GetBuffById(std::int32_t id) {
    RW_PATCH(DataManager, GetBuffById, id);
    if (mbuffMaping.InStep(buffData, DataIndex::Insert::Strict)) [[likely]]
        return mbuffMaping.Lookup(id);
    return FillById(mbuffMaping, buffData, id, "buff");
}

inline const ::fightItem* DataManager::GetFightItemById(std::int32_t id) {
    RW_PATCH(DataManager, GetFightItemById, id);
    if (mfightItemMaping.InStep(fightItemData, DataIndex::Insert::Strict)) [[likely]]
        return mfightItemMaping.Lookup(id);
    return FillById(mfightItemMaping, fightItemData, id, "fightItem");
}

inline const ::wushenskill* DataManager::GetTeamSkillById(std::int32_t id) {
    RW_PATCH(DataManager, GetTeamSkillById, id);
    if (mTeamSkillDic.InStep(teamSkillLst, DataIndex::Insert::Strict)) [[likely]]
        return mTeamSkillDic.Lookup(id);
    // Another FillById user, but the index, list and table names differ from the method's wording:
    // team skills come from wushenskill.
    return FillById(mTeamSkillDic, teamSkillLst, id, "wushenskill");
}

inline const ::wushenskillTemplate* DataManager::GetTeamSkillTemplateById(std::int32_t id) {
    RW_PATCH(DataManager, GetTeamSkillTemplateById, id);
    if (mteamSkillTemplateDic.InStep(teamSkillTemplateLst, DataIndex::Insert::Strict)) [[likely]]
        return mteamSkillTemplateDic.Lookup(id);
    return FillById(mteamSkillTemplateDic, teamSkillTemplateLst, id, "wushenskillTemplate");
}

inline const ::role_type* DataManager::GetRoleTypeById(std::int32_t id) {
    RW_PATCH(DataManager, GetRoleTypeById, id);
    if (mrole_typeMaping.InStep(roleTypesData, DataIndex::Insert::Strict)) [[likely]]
        return mrole_typeMaping.Lookup(id);
    return FillById(mrole_typeMaping, roleTypesData, id, "role_type");
}

// "_"-joined text key, built on the stack.
inline const ::TowerDefenseLingPaiLevel1* DataManager::GetTowerDefenseLingPaiLv1(std::int32_t tokenid,
                                                                                 std::int32_t lv) {
    RW_PATCH(DataManager, GetTowerDefenseLingPaiLv1, tokenid, lv);
    // The key is a named local because both branches use a view of it, and that view is good only
    // during this call. Token 12 at level 3 gives "12_3", which the separator keeps apart from
    // "1_23" for token 1 at level 23.
    const DataIndex::TextKeyView key(tokenid, lv);
    if (mTowerDefenseLingPaiLv1Dic.InStep(TowerDefenseLingPaiLevel1s, DataIndex::Insert::Strict)) [[likely]]
        return mTowerDefenseLingPaiLv1Dic.Lookup(key.View());
    return FillTowerDefenseLingPaiLv1(key.View());
}

inline const ::TowerDefenseLingPaiLevel2* DataManager::GetTowerDefenseLingPaiLv2(std::int32_t tokenid,
                                                                                 std::int32_t lv) {
    RW_PATCH(DataManager, GetTowerDefenseLingPaiLv2, tokenid, lv);
    // The text has the same form as for the level 1 table, so "12_3" can stand in both; the
    // separate index keeps the rows apart.
    const DataIndex::TextKeyView key(tokenid, lv);
    if (mTowerDefenseLingPaiLv2Dic.InStep(TowerDefenseLingPaiLevel2s, DataIndex::Insert::Strict)) [[likely]]
        return mTowerDefenseLingPaiLv2Dic.Lookup(key.View());
    return FillTowerDefenseLingPaiLv2(key.View());
}

// 64-bit key, first-miss index: once it holds rows a miss is answered without the list.
inline const ::type_soldierBagConfig_Attr* DataManager::GetSoldierBagConfig_Attr(std::int32_t gameType,
                                                                                 std::int32_t gameTypePage) {
    RW_PATCH(DataManager, GetSoldierBagConfig_Attr, gameType, gameTypePage);
    const std::uint64_t key = DataIndex::Key64(gameType, gameTypePage);
    // Neither the list nor an insert mode is passed here, unlike InStep, so rows added to the list
    // after the fill are not noticed by this test. An index that is still empty goes to the fill
    // each time.
    if (mtype_soldierBagConfig_AttrMaping.Filled()) [[likely]]
        return mtype_soldierBagConfig_AttrMaping.Lookup(key);
    return FillSoldierBagConfig_Attr(key);
}

// Packed int32 key, built once.
inline const ::miniCamp_level* DataManager::GetMiniCampLevelByRankWithPosition(std::int32_t rank,
                                                                               std::int32_t position) {
    RW_PATCH(DataManager, GetMiniCampLevelByRankWithPosition, rank, position);
    if (miniCampLevelDIC.Built()) [[likely]]
        return miniCampLevelDIC.Lookup(DataIndex::Pack(rank, 10000, position));
    // The fill gets rank and position, not the packed key, so it has to pack them the same way,
    // rank first with 10000, for later calls to find the row.
    return FillMiniCampLevel(rank, position);
}
