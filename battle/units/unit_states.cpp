/*
 * Runs the idle, attack, track, win and died behaviour of heroes and enemies as states of
 * PlayerFSM and EnemyFSM. The two sides have parallel classes that hold little logic: they find
 * their unit through the machine's Owner and pass both to the shared templates at the top. Execute
 * polls the battle status and the unit's health and asks the machine to change state, so death is
 * noticed on the next Execute and not at the moment of the hit. Entering a died state starts the
 * death sequence, whose last step calls back into the state's GotoDie, at once or after the
 * animation. A state without a machine or an owner does nothing beyond its base call.
 */
#include "battle/units/unit_states.h"

#include <string>

#include "battle/units/battle_modes.h"
#include "battle/units/cast_cache.h"
#include "battle/units/enemy.h"
#include "battle/units/hero.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_skills_links.h"
#include "battle/units/i_tower_links.h"
#include "battle/units/unit_fsm.h"
#include "foundation/patch/patch_hook.h"
#include "util/debug_mgr.h"

namespace {

// The battle is being fought, or the unit fights in hang-up mode.
bool Fighting(FakeCharacter& unit) {
    // Hang-up mode counts as fighting whatever the game status says, so such a unit can still die
    // while no battle is being fought.
    return BattleLinks::Flow().curGameStatus() == kGameStatusFighting || unit.IsHangUpMode();
}

bool Dead(FakeCharacter& unit) {
    // Either sign is enough: a unit flagged bDead is dead even with HP left, and one at exactly 0
    // HP is dead before the flag is set.
    return unit.Hp() <= 0.0f || unit.bDead;
}

// The debug warning of a unit with no hp that enters a living state.
void WarnIfDead(FakeCharacter& unit, const char* text) {
    // Only HP is tested, not bDead, and the warning stops nothing: the caller goes on entering its
    // state.
    if (unit.Hp() > 0.0f) return;
    DebugMgr::LogWarning(unit.Name() + text);
}

// Attack and track: to died when dead while fighting, to idle once fighting ends.
template <class Died, class Idle, class Machine>
void WatchFight(FakeCharacter& unit, Machine& fsm) {
    // The fight is tested before death, so a unit at 0 HP whose fight has just ended goes to idle
    // and not to died. Idle then sends it to died only if fighting resumes.
    if (Fighting(unit)) {
        // A machine that was set up without the died state keeps the unit where it is instead of
        // being asked for a state it does not have.
        if (Dead(unit) && fsm.template ContainsState<Died>()) fsm.template ChangeState<Died>();
    } else {
        // Unlike died, idle is not looked up first, so a machine using this watch needs to contain
        // it.
        fsm.template ChangeState<Idle>();
    }
}

// Idle: to died when dead while fighting; outside a fight a unit still fighting stops.
template <class Died, class Machine>
void WatchIdle(FakeCharacter& unit, Machine& fsm) {
    // While fighting, a living idle unit is left alone: leaving idle for attack or track is not
    // decided here. Outside a fight death is not looked at, and only a unit with intoFighter set
    // is told to stop.
    if (Fighting(unit)) {
        if (Dead(unit) && fsm.template ContainsState<Died>()) fsm.template ChangeState<Died>();
    } else if (unit.intoFighter) {
        unit.StopFight();
    }
}

// Win has no way back to idle from here: the end of the fight changes nothing, and only a death
// while still fighting moves the unit on.
template <class Died, class Machine>
void WatchWin(FakeCharacter& unit, Machine& fsm) {
    if (Fighting(unit) && Dead(unit) && fsm.template ContainsState<Died>()) fsm.template ChangeState<Died>();
}

// The fight is stopped before the victory animation starts, so that the animation is the last
// thing asked of the unit.
void EnterWin(FakeCharacter& unit) {
    unit.StopFight();
    unit.PlayAni("victory", nullptr, true);
}

// The death sequence; the player's side has the extra steps. finish ends the unit later.
template <class Finish>
void DeathSequence(FakeCharacter& unit, bool playerSide, Finish finish) {
    // Tracking is stopped and BeforeGotoDie run before any skill is consulted, so these steps
    // happen on every path, including the early return for a sacrifice skill. The idle animation
    // comes first, and the player's side asks for it again after BeforeGotoDie.
    unit.PlayIdleAnimation();
    // A speed other than 1 would make the death animation play longer or shorter than normal.
    if (playerSide) unit.SetAnimatorSpeed(1.0f);
    unit.StopTrackTargetNoToIdle();
    unit.BeforeGotoDie(true);
    if (playerSide) unit.PlayIdleAnimation();
    // Both skill calls need a skill releaser. When the sacrifice skill takes over, the died
    // animation is not played and finish is not called from here; otherwise the player's side
    // disables its skill release before the animation starts.
    ISkillsLinks& skills = BattleLinks::Skills();
    // The sacrifice skill now owns the unit's end.
    if (unit.SkillReleaser() && skills.ReleaseSacrificeSkill(unit)) return;
    if (playerSide && unit.SkillReleaser()) skills.SkillReleaseDisable(unit);
    unit.PlayDiedAnimation();
    if (playerSide) unit.ClearAllEffect();
    // The length decides how the unit ends. With 1.5, finish is handed to GotoDieDelayTime with
    // that delay; with 0 there is nothing to wait for and finish runs immediately, still inside
    // the state's Enter.
    const float t = unit.GetAnimationTime("die");
    if (t > 0.0f) {
        unit.GotoDieDelayTime(t, finish);
        return;
    }
    // A reborn unit without a death animation is not finished here. The delayed path above makes
    // no such test.
    if (!unit.IsReborn()) finish();
}

}  // namespace

