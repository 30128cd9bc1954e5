// The random ring layout of action formations.

#include "modes/action/act_formation_util.h"

#include <algorithm>

#include "foundation/patch/patch_hook.h"
#include "platform/base/random.h"
#include "util/math_tool.h"

// Lays out formation offsets ring by ring, inner ring first, each ring starting at a random angle
// within its own 45 degree span. Callers that drop entries from the end thus lose the outer rings
// first.
const std::vector<engine::Vector3>& FormationUtil::GetActRandomPosList(int circleNum, int eachNum,
                                                                       int targetNum, float scale,
                                                                       float heroSize) {
    // One list serves all calls: the next call overwrites it, so a caller that keeps the layout
    // must copy it.
    static std::vector<engine::Vector3> result;
    result.clear();
    for (int i = 0; i < circleNum; ++i) {
        const int a = engine::Random::Range(60 * i, 60 * i + 45);
        if (i == 0) {
            // At least one offset per ring width, so the angle step never divides by zero.
            const int step = 360 / std::max(targetNum, 1);
            for (int j = 0; j < targetNum; ++j)
                result.push_back(WorldMapSystem::MathTool::RotateInXZ({heroSize, 0.0f, 0.0f},
                                                                      static_cast<float>(a + step * j)));
            continue;
        }
        // Ring 2 at scale 1 and heroSize 1.5 lies at 2 * 0.72 + 1.5 = 2.94.
        const float radius = static_cast<float>(i) * scale * 0.72f + heroSize;
        const int step = 360 / std::max(eachNum, 1);
        for (int j = 0; j < eachNum; ++j) {
            const int angle = a + step * j + engine::Random::Range(-10, 10);
            result.push_back(
                WorldMapSystem::MathTool::RotateInXZ({radius, 0.0f, 0.0f}, static_cast<float>(angle)));
        }
    }
    return result;
}
