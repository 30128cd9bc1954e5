#pragma once
// The scene culling library: objects streamed in and out of view by cull groups, shown and hidden
// a few at a time by the show queue.

#include "worldmap/elements/culling/cull_bound.h"
#include "worldmap/elements/culling/cull_group_controller_base.h"
#include "worldmap/elements/culling/cull_mask_tool.h"
#include "worldmap/elements/culling/elements_show_queue.h"
#include "worldmap/elements/culling/i_cull_group_controller.h"
#include "worldmap/elements/culling/i_element_render_queue.h"
#include "worldmap/elements/culling/i_scene_object.h"
#include "worldmap/elements/culling/render_queue_object.h"
#include "worldmap/elements/culling/world_element_cull_group_controller.h"
#include "worldmap/elements/culling/world_map_cull_group_controller.h"
