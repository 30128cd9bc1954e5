// What the scripts see of the formation controller's fight start, march and per-frame watch.

#include <cstdint>
#include <string>

#include "battle/flow/fight_team.h"
#include "battle/flow/flow_scripts.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "script/lua/script_binder.h"

// Opens the fight start, the march, the bought buffs and the per-frame update of FightTeam to Lua.
// Methods are bound directly where their parameters suit scripts; the game type comparison needs a
// wrapper because it takes an enum. The delay, the furthest position and both peak PVP managers
// are bound as fields, without a method in between.
void BindFightTeamStartScripts(ScriptBinder& b) {
    b.Class<FightTeam>()
        .Method("StartFight", &FightTeam::StartFight)
        .Method("SetBuyBuff", &FightTeam::SetBuyBuff)
        .Method("GetBuyBuffList", &FightTeam::GetBuyBuffList)
        .Method("addBuyBuffToHero", &FightTeam::addBuyBuffToHero)
        .Method("AddClearEffectId", &FightTeam::AddClearEffectId)
        .Method("ClearEffectIds", &FightTeam::ClearEffectIds)
        .Method("EnemyFightStartStatistics", &FightTeam::EnemyFightStartStatistics)
        .Method("PlayAnimtionReverse", &FightTeam::PlayAnimtionReverse)
        .Method("StartMove", &FightTeam::StartMove)
        .Method("GetFurthestPos", &FightTeam::GetFurthestPos)
        .Method("GetResetSpeed", &FightTeam::GetResetSpeed)
        .Method("GodUpdate", &FightTeam::GodUpdate)
        .Method("GetCurGameTypeRound", &FightTeam::GetCurGameTypeRound)
        .Method("ComparisonGameType",
                [](FightTeam& self, std::int32_t type) {
                    // Scripts pass the game type as a plain integer. The cast does not check it,
                    // so it has to be the number of a GameType value.
                    return self.ComparisonGameType(static_cast<GameCtrl::GameType>(type));
                })
        .Method("RefershDrawAreaActive", &FightTeam::RefershDrawAreaActive)
        .Field("delayFightTime", &FightTeam::delayFightTime)
        .Field("furthestPos", &FightTeam::furthestPos)
        .Field("mHeroPeakPvpMgr", &FightTeam::mHeroPeakPvpMgr)
        .Field("mEnemyPeakPvpMgr", &FightTeam::mEnemyPeakPvpMgr);
}