// --- the player's side

std::int32_t PlayerIdleState::StateValue() const {
    RW_PATCH(PlayerIdleState, StateValue);
    return PlayerFSM::IdleState;
}
void PlayerIdleState::Enter() {
    RW_PATCH(PlayerIdleState, Enter);
    BState::Enter();
    Hero* owner = Owner();
    if (!owner) return;
    // The text says that the unit is already dead but enters the idle state. It is a debugging
    // aid; the steps below run either way.
    WarnIfDead(*owner, "已经死亡，但是进入IDLE状态");
    owner->PlayIdleAnimation();
    owner->StopTrackTarget();
}
void PlayerIdleState::Execute() {
    RW_PATCH(PlayerIdleState, Execute);
    BState::Execute();
    // MyFSM can be dereferenced without a test because a non-null Owner was itself reached through
    // that machine. The other Execute methods rely on the same order.
    if (Hero* owner = Owner()) WatchIdle<PlayerDiedState>(*owner, *MyFSM());
}
void PlayerIdleState::Exit() {
    RW_PATCH(PlayerIdleState, Exit);
    BState::Exit();
}
void PlayerIdleState::ManualExecute() {
    RW_PATCH(PlayerIdleState, ManualExecute);
    BState::ManualExecute();
}
// The owner is looked up through the machine on each call and not kept in the state, so callers
// must expect null when there is no machine or it has no owner.
Hero* PlayerIdleState::Owner() const {
    RW_PATCH(PlayerIdleState, Owner);
    PlayerFSM* fsm = MyFSM();
    return fsm ? fsm->Owner : nullptr;
}
PlayerFSM* PlayerIdleState::MyFSM() const {
    RW_PATCH(PlayerIdleState, MyFSM);
    // The base class only knows a general machine; the cast gives access to Owner and to the typed
    // ChangeState that the watch templates use.
    return CachedCast<PlayerFSM>(Machine());
}

std::int32_t PlayerAttackState::StateValue() const {
    RW_PATCH(PlayerAttackState, StateValue);
    return PlayerFSM::AttackState;
}
// Attack has no entry step of its own: it neither warns about a dead unit nor starts an animation,
// unlike idle and track.
void PlayerAttackState::Enter() {
    RW_PATCH(PlayerAttackState, Enter);
    BState::Enter();
}
void PlayerAttackState::Execute() {
    RW_PATCH(PlayerAttackState, Execute);
    BState::Execute();
    // The first state type is taken when the unit is dead during the fight, the second when the
    // fight is over; swapping them would still compile.
    if (Hero* owner = Owner()) WatchFight<PlayerDiedState, PlayerIdleState>(*owner, *MyFSM());
}
void PlayerAttackState::Exit() {
    RW_PATCH(PlayerAttackState, Exit);
    BState::Exit();
}
void PlayerAttackState::ManualExecute() {
    RW_PATCH(PlayerAttackState, ManualExecute);
    BState::ManualExecute();
}
Hero* PlayerAttackState::Owner() const {
    RW_PATCH(PlayerAttackState, Owner);
    PlayerFSM* fsm = MyFSM();
    return fsm ? fsm->Owner : nullptr;
}
PlayerFSM* PlayerAttackState::MyFSM() const {
    RW_PATCH(PlayerAttackState, MyFSM);
    return CachedCast<PlayerFSM>(Machine());
}

