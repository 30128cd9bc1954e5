/*
 * Builds the hero's and the enemy's machine in the same way: five states, a timed tick and idle as
 * the start. The two free functions read or switch a machine's state by number, so callers need
 * not know the state types.
 */
#include "battle/units/unit_fsm.h"

#include "battle/units/unit_states.h"
#include "foundation/patch/patch_hook.h"

// Owner is set before Initialize, so it is already there while the states are built.
PlayerFSM::PlayerFSM(Hero* owner) : Owner(owner) {
    RW_PATCH_CTOR(PlayerFSM, owner);
    Initialize();
}

void PlayerFSM::AddStates() {
    RW_PATCH(PlayerFSM, AddStates);
    SetUpdateFrequency(kManualInterval);
    AddState<PlayerIdleState>();
    AddState<PlayerAttackState>();
    AddState<PlayerTrackState>();
    AddState<PlayerWinState>();
    AddState<PlayerDiedState>();
    SetInitialState<PlayerIdleState>();
}

// The base clears first, while Owner still points to the unit.
void PlayerFSM::ClearMemory() {
    RW_PATCH(PlayerFSM, ClearMemory);
    MonoFSM::ClearMemory();
    Owner = nullptr;
}

EnemyFSM::EnemyFSM(Enemy* owner) : Owner(owner) {
    RW_PATCH_CTOR(EnemyFSM, owner);
    Initialize();
}

void EnemyFSM::AddStates() {
    RW_PATCH(EnemyFSM, AddStates);
    SetUpdateFrequency(kManualInterval);
    AddState<EnemyIdleState>();
    AddState<EnemyAttackState>();
    AddState<EnemyTrackState>();
    AddState<EnemyWinState>();
    AddState<EnemyDiedState>();
    SetInitialState<EnemyIdleState>();
}

void EnemyFSM::ClearMemory() {
    RW_PATCH(EnemyFSM, ClearMemory);
    MonoFSM::ClearMemory();
    Owner = nullptr;
}

std::int32_t CurrentStateValue(MonoFSM* fsm) {
    if (!fsm) return -1;
    // The fallback is -1 because 0 is a real state, TrackState.
    const StatePtr state = fsm->CurrentState();
    return state ? state->StateValue() : -1;
}

void ChangeToStateValue(const std::shared_ptr<MonoFSM>& fsm, std::int32_t stateValue) {
    if (!fsm) return;
    for (const auto& [type, state] : fsm->States()) {
        if (!state || state->StateValue() != stateValue) continue;
        // The key is copied out and the loop left right after the change, because the change may
        // end the machine and with it the map being walked.
        const std::type_index target = type;
        fsm->ChangeState(target);
        return;
    }
}
