// TimerManager and TimerService from Lua: timers armed with Lua functions fire, stop and pause;
// the clock's texts are the C++ ones.
#include "foundation/mono/timer_manager.h"
#include "foundation/mono/timer_service.h"
#include "platform/core/player.h"
#include "script/bindings/tests/binding_fixture.h"

namespace {

using bindings_test::Case;

// Arms timers with Lua functions, advances them by running player frames, and compares what the
// functions counted. The clock cases call the same TimerService functions from Lua and from C++
// and expect equal texts.
class MonoBindingTest : public bindings_test::BindingTest {
public:
    MonoBindingTest() {
        ScriptBindings::BindMono(env.Binder());
        TimerManager::GetInstance();  // its component runs the timers
    }
    engine::Player player;
};

TEST_F(MonoBindingTest, TimersAndClockTexts) {
    env.DoString(R"(
      fired, repeated = 0, 0
      function once() fired = fired + 1 end
      function every() repeated = repeated + 1 end
      CS.TimerManager.StartTimer(once, 0.1)
      CS.TimerManager.StartTimer(every, 0.1, true)
    )",
                 "arm");
    player.RunFrames(10);  // 1/30 s frames: a third of a second
    // Timers are named by the Lua function that armed them, so the same function value must reach
    // the manager again. once has already fired by now, and pausing it must leave its count at 1.
    env.DoString("CS.TimerManager.StopTimer(every) CS.TimerManager.StartPauseTimer(once, true)", "stop");
    // Taken after the stop and compared after ten more frames: any later firing would make the two
    // differ. The exact count is left open and just required to be at least 2.
    const std::string afterStop = Eval("repeated");
    player.RunFrames(10);
    TimerService* service = TimerService::Inst();
    ASSERT_NE(service, nullptr);
    Run({
        {"fired", "1"},
        {"repeated", afterStop},
        {"repeated >= 2", "true"},
        {"CS.TimerService.toTimeString(90061000, '{dd}:{hh}:{mm}:{ss}')",
         TimerService::toTimeString(90061000, "{dd}:{hh}:{mm}:{ss}")},
        {"CS.TimerService.toTimeSimplifyString(3661000, '{hh}:{mm}:{ss}', 2)",
         TimerService::toTimeSimplifyString(3661000, "{hh}:{mm}:{ss}", 2)},
        {"CS.TimerService.ConvertTimeToDateTimeString(0, '')",
         TimerService::ConvertTimeToDateTimeString(0, "")},
        {"CS.TimerService.Inst():serverTime() == CS.TimerService.Inst():serverTime()", "true"},
        {"(function() local s = CS.TimerService.Inst(); s.ChatLoginSuccess = true; return s.ChatLoginSuccess "
         "end)()",
         "true"},
        {"CS.TimerService.IsCheckDiff", "true"},
        {"CS.TimerManager.StartTimer('not a function', 1)", "StartTimer", true},
    });
    // The flag was set through Lua; reading it here shows that both sides use one service. It is
    // put back because the service outlives the test.
    EXPECT_TRUE(service->ChatLoginSuccess());
    service->SetChatLoginSuccess(false);
}

}  // namespace
