/*
 * Turns a mode name into a running battle. Four modes go straight to their own demo starters,
 * while pvp, boss, town and babel share one path: it marks the scene start, puts the stage on the
 * FightTeam singleton, and enters the fight through GameCtrl, FightTeam or a script. ModeDemoSetUp
 * is asked afterwards, with the same name, whether the scene is up.
 */
#include "app/gameclient/mode_demo.h"

#include <exception>

#include "app/gameclient/hangup_demo.h"
#include "app/gameclient/stage_demo.h"
#include "app/gameclient/td_demo.h"
#include "app/gameclient/troopflow_demo.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"
#include "script/script_call.h"
#include "util/p.h"

namespace gameclient {

namespace {

constexpr std::int32_t kBossStage = 52001;
constexpr std::int32_t kTownStage = 52002;
constexpr std::int32_t kModeLevel = 1;

}  // namespace

const std::vector<std::string>& DemoModes() {
    static const std::vector<std::string> modes{"stage", "pvp", "boss",      "town",
                                                "babel", "td",  "troopflow", "hangup"};
    return modes;
}

bool StartModeDemo(const std::string& mode, std::int32_t stage, std::FILE* out) {
    if (mode == "stage") {
        StartStageDemo(out, stage);
        return true;
    }
    if (mode == "td") {
        StartTdDemo(out);
        return true;
    }
    if (mode == "troopflow") {
        StartTroopFlowDemo(out);
        return true;
    }
    if (mode == "hangup") {
        StartHangUpDemo(out);
        return true;
    }
    GameCtrl* ctrl = GameCtrl::Instance();
    FightTeam* team = FightTeam::Instance();
    // The name is checked before the singletons, so an unknown mode answers false in either case,
    // while a known mode lacking either of them starts nothing and still answers true.
    if (mode != "pvp" && mode != "boss" && mode != "town" && mode != "babel") return false;
    if (!ctrl || !team) return true;
    MarkStartScene();
    team->curGuan = stage;
    team->InitSaveData();
    if (mode == "babel") {
        // The scripts own the climb: they enter each layer and choose its buffs.
        try {
            ScriptCall::Call("BabelBattle", "Start");
        } catch (const std::exception& e) {
            // A script failure is only logged, so the mode still counts as entered and the
            // function answers true.
            P::LogException(e);
        }
    } else if (mode == "pvp")
        ctrl->EnterPVP(nullptr, GameCtrl::GameType::PVP, 1);
    else if (mode == "boss") {
        // The boss stage is fought with the saved team, as the stage left it.
        team->curBossGuan = kBossStage;
        team->bossMonsterLv = kModeLevel;
        // The callback looks the team up again instead of capturing `team`, so it keeps no pointer
        // from this call.
        ctrl->EnterBossFight(kBossStage, [] {
            if (FightTeam* t = FightTeam::Instance()) t->InitTeamData();
        });
    } else
        team->StartAttackTownFight(kTownStage, 1, kModeLevel, 0);
    return true;
}

bool ModeDemoSetUp(const std::string& mode) {
    if (mode == "troopflow") return TroopFlowDemoEntered();
    if (mode == "hangup") return HangUpDemoStarted();
    return true;
}

}  // namespace gameclient
