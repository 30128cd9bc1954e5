#pragma once
// The state machines of the battle units: a hero's PlayerFSM and an enemy's EnemyFSM, each with
// the idle, attack, track, win and died states (unit_states.h). The unit makes a new machine at
// every set-up and ticks it in its per-frame work; the states watch for death and for the end of
// fighting, and the died state runs the unit's death sequence. Main thread only.

#include <cstdint>
#include <memory>

#include "foundation/fsm/mono_fsm.h"

class Hero;
class Enemy;

// The machine's current state's value; -1 without a machine or a state.
std::int32_t CurrentStateValue(MonoFSM* fsm);
// Leaves the current state for the held state of that value (nothing when none has it). The
// caller holds the machine: a state may end its unit, and the unit its machine, on the way.
void ChangeToStateValue(const std::shared_ptr<MonoFSM>& fsm, std::int32_t stateValue);

class PlayerFSM : public MonoFSM {
public:
    static constexpr std::int32_t TrackState = 0;
    static constexpr std::int32_t AttackState = 1;
    static constexpr std::int32_t DiedState = 2;
    static constexpr std::int32_t IdleState = 3;
    static constexpr std::int32_t WinState = 4;
    // The timed tick's period, in seconds of game time.
    static constexpr float kManualInterval = 0.5f;

    // Builds the states and enters idle.
    explicit PlayerFSM(Hero* owner);

    void AddStates() override;
    void ClearMemory() override;

    Hero* Owner = nullptr;
};

class EnemyFSM : public MonoFSM {
public:
    static constexpr std::int32_t TrackState = 0;
    static constexpr std::int32_t AttackState = 1;
    static constexpr std::int32_t DiedState = 2;
    static constexpr std::int32_t IdleState = 3;
    static constexpr std::int32_t WinState = 4;
    static constexpr float kManualInterval = 0.5f;

    explicit EnemyFSM(Enemy* owner);

    void AddStates() override;
    void ClearMemory() override;

    Enemy* Owner = nullptr;
};
