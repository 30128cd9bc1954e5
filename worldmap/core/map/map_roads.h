#pragma once
// The map controller, the road points and the march lines: their component types (registered by
// the map's start-up) and the reset of their singletons and pools for tests.

#include "worldmap/core/map/city_path.h"
#include "worldmap/core/map/city_path_controller.h"
#include "worldmap/core/map/map_city_road_controller.h"
#include "worldmap/core/map/map_event_mgr.h"
#include "worldmap/core/map/map_game_controller.h"
#include "worldmap/core/map/map_road_point_path.h"
#include "worldmap/core/map/model_uv_st.h"

class ScriptBinder;

void RegisterMapRoadTypes();
// The scripts' surface: the controller's switches and block, road-render and camera operations,
// the road manager's IsFlicker and road queries, the line controller and the event manager.
void BindMapRoadScripts(ScriptBinder& b);
// The controller's part of it (map_game_controller_scripts.cpp).
void BindMapGameControllerScripts(ScriptBinder& b);
// Forgets the controller, road manager, line controller and event manager, their static queues,
// the camera points and the line pools.
void ResetMapRoads();
