#pragma once
// Colours written as HTML texts: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hex digits in either case) and
// the basic colour names ("red", "white", "grey" ...; case ignored).

#include <string_view>

#include "platform/math/color.h"

namespace engine {

struct ColorUtility {
    ColorUtility() = delete;

    // False, with `color` unchanged, for any other text.
    static bool TryParseHtmlString(std::string_view text, Color& color);
};

}  // namespace engine
