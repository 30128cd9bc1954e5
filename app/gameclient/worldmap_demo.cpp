#include "app/gameclient/worldmap_demo.h"

#include <cstdio>
#include <string>

#include <fmt/format.h>

#include "app/gameclient/map_entity_demo.h"
#include "app/gameclient/map_road_demo.h"
#include "app/gameclient/run_summary.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/render/camera.h"
#include "worldmap/core/db/global_setting.h"
#include "worldmap/core/map_base.h"
#include "worldmap/core/map_config_mgr.h"
#include "worldmap/core/map_lua_net_bridge.h"
#include "worldmap/elements/base/gpu_culling_kernels.h"
#include "worldmap/elements/base/weather_mgr.h"
#include "worldmap/elements/base/world_map_render_links.h"

namespace gameclient {

namespace {

std::string WorldMapSummary(const MapConfigMgr& mgr) {
    const auto count = [](const auto& table) { return table ? table->Count() : std::size_t{0}; };
    const auto* data = mgr.map_Data.get();
    return fmt::format(
        "worldmap: slots {}, obstacles {}, roads {}, blocks {}, areaColors {}, visions {}, grid {}x{}, "
        "areas {}",
        data ? count(data->slots) : 0, data ? count(data->obstacles) : 0, data ? count(data->roads) : 0,
        data ? count(data->blocks) : 0, data ? count(data->areaColors) : 0, data ? count(data->visions) : 0,
        mgr.gridInfoData ? mgr.gridInfoData->Size.x : 0, mgr.gridInfoData ? mgr.gridInfoData->Size.y : 0,
        mgr.AreaData ? mgr.AreaData->Count() : 0);
}

engine::Coroutine LoadDemoWorldMap(MapWorld* map, bool* loaded, bool* ended) {
    co_await map->InitData(1, [loaded] { *loaded = true; });
    *ended = true;
}

// The map camera over the demo map, looking down on its middle.
engine::GameObject* DemoMapCamera() {
    engine::GameObject* go = engine::GameObject::Create("MapCamera");
    auto* camera = go->AddComponent<engine::Camera>();
    camera->SetAspect(16.0f / 9.0f);
    camera->SetFieldOfView(30.0f);
    camera->SetNearClipPlane(1.0f);
    camera->SetFarClipPlane(3000.0f);
    go->GetTransform()->SetPosition({320.0f, 600.0f, -900.0f});
    go->GetTransform()->SetEulerAngles({55.0f, 0.0f, 0.0f});
    return go;
}

// What the GPU step built, after one frame culled: "gpu: grid <n> cells, <v> visible; roads <p>
// points, <q> visible".
std::string GpuSummary() {
    const auto* links = dynamic_cast<const WorldMapRenderLinks*>(&WorldMapLinks::Elements());
    const MapGridRender* grid = links ? links->GridRender() : nullptr;
    const RoadRender* road = links ? links->Road() : nullptr;
    const auto visible = [](const engine::ComputeBufferPtr& ids) { return ids ? ids->CounterValue() : 0u; };
    return fmt::format("gpu: grid {} cells, {} visible; roads {} points, {} visible",
                       grid ? grid->instanceCount : 0, grid ? visible(grid->visibleIDsBuffer) : 0,
                       road ? road->instanceCount : 0, road ? visible(road->visibleIDsBuffer) : 0);
}

}  // namespace

bool RunWorldMapDemo(engine::Player& player) {
    // The CPU forms of the renders' culling kernels stand in for the GPU programs.
    engine::ComputeShader::RegisterKernels("MapGridCulling", {gpu_render::MapGridCullingKernel()});
    engine::ComputeShader::RegisterKernels("RoadCulling", {gpu_render::RoadCullingKernel()});
    GlobalSetting::IsUseComputeShader = true;
    engine::GameObject* camera = DemoMapCamera();
    if (auto* links = dynamic_cast<WorldMapRenderLinks*>(&WorldMapLinks::Elements()))
        links->SetMapCamera(camera->GetComponent<engine::Camera>());
    // The demo entity loads and is decorated in the map's own frames.
    MapEntityDemo entities;
    entities.Start();
    MapWorld map;
    bool loaded = false;
    bool ended = false;
    player.Coroutines().Start(nullptr, LoadDemoWorldMap(&map, &loaded, &ended));
    for (int frame = 0; frame < 600 && !ended; ++frame)
        player.RunFrame();
    if (!loaded) {
        std::printf("worldmap: failed: %s\n", map.LoadError.value_or("the load did not end").c_str());
        return false;
    }
    // The map controller starts on the loaded map; its roads and line arrive in the frames below.
    MapRoadDemo roads;
    roads.Begin();
    // The renders' templates arrive, the renders start and cull once.
    const auto* links = dynamic_cast<const WorldMapRenderLinks*>(&WorldMapLinks::Elements());
    const auto culled = [links] {
        const MapGridRender* grid = links ? links->GridRender() : nullptr;
        const RoadRender* road = links ? links->Road() : nullptr;
        return grid && road && !grid->cullingShader->Dispatches().empty() &&
               (road->instanceCount == 0 || !road->cullingShader->Dispatches().empty());
    };
    for (int frame = 0; frame < 10 && !culled(); ++frame)
        player.RunFrame();
    WeatherMgr& weather = WeatherMgr::Instance();
    weather.Init(camera);
    for (int frame = 0; frame < 10 && weather.Effects().size() < weather.WeatherDatas().size(); ++frame)
        player.RunFrame();
    weather.WeatherChange(WeatherEnum::Rain);
    // Together, after the frames: other parts of the client print while frames run.
    const std::string summary = WorldMapSummary(MapConfigMgr::Instance());
    std::printf("%s\n", summary.c_str());
    // The summary's figure: the line up to its obstacles, and the grid and areas at its end.
    const MapConfigMgr& mgr = MapConfigMgr::Instance();
    const std::size_t blocks = mgr.map_Data && mgr.map_Data->blocks ? mgr.map_Data->blocks->Count() : 0;
    RunSummary::Note("map", fmt::format("{} blocks, {}", blocks, summary.substr(summary.find("grid "))));
    std::printf("%s\n", GpuSummary().c_str());
    std::printf("weather: %zu effects\n", weather.Effects().size());
    std::fflush(stdout);
    // The map tells the scripts it is up, as the map camera does after its load wait.
    MapLuaNetBridge::SendMessage(MapLuaNetBridge::MSG_ID::OnWorldMapLoadComplete, 1);
    entities.Finish();
    roads.Finish();
    return true;
}

}  // namespace gameclient
