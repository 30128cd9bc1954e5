#pragma once
// One damage case: a JSON description of a hit (the entry and its parameters, the draws in draw
// order, the battle team's fields, the restraint rows and the units) run through the damage
// formula on real fighters, its draws replacing the engine generator's. The result is one JSON
// object: the damage, both crit flags, every intermediate term with its float bits, the units'
// counters and the statistics the hit booked.
//
// The case: "entry" (GetRealHarm, GetRealDotHarm, NewGetRealDotHarm or CollectFightHarm) with
// its parameters beside it (harmFactor, attackerKind: the caster's kind when absent, weakFactor;
// buffid, damgeMaxProHp, mSpec1; type, ratio; harm, skillType by SkillTypeEnum name or value);
// "draws" in draw order (each in [0, 1]; every one must be used) or "seed" for the engine's own
// generator; "team" (FightTeam's mCriticalCorrect, mAntiRiotCorrect, m_IsHeroTeamSkill,
// m_IsEnemyTeamSkill, m_HeroTeamSkillDataDic, m_EnemyTeamSkillDataDic); "restraint" rows; the
// units "caster", "owner" (absent: a fighter owns itself) and "target", each with "attrs" by
// AttrEnum name (every attribute is present, 0 unless set; null removes one), the members by
// name (level, hp, maxHp, bDead, bHero, bWuJiang, modelId, characterType, extraDamgeProp, ...),
// the getters kind, career, invincible, "releasing" (the SkillTypeEnum its releaser releases
// now), "kindHarmReduce" (attacker kind to reduction) and "skillInjuryfree" (gives it a hero
// row). The caster may be "character": false (a plain caster: attrs, kind, isForceOneCrit) and
// names its "secondOwner": "owner", "target" or null (absent: a fighter is its own, a plain
// caster has none). The DoT entries take the caster as the owner.
//
// Runs on the calling thread and needs the engine's player and the battle seams to itself while
// it runs (no other Player may live).

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace battlesim {

// A case the runner cannot run; what() names the field ("target.attrs.attBase: ...").
class CaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The result object, its fields in the order above.
nlohmann::ordered_json RunDamageCase(const nlohmann::json& kase);

// The text of a float32 as the output writes it: "0x" + its eight hex digits.
std::string FloatBits(float value);

}  // namespace battlesim
