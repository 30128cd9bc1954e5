// The targeting seam's battle-log part: the units' hits, the flow's rounds and reports, all
// handed to TbqStatistic.FightLog.

#include "battle/targeting/fight_log.h"
#include "battle/targeting/targeting_links.h"
#include "battle/units/i_character.h"
#include "platform/core/transform.h"

using TbqStatistic::FightLog;

// damage, overflowDamage and cure are three floats in a row, so a changed order would compile and
// put the values in the wrong places.
void TargetingLinks::OnDamaged(ICharacter* attacker, ICharacter* target, float damage, float overflowDamage,
                               float cure) {
    RW_PATCH(TargetingLinks, OnDamaged, attacker, target, damage, overflowDamage, cure);
    FightLog::Instance().OnDamaged(attacker, target, damage, overflowDamage, cure);
}

// Has no overflowDamage, so cure is the fourth argument here but the fifth in OnDamaged; take care
// when turning one call into the other.
void TargetingLinks::OnDamagedPassive(ICharacter* attacker, ICharacter* target, float damage, float cure) {
    RW_PATCH(TargetingLinks, OnDamagedPassive, attacker, target, damage, cure);
    FightLog::Instance().OnDamagedPassive(attacker, target, damage, cure);
}

// The seam takes a reference while the log takes a pointer, so the address passed on is not null
// for a valid call.
void TargetingLinks::BuffFired(ICharacter& target, std::int32_t buffId) {
    RW_PATCH(TargetingLinks, BuffFired, target, buffId);
    FightLog::Instance().BuffFired(&target, buffId);
}

// The log takes the switch as a number: (true, 2.0) arrives as (1, 2.0), and false arrives as 0.
// The speed goes through unchanged.
void TargetingLinks::FightLogSetFightConfig(bool autoRelease, float gameSpeed) {
    RW_PATCH(TargetingLinks, FightLogSetFightConfig, autoRelease, gameSpeed);
    FightLog::Instance().SetFightConfig(autoRelease ? 1 : 0, gameSpeed);
}

// The arguments go on in exactly the order received. Three ints stand side by side at the front,
// and a and b follow the two strings, so a swap within either group is not caught by the compiler.
void TargetingLinks::FightLogInit(std::int32_t gameType, std::int32_t guanId, std::int32_t combatNum,
                                  const std::string& sceneName, const std::string& enemyId, std::int32_t a,
                                  std::int32_t b, bool flag) {
    RW_PATCH(TargetingLinks, FightLogInit, gameType, guanId, combatNum, sceneName, enemyId, a, b, flag);
    FightLog::Instance().Init(gameType, guanId, combatNum, sceneName, enemyId, a, b, flag);
}

void TargetingLinks::FightLogSetGuanQiaNextClick(bool value) {
    RW_PATCH(TargetingLinks, FightLogSetGuanQiaNextClick, value);
    FightLog::Instance().SetGuanQiaNextClick(value);
}

void TargetingLinks::FightLogSetGameId(const std::string& gameId) {
    RW_PATCH(TargetingLinks, FightLogSetGameId, gameId);
    FightLog::Instance().SetGameId(gameId);
}

// Acts on the one shared log that the other methods here also reach through Instance(), so it
// concerns what they have recorded too.
void TargetingLinks::FightLogClear() {
    RW_PATCH(TargetingLinks, FightLogClear);
    FightLog::Instance().Clear();
}

void TargetingLinks::FightLogFinishRound(engine::Transform* playerSpawn, engine::Transform* enemySpawn) {
    RW_PATCH(TargetingLinks, FightLogFinishRound, playerSpawn, enemySpawn);
    FightLog::Instance().FinishRound(playerSpawn, enemySpawn);
}

void TargetingLinks::FightLogRevive(std::int32_t reviveType) {
    RW_PATCH(TargetingLinks, FightLogRevive, reviveType);
    FightLog::Instance().Revive(reviveType);
}

// One seam call becomes two log calls, the player side first and the enemy side second, each given
// only its own spawn. A caller therefore can't set up one side alone through this method.
void TargetingLinks::FightLogInitTeams(engine::Transform* playerSpawn, engine::Transform* enemySpawn) {
    RW_PATCH(TargetingLinks, FightLogInitTeams, playerSpawn, enemySpawn);
    FightLog& log = FightLog::Instance();
    log.InitTeamData2(playerSpawn);
    log.InitEnemyData(enemySpawn);
}

// Both factors are ints and are passed on untouched; the general one comes first, the def one
// second.
void TargetingLinks::FightLogSetFightSeed(std::int32_t randomFactor, std::int32_t defRandomFactor) {
    RW_PATCH(TargetingLinks, FightLogSetFightSeed, randomFactor, defRandomFactor);
    FightLog::Instance().SetFightSeed(randomFactor, defRandomFactor);
}

void TargetingLinks::FightLogStartRound(engine::Transform* playerSpawn, engine::Transform* enemySpawn) {
    RW_PATCH(TargetingLinks, FightLogStartRound, playerSpawn, enemySpawn);
    FightLog::Instance().StartRound(playerSpawn, enemySpawn);
}

// Turns the two flags into 1 or 0 and leaves round and result as they are: (3, true, 1, false)
// reaches the log as Report(3, 1, 1, 0). The result is a plain int here and isn't checked against
// an enumeration.
void TargetingLinks::FightLogReport(std::int32_t round, bool isEnd, std::int32_t result, bool isRepeat) {
    RW_PATCH(TargetingLinks, FightLogReport, round, isEnd, result, isRepeat);
    FightLog::Instance().Report(round, isEnd ? 1 : 0, result, isRepeat ? 1 : 0);
}

// Carries no attacker, only the unit hit and the skill's id, so the log can't learn the source
// unit from this call.
void TargetingLinks::FightLogOnDamagedMagic(ICharacter* target, std::int32_t skillId, float damage) {
    RW_PATCH(TargetingLinks, FightLogOnDamagedMagic, target, skillId, damage);
    FightLog::Instance().OnDamagedMagic(target, skillId, damage);
}

// Both lists are passed by reference without a copy at this level; the effective ones come first,
// the alternative ones second, and either may be empty.
void TargetingLinks::FightLogMijiEffectLog(const std::vector<std::int32_t>& effectMiji,
                                           const std::vector<std::int32_t>& alternativeMiji) {
    RW_PATCH(TargetingLinks, FightLogMijiEffectLog, effectMiji, alternativeMiji);
    FightLog::Instance().MijiEffectLog(effectMiji, alternativeMiji);
}
