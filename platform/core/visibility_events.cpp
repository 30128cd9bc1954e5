/*
 * Forwards each visibility notice to the VisibilityReceiver callbacks of a game object through
 * detail::SendToReceivers(), keeping no record of what was visible before.
 */
#include "platform/core/visibility_events.h"

#include "platform/core/receivers.h"

namespace engine {

void VisibilityEvents::BecameVisible(GameObject* go) {
    detail::SendToReceivers<VisibilityReceiver>(go, [](VisibilityReceiver& r) { r.OnBecameVisible(); });
}

void VisibilityEvents::BecameInvisible(GameObject* go) {
    detail::SendToReceivers<VisibilityReceiver>(go, [](VisibilityReceiver& r) { r.OnBecameInvisible(); });
}

}  // namespace engine
