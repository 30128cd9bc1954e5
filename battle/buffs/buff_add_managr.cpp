/*
 * Keeps one index from a trigger buff id to its buff_add rows, and applies the target buffs of the
 * rows that fire. InitTable must run first: until then, and after Clear, lookups find nothing and
 * nothing is chained. ApplyChainedBuffs asks FiringRows, which narrows the list from Get by what
 * the unit already carries, then spawns and applies a buff for each row left.
 */
#include "battle/buffs/buff_add_managr.h"

#include <algorithm>
#include <utility>

#include "battle/buffs/buff.h"
#include "battle/buffs/buff_factory.h"
#include "battle/units/i_character.h"
#include "config/generated/records/buff_add.h"
#include "foundation/patch/patch_hook.h"

namespace {

struct Index {
    DataIndex::BoundList<buff_add> rows;  // keeps the indexed rows alive
    std::map<std::int32_t, BuffAddManagr::Rows> dic;
};

Index& TheIndex() {
    static Index index;
    return index;
}

}  // namespace

void BuffAddManagr::InitTable(DataIndex::BoundList<buff_add> mbuff_adds) {
    RW_PATCH_STATIC(BuffAddManagr, InitTable, mbuff_adds);
    Index& index = TheIndex();
    // The map holds raw pointers into the old rows, so it is emptied before those rows are let go.
    index.dic.clear();
    index.rows = std::move(mbuff_adds);
    if (!index.rows) return;
    for (const auto& row : *index.rows)
        if (row) index.dic[row->TriggerBuffId].push_back(row.get());
}

const BuffAddManagr::Rows* BuffAddManagr::Get(std::int32_t mBuffId) {
    RW_PATCH_STATIC(BuffAddManagr, Get, mBuffId);
    const auto& dic = TheIndex().dic;
    const auto it = dic.find(mBuffId);
    return it == dic.end() ? nullptr : &it->second;
}

void BuffAddManagr::Clear() {
    TheIndex() = Index{};
}

BuffAddManagr::Rows BuffAddManagr::FiringRows(std::int32_t triggerBuffId,
                                              const std::function<bool(std::int32_t)>& isActiveId,
                                              const std::function<bool(BuffTypeEnum)>& isActiveType) {
    RW_PATCH_STATIC(BuffAddManagr, FiringRows, triggerBuffId, isActiveId, isActiveType);
    Rows firing;
    const Rows* rows = Get(triggerBuffId);
    if (!rows) return firing;
    for (const buff_add* row : *rows) {
        bool fires = false;
        // Ids take precedence: a row with ids 5 and 6 fires when either is active, and its types
        // are then not looked at. A row with neither list does not fire, nor does one whose test
        // function is empty.
        if (!row->BaseIDs.empty())
            fires = isActiveId && std::ranges::any_of(row->BaseIDs, isActiveId);
        else if (!row->BaseTypes.empty())
            fires = isActiveType && std::ranges::any_of(row->BaseTypes, isActiveType);
        if (fires) firing.push_back(row);
    }
    return firing;
}

void BuffAddManagr::ApplyChainedBuffs(ICharacter& unit, std::int32_t triggerBuffId,
                                      const std::function<bool(std::int32_t)>& isActiveId,
                                      const std::function<bool(BuffTypeEnum)>& isActiveType) {
    RW_PATCH_STATIC(BuffAddManagr, ApplyChainedBuffs, unit, triggerBuffId, isActiveId, isActiveType);
    // The firing rows are picked before the first chained buff is applied, so a buff applied here
    // cannot make a later row of this list fire.
    for (const buff_add* row : FiringRows(triggerBuffId, isActiveId, isActiveType)) {
        std::shared_ptr<Buff> chained =
            BuffFactory::SpawnBuff(row->TargetBuffId, &unit, nullptr, nullptr, false);
        if (!chained) continue;
        chained->SetSingleTarget(&unit);
        chained->ApplyBuff(0, true);
    }
}

void BuffAddManagrTable::InitTable(DataIndex::BoundList<buff_add> rows) {
    BuffAddManagr::InitTable(std::move(rows));
}
