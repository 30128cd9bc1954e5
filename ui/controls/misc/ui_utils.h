#pragma once
// Null-safe activation and button captions; the grey-out luminance of colours.

#include <string>
#include <string_view>

#include "platform/math/color.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

class UIUtils {
public:
    UIUtils() = delete;

    // Nothing for none.
    static void SetActive(engine::GameObject* obj, bool isActive);
    static void SetActive(engine::Component* obj, bool isActive);
    // The first text label on the component's object or below it; empty (and nothing set) without one.
    static std::string GetButtonText(engine::Component* component);
    static void SetButtonText(engine::Component* component, std::string_view value);
};

class UIExUtil {
public:
    UIExUtil() = delete;

    // Luminance weights for greying a colour, and the grey levels used at and beyond the ends.
    static constexpr engine::Color GREY_COLOR{0.299f, 0.587f, 0.114f, 1.0f};
    static constexpr float RATIO_UPPER = 0.9f;
    static constexpr float RATIO_LOWER = 0.2f;

    // r·r + g·g + b·b; alpha ignored.
    static float ColorDot(engine::Color a, engine::Color b) { return a.r * b.r + a.g * b.g + a.b * b.b; }
};
