/*
 * Connects the road, march-line and map-event classes to the engine and to the scripts, and takes
 * their singletons down again. The map's start-up calls RegisterMapRoadTypes in its run-once block
 * and passes BindMapRoadScripts the binder of a script environment; its reset calls ResetMapRoads.
 * The reset does not undo the type registration or the bindings, only the live state behind them.
 */
#include "worldmap/core/map/map_roads.h"

#include "assets/class_obj_pool.h"
#include "foundation/mono/game_single_mgr.h"
#include "platform/types/component_types.h"
#include "script/lua/script_binder.h"

void RegisterMapRoadTypes() {
    ModelUV_ST::RegisterType();
    MapRoadPointPath::RegisterType();
    CityPath::RegisterType();
    engine::ComponentTypes::Register<MapGameEvent>("MapGameEvent");
}

void ResetMapRoads() {
    // Each reference is fetched once and dropped after its Destroy call, so the calls that still
    // need the live instance come first.
    MapCityRoadController& roads = MapCityRoadController::Instance();
    roads.Clear();
    roads.UnRigister();
    roads.Destroy();
    CityPathController& lines = CityPathController::Instance();
    lines.Reset();
    lines.UnRigister();
    lines.Destroy();
    // The pool is a class template, so each line type has a pool of its own and needs its own
    // Reset.
    Pool::ClassObjPool<CityPathControl>::Reset();
    Pool::ClassObjPool<MyCityPathControl>::Reset();
    MapGameController& controller = MapGameController::Instance();
    controller.UnRigister();
    controller.Destroy();
    MapEventMgr& events = MapEventMgr::Instance();
    events.UnRigister();
    events.Destroy();
    // Static members live outside the instance, so they are put back separately from Destroy.
    MapGameController::SetCameraPoints(nullptr);
    MapGameController::IsNewFogOfWar = true;
}

void BindMapRoadScripts(ScriptBinder& b) {
    BindMapGameControllerScripts(b);
    b.Class<MapCityRoadController>()
        .StaticProperty("Instance",
                        []() -> MapCityRoadController& { return MapCityRoadController::Instance(); })
        .Field("IsFlicker", &MapCityRoadController::IsFlicker)
        .Method("HaveRoad", &MapCityRoadController::HaveRoad)
        .Method("GetRoadType",
                [](MapCityRoadController& self, std::int32_t a, std::int32_t c) {
                    // Scripts get a plain integer, so changing the numeric values behind the
                    // result changes what they compare against.
                    return static_cast<std::int32_t>(self.GetRoadType(a, c));
                })
        .Method("CheckPathState", &MapCityRoadController::CheckPathState)
        .Method("CheckPathsState", &MapCityRoadController::CheckPathsState)
        .Method("RoadRresetScale", &MapCityRoadController::RoadRresetScale)
        .Method("RoadRresetInterval", &MapCityRoadController::RoadRresetInterval)
        .Method("InvokeSlotChangeEvent", &MapCityRoadController::InvokeSlotChangeEvent)
        .Static("HeidBossLayer", &MapCityRoadController::HeidBossLayer)
        .Static("ShowBossLayer", &MapCityRoadController::ShowBossLayer);
    b.Class<CityPathController>()
        .StaticProperty("Instance", []() -> CityPathController& { return CityPathController::Instance(); })
        .Method("IsHasCityPath", &CityPathController::IsHasCityPath)
        .Method("HideLinePath", &CityPathController::HideLinePath);
    b.Class<MapEventMgr>()
        .StaticProperty("Instance", []() -> MapEventMgr& { return MapEventMgr::Instance(); })
        .Method("GetSlotIdPos", &MapEventMgr::GetSlotIdPos)
        .Method("GetSlotDistance", &MapEventMgr::GetSlotDistance)
        .Method("HideLinePath", &MapEventMgr::HideLinePath);
}
