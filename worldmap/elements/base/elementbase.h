#pragma once
// The element base: the data records every world-map element carries, their transforms and the
// holder of the models they show; seasons, day and night, weather and their colours.

#include "worldmap/elements/base/camp_enum.h"
#include "worldmap/elements/base/element_data_base.h"
#include "worldmap/elements/base/element_data_kinds.h"
#include "worldmap/elements/base/element_hash_id.h"
#include "worldmap/elements/base/element_pos_tramsform.h"
#include "worldmap/elements/base/element_renderer_setting.h"
#include "worldmap/elements/base/environment_enums.h"
#include "worldmap/elements/base/environment_links.h"
#include "worldmap/elements/base/environment_receivers.h"
#include "worldmap/elements/base/game_asset.h"
#include "worldmap/elements/base/net_element_data_base.h"
#include "worldmap/elements/base/rhombus_tool.h"
#include "worldmap/elements/base/scene_element_data.h"
#include "worldmap/elements/base/season_mgr.h"
#include "worldmap/elements/base/simple_element_data.h"
#include "worldmap/elements/base/weather_mgr.h"
