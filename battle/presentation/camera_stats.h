#pragma once
// What the battle run reports of the camera and the weather: game seconds from the last
// SwitchView to its arrival at the fight view (negative: none arrived, or no battle camera), the
// weather id shown last (0: none) and the weather sounds played.

#include <cstdint>

namespace BattlePresentation {

struct CameraStats {
    float arrival = -1.0f;
    std::int32_t weather = 0;
    std::int32_t sounds = 0;
};

// Zeros (arrival -1) for what this library does not answer.
CameraStats GetCameraStats();

}  // namespace BattlePresentation
