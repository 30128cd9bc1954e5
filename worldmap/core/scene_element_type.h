#pragma once
// The kinds of world-map elements; the element factory picks an element's class by its kind.

#include <cstdint>

enum class SceneElementType : std::int32_t {
    None = 0,
    DefualtThings = 1,
    MainCity = 2,
    Village = 3,
    Monster = 4,
    NeutralCity = 9,
    Freld = 10,
    ScaleThings = 11,
    TowerCity = 12,
    InternalCity = 14,
    CityWall = 15,
    Wonder = 16,
    RoadPath = 51,
    FogVision = 52,
    LegionPlayer = 53,
    BattleGround = 54,
    WorldMapBoss = 56,
    OldRoadPath = 57,
    FogVisionStamp = 58,
    Water = 254,
    Rivers = 255,
};
