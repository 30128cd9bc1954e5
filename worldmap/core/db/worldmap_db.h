#pragma once
// The world map's static layout as shipped: records, keyed tables and the database file.

#include "worldmap/core/db/global_setting.h"
#include "worldmap/core/db/grid_info.h"
#include "worldmap/core/db/i_map_pos_tramsform.h"
#include "worldmap/core/db/map_area_records.h"
#include "worldmap/core/db/map_data.h"
#include "worldmap/core/db/map_records.h"
#include "worldmap/core/db/map_tables.h"
#include "worldmap/core/db/scene_entity_contracts.h"
