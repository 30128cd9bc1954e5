// The voice chat room against the voice SDK stand-in and a real Lua VM: one engine at a time,
// channels, roles, the log lines, the microphone permission through the bridge, and the quit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/mono/timer_service.h"
#include "net/host/host_device_scripts.h"
#include "net/host/sdk_manager.h"
#include "net/host/voice_chat_room_controller.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/host/host.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "util/game_utility.h"
#include "util/host_packages.h"

namespace {

// The room is a singleton while the host is built anew for each test. An engine left over from one
// test would make the next OnInit do nothing, so the room is exited on both sides of the test
// body.
class VoiceChatRoomTest : public ::testing::Test {
protected:
    void SetUp() override { voice.OnExit(); }
    // Runs before the members are destroyed, so the host that records the engine's end still
    // exists.
    void TearDown() override { voice.OnExit(); }

    engine::VoiceSdkRecord& Sdk() { return host.Voice(); }

    engine::AndroidHost host;
    VoiceChatRoomController& voice = VoiceChatRoomController::Instance();
};

// OnInit works only while no engine exists, and OnExit only while one does. The second OnExit
// therefore leaves the destroyed count at 1, and "app-2" never shows up among the created ids.
TEST_F(VoiceChatRoomTest, OneEngineAtATimeDestroyedOnce) {
    EXPECT_EQ(voice.Rtc(), nullptr);
    voice.OnInit("app-1");
    engine::VoiceEngine* first = voice.Rtc();
    ASSERT_NE(first, nullptr);
    voice.OnInit("app-2");  // one exists: nothing, whatever the id
    EXPECT_EQ(voice.Rtc(), first);
    EXPECT_EQ(Sdk().created, std::vector<std::string>{"app-1"});

    voice.OnExit();
    voice.OnExit();
    EXPECT_EQ(voice.Rtc(), nullptr);
    EXPECT_EQ(Sdk().destroyed, 1);

    voice.OnInit("app-3");  // after OnExit a new one may be made
    EXPECT_EQ(Sdk().created, (std::vector<std::string>{"app-1", "app-3"}));
}

// The failure is logged with the SDK's message and leaves Rtc() null, which is what allows a
// retry: a half-made engine kept here would block the second OnInit.
TEST_F(VoiceChatRoomTest, AFailedCreateLeavesNoEngineAndIsLogged) {
    Sdk().createError = "no licence";
    engine::LogCapture log;
    voice.OnInit("app");
    EXPECT_EQ(voice.Rtc(), nullptr);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "初始化语音报错：no licence"), 1u);
    voice.OnInit("app");  // the SDK takes it the second time
    EXPECT_NE(voice.Rtc(), nullptr);
}

// Calls made without an engine are dropped and not saved up: after OnInit the record holds only
// what was asked for later.
TEST_F(VoiceChatRoomTest, ChannelsAndRolesNeedAnEngineAndAChannelName) {
    voice.JoinChannel("tok", "room", "info", 7);  // no engine yet
    voice.LeaveChannel("room");
    voice.SetClientRole(1, 2);
    EXPECT_TRUE(Sdk().joins.empty());
    EXPECT_EQ(Sdk().leaves, 0);
    EXPECT_TRUE(Sdk().roles.empty());

    voice.OnInit("app");
    voice.JoinChannel("tok", "", "info", 7);
    EXPECT_TRUE(Sdk().joins.empty());
    // 4000000000 is above 2147483647, the largest signed 32-bit value, so the user id has to stay
    // unsigned all the way to the SDK.
    voice.JoinChannel("tok", "room", "info", 4000000000u);
    ASSERT_EQ(Sdk().joins.size(), 1u);
    EXPECT_EQ(Sdk().joins[0], (engine::VoiceJoin{"tok", "room", "info", 4000000000u}));
    // The name passed in has no effect. "ignored" was never joined, yet the engine leaves.
    voice.LeaveChannel("ignored");
    voice.SetClientRole(2, 1);
    EXPECT_EQ(Sdk().leaves, 1);
    EXPECT_EQ(Sdk().roles, (std::vector<std::pair<int, int>>{{2, 1}}));
}

// The statistics line is written with or without an engine, but the audio mixing line needs one to
// ask for duration and position.
TEST_F(VoiceChatRoomTest, StatisticsWarningsAndErrorsAreLogged) {
    // The values are given in the order in which the expected line prints them, and they all
    // differ, so two swapped fields would be noticed.
    const engine::RtcStats stats{61, 1000, 2000, 30, 40, 20, 25, 3};
    {
        // The inner scope ends this capture before the second one starts, so each count covers a
        // single LogRtcStats call.
        engine::LogCapture log;
        voice.LogRtcStats(stats);
        const auto lines = log.Lines();
        ASSERT_EQ(lines.size(), 1u);  // without an engine: no mixing line
        EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
        EXPECT_EQ(
            lines[0].text,
            "onRtcStats callback duration 61, tx: 1000, rx: 2000, tx kbps: 30, rx kbps: 40, tx(a) kbps: 20, "
            "rx(a) kbps: 25 users 3");
    }
    voice.OnInit("app");
    Sdk().mixingDuration = 5000;
    Sdk().mixingPosition = 1200;
    engine::LogCapture log;
    voice.LogRtcStats(stats);
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].level, engine::LogLevel::Error);
    EXPECT_EQ(lines[1].text, "Mixing File Meta 5000, 1200");

    // Warnings and information lines stay out of the engine's log; they must not fail.
    EXPECT_NO_THROW(voice.LogRtcWarn(8, "warn"));
    EXPECT_NO_THROW(voice.LogRtcError(17, "error"));
    EXPECT_EQ(voice.getSdkVersion(), engine::VoiceEngine::GetSdkVersion());
}

