/*
 * Converts between logic cells and grid positions and derives footprint offsets from them. The
 * functions keep no state. TryOccupyLogicCode goes through both conversions: it places the
 * footprint's origin on the grid, steps along the two diagonals and turns each point back into a
 * cell.
 */
#include "worldmap/elements/base/rhombus_tool.h"

#include <cmath>

#include "worldmap/core/map_hash_util.h"

// Cell (2, 3) is on an odd row, so it lands at (2.5, 0, 1.5).
engine::Vector3 RhombusTool::LogicToGrid(int LogicX, int LogicZ) {
    // Two's-complement parity: odd negative rows shift too.
    const float shift = (LogicZ & 1) ? HALF_WIDTH : 0.0f;
    return {static_cast<float>(LogicX) + shift, 0.0f, HALF_HEIGTH * static_cast<float>(LogicZ)};
}

// The row comes first because its parity decides the shift to undo: (2.5, 1.5) gives row 3, then x
// = floor(2.5 - 0.5) = 2. Floor, unlike a plain cast, also rounds negative positions down.
engine::Vector3Int RhombusTool::GridToLogic(float GridX, float GridZ) {
    const int z = static_cast<int>(std::floor(GridZ + GridZ));
    const float shift = (z & 1) ? HALF_WIDTH : 0.0f;
    const int x = static_cast<int>(std::floor(GridX - shift));
    return {x, 0, z};
}

void RhombusTool::TryOccupyLogicCode(std::vector<std::int64_t>& occupys, int LogicX, int LogicZ,
                                     int GridSizeX, int GridSizeZ) {
    occupys.clear();
    const engine::Vector3 o = LogicToGrid(LogicX, LogicZ);
    for (int i = 0; i < GridSizeZ; ++i) {
        for (int j = 0; j < GridSizeX; ++j) {
            // A 2 x 2 footprint at (0, 0) yields the cells (0, 0), (0, 1), (0, -1) and (1, 0), in
            // that order. A size of zero or less yields an empty list.
            const engine::Vector3Int cell =
                GridToLogic(o.x + 0.5f * static_cast<float>(j + i), o.z + 0.5f * static_cast<float>(j - i));
            occupys.push_back(MapHashUtil::GetSlotCode(cell.x, cell.z));
        }
    }
}

engine::Vector3 RhombusTool::GetRelativeCenterPosition(int width, int height) {
    // Half the offset of the right corner.
    const engine::Vector3 right = GetRelativeRightPosition(width, height);
    return {right.x * 0.5f, 0.0f, right.z * 0.5f};
}

// The sum of the top and bottom offsets: 3 x 1 gives (2, 0, 1), and its centre is (1, 0, 0.5).
engine::Vector3 RhombusTool::GetRelativeRightPosition(int width, int height) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    return {0.5f * (w + h), 0.0f, 0.5f * (w - h)};
}

engine::Vector3 RhombusTool::GetRelativeTopPosition(int width, int height) {
    (void)height;
    const float w = static_cast<float>(width);
    return {0.5f * w, 0.0f, 0.5f * w};
}

engine::Vector3 RhombusTool::GetRelativeBottomPosition(int width, int height) {
    (void)width;
    const float h = static_cast<float>(height);
    return {0.5f * h, 0.0f, -0.5f * h};
}

float RhombusTool::LogicToGridWidth(int width) {
    return static_cast<float>(width);
}

float RhombusTool::LogicToGridHeight(int height) {
    return static_cast<float>(height);
}

int RhombusTool::GridToLogicWidth(float width) {
    return static_cast<int>(width);
}

int RhombusTool::GridToLogicHeight(float height) {
    return static_cast<int>(height);
}

// Undoes GlobalToCenter for the same offset and scale, up to float rounding.
engine::Vector3 RhombusTool::CenterToGlobal(engine::Vector3 posCenter, engine::Vector3 centerOffset,
                                            engine::Vector3 scale) {
    return {posCenter.x - centerOffset.x * scale.x, posCenter.y - centerOffset.y * scale.y,
            posCenter.z - centerOffset.z * scale.z};
}

engine::Vector3 RhombusTool::GlobalToCenter(engine::Vector3 posGlobal, engine::Vector3 centerOffset,
                                            engine::Vector3 scale) {
    return {posGlobal.x + centerOffset.x * scale.x, posGlobal.y + centerOffset.y * scale.y,
            posGlobal.z + centerOffset.z * scale.z};
}
