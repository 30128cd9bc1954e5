#pragma once
// The UI helper component of windows and templates: an indexed array of bound components that the
// code reads by slot number. Lookups below the UI name the type through this header.

#include <cstddef>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"

class UIWidget : public engine::MonoBehaviour {
public:
    // The bound components in slot order (a slot may be empty).
    std::vector<engine::Ref<engine::Component>> m_components;

    // The component bound at the slot, or null beyond the slots (and for a negative index).
    engine::Component* Get(int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= m_components.size()) return nullptr;
        return m_components[static_cast<std::size_t>(index)].Get();
    }
    // Binds the component at the end; its slot number is returned.
    int Bind(engine::Component* component) {
        m_components.emplace_back(component);
        return static_cast<int>(m_components.size()) - 1;
    }
};