// Follows the permission from 0 to 2. Without a manager the request is caught and logged, and the
// answer stays 0.
TEST_F(VoiceChatRoomTest, TheMicrophonePermissionGoesThroughTheBridge) {
    {
        engine::LogCapture log;
        voice.RequestUserPermission();  // no bridge yet
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "语音麦克风授权报错："), 1u);
        EXPECT_EQ(voice.IsMicrophonePermission(), 0);
    }
    engine::Player player;
    // Must come before AddComponent, since the manager registers its proxy while it wakes.
    host.Offer(HostPackages::Bridge("VexaBridgingJava"), "registVexaJavaProxy", {engine::HostArgKind::Proxy},
               engine::HostResultKind::None);
    engine::GameObject::Create("SDKManager")->AddComponent<SDKManager>();
    // Only prepares the user's answer. The check after it is still 0, because the permission
    // counts as granted only once it has been requested.
    host.SetPermissionAnswer(std::string(engine::AndroidHost::kRecordAudio), true);
    EXPECT_EQ(voice.IsMicrophonePermission(), 0);
    voice.RequestUserPermission();
    EXPECT_EQ(host.PermissionRequests(),
              std::vector<std::string>{std::string(engine::AndroidHost::kRecordAudio)});
    EXPECT_EQ(voice.IsMicrophonePermission(), 2);
}

// The quit travels from the player to the room and on to VoiceChatRoomService.ExitService in Lua,
// where a counter shows that it ran exactly once.
TEST_F(VoiceChatRoomTest, TheApplicationsQuitReachesTheScriptsExitService) {
    ZluaMgr& mgr = ZluaMgr::Instance();
    mgr.Init();
    // Connects the room to the application's quit; the last line of the test undoes this.
    VoiceChatRoomController::Install();
    {
        // The player lives only in this block, while the Lua state belongs to ZluaMgr, so the
        // counter can still be read after the player is gone.
        engine::Player player;
        TimerService::Inst();
        player.RunFrame();
        mgr.LoadString(
            "exits = 0\nVoiceChatRoomService = { ExitService = function() exits = exits + 1 end }");
        player.Quit();
    }
    EXPECT_EQ(mgr.LuaEnv()->Global("exits").As<int>(), 1);

    // Without the table or the function the quit does nothing.
    mgr.LoadString("VoiceChatRoomService = {}");
    EXPECT_NO_THROW(voice.OnVoiceQuit());
    mgr.LoadString("VoiceChatRoomService = nil");
    EXPECT_NO_THROW(voice.OnVoiceQuit());
    EXPECT_EQ(mgr.LuaEnv()->Global("exits").As<int>(), 1);
    // The room held by TimerService is static state, so it is emptied here and a quit in a later
    // test does not reach the room.
    TimerService::SetVoiceChatRoom(nullptr);
}

// Runs the room's life from Lua through the bound names. The script reads AppId before OnExit
// because Rtc is nil afterwards.
TEST_F(VoiceChatRoomTest, TheScriptsReachTheRoomAndTheDeviceCallsByTheirNames) {
    lua::LuaEnv env;
    HostDeviceScripts::Bind(env.Binder());
    const auto out = env.DoString(R"(
        local room = CS.VoiceChatRoomController.Instance
        room:OnInit("lua-app")
        room:JoinChannel("tok", "hall", "", 9)
        local stats = CS.engine.RtcStats()
        stats.userCount = 4
        room:LogRtcStats(stats)
        local appId = room.Rtc.AppId
        room:OnExit()
        return appId, room.Rtc == nil, room:getSdkVersion(), CS.GameUtility.getIosIdfa()
    )",
                                  "voice");
    EXPECT_EQ(out.at(0).As<std::string>(), "lua-app");
    EXPECT_TRUE(out.at(1).As<bool>());
    EXPECT_EQ(out.at(2).As<std::string>(), engine::VoiceEngine::GetSdkVersion());
    EXPECT_EQ(out.at(3).As<std::string>(), "");
    // An empty info text is allowed, unlike an empty channel name, so the join is recorded with
    // it.
    EXPECT_EQ(Sdk().joins, (std::vector<engine::VoiceJoin>{{"tok", "hall", "", 9}}));
    EXPECT_EQ(Sdk().destroyed, 1);
    EXPECT_TRUE(host.Calls().empty());  // getIosIdfa asked nobody
}

}  // namespace
