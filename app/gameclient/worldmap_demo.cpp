#include "app/gameclient/worldmap_demo.h"

#include <cstdio>
#include <string>

#include <fmt/format.h>

#include "platform/core/player.h"
#include "worldmap/core/map_base.h"
#include "worldmap/core/map_config_mgr.h"
#include "worldmap/core/map_lua_net_bridge.h"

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

}  // namespace

bool RunWorldMapDemo(engine::Player& player) {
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
    std::printf("%s\n", WorldMapSummary(MapConfigMgr::Instance()).c_str());
    std::fflush(stdout);
    // The map tells the scripts it is up, as the map camera does after its load wait.
    MapLuaNetBridge::SendMessage(MapLuaNetBridge::MSG_ID::OnWorldMapLoadComplete, 1);
    return true;
}

}  // namespace gameclient
