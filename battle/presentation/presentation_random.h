#pragma once
// The presentation's own random stream: camera shakes, effect turns, sprite phases and the
// placement of HUD numbers draw from it, never from the engine's shared generator, so the
// battle's draws are the same whatever the presentation draws (or whether it runs at all).
// Seeded from the battle's seed with the battle; main thread only.

#include <cstdint>

#include "platform/base/random.h"

class PresentationRandom {
public:
    // Seeds the stream from the battle's seed (another sequence than the battle's own).
    static void InitState(std::int32_t battleSeed);
    static engine::RandomState State();

    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
};
