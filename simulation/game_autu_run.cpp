/*
 * Runs the test fights from one coroutine: a click starts the first fight, then the routine waits
 * for each fight to end, resets the stage and starts the next. SessionIndex lives in the
 * component, so a later run goes on from where the cursor was left. The waits poll the stage
 * through shared pointers of their own.
 */
#include "simulation/game_autu_run.h"

#include "foundation/patch/patch_hook.h"
#include "platform/core/object.h"
#include "simulation/test_run_game.h"

namespace {

engine::WaitUntil AutuRunUntilStood(std::shared_ptr<ITestRunStage> s) {
    return engine::WaitUntil([s] { return s->IsStartAutoGame(); });
}

GameAutuRun::WaitFightTeamEnd AutuRunWhileFighting(std::shared_ptr<ITestRunStage> s) {
    return GameAutuRun::WaitFightTeamEnd([s] { return s->IsFighting(); });
}

}  // namespace

GameAutuRun::RunningFlag::~RunningFlag() {
    flag = false;
}

void GameAutuRun::Start() {
    RW_PATCH(GameAutuRun, Start);
    engine::Object::DontDestroyOnLoad(GetGameObject());
    // The button may outlive this component: the click skips once it is gone.
    if (engine::Button* b = button.Get()) b->onClick.AddListener(engine::Owned(this, [this] { start(); }));
}

void GameAutuRun::start() {
    RW_PATCH(GameAutuRun, start);
    if (!stage) stage = TestRunGame::Current();
    if (m_running) return;
    if (!stage->HasSoldier() || stage->AutoCompoundAni()) return;
    stage->StartFightRun();
    // Set before the coroutine starts: if the routine ended at once, RunningFlag would clear the
    // flag first, and setting it afterwards would block later clicks.
    m_running = true;
    StartCoroutine(startFight());
}

engine::Coroutine GameAutuRun::startFight() {
    // The routine ends with its scheduler (the run quits) or here; the flag goes back either way.
    const RunningFlag running{m_running};
    std::shared_ptr<ITestRunStage> s = stage;
    if (!s) co_return;
    co_await AutuRunUntilStood(s);
    co_await engine::WaitForSeconds(1.0f);
    std::int32_t counted = SessionIndex;
    const GameRunTeamConfig::Session* session = s->GetSessionInfo(SessionIndex);
    SessionIndex += 1;
    if (!session) co_return;
    std::int32_t counter = 0;
    for (;;) {
        // A loop, not a single test, so that sessions with a count of 0 or less are passed over
        // without a fight.
        while (counter >= session->LoopCountTime) {
            SessionIndex += 1;
            counted = SessionIndex;
            session = s->GetSessionInfo(SessionIndex);
            if (!session) co_return;
            counter = 0;
        }
        co_await AutuRunWhileFighting(s);
        s->ResetFightData();
        s->ResetTeam(SessionIndex);
        co_await engine::WaitForSeconds(1.0f);
        s->ResetStartFight();
        // With the cursor at 1, the first repeats report (1, 2): session 1 is counted, session 2
        // gives the team.
        if (onFight) onFight(counted, SessionIndex);
        counter += 1;
    }
}
