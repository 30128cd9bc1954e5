#pragma once
// Plays every particle system of an effect object and its children.

namespace engine {
class GameObject;
}

// Plays each system under `go` from its start; answers the longest start delay plus duration,
// the time after which the effect may go back to its pool.
float PlayAllParticles(engine::GameObject& go);
