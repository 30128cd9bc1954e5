#pragma once
// Readers of the value buffs' row cells. Each throws std::invalid_argument (or the number readers'
// Rw::FormatException / Rw::OverflowException) on a text it cannot read, so that the row's parse
// fails and the buff does nothing.

#include <cstdint>
#include <string_view>
#include <vector>

#include "config/generated/table_enums.h"
#include "config/records/battle/cell_text.h"
#include "util/attr_enum.h"

namespace BuffCells {

// "|"-separated whole numbers, empty pieces dropped (an empty text: none).
std::vector<std::int32_t> Ints(std::string_view text, char separator = '|');
std::vector<float> Floats(std::string_view text, char separator = '|');
// "|"-separated buff kinds by name or number.
std::vector<BuffTypeEnum> Kinds(std::string_view text);
// An attribute by name or number.
AttrEnum Attr(std::string_view text);
// The number, or `empty` for an empty text.
float FloatOr(std::string_view text, float empty);
std::int32_t IntOr(std::string_view text, std::int32_t empty);
// The non-empty pieces between separators.
using BattleCells::Pieces;

}  // namespace BuffCells
