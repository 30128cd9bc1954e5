#pragma once
// The HP panel style of a unit.

#include <cstdint>

enum class CharacterHpType : std::int32_t {
    None = 0,
    Character = 1,
    Soldier = 2,
    Wall = 3,
};
