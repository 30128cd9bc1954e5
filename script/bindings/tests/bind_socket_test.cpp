// CmdData, Thread_Const and the long-connection services from Lua: commands made and read by
// field, sleeps set, and a Lua receive function that keeps the copy it was handed.
#include <mutex>

#include "net/socket/tcp_long_net_service.h"
#include "net/socket/thread_const.h"
#include "net/socket/udp_long_net_service.h"
#include "platform/core/player.h"
#include "script/bindings/tests/binding_fixture.h"

namespace {

using bindings_test::Case;

// The base class owns env, and base members are built before derived ones, so the VM and its
// native modules exist before player, and player exists by the time the constructor body binds the
// socket classes. Teardown runs the other way round: player goes first, the VM last.
class SocketBindingTest : public bindings_test::BindingTest {
public:
    SocketBindingTest() { ScriptBindings::BindSocket(env.Binder()); }
    engine::Player player;
};

// Follows one batch of commands from the C++ inbox through HandOver into a Lua function, then
// reads fields and statics back through the same VM.
TEST_F(SocketBindingTest, CommandsSleepsAndTheReceiveFunction) {
    TcpLongNetService* service = TcpLongNetService::Inst();
    ASSERT_NE(service, nullptr);
    // kept is a Lua global on purpose: every later Eval is a separate chunk and could not see a
    // local of this one.
    env.DoString(R"(
      kept = nil
      CS.TcpLongNetService.Inst().LuaReceive = function(cmds) kept = cmds end
    )",
                 "set");
    {
        // The lock covers only the two pushes. The inner scope releases it before HandOver is
        // called on this same thread.
        std::lock_guard lock(service->Inbox().lockList);
        CmdData a;
        a.ID = 101;
        // The length is 5 while Data holds three bytes, so the case reading 5 shows that the field
        // is passed through and not computed from the data.
        a.Lenght = 5;
        // The zero in the middle checks that the bytes reach Lua as a counted string. Treated as a
        // C string, the value would stop after 'h' and the comparison with 'h\0i' would fail.
        a.Data = std::vector<std::uint8_t>{'h', 0, 'i'};
        service->Inbox().list.push_back(a);
        CmdData b;
        // Data stays unset here, and the script must see that as nil rather than as an empty
        // string.
        b.ID = 20000;
        service->Inbox().list.push_back(b);
    }
    // The Lua function has to run inside this call, because the first case below reads kept
    // straight away.
    service->HandOver();
    const std::int32_t mapSleep = Thread_Const::Socket_MapSleep;
    // Cases run in order on one VM, so a write made by one is seen by the next. The command list
    // is indexed from 0, although its # is the plain count of 2. The CmdData case joins ID 7 and
    // the length 2 of 'ab' into "72".
    Run({
        // The commands outlive the hand-over: the script owns its copy.
        {"#kept", "2"},
        {"kept[0].ID", "101"},
        {"kept[0].Lenght", "5"},
        {"kept[0].Data == 'h\\0i'", "true"},
        {"kept[1].ID", "20000"},
        {"kept[1].Data", "nil"},
        {"CS.TcpLongNetService.Inst().State", "3"},  // Close before the first connect
        {"CS.TcpLongNetService.Inst():PendingCount()", "0"},
        {"CS.TcpLongChatNetService.Inst() ~= nil", "true"},
        {"CS.TcpLongCrossServerNetService.heartMsgID", "204"},
        {"CS.UdpLongNetService.Inst().PauseTimer", "-1"},
        {"(function() local c = CS.CmdData(); c.ID = 7; c.Data = 'ab'; return c.ID .. #c.Data end)()", "72"},
        {"CS.Thread_Const.Socket_MapSleep", std::to_string(mapSleep)},
        {"(function() CS.Thread_Const.Socket_UdpSleep = 9 return CS.Thread_Const.Socket_UdpSleep end)()",
         "9"},
        {"CS.Thread_Const.Socket_ChatSleep = 'slow'", "int32 expected", true},
    });
    // Reads the C++ variable itself, to show that the script's write of 9 reached it and not a
    // copy on the Lua side. The variable is static, so the value is set to 5 afterwards instead of
    // leaking 9 into later tests.
    EXPECT_EQ(Thread_Const::Socket_UdpSleep.load(), 9);
    Thread_Const::Socket_UdpSleep = 5;
    // The function belongs to this test's VM, so the service must let go of it before env is
    // destroyed. The check also shows that assigning nil leaves an empty callback, not a callable
    // wrapper around nil.
    env.DoString("CS.TcpLongNetService.Inst().LuaReceive = nil", "clear");
    EXPECT_FALSE(service->LuaReceive());
}

