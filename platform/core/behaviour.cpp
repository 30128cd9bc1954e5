/*
 * Stores the enabled flag before syncing the lifecycle, and does nothing when the value is
 * unchanged.
 */
#include "platform/core/behaviour.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    SyncLifecycle();
}

bool Behaviour::IsActiveAndEnabled() const {
    return m_enabled && GetGameObject() && GetGameObject()->ActiveInHierarchy();
}

}  // namespace engine
