// Element creation from server records: SceneThingsData.CreateEntityElement of 10,000 village
// records (buildings row, kind, data, model id by the city-building rule falling back to the row,
// grid position, record copy, registration), against constructing the same 10,000 villages bare.
// Element resizing: one camera height change rescaling 3,000 shown main cities, villages and
// fields (1,000 each, their models loaded, four renderers each) through MapWorldResizeMgr.resize,
// against a loop writing the same scales to the same models.

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "assets/worldmap/prefab_loader.h"
#include "assets/worldmap/scene_entity_base.h"
#include "bench/bench_paths.h"
#include "config/data_manager.h"
#include "config/generated/records/buildings.h"
#include "config/generated/records/worldMapRes.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/io/text_asset.h"
#include "platform/resource/resource_component.h"
#include "platform/testing/scratch_dir.h"
#include "util/game_entry.h"
#include "worldmap/core/element_config.h"
#include "worldmap/core/map/map_camera_controller.h"
#include "worldmap/core/map/scene_element_registry.h"
#include "worldmap/core/world_map_links.h"
#include "worldmap/elements/base/element_pos_tramsform.h"
#include "worldmap/elements/base/element_renderer_setting.h"
#include "worldmap/elements/main_city.h"
#include "worldmap/elements/map_world_resize_mgr.h"
#include "worldmap/elements/scene_things_data.h"
#include "worldmap/elements/scenery_elements.h"
#include "worldmap/elements/village.h"
#include "worldmap/elements/world_map_elements_links.h"

namespace {

constexpr int kElementsBenchRecords = 10000;

// Installs a table with a single building row and registers the element classes. Both have to be
// in place before CreateEntityElement is asked for that building.
void ElementsBenchRows() {
    auto rows = std::make_shared<DataIndex::RowList<::buildings>>();
    auto b = std::make_unique<::buildings>();
    // This id has to equal the 200 passed to CreateEntityElement below, or the lookup would not
    // find the row.
    b->Id = 200;
    b->type = 2;
    b->subtype = 1;
    b->ResId = 300;
    rows->push_back(std::move(b));
    DataManager::Instance().buildingsData = rows;
    WorldmapElements::RegisterElementClasses();
}

void BM_CreateEntityElement(benchmark::State& state) {
    ElementsBenchRows();
    std::vector<std::unique_ptr<WorldMapSystem::SceneEntityBase>> made;
    // Reserved up front so vector growth is not timed; clear() keeps the capacity, so this holds
    // for later iterations too.
    made.reserve(kElementsBenchRecords);
    for (auto _ : state) {
        for (int i = 0; i < kElementsBenchRecords; ++i) {
            SimpleElementData record;
            // Spreads the records over a 100 x 100 block with one per cell: i = 1234 lands at (34,
            // 12). The element ids start at 1 and are unique within a pass.
            record.x = i % 100;
            record.y = i / 100;
            made.push_back(SceneThingsData::CreateEntityElement(i + 1, 200, record));
        }
        benchmark::DoNotOptimize(made.data());
        state.PauseTiming();
        // The registry is emptied while the elements still exist, then the elements are freed, so
        // it is never left referring to dead ones. Clearing also lets the next pass use the same
        // ids. The clock is paused because cleanup is not creation.
        SceneElementRegistry::Clear();
        made.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kElementsBenchRecords);
}
BENCHMARK(BM_CreateEntityElement)->Unit(benchmark::kMillisecond);

void BM_ConstructBare(benchmark::State& state) {
    // One transform is shared by all the villages, so the loop measures their construction and
    // nothing for positions.
    auto transform = std::make_shared<ElementPosTramsform>();
    std::vector<std::unique_ptr<Village>> made;
    made.reserve(kElementsBenchRecords);
    for (auto _ : state) {
        for (int i = 0; i < kElementsBenchRecords; ++i)
            made.push_back(std::make_unique<Village>(transform));
        benchmark::DoNotOptimize(made.data());
        // Destruction is kept out of the timing here as well, to match the creation benchmark.
        state.PauseTiming();
        made.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kElementsBenchRecords);
}
BENCHMARK(BM_ConstructBare)->Unit(benchmark::kMillisecond);

constexpr int kResizeBenchEach = 1000;  // of each kind
// Used both as the path the template is written to and as the model named in the resource row, so
// the two cannot drift apart.
constexpr const char* kResizeBenchModel = "Assets/Art/Prefab/Map/Quad.prefab";
// Links the table row to the elements: the row's Id and each element's SetWorldMapResId use it.
constexpr std::int32_t kResizeBenchRes = 310;

// The shown elements, their models loaded from one four-renderer template, and the map camera
// with nine levels at heights 380 to 1200.
struct ResizeBenchWorld {
    // Declared first, so the directory outlives the player, the elements and everything that loads
    // from it.
    engine::test::ScratchDir dir;
    engine::Player player;
    std::vector<std::unique_ptr<WorldMapSystem::SceneEntityBase>> elements;
    std::vector<IWorldMapResize*> resizable;
    engine::GameObject* root = nullptr;

