#pragma once
// Ring positions around a unit: rings 0.72 × scale apart beyond the hero's size, each with a
// random start angle and a few degrees of jitter per point, drawn from the engine's shared
// generator. Both operations clear, fill and return the one result list: copy it before the next
// call.

#include <cstdint>
#include <vector>

#include "platform/math/vector3.h"

class FormationUtil {
public:
    FormationUtil() = delete;

    static const std::vector<engine::Vector3>& GetRandomPosList(std::int32_t circleNum, std::int32_t eachNum,
                                                                float scale, float heroSize);
    // Ring 0 holds targetNum points at heroSize, evenly spaced without jitter; the rings beyond
    // hold eachNum points each as above.
    static const std::vector<engine::Vector3>& GetActRandomPosList(std::int32_t circleNum,
                                                                   std::int32_t eachNum,
                                                                   std::int32_t targetNum, float scale,
                                                                   float heroSize);

private:
    static inline std::vector<engine::Vector3> temps2;
};
