/*
 * Renders the state of the city grid twice, as text rows and as a picture. Both functions scan the
 * range given by CityBoundsOf and look cells up by slot code, in the controller's usable cells and
 * in the marks collected by CityOccupiedCells, so the two views agree on who holds a cell. The
 * picture also shows the building being dragged, which it takes from the controller.
 */
#include "app/gameclient/city_demo_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "city/inner_city_controller.h"
#include "city/internal_city.h"
#include "config/generated/records/map_innerarea.h"
#include "config/generated/records/worldMapRes.h"
#include "platform/math/color.h"
#include "worldmap/core/map_hash_util.h"
#include "worldmap/elements/base/rhombus_tool.h"

namespace gameclient {

namespace {

constexpr int kCityPixelsPerUnit = 16;

// The scanned area's logic bounds: x from -r-1 to r-1, z from -2r to 2r+1.
struct CityGridBounds {
    int x0 = 0, x1 = -1, z0 = 0, z1 = -1;
};

CityGridBounds CityBoundsOf(const InnerCityController& controller) {
    const map_innerarea* area = controller.innerarea();
    if (!area || area->radius <= 0) return {};
    // A radius of 6 gives x from -7 to 5 and z from -12 to 13, so 13 cells in each of 26 rows.
    const int r = area->radius;
    return {-r - 1, r - 1, -2 * r, 2 * r + 1};
}

// The mark of each occupied cell: a building's letter, '*' for the pending one.
std::unordered_map<std::int64_t, char> CityOccupiedCells(
    const std::vector<std::unique_ptr<InternalCity>>& buildings, const InternalCity* pending) {
    std::unordered_map<std::int64_t, char> marks;
    for (const auto& b : buildings) {
        const std::int32_t index = b->Data() ? b->Data()->index() : 0;
        // Index 1 becomes 'A' and 26 becomes 'Z'; an index outside that range, or missing data,
        // becomes '?'.
        const char mark = index >= 1 && index <= 26 ? static_cast<char>('A' + index - 1) : '?';
        // emplace keeps the mark already there, so the earlier building in the list wins a shared
        // cell.
        for (std::int64_t code : b->occupys())
            marks.emplace(code, mark);
    }
    // Assigned rather than emplaced, so the pending building shows even where it lies over another
    // one.
    if (pending)
        for (std::int64_t code : pending->occupys())
            marks[code] = '*';
    return marks;
}

engine::Color32 CityMarkColour(char mark) {
    if (mark == '*') return {240, 200, 40, 255};
    // The six colours repeat, so 'G' (6) gets the same one as 'A' (0). A '?' lies before 'A' and
    // gives -2, which is raised to 0 to keep the index in the table.
    const int i = mark - 'A';
    static constexpr engine::Color32 kPalette[] = {{200, 80, 60, 255},  {90, 110, 200, 255},
                                                   {170, 90, 190, 255}, {60, 170, 190, 255},
                                                   {200, 140, 60, 255}, {120, 200, 120, 255}};
    return kPalette[static_cast<std::size_t>(std::max(i, 0)) % std::size(kPalette)];
}

}  // namespace

std::vector<std::string> CityOccupancyLines(const InnerCityController& controller,
                                            const std::vector<std::unique_ptr<InternalCity>>& buildings,
                                            const InternalCity* pending) {
    const CityGridBounds b = CityBoundsOf(controller);
    // Copied into a set because each scanned cell is looked up in it.
    const std::unordered_set<std::int64_t> usable(controller.validHashList().begin(),
                                                  controller.validHashList().end());
    const auto marks = CityOccupiedCells(buildings, pending);
    std::vector<std::string> lines;
    for (int z = b.z1; z >= b.z0; --z) {
        // The bit test also holds for negative rows: -3 & 1 is 1, so row -3 is shifted.
        std::string line = (z & 1) ? " " : "";
        for (int x = b.x0; x <= b.x1; ++x) {
            const std::int64_t code = MapHashUtil::GetSlotCode(x, z);
            const auto mark = marks.find(code);
            // An occupying building hides whether the cell below it is usable.
            line += mark != marks.end() ? mark->second : usable.count(code) ? '.' : '#';
            if (x < b.x1) line += ' ';
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

engine::Texture2D CityGridPicture(const InnerCityController& controller,
                                  const std::vector<std::unique_ptr<InternalCity>>& buildings,
                                  const InternalCity* pending) {
    const CityGridBounds b = CityBoundsOf(controller);
    // Without an area the picture is a single pixel, as the size formulas below need a real range.
    if (b.x1 < b.x0) return engine::Texture2D(1, 1, "city grid");
    // Grid units covered: x from x0 to x1 + 1.5, z from z0 / 2 - 0.5 to z1 / 2 + 0.5.
    const float gx0 = static_cast<float>(b.x0);
    const float gz0 = static_cast<float>(b.z0) * 0.5f - 0.5f;
    // Rows lie half a unit apart, hence the factor on z below. For radius 6 the width is (12 +
    // 1.5) * 16 + 1 = 217 pixels and the height (25 * 0.5 + 1) * 16 + 1 = 217.
    const int w =
        static_cast<int>(std::ceil((static_cast<float>(b.x1 - b.x0) + 1.5f) * kCityPixelsPerUnit)) + 1;
    const int h =
        static_cast<int>(std::ceil((static_cast<float>(b.z1 - b.z0) * 0.5f + 1.0f) * kCityPixelsPerUnit)) + 1;
    engine::Texture2D picture(w, h, "city grid");
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.SetPixel(x, y, {0, 0, 0, 255});
    const std::unordered_set<std::int64_t> usable(controller.validHashList().begin(),
                                                  controller.validHashList().end());
    const auto marks = CityOccupiedCells(buildings, pending);
    // The dragged building's footprint at its cell.
    std::unordered_set<std::int64_t> footprint;
    // Worked out from the cell the building is at now and its size, not from the cells it
    // occupies, so it follows the drag. It stays empty without a touched building or a footprint
    // row.
    if (const InternalCity* touched = controller.TouchCity()) {
        const InternalCityData* data = touched->Data();
        const worldMapRes* res = data ? data->ResCfg() : nullptr;
        std::vector<std::int64_t> codes;
        const engine::Vector2Int cell = touched->InternalGridPos();
        if (res) RhombusTool::TryOccupyLogicCode(codes, cell.x, cell.y, res->width, res->height);
        footprint.insert(codes.begin(), codes.end());
    }
    // One verdict colours the whole footprint, even if just some of its cells are the trouble.
    const engine::Color32 footprintColour =
        controller.GetIsObjValid() ? engine::Color32{40, 230, 60, 255} : engine::Color32{230, 40, 40, 255};
    for (int z = b.z0; z <= b.z1; ++z) {
        for (int x = b.x0; x <= b.x1; ++x) {
            const std::int64_t code = MapHashUtil::GetSlotCode(x, z);
            const auto mark = marks.find(code);
            engine::Color32 fill =
                usable.count(code) ? engine::Color32{90, 140, 90, 255} : engine::Color32{45, 45, 45, 255};
            if (mark != marks.end()) fill = CityMarkColour(mark->second);
            const bool inFootprint = footprint.count(code) > 0;
            // The cell's rhombus around its centre, half a unit each way; a one-pixel gap between cells.
            const engine::Vector3 left = RhombusTool::LogicToGrid(x, z);
            const float cx = (left.x + 0.5f - gx0) * kCityPixelsPerUnit;
            const float cz = (left.z - gz0) * kCityPixelsPerUnit;
            const float half = 0.5f * kCityPixelsPerUnit - 1.0f;
            for (int py = static_cast<int>(cz - half); py <= static_cast<int>(cz + half); ++py) {
                for (int px = static_cast<int>(cx - half); px <= static_cast<int>(cx + half); ++px) {
                    // The box around a cell at the border can reach past the picture.
                    if (px < 0 || py < 0 || px >= w || py >= h) continue;
                    // The sum of both distances makes the shape a rhombus. With half at 7, pixels
                    // beyond 7 are left as background, and in a footprint cell those beyond 3.5
                    // form the ring.
                    const float d =
                        std::abs(static_cast<float>(px) - cx) + std::abs(static_cast<float>(py) - cz);
                    if (d > half) continue;
                    // The footprint rings the cell, so what lies under it stays visible.
                    picture.SetPixel(px, py, inFootprint && d > half * 0.5f ? footprintColour : fill);
                }
            }
        }
    }
    picture.Apply();
    return picture;
}

}  // namespace gameclient
