// What the scripts reach of the tower defence: the manager's start, fight, quit, tables and
// queries (CS.TowerDefenseManager), the formation slot record they hand to the start, and the
// tower-defence entry on FightTeam. A script callback that raises is logged and the road goes on
// (lua::LoggedAction).
#include <cstdint>
#include <string>
#include <vector>

#include "battle/flow/fight_team.h"
#include "config/generated/records/TDLimited.h"
#include "config/generated/records/TDSynthesis.h"
#include "modes/tower/tower_defense_entry.h"
#include "modes/tower/tower_defense_manager.h"
#include "modes/tower/tower_scripts.h"
#include "script/lua/lua_callbacks.h"
#include "script/lua/lua_ref.h"
#include "script/lua/script_binder.h"

namespace TowerScripts {

namespace {

using TDM = TowerDefenseManager;

}  // namespace

void BindTowerDefense(ScriptBinder& b) {
    using L = const lua::LuaRef&;
    b.Class<TowerSlotData>()
        .Constructor<>()
        .Property(
            "soldierId", [](TowerSlotData& s) { return s.soldierId(); },
            [](TowerSlotData& s, std::int32_t v) { s.SetsoldierId(v); })
        .Field("tkId", &TowerSlotData::tkId)
        .Field("tkLevel", &TowerSlotData::tkLevel);

    b.Class<TDM>()
        .Static("StartPlay",
                [](std::vector<TowerSlotData> teamData, const std::string& scene, const std::string& asset,
                   std::int32_t seq, std::int32_t hp,
                   const std::string& data) { TDM::StartPlay(teamData, scene, asset, seq, hp, data); })
        .Static("StartFight", &TDM::StartFight)
        .Static("IsPlaying", &TDM::IsPlaying)
        .Static("OnChallengeEnd", [](L callBack) { TDM::OnChallengeEnd(lua::LoggedAction(callBack)); })
        .Static("OnChallengeQuit", &TDM::OnChallengeQuit)
        .Static("GetCardAttr", &TDM::GetCardAttr)
        .Static("GetNextCardAttr", &TDM::GetNextCardAttr)
        .Static("GetLimited", &TDM::GetLimited)
        .Static("GetTeam", [] { return &TDM::GetTeam(); })
        .Static("TeamIsContentHero", &TDM::TeamIsContentHero)
        .Static("GetCurrFightHeros", &TDM::GetCurrFightHeros)
        .Static("GetGuideHeroPostions", &TDM::GetGuideHeroPostions)
        .Static("SetShuijingGuide", &TDM::SetShuijingGuide)
        // The waves as the server announces them, the boss, the home's HP and the lost battle.
        .Static("OnWaveStart", &TDM::OnWaveStart)
        .Static("SpawnBoss", &TDM::SpawnBoss)
        .Static("AllSpawnOver", &TDM::AllSpawnOver)
        .Static("OnHomeHp", &TDM::OnHomeHp)
        .Static("PlayGameFail", &TDM::PlayGameFail)
        // The public fields; the scripts set curr_seq to the wave they announce next.
        .StaticField("curr_seq", &TDM::curr_seq)
        .StaticField("Max_Level_Merge", &TDM::Max_Level_Merge)
        .StaticField("HP_Max", &TDM::HP_Max)
        .StaticField("Drag_Const", &TDM::Drag_Const)
        .StaticField("Layer_Tower", &TDM::Layer_Tower)
        .StaticField("time_total", &TDM::time_total)
        .StaticProperty("point_skills", [] { return &TDM::point_skills; });

    b.Class<FightTeam>()
        .Method("InitTownerDefense",
                [](FightTeam&, const std::string& scene, L action) {
                    TowerDefenseEntry::InitTownerDefense(scene, lua::LoggedAction(action));
                })
        .Method("LoadTownerDefense",
                [](FightTeam&, const std::string& scene, std::int32_t gtype, L action) {
                    TowerDefenseEntry::LoadTownerDefense(scene, gtype, lua::LoggedAction(action));
                })
        .Method("ClearSlots", [](FightTeam&) { TowerDefenseEntry::ClearSlots(); })
        .Method("StartTowerDefense",
                [](FightTeam&, bool clearTomb) { TowerDefenseEntry::StartTowerDefense(clearTomb); });
}

}  // namespace TowerScripts
