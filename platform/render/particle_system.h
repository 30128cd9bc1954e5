#pragma once
// A particle system as playback state: playing, paused or stopped, and its playback time, which
// follows the running player's game time (real time with useUnscaledTime) times the simulation
// speed. No particles exist headless, so stopping takes effect at once, and a system that does not
// loop stops by itself once startDelay + duration + startLifetime have passed (the last particle's
// life ends).
//
// Like the engine: a system with playOnAwake starts when its object becomes active in the
// hierarchy, and one whose object is deactivated stops. Play, Pause and Stop act on the systems of
// the object's children too unless asked not to.

#include <vector>

#include "platform/core/component.h"

namespace engine {

class ParticleSystem : public Component {
public:
    // How the system's transform scales its particles: the whole hierarchy's scale, the system's
    // own local scale (the engine's default), or the shape only.
    enum class ScalingMode { Hierarchy = 0, Local = 1, Shape = 2 };

    // The main module's settings (seconds, where they are times).
    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        float startDelay = 0.0f;
        float startLifetime = 5.0f;
        float simulationSpeed = 1.0f;
        bool playOnAwake = true;
        bool useUnscaledTime = false;
        ScalingMode scalingMode = ScalingMode::Local;
    };

    // The emission module: whether it emits, and its bursts (a count of particles at a time into
    // each loop).
    struct Burst {
        float time = 0.0f;
        int count = 0;
    };
    struct EmissionModule {
        bool enabled = true;
        std::vector<Burst> bursts;
    };
    // The velocity-over-lifetime module's per-axis multipliers (units a second).
    struct VelocityOverLifetimeModule {
        bool enabled = false;
        float xMultiplier = 1.0f;
        float yMultiplier = 1.0f;
        float zMultiplier = 1.0f;
    };

    ParticleSystem() = default;
    // The copy starts stopped with the same settings.
    ParticleSystem(const ParticleSystem& other)
        : Component(other),
          m_main(other.m_main),
          m_emission(other.m_emission),
          m_velocityOverLifetime(other.m_velocityOverLifetime) {}
    ~ParticleSystem() override;

    // Changing the speed or the time source while playing applies to the time since the last
    // Play or Pause.
    MainModule& Main() { return m_main; }
    const MainModule& Main() const { return m_main; }
    EmissionModule& Emission() { return m_emission; }
    const EmissionModule& Emission() const { return m_emission; }
    VelocityOverLifetimeModule& VelocityOverLifetime() { return m_velocityOverLifetime; }
    const VelocityOverLifetimeModule& VelocityOverLifetime() const { return m_velocityOverLifetime; }
    // The engine's older name for the main module's simulation speed.
    float PlaybackSpeed() const { return m_main.simulationSpeed; }
    void SetPlaybackSpeed(float speed) { m_main.simulationSpeed = speed; }
    // Particles the bursts have emitted since the last start (none while emission is off).
    int BurstParticlesEmitted() const;
    // Emits `count` particles now, playing or not; each lives the main module's start lifetime as it
    // was at this call; stopping the system ends them. A count below 1 emits nothing.
    void Emit(int count);
    // Particles emitted by Emit whose life has not ended (on the system's time source), and all
    // particles Emit has made since the system was created.
    int EmittedParticlesAlive() const;
    long long EmittedParticlesTotal() const { return m_emittedTotal; }
    // Increases with every start from stopped, over all systems: the order systems were started.
    long long StartSerial() const { return m_startSerial; }

    // Starts a stopped (or finished) system from time 0 and resumes a paused one. A system whose
    // object is not active in the hierarchy does not start.
    void Play(bool withChildren = true);
    // Holds a playing system where it is.
    void Pause(bool withChildren = true);
    void Stop(bool withChildren = true);

    bool IsPlaying() const;
    bool IsPaused() const { return m_state == State::Paused; }
    bool IsStopped() const { return !IsPlaying() && !IsPaused(); }
    // Playback position: 0 during the start delay, then up to duration (wrapping when it loops).
    float Time() const;

protected:
    void SyncLifecycle() override;

private:
    enum class State { Stopped, Playing, Paused };

    template <class F>
    void ForEach(bool withChildren, F action);
    void PlaySelf();
    void PauseSelf();
    void StopSelf();
    double Clock() const;
    // Simulated seconds since the system was started.
    double Elapsed() const;
    bool Finished(double elapsed) const;

    // Particles of one Emit call: their count and the clock at which their life ends.
    struct Emitted {
        int count = 0;
        double endsAt = 0.0;
    };

    MainModule m_main;
    EmissionModule m_emission;
    VelocityOverLifetimeModule m_velocityOverLifetime;
    std::vector<Emitted> m_emitted;  // calls whose particles may still live
    long long m_emittedTotal = 0;
    long long m_startSerial = 0;
    State m_state = State::Stopped;
    double m_elapsed = 0.0;    // simulated seconds up to m_resumedAt (or the pause)
    double m_resumedAt = 0.0;  // clock at the last Play
    bool m_wasActive = false;  // active in the hierarchy at the last lifecycle sync
};

}  // namespace engine
