#pragma once
// Points of the polygon clipping library (integers, scaled by 100) as engine vectors.

#include <polyclipping/clipper.hpp>

#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

class clipperEx {
public:
    clipperEx() = delete;

    static inline float ClipScale = 100.0f;

    // (X, Y) / 100.
    static engine::Vector2 ToVector2(const ClipperLib::IntPoint& point);
    // (X / 100, 0, Y / 100): a ground-plane position.
    static engine::Vector3 ToVector3(const ClipperLib::IntPoint& point);
    // (X / 100, Y / 100, 0): a vertex in the mesh plane.
    static engine::Vector3 ToMeshVector3(const ClipperLib::IntPoint& point);
};
