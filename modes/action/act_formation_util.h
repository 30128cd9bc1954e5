#pragma once
// The action mode's part of the map units' formations (FormationUtil): the random ring layout of
// an action entity's soldiers. The other formations live with the map units.

#include <vector>

#include "platform/math/vector3.h"

class FormationUtil {
public:
    // Ground offsets of a ring formation in ring order: ring 0 holds targetNum offsets at radius
    // heroSize, at a + (360 div targetNum) * j degrees; rings 1 .. circleNum-1 hold eachNum offsets
    // at radius i * scale * 0.72 + heroSize, at a + (360 div eachNum) * j plus a jitter in [-10, 10).
    // Each ring's start a is drawn in [60 i, 60 i + 45) from the engine's seeded generator. The
    // list is shared and refilled by every call: callers copy it.
    static const std::vector<engine::Vector3>& GetActRandomPosList(int circleNum, int eachNum, int targetNum,
                                                                   float scale, float heroSize);
};
