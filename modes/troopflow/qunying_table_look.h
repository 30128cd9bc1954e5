#pragma once
// The look of a hero hall table by its level: the body's material index (`tableMat`) and the gem
// material indices of its five gems.

#include <cstdint>
#include <vector>

class heroTable;

struct QunyingTableLook {
    enum class tableMat : std::int32_t { None = 0, Yellow = 1, Red = 2 };

    // Level 0: None and five zeros. Otherwise the row's `model` as the body's index and its
    // `levelColour` split on "," as the gems' (a part that is no number reads 0); a level without
    // a row looks like level 0 (reported).
    static QunyingTableLook Of(std::int32_t level, const ::heroTable* row);

    tableMat selfMat = tableMat::None;
    std::vector<std::int32_t> baoshiMat;
};
