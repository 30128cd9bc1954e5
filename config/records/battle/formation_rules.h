#pragma once
// The layout rules of the formation tables: the deployment grid of a battle mode, the units one
// slot holds, and the soldier placement row of a world-map army.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "config/generated/records/formationsoldier_num.h"
#include "config/generated/records/soldierBagConfig.h"
#include "config/generated/records/type_soldierBagConfig_Attr.h"

namespace BattleRules {

struct GridSlot {
    std::int32_t row = 0;     // from 0
    std::int32_t column = 0;  // from 0
    friend bool operator==(const GridSlot&, const GridSlot&) = default;
};

// max(1, Horizontal) rows of max(1, Vertical) slots, counted from 0 row by row.
struct DeployGrid {
    std::int32_t rows = 1;
    std::int32_t slotsPerRow = 1;

    std::int32_t SlotCount() const { return rows * slotsPerRow; }
    std::optional<GridSlot> Slot(std::int32_t index) const;
};
DeployGrid DeployGridOf(const soldierBagConfig& row);

// Units in one slot: slotMaxUnitNum clamped to 1..9 when above 0; 9 for 0, below or no row.
inline constexpr std::int32_t kDefaultSlotMaxUnits = 9;
std::int32_t SlotMaxUnitNum(const type_soldierBagConfig_Attr* row);

// The first row in table order with heroNum = heroGroups and maxsoldiernumber above soldiers.
const formationsoldier_num* FormationSoldierRow(std::span<const std::unique_ptr<formationsoldier_num>> rows,
                                                std::int32_t heroGroups, std::int32_t soldiers);

}  // namespace BattleRules
