#pragma once
// The state a hero is in while it releases skills: it only decides when to leave, for the died
// state when the hero dies while the battle is fought (or in a hang-up battle), for the idle state
// once no fight is under way outside hang-up mode. Main thread only.

#include <cstdint>

#include "foundation/fsm/b_state.h"

class Hero;

class PlayerAttackState : public BState {
public:
    static constexpr std::int32_t kValue = 1;

    explicit PlayerAttackState(Hero* owner = nullptr);

    int StateValue() const override;
    void Execute() override;

    // The hero of the state's machine (not owned: the machine lives and dies with it).
    virtual Hero* Owner() const { return m_owner; }
    void SetOwner(Hero* owner) { m_owner = owner; }

private:
    Hero* m_owner = nullptr;
};
