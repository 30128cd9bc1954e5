/*
 * Checks on each Execute whether a hero must leave the attack state, and otherwise leaves it
 * there.
 */
#include "battle/units/player_attack_state.h"

#include "battle/units/battle_links.h"
#include "battle/units/hero.h"
#include "foundation/patch/patch_hook.h"

namespace {

constexpr std::int32_t kDied = 2;
constexpr std::int32_t kIdle = 3;

}  // namespace

PlayerAttackState::PlayerAttackState(Hero* owner) : m_owner(owner) {
    RW_PATCH_CTOR(PlayerAttackState, owner);
}

int PlayerAttackState::StateValue() const {
    RW_PATCH(PlayerAttackState, StateValue);
    return kValue;
}

void PlayerAttackState::Execute() {
    RW_PATCH(PlayerAttackState, Execute);
    BState::Execute();
    Hero* hero = Owner();
    if (!hero) return;
    if (BattleLinks::Flow().curGameStatus() == kGameStatusFighting || hero->IsHangUpMode()) {
        // Death is tested only in this branch: a hero at 0 HP once the fight is over, outside
        // hang-up mode, goes to idle instead.
        if (hero->Hp() <= 0.0f || hero->bDead) hero->ChangeFsmState(kDied);
        return;
    }
    hero->ChangeFsmState(kIdle);
}
