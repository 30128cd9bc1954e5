#pragma once
// The trigger conditions of a world-map guide step: four kinds packed as hexadecimal digits of
// triggerType (0x1203: kinds 1, 2, 0, 3), each paired with its argument column.

#include <array>
#include <cstdint>

#include "config/generated/records/worldMapGuide.h"

struct WorldMapGuideTrigger {
    std::int32_t kind = 0;
    std::int32_t arg = 0;

    friend bool operator==(const WorldMapGuideTrigger&, const WorldMapGuideTrigger&) = default;
};

// In the order of triggerArg1 to triggerArg4. The first kind is triggerType / 4096 as it stands
// (not cut to one digit), the others one digit each.
inline std::array<WorldMapGuideTrigger, 4> WorldMapGuideTriggers(const worldMapGuide& row) {
    const std::int32_t t = row.triggerType;
    return {{{t / 4096, row.triggerArg1},
             {(t >> 8) & 0xF, row.triggerArg2},
             {(t >> 4) & 0xF, row.triggerArg3},
             {t & 0xF, row.triggerArg4}}};
}
