#pragma once
// A player in 0.02 s frames with battle/units started, reset again afterwards, and the small light
// behaviours the tests attach: a probe that counts its calls, a plain caster and a fighter.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/units/battle_units_startup.h"
#include "battle/units/fake_behaviour.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/fake_caster.h"
#include "battle/units/fake_character.h"
#include "battle/units/i_character.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"

namespace units_test {

inline engine::Player::Settings PhysicsStepFrames() {
    engine::Player::Settings settings;
    settings.fixedDeltaTime = 0.02;
    settings.fixedTimestep = 0.02;
    return settings;
}

// Counts each call that reaches it, in a shared log.
class Probe : public FakeBehaviour {
public:
    LifeFlag GetLifeFlag() override { return static_cast<LifeFlag>(flags); }
    void Awake() override { ++awakes; }
    void Start() override { ++starts; }
    void Update() override { ++updates; }
    void OnDestroy() override { ++destroys; }
    void LateUpdate() override { ++lates; }
    void FixedUpdate() override { ++fixeds; }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }

    std::int32_t flags = 7;
    int awakes = 0, starts = 0, updates = 0, destroys = 0, lates = 0, fixeds = 0, enables = 0, disables = 0;
};
class ProbeChild : public Probe {};
class OtherProbe : public FakeBehaviour {
public:
    LifeFlag GetLifeFlag() override { return LifeFlag::None; }
    void Awake() override {}
    void Start() override {}
    void Update() override {}
    void OnDestroy() override {}
};

// A fighter as far as the casters need one.
class TestFighter : public FakeCharacter {
public:
    bool BWuJiang() override { return general; }
    engine::Transform* MiddlePoint() override { return middle; }
    bool IsStopBuff() override { return stopped; }
    engine::Animator* Animator() override { return animator; }

    bool general = false;
    bool stopped = false;
    engine::Transform* middle = nullptr;
    engine::Animator* animator = nullptr;
};
class OtherFighter : public TestFighter {};

class UnitsFixture : public ::testing::Test {
protected:
    UnitsFixture() : player(PhysicsStepFrames()) { BattleUnits::Startup(); }
    ~UnitsFixture() override { BattleUnits::Reset(); }

    void Frames(int n) { player.RunFrames(n); }

    template <class T>
    T* Attach(engine::GameObject* go) {
        return FakeBehaviourManager::AddComponent<T>(go);
    }

    engine::Player player;
};

}  // namespace units_test
