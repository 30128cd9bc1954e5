/*
 * Runs MapGridRender and RoadRender against kernels emulated on the CPU and checks the buffers,
 * dispatches and indirect draws they produce. A test makes a render with MakeGrid or MakeRoad,
 * calls Initialize to fill its buffers, then runs player frames, in which culling, status upload
 * and drawing take place. Visible ids are read back from the render's own buffer, and draws from a
 * global list that the fixture clears before and after each test. The kernel registry, content
 * root, settings and day-night manager are also shared between tests, so whoever changes them puts
 * them back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/io/text_asset.h"
#include "platform/render/graphics.h"
#include "platform/render/shader.h"
#include "platform/resource/asset_decoder.h"
#include "platform/resource/template_properties.h"
#include "platform/testing/lifecycle_tracer.h"
#include "platform/testing/scratch_dir.h"
#include "platform/testing/test_paths.h"
#include "worldmap/core/db/grid_info.h"
#include "worldmap/elements/base/element_renderer_setting.h"
#include "worldmap/elements/base/gpu_culling_kernels.h"
#include "worldmap/elements/base/map_grid_render.h"
#include "worldmap/elements/base/road_render.h"
#include "worldmap/elements/base/season_mgr.h"
#include "worldmap/elements/base/world_map_render_links.h"

namespace {

// The fields follow the order in which a record stores them after its id. Cells a test does not
// list are written with zeros.
struct GridCell {
    std::uint8_t mask1 = 0, rot1 = 0, mask2 = 0, rot2 = 0, e0 = 0, e1 = 0, e2 = 0;
};

// The raw grid table: 11 bytes a record (id, masks and rotations, three element types).
std::unique_ptr<Game::DB::gridInfo_tb> GridTable(int w, int h, const std::vector<GridCell>& cells,
                                                 int skipKey = -1) {
    std::vector<std::uint8_t> bytes;
    for (int id = 0; id < w * h; ++id) {
        // Leaves a hole in the table while its declared size stays w by h, so the record count no
        // longer matches the grid.
        if (id == skipKey) continue;
        const GridCell c =
            id < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(id)] : GridCell{};
        // The id goes into four bytes, lowest first, with the top one fixed at 0, so ids must stay
        // below 2^24. For example, 16223 is 0x3F5F and is written as 5F 3F 00 00. Shifts bind
        // tighter than &, so each byte is shifted down first and masked afterwards.
        const std::uint8_t rec[11] = {static_cast<std::uint8_t>(id & 0xff),
                                      static_cast<std::uint8_t>(id >> 8 & 0xff),
                                      static_cast<std::uint8_t>(id >> 16 & 0xff),
                                      0,
                                      c.mask1,
                                      c.rot1,
                                      c.mask2,
                                      c.rot2,
                                      c.e0,
                                      c.e1,
                                      c.e2};
        bytes.insert(bytes.end(), rec, rec + 11);
    }
    return std::make_unique<Game::DB::gridInfo_tb>(bytes, engine::Vector2Int{w, h}, 0, bytes.size());
}

// The two sub-meshes have different lengths, 9 and 6 indices, so a draw that takes the wrong one
// shows up in both its index count and its start index.
std::shared_ptr<engine::Mesh> QuadMesh() {
    auto mesh = std::make_shared<engine::Mesh>("quad");
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}});
    // Set before the triangles so that sub-mesh 1 exists when it is filled.
    mesh->SetSubMeshCount(2);
    mesh->SetTriangles({0, 1, 2, 0, 2, 3, 0, 1, 2}, 0);
    mesh->SetTriangles({0, 2, 3, 1, 2, 3}, 1);
    return mesh;
}

class GpuRenderTest : public engine::testing::PlayerTest {
protected:
    GpuRenderTest() {
        // The names are the link between these kernels and the ComputeShader objects made in
        // MakeGrid and MakeRoad; they must match for a dispatch to find its kernel. The 64 is the
        // group size that the expected group counts below are based on.
        engine::ComputeShader::RegisterKernels("GridCulling", {gpu_render::MapGridCullingKernel(64)});
        engine::ComputeShader::RegisterKernels("RoadCulling", {gpu_render::RoadCullingKernel(64)});
        engine::Graphics::ClearIndirectDraws();
        engine::GameObject* go = engine::GameObject::Create("MapCamera");
        camera = go->AddComponent<engine::Camera>();
        camera->SetAspect(16.0f / 9.0f);
        camera->SetFieldOfView(60.0f);
        camera->SetNearClipPlane(1.0f);
        camera->SetFarClipPlane(2000.0f);
        Pose({320.0f, 300.0f, -100.0f}, {50.0f, 10.0f, 0.0f});
    }
    // Registered kernels and recorded draws outlive the test that made them, so they are dropped
    // here for the next one.
    ~GpuRenderTest() override {
        engine::ComputeShader::UnregisterKernels("GridCulling");
        engine::ComputeShader::UnregisterKernels("RoadCulling");
        engine::Graphics::ClearIndirectDraws();
        ElementRendererSetting::ResetCurrent();  // the grid render's tint read it
    }
    void Pose(engine::Vector3 position, engine::Vector3 euler) {
        camera->GetTransform()->SetPosition(position);
        camera->GetTransform()->SetEulerAngles(euler);
    }
    // Sets the values a prefab would carry but does not call Initialize, because tests differ in
    // the table, camera and scene type they pass. The layer and sub-mesh index are non-zero so
    // that a render ignoring them would fail the draw checks.
    MapGridRender* MakeGrid(bool clipping = true) {
        engine::GameObject* go = engine::GameObject::Create("MapGridPrefab");
        go->SetLayer(9);
        auto* render = go->AddComponent<MapGridRender>();
        render->clipping = clipping;
        render->boundMin = {0.0f, -1.0f, 0.0f};
        render->boundMax = {0.0f, 4.0f, 0.0f};
        render->cullingShader = std::make_shared<engine::ComputeShader>("GridCulling");
        render->mesh = QuadMesh();
        render->subMeshIndex = 1;
        render->material = std::make_shared<engine::Material>(nullptr);
        return render;
    }
    // Leaves the sub-mesh index at the component's default, unlike the grid.
    RoadRender* MakeRoad(bool clipping = true) {
        auto* render = engine::GameObject::Create("RoadPrefab")->AddComponent<RoadRender>();
        render->clipping = clipping;
        render->cullingShader = std::make_shared<engine::ComputeShader>("RoadCulling");
        render->mesh = QuadMesh();
        render->material = std::make_shared<engine::Material>(nullptr);
        return render;
    }
    // The buffer has a fixed size and the counter tells how many leading entries the last culling
    // wrote; what lies beyond them must not be read as visible. A set is returned because the
    // order of ids does not matter to the tests.
    static std::set<std::uint32_t> VisibleIds(const engine::ComputeBuffer& ids) {
        const auto all = ids.GetData<std::uint32_t>();
        return {all.begin(), all.begin() + ids.CounterValue()};
    }
    // Looks at the latest draw, so it is meaningful while a single render is drawing. With no draw
    // it returns the largest uint32, which no expected count equals, instead of a 0 that could
    // pass for an empty draw.
    static std::uint32_t DrawnInstances() {
        const auto& draws = engine::Graphics::IndirectDraws();
        return draws.empty() ? 0xffffffffu : draws.back().InstanceCount();
    }

    engine::Camera* camera = nullptr;
};

TEST_F(GpuRenderTest, GridRecordsAndArgumentBytesAreExact) {
    struct Case {
        GridCell cell;
        Game::DB::SceneType scene;
        float e1, e2, e3, r1, r2;
    };
    // On the world map, types 5, 7 and 9 become 2n+1: 11, 15 and 19. When the first two types are
    // equal, as with 5 and 5, they become 10 and 11, and the third index follows the first, 10,
    // whatever its own type. Elsewhere the types pass through unchanged. Rotations are stored as
    // quarter turns, so 1 gives 0.25 and 3 gives 0.75.
    const Case cases[] = {
        {{1, 0, 2, 1, 5, 5, 9}, Game::DB::SceneType::WorldMap, 10, 11, 10, 0.0f, 0.25f},
        {{1, 2, 2, 3, 5, 7, 9}, Game::DB::SceneType::WorldMap, 11, 15, 19, 0.5f, 0.75f},
        {{1, 2, 2, 3, 5, 7, 9}, Game::DB::SceneType::KingMap, 5, 7, 9, 0.5f, 0.75f},
    };
    for (const Case& c : cases) {
        const auto tb = GridTable(1, 1, {c.cell});
        std::vector<MapGridRender::Parameter> out;
        ASSERT_TRUE(c.scene == Game::DB::SceneType::WorldMap
                        ? MapGridRender::PretreatmentDataForWorldMap(*tb, out)
                        : MapGridRender::PretreatmentDataForOther(*tb, out));
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].maskIndex1, 1.0f);
        EXPECT_EQ(out[0].maskIndex2, 2.0f);
        EXPECT_EQ(out[0].elementIndex1, c.e1);
        EXPECT_EQ(out[0].elementIndex2, c.e2);
        EXPECT_EQ(out[0].elementIndex3, c.e3);
        EXPECT_EQ(out[0].rotate1, c.r1);
        EXPECT_EQ(out[0].rotate2, c.r2);
    }

    MapGridRender* render = MakeGrid();
    // The table is a temporary that dies at the end of this statement, so everything checked below
    // was taken from it during the call.
    render->Initialize(camera, GridTable(2, 1, {{3, 1, 4, 2, 5, 7, 9}, {0, 0, 0, 0, 1, 1, 2}}).get(),
                       Game::DB::SceneType::WorldMap);
    ASSERT_TRUE(render->isInit);
    // Sub-mesh 1: 6 indices starting after sub-mesh 0's 9; two instances.
    const std::uint8_t argsGolden[20] = {6, 0, 0, 0, 2, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // The 20 bytes are five uint32 in the standard indirect-draw order: index count, instance
    // count, first index, base vertex, first instance.
    const auto& args = render->argsBuffer->Bytes();
    ASSERT_EQ(args.size(), 20u);
    EXPECT_EQ(std::memcmp(args.data(), argsGolden, 20), 0);
    // Cell 0 on the world map: 3, 4, 11, 15, 19, 0.25, 0.5 as float32 little-endian.
    const std::uint8_t paramGolden[28] = {0,    0,    0x40, 0x40, 0,    0,    0x80, 0x40, 0,    0,
                                          0x30, 0x41, 0,    0,    0x70, 0x41, 0,    0,    0x98, 0x41,
                                          0,    0,    0x80, 0x3e, 0,    0,    0,    0x3f};
    // Two cells of seven floats at four bytes each make 56. The comparison below covers the first
    // cell's 28 bytes.
    ASSERT_EQ(render->parametersBuffer->Bytes().size(), 56u);
    EXPECT_EQ(std::memcmp(render->parametersBuffer->Bytes().data(), paramGolden, 28), 0);
    EXPECT_EQ(render->material->GetBuffer("_ParametersBuffer"), render->parametersBuffer);
    // The first two components are the grid's width and height, 2 by 1.
    EXPECT_EQ(render->material->GetVector("_WHRS"), (engine::Vector4{2.0f, 1.0f, 90.0f, 20.0f}));
    EXPECT_EQ(render->cullingShader->GetVector("_BoundMin"), (engine::Vector4{0.0f, -1.0f, 0.0f, 0.0f}));
}

TEST_F(GpuRenderTest, TheGridCullsOnlyWhenTheCameraMovesAndDrawsEveryFrame) {
    MapGridRender* render = MakeGrid();
    const auto tb = GridTable(104, 156, {});
    engine::LogCapture log;
    render->Initialize(camera, tb.get(), Game::DB::SceneType::WorldMap);
    EXPECT_TRUE(log.Contains("MapGridRender.Initialize"));
    EXPECT_TRUE(log.Contains("instanceCount:16224"));
    player.RunFrame();
    // A reference to the live list, so the later size checks see new dispatches without fetching
    // it again.
    const auto& dispatches = render->cullingShader->Dispatches();
    ASSERT_EQ(dispatches.size(), 1u) << "the first frame always culls";
    // 104 by 156 is 16224 cells; divided by 64 that is 253.5, rounded up to 254 groups. The last
    // group is half full, so 32 of its slots have no cell.
    EXPECT_EQ(dispatches[0].groupsX, 254);
    EXPECT_EQ(dispatches[0].groupsY, 1);
    const std::uint32_t visible = render->visibleIDsBuffer->CounterValue();
    // Strictly between none and all: either extreme would also come from a kernel that rejects or
    // accepts everything.
    EXPECT_GT(visible, 0u);
    EXPECT_LT(visible, 16224u);
    // The culling result has to reach the draw arguments as the instance count; otherwise the draw
    // would use a stale or full count.
    EXPECT_EQ(DrawnInstances(), visible);
    EXPECT_EQ(engine::Graphics::IndirectDraws().back().layer, 9);
    EXPECT_FALSE(engine::Graphics::IndirectDraws().back().castShadows);

    player.RunFrames(3);
    EXPECT_EQ(dispatches.size(), 1u) << "at rest: no dispatch";
    // One draw from the first frame plus three at rest. The draws at rest reuse the ids and count
    // of the last culling.
    EXPECT_EQ(engine::Graphics::IndirectDraws().size(), 4u) << "but a draw every frame";
    EXPECT_EQ(DrawnInstances(), visible);
    Pose({900.0f, 300.0f, -1500.0f}, {50.0f, 10.0f, 0.0f});
    player.RunFrame();
    EXPECT_EQ(dispatches.size(), 2u);
    // The position stays as it was in the previous frame, so the angles alone trigger this
    // culling.
    camera->GetTransform()->SetEulerAngles({50.0f, 40.0f, 0.0f});
    player.RunFrame();
    EXPECT_EQ(dispatches.size(), 3u) << "turning culls too";
    EXPECT_EQ(DrawnInstances(), render->visibleIDsBuffer->CounterValue());
}

TEST_F(GpuRenderTest, WithoutClippingEveryCellIsDrawnAndNoKernelRuns) {
    MapGridRender* render = MakeGrid(false);
    render->Initialize(camera, GridTable(4, 3, {}).get(), Game::DB::SceneType::KingMap);
    player.RunFrames(2);
    EXPECT_TRUE(render->cullingShader->Dispatches().empty());
    EXPECT_EQ(DrawnInstances(), 12u);
    // With no kernel to write them, the ids are filled in advance as 0 to 11, one for each of the
    // 4 by 3 cells, so instance i draws cell i.
    EXPECT_EQ(render->visibleIDsBuffer->GetData<std::uint32_t>(),
              (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST_F(GpuRenderTest, ABrokenOrMissingGridLeavesTheRenderWithoutBuffers) {
    MapGridRender* render = MakeGrid();
    render->Initialize(camera, GridTable(4, 3, {}).get(), Game::DB::SceneType::WorldMap);
    ASSERT_TRUE(render->isInit);
    engine::LogCapture log;
    // Initialised successfully just before, so this also shows that a failed call drops the
    // earlier grid's buffers and flag instead of going on drawing the old map.
    render->Initialize(camera, GridTable(4, 3, {}, 5).get(), Game::DB::SceneType::WorldMap);
    EXPECT_TRUE(log.Contains("the grid table has no key 5 of 11"));
    EXPECT_FALSE(render->isInit);
    EXPECT_EQ(render->argsBuffer, nullptr);
    EXPECT_EQ(render->visibleIDsBuffer, nullptr);
    render->Initialize(nullptr, GridTable(1, 1, {}).get(), Game::DB::SceneType::WorldMap);
    EXPECT_TRUE(log.Contains("camera is null"));
    render->Initialize(camera, nullptr, Game::DB::SceneType::WorldMap);
    EXPECT_TRUE(log.Contains("gridInfo_tb is null"));
    // The last three calls all failed, one for each bad input, and the frame update has to cope
    // with the missing buffers.
    player.RunFrames(2);
    EXPECT_TRUE(engine::Graphics::IndirectDraws().empty()) << "no drawing";
    EXPECT_TRUE(render->cullingShader->Dispatches().empty());
}

TEST_F(GpuRenderTest, TheEmulatedKernelsAgreeWithTheNumpyScript) {
    std::ifstream in(std::string(engine::test::TestDataDir()) + "/gpu_culling.json");
    ASSERT_TRUE(in) << "gpu_culling.json missing";
    const nlohmann::json doc = nlohmann::json::parse(in);
    MapGridRender* grid = MakeGrid();
    const int w = doc["grid"][0], h = doc["grid"][1];
    grid->Initialize(camera, GridTable(w, h, {}).get(), Game::DB::SceneType::WorldMap);
    std::vector<engine::Vector3> points;
    for (const auto& p : doc["points"])
        points.push_back({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
    // Shares the camera with the grid, so one frame per case yields the ids of both kernels.
    RoadRender* road = MakeRoad();
    road->Initialize(camera, points);
    for (const auto& c : doc["cases"]) {
        const auto& cam = c["camera"];
        camera->SetFieldOfView(cam["fov"]);
        camera->SetAspect(cam["aspect"]);
        camera->SetNearClipPlane(cam["near"]);
        camera->SetFarClipPlane(cam["far"]);
        Pose({cam["position"][0], cam["position"][1], cam["position"][2]},
             {cam["euler"][0], cam["euler"][1], cam["euler"][2]});
        player.RunFrame();
        const std::set<std::uint32_t> cells = VisibleIds(*grid->visibleIDsBuffer);
        // The script lists ids that must be visible and ids that must not. An id in neither list
        // is not checked, so a disagreement there does not fail the test.
        for (std::uint32_t id : c["cellsIn"])
            EXPECT_TRUE(cells.contains(id)) << "cell " << id;
        for (std::uint32_t id : c["cellsOut"])
            EXPECT_FALSE(cells.contains(id)) << "cell " << id;
        const std::set<std::uint32_t> seen = VisibleIds(*road->visibleIDsBuffer);
        for (std::uint32_t id : c["pointsIn"])
            EXPECT_TRUE(seen.contains(id)) << "point " << id;
        for (std::uint32_t id : c["pointsOut"])
            EXPECT_FALSE(seen.contains(id)) << "point " << id;
    }
}

TEST_F(GpuRenderTest, RoadStatesReachTheGpuInTheNextFrame) {
    RoadRender* road = MakeRoad();
    // The camera stands at (320, 300, -100), pitched 50 and turned 10 degrees. This point is 300
    // below it, 250 ahead and 40 to the side, which is a pitch of about 50 and a turn of about 9,
    // so it lies close to the view axis.
    std::vector<engine::Vector3> points(1000, engine::Vector3{360.0f, 0.0f, 150.0f});  // in view
    // The returned status writes to the same array the render uploads, which is how later changes
    // reach the GPU without another Initialize.
    RoadRenderStatus status = road->Initialize(camera, points);
    ASSERT_EQ(status.Length(), 1000);
    for (int i : {0, 500, 999})
        EXPECT_EQ(status.Get(i), 3);
    player.RunFrame();
    ASSERT_EQ(road->cullingShader->Dispatches().size(), 1u);
    // 1000 points need 15.6 groups of 64, rounded up to 16. These have 1024 slots, and the kernel
    // must reject ids 1000 to 1023.
    EXPECT_EQ(road->cullingShader->Dispatches()[0].groupsX, 16);
    EXPECT_EQ(road->visibleIDsBuffer->CounterValue(), 1000u) << "ids 1000 and above ignored";
    EXPECT_EQ(road->statusBuffer->GetData<std::int32_t>()[10], 3);

    // The end is exclusive: entries 10 to 19 become 1, while 9 and 20 keep their 3, as checked
    // after the upload.
    EXPECT_TRUE(status.SetRange(10, 20, 1));
    road->RresetInterval(4);
    EXPECT_EQ(road->statusBuffer->GetData<std::int32_t>()[10], 3) << "not before the next frame";
    player.RunFrame();
    const auto uploaded = road->statusBuffer->GetData<std::int32_t>();
    EXPECT_EQ(uploaded[9], 3);
    EXPECT_EQ(uploaded[10], 1);
    EXPECT_EQ(uploaded[19], 1);
    EXPECT_EQ(uploaded[20], 3);
    EXPECT_EQ(road->cullingShader->GetInt("_Interval"), 4);
    // Two frames have run, so two uploads.
    EXPECT_EQ(road->statusUploads, 2) << "uploaded every frame";
    // Reaches the material straight away, whereas the status array waits for the next frame.
    road->RresetScale(0.5f);
    EXPECT_EQ(road->material->GetFloat("_Scale"), 0.5f);

    // Writes are clamped to the array.
    EXPECT_TRUE(status.SetRange(990, 5000, 2));
    EXPECT_EQ(status.Get(999), 2);
    // The clamped range decides the result: -40 to -1 leaves no entry and returns false, while -40
    // to 1 leaves entry 0 and returns true. Likewise 990 to 5000 above was cut to 990 to 999.
    EXPECT_FALSE(status.SetRange(-40, -1, 2));
    EXPECT_TRUE(status.SetRange(-40, 1, 0));
    EXPECT_EQ(status.Get(0), 0);
}

TEST_F(GpuRenderTest, AfterDisablingOrReinitialisingTheOldStatusTakesNoWrites) {
    RoadRender* road = MakeRoad();
    RoadRenderStatus first = road->Initialize(camera, {{0, 0, -10}, {5, 0, -10}});
    // A second Initialize replaces the array, so a caller still holding the first status must
    // fetch the new one; its old writes are refused rather than landing in the new road.
    RoadRenderStatus second = road->Initialize(camera, {{0, 0, -10}, {5, 0, -10}, {9, 0, -10}});
    EXPECT_FALSE(first.IsValid());
    EXPECT_FALSE(first.SetRange(0, 2, 1)) << "the replaced array takes no writes";
    EXPECT_EQ(second.Length(), 3);
    player.RunFrame();

    road->GetGameObject()->SetActive(false);
    EXPECT_FALSE(second.IsValid());
    EXPECT_FALSE(second.SetRange(0, 3, 2));
    EXPECT_EQ(road->statusBuffer, nullptr);
    // The flag does not tell whether the render can draw: disabling releases the buffers but
    // leaves it set. Enabling again does not bring them back.
    EXPECT_TRUE(road->isInit) << "still marked initialised";
    // The frame run earlier left its draw in the list, which would hide whether the re-enabled
    // road draws anything.
    engine::Graphics::ClearIndirectDraws();
    road->GetGameObject()->SetActive(true);
    player.RunFrames(2);
    EXPECT_TRUE(engine::Graphics::IndirectDraws().empty()) << "nothing used before the next Initialize";

    RoadRender* empty = MakeRoad();
    engine::LogCapture log;
    // Both problems are logged in the same call, and the render still counts as initialised, with
    // a status of length 0.
    const RoadRenderStatus none = empty->Initialize(nullptr, {});
    EXPECT_TRUE(log.Contains("points is null or empty"));
    EXPECT_TRUE(log.Contains("camera is null"));
    EXPECT_TRUE(empty->isInit);
    EXPECT_EQ(none.Length(), 0);
    player.RunFrame();
    EXPECT_TRUE(engine::Graphics::IndirectDraws().empty()) << "no points: nothing drawn";

    RoadRender* fresh = MakeRoad();
    // Called before any Initialize, so there is no array to upload and the call just logs.
    fresh->UpdateStatus();
    EXPECT_TRUE(log.Contains("not init"));
    RoadRender* blind = MakeRoad();
    blind->Initialize(camera, {{0, 0, -10}});
    engine::DestroyImmediate(camera->GetGameObject());
    // The object is gone at once and this pointer would dangle.
    camera = nullptr;
    player.RunFrame();
    EXPECT_TRUE(blind->cullingShader->Dispatches().empty()) << "no camera: no culling";
    // The list was empty before this frame, so the entry comes from it: losing the camera stops
    // the culling but not the drawing.
    EXPECT_FALSE(engine::Graphics::IndirectDraws().empty());
}

// The grid joins the day-night receivers when it starts, takes the inner city's tint of the
// current season at every blend step, and leaves the receivers when destroyed.
TEST_F(GpuRenderTest, TheGridTakesTheInnerCityTintAtEveryDayNightStep) {
    // Kept so that the real content root can be put back at the end; the scratch directory stands
    // in for it meanwhile.
    const std::filesystem::path keptRoot = engine::ContentRoot::Path();
    engine::test::ScratchDir dir;
    engine::ContentRoot::SetPath(dir.Path());
    ElementRendererSetting setting;
    // The four seasons get the same colours, so the expected tint does not depend on which season
    // is current.
    for (DayNightColorGroup* g : {&setting.InternalCity.Spring, &setting.InternalCity.Summer,
                                  &setting.InternalCity.Autumn, &setting.InternalCity.Winter}) {
        g->Day = Rgba(1.0f, 0.5f, 0.25f, 1.0f);
        g->Night = Rgba(0.0f, 0.25f, 0.5f, 1.0f);
    }
    setting.MapGrid.Spring.Day = Rgba(0.0f, 1.0f, 0.0f, 1.0f);  // not the grid's
    std::filesystem::create_directories(dir / "Resources/Setting");
    std::ofstream(dir / "Resources/Setting/Element Renderer Setting.json") << setting.ToJson();
    // Drops any settings loaded earlier, so the next access reads the file just written. It has to
    // come after both the new root and the file are in place.
    ElementRendererSetting::ResetCurrent();

    DayNightMgr& mgr = DayNightMgr::Instance();
    // The manager is shared, so receivers are counted relative to what was there before.
    const std::size_t before = mgr.ReceiverCount();
    MapGridRender* grid = MakeGrid();
    // The grid joins the receivers in this frame, so the change to night has to come after it.
    player.RunFrame();
    ASSERT_EQ(mgr.ReceiverCount(), before + 1);
    mgr.DayNightChange(DayNightEnum::Night);
    const int mainColor = engine::Shader::PropertyToID("_MainColor");
    for (int i = 0; i < 20; ++i) {
        player.RunFrame();
        EXPECT_EQ(
            grid->material->GetColor(mainColor),
            setting.InternalCity.GetColor(SeasonMgr::Instance().CurrentSeason(), mgr.DayNightOldRatio()));
    }
    // Without this, the loop above would also pass if the ratio stayed at 0 and the colour never
    // changed.
    EXPECT_GT(mgr.DayNightOldRatio(), 0.0f) << "the blend moved";
    engine::Destroy(grid->GetGameObject());
    player.RunFrame();
    EXPECT_EQ(mgr.ReceiverCount(), before);
    mgr.Release();
    // The root goes back before the reset, so that the next load of the settings uses the real
    // files.
    engine::ContentRoot::SetPath(keptRoot);
    ElementRendererSetting::ResetCurrent();
}

TEST_F(GpuRenderTest, TemplateEntriesSetTheRendersEditorValues) {
    // Installs the links checked below; the Reset at the end of the test undoes it for later
    // tests.
    WorldmapElementBase::Startup();
    EXPECT_NE(dynamic_cast<WorldMapRenderLinks*>(&WorldMapLinks::Elements()), nullptr)
        << "the GPU step installed";
    const auto entry = nlohmann::json::parse(
        R"({"type": "MapGridRender", "clipping": false, "boundMin": [0, -1, 0], "boundMax": [1, 2, 3],
            "subMeshIndex": 1, "cullingShader": "GridCulling"})");
    // Reading and applying are separate steps: the entry is parsed into a function, which is later
    // run on a component.
    const auto setup =
        engine::resource_detail::ReadComponentProperties("MapGridRender", entry, "MapGridPrefab");
    ASSERT_TRUE(setup);
    auto* render = engine::GameObject::Create("grid")->AddComponent<MapGridRender>();
    setup(*render);
    EXPECT_FALSE(render->clipping);
    EXPECT_EQ(render->boundMax, (engine::Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(render->subMeshIndex, 1);
    ASSERT_NE(render->cullingShader, nullptr);
    EXPECT_EQ(render->cullingShader->Name(), "GridCulling");
    // A shader is given by name, so a number is the wrong type. The failure comes while the entry
    // is read, before any component is touched.
    const auto bad = nlohmann::json::parse(R"({"type": "RoadRender", "cullingShader": 7})");
    EXPECT_THROW(engine::resource_detail::ReadComponentProperties("RoadRender", bad, "RoadPrefab"),
                 engine::resource_detail::LoadFailure);
    WorldmapElementBase::Reset();
}

}  // namespace
