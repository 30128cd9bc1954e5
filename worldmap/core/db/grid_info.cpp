/*
 * Looks up a tile by its cell and turns a tile id back into a cell, with rows of Size.x tiles laid
 * end to end.
 */
#include "worldmap/core/db/grid_info.h"

#include "util/p.h"

namespace Game::DB {

std::string gridInfo::ToString() const {
    return std::to_string(id) + "," + std::to_string(maskId1) + "," + std::to_string(rotation1) + "," +
           std::to_string(maskId2) + "," + std::to_string(rotation2) + "," + std::to_string(Element(0)) +
           "," + std::to_string(Element(1)) + "," + std::to_string(Element(2));
}

gridInfo gridInfo_tb::Item(std::int32_t x, std::int32_t y) const {
    // Wide sum: a cell far outside the grid must not wrap onto a real key.
    const std::int64_t key = static_cast<std::int64_t>(x) + static_cast<std::int64_t>(y) * Size.x;
    gridInfo tile;
    if (key >= INT32_MIN && key <= INT32_MAX && TryGetValue(static_cast<std::int32_t>(key), tile))
        return tile;
    // Such a key does not fit the table's 32-bit key type, so the lookup was skipped and its miss
    // line is written here.
    if (key < INT32_MIN || key > INT32_MAX)
        P::LogErrorFormat("NO FIND {0} >> {1}", std::string_view(gridInfo::kFullName), key);
    P::LogErrorFormat("no find gridInfo => x = {0},y = {1} !", x, y);
    return gridInfo{};
}

void gridInfo_tb::GetXAndY(std::int32_t id, std::int32_t& x, std::int32_t& y) const {
    if (Size.x < 1) {
        x = 0;
        y = 0;
        return;
    }
    // At the default width of 104, id 211 gives x = 3 and y = 2, since 2 * 104 + 3 = 211.
    x = id % Size.x;
    y = id / Size.x;
}

}  // namespace Game::DB
