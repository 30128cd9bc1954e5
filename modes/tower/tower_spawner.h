#pragma once
// The spawner of a born node: where its enemies appear and the end node they walk to.

#include "platform/math/vector3.h"

class TowerSpawner {
public:
    TowerSpawner(engine::Vector3 start, engine::Vector3 end) : start(start), end(end) {}
    engine::Vector3 start;
    engine::Vector3 end;
};
