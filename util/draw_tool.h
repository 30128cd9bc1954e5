#pragma once
// Debug and placement drawing: the filled rhombus the city shows under a building being placed.

#include <memory>
#include <vector>

#include "platform/core/transform.h"
#include "platform/math/color.h"
#include "platform/render/material.h"

class DrawTool {
public:
    DrawTool() = delete;

    // Gives parent's object a mesh of the rhombus footprint of width x height grid cells of `size`
    // (corners (0,0,0), top, right and bottom in the ground plane), shown in `color`. The first
    // call adds a mesh filter and renderer; later calls reuse them and only change the mesh, the
    // alpha property "_AlphaCon" and the colour. Null does nothing.
    static void DrawFillRhombus(engine::Transform* parent, std::int32_t width, std::int32_t height,
                                float size, engine::Color color);

private:
    // The first listed material of that colour; otherwise a new "Blend_Alpha" one, listed.
    static std::shared_ptr<engine::Material> MaterialOf(engine::Color color);

    static inline std::vector<std::shared_ptr<engine::Material>> s_materials;  // one per colour made
};
