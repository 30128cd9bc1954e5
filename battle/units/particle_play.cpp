/*
 * Starts the particle systems of an effect and works out how long the whole effect takes.
 */
#include "battle/units/particle_play.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/render/particle_system.h"

float PlayAllParticles(engine::GameObject& go) {
    float lifeTime = 0.0f;
    for (engine::ParticleSystem* ps : go.GetComponentsInChildren<engine::ParticleSystem>()) {
        ps->Play(false);
        // Delays and durations of 0.5 + 2 and 0 + 3 give 3; with no systems the answer stays 0.
        lifeTime = std::max(lifeTime, ps->Main().startDelay + ps->Main().duration);
    }
    return lifeTime;
}
