#pragma once
// Lets the battle camera follow a played-back object.

#include "battle/units/i_caster.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class ReplayCameraTarget : public ICameraTarget {
public:
    explicit ReplayCameraTarget(engine::GameObject* object);

    engine::Vector3 Position() override;
    engine::GameObject* GameObject() override;
    // The followed object no longer exists.
    bool IsNull() const;
    engine::Transform* transform() const;

private:
    engine::Ref<engine::GameObject> m_gameObject;
    engine::Ref<engine::Transform> m_transform;
};
