#pragma once
// The animation controller component as state: a controller's states each play one clip (a state
// is named after its clip unless the controller names it), one current state on layer 0 whose normalized time
// advances by speed x dt / clip length each step, parameters (triggers, bools) kept for game code, and the
// clip's events sent to the object's components as the time passes them. Nothing is sampled.
// Parameters change the state only through the animator's own rules, applied at its next step: a
// set trigger enters the state of its name (when that rule is on, consuming the trigger), and a
// bool switch enters its "on" state while the bool is set and its "off" state while it is clear.
//
// The running player steps every animator with a controller once a frame after the Update pass
// (game time, or real time in UnscaledTime mode), or after each fixed step in AnimatePhysics mode.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace engine {

class MonoBehaviour;

// A component that takes animation events: it runs the operation the event names when it has one
// and answers whether it did. An event no component takes is dropped.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual bool ReceiveAnimationEvent(const AnimationEvent& event) = 0;

protected:
    // Runs the member of `table` (function name -> member operation) that the event names.
    template <class Self, class Table>
    static bool Dispatch(Self& self, const Table& table, const AnimationEvent& event) {
        const auto it = table.find(event.functionName);
        if (it == table.end()) return false;
        (self.*(it->second))(event);
        return true;
    }
};

class RuntimeAnimatorController final : public Object {
public:
    explicit RuntimeAnimatorController(std::string name = {}) { SetName(std::move(name)); }

    const std::vector<std::shared_ptr<AnimationClip>>& AnimationClips() const { return m_clips; }
    // A state named after the clip.
    void AddClip(std::shared_ptr<AnimationClip> clip);
    // A state of that name playing the clip (names are unique; a second one is ignored).
    void AddState(std::string stateName, std::shared_ptr<AnimationClip> clip);
    // The clip of the state whose name hashes to `hash`, or null.
    AnimationClip* FindClip(int hash) const;
    // The index of the state whose name hashes to `hash`, or -1.
    int FindState(int hash) const;
    const std::string& StateName(int index) const { return m_states[static_cast<std::size_t>(index)]; }
    int StateCount() const { return static_cast<int>(m_states.size()); }

private:
    std::vector<std::shared_ptr<AnimationClip>> m_clips;  // one per state, in state order
    std::vector<std::string> m_states;
};

// A bool parameter that switches between two states.
struct AnimatorBoolSwitch {
    std::string parameter;
    std::string onState;
    std::string offState;
};

enum class AnimatorUpdateMode { Normal, AnimatePhysics, UnscaledTime };
// What an animator does while no camera sees it. Kept for game code: headless nothing is seen or
// culled, so every mode animates.
enum class AnimatorCullingMode { AlwaysAnimate, CullUpdateTransforms, CullCompletely };

struct AnimatorStateInfo {
    int shortNameHash = 0;
    float normalizedTime = 0.0f;  // whole loops plus the fraction of the current one
    float length = 0.0f;          // seconds of the state's clip
    float speed = 1.0f;

    bool IsName(std::string_view name) const;
};

class Animator : public Behaviour {
public:
    Animator() = default;
    Animator(const Animator& other);
    ~Animator() override;

    // The engine's hash of a state or parameter name (CRC-32 of its UTF-8 bytes, as int).
    static int StringToHash(std::string_view name);

    const std::shared_ptr<RuntimeAnimatorController>& Controller() const { return m_controller; }
    // Also enters the first clip's state.
    void SetController(std::shared_ptr<RuntimeAnimatorController> controller);

    // Enters the state at normalizedTime (0 by default). An unknown state is logged and ignored.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
    void Play(int stateHash, int layer = -1, float normalizedTime = 0.0f);
    // Enters the state over normalizedDuration of its length (the state changes at once; the
    // transition lasts that long).
    void CrossFade(std::string_view stateName, float normalizedDuration, int layer = -1);
    bool IsInTransition(int layer) const;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;
    // The trigger parameters known so far, by name, with their values.
    const std::map<std::string, bool, std::less<>>& Triggers() const { return m_triggers; }
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // Integer parameters: 0 until set.
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    // The parameters known so far (triggers, bools and integers).
    int ParameterCount() const {
        return static_cast<int>(m_triggers.size() + m_bools.size() + m_integers.size());
    }

