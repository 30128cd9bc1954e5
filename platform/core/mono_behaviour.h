#pragma once
// The base of game components: the engine calls the overridden callbacks.
//
//   Awake        once, when the component first belongs to an active hierarchy (even disabled)
//   OnEnable     each time it becomes enabled in an active hierarchy
//   Start        once, at the beginning of the frame after it was first enabled
//   FixedUpdate  each fixed step; Update, then LateUpdate, each frame (after Start)
//   OnDisable    each time it stops being enabled in an active hierarchy, and when destroyed
//   OnDestroy    when freed, if Awake ran
//
// Once Destroy is called (on it, its object or an ancestor) it gets no further callbacks but the
// destroy ones, and its coroutines stop. An exception thrown from a callback is logged and the
// frame goes on.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/coroutine.h"
#include "platform/core/game_object.h"

namespace engine {

class Player;

namespace detail {
class BehaviourList;
}

// Not a scene component: the base of scripted components.
class MonoBehaviour : public Behaviour {
public:
    ~MonoBehaviour() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // --- pointer presses: the pointer went down over this object's own collider (the nearest one
    // under the pointer, seen from the main camera); sent to every awake behaviour of the object.
    virtual void OnMouseDown() {}

    // Runs the coroutine to its first wait now. On an inactive object it is refused (logged) and
    // the handle reads as not running.
    CoroutineHandle StartCoroutine(Coroutine coroutine);
    void StopCoroutine(const CoroutineHandle& handle);
    void StopAllCoroutines();

    bool AwakeCalled() const { return m_awoken; }
    bool StartCalled() const { return m_started; }

    // ---- delayed calls by operation name (mono_behaviour_invoke.cpp): op runs once, time
    // seconds of game time later, unless cancelled by name first. They stop with the component
    // (destroyed or its object deactivated), as its coroutines do; refused on an inactive object.
    void Invoke(std::string_view methodName, float time, std::function<void()> op);
    // Cancels every pending call of that name; CancelInvoke() cancels all of them.
    void CancelInvoke(std::string_view methodName);
    void CancelInvoke();
    bool IsInvoking(std::string_view methodName) const;

protected:
    MonoBehaviour() = default;
    // A copy (Instantiate) starts its own lifecycle: Awake, OnEnable, Start again.
    MonoBehaviour(const MonoBehaviour& other) : Behaviour(other) {}

private:
    friend class Player;
    friend class detail::BehaviourList;

    enum Slot : std::size_t { kStartSlot, kUpdateSlot, kLateUpdateSlot, kFixedUpdateSlot, kSlotCount };

    void SyncLifecycle() override;
    void RunDestroyCallbacks() override;
    bool Alive() const;
    // Puts it in (or takes it out of) the pending-start and per-frame lists of the player.
    void UpdateRegistration();
    void Unregister();

    int m_slots[kSlotCount] = {-1, -1, -1, -1};
    bool m_awoken = false;
    bool m_started = false;
    bool m_enableNotified = false;  // OnEnable delivered, OnDisable still due
    // ---- delayed calls by name: the pending ones
    std::vector<std::pair<std::string, CoroutineHandle>> m_invokes;
};

}  // namespace engine
