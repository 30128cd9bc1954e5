/*
 * Turns a buff row's four rule cells into one immutable BuffRowRules and hands the same object to
 * later callers on the thread. Of() first rules out hooked parses, then looks the row up by id and
 * checks the kept cell ids against the row; on a miss or mismatch it parses, files the result and
 * returns it.
 */
#include "battle/buffs/buff_row_rules.h"

#include <algorithm>
#include <array>
#include <exception>
#include <unordered_map>
#include <utility>

#include "battle/targeting/fast_find_target_mgr_extend.h"
#include "config/generated/records/TDSkillCenter.h"
#include "config/generated/records/TDSkillFindTagetRange.h"
#include "config/generated/records/TDSkillForm.h"
#include "config/generated/records/buff.h"
#include "foundation/patch/patch_hook.h"

namespace {

template <class T>
std::uint64_t CellId(const T* cell) {
    return cell ? cell->RowUid() : 0;
}

// The order is fixed: the constructor stores these ids and ParsedFrom compares them position by
// position, so both must read the row through here.
std::array<std::uint64_t, 4> CellsOf(const ::buff& row) {
    return {CellId(row.FindTargetRange.get()), CellId(row.AbsFindTargetRange.get()), CellId(row.Form.get()),
            CellId(row.CenterPoint.get())};
}

// True while a hook replaces one of the parses the rules are made of. The slots are found once.
bool ParsesHooked() {
    using Rw::Patch::SlotBase;
    static const std::array<const SlotBase*, 3> slots = [] {
        const Rw::Patch::Registry& registry = Rw::Patch::Registry::Instance();
        return std::array<const SlotBase*, 3>{
            registry.Find("FastFindTargetMgrExtend", "ParseFindTargetRangeType", 0),
            registry.Find("FastFindTargetMgrExtend", "ParseFormType", 0),
            registry.Find("FastFindTargetMgrExtend", "ParseCenterPointType", 0)};
    }();
    // A slot the registry does not know counts as hooked, so rules are shared only when all three
    // slots are found and unset.
    return std::any_of(slots.begin(), slots.end(), [](const SlotBase* s) { return !s || s->IsSet(); });
}

std::shared_ptr<const BuffRowRules> Parse(const ::buff& row) {
    FindTargetRangeType range = FastFindTargetMgrExtend::ParseFindTargetRangeType(row.FindTargetRange.get());
    FormType form = FastFindTargetMgrExtend::ParseFormType(row.Form.get());
    const CenterPointType centre = FastFindTargetMgrExtend::ParseCenterPointType(row.CenterPoint.get());
    FindTargetRangeType absRange =
        FastFindTargetMgrExtend::ParseFindTargetRangeType(row.AbsFindTargetRange.get());
    return std::make_shared<const BuffRowRules>(std::move(range), std::move(absRange), std::move(form),
                                                centre, row);
}

}  // namespace

BuffRowRules::BuffRowRules(FindTargetRangeType range_, FindTargetRangeType absRange_, FormType selfForm_,
                           CenterPointType selfCentre_, const ::buff& row)
    : range(std::move(range_)),
      absRange(std::move(absRange_)),
      selfForm(std::move(selfForm_)),
      selfCentre(selfCentre_) {
    const std::array<std::uint64_t, 4> cells = CellsOf(row);
    std::copy(cells.begin(), cells.end(), m_cells);
}

bool BuffRowRules::ParsedFrom(const ::buff& row) const {
    const std::array<std::uint64_t, 4> cells = CellsOf(row);
    return std::equal(cells.begin(), cells.end(), m_cells);
}

std::shared_ptr<const BuffRowRules> BuffRowRules::Of(const ::buff& row) {
    // Tested before the lookup, so a hook set later also bypasses rules already kept.
    if (ParsesHooked()) return nullptr;
    thread_local std::unordered_map<std::uint64_t, std::shared_ptr<const BuffRowRules>> kept;
    // The row id alone is not enough. Rules parsed from cells {3, 0, 5, 9} no longer match once
    // the form cell is record 12, giving {3, 0, 12, 9}, and the row is parsed again.
    if (const auto it = kept.find(row.RowUid()); it != kept.end() && it->second->ParsedFrom(row))
        return it->second;
    std::shared_ptr<const BuffRowRules> rules;
    try {
        rules = Parse(row);
    } catch (const std::exception&) {
        // The buff parses its rules one by one and reports the fault itself.
        return nullptr;
    }
    // Must overwrite: after a mismatch the row's old entry is still in the map, and emplace would
    // leave it there.
    kept.insert_or_assign(row.RowUid(), rules);
    return rules;
}
