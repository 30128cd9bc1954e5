#pragma once
// Every road point of the world map drawn as one instance, culled on the GPU in the scheme of the
// grid render, with one state per point (0 to 3) that the map writes through the status handle
// Initialize hands out, a point scale and a point interval. Main thread.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/plane.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector4.h"
#include "platform/render/camera.h"
#include "platform/render/compute_buffer.h"
#include "platform/render/compute_shader.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

// The map's view of a road render's states. Writes are clamped to the array and dropped once the
// render that issued it was disabled or initialised again, so the map can never write into an
// array the render no longer owns.
class RoadRenderStatus {
public:
    RoadRenderStatus() = default;
    explicit RoadRenderStatus(std::weak_ptr<std::vector<std::int32_t>> states)
        : m_states(std::move(states)) {}

    // Sets [start, end) to type; false when nothing was written (gone, or an empty range).
    bool SetRange(std::int32_t start, std::int32_t end, std::int32_t type);
    bool IsValid() const { return !m_states.expired(); }
    // 0 once gone.
    std::int32_t Length() const;
    // -1 outside the array or once gone.
    std::int32_t Get(std::int32_t index) const;

private:
    std::weak_ptr<std::vector<std::int32_t>> m_states;
};

class RoadRender : public engine::MonoBehaviour {
public:
    RoadRender() = default;
    RoadRender(const RoadRender& other);

    // Builds the buffers for the points; a missing camera ("camera is null") or no points
    // ("points is null or empty") is logged and the render goes on (no camera: no culling; no
    // points: nothing drawn). The new states are all 3.
    RoadRenderStatus Initialize(engine::Camera* camera, const std::vector<engine::Vector3>& points);
    void UpdateBuffers(const std::vector<engine::Vector3>& matrices);
    // Uploads the states and the interval ("not init" before Initialize).
    void UpdateStatus();
    void StatuDirty() { isStatuDirty = true; }
    void RresetScale(float scale);
    void RresetInterval(std::int32_t value);

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Set in the scene (the template "RoadPrefab").
    bool clipping = true;
    std::shared_ptr<engine::ComputeShader> cullingShader;
    std::shared_ptr<engine::Mesh> mesh;
    int subMeshIndex = 0;
    std::shared_ptr<engine::Material> material;

    // State, read by tests.
    std::array<std::uint32_t, 5> args{};
    engine::ComputeBufferPtr argsBuffer;
    engine::ComputeBufferPtr allMatricesBuffer;
    engine::ComputeBufferPtr visibleIDsBuffer;
    engine::ComputeBufferPtr statusBuffer;
    engine::Ref<engine::Camera> cullingCamera;
    int kernel = 0;
    std::array<engine::Plane, 6> cameraFrustumPlanes{};
    std::array<engine::Vector4, 6> frustumPlanes{};
    std::int32_t instanceCount = 0;
    int scaleID = 0;
    int intervalID = 0;
    engine::Vector3 cameraLastPosition{};
    engine::Quaternion cameraLastQuaternion{0.0f, 0.0f, 0.0f, 0.0f};
    bool isInit = false;
    bool isStatuDirty = true;
    std::int32_t interval = 1;
    int statusUploads = 0;  // uploads so far (tests)

    const std::vector<std::int32_t>* status() const { return m_status.get(); }

private:
    void ReleaseBuffers();
    void Cull(engine::Camera& camera);

    std::shared_ptr<std::vector<std::int32_t>> m_status;  // owned; handles hold weak views
};
