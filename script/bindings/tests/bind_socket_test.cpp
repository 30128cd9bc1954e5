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

class SocketBindingTest : public bindings_test::BindingTest {
public:
    SocketBindingTest() { ScriptBindings::BindSocket(env.Binder()); }
    engine::Player player;
};

TEST_F(SocketBindingTest, CommandsSleepsAndTheReceiveFunction) {
    TcpLongNetService* service = TcpLongNetService::Inst();
    ASSERT_NE(service, nullptr);
    env.DoString(R"(
      kept = nil
      CS.TcpLongNetService.Inst().LuaReceive = function(cmds) kept = cmds end
    )",
                 "set");
    {
        std::lock_guard lock(service->Inbox().lockList);
        CmdData a;
        a.ID = 101;
        a.Lenght = 5;
        a.Data = std::vector<std::uint8_t>{'h', 0, 'i'};
        service->Inbox().list.push_back(a);
        CmdData b;
        b.ID = 20000;
        service->Inbox().list.push_back(b);
    }
    service->HandOver();
    const std::int32_t mapSleep = Thread_Const::Socket_MapSleep;
    Run({
        // The commands outlive the hand-over: the script owns its copy.
        {"#kept", "2"},
        {"kept[0].ID", "101"},
        {"kept[0].Lenght", "5"},
        {"kept[0].Data == 'h\\0i'", "true"},
        {"kept[1].ID", "20000"},
        {"kept[1].Data", "nil"},
        {"CS.TcpLongNetService.Inst():State()", "3"},  // Close before the first connect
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
    EXPECT_EQ(Thread_Const::Socket_UdpSleep.load(), 9);
    Thread_Const::Socket_UdpSleep = 5;
    env.DoString("CS.TcpLongNetService.Inst().LuaReceive = nil", "clear");
    EXPECT_FALSE(service->LuaReceive());
}

}  // namespace