std::int32_t PlayerTrackState::StateValue() const {
    RW_PATCH(PlayerTrackState, StateValue);
    return PlayerFSM::TrackState;
}
void PlayerTrackState::Enter() {
    RW_PATCH(PlayerTrackState, Enter);
    BState::Enter();
    Hero* owner = Owner();
    if (!owner) return;
    // The text says that the unit is already dead but enters the tracking state.
    WarnIfDead(*owner, "已经死亡，但是进入追踪状态");
    owner->PlayRunAnimation();
}
void PlayerTrackState::Execute() {
    RW_PATCH(PlayerTrackState, Execute);
    BState::Execute();
    Hero* owner = Owner();
    if (!owner) return;
    // The tower climb's team moving on to its next layer keeps running whatever happens.
    if (BattleLinks::Flow().gameType() == BattleModes::Babel && BattleLinks::Tower().babelBattleStartMove())
        return;
    WatchFight<PlayerDiedState, PlayerIdleState>(*owner, *MyFSM());
}
void PlayerTrackState::Exit() {
    RW_PATCH(PlayerTrackState, Exit);
    BState::Exit();
}
void PlayerTrackState::ManualExecute() {
    RW_PATCH(PlayerTrackState, ManualExecute);
    BState::ManualExecute();
}
Hero* PlayerTrackState::Owner() const {
    RW_PATCH(PlayerTrackState, Owner);
    PlayerFSM* fsm = MyFSM();
    return fsm ? fsm->Owner : nullptr;
}
PlayerFSM* PlayerTrackState::MyFSM() const {
    RW_PATCH(PlayerTrackState, MyFSM);
    return CachedCast<PlayerFSM>(Machine());
}

std::int32_t PlayerWinState::StateValue() const {
    RW_PATCH(PlayerWinState, StateValue);
    return PlayerFSM::WinState;
}
void PlayerWinState::Enter() {
    RW_PATCH(PlayerWinState, Enter);
    BState::Enter();
    // Stops the fight and plays the victory animation; there is no warning here for a unit without
    // HP.
    if (Hero* owner = Owner()) EnterWin(*owner);
}
void PlayerWinState::Execute() {
    RW_PATCH(PlayerWinState, Execute);
    BState::Execute();
    // Victory does not protect the unit: if it is dead while the fight still counts as running, it
    // goes on to died.
    if (Hero* owner = Owner()) WatchWin<PlayerDiedState>(*owner, *MyFSM());
}
void PlayerWinState::Exit() {
    RW_PATCH(PlayerWinState, Exit);
    BState::Exit();
}
void PlayerWinState::ManualExecute() {
    RW_PATCH(PlayerWinState, ManualExecute);
    BState::ManualExecute();
}
Hero* PlayerWinState::Owner() const {
    RW_PATCH(PlayerWinState, Owner);
    PlayerFSM* fsm = MyFSM();
    return fsm ? fsm->Owner : nullptr;
}
PlayerFSM* PlayerWinState::MyFSM() const {
    RW_PATCH(PlayerWinState, MyFSM);
    return CachedCast<PlayerFSM>(Machine());
}

