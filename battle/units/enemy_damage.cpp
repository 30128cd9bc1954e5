// An enemy taking damage and dying: the damage event with its floating numbers, the boss of a boss
// battle that levels up instead of dying, the enemy wall that collapses with the units on it, and
// the death and reborn sequence.
#include <cmath>
#include <cstdlib>
#include <exception>
#include <string>

#include "assets/pool_manager.h"
#include "battle/units/battle_modes.h"
#include "battle/units/damage_manager.h"
#include "battle/units/enemy.h"
#include "battle/units/i_audio_links.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_replay_links.h"
#include "battle/units/i_skills_links.h"
#include "battle/units/i_targeting_links.h"
#include "battle/units/unit_messages.h"
#include "battle/units/units_detail.h"
#include "config/data_manager.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/monster.h"
#include "config/generated/records/skill.h"
#include "foundation/mono/timer_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/primitive_colliders.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "util/p.h"

namespace {

using units_detail::kEnemySide;
using units_detail::kHeroSide;
using units_detail::Truncate;
constexpr std::int32_t kTeamSkill = 7;
constexpr float kWallCollapseSeconds = 2.0f;
constexpr float kRebornFailedDelay = 0.1f;

// Modes in which a death does not fire UpdateDeadEnemyNum. OnDamage makes an exception for the two
// robbery modes.
bool NoDeadCountType(std::int32_t t) {
    return t == BattleModes::Boss || t == BattleModes::GridCity || t == BattleModes::PVP ||
           t == BattleModes::SuperPVP || t == BattleModes::Record || t == BattleModes::RobCity ||
           t == BattleModes::WorldMap_RobCity;
}

}  // namespace

void Enemy::RecordHud(std::int32_t number, bool doubleCrit) {
    BattleLinks::Replay().RecordValuesEvent([&]() -> std::optional<RecordedEvent> {
        return RecordedEvent{GameObject(), RecordedEventKind::HudDamage, {number, doubleCrit}};
    });
}

// Does nothing beyond the patch macro. OnDamage passes it the damage left after the shield.
void Enemy::AnylaticDamage(float realDamage) {
    RW_PATCH(Enemy, AnylaticDamage, realDamage);
}

void Enemy::AnylaticDead(ICharacter* damageSender) {
    RW_PATCH(Enemy, AnylaticDead, damageSender);
}

