/*
 * Turns the grid table into one GPU instance per record and draws them all with a single indirect
 * call. Initialize converts the records, uploads them and binds the buffers; each Update may run a
 * culling pass that rewrites the list of visible ids and the instance count, then issues the draw.
 * Start looks up the kernel index that Initialize binds to, and until then that index is 0. The
 * three buffers are the shared state, and Update draws nothing without them. The helpers in
 * gpu_render also serve the road render.
 */
#include "worldmap/elements/base/map_grid_render.h"

#include <limits>
#include <string>

#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/math/geometry_utility.h"
#include "platform/render/graphics.h"
#include "platform/render/shader.h"
#include "worldmap/core/db/grid_info.h"
#include "worldmap/elements/base/element_renderer_setting.h"
#include "worldmap/elements/base/season_mgr.h"

namespace gpu_render {

// The order is the one an indirect indexed draw reads: index count, instance count, first index,
// base vertex, first instance. With sub-meshes of 6 and 12 indices, sub-mesh 1 drawn 100 times
// gives {12, 100, 6, 0, 0}. The instance count sits at byte 4, where the culling pass copies its
// own count. An index outside the mesh gives an index count of 0, so nothing is drawn.
std::array<std::uint32_t, 5> DrawArguments(const engine::Mesh& mesh, int subMeshIndex,
                                           std::uint32_t instances) {
    std::uint32_t start = 0;
    for (int i = 0; i < subMeshIndex && i < mesh.SubMeshCount(); ++i)
        start += static_cast<std::uint32_t>(mesh.GetTriangles(i).size());
    const std::uint32_t indices = subMeshIndex >= 0 && subMeshIndex < mesh.SubMeshCount()
                                      ? static_cast<std::uint32_t>(mesh.GetTriangles(subMeshIndex).size())
                                      : 0u;
    return {indices, instances, start, 0u, 0u};
}

// Negating all four components keeps the plane in place and flips its sign, so a point is outside
// when dot(xyz, p) + w is positive. A plane (0, 0, 1) with distance -5 keeps z >= 5; it becomes
// (0, 0, -1, 5), and a point at z = 3 gives 2, outside.
std::array<engine::Vector4, 6> OutwardFrustumPlanes(const engine::Camera& camera) {
    const std::array<engine::Plane, 6> planes =
        engine::GeometryUtility::CalculateFrustumPlanes(camera.CullingMatrix());
    std::array<engine::Vector4, 6> out{};
    for (std::size_t i = 0; i < 6; ++i)
        out[i] = {-planes[i].normal.x, -planes[i].normal.y, -planes[i].normal.z, -planes[i].distance};
    return out;
}

// Both pointers are references to the render's own fields, so what is created here stays there and
// is reused by the next call. Assets already set are left alone.
void FillDrawAssets(std::shared_ptr<engine::Mesh>& mesh, std::shared_ptr<engine::Material>& material) {
    if (!mesh) {
        mesh = std::make_shared<engine::Mesh>("Quad");
        mesh->SetVertices({{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f}});
        // Both triangles wind the same way, with the cross product of their edges along +y;
        // reversing one would make it face the other way.
        mesh->SetTriangles({0, 2, 1, 0, 3, 2});
    }
    if (!material) material = std::make_shared<engine::Material>(nullptr);
}

}  // namespace gpu_render

namespace {

// Every key below the count, each with its three element types; else the missing key is logged.
bool MapGridRenderRecords(const Game::DB::gridInfo_tb& tb, std::vector<MapGridRender::Parameter>& out,
                          bool worldMap) {
    const auto n = static_cast<std::int32_t>(tb.Count());
    // Record k goes to slot k, so an instance id is also the table key.
    std::vector<MapGridRender::Parameter> records(static_cast<std::size_t>(n));
    Game::DB::gridInfo g;
    for (std::int32_t k = 0; k < n; ++k) {
        if (!tb.TryGetValue(k, g)) {
            engine::Debug::LogError("MapGridRender: the grid table has no key " + std::to_string(k) + " of " +
                                    std::to_string(n));
            return false;
        }
        if (g.elementType.size() < 3) {
            engine::Debug::LogError("MapGridRender: the grid record " + std::to_string(k) +
                                    " has fewer than three element types");
            return false;
        }
        MapGridRender::Parameter& p = records[static_cast<std::size_t>(k)];
        const float e0 = g.elementType[0], e1 = g.elementType[1], e2 = g.elementType[2];
        p.maskIndex1 = g.maskId1;
        p.maskIndex2 = g.maskId2;
        // Outside the world map the types pass through unchanged. On the world map each type owns
        // two neighbouring indices, 2e and 2e + 1.
        if (!worldMap) {
            p.elementIndex1 = e0;
            p.elementIndex2 = e1;
            p.elementIndex3 = e2;
        } else if (g.elementType[0] == g.elementType[1]) {
            // Equal first and second types ignore the third: type 3 gives 6, 7, 6.
            p.elementIndex1 = 2.0f * e0;
            p.elementIndex2 = 2.0f * e0 + 1.0f;
            p.elementIndex3 = 2.0f * e0;
        } else {
            // Otherwise each type takes its odd index: types 1, 2, 3 give 3, 5, 7.
            p.elementIndex1 = 2.0f * e0 + 1.0f;
            p.elementIndex2 = 2.0f * e1 + 1.0f;
            p.elementIndex3 = 2.0f * e2 + 1.0f;
        }
        // Rotations are stored in quarters: 3 becomes 0.75.
        p.rotate1 = static_cast<float>(g.rotation1) * 0.25f;
        p.rotate2 = static_cast<float>(g.rotation2) * 0.25f;
    }
    // Handing over only here keeps the caller's list unchanged on either failure above.
    out = std::move(records);
    return true;
}

}  // namespace

