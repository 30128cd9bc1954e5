#pragma once
// A UI toggle and the group that keeps at most one of its toggles on: turning a grouped toggle on
// turns the others off; a group that does not allow switching off keeps its last toggle on.

#include <algorithm>
#include <vector>

#include "platform/base/event.h"
#include "platform/core/ref.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_behaviour.h"

namespace engine {

class Toggle;

class ToggleGroup : public UIBehaviour {
public:
    ToggleGroup() = default;

    bool allowSwitchOff = false;

    void RegisterToggle(Toggle* t) {
        if (std::find(m_toggles.begin(), m_toggles.end(), t) == m_toggles.end()) m_toggles.emplace_back(t);
    }
    void UnregisterToggle(Toggle* t) { std::erase(m_toggles, Ref<Toggle>(t)); }
    // The others go off when t goes on.
    void NotifyToggleOn(Toggle* t);
    bool AnyTogglesOn() const { return AnyTogglesOnExcept(nullptr); }
    bool AnyTogglesOnExcept(const Toggle* except) const;
    // Every toggle of the group off (each change heard), switch-off allowed or not.
    void SetAllTogglesOff();

private:
    std::vector<Ref<Toggle>> m_toggles;
};

class Toggle : public Selectable {
public:
    Toggle() = default;
    Toggle(const Toggle& other) : Selectable(other), m_isOn(other.m_isOn) {}

    bool isOn() const { return m_isOn; }
    // onValueChanged hears a change; a grouped toggle turning on turns the others off, and one
    // that is the last on in a group without switch-off stays on.
    void SetIsOn(bool on) {
        if (on == m_isOn) return;
        if (!on && m_group && !m_group->allowSwitchOff && !OtherOn()) return;
        m_isOn = on;
        if (on && m_group) m_group->NotifyToggleOn(this);
        onValueChanged.Invoke(m_isOn);
    }
    ToggleGroup* group() const { return m_group.Get(); }
    void SetGroup(ToggleGroup* g) {
        if (m_group) m_group->UnregisterToggle(this);
        m_group = g;
        if (g) {
            g->RegisterToggle(this);
            if (m_isOn) g->NotifyToggleOn(this);
        }
    }

    Event<bool> onValueChanged;

private:
    // Another toggle of the group is on.
    bool OtherOn() const;
    // Off without asking the group (the group turns the others off).
    void ForceOff() {
        if (!m_isOn) return;
        m_isOn = false;
        onValueChanged.Invoke(false);
    }
    friend class ToggleGroup;

    bool m_isOn = false;
    Ref<ToggleGroup> m_group;
};

inline void ToggleGroup::NotifyToggleOn(Toggle* t) {
    const std::vector<Ref<Toggle>> toggles = m_toggles;
    for (const auto& other : toggles)
        if (other && other.Get() != t) other->ForceOff();
}

inline void ToggleGroup::SetAllTogglesOff() {
    const std::vector<Ref<Toggle>> toggles = m_toggles;
    for (const auto& toggle : toggles)
        if (toggle) toggle->ForceOff();
}

inline bool ToggleGroup::AnyTogglesOnExcept(const Toggle* except) const {
    return std::any_of(m_toggles.begin(), m_toggles.end(),
                       [except](const Ref<Toggle>& t) { return t && t.Get() != except && t->isOn(); });
}

inline bool Toggle::OtherOn() const {
    return m_group && m_group->AnyTogglesOnExcept(this);
}

}  // namespace engine
