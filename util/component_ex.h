#pragma once
// Component shortcuts: search upward past the own object, search downward without the own
// component, get-or-add. Components that may be absent or destroyed come in as Refs; results are
// valid this frame.

#include <algorithm>
#include <type_traits>
#include <vector>

#include "foundation/patch/patch_hook.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

class ComponentEx {
public:
    ComponentEx() = delete;

    // The first T on an ancestor of tr's object (the engine's upward search), never one on the own
    // object; null when tr does not exist or its object has no parent.
    template <class T>
    static T* GetComponentInParentEx(engine::Ref<engine::Component> tr);

    // The T components of tr's object and its descendants (inactive ones with includeInactive), in
    // the engine's order, without the own object's T (its first one, when it has several). Empty
    // when tr does not exist.
    template <class T>
    static std::vector<T*> GetComponentsInChildEx(engine::Ref<engine::Component> tr, bool includeInactive);

    // The T on the component's object, added when it has none; null when the component does not
    // exist.
    template <class T>
    static T* GetOrAddGetComponent(engine::Ref<engine::Component> component);
};

template <class T>
T* ComponentEx::GetComponentInParentEx(engine::Ref<engine::Component> tr) {
    RW_PATCH_STATIC_TEMPLATE(ComponentEx, GetComponentInParentEx, (T), tr);
    engine::Component* self = tr.Get();
    if (!self) return nullptr;
    // Skipping a T found on the own object and searching again from the parent finds what a search
    // from the parent finds in every case, so it starts there.
    engine::Transform* parent = self->GetTransform()->Parent();
    return parent ? parent->GetComponentInParent<T>() : nullptr;
}

template <class T>
std::vector<T*> ComponentEx::GetComponentsInChildEx(engine::Ref<engine::Component> tr, bool includeInactive) {
    RW_PATCH_STATIC_TEMPLATE(ComponentEx, GetComponentsInChildEx, (T), tr, includeInactive);
    engine::Component* self = tr.Get();
    if (!self) return {};
    std::vector<T*> found = self->GetComponentsInChildren<T>(includeInactive);
    if (T* own = self->GetComponent<T>()) {
        if (auto it = std::find(found.begin(), found.end(), own); it != found.end()) found.erase(it);
    }
    return found;
}

template <class T>
T* ComponentEx::GetOrAddGetComponent(engine::Ref<engine::Component> component) {
    RW_PATCH_STATIC_TEMPLATE(ComponentEx, GetOrAddGetComponent, (T), component);
    engine::Component* self = component.Get();
    if (!self) return nullptr;
    if (T* existing = self->GetComponent<T>()) return existing;
    if constexpr (std::is_base_of_v<engine::Transform, T>) {
        return nullptr;  // every object has its Transform; a derived one can't be added
    } else {
        return self->GetGameObject()->template AddComponent<T>();
    }
}
