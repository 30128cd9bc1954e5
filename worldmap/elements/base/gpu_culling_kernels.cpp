/*
 * Decides on the CPU which grid cells and road points lie in view and appends their ids to the
 * visible buffer. Each kernel works in two stages: prepare reads the shader's buffers and values
 * once, then returns a function that captured them and is run per thread id. When an input is
 * unusable, prepare returns null instead of a thread function.
 */
#include "worldmap/elements/base/gpu_culling_kernels.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/math/vector3.h"

namespace gpu_render {
namespace {

// Positive means outside. Only the sign is used, so the planes need not be normalised.
float KernelPlaneDistance(const engine::Vector4& plane, float x, float y, float z) {
    return plane.x * x + plane.y * y + plane.z * z + plane.w;
}

}  // namespace

engine::ComputeKernel MapGridCullingKernel(std::uint32_t threadGroupX) {
    engine::ComputeKernel k;
    k.name = "CSMain";
    k.threadGroupX = threadGroupX;
    k.prepare = [](const engine::ComputeShader& shader, int kernel) -> engine::ComputeKernel::Thread {
        const engine::ComputeBufferPtr visible = shader.GetBuffer(kernel, "_VisibleIDsBuffer");
        if (!visible || !visible->IsValid()) return nullptr;
        const engine::Vector4 whrs = shader.GetVector("_WHRS");
        // A grid width from outside data: below one cell (or not a number) places nothing.
        if (!(whrs.x >= 1.0f && whrs.x <= 65536.0f)) return nullptr;
        const engine::Vector4 bmin = shader.GetVector("_BoundMin");
        const engine::Vector4 bmax = shader.GetVector("_BoundMax");
        const std::vector<engine::Vector4> planes = shader.GetVectorArray("_FrustumPlanes");
        // The fraction is cut off: a width of 10.5 gives 10 cells a row.
        const auto width = static_cast<std::uint32_t>(whrs.x);
        const auto cells = static_cast<std::uint32_t>(visible->count());
        return [=](std::uint32_t id, std::uint32_t, std::uint32_t) {
            if (id >= cells) return;
            const float s = whrs.w;
            // Rows run towards negative z. With width 10 and cell size 2, id 23 is column 3, row
            // 2: x from 6 to 8 and z from -6 to -4, before the bounds are added.
            const float cx = static_cast<float>(id % width);
            const float cy = static_cast<float>(id / width);
            const engine::Vector3 lo{cx * s + bmin.x, bmin.y, -(cy + 1.0f) * s + bmin.z};
            const engine::Vector3 hi{(cx + 1.0f) * s + bmax.x, bmax.y, -cy * s + bmax.z};
            for (const engine::Vector4& p : planes) {
                // The corner farthest inside: when even it lies outside, the whole box does.
                const float x = p.x > 0.0f ? lo.x : hi.x;
                const float y = p.y > 0.0f ? lo.y : hi.y;
                const float z = p.z > 0.0f ? lo.z : hi.z;
                // For the plane (1, 0, 0, -10), a box with x from 6 to 8 tests 6 - 10 = -4 and
                // stays; one from 12 to 14 tests 2 and is dropped. A box that merely touches the
                // plane stays.
                if (KernelPlaneDistance(p, x, y, z) > 0.0f) return;
            }
            visible->Append(id);
        };
    };
    return k;
}

engine::ComputeKernel RoadCullingKernel(std::uint32_t threadGroupX) {
    engine::ComputeKernel k;
    k.name = "CSMain";
    k.threadGroupX = threadGroupX;
    k.prepare = [](const engine::ComputeShader& shader, int kernel) -> engine::ComputeKernel::Thread {
        const engine::ComputeBufferPtr visible = shader.GetBuffer(kernel, "_VisibleIDsBuffer");
        const engine::ComputeBufferPtr points = shader.GetBuffer(kernel, "_AllPositionBuffer");
        if (!visible || !points || !visible->IsValid() || !points->IsValid()) return nullptr;
        const int interval = shader.GetInt("_Interval");
        const std::vector<engine::Vector4> planes = shader.GetVectorArray("_FrustumPlanes");
        // The shorter buffer sets the limit, so no id reads past the points.
        const auto count = static_cast<std::uint32_t>(std::min(points->count(), visible->count()));
        return [=](std::uint32_t id, std::uint32_t, std::uint32_t) {
            if (id >= count) return;
            // An interval of 3 keeps ids 0, 3, 6 and so on. Testing for more than 1 first also
            // keeps zero out of the modulo.
            if (interval > 1 && id % static_cast<std::uint32_t>(interval) != 0) return;
            std::array<float, 3> p{};
            // Points are three packed floats, 12 bytes each, so id 5 starts at byte 60. The stored
            // height is read but replaced by 0 in the test.
            points->GetBytes(static_cast<std::size_t>(id) * 12, std::as_writable_bytes(std::span(p)));
            for (const engine::Vector4& plane : planes)
                if (KernelPlaneDistance(plane, p[0], 0.0f, p[2]) > 0.0f) return;
            visible->Append(id);
        };
    };
    return k;
}

}  // namespace gpu_render
