// The battle's own config rows by id (skills, projectiles, effects, buffs, ...), team skills and
// the bond skill tables keyed by text.

#include <algorithm>

#include "config/data_manager.h"
#include "config/generated/records/buff.h"
#include "config/generated/records/effect.h"
#include "config/generated/records/exploreCopy.h"
#include "config/generated/records/fettersRestraint.h"
#include "config/generated/records/fightItem.h"
#include "config/generated/records/projectile.h"
#include "config/generated/records/role_type.h"
#include "config/generated/records/skill.h"
#include "config/generated/records/wushenactive.h"
#include "config/generated/records/wushenpassive.h"
#include "config/generated/records/wushenskill.h"
#include "config/generated/records/wushenskillTemplate.h"

using DataIndex::Insert;

const ::exploreCopy* DataManager::GetExploreById(std::int32_t id) {
    RW_PATCH(DataManager, GetExploreById, id);
    return mexploreCopyMaping.Find(exploreCopyData, id, Insert::Strict, "exploreCopy", DataIndex::IdKey{});
}

const ::projectile* DataManager::GetProjectileById(std::int32_t id) {
    RW_PATCH(DataManager, GetProjectileById, id);
    return mprojectileMaping.Find(projectileData, id, Insert::Strict, "projectile", DataIndex::IdKey{});
}

const ::skill* DataManager::GetSkillById(std::int32_t id) {
    RW_PATCH(DataManager, GetSkillById, id);
    // The index is brought up to date either way; ids below 1 are not looked up.
    if (id < 1) {
        mskillMaping.Sync(skillData, Insert::Strict, "skill", DataIndex::IdKey{});
        return nullptr;
    }
    return mskillMaping.Find(skillData, id, Insert::Strict, "skill", DataIndex::IdKey{});
}

const ::effect* DataManager::GetEffectById(std::int32_t id) {
    RW_PATCH(DataManager, GetEffectById, id);
    return meffectMaping.Find(effectData, id, Insert::Strict, "effect", DataIndex::IdKey{});
}

const ::buff* DataManager::GetBuffById(std::int32_t id) {
    RW_PATCH(DataManager, GetBuffById, id);
    return mbuffMaping.Find(buffData, id, Insert::Strict, "buff", DataIndex::IdKey{});
}

const ::fightItem* DataManager::GetFightItemById(std::int32_t id) {
    RW_PATCH(DataManager, GetFightItemById, id);
    return mfightItemMaping.Find(fightItemData, id, Insert::Strict, "fightItem", DataIndex::IdKey{});
}

const ::wushenskill* DataManager::GetTeamSkillById(std::int32_t id) {
    RW_PATCH(DataManager, GetTeamSkillById, id);
    return mTeamSkillDic.Find(teamSkillLst, id, Insert::Strict, "wushenskill", DataIndex::IdKey{});
}

const ::wushenskillTemplate* DataManager::GetTeamSkillTemplateById(std::int32_t id) {
    RW_PATCH(DataManager, GetTeamSkillTemplateById, id);
    return mteamSkillTemplateDic.Find(teamSkillTemplateLst, id, Insert::Strict, "wushenskillTemplate",
                                      DataIndex::IdKey{});
}

const ::role_type* DataManager::GetRoleTypeById(std::int32_t id) {
    RW_PATCH(DataManager, GetRoleTypeById, id);
    return mrole_typeMaping.Find(roleTypesData, id, Insert::Strict, "role_type", DataIndex::IdKey{});
}

const ::wushenactive* DataManager::GetWushenActiveByBondId(std::int32_t bondid, std::int32_t level) {
    RW_PATCH(DataManager, GetWushenActiveByBondId, bondid, level);
    return wushenActiveMap.Find(wushenActiveList, DataIndex::TextKey(bondid, level), Insert::Strict,
                                "wushenactive", [this](const ::wushenactive& r) {
                                    auto [it, added] = wushenMaxLevMap.try_emplace(r.fettersId, r.level);
                                    if (!added) it->second = std::max(it->second, r.level);
                                    return DataIndex::TextKey(r.fettersId, r.level);
                                });
}

const ::wushenpassive* DataManager::GetWushenPassiveCfgByBondId(std::int32_t bondid, std::int32_t grade,
                                                                std::int32_t position) {
    RW_PATCH(DataManager, GetWushenPassiveCfgByBondId, bondid, grade, position);
    return wushenPassiveMap1.Find(
        wushenPassiveList, DataIndex::TextKey(bondid, grade, position), Insert::Strict, "wushenpassive",
        [](const ::wushenpassive& r) { return DataIndex::TextKey(r.fettersId, r.grade, r.position); });
}

const DataManager::Rows<::wushenpassive>* DataManager::GetWushenPassiveListByBondId(std::int32_t bondid,
                                                                                    std::int32_t grade) {
    RW_PATCH(DataManager, GetWushenPassiveListByBondId, bondid, grade);
    return wushenPassiveMap.Find(
        wushenPassiveList, DataIndex::TextKey(bondid, grade),
        [](const ::wushenpassive& r) { return DataIndex::TextKey(r.fettersId, r.grade); }, true);
}

const ::fettersRestraint* DataManager::GetFettersRestraintByBondId(std::int32_t bondid,
                                                                   std::int32_t type) const {
    RW_PATCH(DataManager, GetFettersRestraintByBondId, bondid, type);
    return DataIndex::ScanStart(fettersRestraintList, [&](const ::fettersRestraint& r) {
        return r.bondId == bondid && r.type == type;
    });
}
