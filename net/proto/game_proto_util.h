#pragma once
// Server plane positions as world positions (y up; the plane's y runs along the world's -z).

#include "net/proto/position_2d.h"
#include "platform/math/vector3.h"

class GameProtoUtil {
public:
    // (p.x, 0, -p.y); a coordinate that is not a number becomes 0.
    static engine::Vector3 ToVector3(const Position2D& p);
    // (p.x / 100, 0, p.y / -100); a coordinate that is not a number becomes 0.
    static engine::Vector3 ToVector3(const ArgpPosition2D& p);
    // (v.x * 100, v.z * -100).
    static ArgpPosition2D ToArgpPosition(const engine::Vector3& v);
};
