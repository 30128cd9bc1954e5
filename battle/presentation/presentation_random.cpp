/*
 * Holds one process-wide generator that the functions below share through PresentationStream(). It
 * is built with seed 0 on first use, so draws made before InitState follow one fixed sequence.
 */
#include "battle/presentation/presentation_random.h"

#include "foundation/patch/patch_hook.h"

namespace {

engine::RandomGenerator& PresentationStream() {
    static engine::RandomGenerator stream(0);
    return stream;
}

}  // namespace

void PresentationRandom::InitState(std::int32_t battleSeed) {
    RW_PATCH_STATIC(PresentationRandom, InitState, battleSeed);
    // Mixed, so that the stream is not the battle's sequence over again.
    const std::uint32_t mixed = static_cast<std::uint32_t>(battleSeed) * 2654435761u ^ 0x5EED'F00Du;
    // The product is unsigned and wraps modulo 2^32, where a signed one could overflow. Seed 1
    // gives 0x9E3779B1 ^ 0x5EEDF00D = 0xC0DA89BC.
    PresentationStream().InitState(static_cast<int>(mixed));
}

engine::RandomState PresentationRandom::State() {
    RW_PATCH_STATIC(PresentationRandom, State);
    return PresentationStream().State();
}

int PresentationRandom::Range(int minInclusive, int maxExclusive) {
    RW_PATCH_STATIC_OVERLOAD(PresentationRandom, Range, 0, minInclusive, maxExclusive);
    return PresentationStream().Range(minInclusive, maxExclusive);
}

float PresentationRandom::Range(float minInclusive, float maxInclusive) {
    RW_PATCH_STATIC_OVERLOAD(PresentationRandom, Range, 1, minInclusive, maxInclusive);
    return PresentationStream().Range(minInclusive, maxInclusive);
}
