#pragma once
// The base of the observer components: a list of callbacks that one engine event of the object
// runs, newest first. An observer is enabled while it has callbacks; emptied, it is disabled and,
// given a wait, removes itself after that wait unless it got a callback again meanwhile.

#include <algorithm>
#include <cstddef>
#include <exception>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

#include "foundation/base/delegate.h"
#include "platform/core/coroutine.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"

namespace Rw::Mono {

// What an emptied observer waits for before it removes itself: one of the engine's waits.
using WaitObject = std::variant<engine::WaitForSeconds, engine::WaitForSecondsRealtime, engine::NextFrame,
                                engine::WaitForEndOfFrame, engine::WaitForFixedUpdate>;

namespace detail {
// Starts on the hidden component the routine that waits once for `wait` and then destroys the
// observer when it still exists and `isEmpty` holds for it.
void ScheduleClear(engine::Ref<engine::Behaviour> observer, bool (*isEmpty)(const engine::Behaviour&),
                   const WaitObject& wait);
template <class T>
struct ActionOf {
    using type = Delegate<void(T)>;
};
template <>
struct ActionOf<void> {
    using type = Delegate<void()>;
};
}  // namespace detail

// T is the argument the callbacks take; ObserverBase<> (void) is the parameterless kind.
template <class T = void>
class ObserverBase : public engine::MonoBehaviour {
public:
    using Action = typename detail::ActionOf<T>::type;

    ObserverBase() = default;
    // A copy starts without callbacks: they belong to whoever registered them on the original.
    ObserverBase(const ObserverBase& other) : engine::MonoBehaviour(other) {}

    // Appends (an action registered twice runs twice) and enables a disabled observer.
    void Regist(const Action& action) {
        actions.push_back(action);
        if (!Enabled()) SetEnabled(true);
    }

    // Takes out the first equal action; once none is left the observer is disabled and, with a
    // wait, destroyed after it unless an action was registered again.
    void Remove(const Action& action, std::optional<WaitObject> clear_yield = std::nullopt) {
        auto found = std::find(actions.begin(), actions.end(), action);
        if (found != actions.end()) actions.erase(found);
        if (!actions.empty()) return;
        SetEnabled(false);
        if (clear_yield) detail::ScheduleClear(engine::Ref<engine::Behaviour>(this), &IsEmpty, *clear_yield);
    }

    // From the last registered action to the first, reading the list again at each step, so an
    // action may remove itself or others. An action whose target is gone is skipped; one that
    // throws is logged and the older ones still run.
    template <class... A>
    requires(sizeof...(A) == (std::is_void_v<T> ? 0 : 1)) void Excute(const A&... argument) {
        for (std::size_t i = actions.size(); i-- > 0;) {
            if (i >= actions.size()) continue;
            const Action action = actions[i];  // the call may change the list
            if (!action || action.IsMissing()) continue;
            try {
                action(argument...);
            } catch (...) {
                Rw::ReportCallbackError(std::current_exception());
            }
        }
    }

    void OnDestroy() override { actions.clear(); }

    std::vector<Action> actions;

private:
    static bool IsEmpty(const engine::Behaviour& observer) {
        return static_cast<const ObserverBase&>(observer).actions.empty();
    }
};

}  // namespace Rw::Mono
