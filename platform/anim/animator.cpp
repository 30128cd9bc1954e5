#include "platform/anim/animator.h"

#include <fmt/format.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>

#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/player.h"
#include "platform/core/receivers.h"
#include "platform/core/ref.h"
#include "platform/core/state_changes.h"
#include "platform/core/time.h"

namespace engine {
namespace {

bool Loops(const AnimationClip& clip) {
    return clip.GetWrapMode() == WrapMode::Loop || clip.GetWrapMode() == WrapMode::PingPong;
}

// Steps every animator of the running player in its update mode, in the order they were made.
class AnimatorDriver final : public PlayerService {
public:
    void Add(Animator* animator) { m_animators.emplace_back(animator); }

    void AfterUpdate() override { Step(false); }
    void AfterFixedUpdate() override { Step(true); }

private:
    // The mode is read before the active state (the cheaper test first; both only read). Freed
    // animators leave the list after a walk that met one (one freed later in a walk is met by the
    // next, or by the making of the kept places).
    //
    // The walk goes over the kept places of the animators on active objects while
    // ComponentStateChanges() stays where it was when they were taken: no object's active state
    // can have changed then, so the animators passed over are those a walk of every one would find
    // inactive. Once the count moves (an animator's events may activate or free anything), the
    // rest of the list is walked in full, as a walk of every animator would.
    void Step(bool physics) {
        const std::vector<std::uint32_t>& live = Live();
        const std::uint64_t at = m_liveAt;
        const std::size_t n = m_animators.size();
        bool freed = false;
        // Outside the fixed step the frame's two delta times stay as the frame's start set them,
        // so they are read once; in the fixed step its length is read for each animator (an event
        // may set it). Only AnimatePhysics animators step there, in scaled time.
        const float frameDelta = physics ? 0.0f : Time::DeltaTime();
        const float frameUnscaled = physics ? 0.0f : Time::UnscaledDeltaTime();
        // Whether the animator at i was stepped (only a step runs code that may change anything).
        const auto visit = [&](std::size_t i) {
            Animator* animator = m_animators[i].Get();
            if (!animator) {
                freed = true;
                return false;
            }
            const AnimatorUpdateMode mode = animator->UpdateMode();
            if ((mode == AnimatorUpdateMode::AnimatePhysics) != physics) return false;
            if (!animator->IsActiveAndEnabled()) return false;
            const float dt = physics                                    ? Time::DeltaTime()
                             : mode == AnimatorUpdateMode::UnscaledTime ? frameUnscaled
                                                                        : frameDelta;
            animator->Update(dt);
            return true;
        };
        std::size_t from = n;  // where the walk in full starts, if the count moves
        for (const std::uint32_t i : live) {
            // The count is read again only after a step: the tests before it only read.
            if (visit(i) && ComponentStateChanges() != at) {
                from = i + 1;
                break;
            }
        }
        for (std::size_t i = from; i < n; ++i)
            visit(i);
        if (freed) {
            std::erase_if(m_animators, [](const Ref<Animator>& a) { return !a; });
            m_liveMade = false;
        }
    }

    // The places in m_animators of the animators on active objects, ascending, made again when
    // ComponentStateChanges() has moved or an animator was added; freed ones leave the list then.
    const std::vector<std::uint32_t>& Live() {
        const std::uint64_t changes = ComponentStateChanges();
        if (m_liveMade && m_liveAt == changes && m_liveOf == m_animators.size()) return m_live;
        std::erase_if(m_animators, [](const Ref<Animator>& a) { return !a; });
        m_live.clear();
        for (std::uint32_t i = 0; i < m_animators.size(); ++i) {
            const GameObject* go = m_animators[i]->GetGameObject();
            if (go && go->ActiveInHierarchy()) m_live.push_back(i);
        }
        m_liveAt = changes;
        m_liveOf = m_animators.size();
        m_liveMade = true;
        return m_live;
    }

