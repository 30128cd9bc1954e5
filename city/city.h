#pragma once
// The city: the count-downs over buildings, the building popup and the build confirm window, the
// wall buildings of the troop-flow siege and their wall-build scene. Startup() registers the
// component classes with their scene fields and binds them for the scripts (after the world
// map's start-up); Reset() undoes what tests need undone.

#include "city/architecture_interaction_window.h"
#include "city/arrow_tip_mgr.h"
#include "city/build_city_confirm_window.h"
#include "city/build_wall_controller.h"
#include "city/building_res_tips.h"
#include "city/building_res_tips_mgr.h"
#include "city/city_build_manager.h"
#include "city/city_effect_ctrl.h"
#include "city/city_info.h"
#include "city/city_links.h"
#include "city/city_popups.h"
#include "city/city_touch_input.h"
#include "city/city_triggers.h"
#include "city/city_wall.h"
#include "city/i_city_mgr.h"
#include "city/inner_city_controller.h"
#include "city/internal_city.h"
#include "city/items_fly_manager.h"
#include "city/time_down_component.h"
#include "city/time_down_node_mgr.h"
#include "city/wall_build.h"
#include "city/wall_build_component.h"
#include "city/wall_build_drag.h"
#include "city/wall_build_pos.h"
#include "city/wall_build_vo.h"

namespace City {

void Startup();
void Reset();

}  // namespace City
