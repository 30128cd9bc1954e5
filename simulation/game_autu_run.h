#pragma once
// The test run's repeat loop: a button whose click fights the first fight and then repeats fights
// session after session, each session as often as its loop count asks (the count of the session
// under the cursor covers the fights with the next session's team). A click while the loop runs
// does nothing: one routine owns the session cursor. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/coroutine.h"
#include "platform/core/ref.h"
#include "platform/ui/button.h"
#include "simulation/game_run_team_config.h"
#include "util/abs_com_mono.h"

class ScriptBinder;

// What the loop drives: the stage flow of the game and formation controllers.
class ITestRunStage {
public:
    virtual ~ITestRunStage() = default;
    virtual bool HasSoldier() = 0;
    virtual bool AutoCompoundAni() = 0;
    virtual bool IsStartAutoGame() = 0;
    virtual bool IsFighting() = 0;
    virtual void StartFightRun() = 0;
    virtual void ResetFightData() = 0;
    virtual void ResetTeam(std::int32_t session) = 0;
    virtual void ResetStartFight() = 0;
    virtual const GameRunTeamConfig::Session* GetSessionInfo(std::int32_t session) = 0;
};

class GameAutuRun : public AbsComMono {
public:
    static void BindScript(ScriptBinder& b);

    // The routine stays suspended while `fun` answers true.
    struct WaitFightTeamEnd : engine::WaitWhile {
        explicit WaitFightTeamEnd(std::function<bool()> f) : engine::WaitWhile(f), fun(std::move(f)) {}
        bool keepWaiting() const { return fun && fun(); }
        std::function<bool()> fun;
    };

    // Keeps the object across scene loads and listens to the button.
    void Start() override;
    // The button's click: the first fight and the repeat routine, unless the team is empty, the
    // merge animation plays or the routine already runs.
    void start();
    engine::Coroutine startFight();

    bool Running() const { return m_running; }

    engine::Ref<engine::Button> button;
    std::int32_t SessionIndex = 1;
    // The stage the loop drives (the client's controllers by default, installed by the start-up).
    std::shared_ptr<ITestRunStage> stage;
    // Called when a repeated fight starts: the session whose count covers it, the session whose
    // team fights it.
    std::function<void(std::int32_t counted, std::int32_t team)> onFight;

private:
    struct RunningFlag {
        bool& flag;
        ~RunningFlag();
    };
    bool m_running = false;
};
