// FightTeam: the seeded starting morale of a side's generals. The seeds are the scripts'
// "Player"."RandomFactor" (own side) and "DefRandomFactor" (the enemy side), so a replayed or
// simulated fight gives every general the morale it had.

#include <exception>

#include "battle/flow/fight_team.h"
#include "battle/flow/subtractive_random.h"
#include "battle/units/i_character.h"
#include "battle/units/i_skills_links.h"
#include "battle/units/i_targeting_links.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "util/p.h"

namespace {

// An int32 field of the global script table "Player": 0 when the table, the field or the
// scripts are missing, or the value is not a whole number in range.
std::int32_t PlayerField(const char* name) {
    const lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv();
    if (!env || env->IsDisposed()) return 0;
    try {
        const lua::LuaRef player = env->Global("Player");
        if (!player.IsTable()) return 0;
        const lua::LuaRef value = player.Get(name);
        if (value.Type() != LUA_TNUMBER) return 0;
        return value.As<std::int32_t>();
    } catch (const std::exception& e) {
        P::LogException(e);
        return 0;
    }
}

}  // namespace

std::int32_t FightTeam::SeededMorale(std::int32_t seed, std::int32_t min, std::int32_t max) {
    RW_PATCH_STATIC(FightTeam, SeededMorale, seed, min, max);
    SubtractiveRandom random(seed);
    return random.Next(min, max);
}

void FightTeam::OnSetStartGameInItMorale(ICharacter& _releaser, const std::vector<std::int32_t>& spdata,
                                         bool _selfCamp) {
    RW_PATCH(FightTeam, OnSetStartGameInItMorale, _releaser, spdata, _selfCamp);
    const std::int32_t randomFactor = PlayerField("RandomFactor");
    const std::int32_t defRandomFactor = PlayerField("DefRandomFactor");
    BattleLinks::Targeting().FightLogSetFightSeed(randomFactor, defRandomFactor);
    if (spdata.size() < 2) {
        // A range needs its two bounds: the general keeps the morale it has.
        P::LogError("OnSetStartGameInItMorale: the morale range has fewer than two values");
        return;
    }
    const std::int32_t morale =
        SeededMorale(_selfCamp ? randomFactor : defRandomFactor, spdata[0], spdata[1]);
    BattleLinks::Skills().SetNoramCharacterMorale(_releaser, morale);
}
