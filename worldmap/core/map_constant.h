#pragma once
// The world map's constants: the camera's state flags, the nine zoom levels (ordered near to far:
// every level comparison relies on that order), the UI tags that let a touch reach the map, the
// pinch threshold and the slot kinds of the map's cities (the slot records' type and subtype).

#include <cstdint>

class MapConstant {
public:
    MapConstant() = delete;

    // Flags of the camera's state word.
    static constexpr std::int32_t CamerMove = 1;     // dragging allowed
    static constexpr std::int32_t CamerZoom = 2;     // zooming allowed
    static constexpr std::int32_t SlectMapItem = 4;  // map items may be selected
    static constexpr std::int32_t ActionOther = 8;   // another action holds the map
    // Bit of zoom level 0 in the state word; level k uses bit 30 - k.
    static constexpr std::int32_t BitStateCameraZoom = 30;

    // Zoom levels, closest first.
    static constexpr std::int32_t InternalExtra = 0;
    static constexpr std::int32_t Internal = 1;
    static constexpr std::int32_t Territory = 2;
    static constexpr std::int32_t OutExtra = 3;
    static constexpr std::int32_t Out = 4;
    static constexpr std::int32_t World = 5;
    static constexpr std::int32_t WorldExtra = 6;
    static constexpr std::int32_t Earth = 7;
    static constexpr std::int32_t EarthExtra = 8;

    // UI tags: a touch on UI so tagged still reaches the map.
    static constexpr const char* WorldMapIgnoreUI = "worldMapIgnoreUI";
    static constexpr const char* WorldMapBeforeClickUI = "WorldMapBeforeClickUI";
    static constexpr const char* WorldMapAfterClickUI = "WorldMapAfterClickUI";

    // Pixels the two-finger distance changes before a pinch step applies.
    static constexpr float ZoomThreshold = 2.0f;

    // Slot kinds of the cities.
    static constexpr std::int32_t PlayerCityType = 1;
    static constexpr std::int32_t NeutralCityType = 2;
    static constexpr std::int32_t NeutralTownType = 3;
    static constexpr std::int32_t NeutralCountyType = 4;
    static constexpr std::int32_t NeutralRoyalType = 5;
    static constexpr std::int32_t TownType = 6;
    static constexpr std::int32_t CountyType = 7;
    static constexpr std::int32_t RoyalCityType = 8;
    static constexpr std::int32_t NormalFortType = 9;
    static constexpr std::int32_t RoyalFortType = 10;
    static constexpr std::int32_t RoyalAltarType = 11;

    // Read by the map battles.
    static inline bool IsCheckLegionPlaySelf = true;
    // Kind of the current map scene (1 the world map); the map camera sets its own at start.
    static inline std::int32_t curSceneType = 1;
};
