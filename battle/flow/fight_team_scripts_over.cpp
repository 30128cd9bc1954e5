// What the scripts see of the formation controller's fight-over check, waves, walk back and
// revive.

#include <cstdint>
#include <optional>

#include "battle/flow/fight_team.h"
#include "battle/flow/flow_scripts.h"
#include "script/lua/script_binder.h"

// Makes the fight-over checks, wave steps and revives of FightTeam callable from Lua. Most names
// go straight to the method, while ToBattleArray is a coroutine, so its binding starts it on the
// team and the script goes on without waiting for its end. Two fields are exposed directly next to
// the methods.
void BindFightTeamOverScripts(ScriptBinder& b) {
    b.Class<FightTeam>()
        .Method("CheckFightOverOnDead", &FightTeam::CheckFightOverOnDead)
        .Method("CheckFightOver", &FightTeam::CheckFightOver)
        .Method("ToBattleArray", [](FightTeam& self) { self.StartCoroutine(self.ToBattleArray()); })
        .Method("NextGuan", &FightTeam::NextGuan)
        .Method("SetCompoundGuan", &FightTeam::SetCompoundGuan)
        .Method("GetRoadblockName", &FightTeam::GetRoadblockName)
        .Method("IsLeftOnlyJinKe", &FightTeam::IsLeftOnlyJinKe)
        .Method("IsHavJingKeOne", &FightTeam::IsHavJingKeOne)
        .Method("ResetBattleTeamByCharacter", &FightTeam::ResetBattleTeamByCharacter)
        .Method("FaileBattle", &FightTeam::FaileBattle)
        .Method("CheckBattleArrayOver", &FightTeam::CheckBattleArrayOver)
        .Method("SetReviveType", &FightTeam::SetReviveType)
        .Method("ReviveAll", &FightTeam::ReviveAll)
        // ReviveHero() draws one of the fallen heroes; ReviveHero(slotId) revives that slot's.
        .Method("ReviveHero",
                [](FightTeam& self, std::optional<std::int32_t> slotId) {
                    // Whether an argument came decides, not its value: a slotId of 0 still goes to
                    // the overload that takes a slot.
                    if (slotId)
                        self.ReviveHero(*slotId);
                    else
                        self.ReviveHero();
                })
        .Method("RecoverAll", &FightTeam::RecoverAll)
        .Field("bCanRevive", &FightTeam::bCanRevive)
        .Field("babelBattleStartMove", &FightTeam::babelBattleStartMove);
}
