#pragma once
// One finger on the screen as a frame reports it.

#include "platform/math/vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{};       // screen pixels, origin bottom left
    Vector2 deltaPosition{};  // since the finger's previous frame; zero when it began
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
