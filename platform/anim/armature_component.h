#pragma once
// The skeletal 2D animation library's armature component, as far as the engine stand-in needs it:
// its type, which the model pool tests for before combining skinned meshes.

#include "platform/core/behaviour.h"

namespace engine {

class ArmatureComponent : public Behaviour {
public:
    ArmatureComponent() = default;
    ArmatureComponent(const ArmatureComponent&) = default;
};

}  // namespace engine
