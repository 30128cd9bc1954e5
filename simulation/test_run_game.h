#pragma once
// The fixed-team test run's stage flow on the game and formation controllers: the test stage
// entered with session 1's team, laid out, both sides spawned (the enemies of the session
// numbered like the checkpoint), and the team of a later session set up for a repeated fight.
// It answers the boot's test-run entrance (GameInit) and is the stage the repeat loop drives.
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "battle/flow/game_ctrl.h"
#include "simulation/game_autu_run.h"
#include "simulation/test_run_team.h"

namespace TestRunRules {
// Whether closeUIScene closes the scene-loading window, by last game type and status.
bool ClosesLoadingWindow(GameCtrl::GameType lastGameType, GameCtrl::GameStatus status);
// Whether closeUIScene plays the battle sound (every last type but RobCity).
bool PlaysBattleSound(GameCtrl::GameType lastGameType);
}  // namespace TestRunRules

class TestRunGame : public ITestRunStage, public std::enable_shared_from_this<TestRunGame> {
public:
    // The setting holding the fixed test user id the formation is given.
    static constexpr const char* kUserIdSetting = "testrun.userId";
    static constexpr std::int32_t kDefaultUserId = 10000001;
    static constexpr std::int32_t kBattleSound = 100002;
    static constexpr float kBattleSoundVolume = 0.65f;

    // The flow of the current controllers (made on first use, again when the formation changed).
    static std::shared_ptr<TestRunGame> Current();

    // InitFight, then Enter.
    void GameInit();
    void InitFight();
    std::int32_t CheckpointId() const;
    void SetCheckpointId(std::int32_t value);
    void InitFightGame(std::int32_t session);
    // Enters the stage; a checkpoint outside 1 to the rows of fb is refused (logged, false).
    bool Enter();
    void closeUIScene();
    void initScene(const ::fb* stage);
    void InitTeam(const ::fb* stage, std::int32_t stageId, const std::string& sceneName);

    // ---- the formation's test-run steps
    // The first fight: the formation's own fight start (FightTeam::StartFight, with what a stage's
    // start does besides: effects and tombstones cleared, the pool emptied, the camera's move to
    // the fight view and the fight begun when it arrives).
    void StartFightRun() override;
    // The slot models onto the battlefield, added to the camera's targets.
    void hideUISlot();
    // The heroes' fight attributes again (the bought buffs in PVE); nothing in AtkCity and GridCity.
    void setGameFightData();
    // Units set moving; nothing unless the status is Fighting.
    void StartMoveRun(bool startGame);
    // The PVP variant: the arena's first round entered in the current game type, the formation put
    // on the battlefield and the camera on the fight view at once; then the fight started.
    void LoadPVPRun();
    // The arena loaded: no revival, the camera reset without targets, the overlays off, the
    // formation on the battlefield and the camera on the fight view at once.
    void OnPVPRunLoaded();
    // Formation overlay, slot text view and speed-up effects off.
    void hideUI();
    // The slot models onto the battlefield (as the first fight moves them).
    void hideSlots();
    void StartPVPRun();

    // ---- the stage the repeat loop drives
    bool HasSoldier() override;
    bool AutoCompoundAni() override;
    bool IsStartAutoGame() override;
    bool IsFighting() override;
    void ResetFightData() override;
    void ResetTeam(std::int32_t session) override;
    // A repeated fight starts at once: the formation on the battlefield, the attributes, the fight
    // collections reset, Fighting, the units moving; no camera move, no start routine.
    void ResetStartFight() override;
    const GameRunTeamConfig::Session* GetSessionInfo(std::int32_t session) override;

    TestRunTeam* Team() { return m_team.get(); }

private:
    TestRunGame(GameCtrl* ctrl, FightTeam* team);
    engine::Ref<GameCtrl> m_ctrl;
    engine::Ref<FightTeam> m_fightTeam;
    std::unique_ptr<TestRunTeam> m_team;
};
