#include "worldmap/core/map/map_roads.h"

#include "assets/class_obj_pool.h"
#include "foundation/mono/game_single_mgr.h"
#include "platform/types/component_types.h"

void RegisterMapRoadTypes() {
    ModelUV_ST::RegisterType();
    MapRoadPointPath::RegisterType();
    CityPath::RegisterType();
    engine::ComponentTypes::Register<MapGameEvent>("MapGameEvent");
}

void ResetMapRoads() {
    MapCityRoadController& roads = MapCityRoadController::Instance();
    roads.Clear();
    roads.UnRigister();
    roads.Destroy();
    CityPathController& lines = CityPathController::Instance();
    lines.Reset();
    lines.UnRigister();
    lines.Destroy();
    Pool::ClassObjPool<CityPathControl>::Reset();
    Pool::ClassObjPool<MyCityPathControl>::Reset();
    MapGameController& controller = MapGameController::Instance();
    controller.UnRigister();
    controller.Destroy();
    MapEventMgr& events = MapEventMgr::Instance();
    events.UnRigister();
    events.Destroy();
    MapGameController::SetCameraPoints(nullptr);
    MapGameController::IsNewFogOfWar = true;
}
