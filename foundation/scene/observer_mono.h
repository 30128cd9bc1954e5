#pragma once
// The public entry to the observers: lets code that does not own an object listen to its trigger
// contacts and to its enabling, disabling and destruction.

#include <optional>

#include "foundation/base/delegate.h"
#include "foundation/scene/observer_base.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace Rw::Mono {

class ObserverMono {
public:
    enum class EventTrigger { TriggerEnter = 0, TriggerStay = 1, TriggerExit = 2 };
    enum class EventLifecyle { Enable = 0, Disable = 1, Destroy = 2 };

    using TriggerAction = Delegate<void(engine::Collider*)>;
    using LifecycleAction = Delegate<void()>;

    // Gets or adds the observer of evt on go and registers action (it takes the other collider).
    // Nothing for a null object; an event outside the enumeration is logged and ignored.
    static void RegistTrigger(engine::GameObject* go, EventTrigger evt, const TriggerAction& action);
    static void RegistLifecyle(engine::GameObject* go, EventLifecyle evt, const LifecycleAction& action);
    // Removes action from go's observer of evt, never adding one. With clear_yield an emptied
    // observer removes itself after that wait (see ObserverBase::Remove).
    static void RemoveTrigger(engine::GameObject* go, EventTrigger evt, const TriggerAction& action,
                              std::optional<WaitObject> clear_yield = std::nullopt);
};

}  // namespace Rw::Mono