    std::vector<Ref<Animator>> m_animators;
    std::vector<std::uint32_t> m_live;
    std::uint64_t m_liveAt = 0;  // ComponentStateChanges() when m_live was made
    std::size_t m_liveOf = 0;    // m_animators.size() then
    bool m_liveMade = false;
};

}  // namespace

void RuntimeAnimatorController::AddClip(std::shared_ptr<AnimationClip> clip) {
    if (!clip) return;
    std::string name = clip->Name();
    AddState(std::move(name), std::move(clip));
}

void RuntimeAnimatorController::AddState(std::string stateName, std::shared_ptr<AnimationClip> clip) {
    if (!clip || FindState(Animator::StringToHash(stateName)) >= 0) return;
    m_clips.push_back(std::move(clip));
    m_states.push_back(std::move(stateName));
}

int RuntimeAnimatorController::FindState(int hash) const {
    for (std::size_t i = 0; i < m_states.size(); ++i)
        if (Animator::StringToHash(m_states[i]) == hash) return static_cast<int>(i);
    return -1;
}

AnimationClip* RuntimeAnimatorController::FindClip(int hash) const {
    const int state = FindState(hash);
    return state >= 0 ? m_clips[static_cast<std::size_t>(state)].get() : nullptr;
}

bool AnimatorStateInfo::IsName(std::string_view name) const {
    return Animator::StringToHash(name) == shortNameHash;
}

Animator::Animator(const Animator& other)
    : Behaviour(other),
      m_controller(other.m_controller),
      m_speed(other.m_speed),
      m_updateMode(other.m_updateMode),
      m_cullingMode(other.m_cullingMode),
      m_bools(other.m_bools),
      m_triggerEntersState(other.m_triggerEntersState),
      m_boolSwitches(other.m_boolSwitches) {
    // The copy knows the same parameters, none of them set.
    for (const auto& [name, set] : other.m_triggers)
        m_triggers.emplace(name, false);
    if (m_controller && m_controller->StateCount() > 0) {
        m_clip = m_controller->AnimationClips().front().get();
        m_state = 0;
    }
}

Animator::~Animator() = default;

int Animator::StringToHash(std::string_view name) {
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(name.data()), static_cast<uInt>(name.size()));
    return static_cast<int>(static_cast<std::uint32_t>(crc));
}

void Animator::SetController(std::shared_ptr<RuntimeAnimatorController> controller) {
    m_controller = std::move(controller);
    m_plansOf = nullptr;
    m_rulesIdle = false;
    m_clip = nullptr;
    m_state = -1;
    if (m_controller && m_controller->StateCount() > 0) Enter(0, 0.0f);
    Register();
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Play(StringToHash(stateName), layer, normalizedTime);
}

void Animator::Play(int stateHash, int, float normalizedTime) {
    const int state = m_controller ? m_controller->FindState(stateHash) : -1;
    if (state < 0) {
        Debug::LogWarning(fmt::format("Animator.Play: no state with hash {} on '{}'", stateHash, Name()));
        return;
    }
    Enter(state, std::isfinite(normalizedTime) ? normalizedTime : 0.0f);
    m_transitionLeft = 0.0f;
}

void Animator::CrossFade(std::string_view stateName, float normalizedDuration, int layer) {
    const int before = m_state;
    Play(stateName, layer, 0.0f);
    if (m_clip && m_state != before && normalizedDuration > 0.0f)
        m_transitionLeft = normalizedDuration * m_clip->Length();
}

bool Animator::IsInTransition(int) const {
    return m_transitionLeft > 0.0f;
}

void Animator::SetTrigger(std::string_view name) {
    auto it = m_triggers.find(name);
    if (it == m_triggers.end()) it = m_triggers.emplace(std::string(name), false).first;
    if (!it->second) ++m_setTriggers;
    it->second = true;
    m_rulesIdle = false;
}

void Animator::ResetTrigger(std::string_view name) {
    if (auto it = m_triggers.find(name); it != m_triggers.end() && it->second) {
        it->second = false;
        --m_setTriggers;
        m_rulesIdle = false;
    }
}

bool Animator::GetTrigger(std::string_view name) const {
    auto it = m_triggers.find(name);
    return it != m_triggers.end() && it->second;
}

void Animator::SetBool(std::string_view name, bool value) {
    m_rulesIdle = false;
    if (const auto it = m_bools.find(name); it != m_bools.end()) {
        it->second = value;
        return;
    }
    m_bools.emplace(std::string(name), value);
    m_plansOf = nullptr;  // a switch may read this parameter
}

bool Animator::GetBool(std::string_view name) const {
    auto it = m_bools.find(name);
    return it != m_bools.end() && it->second;
}

void Animator::SetInteger(std::string_view name, int value) {
    m_integers[std::string(name)] = value;
}

int Animator::GetInteger(std::string_view name) const {
    auto it = m_integers.find(name);
    return it != m_integers.end() ? it->second : 0;
}

