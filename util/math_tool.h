#pragma once
// Angles, turns and distances in the ground plane (x and z; y is height), in degrees.

#include "platform/math/vector3.h"

namespace WorldMapSystem {

class MathTool {
public:
    MathTool() = delete;

    // The heading of the direction: +z is 0, +x is 90 (from -90 up to below 270).
    static float ToAngle(engine::Vector3 direct);
    // (0, yaw, 0) with the yaw of the direction in 0 up to below 360.
    static engine::Vector3 GetDirectAngle(engine::Vector3 direct);
    // The vector turned by `angle` about the vertical axis (from +x toward -z for positive angles).
    static engine::Vector3 RotateInXZ(engine::Vector3 vector, float angle);
    // The squared ground-plane distance; heights are ignored.
    static float SqrMagnitude(engine::Vector3 from, engine::Vector3 to);
};

}  // namespace WorldMapSystem
