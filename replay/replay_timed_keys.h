#pragma once
// Timed transform keys of playback: a key's value at the time of the frame that held it.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

struct ReplayPostion {
    float time = 0;
    engine::Vector3 postion;
};

struct ReplayRotation {
    float time = 0;
    engine::Quaternion rotation;
};

struct ReplayScale {
    float time = 0;
    engine::Vector3 scale;
};

// Object index to its keys in time order.
using ReplayPostionTable = std::unordered_map<std::uint16_t, std::vector<ReplayPostion>>;
using ReplayRotationTable = std::unordered_map<std::uint16_t, std::vector<ReplayRotation>>;
using ReplayScaleTable = std::unordered_map<std::uint16_t, std::vector<ReplayScale>>;