void Animator::Rebind() {
    ++m_rebinds;
    m_transitionLeft = 0.0f;
    if (m_controller && m_controller->StateCount() > 0) {
        Enter(0, 0.0f);
    } else {
        m_clip = nullptr;
        m_state = -1;
        m_rulesIdle = false;
    }
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    if (!m_clip) return {};
    return {StringToHash(m_controller->StateName(m_state)), m_normalizedTime, m_clip->Length(), m_speed};
}

void Animator::Enter(int state, float normalizedTime) {
    m_state = state;
    m_clip = m_controller->AnimationClips()[static_cast<std::size_t>(state)].get();
    m_normalizedTime = normalizedTime;
    m_fromEntry = true;  // events at the entry time itself fire with the first step
    m_rulesIdle = false;
    Register();
}

bool Animator::ApplyRules() {
    if (!m_controller) return false;
    if (m_triggerEntersState && m_setTriggers > 0) {
        for (auto& [name, set] : m_triggers) {
            if (!set) continue;
            const int state = m_controller->FindState(StringToHash(name));
            if (state < 0) continue;
            set = false;  // a transition consumes its trigger
            --m_setTriggers;
            Enter(state, 0.0f);
            m_transitionLeft = 0.0f;
            return true;
        }
    }
    if (m_state < 0 || m_boolSwitches.empty()) return SettleRules();
    // The plans as they are while nothing they were made from changed; else made again.
    const bool planned = m_plansOf == this && m_plansStates == m_controller->StateCount();
    for (const SwitchPlan& plan : planned ? m_switchPlans : SwitchPlans()) {
        // A rule leaves only one of its two states: in neither, its parameter need not be read.
        if (m_state != plan.offState && m_state != plan.onState) continue;
        const bool on = plan.parameter && *plan.parameter;
        if (m_state != (on ? plan.offState : plan.onState)) continue;
        const int state = on ? plan.onTarget : plan.offTarget;
        if (state < 0) continue;
        Enter(state, 0.0f);
        m_transitionLeft = 0.0f;
        return true;
    }
    return SettleRules();
}

bool Animator::SettleRules() {
    m_rulesIdle = true;
    m_rulesIdleStates = m_controller->StateCount();
    return false;
}

const std::vector<Animator::SwitchPlan>& Animator::SwitchPlans() {
    const int states = m_controller->StateCount();
    if (m_plansOf == this && m_plansStates == states) return m_switchPlans;
    const auto named = [&](const std::string& name) {
        for (int i = 0; i < states; ++i)
            if (m_controller->StateName(i) == name) return i;
        return -1;
    };
    m_switchPlans.clear();
    for (const AnimatorBoolSwitch& rule : m_boolSwitches) {
        SwitchPlan plan;
        plan.offState = named(rule.offState);
        plan.onState = named(rule.onState);
        plan.offTarget = m_controller->FindState(StringToHash(rule.offState));
        plan.onTarget = m_controller->FindState(StringToHash(rule.onState));
        if (const auto it = m_bools.find(rule.parameter); it != m_bools.end()) plan.parameter = &it->second;
        m_switchPlans.push_back(plan);
    }
    m_plansOf = this;
    m_plansStates = states;
    return m_switchPlans;
}

void Animator::Update(float deltaTime) {
    if (!(deltaTime > 0.0f)) return;
    // A state a rule enters runs from this step on.
    if (!RulesIdle()) ApplyRules();
    if (!m_clip) return;
    if (m_transitionLeft > 0.0f) m_transitionLeft = std::max(0.0f, m_transitionLeft - deltaTime);
    const float length = m_clip->Length();
    if (length <= 0.0f) return;
    AnimationClip* clip = m_clip;
    const float from = m_normalizedTime * length;
    m_normalizedTime += m_speed * deltaTime / length;
    const float to = m_normalizedTime * length;
    if (!(to > from)) return;
    const bool fromEntry = m_fromEntry;
    m_fromEntry = false;
    // A clip without events has nothing to send.
    if (clip->Events().empty()) return;
    SendPassed(*clip, from, to, fromEntry);
}