    ResizeBenchWorld() {
        dir.Write(kResizeBenchModel, R"({"name": "Quad", "children": [
            {"name": "A", "components": ["MeshRenderer"]}, {"name": "B", "components": ["MeshRenderer"]},
            {"name": "C", "components": ["MeshRenderer"]}, {"name": "D", "components": ["MeshRenderer"]},
            {"name": "Lod"}]})");
        // The content root is about to move to the scratch directory, so the renderer setting is
        // copied there from the demo content.
        std::ifstream setting(std::string(bench::DemoContentDir()) +
                              "/Resources/Setting/Element Renderer Setting.json");
        dir.Write("Resources/Setting/Element Renderer Setting.json",
                  std::string(std::istreambuf_iterator<char>(setting), {}));
        engine::ContentRoot::SetPath(dir.Path());
        // Drops the setting currently held, so that one read under a different content root is not
        // carried into this world.
        ElementRendererSetting::ResetCurrent();
        GameEntry::SetResource(
            std::make_shared<engine::ResourceComponent>(dir.Path(), engine::AssetFolder::ReadOn::Caller));
        ::SceneEntityBase::SetCurAssetLoader(std::make_shared<WorldMapSystem::AssetLoad::PrefabLoader>());
        WorldmapElements::Startup();
        // The node name has to match the template's child called "Lod".
        ElementConfig::SetConfig({{WorldMapSystem::SceneEntityBase::LODNode, "Lod"}});
        auto rows = std::make_shared<DataIndex::RowList<::worldMapRes>>();
        auto row = std::make_unique<::worldMapRes>();
        row->Id = kResizeBenchRes;
        row->buildModel = kResizeBenchModel;
        row->width = 1;
        row->height = 1;
        row->angleOfView = "0_3;2_1.5";
        rows->push_back(std::move(row));
        // The row list is replaced and the dictionary emptied together, so no entries from an
        // earlier table remain.
        DataManager::Instance().worldMapResData = rows;
        DataManager::Instance().worldMapResDict = {};
        auto* rig = engine::GameObject::Create("MapCameraRoot")->AddComponent<MapCameraController>();
        // The first level is at -380 and the rest follow -400 - 100 * i: level 1 is -500 and level
        // 8 is -1200. The two scale columns rise by 0.1 per level, from 1.0 and 2.0.
        for (int i = 0; i < 9; ++i)
            rig->m_CameraAngleOfView.push_back(
                {"L" + std::to_string(i), i == 0 ? -380.0f : -400.0f - 100.0f * i,
                 1.0f + 0.1f * static_cast<float>(i), 2.0f + 0.1f * static_cast<float>(i), ""});
        player.RunFrame();
        // Set before any element is shown. The resize benchmark starts its own height at the same
        // 900, so its first step to 650 is a real change.
        MapWorldResizeMgr::Instance().SetCurrentCameraSize(900.0f);
        root = engine::GameObject::Create("Elements");
        auto transform = std::make_shared<ElementPosTramsform>();
        for (int i = 0; i < 3 * kResizeBenchEach; ++i) {
            std::unique_ptr<WorldMapSystem::SceneEntityBase> e;
            // Cycling through three kinds gives kResizeBenchEach of each and interleaves them in
            // the list.
            switch (i % 3) {
                case 0:
                    e = std::make_unique<MainCity>(transform);
                    break;
                case 1:
                    e = std::make_unique<Village>(transform);
                    break;
                default:
                    e = std::make_unique<GameMap::Things::Freld>(transform);
                    break;
            }
            // Identity, resource row and grid position are filled in before InitData, and the
            // element is shown last, once its data is complete.
            e->Data()->SetId(i + 1);
            e->Data()->SetWorldMapResId(kResizeBenchRes);
            // Grid rows run towards negative y: i = 250 sits at (50, -2).
            e->SetGridPos({i % 100, -(i / 100)});
            e->InitData(false);
            e->OnShow(root->GetTransform());
            resizable.push_back(dynamic_cast<IWorldMapResize*>(e.get()));
            elements.push_back(std::move(e));
        }
        // Gives the model loads started by OnShow some frames to finish before anything is
        // measured.
        for (int i = 0; i < 3; ++i)
            player.RunFrame();
    }
    // Elements are hidden and freed while the loader, resources and tables are still installed.
    // The shared state is cleared only after that, so nothing from this world reaches the next
    // benchmark.
    ~ResizeBenchWorld() {
        for (auto& e : elements)
            e->OnHide();
        elements.clear();
        MapWorldResizeMgr::Instance().Release();
        ::SceneEntityBase::SetCurAssetLoader(nullptr);
        GameEntry::SetResource(nullptr);
        ElementRendererSetting::ResetCurrent();
        engine::ContentRoot::Reset();
        DataManager::Instance().worldMapResData = nullptr;
        WorldmapElements::Reset();
    }
};

