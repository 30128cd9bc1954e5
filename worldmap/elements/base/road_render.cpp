/*
 * Draws one instance per road point with the same culling pass and indirect draw as the grid
 * render, plus a state for each point. Initialize builds the buffers, creates the state array and
 * returns a handle that refers to it weakly. The map writes states through that handle, and Update
 * uploads them before it culls and draws. Disabling or destroying the render drops both the
 * buffers and the array, so drawing again takes a new Initialize.
 */
#include "worldmap/elements/base/road_render.h"

#include <algorithm>
#include <limits>
#include <string>

#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/math/geometry_utility.h"
#include "platform/render/graphics.h"
#include "platform/render/shader.h"
#include "worldmap/elements/base/map_grid_render.h"

// Locking keeps the array alive for the whole write. With 10 states, (-2, 4) writes 0 to 3, (8,
// 50) writes 8 and 9, and (5, 5) writes nothing and returns false.
bool RoadRenderStatus::SetRange(std::int32_t start, std::int32_t end, std::int32_t type) {
    const auto states = m_states.lock();
    if (!states) return false;
    const auto n = static_cast<std::int64_t>(states->size());
    const std::int64_t from = std::clamp<std::int64_t>(start, 0, n);
    const std::int64_t to = std::clamp<std::int64_t>(end, 0, n);
    if (from >= to) return false;
    std::fill(states->begin() + from, states->begin() + to, type);
    return true;
}

std::int32_t RoadRenderStatus::Length() const {
    const auto states = m_states.lock();
    return states ? static_cast<std::int32_t>(states->size()) : 0;
}

std::int32_t RoadRenderStatus::Get(std::int32_t index) const {
    const auto states = m_states.lock();
    // The negative test has to precede the cast, which would turn -1 into a huge index.
    if (!states || index < 0 || static_cast<std::size_t>(index) >= states->size()) return -1;
    return (*states)[static_cast<std::size_t>(index)];
}

// The state array is not copied, so existing handles keep writing to the original render only.
RoadRender::RoadRender(const RoadRender& other)
    : engine::MonoBehaviour(other),
      clipping(other.clipping),
      cullingShader(other.cullingShader),
      mesh(other.mesh),
      subMeshIndex(other.subMeshIndex),
      material(other.material) {}

void RoadRender::ReleaseBuffers() {
    for (engine::ComputeBufferPtr* b : {&argsBuffer, &allMatricesBuffer, &visibleIDsBuffer, &statusBuffer}) {
        if (*b) (*b)->Release();
        b->reset();
    }
}

RoadRenderStatus RoadRender::Initialize(engine::Camera* camera, const std::vector<engine::Vector3>& points) {
    RW_PATCH(RoadRender, Initialize, camera, points);
    engine::Debug::LogError("Initialize" + std::to_string(points.size()));
    if (!camera) engine::Debug::LogError("camera is null");
    if (points.empty()) engine::Debug::LogError("points is null or empty");
    cullingCamera = engine::Ref<engine::Camera>(camera);
    UpdateBuffers(points);
    // The old array goes: every handle to it stops writing.
    m_status.reset();
    // Set even when there are no points; Update then stops at the missing argsBuffer.
    isInit = true;
    // One state per point, matching the size of statusBuffer, because UpdateStatus uploads the
    // whole array.
    m_status = std::make_shared<std::vector<std::int32_t>>(points.size(), 3);
    isStatuDirty = true;
    return RoadRenderStatus(m_status);
}