void Animator::SendPassed(AnimationClip& clip, float from, float to, bool fromEntry) {
    const float length = clip.Length();
    // Events passed in (from, to] ([from, to] after an entry): once per loop for looping clips, once in all
    // for the others.
    const bool loops = Loops(clip);
    const double firstLoop = loops ? std::floor(static_cast<double>(from) / length) : 0.0;
    const double lastLoop = loops ? std::floor(static_cast<double>(to) / length) : 0.0;
    // The events are in time order: each loop's due ones are a run found by binary search, and
    // only that run is copied (a receiver may change the clip), into the kept list unless a step
    // further out is reading it.
    std::vector<AnimationEvent> nested;
    const bool own = !m_dueBusy;
    std::vector<AnimationEvent>& due = own ? m_due : nested;
    struct Busy {
        bool& flag;
        bool own;
        ~Busy() {
            if (own) flag = false;
        }
    } busy{m_dueBusy, own};
    m_dueBusy = true;
    for (double loop = firstLoop; loop <= lastLoop; loop += 1.0) {
        const double base = loop * length;
        const auto at = [base](const AnimationEvent& e) { return base + static_cast<double>(e.time); };
        const std::vector<AnimationEvent>& events = clip.Events();
        const auto first = std::partition_point(events.begin(), events.end(), [&](const AnimationEvent& e) {
            return fromEntry ? at(e) < static_cast<double>(from) : at(e) <= static_cast<double>(from);
        });
        const auto last = std::partition_point(first, events.end(), [&](const AnimationEvent& e) {
            return at(e) <= static_cast<double>(to) && e.time <= length;
        });
        if (first == last) continue;
        // Copied over the kept ones first (their texts keep their room), the rest appended.
        const auto count = static_cast<std::size_t>(last - first);
        const std::size_t over = std::min(count, due.size());
        std::copy(first, first + static_cast<std::ptrdiff_t>(over), due.begin());
        due.insert(due.end(), first + static_cast<std::ptrdiff_t>(over), last);
        for (std::size_t i = 0; i < count; ++i) {
            Send(due[i]);
            if (m_clip != &clip) return;  // an event changed the state
        }
    }
}

void Animator::RefreshReceivers(GameObject& go) {
    const int n = go.ComponentCount();
    bool same = static_cast<int>(m_receiversFrom.size()) == n;
    for (int i = 0; same && i < n; ++i)
        same = m_receiversFrom[static_cast<std::size_t>(i)].Get() == go.GetComponentAt(i);
    if (same) return;
    m_receivers.clear();
    m_receiversFrom.clear();
    for (int i = 0; i < n; ++i) {
        Component* component = go.GetComponentAt(i);
        m_receiversFrom.emplace_back(component);
        auto* behaviour = dynamic_cast<MonoBehaviour*>(component);
        auto* receiver = dynamic_cast<AnimationEventReceiver*>(component);
        if (behaviour && receiver) m_receivers.push_back({Ref<Component>(component), behaviour, receiver});
    }
}

void Animator::Send(const AnimationEvent& event) {
    bool taken = false;
    const auto take = [&](AnimationEventReceiver& receiver) {
        if (receiver.ReceiveAnimationEvent(event)) taken = true;
    };
    GameObject* go = GetGameObject();
    if (m_sending || !go) {
        // A receiver that makes the animator send again: the plain walk, which keeps no list.
        detail::SendToReceivers<AnimationEventReceiver>(go, take);
    } else if (go->ActiveInHierarchy() && !go->IsMarkedForDestroy()) {
        // As the plain walk: receivers of the list as it was when the event came, each still
        // there, awake and not being destroyed; a throwing receiver is logged and the next one
        // still told; the walk stops once the object leaves the active hierarchy.
        RefreshReceivers(*go);
        // The list stays as it is while this walk runs: a nested send takes the plain walk.
        m_sending = true;
        struct Sending {
            bool& flag;
            ~Sending() { flag = false; }
        } sending{m_sending};
        for (const ReceiverSlot& slot : m_receivers) {
            if (!go->ActiveInHierarchy() || go->IsMarkedForDestroy()) break;
            if (!slot.component || !slot.behaviour->AwakeCalled() || slot.behaviour->IsMarkedForDestroy())
                continue;
            try {
                take(*slot.receiver);
            } catch (...) {
                Debug::LogException(std::current_exception());
            }
        }
    }
    if (!taken) ++m_droppedEvents;
}

void Animator::SyncLifecycle() {
    if (m_controller) Register();
}

void Animator::Register() {
    if (m_registered) return;
    Player* player = Player::Current();
    if (!player || !GetGameObject()) return;
    player->GetService<AnimatorDriver>().Add(this);
    m_registered = true;
}

}  // namespace engine
