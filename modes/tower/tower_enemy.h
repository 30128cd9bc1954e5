#pragma once
// An enemy of the tower defence, walking from its born node to a home.

#include "platform/core/game_object.h"
#include "platform/core/ref.h"

class TowerEnemy {
public:
    engine::Ref<engine::GameObject> gameObject;
};
