#pragma once
// Number and vector texts of the replay dump: float32 in its general form, vectors as "(x, y, z)".

#include <cstdint>
#include <string>

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace ReplayText {
std::string Num(float v);
std::string Vec(const engine::Vector3& v);
std::string Quat(const engine::Quaternion& q);
}  // namespace ReplayText
