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
#include "simulation/game_autu_run.h"
#include "simulation/game_run_team_config.h"
#include "simulation/script_ref_field.h"
#include "simulation/test_run_game.h"
#include "simulation/test_run_startup.h"

namespace {

// Looks the flow up on every call instead of keeping a pointer, because Current() makes a new flow
// once the formation changes. The flow owns the returned object, so callers use it within the one
// call and do not store it.
TestRunTeam* TestRunTeamOf() {
    return TestRunGame::Current()->Team();
}

}  // namespace

namespace TestRunStartup {

// Most lambdas below take the controller the script called on but ignore it: the work goes to
// whatever flow is current at that moment. A script that still holds an earlier FightTeam and
// calls GetTeamData on it therefore fills the current formation, not the one it holds. A new
// operation should follow the same pattern and look the flow up inside its lambda, never once
// while binding.
void BindScripts(ScriptBinder& b) {
    b.Bind<GameAutuRun>();
    using Session = GameRunTeamConfig::Session;
    // OwnTeam and EnemyTeam are returned by value, so a script gets a copy of the list, and adding
    // to or removing from it leaves the session as it was; Add is the way to change the session.
    // The counts are plain list sizes and include null entries: an enemy list of three entries
    // with one null gives an EnemyCount of 3, while the spawner is handed two rows.
    b.Class<Session>()
        .Method("Add", &Session::Add)
        .Method("GetInfo", &Session::GetInfo)
        .Field("LoopCountTime", &Session::LoopCountTime)
        .Field("SessionNumber", &Session::SessionNumber)
        .Property("OwnTeam", [](Session& s) { return s.OwnTeam; })
        .Property("EnemyTeam", [](Session& s) { return s.EnemyTeam; })
        .Property("OwnCount", [](Session& s) { return static_cast<std::int32_t>(s.OwnTeam.size()); })
        .Property("EnemyCount", [](Session& s) { return static_cast<std::int32_t>(s.EnemyTeam.size()); });
    // The cast names the exact signature wanted, so the Init without parameters is the one bound
    // even where the class has further overloads.
    b.Class<GameRunTeamConfig>()
        .Method("Init", static_cast<void (GameRunTeamConfig::*)()>(&GameRunTeamConfig::Init))
        .Method("GetInfo", &GameRunTeamConfig::GetInfo)
        .Method("GetSessionInfo", &GameRunTeamConfig::GetSessionInfo)
        // The session numbers in order (the sessions by GetSessionInfo).
        .Property("sessionDict", [](GameRunTeamConfig& c) {
            // Only the keys are handed out, as a new list on each read, so a list kept by a script
            // does not follow later changes. Position and session number are different things:
            // with sessions 1, 2 and 5 the list is 1, 2, 5, and the third session is fetched with
            // GetSessionInfo(5), not 3.
            std::vector<std::int32_t> numbers;
            for (const auto& [number, session] : c.sessionDict)
                numbers.push_back(number);
            return numbers;
        });
    b.Enum<FightTeam::TeamType>({{"Own", FightTeam::TeamType::Own}, {"Enemy", FightTeam::TeamType::Enemy}});
    // The team operations share one rule for a flow without a team: void ones do nothing, those
    // giving a bool return false, and those giving a pointer return null.
    b.Class<FightTeam>()
        .Property("CurGameRunTeamConfig",
                  [](FightTeam&) -> GameRunTeamConfig* {
                      // The first read builds the configuration, so it can cost more than later
                      // ones. The script receives the team's own object, not a copy: changes made
                      // through it are seen by the next GetTeamData, and the pointer is good only
                      // until SetGameRunTeamConfig puts another configuration in its place.
                      TestRunTeam* team = TestRunTeamOf();
                      return team ? &team->CurGameRunTeamConfig() : nullptr;
                  })
        .Method("WriteAllLines",
                [](FightTeam&, const std::vector<FightTeam::SlotData>& slots) {
                    // False stands for a missing team as well as for a file that could not be
                    // written; only the second leaves a log entry.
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
                    // Replaces the formation's battle constants, default team and team data in one
                    // go, so edits a script made to them earlier are lost.
                    if (TestRunTeam* team = TestRunTeamOf()) team->InitRunData(session);
                })
        .Method("InitFightData",
                [](FightTeam&, std::int32_t session) {
                    if (TestRunTeam* team = TestRunTeamOf()) team->InitFightData(session);
                })
        .Method("getroleinfo",
                [](FightTeam&, std::int32_t session, std::int32_t slotId) -> const gamerunroleinfo* {
                    // Null is an ordinary answer here, meaning that the session has no own row for
                    // that slot, so scripts have to test for it before reading fields.
                    TestRunTeam* team = TestRunTeamOf();
                    return team ? team->getroleinfo(session, slotId) : nullptr;
                })
        .Method("initNode",
                [](FightTeam&) {
                    if (TestRunTeam* team = TestRunTeamOf()) team->initNode();
                })
        .Method("initDefaultTeamData",
                [](FightTeam&) {
                    if (TestRunTeam* team = TestRunTeamOf()) team->initDefaultTeamData();
                })
        .Static("initSlot", &TestRunTeam::initSlot)
        .Method("GetTeamData",
                [](FightTeam&, std::int32_t session) {
                    if (TestRunTeam* team = TestRunTeamOf()) team->GetTeamData(session);
                })
        .Method("getLocalTeamData",
                [](FightTeam&) {
                    if (TestRunTeam* team = TestRunTeamOf()) team->getLocalTeamData();
                })
        .Method("adapterOldData",
                [](FightTeam&) {
                    if (TestRunTeam* team = TestRunTeamOf()) team->adapterOldData();
                })
        .Method("initScene",
                [](FightTeam&) {
                    if (TestRunTeam* team = TestRunTeamOf()) team->initScene();
                })
        .Method("StartFightRun", [](FightTeam&) { TestRunGame::Current()->StartFightRun(); })
        .Method("hideUISlot", [](FightTeam&) { TestRunGame::Current()->hideUISlot(); })
        .Method("hideSlots", [](FightTeam&) { TestRunGame::Current()->hideSlots(); })
        .Method("hideUI", [](FightTeam&) { TestRunGame::Current()->hideUI(); })
        .Method("setGameFightData", [](FightTeam&) { TestRunGame::Current()->setGameFightData(); })
        .Method("ResetStartFight", [](FightTeam&) { TestRunGame::Current()->ResetStartFight(); })
        .Method("StartMoveRun",
                [](FightTeam&, bool startGame) { TestRunGame::Current()->StartMoveRun(startGame); })
        .Method("LoadPVPRun", [](FightTeam&) { TestRunGame::Current()->LoadPVPRun(); })
        .Method("StartPVPRun", [](FightTeam&) { TestRunGame::Current()->StartPVPRun(); });
    // Unlike the formation and game operations, these are bound straight to the members and act on
    // the very manager the script calls them on, without a look at the current flow.
    b.Class<EnemyManager>()
        .Method("SpawnEnemiesRun", &EnemyManager::SpawnEnemiesRun)
        .Method("recycleMonster", &EnemyManager::recycleMonster)
        .Method("hideSceneThings", &EnemyManager::hideSceneThings)
        .Method("initMonster", &EnemyManager::initMonster)
        .Method("genSceneThings", &EnemyManager::genSceneThings);
    // GameInit already runs InitFight and Enter, so a script calls either GameInit or the two
    // steps in that order. Enter passes its bool back, which is how a script learns that the
    // checkpoint was refused; GameInit returns nothing.
    b.Class<GameCtrl>()
        .Method("GameInit", [](GameCtrl&) { TestRunGame::Current()->GameInit(); })
        .Method("InitFight", [](GameCtrl&) { TestRunGame::Current()->InitFight(); })
        .Method("closeUIScene", [](GameCtrl&) { TestRunGame::Current()->closeUIScene(); })
        .Method("initScene", [](GameCtrl&, const ::fb* stage) { TestRunGame::Current()->initScene(stage); })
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

// startFight only creates the routine, so the binding wraps it in StartCoroutine; bound directly,
// a script would get the routine back and nothing would run it. The component itself is the host
// of the routine.
void GameAutuRun::BindScript(ScriptBinder& b) {
    auto c = b.Class<GameAutuRun>();
    c.Base<engine::Component>()
        .Method("start", &GameAutuRun::start)
        // The repeat routine, run on the component as the button's click runs it.
        .Method("startFight", [](GameAutuRun& run) { run.StartCoroutine(run.startFight()); })
        .Property("Running", &GameAutuRun::Running)
        .Field("SessionIndex", &GameAutuRun::SessionIndex);
    BindRefField(c, "button", &GameAutuRun::button);
}
