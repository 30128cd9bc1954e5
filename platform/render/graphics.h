#pragma once
// Drawing calls as state: a blit is recorded (source, destination, material, pass), the last
// kBlitsKept of them, for the code and tests that read what would have been drawn.

#include <cstddef>
#include <deque>

#include "platform/core/ref.h"
#include "platform/render/material.h"
#include "platform/render/render_texture.h"

namespace engine {

struct BlitRecord {
    Ref<RenderTexture> source;
    Ref<RenderTexture> destination;  // null: the screen
    Ref<Material> material;          // null: a plain copy
    int pass = -1;
    int frame = 0;  // Time::FrameCount() when it was made
};

class Graphics {
public:
    Graphics() = delete;

    static constexpr std::size_t kBlitsKept = 64;

    static void Blit(RenderTexture* source, RenderTexture* destination, Material* material = nullptr,
                     int pass = -1);
    // Oldest first.
    static const std::deque<BlitRecord>& Blits();
    static void ClearBlits();
};

}  // namespace engine
