#pragma once
// Drawing calls as state: a blit is recorded (source, destination, material, pass), the last
// kBlitsKept of them, and so is an indirect instanced draw with the instance count read from its
// argument buffer at draw time, for the code and tests that read what would have been drawn.

#include <cstddef>
#include <deque>
#include <memory>

#include "platform/core/ref.h"
#include "platform/math/bounds.h"
#include "platform/render/compute_buffer.h"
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

class Mesh;
class Camera;

struct IndirectDrawRecord {
    const Mesh* mesh = nullptr;
    int subMeshIndex = 0;
    Ref<Material> material;
    Bounds bounds{};
    // The five arguments at the draw's offset as the draw read them: index count, instance
    // count, index start, base vertex, start instance.
    std::uint32_t args[5] = {0, 0, 0, 0, 0};
    bool castShadows = false;
    bool receiveShadows = false;
    int layer = 0;
    Ref<Camera> camera;  // null: every camera
    int frame = 0;
    std::uint32_t InstanceCount() const { return args[1]; }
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

    static constexpr std::size_t kIndirectDrawsKept = 64;
    // The arguments must lie inside argsBuffer (20 bytes from argsOffset), else
    // std::out_of_range; a null mesh, material or buffer draws nothing and records nothing.
    static void DrawMeshInstancedIndirect(const Mesh* mesh, int subMeshIndex, Material* material,
                                          Bounds bounds, const ComputeBuffer* argsBuffer, int argsOffset = 0,
                                          bool castShadows = true, bool receiveShadows = true, int layer = 0,
                                          Camera* camera = nullptr);
    static const std::deque<IndirectDrawRecord>& IndirectDraws();
    static void ClearIndirectDraws();
};

}  // namespace engine
