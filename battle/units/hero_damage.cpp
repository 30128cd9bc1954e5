// The damage a hero takes: what is ignored, invincibility and immunities, floating numbers, the
// miss effect, shields and the HP floor, its death by a hit, and the reports of the hit; and the
// report after a heal.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "battle/units/damage_manager.h"
#include "battle/units/hero.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_replay_links.h"
#include "battle/units/i_skills_links.h"
#include "battle/units/i_targeting_links.h"
#include "battle/units/unit_messages.h"
#include "battle/units/units_detail.h"
#include "config/data_manager.h"
#include "config/generated/records/skill.h"
#include "foundation/patch/patch_hook.h"

namespace {

// Takes one damage event through to its outcome: it drops hits the hero cannot take, scales the
// harm, shows the number, subtracts what the shield lets through and then checks for death. Each
// step of OnDamage reads what the former one left, above all harm after the reductions and Hp()
// after the subtraction, so their order matters. A deadly hit sets bDead and sends its reports
// here, while teardown belongs to GotoDie and Recycle. AddHpSpec changes no HP and sends the
// current values to the listeners and the recording.
constexpr std::int32_t kTeamSkillType = 7;
using units_detail::kEnemySide;
using units_detail::kHeroSide;
// Compared with CharacterType(); the equal number above is a skill type and has nothing to do with
// it.
constexpr std::int32_t kClonedType = 7;

}  // namespace

