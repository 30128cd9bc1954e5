#include "platform/core/player.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <thread>

#include "platform/base/application.h"
#include "platform/base/debug_log.h"
#include "platform/base/main_thread.h"
#include "platform/core/mono_behaviour.h"

namespace engine {
namespace {

// A fixed step is due once the accumulator is within this of it (sums of deltas round).
constexpr double kFixedStepTolerance = 1e-9;

bool PositiveFinite(double v) {
    return std::isfinite(v) && v > 0.0;
}

}  // namespace

Player::Player(Settings settings) : m_settings(settings) {
    if (s_current) throw std::logic_error("engine::Player: another Player is already running");
    if (m_settings.mode == Mode::FixedDelta && !PositiveFinite(m_settings.fixedDeltaTime))
        throw std::invalid_argument(fmt::format("engine::Player: fixedDeltaTime must be positive, got {}",
                                                m_settings.fixedDeltaTime));
    if (!PositiveFinite(m_settings.fixedTimestep))
        throw std::invalid_argument(
            fmt::format("engine::Player: fixedTimestep must be positive, got {}", m_settings.fixedTimestep));
    if (!PositiveFinite(m_settings.maximumDeltaTime))
        throw std::invalid_argument(fmt::format("engine::Player: maximumDeltaTime must be positive, got {}",
                                                m_settings.maximumDeltaTime));
    if (!std::isfinite(m_settings.timeScale) || m_settings.timeScale < 0.0f)
        throw std::invalid_argument(
            fmt::format("engine::Player: timeScale must be >= 0, got {}", m_settings.timeScale));
    m_time.fixedDeltaTime = m_settings.fixedTimestep;
    m_time.maximumDeltaTime = m_settings.maximumDeltaTime;
    m_time.timeScale = m_settings.timeScale;
    m_startClock = m_lastFrameStart = std::chrono::steady_clock::now();
    s_current = this;
}

Player::~Player() {
    // Objects go while the player is still current: their callbacks and destructors use it.
    m_scene.Teardown();
    m_scene.FreeAll();
    m_services.clear();
    s_current = nullptr;
}

double Player::RealtimeSinceStartup() const {
    if (m_settings.mode == Mode::FixedDelta) return m_time.realtime;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_startClock).count();
}

void Player::RunFrame() {
    if (m_inFrame) throw std::logic_error("engine::Player::RunFrame: called from inside a frame");
    m_inFrame = true;
    struct FrameGuard {
        Player& p;
        ~FrameGuard() {
            p.m_inFrame = false;
            p.m_time.inFixedStep = false;
        }
    } guard{*this};

    AdvanceTime();
    MainThread::Drain();  // work handed over by other threads sees this frame's time
    RunServices(&PlayerService::BeginFrame);
    RunStarts();
    RunFixedSteps();
    RunPass(MonoBehaviour::kUpdateSlot, &MonoBehaviour::Update);
    RunServices(&PlayerService::AfterUpdate);
    RunCoroutines(CoroutinePhase::AfterUpdate);
    RunPass(MonoBehaviour::kLateUpdateSlot, &MonoBehaviour::LateUpdate);
    RunServices(&PlayerService::AfterLateUpdate);
    RunCoroutines(CoroutinePhase::EndOfFrame);
    m_scene.EndOfFrame(m_time.time);
}

void Player::RunFrames(int count) {
    for (int i = 0; i < count && !m_quitRequested; ++i)
        RunFrame();
}

void Player::AdvanceTime() {
    double unscaled;
    if (m_settings.mode == Mode::FixedDelta) {
        unscaled = m_settings.fixedDeltaTime;
        m_time.realtime += unscaled;
    } else {
        using Clock = std::chrono::steady_clock;
        const int targetFps = Application::TargetFrameRate();
        if (targetFps > 0) {
            const auto frameLength =
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFps));
            std::this_thread::sleep_until(m_lastFrameStart + frameLength);
        }
        const auto now = Clock::now();
        unscaled = std::chrono::duration<double>(now - m_lastFrameStart).count();
        m_lastFrameStart = now;
        m_time.realtime = std::chrono::duration<double>(now - m_startClock).count();
    }
    ++m_time.frameCount;
    m_time.unscaledDelta = unscaled;
    m_time.unscaledTime += unscaled;
    m_time.deltaTime = std::min(unscaled, m_time.maximumDeltaTime) * static_cast<double>(m_time.timeScale);
    m_time.time += m_time.deltaTime;
}

void Player::RunStarts() {
    detail::BehaviourList& pending = List(MonoBehaviour::kStartSlot);
    // Those enabled by a Start start next frame.
    for (std::size_t i = 0, n = pending.Size(); i < n; ++i) {
        MonoBehaviour* mb = pending.At(i);
        if (!mb) continue;
        mb->m_started = true;
        // Registered before Start runs: Start may disable or destroy it, which unregisters it.
        mb->UpdateRegistration();
        Debug::Guarded([mb] { mb->Start(); });
    }
    pending.Compact();
}