std::int32_t PlayerDiedState::StateValue() const {
    RW_PATCH(PlayerDiedState, StateValue);
    return PlayerFSM::DiedState;
}
void PlayerDiedState::Enter() {
    RW_PATCH(PlayerDiedState, Enter);
    BState::Enter();
    Hero* owner = Owner();
    if (!owner) return;
    // The delayed end holds the state weakly: a unit set up again meanwhile has a new machine.
    std::weak_ptr<PlayerDiedState> self = weak_from_this();
    // True selects the player's extra steps: animator speed back to 1, a second idle animation,
    // skill release disabled and effects cleared. If the state is gone when the callback runs,
    // lock gives null and the unit is not touched.
    DeathSequence(*owner, true, [self] {
        if (auto state = self.lock()) state->GotoDie();
    });
}
// Died watches nothing, so a unit does not leave this state by its own Execute; what follows is up
// to GotoDie or to whoever changes the machine's state.
void PlayerDiedState::Execute() {
    RW_PATCH(PlayerDiedState, Execute);
    BState::Execute();
}
void PlayerDiedState::Exit() {
    RW_PATCH(PlayerDiedState, Exit);
    BState::Exit();
}
void PlayerDiedState::ManualExecute() {
    RW_PATCH(PlayerDiedState, ManualExecute);
    BState::ManualExecute();
}
// This is the finish step of the death sequence. The owner is fetched anew because time may have
// passed since Enter, and without one nothing happens.
void PlayerDiedState::GotoDie() {
    RW_PATCH(PlayerDiedState, GotoDie);
    if (Hero* owner = Owner()) owner->GotoDie(true, true);
}
Hero* PlayerDiedState::Owner() const {
    RW_PATCH(PlayerDiedState, Owner);
    PlayerFSM* fsm = MyFSM();
    return fsm ? fsm->Owner : nullptr;
}
PlayerFSM* PlayerDiedState::MyFSM() const {
    RW_PATCH(PlayerDiedState, MyFSM);
    return CachedCast<PlayerFSM>(Machine());
}

// --- the enemy's side

std::int32_t EnemyIdleState::StateValue() const {
    RW_PATCH(EnemyIdleState, StateValue);
    return EnemyFSM::IdleState;
}
void EnemyIdleState::Enter() {
    RW_PATCH(EnemyIdleState, Enter);
    BState::Enter();
    Enemy* owner = Owner();
    if (!owner) return;
    WarnIfDead(*owner, "已经死亡，但是进入idle状态");
    owner->PlayIdleAnimation();
    owner->StopTrackTarget();
}
void EnemyIdleState::Execute() {
    RW_PATCH(EnemyIdleState, Execute);
    BState::Execute();
    // An enemy follows the same idle rules as a hero, only with its own died state as the target.
    if (Enemy* owner = Owner()) WatchIdle<EnemyDiedState>(*owner, *MyFSM());
}
void EnemyIdleState::Exit() {
    RW_PATCH(EnemyIdleState, Exit);
    BState::Exit();
}
void EnemyIdleState::ManualExecute() {
    RW_PATCH(EnemyIdleState, ManualExecute);
    BState::ManualExecute();
}
Enemy* EnemyIdleState::Owner() const {
    RW_PATCH(EnemyIdleState, Owner);
    EnemyFSM* fsm = MyFSM();
    return fsm ? fsm->Owner : nullptr;
}
EnemyFSM* EnemyIdleState::MyFSM() const {
    RW_PATCH(EnemyIdleState, MyFSM);
    return CachedCast<EnemyFSM>(Machine());
}

std::int32_t EnemyAttackState::StateValue() const {
    RW_PATCH(EnemyAttackState, StateValue);
    return EnemyFSM::AttackState;
}
// As on the player's side, entering attack adds nothing: the warning and the animation belong to
// idle and track.
void EnemyAttackState::Enter() {
    RW_PATCH(EnemyAttackState, Enter);
    BState::Enter();
}
void EnemyAttackState::Execute() {
    RW_PATCH(EnemyAttackState, Execute);
    BState::Execute();
    // A dead enemy goes to died while the fight runs, and any enemy goes to idle once it is over.
    if (Enemy* owner = Owner()) WatchFight<EnemyDiedState, EnemyIdleState>(*owner, *MyFSM());
}
void EnemyAttackState::Exit() {
    RW_PATCH(EnemyAttackState, Exit);
    BState::Exit();
}
void EnemyAttackState::ManualExecute() {
    RW_PATCH(EnemyAttackState, ManualExecute);
    BState::ManualExecute();
}
Enemy* EnemyAttackState::Owner() const {
    RW_PATCH(EnemyAttackState, Owner);
    EnemyFSM* fsm = MyFSM();
    return fsm ? fsm->Owner : nullptr;
}
EnemyFSM* EnemyAttackState::MyFSM() const {
    RW_PATCH(EnemyAttackState, MyFSM);
    return CachedCast<EnemyFSM>(Machine());
}