void Hero::OnDamage(::DamageManager* sender, const DamageEventArgs& e) {
    RW_PATCH(Hero, OnDamage, sender, e);
    // 1: ignored while being reborn, outside the fight, dead or unhurtable.
    if (mReborn || (!IsHangUpMode() && !Fighting()) || BDead() || isWudi || Hp() <= 0.0f) return;
    float harm = e.damage;
    ICharacter* attacker = e.damageSender;
    const ::skill* row = DataManager::Instance().GetSkillById(e.skillId);
    // Runs ahead of the invincibility checks, so a hit they drop has still passed through here.
    TiggerCounter(row, attacker);
    // 4-5: invincible, or immune to the skill's type.
    if (GetInvincible()) {
        if (AbsolutelyInvincibleEffectId > 0)
            BattleLinks::Presentation().ShowEffect(AbsolutelyInvincibleEffectId, this, this);
        return;
    }
    // The skill type is an index into the flags. Negative values are refused before the cast,
    // which would turn them into huge indexes; with four flags, type 4 is simply not immune.
    if (row && !m_InvincibleSkillTypes.empty() && row->skillType >= 0 &&
        static_cast<std::size_t>(row->skillType) < m_InvincibleSkillTypes.size() &&
        m_InvincibleSkillTypes[static_cast<std::size_t>(row->skillType)]) {
        if (particleGodId != 0) BattleLinks::Presentation().ShowEffect(particleGodId, this, this);
        return;
    }
    // 6-8: reductions, and the team-skill report.
    if (ImmuneDamage()) harm *= 1.0f - m_ImmuneDamageFactor;
    if (attacker && !attacker->IsNull()) harm *= ExclusiveEquipDamage(attacker, e.skillId);
    if (skillReleaser && BattleLinks::Skills().ComparisonSkillType(row, kTeamSkillType))
        BattleLinks::Targeting().CollectFightHarm(attacker, this, harm, kTeamSkillType);
    // 9-10: floating numbers and the miss effect.
    // A non-finite or out-of-range harm shows 0 rather than an undefined cast.
    const float shownHarm = std::ceil(harm);
    // Rounded up for display only: a harm of 12.2 shows 13, while the HP calculation goes on with
    // 12.2.
    const std::int32_t shown = shownHarm > 0.0f ? units_detail::Truncate(shownHarm) : 0;
    if (shownHarm > 0.0f) {
        engine::GameObject* self = GameObject();
        auto recordHud = [self, shown](bool doubleCrit) {
            BattleLinks::Replay().RecordValuesEvent(
                [self, shown, doubleCrit]() -> std::optional<RecordedEvent> {
                    if (!self) return std::nullopt;
                    return RecordedEvent{self, RecordedEventKind::HudDamage, {shown, doubleCrit}};
                });
        };
        // The double crit wins when both flags are set, and a hit with neither flag shows no
        // number here.
        if (e.bCrit && !e.bQLYJBuff) {
            recordHud(false);
            BattleLinks::Presentation().ShowHudCrit(Transform(), shown, row ? row->color : std::string());
        }
        if (e.bQLYJBuff) {
            recordHud(true);
            BattleLinks::Presentation().ShowHudDoubleCrit(Transform(), std::to_string(shown));
        }
    }
    // Only a harm of exactly zero is a miss, for example after an immunity factor of 1.
    if (harm == 0.0f && mBuffManager) BattleLinks::Buffs().CreatEffect(*this, particleMissID);
    // 11: heroes lose no HP in hang-up battles.
    if (IsHangUpMode()) return;
    if (attacker && !attacker->BDead() && e.IsTrigger) attacker->TryTriggerBuffByHitSkill(this, e.skillId);
    // 13: the hit through the shield, unless it heals; the task log books the harm before shields.
    ITargetingLinks& targeting = BattleLinks::Targeting();
    if (e.damagePercent == 0.0f) {
        // Kept for the killing blow: a harm of 50 that brings 30 HP to zero or below is booked as
        // 30, not 50.
        const float hpBefore = Hp();
        const float toHp = SetDamageShieldBaseValue(harm);
        // When BloodSucking returns true the call ends here, with no subtraction, death check or
        // damage report.
        if (!BDead() && Hp() > 0.0f && !bloodAttackOrHit && m_HpChangeImmuneValue <= 0.0f &&
            BloodSucking(toHp))
            return;
        UpdateHp(Hp() - toHp);
        if (attacker && !attacker->BDead())
            targeting.RegisterHurtData(OnDeformersOwenModelId(), attacker->OnDeformersOwenModelId(),
                                       e.skillId, Hp() <= 0.0f ? hpBefore : harm, kHeroSide);
        // Comes after the booking, which needs the unadjusted HP, and before the death check,
        // which must see the adjusted one.
        SetHp(HpChangeImmune(Hp()));
    }
    if (CharacterType() != kClonedType) ShowHpPanel();
    // 15: death by the hit.
    float damage = std::trunc(harm);
    float overflowDamage = 0.0f;
    if (Hp() <= 0.0f) {
        // A death with no attacker is booked on the hero side, with killer id 0.
        const bool friendKill = !attacker || attacker->BHero();
        targeting.RegisterKillsTarget(attacker ? attacker->OnDeformersOwenModelId() : 0,
                                      OnDeformersOwenModelId(), e.skillId,
                                      friendKill ? kHeroSide : kEnemySide);
        const bool general = BWuJiang();
        // A general that dies without an attacker skips this block, so the attacker is known to
        // exist when its ModelId is read below.
        if (!(general && !attacker)) {
            if (general && !bCloned) {
                const std::int32_t killer = attacker->ModelId();
                const std::int32_t own = ModelId();
                UnitMessages::Fire("FightBattleBroadcast", 1, killer, own, false, true);
                UnitMessages::RecordGlobal(RecordedGlobalEventKind::FightBattleBroadcast, {1, killer, own});
            }
            if (attacker && !attacker->BDead()) attacker->SetLastKillEnemyTime(Time());
        }
        bDead = true;
        AnylaticDead(attacker);
        // With harm 50.7 and Hp() at -20.7, the damage is 50 - 20 = 30 and the overflow is 20.
        damage = std::trunc(harm) + std::trunc(Hp());
        overflowDamage = std::fabs(std::trunc(Hp()));
    }
    targeting.OnDamaged(attacker, this, damage, overflowDamage, 0.0f);
    // Unlike the report above, this one gets the full harm, neither truncated nor reduced by the
    // overflow.
    targeting.OnDamagedPassive(attacker, this, harm, 0.0f);
}

void Hero::AddHpSpec() {
    RW_PATCH(Hero, AddHpSpec);
    if (!BWuJiang() || bCloned) return;
    const std::int32_t id = ModelId();
    const float hp = Hp(), max = maxHp;
    UnitMessages::Fire("UpdateHeroHp", id, hp, max);
    UnitMessages::RecordGlobal(RecordedGlobalEventKind::UpdateHeroHp, {id, hp, max});
}
