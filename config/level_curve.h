#pragma once
// The stat curves of the level table: the n-th row holds each curve's value at level n.

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "config/generated/records/level.h"

// Column `name` (one of the 38 curve columns att1..att9, def1..def7, hp1..hp7, atthero1..5,
// defhero1..5, hphero1..5; compared exactly) of the row at position n - 1. 0 for another name,
// n < 1, n past the rows or a null row.
float LevelCurveByName(std::span<const std::unique_ptr<level>> rows, std::string_view name, std::int32_t n);
