#pragma once
// The terrain of the world map drawn as one instance per grid cell, culled on the GPU: the kernel
// "CSMain" of the culling shader appends the ids of the cells inside the camera's view volume to
// an append buffer whose counter becomes the instance count of one indirect draw. The kernel runs
// only when the camera moved or turned; the draw is issued every frame. Tinted by day and night.
// Main thread; the GPU buffers are the engine stand-in's.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "config/area_data.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/math/geometry_utility.h"
#include "platform/math/plane.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector4.h"
#include "platform/render/camera.h"
#include "platform/render/compute_buffer.h"
#include "platform/render/compute_shader.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "worldmap/elements/base/environment_receivers.h"

namespace Game::DB {
class gridInfo_tb;
}

namespace gpu_render {

// The five indirect arguments of a sub-mesh drawn `instances` times.
std::array<std::uint32_t, 5> DrawArguments(const engine::Mesh& mesh, int subMeshIndex,
                                           std::uint32_t instances);
// The camera's six planes (the engine's order) with their normals turned out of the view volume,
// as (-normal, -distance).
std::array<engine::Vector4, 6> OutwardFrustumPlanes(const engine::Camera& camera);
// The stand-ins for a template that names no mesh or material: a unit quad (one sub-mesh of six
// indices) and a blank material of the render's own.
void FillDrawAssets(std::shared_ptr<engine::Mesh>& mesh, std::shared_ptr<engine::Material>& material);

// One culling pass of an instanced render (its fields named alike): when the camera moved or
// turned since the last pass, the kernel appends the visible instance ids again and their count
// becomes the draw's instance count.
template <class Render>
void CullOnGpu(Render& r, engine::Camera& camera) {
    engine::Transform* t = camera.GetTransform();
    if (t->Position() == r.cameraLastPosition && t->Rotation() == r.cameraLastQuaternion) return;
    r.cameraFrustumPlanes = engine::GeometryUtility::CalculateFrustumPlanes(camera.CullingMatrix());
    r.frustumPlanes = OutwardFrustumPlanes(camera);
    r.visibleIDsBuffer->SetCounterValue(0);
    r.cullingShader->SetVectorArray("_FrustumPlanes", {r.frustumPlanes.begin(), r.frustumPlanes.end()});
    std::uint32_t x = 1, y = 1, z = 1;
    r.cullingShader->GetKernelThreadGroupSizes(r.kernel, x, y, z);
    const int groups = static_cast<int>((static_cast<std::uint32_t>(r.instanceCount) + x - 1) / x);
    r.cullingShader->Dispatch(r.kernel, groups, 1, 1);
    engine::ComputeBuffer::CopyCount(*r.visibleIDsBuffer, *r.argsBuffer, 4);
    r.cameraLastPosition = t->Position();
    r.cameraLastQuaternion = t->Rotation();
}

}  // namespace gpu_render

class MapGridRender : public engine::MonoBehaviour, public IDayNight {
public:
    struct Parameter {
        float maskIndex1 = 0.0f;
        float maskIndex2 = 0.0f;
        float elementIndex1 = 0.0f;
        float elementIndex2 = 0.0f;
        float elementIndex3 = 0.0f;
        float rotate1 = 0.0f;
        float rotate2 = 0.0f;
    };
    static_assert(sizeof(Parameter) == 28);

    MapGridRender() = default;
    MapGridRender(const MapGridRender& other);

    // Builds every buffer and starts drawing. A missing table or camera, or a table lacking a
    // key below its count (or a record with fewer than three element types), is logged and
    // leaves the render uninitialised with no buffers.
    void Initialize(engine::Camera* camera, const Game::DB::gridInfo_tb* tb, Game::DB::SceneType sceneType);
    void DayNightChange(DayNightEnum dayNight, float dayNightRatio) override;
    // False (logged, `out` untouched) when a key below the count is missing or malformed.
    static bool PretreatmentDataForWorldMap(const Game::DB::gridInfo_tb& tb, std::vector<Parameter>& out);
    static bool PretreatmentDataForOther(const Game::DB::gridInfo_tb& tb, std::vector<Parameter>& out);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Set in the scene (the templates "MapGridPrefab", "MapGridPrefab_King").
    bool clipping = true;
    engine::Vector3 boundMin{};
    engine::Vector3 boundMax{};
    std::shared_ptr<engine::ComputeShader> cullingShader;
    std::shared_ptr<engine::Mesh> mesh;
    int subMeshIndex = 0;
    std::shared_ptr<engine::Material> material;

    // State, read by tests.
    std::array<std::uint32_t, 5> args{};
    engine::ComputeBufferPtr argsBuffer;
    engine::ComputeBufferPtr parametersBuffer;
    engine::ComputeBufferPtr visibleIDsBuffer;
    engine::Ref<engine::Camera> cullingCamera;
    int kernel = 0;
    std::array<engine::Plane, 6> cameraFrustumPlanes{};
    std::array<engine::Vector4, 6> frustumPlanes{};
    std::int32_t instanceCount = 0;
    engine::Vector3 cameraLastPosition{};
    engine::Quaternion cameraLastQuaternion{0.0f, 0.0f, 0.0f, 0.0f};
    int m_mainColorID = 0;
    bool isInit = false;

private:
    void ReleaseBuffers();
    void Cull(engine::Camera& camera);
    bool m_dayNightRegistered = false;
};
