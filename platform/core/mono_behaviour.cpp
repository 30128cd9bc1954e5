/*
 * Turns changes in a behaviour's state into callbacks and keeps it in the player's lists that
 * drive Start and the per-frame calls. SyncLifecycle compares the present state with m_awoken and
 * m_enableNotified and delivers just the difference, so repeating it is harmless.
 * UpdateRegistration then derives list membership from the same flags. On destruction the lists
 * are left first and the last callbacks follow.
 */
#include "platform/core/mono_behaviour.h"

#include <fmt/format.h>

#include <exception>
#include <stdexcept>

#include "platform/base/debug_log.h"
#include "platform/core/player.h"

namespace engine {

MonoBehaviour::~MonoBehaviour() {
    if (Player* player = Player::Current()) {
        Unregister();
        player->Coroutines().StopAll(this);
    }
}

CoroutineHandle MonoBehaviour::StartCoroutine(Coroutine coroutine) {
    Player* player = Player::Current();
    if (!player)
        throw std::logic_error("engine::MonoBehaviour::StartCoroutine: no engine::Player is running");
    if (!GetGameObject() || !GetGameObject()->ActiveInHierarchy()) {
        Debug::LogError(
            fmt::format("StartCoroutine: '{}' is inactive; the coroutine is not started", Name()));
        return {};
    }
    return player->Coroutines().Start(this, std::move(coroutine));
}

void MonoBehaviour::StopCoroutine(const CoroutineHandle& handle) {
    if (Player* player = Player::Current()) player->Coroutines().Stop(handle);
}

void MonoBehaviour::StopAllCoroutines() {
    if (Player* player = Player::Current()) player->Coroutines().StopAll(this);
}

bool MonoBehaviour::Alive() const {
    const GameObject* go = GetGameObject();
    return go && !IsMarkedForDestroy();
}

void MonoBehaviour::SyncLifecycle() {
    GameObject* go = GetGameObject();
    Player* player = Player::Current();
    if (!go || !player) return;
    // Nothing is freed while this lock holds, so `this` stays valid even if Awake or OnEnable
    // destroys the component.
    Scene::Lock lock(player->GetScene());
    // Deactivating the object stops the coroutines; merely disabling the component leaves them
    // running.
    if (!Alive() || !go->ActiveInHierarchy()) player->Coroutines().StopAll(this);
    if (!Alive()) {
        // Marked for destroy: nothing more until the destroy callbacks.
        Unregister();
        return;
    }
    if (go->ActiveInHierarchy() && !m_awoken) {
        // Set before the call, so a sync nested inside Awake can't run it a second time.
        m_awoken = true;
        Debug::Guarded([this] { Awake(); });
    }
    // Read after Awake, which may have disabled, deactivated or destroyed the component; OnEnable
    // is then not sent.
    const bool enabled = Alive() && go->ActiveInHierarchy() && Enabled();
    if (enabled && !m_enableNotified) {
        m_enableNotified = true;
        Debug::Guarded([this] { OnEnable(); });
    } else if (!enabled && m_enableNotified) {
        m_enableNotified = false;
        Debug::Guarded([this] { OnDisable(); });
    }
    UpdateRegistration();
}

void MonoBehaviour::RunDestroyCallbacks() {
    Player* player = Player::Current();
    if (!player) return;
    Unregister();
    player->Coroutines().StopAll(this);
    if (m_enableNotified) {
        m_enableNotified = false;
        Debug::Guarded([this] { OnDisable(); });
    }
    if (m_awoken) Debug::Guarded([this] { OnDestroy(); });
    player->Coroutines().StopAll(this);  // any started by the callbacks
}

void MonoBehaviour::UpdateRegistration() {
    Player* player = Player::Current();
    if (!player) return;
    const bool live = m_enableNotified && Alive();
    auto apply = [&](std::size_t slot, bool want) {
        if (want)
            player->List(slot).Add(this);
        else
            player->List(slot).Remove(this);
    };
    // Without type info all bits are set, so the behaviour joins all three per-frame lists and
    // callbacks it doesn't override run as empty ones.
    const std::uint8_t callbacks = TypeInfo() ? TypeInfo()->callbacks : 0xff;
    // After the first enable m_started is false, so just the start list holds it; RunStarts sets
    // m_started and calls this again, which moves it to the per-frame lists.
    apply(kStartSlot, live && !m_started);
    apply(kUpdateSlot, live && m_started && (callbacks & detail::kHasUpdate));
    apply(kLateUpdateSlot, live && m_started && (callbacks & detail::kHasLateUpdate));
    apply(kFixedUpdateSlot, live && m_started && (callbacks & detail::kHasFixedUpdate));
}

// Leaves m_enableNotified as it is, so RunDestroyCallbacks can still tell that OnDisable is due.
void MonoBehaviour::Unregister() {
    Player* player = Player::Current();
    if (!player) return;
    for (std::size_t slot = 0; slot < kSlotCount; ++slot)
        player->List(slot).Remove(this);
}

}  // namespace engine