// A hit passes the gates, then immunity and scaling, then the shield, and what is left comes off
// the HP. A lethal hit marks the unit dead and reports the kill; apart from the units on a
// collapsing wall, the removal or rebirth itself is left to GotoDie.
void Enemy::OnDamage(const DamageEventArgs& e) {
    RW_PATCH(Enemy, OnDamage, e);
    IBattleFlowLinks& flow = BattleLinks::Flow();
    ITargetingLinks& targeting = BattleLinks::Targeting();
    const bool hangUp = IsHangUpMode();
    // While mReborn is set, between RebornSteps and RebonrNow, hits are dropped. Hang-up mode
    // skips the Fighting test but not the others.
    if (mReborn || (!hangUp && !Fighting()) || BDead() || Hp() <= 0.0f) return;

    float harm = e.damage;
    ICharacter* sender = e.damageSender;
    const ::skill* row = DataManager::Instance().GetSkillById(e.skillId);
    // Runs before the invincibility checks, so a hit that is then blocked still reaches the
    // counters.
    TiggerCounter(row, sender);
    if (GetInvincible()) {
        if (AbsolutelyInvincibleEffectId > 0)
            BattleLinks::Presentation().ShowEffect(AbsolutelyInvincibleEffectId, this, this);
        return;
    }
    // The list is indexed by skill type. A negative type or one past its end counts as not immune,
    // and a hit without a skill row skips the test.
    if (row && !m_InvincibleSkillTypes.empty() && row->skillType >= 0 &&
        static_cast<std::size_t>(row->skillType) < m_InvincibleSkillTypes.size() &&
        m_InvincibleSkillTypes[static_cast<std::size_t>(row->skillType)]) {
        if (particleGodId != 0) BattleLinks::Presentation().ShowEffect(particleGodId, this, this);
        return;
    }
    // The factor is the share removed: 0.3 turns a harm of 200 into 140.
    if (m_ImmuneDamage) harm *= 1.0f - m_ImmuneDamageFactor;
    if (sender && !sender->IsNull()) harm *= ExclusiveEquipDamage(sender, e.skillId);
    if (skillReleaser && row && row->skillType == kTeamSkill)
        targeting.CollectFightHarm(sender, this, harm, kTeamSkill);

    // Rounded up for display, so a harm of 0.2 shows as 1. The HP loss below uses the unrounded
    // harm.
    const float shown = std::ceil(harm);
    if (shown > 0.0f) {
        const std::int32_t n = Truncate(shown);
        IPresentationLinks& presentation = BattleLinks::Presentation();
        // An ordinary hit shows no number here. If both flags are set, only the double-crit number
        // is recorded and shown.
        if (e.bCrit && !e.bQLYJBuff) {
            RecordHud(n, false);
            presentation.ShowHudCrit(Transform(), n, row ? row->color : std::string());
        }
        if (e.bQLYJBuff) {
            RecordHud(n, true);
            presentation.ShowHudDoubleCrit(Transform(), std::to_string(n));
        }
    }
    if (harm == 0.0f && mBuffManager) BattleLinks::Buffs().CreatEffect(*this, particleMissID);

    if (sender && !sender->BDead() && e.IsTrigger) sender->TryTriggerBuffByHitSkill(this, e.skillId);

    // With a nonzero damagePercent this block leaves the HP alone and books nothing, but the death
    // check below still reads the current HP.
    if (e.damagePercent == 0.0f) {
        const float hpBefore = Hp();
        const float toHp = SetDamageShieldBaseValue(harm);
        // When BloodSucking returns true the hit ends here: no HP is taken, nothing is booked and
        // the targeting notices at the end do not run.
        if (!BDead() && Hp() > 0.0f && !bloodAttackOrHit && m_HpChangeImmuneValue <= 0.0f &&
            BloodSucking(toHp))
            return;
        UpdateHp(Hp() - toHp);
        // What passed the shield is booked (the hero books the harm before it).
        const float amount = Hp() > 0.0f ? toHp : hpBefore;
        flow.AddBossHitHarm(amount);
        if (!hangUp) {
            const std::int32_t senderId = sender && !sender->IsNull() ? sender->OnDeformersOwenModelId() : 0;
            targeting.RegisterHurtData(OnDeformersOwenModelId(), senderId, e.skillId, amount, kEnemySide);
        }
        // The floor holds only while the enemy lives: a lethal hit is not undone.
        UpdateHp(HpChangeImmune(Hp()));
        AnylaticDamage(toHp);
    }

    float damage = static_cast<float>(Truncate(harm));
    float overflow = 0.0f;
    // The boss of a boss battle never gets bDead or a registered kill here. The event goes out
    // before InitAttrsData, so it carries the HP the hit left, and the level is raised before the
    // attributes are set up again.
    if (flow.gameType() == BattleModes::Boss && BBoss()) {
        UnitMessages::Fire("UpdateBossHp", Hp(), maxHp);
        if (Hp() <= 0.0f) {
            flow.SetBossMonsterLv(flow.Growth().bossMonsterLv + 1);
            InitAttrsData(1.0f);
        }
        damage = harm;
    } else {
        if (mCharacterType != 7) ShowHpPanel();
        if (Hp() <= 0.0f) {
            if (!hangUp) {
                const std::int32_t senderId =
                    sender && !sender->IsNull() ? sender->OnDeformersOwenModelId() : 0;
                // A kill without a sender is credited to the hero side, with sender id 0.
                const std::int32_t team = !sender || sender->BHero() ? kHeroSide : kEnemySide;
                targeting.RegisterKillsTarget(senderId, OnDeformersOwenModelId(), e.skillId, team);
                if (BWuJiang() && sender && !bCloned) {
                    const std::int32_t killer = sender->ModelId();
                    const std::int32_t own = ModelId();
                    UnitMessages::Fire("FightBattleBroadcast", 0, killer, own, false, true);
                    BattleLinks::Replay().RecordValuesEvent([&]() -> std::optional<RecordedEvent> {
                        return RecordedEvent{
                            nullptr, RecordedGlobalEventKind::FightBattleBroadcast, {0, killer, own}};
                    });
                }
            }
            bDead = true;
            AnylaticDead(sender);
            // Hang-up fights stop here, without the dead count, the wall handling or the targeting
            // notices below.
            if (hangUp) return;
            const std::int32_t type = flow.gameType();
            const bool robbery = type == BattleModes::RobCity || type == BattleModes::WorldMap_RobCity;
            // In a robbery mode only a unit that is not cloned, summoned or deformed is counted.
            // Modes outside NoDeadCountType count those as well, and the remaining ones count
            // nobody.
            if (!NoDeadCountType(type) || (robbery && !bCloned && !bSummon && !m_IsDeformers))
                UnitMessages::Fire("UpdateDeadEnemyNum", mCharacterType);
            if (isWall) {
                HideHpPanel();
                flow.CityDie();
                if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
                flow.CheckFightOverOnDead();
                flow.StartAtkCityAi();
                StartCoroutine(PlayWalldieEffect());
                flow.SetisHavWallApparatus(false);
                // Each death may change the list: its length is read again after every call.
                for (std::size_t i = 0; i < SubEnemy.size(); ++i)
                    if (Enemy* unit = SubEnemy[i].Get()) unit->GotoDie(true, true);
                SubEnemy.clear();
                flow.SetWallEnemy(nullptr);
            } else {
                if (sender && !sender->BDead()) sender->SetLastKillEnemyTime(Time());
                // A dead unit leaves the wall's list, so a later collapse does not call GotoDie on
                // it again. The loop stops right after the erase, which invalidates the iterator.
                if (auto* wall = dynamic_cast<Enemy*>(flow.WallEnemy())) {
                    auto& units = wall->SubEnemy;
                    for (auto it = units.begin(); it != units.end(); ++it) {
                        if (it->Address() == this) {
                            units.erase(it);
                            break;
                        }
                    }
                }
            }
            // Splits the harm into what the HP absorbed and the excess: a harm of 80 that leaves
            // the HP at -30 gives damage 50 and overflow 30.
            damage = static_cast<float>(Truncate(harm) + Truncate(Hp()));
            overflow = static_cast<float>(Truncate(std::fabs(Hp())));
        }
    }
    targeting.OnDamaged(sender, this, damage, overflow, 0.0f);
    // The passive notice gets the full scaled harm, not the truncated or reduced number passed
    // just above.
    targeting.OnDamagedPassive(sender, this, harm, 0.0f);
}

