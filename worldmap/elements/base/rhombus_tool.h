#pragma once
// The city's rhombus grid: logic rows half a cell apart in z, odd rows shifted half a cell in x.
// A cell's grid position is its left corner; a footprint's width runs along (+0.5, +0.5) and its
// height along (+0.5, -0.5).

#include <cstdint>
#include <vector>

#include "platform/math/vector3.h"
#include "platform/math/vector3_int.h"

class RhombusTool {
public:
    static constexpr float WIDTH = 1.0f;
    static constexpr float HEIGTH = 1.0f;
    static constexpr float HALF_WIDTH = 0.5f;
    static constexpr float HALF_HEIGTH = 0.5f;

    static engine::Vector3 LogicToGrid(int LogicX, int LogicZ);
    static engine::Vector3Int GridToLogic(float GridX, float GridZ);
    // The slot codes of a GridSizeX x GridSizeZ footprint at the logic cell, rows of the height
    // outside, cells of the width inside; the list is cleared first.
    static void TryOccupyLogicCode(std::vector<std::int64_t>& occupys, int LogicX, int LogicZ, int GridSizeX,
                                   int GridSizeZ);
    // Offsets of a footprint's centre and corners from its left corner.
    static engine::Vector3 GetRelativeCenterPosition(int width, int height);
    static engine::Vector3 GetRelativeRightPosition(int width, int height);
    static engine::Vector3 GetRelativeTopPosition(int width, int height);
    static engine::Vector3 GetRelativeBottomPosition(int width, int height);
    // Footprint sizes between cell counts and grid units: to float, and back truncated toward 0.
    static float LogicToGridWidth(int width);
    static float LogicToGridHeight(int height);
    static int GridToLogicWidth(float width);
    static int GridToLogicHeight(float height);
    // posCenter - centerOffset * scale, and posGlobal + centerOffset * scale, per component.
    static engine::Vector3 CenterToGlobal(engine::Vector3 posCenter, engine::Vector3 centerOffset,
                                          engine::Vector3 scale);
    static engine::Vector3 GlobalToCenter(engine::Vector3 posGlobal, engine::Vector3 centerOffset,
                                          engine::Vector3 scale);
};
