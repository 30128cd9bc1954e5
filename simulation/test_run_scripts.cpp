// What the scripts reach of the test run: the session configuration, the formation's session
// teams and team CSV, the enemy side of a session, the stage flow and the PVP variant. The
// operations sit on the game and formation controllers the scripts already hold.

#include <cstdint>
#include <string>
#include <vector>

#include "battle/flow/enemy_manager.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"
#include "config/generated/records/fb.h"
#include "platform/core/transform.h"
#include "script/lua/script_binder.h"
#include "simulation/game_run_team_config.h"
#include "simulation/test_run_game.h"
#include "simulation/test_run_startup.h"

namespace {

TestRunTeam* TestRunTeamOf() {
    return TestRunGame::Current()->Team();
}

}  // namespace

namespace TestRunStartup {

void BindScripts(ScriptBinder& b) {
    using Session = GameRunTeamConfig::Session;
    b.Class<Session>()
        .Method("GetInfo", &Session::GetInfo)
        .Field("LoopCountTime", &Session::LoopCountTime)
        .Field("SessionNumber", &Session::SessionNumber)
        .Property("OwnCount", [](Session& s) { return static_cast<std::int32_t>(s.OwnTeam.size()); })
        .Property("EnemyCount", [](Session& s) { return static_cast<std::int32_t>(s.EnemyTeam.size()); });
    b.Class<GameRunTeamConfig>()
        .Method("Init", static_cast<void (GameRunTeamConfig::*)()>(&GameRunTeamConfig::Init))
        .Method("GetInfo", &GameRunTeamConfig::GetInfo)
        .Method("GetSessionInfo", &GameRunTeamConfig::GetSessionInfo);
    b.Class<FightTeam>()
        .Property("CurGameRunTeamConfig",
                  [](FightTeam&) -> GameRunTeamConfig* {
                      TestRunTeam* team = TestRunTeamOf();
                      return team ? &team->CurGameRunTeamConfig() : nullptr;
                  })
        .Method("WriteAllLines",
                [](FightTeam&, const std::vector<FightTeam::SlotData>& slots) {
                    TestRunTeam* team = TestRunTeamOf();
                    return team && team->WriteAllLines(slots);
                })
        .Method("GetData",
                [](FightTeam&) {
                    TestRunTeam* team = TestRunTeamOf();
                    return team && team->GetData();
                })
        .Method("InitRunData",
                [](FightTeam&, std::int32_t session) {
                    if (TestRunTeam* team = TestRunTeamOf()) team->InitRunData(session);
                })
        .Method("InitFightData",
                [](FightTeam&, std::int32_t session) {
                    if (TestRunTeam* team = TestRunTeamOf()) team->InitFightData(session);
                })
        .Method("StartFightRun", [](FightTeam&) { TestRunGame::Current()->StartFightRun(); })
        .Method("StartMoveRun",
                [](FightTeam&, bool startGame) { TestRunGame::Current()->StartMoveRun(startGame); })
        .Method("LoadPVPRun", [](FightTeam&) { TestRunGame::Current()->LoadPVPRun(); })
        .Method("StartPVPRun", [](FightTeam&) { TestRunGame::Current()->StartPVPRun(); });
    b.Class<EnemyManager>().Method("SpawnEnemiesRun", &EnemyManager::SpawnEnemiesRun);
    b.Class<GameCtrl>()
        .Method("GameInit", [](GameCtrl&) { TestRunGame::Current()->GameInit(); })
        .Method("Enter", [](GameCtrl&) { return TestRunGame::Current()->Enter(); })
        .Method("InitFightGame",
                [](GameCtrl&, std::int32_t session) { TestRunGame::Current()->InitFightGame(session); })
        .Method("ResetTeam",
                [](GameCtrl&, std::int32_t session) { TestRunGame::Current()->ResetTeam(session); })
        .Method("InitTeam",
                [](GameCtrl&, const ::fb* stage, std::int32_t stageId, const std::string& sceneName) {
                    TestRunGame::Current()->InitTeam(stage, stageId, sceneName);
                })
        .Property(
            "CheckpointId", [](GameCtrl&) { return TestRunGame::Current()->CheckpointId(); },
            [](GameCtrl&, std::int32_t value) { TestRunGame::Current()->SetCheckpointId(value); });
}

}  // namespace TestRunStartup