// Swaps the standing wall, child 0, for the ruin, child 1, and hides the whole object after the
// collapse time. Either child may be absent.
engine::Coroutine Enemy::PlayWalldieEffect() {
    // The coroutine spans many frames; this reference keeps the unit alive until it ends.
    std::shared_ptr<FakeBehaviour> keep = shared_from_this();
    engine::GameObject* go = GameObject();
    if (!go) co_return;
    engine::Transform* t = go->GetTransform();
    engine::GameObject* ruin = t->ChildCount() > 1 ? t->GetChild(1)->GetGameObject() : nullptr;
    if (ruin) ruin->SetActive(true);
    if (t->ChildCount() > 0) {
        engine::Transform* first = t->GetChild(0);
        first->GetGameObject()->SetActive(false);
        if (first->ChildCount() > 0) first->GetChild(0)->GetGameObject()->SetActive(false);
    }
    float elapsed = 0.0f;
    BattleLinks::Audio().PlaySound("walldie", 1.0f);
    while (elapsed < kWallCollapseSeconds) {
        auto frame = engine::NextFrame();
        co_await frame;
        elapsed += DeltaTime();
    }
    // Undoes the disabling in OnDamage, so the object has its collider again if it is reactivated.
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(true);
    go->SetActive(false);
    if (ruin) ruin->SetActive(false);
    DestroyHpPanel();
}

void Enemy::SetDieEffect(const std::string& effectName) {
    RW_PATCH(Enemy, SetDieEffect, effectName);
    FakeCharacter::SetDieEffect(effectName);
    // Text that does not start with a number gives 0, which BeforeGotoDie takes as no effect.
    DieEffectId = std::atoi(effectName.c_str());
}

void Enemy::BeforeGotoDie(bool isCheckOver) {
    RW_PATCH(Enemy, BeforeGotoDie, isCheckOver);
    const bool hangUp = IsHangUpMode();
    // The same test as in GotoDie: a unit that still has a rebirth left must not be handed to the
    // pool or counted towards the end of the fight.
    if (curRebornTimes < maxRebornTimes && !hangUp && !isWall) return;
    DeformersBack();
    if (DieEffectId != 0) PlayEffect(DieEffectId);
    if (PoolManager* pool = PoolManager::Instance.Get()) pool->AddPreDie(GameObject());
    if (!hangUp && isCheckOver) BattleLinks::Flow().CheckFightOverOnDead();
}

// The first half of a rebirth; RebonrNow is the second. The flag and the counter are set first, so
// if a later step throws, the rebirth is already used up and hits are still ignored.
void Enemy::RebornSteps() {
    mReborn = true;
    ++curRebornTimes;
    if (skillReleaser) BattleLinks::Skills().SkillReleaseDisable(*this);
    ResetRebornHp();
    if (mBuffManager) BattleLinks::Buffs().RecoverAllBuff(*this);
    engine::Animator* animator = mAnimator.Get();
    IReplayLinks& replay = BattleLinks::Replay();
    if (animator) animator->Play("born");
    // Recorded even without an animator, with a null object.
    replay.RecordObjectEvent([&]() -> std::optional<RecordedByteEvent> {
        return RecordedByteEvent{animator ? animator->GetGameObject() : nullptr,
                                 RecordedEventKind::AnimatorPlay, replay.RecordKeyValue("born")};
    });
    PlayRebornSound();
    PlayRebornEffect();
}

