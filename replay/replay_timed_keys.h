#pragma once
// Timed transform keys of playback: a key's value at the time of the frame that held it.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

// Their text: "Key Time=" with the time and the value, e.g. "Key Time=0.5,(1, 2, 3)".
struct ReplayPostion {
    float time = 0;
    engine::Vector3 postion;
    std::string ToString() const;
};

struct ReplayRotation {
    float time = 0;
    engine::Quaternion rotation;
    std::string ToString() const;
};

struct ReplayScale {
    float time = 0;
    engine::Vector3 scale;
    std::string ToString() const;
};

// Object index to its keys in time order.
using ReplayPostionTable = std::unordered_map<std::uint16_t, std::vector<ReplayPostion>>;
using ReplayRotationTable = std::unordered_map<std::uint16_t, std::vector<ReplayRotation>>;
using ReplayScaleTable = std::unordered_map<std::uint16_t, std::vector<ReplayScale>>;
