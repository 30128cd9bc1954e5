#pragma once
// The engine's frame loop. One Player runs at a time (Player::Current()); it owns the scene, the
// clocks and the coroutine scheduler. A frame:
//
//   advance time; input (services' BeginFrame); Start of components enabled since the last frame;
//   fixed steps (FixedUpdate, then fixed-update coroutines, while a fixed step of scaled time is
//   due); Update; services' AfterUpdate (tweens); coroutines; LateUpdate; services' AfterLateUpdate
//   (culling); end-of-frame coroutines; destruction of everything destroyed this frame.
//
// FixedDelta mode advances exactly Settings::fixedDeltaTime of unscaled and of real time per
// frame, so runs are fully deterministic; RealTime mode measures with a steady clock and sleeps
// to Application::TargetFrameRate() when one is set.

#include <array>
#include <chrono>
#include <cstddef>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/behaviour_list.h"
#include "platform/core/coroutine.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace engine {

// Engine machinery that lives as long as one player and takes part in its frames (input, tweens).
// Made on first use by Player::GetService<T>(); steps run in the order the services were made.
class PlayerService {
public:
    virtual ~PlayerService() = default;
    // The frame's input step, after time advanced and before any Start.
    virtual void BeginFrame() {}
    // After each fixed step's FixedUpdate pass.
    virtual void AfterFixedUpdate() {}
    // After the Update pass, before the coroutines that follow it.
    virtual void AfterUpdate() {}
    // After the LateUpdate pass, before the end-of-frame coroutines (the engine's culling step).
    virtual void AfterLateUpdate() {}
};

class Player {
public:
    enum class Mode { FixedDelta, RealTime };

    struct Settings {
        Mode mode = Mode::FixedDelta;
        double fixedDeltaTime = 1.0 / 30.0;  // seconds a frame advances in FixedDelta mode
        double fixedTimestep = 0.02;         // Time::FixedDeltaTime() at start
        double maximumDeltaTime = 1.0 / 3.0;
        float timeScale = 1.0f;
    };

    // Throws std::logic_error while another Player lives, std::invalid_argument on bad settings.
    explicit Player(Settings settings);
    Player() : Player(Settings{}) {}
    // Destroys every object (OnDisable/OnDestroy run) before it goes.
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    static Player* Current() { return s_current; }

    void RunFrame();
    // Stops early once Quit() was called.
    void RunFrames(int count);

    Scene& GetScene() { return m_scene; }
    CoroutineScheduler& Coroutines() { return m_coroutines; }
    const Settings& GetSettings() const { return m_settings; }
    const TimeState& Clocks() const { return m_time; }
    TimeState& Clocks() { return m_time; }
    double RealtimeSinceStartup() const;
    bool InFrame() const { return m_inFrame; }

    // The player's service of type T (a PlayerService with a default constructor), made on first use.
    template <class T>
    T& GetService();
    // The service when it was made, else null.
    template <class T>
    T* FindService() const;

    // Application notices, delivered to every active and enabled MonoBehaviour.
    void SetApplicationFocus(bool hasFocus);
    void SetApplicationPause(bool paused);
    // OnApplicationQuit once; later frames are not run by RunFrames.
    void Quit();
    bool QuitRequested() const { return m_quitRequested; }

private:
    friend class MonoBehaviour;

    void AdvanceTime();
    void RunStarts();
    void RunFixedSteps();
    void RunPass(std::size_t slot, void (MonoBehaviour::*callback)());
    void RunServices(void (PlayerService::*step)());
    void RunCoroutines(CoroutinePhase phase);
    template <class F>
    void Deliver(F notice);
    detail::BehaviourList& List(std::size_t slot) { return m_lists[slot]; }

    static inline Player* s_current = nullptr;

    Settings m_settings;
    TimeState m_time;
    double m_fixedAccumulator = 0.0;
    std::chrono::steady_clock::time_point m_startClock;
    std::chrono::steady_clock::time_point m_lastFrameStart;
    bool m_inFrame = false;
    bool m_quitRequested = false;
    // Pending Start, Update, LateUpdate, FixedUpdate (MonoBehaviour slot order).
    std::array<detail::BehaviourList, 4> m_lists{detail::BehaviourList(0), detail::BehaviourList(1),
                                                 detail::BehaviourList(2), detail::BehaviourList(3)};
    CoroutineScheduler m_coroutines;
    std::vector<std::pair<std::type_index, std::unique_ptr<PlayerService>>> m_services;  // in making order
    Scene m_scene;  // last: objects go before the lists and the scheduler they refer to
};

template <class T>
T* Player::FindService() const {
    for (const auto& [type, service] : m_services)
        if (type == std::type_index(typeid(T))) return static_cast<T*>(service.get());
    return nullptr;
}

template <class T>
T& Player::GetService() {
    if (T* found = FindService<T>()) return *found;
    auto made = std::make_unique<T>();
    T& service = *made;
    m_services.emplace_back(std::type_index(typeid(T)), std::move(made));
    return service;
}

}  // namespace engine