    float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
    AnimatorUpdateMode UpdateMode() const { return m_updateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { m_updateMode = mode; }
    AnimatorCullingMode CullingMode() const { return m_cullingMode; }
    void SetCullingMode(AnimatorCullingMode mode) { m_cullingMode = mode; }

    // The rules by which parameters change the state (none by default).
    bool TriggerEntersState() const { return m_triggerEntersState; }
    void SetTriggerEntersState(bool on) {
        m_triggerEntersState = on;
        m_rulesIdle = false;
    }
    const std::vector<AnimatorBoolSwitch>& BoolSwitches() const { return m_boolSwitches; }
    void SetBoolSwitches(std::vector<AnimatorBoolSwitch> switches) {
        m_boolSwitches = std::move(switches);
        m_plansOf = nullptr;
        m_rulesIdle = false;
    }

    // Binds the controller to the model again: back to the controller's first state at time 0, no
    // transition, parameters kept; the clips' events as they are now take effect from the next step.
    void Rebind();
    // How often Rebind ran (game code and tests read it).
    int RebindCount() const { return m_rebinds; }

    // Layer 0's current state (a default state info when there is none).
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;

    // Advances the current state by dt seconds and sends the events passed.
    void Update(float deltaTime);
    // Events no component of the object took.
    int DroppedEventCount() const { return m_droppedEvents; }

protected:
    // A copy (Instantiate) joins the running player's animators once it is on an object.
    void SyncLifecycle() override;

private:
    void Enter(int state, float normalizedTime);
    // The parameter rules; true when one entered a state.
    bool ApplyRules();
    // The rules entered nothing at their last step and nothing they read has changed since: the
    // state, the triggers, the bools, the rules themselves, the controller or its state count.
    bool RulesIdle() const {
        return m_rulesIdle && m_controller && m_controller->StateCount() == m_rulesIdleStates;
    }
    // Marks the rules idle; answers false (nothing entered).
    bool SettleRules();
    // The bool switches as ApplyRules reads them: each one's two states as the controller's
    // indices, the states a switch enters as Play finds them, and its parameter's value in
    // m_bools. Made again when the switches, the controller, its state count or the bool
    // parameters' names changed since (m_bools only ever gains names: its nodes stay in place).
    struct SwitchPlan {
        int offState = -1;  // the state named offState (-1: none)
        int onState = -1;
        int offTarget = -1;  // the state found by offState's hash
        int onTarget = -1;
        const bool* parameter = nullptr;  // null while the parameter is not known
    };
    const std::vector<SwitchPlan>& SwitchPlans();
    // Sends the events of `clip` (the current one) passed in (from, to] ([from, to] after an
    // entry), seconds of the clip's time; stops once an event changes the state.
    void SendPassed(AnimationClip& clip, float from, float to, bool fromEntry);
    void Send(const AnimationEvent& event);
    // Rebuilds m_receivers when the object's components differ from those it was built from.
    void RefreshReceivers(GameObject& go);
    void Register();

    // The object's components that take events, in component order, found once per change of the
    // object's component list rather than cast for every event.
    struct ReceiverSlot {
        Ref<Component> component;
        MonoBehaviour* behaviour = nullptr;
        AnimationEventReceiver* receiver = nullptr;
    };
    std::vector<ReceiverSlot> m_receivers;
    std::vector<Ref<Component>> m_receiversFrom;
    bool m_sending = false;
    // The due events of a step, copied out of the clip (a receiver may change it) over those of
    // the steps before, whose storage and texts' room are reused: the list only grows. A nested
    // step of this animator (from a receiver) copies into a list of its own.
    std::vector<AnimationEvent> m_due;
    bool m_dueBusy = false;  // a step is sending from m_due

    std::shared_ptr<RuntimeAnimatorController> m_controller;
    AnimationClip* m_clip = nullptr;  // owned by the controller
    int m_state = -1;                 // the controller's state index
    float m_normalizedTime = 0.0f;
    float m_transitionLeft = 0.0f;  // seconds
    float m_speed = 1.0f;
    AnimatorUpdateMode m_updateMode = AnimatorUpdateMode::Normal;
    AnimatorCullingMode m_cullingMode = AnimatorCullingMode::AlwaysAnimate;
    std::map<std::string, bool, std::less<>> m_triggers;
    int m_setTriggers = 0;  // how many of m_triggers are set: the rules walk the map only then
    std::map<std::string, bool, std::less<>> m_bools;
    std::map<std::string, int, std::less<>> m_integers;
    bool m_triggerEntersState = false;
    std::vector<AnimatorBoolSwitch> m_boolSwitches;
    std::vector<SwitchPlan> m_switchPlans;
    const Animator* m_plansOf = nullptr;  // this while m_switchPlans holds (a copy makes its own)
    int m_plansStates = 0;                // the controller's state count they were made with
    bool m_rulesIdle = false;             // see RulesIdle
    int m_rulesIdleStates = 0;            // the controller's state count when they were found idle
    int m_droppedEvents = 0;
    int m_rebinds = 0;
    bool m_fromEntry = false;
    bool m_registered = false;
};

}  // namespace engine