void Player::RunFixedSteps() {
    m_fixedAccumulator += m_time.deltaTime;
    while (m_fixedAccumulator + kFixedStepTolerance >= m_time.fixedDeltaTime) {
        m_fixedAccumulator -= m_time.fixedDeltaTime;
        m_time.fixedTime += m_time.fixedDeltaTime;
        m_time.inFixedStep = true;
        RunPass(MonoBehaviour::kFixedUpdateSlot, &MonoBehaviour::FixedUpdate);
        RunServices(&PlayerService::AfterFixedUpdate);
        RunCoroutines(CoroutinePhase::AfterFixedUpdate);
        m_time.inFixedStep = false;
    }
}

namespace {

// One pass over the list: `call` for each behaviour in it now (those added during the pass wait
// for the next one), an exception logged and the next one called.
template <class Call>
void PlayerRunPassOver(detail::BehaviourList& list, Call call) {
    for (std::size_t i = 0, n = list.Size(); i < n; ++i) {
        MonoBehaviour* mb = list.At(i);
        if (!mb) continue;
        try {
            call(mb);
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
    list.Compact();
}

}  // namespace

void Player::RunPass(std::size_t slot, void (MonoBehaviour::*callback)()) {
    detail::BehaviourList& list = List(slot);
    // The frame's own passes call their operation directly, without the member pointer's dispatch.
    if (callback == &MonoBehaviour::Update) {
        PlayerRunPassOver(list, [](MonoBehaviour* mb) { mb->Update(); });
    } else if (callback == &MonoBehaviour::LateUpdate) {
        PlayerRunPassOver(list, [](MonoBehaviour* mb) { mb->LateUpdate(); });
    } else if (callback == &MonoBehaviour::FixedUpdate) {
        PlayerRunPassOver(list, [](MonoBehaviour* mb) { mb->FixedUpdate(); });
    } else {
        PlayerRunPassOver(list, [callback](MonoBehaviour* mb) { (mb->*callback)(); });
    }
}

namespace {

// `call` for each service there is now (a step may make another service; that one joins from the
// next frame), an exception logged and the next one called.
template <class Services, class Call>
void PlayerRunServicesOver(const Services& services, Call call) {
    for (std::size_t i = 0, n = services.size(); i < n; ++i) {
        PlayerService* service = services[i].second.get();
        Debug::Guarded([&] { call(service); });
    }
}

}  // namespace

void Player::RunServices(void (PlayerService::*step)()) {
    // The frame's own steps call their operation directly, without the member pointer's dispatch.
    if (step == &PlayerService::BeginFrame) {
        PlayerRunServicesOver(m_services, [](PlayerService* s) { s->BeginFrame(); });
    } else if (step == &PlayerService::AfterFixedUpdate) {
        PlayerRunServicesOver(m_services, [](PlayerService* s) { s->AfterFixedUpdate(); });
    } else if (step == &PlayerService::AfterUpdate) {
        PlayerRunServicesOver(m_services, [](PlayerService* s) { s->AfterUpdate(); });
    } else if (step == &PlayerService::AfterLateUpdate) {
        PlayerRunServicesOver(m_services, [](PlayerService* s) { s->AfterLateUpdate(); });
    } else {
        PlayerRunServicesOver(m_services, [step](PlayerService* s) { (s->*step)(); });
    }
}

void Player::RunCoroutines(CoroutinePhase phase) {
    Debug::Guarded([&] { m_coroutines.RunPhase(phase); });
}

template <class F>
void Player::Deliver(F notice) {
    std::vector<MonoBehaviour*> targets;
    for (const auto& go : m_scene.m_objects) {
        if (!go || !go->ActiveInHierarchy() || go->IsMarkedForDestroy()) continue;
        for (int i = 1, n = go->ComponentCount(); i < n; ++i)
            if (auto* mb = dynamic_cast<MonoBehaviour*>(go->GetComponentAt(i))) targets.push_back(mb);
    }
    // Nothing is freed while the lock holds; each is checked again as earlier ones may change it.
    Scene::Lock lock(m_scene);
    for (MonoBehaviour* mb : targets)
        if (mb->m_enableNotified && mb->Alive()) Debug::Guarded([&] { notice(mb); });
}

void Player::SetApplicationFocus(bool hasFocus) {
    Application::SetFocusState(hasFocus);
    Deliver([hasFocus](MonoBehaviour* mb) { mb->OnApplicationFocus(hasFocus); });
}

void Player::SetApplicationPause(bool paused) {
    Application::SetPauseState(paused);
    Deliver([paused](MonoBehaviour* mb) { mb->OnApplicationPause(paused); });
}

void Player::Quit() {
    if (m_quitRequested) return;
    m_quitRequested = true;
    Deliver([](MonoBehaviour* mb) { mb->OnApplicationQuit(); });
}

}  // namespace engine
