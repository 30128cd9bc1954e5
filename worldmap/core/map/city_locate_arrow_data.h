#pragma once
// The data of the arrow control when it comes from native code: the city's slot and the margins
// (top in x, bottom in y, left in width, right in height).

#include <cstdint>
#include <optional>

#include "platform/math/rect.h"

struct CityLocateArrowData {
    std::int32_t slotId = 0;
    std::optional<engine::Rect> rect;
};