// Copies the scene settings only. Buffers, camera, kernel index, isInit and the day and night
// registration keep their defaults, so a copy needs its own Start and Initialize. Sharing buffers
// would let one render release those the other still draws from. The shader, mesh and material are
// shared, not cloned.
MapGridRender::MapGridRender(const MapGridRender& other)
    : engine::MonoBehaviour(other),
      IDayNight(other),
      clipping(other.clipping),
      boundMin(other.boundMin),
      boundMax(other.boundMax),
      cullingShader(other.cullingShader),
      mesh(other.mesh),
      subMeshIndex(other.subMeshIndex),
      material(other.material) {}

bool MapGridRender::PretreatmentDataForWorldMap(const Game::DB::gridInfo_tb& tb,
                                                std::vector<Parameter>& out) {
    RW_PATCH_STATIC(MapGridRender, PretreatmentDataForWorldMap, tb, out);
    return MapGridRenderRecords(tb, out, true);
}

bool MapGridRender::PretreatmentDataForOther(const Game::DB::gridInfo_tb& tb, std::vector<Parameter>& out) {
    RW_PATCH_STATIC(MapGridRender, PretreatmentDataForOther, tb, out);
    return MapGridRenderRecords(tb, out, false);
}

// Resetting each pointer after its release makes a second call harmless and lets Update see from
// argsBuffer that there is nothing to draw.
void MapGridRender::ReleaseBuffers() {
    for (engine::ComputeBufferPtr* b : {&argsBuffer, &parametersBuffer, &visibleIDsBuffer}) {
        if (*b) (*b)->Release();
        b->reset();
    }
}

