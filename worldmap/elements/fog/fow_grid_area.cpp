/*
 * Works out whether a revealer's rectangle misses a grid area, crosses it or swallows it whole,
 * and gathers the answers of many revealers as bits in hitType.
 */
#include "worldmap/elements/fog/fow_grid_area.h"

#include <cmath>

// The bounds are widened by the blur on each side: x 16, width 32 and blur 2 give left -2 and
// right 34.
FOWGridArea::FOWGridArea(float x_, float z_, float width_, float height_, float blurSize)
    : x(x_),
      z(z_),
      width(width_),
      height(height_),
      top(z_ - height_ / 2 - blurSize),
      bottom(z_ + height_ / 2 + blurSize),
      left(x_ - width_ / 2 - blurSize),
      right(x_ + width_ / 2 + blurSize),
      halfWdith(width_ / 2),
      halfHeight(height_ / 2) {}

bool FOWGridArea::HitIntersect(eFOWLayer layer, engine::Vector2Int pos, float width2, float height2) {
    const float px = static_cast<float>(pos.x);
    const float pz = static_cast<float>(pos.y);
    // Rectangles that only touch count as a miss, and this test uses the plain sizes.
    if (std::fabs(x - px) >= (width + width2) / 2 || std::fabs(z - pz) >= (height + height2) / 2)
        return false;
    const bool fog = HasLayer(layer, eFOWLayer::Fog);
    const bool both = fog && HasLayer(layer, eFOWLayer::Vision);
    const bool covers = px - width2 / 2 < left && px + width2 / 2 > right && pz - height2 / 2 < top &&
                        pz + height2 / 2 > bottom;
    // Bits are only ever added, so one area can hold both contain and intersect hits.
    if (covers)
        hitType = hitType | (both  ? FOWGridAreaHitType::FogContain | FOWGridAreaHitType::VisionContain
                             : fog ? FOWGridAreaHitType::FogContain
                                   : FOWGridAreaHitType::VisionContain);
    else
        hitType = hitType | (both  ? FOWGridAreaHitType::FogIntersect | FOWGridAreaHitType::VisionIntersect
                             : fog ? FOWGridAreaHitType::FogIntersect
                                   : FOWGridAreaHitType::VisionIntersect);
    return true;
}
