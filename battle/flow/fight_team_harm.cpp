// FightTeam's damage entries: the damage formula with this battle's crit corrections and bond
// tables, and the flow seam's damage parts that reach them.
#include "battle/flow/fight_team.h"
#include "battle/flow/flow_links.h"
#include "battle/targeting/damage_formula.h"
#include "battle/units/i_battle_flow_links.h"
#include "foundation/patch/patch_hook.h"

namespace {

// Answers damage requests by handing them to DamageFormula together with a fresh snapshot of the
// team's corrections, flags and team-skill tables. A request through the flow seam first looks up
// the current FightTeam: with one it goes on to the team's method of the same name, without one to
// the IBattleFlowLinks base. The team's method builds the snapshot, runs the formula on it and
// returns the result, while the crit flags travel by reference. Harm collection differs: it needs
// no snapshot, and without a team the call is dropped.
DamageTeamState TeamState(const FightTeam& team) {
    DamageTeamState state;
    state.mCriticalCorrect = team.mCriticalCorrect;
    state.mAntiRiotCorrect = team.mAntiRiotCorrect;
    state.m_IsHeroTeamSkill = team.m_IsHeroTeamSkill;
    state.m_IsEnemyTeamSkill = team.m_IsEnemyTeamSkill;
    // The snapshot borrows the tables as raw pointers, null where the team holds none. It must not
    // outlive the team's hold on them, which is why it is built for each call and not stored.
    state.m_HeroTeamSkillDataDic = team.m_HeroTeamSkillDataDic.get();
    state.m_EnemyTeamSkillDataDic = team.m_EnemyTeamSkillDataDic.get();
    return state;
}

}  // namespace

// Neither resets nor reads bCrit and doubleCrit: whatever the formula writes to them reaches the
// caller directly.
float FightTeam::GetRealHarm(float harmFactor, ICaster* mCaster, std::int32_t attackerKind,
                             ICharacter* targetCharacterScript, bool& bCrit, bool& doubleCrit,
                             float weakFactor) {
    RW_PATCH(FightTeam, GetRealHarm, harmFactor, mCaster, attackerKind, targetCharacterScript, bCrit,
             doubleCrit, weakFactor);
    // A named local outlives the temporary formula on the next line, so the state stays valid
    // through the whole calculation.
    const DamageTeamState state = TeamState(*this);
    return DamageFormula(state).GetRealHarm(harmFactor, mCaster, attackerKind, targetCharacterScript, bCrit,
                                            doubleCrit, weakFactor);
}

// damgeMaxProHp and mSpec1 are neighbouring floats, so swapping them in a call still compiles;
// keep the order the same through seam, team and formula.
float FightTeam::GetRealDotHarm(std::int32_t buffid, float harmFactor, ICharacter* owner,
                                ICharacter* enemyCript, float damgeMaxProHp, float mSpec1, bool& bCrit,
                                bool& doubleCrit) {
    RW_PATCH(FightTeam, GetRealDotHarm, buffid, harmFactor, owner, enemyCript, damgeMaxProHp, mSpec1, bCrit,
             doubleCrit);
    const DamageTeamState state = TeamState(*this);
    return DamageFormula(state).GetRealDotHarm(buffid, harmFactor, owner, enemyCript, damgeMaxProHp, mSpec1,
                                               bCrit, doubleCrit);
}

// Takes an integer type and a ratio where GetRealDotHarm takes its two floats. The separate name
// keeps implicit number conversions from picking the wrong variant.
float FightTeam::NewGetRealDotHarm(std::int32_t buffid, float harmFactor, ICharacter* owner,
                                   ICharacter* enemyCript, std::int32_t type, float ratio, bool& bCrit,
                                   bool& doubleCrit) {
    RW_PATCH(FightTeam, NewGetRealDotHarm, buffid, harmFactor, owner, enemyCript, type, ratio, bCrit,
             doubleCrit);
    const DamageTeamState state = TeamState(*this);
    return DamageFormula(state).NewGetRealDotHarm(buffid, harmFactor, owner, enemyCript, type, ratio, bCrit,
                                                  doubleCrit);
}

void FightTeam::CollectFightHarm(ICaster* mCaster, ICharacter* targetCharacterScript, float harm,
                                 SkillTypeEnum skillTypeEnum) {
    RW_PATCH(FightTeam, CollectFightHarm, mCaster, targetCharacterScript, harm, skillTypeEnum);
    // A static call, so no team state is gathered for it.
    DamageFormula::CollectFightHarm(mCaster, targetCharacterScript, harm, skillTypeEnum);
}

// ---- the flow seam's damage parts: the seam base's answers without a team

float FlowLinks::GetRealHarm(float harmFactor, ICaster* caster, std::int32_t attackerKind, ICharacter* target,
                             bool& bCrit, bool& doubleCrit, float weakFactor) {
    FightTeam* team = FightTeam::Instance();
    // The base is named explicitly: an unqualified call would land in this same function and
    // recurse without end.
    if (!team)
        return IBattleFlowLinks::GetRealHarm(harmFactor, caster, attackerKind, target, bCrit, doubleCrit,
                                             weakFactor);
    return team->GetRealHarm(harmFactor, caster, attackerKind, target, bCrit, doubleCrit, weakFactor);
}

float FlowLinks::GetRealDotHarm(std::int32_t buffid, float harmFactor, ICharacter* owner, ICharacter* target,
                                float damgeMaxProHp, float mSpec1, bool& bCrit, bool& doubleCrit) {
    FightTeam* team = FightTeam::Instance();
    if (!team)
        return IBattleFlowLinks::GetRealDotHarm(buffid, harmFactor, owner, target, damgeMaxProHp, mSpec1,
                                                bCrit, doubleCrit);
    return team->GetRealDotHarm(buffid, harmFactor, owner, target, damgeMaxProHp, mSpec1, bCrit, doubleCrit);
}

float FlowLinks::NewGetRealDotHarm(std::int32_t buffid, float harmFactor, ICharacter* owner,
                                   ICharacter* target, std::int32_t type, float ratio, bool& bCrit,
                                   bool& doubleCrit) {
    FightTeam* team = FightTeam::Instance();
    if (!team)
        return IBattleFlowLinks::NewGetRealDotHarm(buffid, harmFactor, owner, target, type, ratio, bCrit,
                                                   doubleCrit);
    return team->NewGetRealDotHarm(buffid, harmFactor, owner, target, type, ratio, bCrit, doubleCrit);
}

// The seam carries the skill type as a plain integer, and the cast restores the enum the team's
// method expects. Unlike the calculations above, this one does not ask the base when there is no
// team.
void FlowLinks::CollectFightHarm(ICaster* caster, ICharacter* target, float harm, std::int32_t skillType) {
    if (FightTeam* team = FightTeam::Instance())
        team->CollectFightHarm(caster, target, harm, static_cast<SkillTypeEnum>(skillType));
}
