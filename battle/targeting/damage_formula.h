#pragma once
// The damage of one hit: the direct hit (crit, double crit, miss, defence, elements, bonuses, the
// bond factor of team skills, life steal and thorns), the restraint and reduction ratios, the two
// damage-over-time entries, and the damage statistics a hit books. 32-bit floats throughout, no
// step rounds; the draws come from the engine's shared generator. The battle team hands in what it
// holds for the battle (DamageTeamState); the formula keeps no state of its own. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/records/battle/skill_enums.h"

class ICaster;
class ICharacter;

// What the formula reads of the battle team: the two crit corrections of the constant table and
// the bond factors of team skills per side (key "<attacker model>_<target model>"; null: none).
struct DamageTeamState {
    using BondTable = std::unordered_map<std::string, float>;

    float mCriticalCorrect = 0.0f;
    float mAntiRiotCorrect = 0.0f;
    bool m_IsHeroTeamSkill = false;
    bool m_IsEnemyTeamSkill = false;
    const BondTable* m_HeroTeamSkillDataDic = nullptr;
    const BondTable* m_EnemyTeamSkillDataDic = nullptr;
};

// One intermediate value of a hit, for tools that show how a damage came about: the step ("2.3",
// "4.7", "N2" for the restraint and reduction ratios, "D" for the damage-over-time raw value),
// its name and its value.
struct DamageTerm {
    const char* step;
    const char* name;
    float value;
};
using DamageTrace = std::vector<DamageTerm>;

// Where the hits' draws come from instead of the engine's shared generator (a float in [0, 1]).
class IDamageDraws {
public:
    virtual ~IDamageDraws() = default;
    virtual float Value() = 0;
};

class DamageFormula {
public:
    // trace (optional) receives every intermediate value of the hits computed through this object;
    // draws (optional) replaces the engine's generator.
    explicit DamageFormula(const DamageTeamState& team, DamageTrace* trace = nullptr,
                           IDamageDraws* draws = nullptr)
        : m_team(team), m_trace(trace), m_draws(draws) {}

    // NormalHarm, NewNormalHarm of its result, CollectFightHarm(None); the result.
    float GetRealHarm(float harmFactor, ICaster* mCaster, std::int32_t attackerKind, ICharacter* target,
                      bool& bCrit, bool& doubleCrit, float weakFactor);
    // target max HP x damgeMaxProHp + the owner's raw hit x mSpec1, through NewNormalHarm; booked.
    float GetRealDotHarm(std::int32_t buffid, float harmFactor, ICharacter* owner, ICharacter* target,
                         float damgeMaxProHp, float mSpec1, bool& bCrit, bool& doubleCrit);
    // The raw value by type (0 raw hit, 1 owner HP, 2 owner max HP, 3 target HP, 4 target max HP,
    // each x ratio; other types 0), through NewNormalHarm; booked.
    float NewGetRealDotHarm(std::int32_t buffid, float harmFactor, ICharacter* owner, ICharacter* target,
                            std::int32_t type, float ratio, bool& bCrit, bool& doubleCrit);

    // The raw hit: 0 and no crit without a caster, its attributes or a target.
    void NormalHarm(float harmFactor, ICaster* mCaster, std::int32_t attackerKind, ICharacter* target,
                    bool& bCrit, float weakFactor, float& harm, bool& doubleCrit);
    // Restraint, the target's taken-damage multiplier, its reduction against the attacker kind and
    // the hero skill reductions. No minimum.
    float NewNormalHarm(float harm, ICaster* mCaster, ICharacter* target, std::int32_t attackerKind);
    // The five elements: a x a / (a + d) x (1 - shield / 100) each, a the caster owner's attack;
    // an element whose a + d is not above 0 adds nothing.
    float GetElemntAttrHarm(ICaster* mCaster, ICharacter* target);
    // harm x the side's bond factor of the two generals' models; harm when there is none.
    float BondTeamSkillHarm(float harm, ICaster* mCaster, ICharacter* target);
    // The four restraint look-ups summed: (kind, kind), (kind, career), (career, kind),
    // (career, career), attacker first.
    float HandleRestraint(ICaster* mCaster, ICharacter* target, std::int32_t attackerKind);
    // restraintNum of the first restraint row of that attacker and defender key; 0 for none.
    static float GetRestrain(const std::string& restraintAtt, const std::string& restraintDef);
    // Books a hit: the attacker's Damage (WuShenDamage for team skills) and overkill, the target's
    // TakeDamage; nothing for a missing or released unit or owner, or a target owner in hang-up.
    static void CollectFightHarm(ICaster* mCaster, ICharacter* target, float harm,
                                 SkillTypeEnum skillTypeEnum);

private:
    void Note(const char* step, const char* name, float value) {
        if (m_trace) m_trace->push_back(DamageTerm{step, name, value});
    }

    float Draw();

    const DamageTeamState& m_team;
    DamageTrace* m_trace;
    IDamageDraws* m_draws;
};
