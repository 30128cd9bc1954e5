#pragma once
// One grid area of the fog (cellSize by cellSize fog cells): its centre, its range widened by the
// soft edge, how the revealers of the last pass cover it and the callback of its fog tile.

#include <cstdint>
#include <functional>

#include "platform/math/vector2_int.h"
#include "worldmap/elements/fog/fow_types.h"

class FOWGridContainer;

using FOWGridChanged = std::function<void(FOWGridAreaHitType, FOWGridContainer*)>;

class FOWGridArea {
public:
    FOWGridArea() = default;
    FOWGridArea(float x, float z, float width, float height, float blurSize);

    // Records the cover of one revealer (layer bits, centre, size); false when it misses the area.
    bool HitIntersect(eFOWLayer layer, engine::Vector2Int pos, float width2, float height2);
    bool IsIntersect() const {
        return HasHit(hitType, FOWGridAreaHitType::FogIntersect) ||
               HasHit(hitType, FOWGridAreaHitType::VisionIntersect);
    }
    bool IsContain() const {
        return HasHit(hitType, FOWGridAreaHitType::FogContain) ||
               HasHit(hitType, FOWGridAreaHitType::VisionContain);
    }

    float x = 0, z = 0;
    float width = 0, height = 0;
    float top = 0, bottom = 0;
    float left = 0, right = 0;
    float halfWdith = 0, halfHeight = 0;
    FOWGridChanged OnGridChanged;
    bool IsChanged = false;
    FOWGridAreaHitType hitType = FOWGridAreaHitType::None;
};
