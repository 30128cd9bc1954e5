#pragma once
// One vertex of a UI mesh: where it is, its colour, four texture coordinates and the normal and
// tangent that shaders may read as extra channels (a canvas passes only the channels it carries).

#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"

namespace engine {

struct UIVertex {
    Vector3 position{};
    Color32 color{255, 255, 255, 255};
    Vector4 uv0{};
    Vector4 uv1{};
    Vector4 uv2{};
    Vector4 uv3{};
    Vector3 normal{0.0f, 0.0f, -1.0f};
    Vector4 tangent{1.0f, 0.0f, 0.0f, -1.0f};

    // A white vertex at the origin: what a fresh vertex starts as.
    static UIVertex SimpleVert() { return UIVertex{}; }
};

}  // namespace engine
