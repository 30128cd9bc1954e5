#pragma once

// Padding or margin around a rect, in whole units. An aggregate of four ints in this order
// (stored byte-wise elsewhere): RectOffset{left, right, top, bottom}.

#include "platform/math/rect.h"

namespace engine {

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    constexpr int Horizontal() const { return left + right; }
    constexpr int Vertical() const { return top + bottom; }

    // Grows rect by the offsets (top is toward smaller y, as in GUI space).
    constexpr Rect Add(const Rect& rect) const {
        return {rect.x - static_cast<float>(left), rect.y - static_cast<float>(top),
                rect.width + static_cast<float>(left + right),
                rect.height + static_cast<float>(top + bottom)};
    }
    // Shrinks rect by the offsets.
    constexpr Rect Remove(const Rect& rect) const {
        return {rect.x + static_cast<float>(left), rect.y + static_cast<float>(top),
                rect.width - static_cast<float>(left + right),
                rect.height - static_cast<float>(top + bottom)};
    }

    friend constexpr bool operator==(const RectOffset& a, const RectOffset& b) {
        return a.left == b.left && a.right == b.right && a.top == b.top && a.bottom == b.bottom;
    }
    friend constexpr bool operator!=(const RectOffset& a, const RectOffset& b) { return !(a == b); }
};

}  // namespace engine
