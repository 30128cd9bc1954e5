#pragma once
// The spatial scene library: objects kept in quad and oct trees and reported to a walk by a
// camera or box detector, and a loader that shows and hides them as the detector moves.

#include "worldmap/elements/scenetree/bounds_ex.h"
#include "worldmap/elements/scenetree/gizmos_ex.h"
#include "worldmap/elements/scenetree/linear_scene_oc_tree.h"
#include "worldmap/elements/scenetree/linear_scene_quad_tree.h"
#include "worldmap/elements/scenetree/matrix_ex.h"
#include "worldmap/elements/scenetree/priority_queue.h"
#include "worldmap/elements/scenetree/scene_camera_ex_detector.h"
#include "worldmap/elements/scenetree/scene_object_load_controller.h"
#include "worldmap/elements/scenetree/scene_transform_ex_detector.h"
#include "worldmap/elements/scenetree/scene_tree.h"
