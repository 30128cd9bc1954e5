/*
 * Answers for a component's name, tag, transform and pending destruction through its game object,
 * with fallbacks while it belongs to none. It also keeps one counter of state changes for all
 * components; the counter is only ever raised, so two differing readings mean a change was noted
 * in between.
 */
#include "platform/core/component.h"

#include "platform/core/state_changes.h"

namespace engine {
namespace {

std::uint64_t g_componentStateChanges = 0;

}  // namespace

std::uint64_t ComponentStateChanges() {
    return g_componentStateChanges;
}

void NoteComponentStateChange() {
    ++g_componentStateChanges;
}

Transform* Component::GetTransform() const {
    return m_gameObject ? m_gameObject->GetTransform() : nullptr;
}

const std::string& Component::Name() const {
    return m_gameObject ? m_gameObject->Name() : Object::Name();
}

void Component::SetName(std::string name) {
    if (m_gameObject)
        m_gameObject->SetName(std::move(name));
    else
        Object::SetName(std::move(name));
}

const std::string& Component::Tag() const {
    // Static because a reference to it is returned and must outlive the call.
    static const std::string untagged = "Untagged";
    return m_gameObject ? m_gameObject->Tag() : untagged;
}

bool Component::CompareTag(std::string_view tag) const {
    return Tag() == tag;
}

bool Component::IsMarkedForDestroy() const {
    return m_markedForDestroy || (m_gameObject && m_gameObject->IsMarkedForDestroy());
}

std::string_view Component::TypeName() const {
    return m_type ? std::string_view(m_type->name) : "Component";
}

}  // namespace engine
