#pragma once
// Test stand-ins several battle skills tests use alike: a buffs seam that keeps the buffs it is
// asked to clear.

#include <cstdint>
#include <vector>

#include "battle/units/i_buffs_links.h"

namespace skills_test {

class RecordingBuffs : public IBuffsLinks {
public:
    void ClearBuffByBuffId(ICharacter&, std::int32_t buffId) override { cleared.push_back(buffId); }
    std::vector<std::int32_t> cleared;
};

}  // namespace skills_test
