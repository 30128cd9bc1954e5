#pragma once
// A component that can be switched on and off.

#include "platform/core/component.h"

namespace engine {

// Not a scene component: a base (the enabled flag).
class Behaviour : public Component {
public:
    bool Enabled() const { return m_enabled; }
    // Runs OnEnable/OnDisable (MonoBehaviour) when the object is active in the hierarchy.
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy.
    bool IsActiveAndEnabled() const;

protected:
    Behaviour() = default;
    Behaviour(const Behaviour& other) = default;

private:
    bool m_enabled = true;
};

}  // namespace engine
