#pragma once
// The map's ground areas, the city locate arrow and the world-map UI helpers: their component
// types and template fields, the arrow control's hook and the UI's entity-placement line.

#include "worldmap/core/map/area.h"
#include "worldmap/core/map/area_manager.h"
#include "worldmap/core/map/area_mesh_file.h"
#include "worldmap/core/map/city_locate_arrow.h"
#include "worldmap/core/map/city_locate_arrow_data.h"
#include "worldmap/core/map/city_road_path.h"
#include "worldmap/core/map/map_road_configs.h"
#include "worldmap/core/map/map_road_path.h"
#include "worldmap/core/map/world_map_util.h"

namespace WorldmapMap {

void RegisterMapOverlayTypes();
void StartupMapOverlays();
void ResetMapOverlays();

}  // namespace WorldmapMap
