#pragma once
// The state changes the server sent for one frame, in arrival order; pooled.

#include <vector>

#include "assets/pooled_class_object.h"
#include "worldmap/battle/map_battle_records.h"

class FrameStateSyncs : public Pool::PooledClassObject {
public:
    FrameStateSyncs() { list.reserve(8); }
    void OnInit() override { list.clear(); }
    void OnRelease() override { list.clear(); }
    void AddStateSync(const StateSync& sync) { list.push_back(sync); }

    std::vector<StateSync> list;
};
