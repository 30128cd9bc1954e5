#pragma once
// Points on curves for the arcs of dropped items and thrown effects.

#include "platform/math/vector3.h"

class BezierUtils {
public:
    BezierUtils() = delete;

    // (1 - t)^2 p0 + 2 (1 - t) t p1 + t^2 p2: a quadratic curve from p0 to p2 pulled toward p1,
    // despite the name. t is not clamped.
    static engine::Vector3 CalculateCubicBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1,
                                                     engine::Vector3 p2);
};
