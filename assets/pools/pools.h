#pragma once
// The pools library: object, list and array-wrapper pools, arrays pooled by length, the list-backed
// stack and the list registry. Plain values only, main thread only, no patch hooks; its few error
// texts go to the engine's error log.

#include "assets/pools/array_element.h"
#include "assets/pools/array_element_cache.h"
#include "assets/pools/array_pool.h"
#include "assets/pools/array_pool_base.h"
#include "assets/pools/building_data_pool.h"
#include "assets/pools/custom_stack.h"
#include "assets/pools/fixed_array.h"
#include "assets/pools/game_array_tool.h"
#include "assets/pools/i_game_object_recycle.h"
#include "assets/pools/i_scene_element_recycle.h"
#include "assets/pools/int_array_pool.h"
#include "assets/pools/list_pool.h"
#include "assets/pools/list_registry_base.h"
#include "assets/pools/object_array_pool.h"
#include "assets/pools/object_pool_base.h"
#include "assets/pools/value_type_array_pool.h"
#include "assets/pools/vector2_array_pool.h"
#include "assets/pools/vector3_array_pool.h"
