#include <gtest/gtest.h>

#include <coroutine>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/base/argument_exception.h"
#include "foundation/mono/vexa_coroutine_mgr.h"
#include "foundation/mono/vexa_timer_mgr.h"
#include "platform/base/debug_log.h"
#include "platform/core/player.h"
#include "platform/core/time.h"

namespace {

using VexaLib::CoroutineMgr;
using VexaLib::TimerMgr;

std::vector<std::string>& Fired() {
    static std::vector<std::string> fired;
    return fired;
}

// Callbacks that note their name; the frame count tells when they fired.
template <int N>
void Mark() {
    Fired().push_back(std::to_string(N) + "@" + std::to_string(engine::Time::FrameCount()));
}

class VexaTest : public ::testing::Test {
protected:
    void SetUp() override { Fired().clear(); }

    engine::Player player{[] {
        engine::Player::Settings s;
        s.fixedDeltaTime = 0.25;  // exact in binary: due times compare without rounding noise
        return s;
    }()};
};

template <class F>
std::string ParamOf(F&& call) {
    try {
        call();
    } catch (const Rw::ArgumentException& error) {
        return error.ParamName();
    }
    return "no error";
}

TEST_F(VexaTest, BadArgumentsNameTheParameter) {
    EXPECT_EQ(ParamOf([] { TimerMgr::DelayTime(0.0f); }), "second");
    EXPECT_EQ(ParamOf([] { TimerMgr::DelayTime(-1.0f); }), "second");
    EXPECT_EQ(ParamOf([] { TimerMgr::DelayFrame(0); }), "frame");
    EXPECT_EQ(ParamOf([] { TimerMgr::StartDelay(std::shared_ptr<VexaLib::DelayTimeData>()); }), "data");
    EXPECT_EQ(ParamOf([] { TimerMgr::StopDelay(std::shared_ptr<VexaLib::DelayFrameData>()); }), "data");
    EXPECT_THROW(TimerMgr::DelayTime(0.0f), Rw::ArgumentOutOfRangeException);
    Delegate<void()> a(&Mark<1>);
    EXPECT_EQ(ParamOf([&] { CoroutineMgr::InvokeRepeating(a, 0.0f, 0.0f); }), "repeatRate");
    EXPECT_EQ(ParamOf([&] { CoroutineMgr::InvokeRepeating(a, -1.0f, 0.0f); }), "time");
    EXPECT_EQ(ParamOf([] { CoroutineMgr::InvokeRepeating(Delegate<void()>(), 1.0f, 1.0f); }), "action");
    EXPECT_THROW(CoroutineMgr::InvokeRepeating(a, 0.0f, 0.0f), Rw::ArgumentOutOfRangeException);
}

TEST_F(VexaTest, TimeDelaysFireInDueOrder) {
    player.RunFrame();  // frame 1, t = 0.25
    TimerMgr::DelayTime(0.8f)->callback = &Mark<8>;
    TimerMgr::DelayTime(0.3f)->callback = &Mark<3>;
    EXPECT_NE(TimerMgr::Instance(), nullptr);
    EXPECT_EQ(TimerMgr::Instance()->GetGameObject()->Name(), "[TimerMgr]");
    player.RunFrames(4);  // t = 0.5 (0.3 not due: due at 0.55), 0.75, 1.0, 1.25
    EXPECT_EQ(Fired(), (std::vector<std::string>{"3@3", "8@5"}));
}

TEST_F(VexaTest, FrameDelays) {
    player.RunFrame();
    TimerMgr::DelayFrame(3)->callback = &Mark<3>;
    TimerMgr::DelayFrame(1)->callback = &Mark<1>;
    player.RunFrames(4);
    EXPECT_EQ(Fired(), (std::vector<std::string>{"1@2", "3@4"}));
}

TEST_F(VexaTest, AtGameSpeedZeroOnlyFrameDelaysFire) {
    player.RunFrame();
    engine::Time::SetTimeScale(0.0f);
    TimerMgr::DelayTime(0.25f)->callback = &Mark<1>;
    TimerMgr::DelayFrame(2)->callback = &Mark<2>;
    player.RunFrames(5);
    EXPECT_EQ(Fired(), (std::vector<std::string>{"2@3"}));
}

TEST_F(VexaTest, StopAndStartDelay) {
    player.RunFrame();
    auto stopped = TimerMgr::DelayTime(0.5f);
    stopped->callback = &Mark<1>;
    TimerMgr::StopDelay(stopped);
    TimerMgr::StopDelay(stopped);  // not pending: nothing
    player.RunFrames(3);
    EXPECT_TRUE(Fired().empty());
    TimerMgr::StartDelay(stopped);  // due value unchanged (0.75): due at once
    TimerMgr::StartDelay(stopped);  // already pending: still fires once
    player.RunFrames(2);
    EXPECT_EQ(Fired(), (std::vector<std::string>{"1@5"}));
}

void Boom() {
    throw std::runtime_error("delay callback failed");
}

TEST_F(VexaTest, AThrowingCallbackDoesNotHoldBackTheNextRecords) {
    engine::LogCapture log;
    player.RunFrame();
    TimerMgr::DelayFrame(1)->callback = &Boom;
    TimerMgr::DelayFrame(1)->callback = &Mark<1>;
    TimerMgr::DelayTime(0.25f)->callback = &Boom;
    TimerMgr::DelayTime(0.25f)->callback = &Mark<2>;
    player.RunFrame();
    EXPECT_EQ(Fired(), (std::vector<std::string>{"2@2", "1@2"}));
    EXPECT_TRUE(log.Contains("delay callback failed"));
}

// A minimal coroutine type that starts at once and may await any awaiter.
struct Detached {
    struct promise_type {
        Detached get_return_object() { return {}; }
        std::suspend_never initial_suspend() { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
};

Detached Steps() {
    Fired().push_back("first@" + std::to_string(engine::Time::FrameCount()));
    auto delay = TimerMgr::DelayTime(0.5f);
    co_await *delay;
    Fired().push_back("second@" + std::to_string(engine::Time::FrameCount()));
    auto frames = TimerMgr::DelayFrame(2);
    co_await *frames;
    Fired().push_back("third@" + std::to_string(engine::Time::FrameCount()));
}

TEST_F(VexaTest, AwaitedRecordsResumeTheRoutine) {
    player.RunFrame();
    Steps();
    player.RunFrames(5);
    EXPECT_EQ(Fired(), (std::vector<std::string>{"first@1", "second@3", "third@5"}));
}

TEST_F(VexaTest, InvokeRepeatingRunsAtAFixedRate) {
    engine::LogCapture log;
    auto handle = CoroutineMgr::InvokeRepeating(Delegate<void()>(&Mark<1>), 1.0f, 0.5f);
    EXPECT_TRUE(log.Contains("添加"));
    player.RunFrames(8);  // t = 2.0: at 1.0, 1.5, 2.0
    EXPECT_EQ(Fired(), (std::vector<std::string>{"1@4", "1@6", "1@8"}));
    CoroutineMgr::RemoveCoroutine(handle);
    player.RunFrames(4);
    EXPECT_EQ(Fired().size(), 3u);
}

TEST_F(VexaTest, InvokeRepeatingGoesOnAfterAThrowingCall) {
    engine::LogCapture log;
    auto handle = CoroutineMgr::InvokeRepeating(Delegate<void()>(&Boom), 0.0f, 0.25f);
    player.RunFrames(3);
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_GE(log.CountContaining("delay callback failed"), 3u);
    CoroutineMgr::RemoveCoroutine(handle);
}

}  // namespace
