#pragma once
// The target rules a buff row gives itself (its filter, its absolute filter for a spy, its own
// form and centre), parsed once and shared by every buff of the row. The spawner's form and centre
// are not part of them: they come with each spawn.

#include <cstdint>
#include <memory>

#include "battle/targeting/form_type.h"
#include "battle/targeting/target_filters.h"

class buff;

class BuffRowRules {
public:
    BuffRowRules(FindTargetRangeType range, FindTargetRangeType absRange, FormType selfForm,
                 CenterPointType selfCentre, const ::buff& row);

    // The row's rules: those kept for the row while it holds the cell records they were parsed
    // from, else parsed now and kept. Null when a cell cannot be parsed (nothing is kept then), and
    // while a hook replaces one of the parses (the buff then parses one by one, as the hook expects).
    //
    // Kept per thread, by row id (RowUid, never reused), for the life of the thread: rows are never
    // changed in place, and a cell record replaced has an id of its own, so a kept answer is the one
    // a parse would give. The buff rows of a battle are few and are not copied per battle.
    static std::shared_ptr<const BuffRowRules> Of(const ::buff& row);

    const FindTargetRangeType range;
    const FindTargetRangeType absRange;
    const FormType selfForm;
    const CenterPointType selfCentre;

private:
    bool ParsedFrom(const ::buff& row) const;

    // The ids of the four cell records (0: none).
    std::uint64_t m_cells[4] = {};
};
