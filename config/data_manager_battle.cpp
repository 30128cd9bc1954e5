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

// The out-of-line rest of the id lookups of config/data_manager_inline.h.
template <class T>
const T* DataManager::FillById(ById<T>& index, const BoundList<T>& list, std::int32_t id,
                               std::string_view table) {
    // IdKey takes the key from the row. The table name and the list come from the caller and have
    // to belong to the same record type as the index.
    return index.Find(list, id, Insert::Strict, table, DataIndex::IdKey{});
}
// The template's body lives in this source file, so other sources can link only against the types
// instantiated here. A new record type that goes through FillById needs its own line in this list,
// or the link fails with an unresolved symbol.
template const ::exploreCopy* DataManager::FillById(ById<::exploreCopy>&, const BoundList<::exploreCopy>&,
                                                    std::int32_t, std::string_view);
template const ::projectile* DataManager::FillById(ById<::projectile>&, const BoundList<::projectile>&,
                                                   std::int32_t, std::string_view);
template const ::effect* DataManager::FillById(ById<::effect>&, const BoundList<::effect>&, std::int32_t,
                                               std::string_view);
template const ::buff* DataManager::FillById(ById<::buff>&, const BoundList<::buff>&, std::int32_t,
                                             std::string_view);
template const ::fightItem* DataManager::FillById(ById<::fightItem>&, const BoundList<::fightItem>&,
                                                  std::int32_t, std::string_view);
template const ::wushenskill* DataManager::FillById(ById<::wushenskill>&, const BoundList<::wushenskill>&,
                                                    std::int32_t, std::string_view);
template const ::wushenskillTemplate* DataManager::FillById(ById<::wushenskillTemplate>&,
                                                            const BoundList<::wushenskillTemplate>&,
                                                            std::int32_t, std::string_view);
template const ::role_type* DataManager::FillById(ById<::role_type>&, const BoundList<::role_type>&,
                                                  std::int32_t, std::string_view);

// Skills have their own version instead of an instantiation of FillById because of the lower bound
// on ids: 0 and negative numbers give null even if the table had such a row.
const ::skill* DataManager::FillSkillById(std::int32_t id) {
    // The index is brought up to date either way; ids below 1 are not looked up.
    if (id < 1) {
        // Sync gets the same list, insert mode, table name and key as the Find below. Keep the two
        // calls alike, since either of them may be the first to fill the index.
        mskillMaping.Sync(skillData, Insert::Strict, "skill", DataIndex::IdKey{});
        return nullptr;
    }
    return mskillMaping.Find(skillData, id, Insert::Strict, "skill", DataIndex::IdKey{});
}

// Finds one active skill by bond and level, and has a side effect: while rows are being indexed,
// the highest level of each bond is noted in wushenMaxLevMap. Code that relies on those maxima
// needs this index to have been filled first.
const ::wushenactive* DataManager::GetWushenActiveByBondId(std::int32_t bondid, std::int32_t level) {
    RW_PATCH(DataManager, GetWushenActiveByBondId, bondid, level);
    // The searched key is a TextKeyView and the stored ones are TextKey. Both must list bond, then
    // level, or equal pairs would produce different text.
    return wushenActiveMap.Find(wushenActiveList, DataIndex::TextKeyView(bondid, level), Insert::Strict,
                                "wushenactive", [this](const ::wushenactive& r) {
                                    // The key function sees each row as it is indexed, which saves
                                    // a second walk for the maxima. For levels 1, 3, 2 of one
                                    // bond, the entry starts at 1, rises to 3 and stays there, so
                                    // the rows need not be sorted.
                                    auto [it, added] = wushenMaxLevMap.try_emplace(r.fettersId, r.level);
                                    if (!added) it->second = std::max(it->second, r.level);
                                    // The key proper; the lines above only keep the maxima and do
                                    // not influence it.
                                    return DataIndex::TextKey(r.fettersId, r.level);
                                });
}

// Names one passive skill by bond, grade and position. The bond id is compared with the row's
// fettersId, as in GetWushenActiveByBondId.
const ::wushenpassive* DataManager::GetWushenPassiveCfgByBondId(std::int32_t bondid, std::int32_t grade,
                                                                std::int32_t position) {
    RW_PATCH(DataManager, GetWushenPassiveCfgByBondId, bondid, grade, position);
    return wushenPassiveMap1.Find(
        wushenPassiveList, DataIndex::TextKeyView(bondid, grade, position), Insert::Strict, "wushenpassive",
        [](const ::wushenpassive& r) { return DataIndex::TextKey(r.fettersId, r.grade, r.position); });
}

// Covers the same list as GetWushenPassiveCfgByBondId, but leaves the position out of the key, so
// all positions of one bond and grade come back together. It needs an index of its own, because
// the other one holds a single row per key.
const DataManager::Rows<::wushenpassive>* DataManager::GetWushenPassiveListByBondId(std::int32_t bondid,
                                                                                    std::int32_t grade) {
    RW_PATCH(DataManager, GetWushenPassiveListByBondId, bondid, grade);
    return wushenPassiveMap.Find(
        wushenPassiveList, DataIndex::TextKey(bondid, grade),
        [](const ::wushenpassive& r) { return DataIndex::TextKey(r.fettersId, r.grade); }, true);
}

// Tests bond and type directly on the rows and keeps no index, which is why the method can be
// const while the indexed lookups beside it are not. Null when no row has both values.
const ::fettersRestraint* DataManager::GetFettersRestraintByBondId(std::int32_t bondid,
                                                                   std::int32_t type) const {
    RW_PATCH(DataManager, GetFettersRestraintByBondId, bondid, type);
    return DataIndex::ScanStart(fettersRestraintList, [&](const ::fettersRestraint& r) {
        return r.bondId == bondid && r.type == type;
    });
}
