/*
 * Answers whether a collider can touch at this moment, and reaches the other side's object through
 * a reference that reads null once that collider is freed.
 */
#include "platform/physics/collider.h"

#include "platform/core/game_object.h"

namespace engine {

bool Collider::CanTouch() const {
    const GameObject* go = GetGameObject();
    return m_enabled && go && go->ActiveInHierarchy() && !IsMarkedForDestroy();
}

GameObject* Collision::GetGameObject() const {
    const Collider* other = m_collider.Get();
    return other ? other->GetGameObject() : nullptr;
}

Transform* Collision::GetTransform() const {
    const Collider* other = m_collider.Get();
    return other ? other->GetTransform() : nullptr;
}

}  // namespace engine
