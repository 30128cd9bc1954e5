#pragma once
// The animation controller component. Nothing is animated headless; the type is what game code
// caches and hands around. State is added as callers need it.

#include "platform/core/behaviour.h"

namespace engine {

class Animator : public Behaviour {
public:
    Animator() = default;
    Animator(const Animator& other) = default;
    ~Animator() override;
};

}  // namespace engine
