#pragma once
// The world map's entities: the entity base, its registries, the map effects, the shield colour,
// the map's touch dispatch and clicks, and the map camera. Startup() binds them for the scripts,
// registers the shield component, lets the timer service step the map effects and answers the UI's
// seam of world-space UI buttons; Reset() undoes it for tests.

#include "worldmap/core/map/i_scene_element_asset.h"
#include "worldmap/core/map/i_touch_3d_element.h"
#include "worldmap/core/map/lingdi_click_controller.h"
#include "worldmap/core/map/map_boundary.h"
#include "worldmap/core/map/map_broadcast_contracts.h"
#include "worldmap/core/map/map_camera_controller.h"
#include "worldmap/core/map/map_camera_points.h"
#include "worldmap/core/map/map_click_controller.h"
#include "worldmap/core/map/map_effect.h"
#include "worldmap/core/map/map_effect_mgr.h"
#include "worldmap/core/map/map_element_event.h"
#include "worldmap/core/map/map_pointer_ui.h"
#include "worldmap/core/map/map_roads.h"
#include "worldmap/core/map/map_test_cameras.h"
#include "worldmap/core/map/protected_color.h"
#include "worldmap/core/map/scene_3d_element_event.h"
#include "worldmap/core/map/scene_3d_touch_event.h"
#include "worldmap/core/map/scene_element_registry.h"
#include "worldmap/core/map/scene_entity_base.h"

namespace WorldmapMap {

void Startup();
void Reset();
// The camera's share of both (map_camera_scripts.cpp): its components, field tables and the UI's
// world-map camera line.
void StartupCamera();
void ResetCamera();

}  // namespace WorldmapMap