void RoadRender::UpdateBuffers(const std::vector<engine::Vector3>& matrices) {
    RW_PATCH(RoadRender, UpdateBuffers, matrices);
    ReleaseBuffers();
    instanceCount = static_cast<std::int32_t>(matrices.size());
    // An all-zero quaternion equals no real rotation, so the next culling pass runs even if the
    // camera stood still. Without it the new id list would stay unfilled while the draw already
    // has the full instance count.
    cameraLastPosition = {};
    cameraLastQuaternion = {0.0f, 0.0f, 0.0f, 0.0f};
    // No points: no buffer can hold them, and nothing is drawn.
    if (matrices.empty() || !cullingShader) {
        if (!matrices.empty()) engine::Debug::LogError("RoadRender: no culling shader");
        return;
    }
    gpu_render::FillDrawAssets(mesh, material);
    argsBuffer = std::make_shared<engine::ComputeBuffer>(1, 20, engine::ComputeBufferType::IndirectArguments);
    args = gpu_render::DrawArguments(*mesh, subMeshIndex, static_cast<std::uint32_t>(instanceCount));
    argsBuffer->SetData(std::span<const std::uint32_t>(args));

    // 12 bytes are the three floats of one position.
    allMatricesBuffer = std::make_shared<engine::ComputeBuffer>(instanceCount, 12);
    allMatricesBuffer->SetData(matrices);
    material->SetBuffer("_AllPositionBuffer", allMatricesBuffer);

    visibleIDsBuffer =
        std::make_shared<engine::ComputeBuffer>(instanceCount, 4, engine::ComputeBufferType::Append);
    // No kernel pass will fill the list, so every point is listed as visible up front.
    if (!clipping) {
        std::vector<std::uint32_t> ids(matrices.size());
        for (std::size_t i = 0; i < ids.size(); ++i)
            ids[i] = static_cast<std::uint32_t>(i);
        visibleIDsBuffer->SetData(ids);
    }
    material->SetBuffer("_VisibleIDsBuffer", visibleIDsBuffer);

    // Only created here; its contents come from UpdateStatus.
    statusBuffer = std::make_shared<engine::ComputeBuffer>(instanceCount, 4);
    material->SetBuffer("_StatusBuffer", statusBuffer);
    cullingShader->SetBuffer(kernel, "_AllPositionBuffer", allMatricesBuffer);
    cullingShader->SetBuffer(kernel, "_VisibleIDsBuffer", visibleIDsBuffer);
}

void RoadRender::UpdateStatus() {
    RW_PATCH(RoadRender, UpdateStatus);
    if (!isInit) {
        engine::Debug::LogError("not init");
        return;
    }
    if (!statusBuffer || !m_status) return;  // disabled since, or no points
    statusBuffer->SetData(*m_status);
    // No shader test is needed as long as the shader stays set: statusBuffer is created only after
    // UpdateBuffers has checked it.
    cullingShader->SetInt("_Interval", interval);
    ++statusUploads;
}

void RoadRender::RresetScale(float scale) {
    RW_PATCH(RoadRender, RresetScale, scale);
    if (material) material->SetFloat(scaleID, scale);
}

// Only stored here, and reaches the shader with the next UpdateStatus, whereas the scale goes
// straight to the material.
void RoadRender::RresetInterval(std::int32_t value) {
    RW_PATCH(RoadRender, RresetInterval, value);
    interval = value;
}

void RoadRender::Start() {
    RW_PATCH(RoadRender, Start);
    scaleID = engine::Shader::PropertyToID("_Scale");
    // UpdateBuffers binds to this index, which stays 0 if the kernel is not found.
    if (cullingShader && cullingShader->HasKernel("CSMain"))
        kernel = cullingShader->FindKernel("CSMain");
    else
        engine::Debug::LogError("RoadRender: the culling shader has no kernel CSMain");
    intervalID = engine::Shader::PropertyToID("_Interval");
}

void RoadRender::Cull(engine::Camera& camera) {
    gpu_render::CullOnGpu(*this, camera);
}

void RoadRender::Update() {
    RW_PATCH(RoadRender, Update);
    if (!isInit) return;
    if (isStatuDirty) UpdateStatus();
    if (!argsBuffer) return;  // no points, or disabled since Initialize
    // Without a camera the pass is skipped and the draw uses the ids and count already in the
    // buffers.
    if (engine::Camera* camera = cullingCamera.Get(); clipping && camera) Cull(*camera);
    const float huge = std::numeric_limits<float>::max();
    engine::Graphics::DrawMeshInstancedIndirect(mesh.get(), subMeshIndex, material.get(),
                                                engine::Bounds::FromCenterSize({}, {huge, huge, huge}),
                                                argsBuffer.get(), 0, false, false, GetGameObject()->Layer());
}

// isInit stays true, so after enabling again Update returns at the argsBuffer test until
// Initialize is called. Dropping the array makes every handle report itself invalid.
void RoadRender::OnDisable() {
    RW_PATCH(RoadRender, OnDisable);
    ReleaseBuffers();
    m_status.reset();
}

void RoadRender::OnDestroy() {
    RW_PATCH(RoadRender, OnDestroy);
    ReleaseBuffers();
    m_status.reset();
}
