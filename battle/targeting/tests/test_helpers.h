#pragma once
// Small pieces the targeting tests share across their files.

#include "battle/targeting/fast_fight_team.h"
#include "platform/core/mono_behaviour.h"
#include "platform/math/vector3.h"

namespace targeting_test {

// A battle camera controller on the main camera's object.
class Controller : public engine::MonoBehaviour, public IMainCamera {
public:
    engine::Vector3 GetAveragePos() override { return average; }
    engine::Vector3 average{};
};

}  // namespace targeting_test