std::int32_t EnemyTrackState::StateValue() const {
    RW_PATCH(EnemyTrackState, StateValue);
    return EnemyFSM::TrackState;
}
void EnemyTrackState::Enter() {
    RW_PATCH(EnemyTrackState, Enter);
    BState::Enter();
    Enemy* owner = Owner();
    if (!owner) return;
    WarnIfDead(*owner, "已经死亡，但是进入追踪状态");
    owner->PlayRunAnimation();
}
void EnemyTrackState::Execute() {
    RW_PATCH(EnemyTrackState, Execute);
    BState::Execute();
    // There is no exception for the tower climb here: a tracking enemy is watched on every
    // Execute, while a hero may be left running between layers.
    if (Enemy* owner = Owner()) WatchFight<EnemyDiedState, EnemyIdleState>(*owner, *MyFSM());
}
void EnemyTrackState::Exit() {
    RW_PATCH(EnemyTrackState, Exit);
    BState::Exit();
}
void EnemyTrackState::ManualExecute() {
    RW_PATCH(EnemyTrackState, ManualExecute);
    BState::ManualExecute();
}
Enemy* EnemyTrackState::Owner() const {
    RW_PATCH(EnemyTrackState, Owner);
    EnemyFSM* fsm = MyFSM();
    return fsm ? fsm->Owner : nullptr;
}
EnemyFSM* EnemyTrackState::MyFSM() const {
    RW_PATCH(EnemyTrackState, MyFSM);
    return CachedCast<EnemyFSM>(Machine());
}

std::int32_t EnemyWinState::StateValue() const {
    RW_PATCH(EnemyWinState, StateValue);
    return EnemyFSM::WinState;
}
void EnemyWinState::Enter() {
    RW_PATCH(EnemyWinState, Enter);
    BState::Enter();
    if (Enemy* owner = Owner()) EnterWin(*owner);
}
void EnemyWinState::Execute() {
    RW_PATCH(EnemyWinState, Execute);
    BState::Execute();
    // A winning enemy can still die during the fight, but the end of the fight does not send it
    // back to idle.
    if (Enemy* owner = Owner()) WatchWin<EnemyDiedState>(*owner, *MyFSM());
}
void EnemyWinState::Exit() {
    RW_PATCH(EnemyWinState, Exit);
    BState::Exit();
}
void EnemyWinState::ManualExecute() {
    RW_PATCH(EnemyWinState, ManualExecute);
    BState::ManualExecute();
}
Enemy* EnemyWinState::Owner() const {
    RW_PATCH(EnemyWinState, Owner);
    EnemyFSM* fsm = MyFSM();
    return fsm ? fsm->Owner : nullptr;
}
EnemyFSM* EnemyWinState::MyFSM() const {
    RW_PATCH(EnemyWinState, MyFSM);
    return CachedCast<EnemyFSM>(Machine());
}

std::int32_t EnemyDiedState::StateValue() const {
    RW_PATCH(EnemyDiedState, StateValue);
    return EnemyFSM::DiedState;
}
void EnemyDiedState::Enter() {
    RW_PATCH(EnemyDiedState, Enter);
    BState::Enter();
    Enemy* owner = Owner();
    if (!owner) return;
    // The callback may run long after Enter, so it holds the state weakly: it neither keeps the
    // state alive nor reaches one that has been destroyed.
    std::weak_ptr<EnemyDiedState> self = weak_from_this();
    // False leaves out the player's extra steps, so an enemy keeps its animator speed and effects.
    // The sacrifice skill check, the death animation and the reborn test apply to it all the same.
    DeathSequence(*owner, false, [self] {
        if (auto state = self.lock()) state->GotoDie();
    });
}
void EnemyDiedState::Execute() {
    RW_PATCH(EnemyDiedState, Execute);
    BState::Execute();
}
void EnemyDiedState::Exit() {
    RW_PATCH(EnemyDiedState, Exit);
    BState::Exit();
}
void EnemyDiedState::ManualExecute() {
    RW_PATCH(EnemyDiedState, ManualExecute);
    BState::ManualExecute();
}
void EnemyDiedState::GotoDie() {
    RW_PATCH(EnemyDiedState, GotoDie);
    // Both sides end their unit through the same GotoDie call with the same arguments, and it is
    // skipped when the machine no longer has an owner.
    if (Enemy* owner = Owner()) owner->GotoDie(true, true);
}
Enemy* EnemyDiedState::Owner() const {
    RW_PATCH(EnemyDiedState, Owner);
    EnemyFSM* fsm = MyFSM();
    return fsm ? fsm->Owner : nullptr;
}
EnemyFSM* EnemyDiedState::MyFSM() const {
    RW_PATCH(EnemyDiedState, MyFSM);
    return CachedCast<EnemyFSM>(Machine());
}
