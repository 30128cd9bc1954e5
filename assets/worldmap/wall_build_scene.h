#pragma once
// The city wall's build scene.

#include "assets/worldmap/game_scene_base.h"

class WallBuildScene : public GameSceneBase {};
