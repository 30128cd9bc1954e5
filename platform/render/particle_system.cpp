#include "platform/render/particle_system.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace engine {

ParticleSystem::~ParticleSystem() = default;

template <class F>
void ParticleSystem::ForEach(bool withChildren, F action) {
    if (!withChildren) {
        (this->*action)();
        return;
    }
    for (ParticleSystem* system : GetComponentsInChildren<ParticleSystem>(true))
        (system->*action)();
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, &ParticleSystem::PlaySelf);
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, &ParticleSystem::PauseSelf);
}

void ParticleSystem::Stop(bool withChildren) {
    ForEach(withChildren, &ParticleSystem::StopSelf);
}

void ParticleSystem::PlaySelf() {
    if (!GetGameObject()->ActiveInHierarchy() || IsMarkedForDestroy()) return;
    if (m_state == State::Paused) {
        m_state = State::Playing;
        m_resumedAt = Clock();
        return;
    }
    if (IsPlaying()) return;
    m_state = State::Playing;
    m_elapsed = 0.0;
    m_resumedAt = Clock();
}

void ParticleSystem::PauseSelf() {
    if (!IsPlaying()) return;
    m_elapsed = Elapsed();
    m_state = State::Paused;
}

void ParticleSystem::StopSelf() {
    m_state = State::Stopped;
    m_elapsed = 0.0;
}

double ParticleSystem::Clock() const {
    return m_main.useUnscaledTime ? Time::UnscaledTimeAsDouble() : Time::TimeAsDouble();
}

double ParticleSystem::Elapsed() const {
    if (m_state != State::Playing) return m_elapsed;
    return m_elapsed + (Clock() - m_resumedAt) * static_cast<double>(m_main.simulationSpeed);
}

bool ParticleSystem::Finished(double elapsed) const {
    if (m_main.loop) return false;
    const double end = static_cast<double>(m_main.startDelay) + static_cast<double>(m_main.duration) +
                       static_cast<double>(m_main.startLifetime);
    return elapsed >= end;
}

bool ParticleSystem::IsPlaying() const {
    return m_state == State::Playing && !Finished(Elapsed());
}

float ParticleSystem::Time() const {
    if (m_state == State::Stopped) return 0.0f;
    const double sinceDelay = Elapsed() - static_cast<double>(m_main.startDelay);
    if (sinceDelay <= 0.0) return 0.0f;
    const double duration = static_cast<double>(m_main.duration);
    if (!m_main.loop) return static_cast<float>(sinceDelay < duration ? sinceDelay : duration);
    return duration > 0.0 ? static_cast<float>(std::fmod(sinceDelay, duration)) : 0.0f;
}

void ParticleSystem::SyncLifecycle() {
    const bool active = GetGameObject()->ActiveInHierarchy() && !IsMarkedForDestroy();
    if (active == m_wasActive) return;
    m_wasActive = active;
    if (active) {
        if (m_main.playOnAwake) PlaySelf();
    } else {
        StopSelf();
    }
}

}  // namespace engine
