#pragma once
// The world map's element chain and streaming: cull objects over map entities, attached model
// handles, element loaders by cull cell, tinted and resizable elements and the resize manager.

#include "worldmap/elements/city_element_links.h"
#include "worldmap/elements/dynamic_change_element.h"
#include "worldmap/elements/e_element_cull_type.h"
#include "worldmap/elements/element_base.h"
#include "worldmap/elements/main_city.h"
#include "worldmap/elements/map_cull_grid.h"
#include "worldmap/elements/map_world_resize_mgr.h"
#include "worldmap/elements/monster.h"
#include "worldmap/elements/scene_element_asset.h"
#include "worldmap/elements/scene_element_ctrl.h"
#include "worldmap/elements/scene_element_factory.h"
#include "worldmap/elements/scene_object.h"
#include "worldmap/elements/scene_things_data.h"
#include "worldmap/elements/scenery_elements.h"
#include "worldmap/elements/village.h"
#include "worldmap/elements/world_loader.h"
#include "worldmap/elements/world_map_elements_links.h"
#include "worldmap/elements/world_map_resize_element.h"