void MapGridRender::Initialize(engine::Camera* camera, const Game::DB::gridInfo_tb* tb,
                               Game::DB::SceneType sceneType) {
    RW_PATCH(MapGridRender, Initialize, camera, tb, sceneType);
    engine::Debug::LogError("MapGridRender.Initialize");
    if (!tb) {
        engine::Debug::LogError("gridInfo_tb is null");
        return;
    }
    if (!camera) {
        engine::Debug::LogError("camera is null");
        return;
    }
    // Needed even with clipping off, because the id buffer and the vectors below are set on this
    // shader regardless.
    if (!cullingShader) {
        engine::Debug::LogError("MapGridRender: no culling shader");
        return;
    }
    // Has to come before DrawArguments and the SetBuffer calls, which dereference the mesh and the
    // material.
    gpu_render::FillDrawAssets(mesh, material);
    std::vector<Parameter> records;
    const bool built = sceneType == Game::DB::SceneType::WorldMap ? PretreatmentDataForWorldMap(*tb, records)
                                                                  : PretreatmentDataForOther(*tb, records);
    // An empty table converts successfully to no records, so it is caught and logged separately
    // here.
    if (!built || records.empty()) {
        if (built) engine::Debug::LogError("MapGridRender: the grid table is empty");
        // Downloaded data that does not hold together: nothing is drawn from it.
        ReleaseBuffers();
        isInit = false;
        return;
    }
    cullingCamera = engine::Ref<engine::Camera>(camera);
    instanceCount = static_cast<std::int32_t>(records.size());

    ReleaseBuffers();
    // One element of 20 bytes holds the five 32-bit arguments.
    argsBuffer = std::make_shared<engine::ComputeBuffer>(1, 20, engine::ComputeBufferType::IndirectArguments);
    args = gpu_render::DrawArguments(*mesh, subMeshIndex, static_cast<std::uint32_t>(instanceCount));
    argsBuffer->SetData(std::span<const std::uint32_t>(args));

    parametersBuffer = std::make_shared<engine::ComputeBuffer>(instanceCount, 28);
    parametersBuffer->SetData(records);
    material->SetBuffer("_ParametersBuffer", parametersBuffer);
    engine::Debug::LogError("instanceCount:" + std::to_string(instanceCount));

    // The capacity is the full instance count, so the kernel has room even when every cell is
    // visible.
    visibleIDsBuffer =
        std::make_shared<engine::ComputeBuffer>(instanceCount, 4, engine::ComputeBufferType::Append);
    // With clipping off the kernel never runs, so the list is filled once with 0, 1, 2 and so on,
    // and the draw keeps the full instance count from args.
    if (!clipping) {
        std::vector<std::uint32_t> ids(static_cast<std::size_t>(instanceCount));
        for (std::size_t i = 0; i < ids.size(); ++i)
            ids[i] = static_cast<std::uint32_t>(i);
        visibleIDsBuffer->SetData(ids);
    }
    material->SetBuffer("_VisibleIDsBuffer", visibleIDsBuffer);

    const engine::Vector4 whrs{static_cast<float>(tb->Size.x), static_cast<float>(tb->Size.y), 90.0f, 20.0f};
    material->SetVector("_WHRS", whrs);
    cullingShader->SetBuffer(kernel, "_VisibleIDsBuffer", visibleIDsBuffer);
    cullingShader->SetVector("_BoundMin", {boundMin.x, boundMin.y, boundMin.z, 0.0f});
    cullingShader->SetVector("_BoundMax", {boundMax.x, boundMax.y, boundMax.z, 0.0f});
    cullingShader->SetVector("_WHRS", whrs);
    // Set last, so Update starts drawing only once every buffer is bound.
    isInit = true;
}

void MapGridRender::Start() {
    RW_PATCH(MapGridRender, Start);
    m_mainColorID = engine::Shader::PropertyToID("_MainColor");
    if (cullingShader && cullingShader->HasKernel("CSMain"))
        kernel = cullingShader->FindKernel("CSMain");
    else
        engine::Debug::LogError("MapGridRender: the culling shader has no kernel CSMain");
    // Registering comes after the colour property id is known, since DayNightChange uses that id.
    DayNightMgr::Instance().AddElement(this);
    m_dayNightRegistered = true;
}

// The shared pass reads and writes this class's public fields by name, so renaming one breaks it.
// It rounds the thread groups up: 1000 instances at 64 per group make (1000 + 63) / 64 = 16
// groups.
void MapGridRender::Cull(engine::Camera& camera) {
    gpu_render::CullOnGpu(*this, camera);
}

void MapGridRender::Update() {
    RW_PATCH(MapGridRender, Update);
    if (!isInit || !argsBuffer) return;
    // A camera gone since Initialize: the last visible set is drawn on.
    if (engine::Camera* camera = cullingCamera.Get(); clipping && camera) Cull(*camera);
    // Practically unlimited bounds keep the engine from dropping the whole draw; the kernel does
    // the culling per cell.
    const float huge = std::numeric_limits<float>::max();
    engine::Graphics::DrawMeshInstancedIndirect(mesh.get(), subMeshIndex, material.get(),
                                                engine::Bounds::FromCenterSize({}, {huge, huge, huge}),
                                                argsBuffer.get(), 0, false, false, GetGameObject()->Layer());
}

// Does not depend on isInit: a material set in the scene is tinted even before Initialize, while a
// change that arrives with no material is dropped.
void MapGridRender::DayNightChange(DayNightEnum dayNight, float dayNightRatio) {
    RW_PATCH(MapGridRender, DayNightChange, dayNight, dayNightRatio);
    const ElementRendererSetting* cfg = ElementRendererSetting::CurrentCfg();
    if (!cfg || !material) return;
    material->SetColor(m_mainColorID,
                       cfg->InternalCity.GetColor(SeasonMgr::Instance().CurrentSeason(), dayNightRatio));
}

void MapGridRender::OnDestroy() {
    RW_PATCH(MapGridRender, OnDestroy);
    ReleaseBuffers();
    // The manager was given a raw pointer to this object, so it has to be removed before the
    // object goes; the flag skips this if Start never ran.
    if (m_dayNightRegistered) DayNightMgr::Instance().RemoveElement(this);
    m_dayNightRegistered = false;
}
