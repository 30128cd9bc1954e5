/*
 * Answers look-ups of a clip or obstacle tag from two constant tables, using the tag's numeric
 * value as the row index. Both overload pairs go through EnumsRowOf, so a number cast to a tag
 * without a row gives nullopt or an empty view.
 */
#include "minigames/cutvx_enums.h"

#include <array>

#include "platform/math/color_utility.h"

namespace CutVx {

namespace {

struct EnumsTagRow {
    ClsEnumTypeAttribute attr;
    std::string_view description;
};

// Rows must stand in the order of EraseClipType: Sector is 2 and reads the third row. A missing
// row does not compile, since the attribute has no default constructor, but two swapped rows do.
constexpr std::array<EnumsTagRow, kEraseClipTypeCount> kEnumsClipRows{{
    {{"#FF0000", "Erase.ClipCircle"}, "圆形"},
    {{"#FFFF00", "Erase.ClipRectangle"}, "矩形"},
    {{"#FF8080", "Erase.ClipSector"}, "扇形"},
    {{"#FF00FF", "Erase.ClipTriangle"}, "三角形"},
    {{"#FF00FF", "Erase.ClipPolygon"}, "多边形（不规则）"},
    {{"#FF00FF", "Erase.ClipSidePolygon"}, "多边形（等分）"},
    {{"#FF00FF", "Erase.ClipPointPolygon"}, "多角形"},
    {{"#000000", "Erase.EraseGrassTerrain"}, "草地"},
}};

constexpr std::array<EnumsTagRow, kCutVxObstacleTypeCount> kEnumsObstacleRows{{
    {{"#000000", "CutVx.DHeroObstacle"}, "英雄"},
    {{"#FF0000", "CutVx.DSoldierObstacle"}, "士兵"},
    {{"#00FF00", "CutVx.DTrapObstacle"}, "陷阱"},
    {{"#0000FF", "CutVx.DResistObstacle"}, "阻挡物"},
    {{"#0000FF", "CutVx.DTallyObstacle"}, "单位计数"},
    {{"#0000FF", "CutVx.DGemObstacle"}, "宝石"},
}};

template <std::size_t N>
const EnumsTagRow* EnumsRowOf(const std::array<EnumsTagRow, N>& rows, std::int32_t value) {
    // For the eight clip rows, -1 fails the first test and 8 the second.
    if (value < 0 || value >= static_cast<std::int32_t>(N)) return nullptr;
    return &rows[static_cast<std::size_t>(value)];
}

}  // namespace

engine::Color ClsEnumTypeAttribute::AttrColor() const {
    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    // White is built anew on failure, so anything a failed parse left in color is not returned.
    if (!engine::ColorUtility::TryParseHtmlString(m_color, color))
        return engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
    return color;
}

std::optional<ClsEnumTypeAttribute> ClsEnumTypeOf(EraseClipType type) {
    const auto* row = EnumsRowOf(kEnumsClipRows, static_cast<std::int32_t>(type));
    if (!row) return std::nullopt;
    return row->attr;
}

std::optional<ClsEnumTypeAttribute> ClsEnumTypeOf(CutVxObstacleType type) {
    const auto* row = EnumsRowOf(kEnumsObstacleRows, static_cast<std::int32_t>(type));
    if (!row) return std::nullopt;
    return row->attr;
}

std::string_view DescriptionOf(EraseClipType type) {
    const auto* row = EnumsRowOf(kEnumsClipRows, static_cast<std::int32_t>(type));
    return row ? row->description : std::string_view{};
}

std::string_view DescriptionOf(CutVxObstacleType type) {
    const auto* row = EnumsRowOf(kEnumsObstacleRows, static_cast<std::int32_t>(type));
    return row ? row->description : std::string_view{};
}

}  // namespace CutVx