// Either starts a rebirth and returns, or carries the death through to OnDie. With maxRebornTimes
// at 1, the first call finds 0 < 1 and revives; the second finds 1 < 1 false and the unit dies for
// good. Walls and hang-up fights never take the rebirth path.
void Enemy::GotoDie(bool isCheckOver, bool isSkillRevive) {
    RW_PATCH(Enemy, GotoDie, isCheckOver, isSkillRevive);
    IBattleFlowLinks& flow = BattleLinks::Flow();
    const bool hangUp = IsHangUpMode();
    const bool temporary = bCloned || bSummon || m_IsDeformers;
    // Sent before the rebirth test, so a death that ends in a rebirth gives its morale too.
    if (!hangUp && !temporary)
        UnitMessages::Fire("FightUpdateCallGodEnergyByDie", false, static_cast<std::int32_t>(AddGodMorale()));

    if (curRebornTimes < maxRebornTimes && !hangUp && !isWall) {
        // Built before the try block because both the normal and the failure path start it.
        const TimerCallBack later(std::static_pointer_cast<Enemy>(shared_from_this()), &Enemy::RebonrNow);
        try {
            RebornSteps();
        } catch (...) {
            // Without this timer a failed step would leave mReborn set, and OnDamage would ignore
            // the unit's hits from then on. The exception still goes on to the caller.
            TimerManager::StartTimer(later, kRebornFailedDelay);
            throw;
        }
        TimerManager::StartTimer(later, GetAnimationTime("born"));
        return;
    }

    if (!hangUp) BattleLinks::Targeting().RegisterDiedCharacter(ModelId(), kEnemySide, bCloned);
    // Set here as well, because a unit on a collapsing wall arrives without having passed through
    // its own OnDamage.
    bDead = true;
    if (m_StatisticsLive) {
        if (auto* live = flow.EnmeyCloneLiveNum()) {
            auto it = live->find(mModelName);
            // The live count is kept by model name and does not go below zero; a name that is not
            // in the map is left out.
            if (it != live->end() && it->second > 0) --it->second;
        }
    }
    TriggerByCharDie();
    SetAgentEnabled(false);
    // A unit without a parent skips this step, and with it the die effect, the pool entry and the
    // check for the end of the fight.
    if (engine::Transform* t = Transform(); t && t->Parent()) BeforeGotoDie(isCheckOver);
    if (IsGod() && !temporary) {
        const std::int32_t id = tbHero ? tbHero->Id : 0;
        UnitMessages::Fire("RefreshGodHeroActive", id, BHero(), BDead());
        BattleLinks::Replay().RecordValuesEvent([&]() -> std::optional<RecordedEvent> {
            return RecordedEvent{
                nullptr, RecordedGlobalEventKind::RefreshGodHeroActive, {id, BHero(), BDead()}};
        });
    }
    if (isSkillRevive) TryCreateTombstone();
    // The position is stored for a revive, so this has to come before OnDie recycles the unit.
    // Temporary units and gods are left out.
    if (bWuJiangHero && !temporary && !IsGod() && isSkillRevive && !flow.IsEnemyReviveDisabled(slotId))
        flow.SetEnemyDeadData(ModelId(), Position());
    // The listener goes before the unit is recycled, and the zeroed id keeps a second call from
    // removing it again.
    if (damageManager && damageListener) {
        damageManager->OnDamage.RemoveListener(damageListener);
        damageListener = 0;
    }
    if (mBuffManager) BattleLinks::Buffs().RecoverAllBuff(*this);
    OnDie();
}

// Ends the rebirth when the timer fires. bDead has to be cleared here because the lethal hit set
// it, and clearing mReborn lets OnDamage accept hits again.
void Enemy::RebonrNow() {
    RW_PATCH(Enemy, RebonrNow);
    mReborn = false;
    intoFighter = true;
    bDead = false;
    Idle();
    if (skillReleaser) BattleLinks::Skills().SkillReleaseEnable(*this, true);
}

void Enemy::OnDie() {
    RW_PATCH(Enemy, OnDie);
    FakeCharacter::OnDie();
    // Comes last, after the base class has finished its own death handling.
    Recycle();
}
