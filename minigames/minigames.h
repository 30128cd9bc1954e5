#pragma once
// The terrain-cutting mini-game: levels, clip shapes, the cuttable ground and the scratch-off mask.

#include "minigames/clip_shapes.h"
#include "minigames/cutvx_enums.h"
#include "minigames/cutvx_game_config.h"
#include "minigames/cutvx_level_file.h"
#include "minigames/erase_container.h"
#include "minigames/erase_finger.h"
#include "minigames/erase_map_config.h"
#include "minigames/erase_mask.h"
#include "minigames/obstacle_records.h"
#include "minigames/triangulate.h"
