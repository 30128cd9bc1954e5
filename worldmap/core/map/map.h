#pragma once
// The world map's entities: the entity base, its registries, the map effects, the shield colour,
// and the map's touch dispatch and clicks. Startup() binds them for the scripts, registers the
// shield component, lets the timer service step the map effects and answers the UI's seam of
// world-space UI buttons; Reset() undoes it for tests.

#include "worldmap/core/map/i_scene_element_asset.h"
#include "worldmap/core/map/i_touch_3d_element.h"
#include "worldmap/core/map/lingdi_click_controller.h"
#include "worldmap/core/map/map_boundary.h"
#include "worldmap/core/map/map_broadcast_contracts.h"
#include "worldmap/core/map/map_click_controller.h"
#include "worldmap/core/map/map_effect.h"
#include "worldmap/core/map/map_effect_mgr.h"
#include "worldmap/core/map/map_element_event.h"
#include "worldmap/core/map/map_pointer_ui.h"
#include "worldmap/core/map/protected_color.h"
#include "worldmap/core/map/scene_3d_element_event.h"
#include "worldmap/core/map/scene_3d_touch_event.h"
#include "worldmap/core/map/scene_element_registry.h"
#include "worldmap/core/map/scene_entity_base.h"

namespace WorldmapMap {

void Startup();
void Reset();

}  // namespace WorldmapMap
