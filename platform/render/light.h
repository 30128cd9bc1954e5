#pragma once
// A scene light: its kind, colour and intensity. Nothing is lit headless; the values are kept for
// the code and tests that read them.

#include "platform/core/component.h"
#include "platform/math/color.h"

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };

class Light : public Component {
public:
    Light() = default;
    Light(const Light& other) = default;
    ~Light() override = default;

    LightType type = LightType::Directional;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float intensity = 1.0f;
    float range = 10.0f;
};

}  // namespace engine
