#pragma once
// The world map seen from above for `--snapshot-scene WorldMap`: one pixel per 4 world units, the
// map's origin row at the top. Fog cells are shaded by both matrices (fogged, fog layer revealed,
// vision revealed too), elements are 3 × 3 dots coloured by kind (filled when shown, a ring when
// not), and the camera's ground footprint is outlined.

#include <cstdint>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/render/texture.h"

class BinaryMatrix;

struct FogMapDot {
    engine::Vector3 position{};  // world position (z runs negative away from the origin row)
    std::int32_t kind = 0;       // the element kind
    bool shown = false;
};

class FogMapPicture {
public:
    static constexpr std::int32_t kUnitsPerPixel = 4;
    static constexpr engine::Color32 kFogged{40, 40, 56, 255};
    static constexpr engine::Color32 kFogOpen{120, 120, 136, 255};
    static constexpr engine::Color32 kVisionOpen{208, 208, 216, 255};
    static constexpr engine::Color32 kOutline{255, 220, 0, 255};
    static engine::Color32 KindColor(std::int32_t kind);

    // footprint: the camera's ground corners in order (world units), or none.
    static engine::Texture2D Draw(const BinaryMatrix& fog, const BinaryMatrix& vision,
                                  const std::vector<FogMapDot>& dots,
                                  const std::vector<engine::Vector3>& footprint);
};