void BM_ResizeShownElements(benchmark::State& state) {
    ResizeBenchWorld world;
    MapWorldResizeMgr& mgr = MapWorldResizeMgr::Instance();
    // Counts the elements whose model has arrived. The counter should read 3000; a lower value
    // means the timing covers elements with nothing to scale.
    std::size_t loaded = 0;
    for (const auto& e : world.elements)
        loaded += e->Entity() ? 1 : 0;
    float height = 900.0f;
    for (auto _ : state) {
        // Exact float comparison works here because the variable only ever holds one of these two
        // literals.
        height = height == 900.0f ? 650.0f : 900.0f;  // a change every time
        mgr.SetCurrentCameraSize(height);
        mgr.resize(height);
    }
    state.counters["loaded"] = static_cast<double>(loaded);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(world.elements.size()));
}
BENCHMARK(BM_ResizeShownElements)->Unit(benchmark::kMicrosecond);

// The same models given the scales the elements take at those heights, directly.
void BM_WriteSameScales(benchmark::State& state) {
    ResizeBenchWorld world;
    std::vector<IGameAsset*> models;
    // Elements without a model are skipped, so the loop below can use each pointer without a
    // check.
    for (const auto& e : world.elements)
        if (IGameAsset* held = e->Entity()) models.push_back(held);
    MapWorldResizeMgr& mgr = MapWorldResizeMgr::Instance();
    // Both scales are looked up before the loop, so the baseline times the writes alone. Index 0
    // belongs to height 650 and index 1 to 900.
    const float scales[2] = {mgr.GetScaleSizeByCameraY(650.0f, ZoomScaleType::InternalCity, nullptr),
                             mgr.GetScaleSizeByCameraY(900.0f, ZoomScaleType::InternalCity, nullptr)};
    int flip = 0;
    for (auto _ : state) {
        // The toggle runs before the read, so the first pass uses index 1 and the scale then
        // alternates, changing on each pass as in the resize benchmark.
        const float s = scales[flip ^= 1];
        for (IGameAsset* held : models)
            held->SetScale(engine::Vector3{s, s, s});
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(world.elements.size()));
}
BENCHMARK(BM_WriteSameScales)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
