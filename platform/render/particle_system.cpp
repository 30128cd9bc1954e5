/*
 * Keeps playback as a state plus two numbers, m_elapsed and m_resumedAt, and works out every
 * position from the clock when asked, so nothing has to tick each frame. Play, Pause and Stop go
 * through ForEach to the per-system methods, and SyncLifecycle calls the same ones when the
 * object's active state flips. A system that has run out keeps State::Playing, so callers need
 * IsPlaying, not m_state, to learn whether it still runs.
 */
#include "platform/render/particle_system.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace engine {

ParticleSystem::~ParticleSystem() = default;

// The action is a member function pointer run on each system found, so each one applies its own
// guards and its own clock.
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
    // Resuming keeps m_elapsed and the serial; only the clock mark moves, which leaves the paused
    // time out of Elapsed.
    if (m_state == State::Paused) {
        m_state = State::Playing;
        m_resumedAt = Clock();
        return;
    }
    // This tests IsPlaying and not the state, so a finished system falls through and starts again
    // from 0 with a new serial.
    if (IsPlaying()) return;
    static long long serial = 0;
    m_startSerial = ++serial;
    m_state = State::Playing;
    m_elapsed = 0.0;
    m_resumedAt = Clock();
}

int ParticleSystem::BurstParticlesEmitted() const {
    if (!m_emission.enabled || IsStopped()) return 0;
    const double elapsed = Elapsed() - static_cast<double>(m_main.startDelay);
    if (elapsed < 0.0) return 0;
    const double duration = m_main.duration > 0.0f ? static_cast<double>(m_main.duration) : 0.0;
    double loops = 0.0;
    double into = elapsed;
    // With duration 5 and 12 seconds past the delay, loops is 2 and into is 2: a burst of 10 at
    // time 1 gives 20 + 10 = 30, one at time 3 gives 20.
    if (m_main.loop && duration > 0.0) {
        loops = std::floor(elapsed / duration);
        into = elapsed - loops * duration;
    } else if (into > duration) {
        into = duration;
    }
    long long total = 0;
    for (const Burst& burst : m_emission.bursts) {
        if (burst.count <= 0 || burst.time < 0.0f || burst.time > duration) continue;
        total += static_cast<long long>(burst.count) * static_cast<long long>(loops);
        if (static_cast<double>(burst.time) <= into) total += burst.count;
    }
    return total > INT32_MAX ? INT32_MAX : static_cast<int>(total);
}

void ParticleSystem::Emit(int count) {
    if (count < 1) return;
    const double now = Clock();
    // Expired entries are dropped here, which keeps the list from growing with each call;
    // m_emittedTotal still counts them.
    std::erase_if(m_emitted, [now](const Emitted& e) { return e.endsAt <= now; });
    m_emitted.push_back({count, now + static_cast<double>(m_main.startLifetime)});
    m_emittedTotal += count;
}

int ParticleSystem::EmittedParticlesAlive() const {
    const double now = Clock();
    long long alive = 0;
    for (const Emitted& e : m_emitted)
        if (e.endsAt > now) alive += e.count;
    return alive > INT32_MAX ? INT32_MAX : static_cast<int>(alive);
}

void ParticleSystem::PauseSelf() {
    if (!IsPlaying()) return;
    // Elapsed must be read before the state changes: once Paused it returns the stored m_elapsed,
    // and the time since the last Play would be lost.
    m_elapsed = Elapsed();
    m_state = State::Paused;
}

void ParticleSystem::StopSelf() {
    m_state = State::Stopped;
    m_elapsed = 0.0;
    m_emitted.clear();
}

double ParticleSystem::Clock() const {
    return m_main.useUnscaledTime ? Time::UnscaledTimeAsDouble() : Time::TimeAsDouble();
}

// With m_elapsed 2, a mark at 10, the clock at 13 and speed 2, this gives 2 + 3 * 2 = 8.
double ParticleSystem::Elapsed() const {
    if (m_state != State::Playing) return m_elapsed;
    return m_elapsed + (Clock() - m_resumedAt) * static_cast<double>(m_main.simulationSpeed);
}

// The end is in simulated seconds: the default 0 + 5 + 5 = 10 takes 5 clock seconds at speed 2.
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
    // Acts only on a change, so a system stopped by hand on an active object is not started again
    // by the next sync.
    if (active == m_wasActive) return;
    m_wasActive = active;
    if (active) {
        if (m_main.playOnAwake) PlaySelf();
    } else {
        StopSelf();
    }
}

}  // namespace engine
