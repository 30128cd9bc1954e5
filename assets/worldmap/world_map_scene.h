#pragma once
// The world map's game scene.

#include "assets/worldmap/game_scene_base.h"

class WorldMapScene : public GameSceneBase {};
