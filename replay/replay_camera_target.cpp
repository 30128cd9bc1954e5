/*
 * Wraps a scene object as a camera target, holding separate references to the object and its
 * transform, both taken once at construction.
 */
#include "replay/replay_camera_target.h"

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

ReplayCameraTarget::ReplayCameraTarget(engine::GameObject* object)
    : m_gameObject(object), m_transform(object ? object->GetTransform() : nullptr) {}

// Without a transform this gives the zero vector, so callers need IsNull to tell a lost target
// from one at the origin.
engine::Vector3 ReplayCameraTarget::Position() {
    RW_PATCH(ReplayCameraTarget, Position);
    engine::Transform* t = m_transform.Get();
    return t ? t->Position() : engine::Vector3{};
}

engine::GameObject* ReplayCameraTarget::GameObject() {
    RW_PATCH(ReplayCameraTarget, GameObject);
    return m_gameObject.Get();
}

bool ReplayCameraTarget::IsNull() const {
    RW_PATCH(ReplayCameraTarget, IsNull);
    return !m_gameObject;
}

engine::Transform* ReplayCameraTarget::transform() const {
    RW_PATCH(ReplayCameraTarget, transform);
    return m_transform.Get();
}
