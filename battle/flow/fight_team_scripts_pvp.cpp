// What the scripts see of the fight team's arena and peak PVP rounds.

#include <cstdint>

#include "battle/flow/fight_team.h"
#include "battle/flow/flow_scripts.h"
#include "script/lua/script_binder.h"

// Lets Lua prepare, load and step through arena and peak PVP rounds on the FightTeam. The two
// calls that enter a next round are coroutines, so their bindings start them on the team and
// return nothing to the script. LoadPeakPVP is wrapped so that scripts pass just the game type.
void BindFightTeamPvpScripts(ScriptBinder& b) {
    using GT = GameCtrl::GameType;
    b.Class<FightTeam>()
        .Method("InitPVPFight", &FightTeam::InitPVPFight)
        .Method("LoadPVP", &FightTeam::LoadPVP)
        .Method("StartPVP", &FightTeam::StartPVP)
        .Method("addPvpResult", &FightTeam::addPvpResult)
        .Method("EnterNextPvpRound", [](FightTeam& self) { self.StartCoroutine(self.EnterNextPvpRound()); })
        .Method("InitPeakPVPFight", &FightTeam::InitPeakPVPFight)
        .Method("LoadPeakPVP", [](FightTeam& self, GT gtype) { self.LoadPeakPVP(gtype); })
        .Method("EnterNextTopPvpRound",
                [](FightTeam& self) { self.StartCoroutine(self.EnterNextTopPvpRound()); })
        .Method("AddPVPEnemyInspireSkill", &FightTeam::AddPVPEnemyInspireSkill)
        .Method("AddPVPEnemySingleInspireSkill", &FightTeam::AddPVPEnemySingleInspireSkill)
        .Method("MaxLevelProtect", &FightTeam::MaxLevelProtect);
}
