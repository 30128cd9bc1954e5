#pragma once
// What the action-mode benchmarks share: the bare entity template the service makes every kind of
// entity from, and the search over packed floats that the modules' queries are measured against.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "modes/action/entity_service.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace bench {

// Every entity kind of the service is made from one container with an "Effect" and a "Model" child.
inline void UseBareActTemplates() {
    engine::GameObject* templ = engine::GameObject::Create("ActPlayerContainer");
    for (const char* name : {"Effect", "Model"})
        engine::GameObject::Create(name)->GetTransform()->SetParent(templ->GetTransform(), false);
    for (auto& [type, dep] : EntityService::Dependencies())
        dep.resObj = templ;
}

// The closest place of another team than place i strictly within reach (a squared distance), or -1.
inline int PackedClosestOtherTeam(const std::vector<float>& xs, const std::vector<float>& zs,
                                  const std::vector<std::int32_t>& teams, std::size_t i, float reach) {
    int best = -1;
    float bestSqr = 0.0f;
    for (std::size_t j = 0; j < teams.size(); ++j) {
        if (teams[j] == teams[i]) continue;
        const float dx = xs[j] - xs[i];
        const float dz = zs[j] - zs[i];
        const float d = dx * dx + dz * dz;
        if (d < reach && (best < 0 || d < bestSqr)) {
            best = static_cast<int>(j);
            bestSqr = d;
        }
    }
    return best;
}

}  // namespace bench
