#pragma once
// The five states of each side's unit machine. Shared rules: a unit is fighting while the battle
// is being fought or it fights in hang-up mode, and dead once its hp is at most 0 or its dead flag
// is set. Idle, attack, track and win go to died when the unit dies while fighting; attack and
// track fall back to idle once fighting ends; died runs the death sequence on entry and has no
// way out through the machine.

#include <cstdint>
#include <memory>

#include "foundation/fsm/b_state.h"

class Hero;
class Enemy;
class PlayerFSM;
class EnemyFSM;

// --- the player's side

class PlayerIdleState : public BState {
public:
    std::int32_t StateValue() const override;
    void Enter() override;
    void Execute() override;
    void Exit() override;
    void ManualExecute() override;
    Hero* Owner() const;
    PlayerFSM* MyFSM() const;
};

class PlayerAttackState : public BState {
public:
    std::int32_t StateValue() const override;
    void Enter() override;
    void Execute() override;
    void Exit() override;
    void ManualExecute() override;
    Hero* Owner() const;
    PlayerFSM* MyFSM() const;
};

class PlayerTrackState : public BState {
public:
    std::int32_t StateValue() const override;
    void Enter() override;
    void Execute() override;
    void Exit() override;
    void ManualExecute() override;
    Hero* Owner() const;
    PlayerFSM* MyFSM() const;
};

class PlayerWinState : public BState {
public:
    std::int32_t StateValue() const override;
    void Enter() override;
    void Execute() override;
    void Exit() override;
    void ManualExecute() override;
    Hero* Owner() const;
    PlayerFSM* MyFSM() const;
};

class PlayerDiedState : public BState, public std::enable_shared_from_this<PlayerDiedState> {
public:
    std::int32_t StateValue() const override;
    // The death sequence.
    void Enter() override;
    void Execute() override;
    void Exit() override;
    void ManualExecute() override;
    // Ends the unit (with the battle's death check) while it still has this machine.
    void GotoDie();
    Hero* Owner() const;
    PlayerFSM* MyFSM() const;
};

// --- the enemy's side

class EnemyIdleState : public BState {
public:
    std::int32_t StateValue() const override;
    void Enter() override;
    void Execute() override;
    void Exit() override;
    void ManualExecute() override;
    Enemy* Owner() const;
    EnemyFSM* MyFSM() const;
};

class EnemyAttackState : public BState {
public:
    std::int32_t StateValue() const override;
    void Enter() override;
    void Execute() override;
    void Exit() override;
    void ManualExecute() override;
    Enemy* Owner() const;
    EnemyFSM* MyFSM() const;
};

class EnemyTrackState : public BState {
public:
    std::int32_t StateValue() const override;
    void Enter() override;
    void Execute() override;
    void Exit() override;
    void ManualExecute() override;
    Enemy* Owner() const;
    EnemyFSM* MyFSM() const;
};

class EnemyWinState : public BState {
public:
    std::int32_t StateValue() const override;
    void Enter() override;
    void Execute() override;
    void Exit() override;
    void ManualExecute() override;
    Enemy* Owner() const;
    EnemyFSM* MyFSM() const;
};

class EnemyDiedState : public BState, public std::enable_shared_from_this<EnemyDiedState> {
public:
    std::int32_t StateValue() const override;
    void Enter() override;
    void Execute() override;
    void Exit() override;
    void ManualExecute() override;
    void GotoDie();
    Enemy* Owner() const;
    EnemyFSM* MyFSM() const;
};
