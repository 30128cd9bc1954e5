#pragma once
// Easing curves: progress 0..1 in, eased progress out (0 at 0, 1 at 1). The 36 eases numbered as
// scripts pass them (0 Unset ... 35 InOutFlash), the standard Penner curves; the flash eases blink
// between start and end.

#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Unset = 0,  // the default ease (OutQuad)
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,  // the default of every tween
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

constexpr Ease kDefaultEase = Ease::OutQuad;
constexpr int kEaseCount = 36;

float EaseValue(Ease ease, float t);

// The ease of a script number (0..35); nothing for any other number.
std::optional<Ease> EaseFromNumber(int number);
// The ease of its name ("OutBack"); nothing for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace engine
