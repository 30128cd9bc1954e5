/*
 * Builds rings of points around a unit for others to stand on. Both operations empty the shared
 * list, add the rings from the inside out through one helper and return that list. They differ
 * only in ring 0, which the second fills with its own count and without jitter.
 */
#include "worldmap/battle/formation_util.h"

#include "foundation/patch/patch_hook.h"
#include "platform/base/random.h"
#include "util/math_tool.h"

namespace {

void FormationAddRing(std::vector<engine::Vector3>& out, std::int32_t ring, std::int32_t count, float radius,
                      bool jitter) {
    // Drawn before the count is tested, so even an empty ring advances the shared generator.
    const int start = engine::MapLooksRandom::Range(60 * ring, 60 * ring + 45);
    if (count <= 0) return;
    // Whole degrees: 7 points get a step of 51, which covers 357 and leaves the last gap 3 degrees
    // wider.
    const int step = 360 / count;
    for (std::int32_t j = 0; j < count; ++j) {
        const int wobble = jitter ? engine::MapLooksRandom::Range(-10, 10) : 0;
        out.push_back(WorldMapSystem::MathTool::RotateInXZ(engine::Vector3{radius, 0.0f, 0.0f},
                                                           static_cast<float>(start + step * j + wobble)));
    }
}

}  // namespace

const std::vector<engine::Vector3>& FormationUtil::GetRandomPosList(std::int32_t circleNum,
                                                                    std::int32_t eachNum, float scale,
                                                                    float heroSize) {
    RW_PATCH_STATIC(FormationUtil, GetRandomPosList, circleNum, eachNum, scale, heroSize);
    temps2.clear();
    // Ring 0 lies at heroSize itself; with scale 1 and heroSize 0.5, ring 2 lies at 2 × 0.72 + 0.5
    // = 1.94.
    for (std::int32_t i = 0; i < circleNum; ++i)
        FormationAddRing(temps2, i, eachNum, static_cast<float>(i) * scale * 0.72f + heroSize, true);
    return temps2;
}

const std::vector<engine::Vector3>& FormationUtil::GetActRandomPosList(std::int32_t circleNum,
                                                                       std::int32_t eachNum,
                                                                       std::int32_t targetNum, float scale,
                                                                       float heroSize) {
    RW_PATCH_STATIC(FormationUtil, GetActRandomPosList, circleNum, eachNum, targetNum, scale, heroSize);
    temps2.clear();
    for (std::int32_t i = 0; i < circleNum; ++i) {
        // Without jitter this ring makes a single draw, for its start angle.
        if (i == 0)
            FormationAddRing(temps2, 0, targetNum, heroSize, false);
        else
            FormationAddRing(temps2, i, eachNum, static_cast<float>(i) * scale * 0.72f + heroSize, true);
    }
    return temps2;
}
