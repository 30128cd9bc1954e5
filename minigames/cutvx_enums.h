#pragma once
// The tags of the mini-game's level records: clip shapes, obstacles, camps and formations. Each
// shape and obstacle tag carries its record class's name, an editor colour and a description.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/math/color.h"

namespace CutVx {

enum class EraseClipType : std::int32_t {
    Circle = 0,
    Rectangle = 1,
    Sector = 2,
    Triangle = 3,
    Polygon = 4,
    SidePolygon = 5,
    PointPolygon = 6,
    GrassTerrain = 7
};

enum class CutVxObstacleType : std::int32_t {
    Hero = 0,
    Soldier = 1,
    Trap = 2,
    Resist = 3,
    Tally = 4,
    Gem = 5
};

enum class ColorCampType : std::int32_t { MySelf = 0, Neutral = 1, Enemy = 2 };
enum class SoldierFormationType : std::int32_t { Circle = 0, Rectangle = 1 };
enum class GemFormationType : std::int32_t { Circle = 0, Rectangle = 1 };
enum class TallyType : std::int32_t { Times = 1, HurtCount = 2 };

// A tag's colour text and the class it stands for (by its qualified name, "Erase.ClipCircle").
class ClsEnumTypeAttribute {
public:
    constexpr ClsEnumTypeAttribute(std::string_view color, std::string_view cls)
        : m_color(color), m_cls(cls) {}

    // The colour text parsed as an HTML colour; white when it does not parse.
    engine::Color AttrColor() const;
    std::string_view ClsType() const { return m_cls; }
    std::string_view ColorText() const { return m_color; }

private:
    std::string_view m_color;
    std::string_view m_cls;
};

// Attribute and description of a tag; nullopt / empty for a value outside the enumeration.
std::optional<ClsEnumTypeAttribute> ClsEnumTypeOf(EraseClipType type);
std::optional<ClsEnumTypeAttribute> ClsEnumTypeOf(CutVxObstacleType type);
std::string_view DescriptionOf(EraseClipType type);
std::string_view DescriptionOf(CutVxObstacleType type);

constexpr int kEraseClipTypeCount = 8;
constexpr int kCutVxObstacleTypeCount = 6;

}  // namespace CutVx

namespace CutVx {

// The fighter's place: free on the field, walking the castle steps, arrived.
enum class CVPlayerState : std::int32_t { Game = 0, GoStep = 1, InCastle = 2 };

}  // namespace CutVx

// The mini-game scene's state.
enum class CutVxGameState : std::int32_t { None = 0, Game = 1, Footstep = 2, Over = 3 };
