/*
 * Connects the map's element classes, scene components and script bindings to the systems that
 * look them up. Startup has two halves: a block that runs once per process, for component types
 * and the script set-up hook, and a part that runs on each call, for element factory entries and
 * link objects. Reset undoes just the second half, so Startup can follow it and put those entries
 * back. The two link classes are thin adapters that forward a lower layer's questions to the
 * managers here.
 */
#include "worldmap/core/things/worldmap_things.h"

#include <memory>

#include "platform/resource/template_fields.h"
#include "platform/types/component_types.h"
#include "script/lua/lua_env.h"
#include "script/lua/script_binder.h"
#include "script/zlua_mgr.h"
#include "worldmap/core/map/map_game_controller.h"
#include "worldmap/core/things/default_things.h"
#include "worldmap/core/things/gate_ctrl.h"
#include "worldmap/core/things/map_small_parts.h"
#include "worldmap/core/things/old_road_path.h"
#include "worldmap/core/things/road_path.h"
#include "worldmap/core/things/scene_map_data.h"
#include "worldmap/core/things/village_manager.h"
#include "worldmap/core/things/world_map_boss_bridge.h"
#include "worldmap/core/things/world_map_bridge.h"
#include "worldmap/core/things/world_map_launch.h"
#include "worldmap/core/world_map_links.h"
#include "worldmap/elements/city_element_links.h"
#include "worldmap/elements/scene_element_factory.h"

namespace {

// Main cities get their village manager from here.
class ThingsCityElementLinks : public ICityElementLinks {
public:
    // Each call makes a separate manager and passes its ownership to the caller; nothing is kept
    // here.
    std::unique_ptr<IVillageManager> CreateVillageManager() override {
        return std::make_unique<VillageManager>();
    }
};

// The map's game flow as the camera asks it: the controller's showing flag, its entry flag and the
// bridge's city display.
class ThingsWorldMapGameLinks : public IWorldMapGameLinks {
public:
    // The controller is looked up on every call instead of being stored, so the adapter holds no
    // pointer that could go stale.
    bool IsShowing() override { return MapGameController::Instance().IsShowing(); }
    void ClearEnterWorldMap() override { MapGameController::Instance().IsEnterWorldMap = false; }
    void ShowMainCity() override { WorldMapBridge::Init().ShowMainCity(); }
};

}  // namespace

// The scripts' own switch on a city's villages (the manager itself never reads it).
void VillageManager::BindScript(ScriptBinder& b) {
    b.Class<VillageManager>().Field("IsShowVillage", &VillageManager::IsShowVillage);
}

namespace WorldmapThings {

void Startup() {
    using namespace GameMap::Things;
    // The initializer of a function-local static runs on the first call only. A second Startup,
    // for example after Reset, therefore adds no second script hook.
    static const bool once = [] {
        engine::ComponentTypes::Register<GateCtrl>("GateCtrl");
        engine::ComponentTypes::Register<WorldMapLaunch>("WorldMapLaunch");
        // Ties the template's field name "MapCamera" to the member that OnActive hands to element
        // streaming, so the text and the member must stay matched.
        engine::resource_detail::TemplateFields<WorldMapLaunch>("WorldMapLaunch")
            .ComponentOf("MapCamera", &WorldMapLaunch::MapCamera);
        engine::ComponentTypes::Register<WorldMapCtrl>("WorldMapCtrl");
        // The hook captures nothing and works only on the environment it is given, so it depends
        // on no state of this call.
        ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) {
            WorldMapBridge::BindScript(env.Binder());
            WorldMapBossBridge::BindScript(env.Binder());
            VillageManager::BindScript(env.Binder());
        });
        return true;
    }();
    (void)once;
    SceneElementFactory::RegisterClass<DefualtThings>("DefualtThings");
    SceneElementFactory::RegisterClass<QuarryBuilding>("QuarryBuilding");
    SceneElementFactory::RegisterClass<GoldOore>("GoldOore");
    SceneElementFactory::RegisterClass<Grass>("Grass");
    SceneElementFactory::RegisterClass<RoadPath>("RoadPath");
    SceneElementFactory::RegisterClass<TowerCity>("TowerCity");
    SceneElementFactory::RegisterClass<OldRoadPath>("OldRoadPath");
    CityElementLinks::Set(std::make_shared<ThingsCityElementLinks>());
    WorldMapLinks::SetGame(std::make_shared<ThingsWorldMapGameLinks>());
    SceneElementCtrl::SetMapLinks(std::make_shared<ModuleCenterLinks>());
}

void Reset() {
    using GameMap::Things::SceneElementFactory;
    // A null creator takes the place of each class registered in Startup. A class added there
    // needs its name here too, spelled the same, or it stays registered after Reset.
    for (const char* name :
         {"DefualtThings", "QuarryBuilding", "GoldOore", "Grass", "RoadPath", "TowerCity", "OldRoadPath"})
        SceneElementFactory::RegisterClass(name, nullptr);
    CityElementLinks::Set(nullptr);
    WorldMapLinks::SetGame(nullptr);
    SceneElementCtrl::SetMapLinks(nullptr);
}

}  // namespace WorldmapThings
