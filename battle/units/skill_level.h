#pragma once
// One skill at its level, as the script managers hand extra skills over.

#include <cstdint>

struct SkillLevel {
    std::int32_t id = 0;
    std::int32_t level = 0;
    bool operator==(const SkillLevel&) const = default;
};