// The members the scripts reach beyond the basics: the scripts' characters of a command, the
// hand-over they may run, the kept slots, the heartbeat round trip's numbers, the pause, the
// state as a field and the enum tables.
TEST_F(SocketBindingTest, MembersHandOverPauseAndEnumTables) {
    TcpLongCrossServerNetService* cross = TcpLongCrossServerNetService::Inst();
    env.DoString("got = nil; CS.TcpLongCrossServerNetService.Inst().LuaReceive = function(c) got = c end",
                 "set");
    {
        std::lock_guard lock(cross->Inbox().lockList);
        CmdData a;
        a.ID = 204;
        // Each char16_t reaches Lua as a number: u'中' is U+4E2D, which is 20013, and u'a' is 97.
        a.OriginalData = std::vector<char16_t>{u'中', u'a'};
        cross->Inbox().list.push_back(a);
    }
    // Both numbers are static and the cases below overwrite them with 42 and 7, so they are saved
    // here and put back after the run.
    const std::int64_t delay = TcpLongCrossServerNetService::NetDelay;
    const std::int64_t tick = TcpLongCrossServerNetService::heartTickCount;
    // The first case runs HandOver from Lua, which fills got before #got is evaluated. In the
    // Recycle case o keeps its 105 while the command's own field turns nil. 70000 is refused
    // because a UTF-16 code unit ends at 65535. The listener case reads count 1, removal true,
    // count 0, joined as "1true0".
    Run({
        {"(function() CS.TcpLongCrossServerNetService.Inst():HandOver() return #got end)()", "1"},
        {"got[0].OriginalData[0] .. ',' .. got[0].OriginalData[1]", "20013,97"},
        {"(function() local c = CS.CmdData(); c.OriginalData = {104, 105}; local o = c.OriginalData;"
         " c:Recycle(); return o[1] .. tostring(c.OriginalData) end)()",
         "105nil"},
        {"CS.CmdData().OriginalData = {70000}", "UTF-16 code units", true},
        {"(function() CS.TcpLongCrossServerNetService.NetDelay = 42"
         " return CS.TcpLongCrossServerNetService.NetDelay end)()",
         "42"},
        {"(function() CS.TcpLongCrossServerNetService.heartTickCount = 7"
         " return CS.TcpLongCrossServerNetService.heartTickCount end)()",
         "7"},
        {"(function() local s = CS.TcpLongNetService.Inst(); local n = 0; s.OnFinish = function() n = n + 1 "
         "end;"
         " s.OnFinish(); return n end)()",
         "1"},
        {"(function() local s = CS.TcpLongNetService.Inst(); local f = function() end;"
         " s.CSharpLuaReceive:Add(f); local added = s.CSharpLuaReceive.Count;"
         " return added .. tostring(s.CSharpLuaReceive:Remove(f)) .. s.CSharpLuaReceive.Count end)()",
         "1true0"},
        {"CS.TcpLongChatNetService.Inst().HandOver", "nil"},
        {"CS.TcpLongNetService.Inst().State == CS.eNetworkState.Close", "true"},
        {"CS.eNetworkState.Connected", "2"},
        {"CS.eNetworkState.Nope", "nil"},
        {"CS.eNetworkState.Close = 9", "no writable member", true},
        {"CS.eNetworkState.Other = 9", "no writable member", true},
        {"(function() local n = 0; for k, v in pairs(CS.eNetworkState) do n = n + v end return n end)()",
         "10"},
    });
    EXPECT_EQ(TcpLongCrossServerNetService::NetDelay.load(), 42);
    TcpLongCrossServerNetService::NetDelay = delay;
    TcpLongCrossServerNetService::heartTickCount = tick;
    // The OnFinish function assigned in one of the cases is still set, as no case removes it. It
    // is cleared from Lua so that the service keeps no reference into this VM.
    EXPECT_TRUE(TcpLongNetService::Inst()->OnFinish);
    env.DoString("CS.TcpLongNetService.Inst().OnFinish = nil", "clear");
    EXPECT_FALSE(TcpLongNetService::Inst()->OnFinish);

    UdpLongNetService* udp = UdpLongNetService::Inst();
    // A fixed clock makes the pause time predictable: pausing must store exactly 5000, and
    // resuming must bring PauseTimer back to -1.
    udp->SetLocalClock([] { return std::int64_t{5000}; });
    Run({
        {"(function() CS.UdpLongNetService.Inst():OnApplicationPause(true)"
         " return CS.UdpLongNetService.Inst().PauseTimer end)()",
         "5000"},
        {"(function() CS.UdpLongNetService.Inst():OnApplicationPause(false)"
         " return CS.UdpLongNetService.Inst().PauseTimer end)()",
         "-1"},
    });
    udp->SetLocalClock(nullptr);
    env.DoString("CS.TcpLongCrossServerNetService.Inst().LuaReceive = nil", "clear");
}

}  // namespace
