#pragma once
// Player settings the model, shader and instancing tests share: physics steps of dt seconds.

#include "platform/core/player.h"

namespace presentation_test {

inline engine::Player::Settings Frames(double dt) {
    engine::Player::Settings s;
    s.fixedDeltaTime = dt;
    return s;
}

}  // namespace presentation_test
