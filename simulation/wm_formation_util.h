#pragma once
// A development tool: the standing points of a troop formation on a grid of 5 x 4 cells, a 4 x 4
// lattice a cell, sorted into the tank, mage and support roles by cell serial (column + 1 + row x
// 5), written to the error log as float literals and drawn as small spheres in the debug view.
// Nothing in the game calls it. The lists only grow: a second Init appends every cell again.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/vector3.h"

class WMFormationUtil {
public:
    WMFormationUtil() = delete;

    // Builds the three roles' point lists and writes one error-log line a role.
    static void Init();
    // Every point as a sphere of radius 0.05 (red tanks, yellow mages, green support), turned by
    // the yaw of the scene object "Gafrex"; nothing without it.
    static void Draw();
    // Each role's line: the cells' texts joined by ",".
    static std::string RoleLine(const std::vector<std::vector<std::string>>& role);

    static inline std::int32_t xCol = 5;
    static inline std::int32_t yRow = 4;
    static inline float xSize = 1.0f;
    static inline float ySize = 1.0f;
    static inline std::vector<std::int32_t> tankeSerials{1, 2, 3, 4, 5};
    static inline std::vector<std::int32_t> fashiSerals{6, 7, 8, 9, 10, 11, 15};
    static inline std::vector<std::int32_t> fuzhuSerials{12, 13, 14, 16, 17, 18, 19, 20};
    static inline std::vector<std::vector<std::string>> tankeList, fashiList, fuzhuList;
    static inline std::vector<std::vector<engine::Vector3>> tankePosList, fashiPosList, fuzhuPosList;
    // The serials in the order the cells arrived, per role (tank, mage, support).
    static inline std::vector<std::int32_t> tankeCells, fashiCells, fuzhuCells;
};
