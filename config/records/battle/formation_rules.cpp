/*
 * Works out deployment slots, slot capacity and the placement row straight from table rows,
 * keeping no state.
 */
#include "config/records/battle/formation_rules.h"

#include <algorithm>

namespace BattleRules {

std::optional<GridSlot> DeployGrid::Slot(std::int32_t index) const {
    // Also guards the division: with slotsPerRow 0 the count is 0, so no index passes. With 5
    // slots per row, index 7 is row 1, column 2.
    if (index < 0 || index >= SlotCount()) return std::nullopt;
    return GridSlot{index / slotsPerRow, index % slotsPerRow};
}

DeployGrid DeployGridOf(const soldierBagConfig& row) {
    return {std::max(1, row.Horizontal), std::max(1, row.Vertical)};
}

std::int32_t SlotMaxUnitNum(const type_soldierBagConfig_Attr* row) {
    if (!row || row->slotMaxUnitNum <= 0) return kDefaultSlotMaxUnits;
    return std::min(row->slotMaxUnitNum, kDefaultSlotMaxUnits);
}

const formationsoldier_num* FormationSoldierRow(std::span<const std::unique_ptr<formationsoldier_num>> rows,
                                                std::int32_t heroGroups, std::int32_t soldiers) {
    // The limit is exclusive: with limits 100 and 200, 100 soldiers take the row of 200.
    for (const auto& row : rows)
        if (row && row->heroNum == heroGroups && row->maxsoldiernumber > soldiers) return row.get();
    return nullptr;
}

}  // namespace BattleRules
