// The hand-over of the services, fed through their receive functions without a socket.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "net/socket/map_battle_logger.h"
#include "net/socket/net_script_link.h"
#include "net/socket/tcp_long_net_service.h"
#include "net/socket/udp_long_net_service.h"
#include "platform/base/debug_log.h"
#include "service_fixture.h"
#include "socket_peer.h"

namespace {

using net_test::Frame;
using Bytes = std::vector<std::uint8_t>;

// Plays the script side of the battle log: one line "cmd <id>" for each command, or an exception
// when fail is set.
class ScriptLog final : public INetScriptLink {
public:
    std::vector<std::string> LuaLogReceive(std::span<const CmdData> commands) override {
        if (fail) throw std::runtime_error("BattleService missing");
        std::vector<std::string> lines;
        for (const CmdData& c : commands)
            lines.push_back("cmd " + std::to_string(c.ID));
        return lines;
    }
    bool fail = false;
};

// Adds the battle log and direct feeding to the player fixture. Pending commands reach the receive
// function only when a test runs a frame, so a test decides when a hand-over happens.
class ServiceTest : public net_test::PlayerFixture {
protected:
    // The flag, the logger and the script link are static and would carry over into the next test.
    // A derived destructor runs before its base's, so the player still exists while they are
    // cleared.
    ~ServiceTest() override {
        MapBattleLogger::IsOpenLogger = false;
        MapBattleLogger::SetBattleLogger(nullptr);
        NetScriptLinks::SetLink(nullptr);
    }
    // The logger is set before the flag, so the log is not open without a logger to write to.
    std::shared_ptr<MapBattleLogger> OpenLog() {
        auto logger = std::make_shared<MapBattleLogger>();
        MapBattleLogger::SetBattleLogger(logger);
        MapBattleLogger::IsOpenLogger = true;
        return logger;
    }
    // The bytes are a copy, so what BufferReceive leaves in them is gone after the call; a test
    // that checks the remainder calls BufferReceive itself. The manager passed is
    // ClientSocketManager for every service, UDP included.
    template <class Service>
    static void Feed(Service* service, Bytes bytes) {
        Service::BufferReceive(service->Inbox(), ClientSocketManager::Inst(), bytes);
    }
};

TEST_F(ServiceTest, FramesBeforeTheConnectedEventWaitInTheBuffer) {
    TcpLongNetService* service = TcpLongNetService::Inst();
    Bytes buffer = Frame(5, {1});
    TcpLongNetService::BufferReceive(service->Inbox(), ClientSocketManager::Inst(), buffer);
    EXPECT_EQ(buffer, Frame(5, {1}));
    // Until isSend is set, the frame stays in the caller's buffer. The next call then takes the
    // kept frame along with the new one, which makes two pending commands.
    service->Inbox().isSend = true;
    const Bytes more = Frame(6, {2});
    buffer.insert(buffer.end(), more.begin(), more.end());
    TcpLongNetService::BufferReceive(service->Inbox(), ClientSocketManager::Inst(), buffer);
    EXPECT_TRUE(buffer.empty());
    EXPECT_EQ(service->PendingCount(), 2u);
}

TEST_F(ServiceTest, WithoutAReceiveFunctionCommandsGatherIntoOneArray) {
    TcpLongNetService* service = TcpLongNetService::Inst();
    service->Inbox().isSend = true;
    Feed(service, Frame(1, {}));
    player.RunFrame();
    // An event goes into the same queue as the decoded frames, here between frames 1 and 2, so its
    // place in the array shows the shared order.
    service->Inbox().Append(20002, false);
    player.RunFrame();
    Feed(service, Frame(2, {}));
    player.RunFrame();
    // Three frames have passed without a receive function and nothing was dropped; the next one
    // hands over all three commands together.
    service->SetLuaReceive(net_test::Recorder(received));
    player.RunFrame();
    ASSERT_EQ(received->arrays.size(), 1u);
    // Arrival order, frames and events interleaved.
    EXPECT_EQ(received->Ids(), (std::vector<std::int16_t>{1, 20002, 2}));
    EXPECT_FALSE(received->arrays[0][1].Data);  // game-server events carry no payload
    player.RunFrame();
    EXPECT_EQ(received->arrays.size(), 1u);
}

TEST_F(ServiceTest, AFailingReceiveFunctionGetsEachCommandOnce) {
    TcpLongCrossServerNetService* service = TcpLongCrossServerNetService::Inst();
    service->SetLuaReceive(net_test::Recorder(received));
    // The recorder stores the array before it throws, so the number of arrays tells how often a
    // hand-over was tried.
    received->fail = true;
    service->Inbox().Append(20000, false);
    engine::LogCapture log;
    player.RunFrame();
    player.RunFrame();
    // Two frames, but one array and one error line: commands leave the queue even when the receive
    // function throws, and are not offered again.
    EXPECT_EQ(received->arrays.size(), 1u);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "Lua层接收失败,err:script error"), 1u);
    service->Inbox().Append(20002, false);
    player.RunFrame();
    EXPECT_EQ(received->Ids(), (std::vector<std::int16_t>{20000, 20002}));
}

TEST_F(ServiceTest, TheGameServerWritesTheScriptsLogLinesWhileTheMapBattleLogIsOpen) {
    auto link = std::make_shared<ScriptLog>();
    NetScriptLinks::SetLink(link);
    auto logger = OpenLog();
    TcpLongNetService* service = TcpLongNetService::Inst();
    service->SetLuaReceive(net_test::Recorder(received));
    service->Inbox().Append(20000, false);
    player.RunFrame();
    // The match starts at the bracket that closes the line's prefix, so the test does not depend
    // on what the prefix holds.
    EXPECT_NE(logger->Text().find("] cmd 20000\n"), std::string::npos);
    EXPECT_EQ(logger->Text().front(), '[');
    // A failing log function costs the log line, never the commands.
    link->fail = true;
    engine::LogCapture log;
    service->Inbox().Append(20002, false);
    player.RunFrame();
    EXPECT_TRUE(log.Contains("Lua层接收失败,err:BattleService missing"));
    EXPECT_EQ(received->Ids(), (std::vector<std::int16_t>{20000, 20002}));
}

TEST_F(ServiceTest, SucessIsNotSupported) {
    // The getter is tried on a TCP service and the setter on the UDP one; both throw rather than
    // ignore the call.
    EXPECT_THROW(TcpLongNetService::Inst()->Sucess(), std::logic_error);
    EXPECT_THROW(UdpLongNetService::Inst()->SetSucess([] {}), std::logic_error);
}

TEST_F(ServiceTest, StateBeforeTheFirstConnectReadsClose) {
    EXPECT_EQ(TcpLongChatNetService::Inst()->State(), eNetworkState::Close);
    engine::LogCapture log;
    // Sending without an earlier connect leaves a log line and returns normally; an exception here
    // would fail the test.
    TcpLongChatNetService::Inst()->SendMessage(3, {1});
    EXPECT_TRUE(log.Contains("SendMessage before CreatConnet"));
}

TEST_F(ServiceTest, TheServicesLiveOnKeptObjectsNamedAfterThem) {
    EXPECT_EQ(TcpLongNetService::Inst()->GetGameObject()->Name(), "TcpLongNetService");
    EXPECT_EQ(TcpLongChatNetService::Inst()->GetGameObject()->Name(), "TcpLongChatNetService");
    EXPECT_EQ(TcpLongCrossServerNetService::Inst()->GetGameObject()->Name(), "TcpLongCrossServerNetService");
    EXPECT_EQ(UdpLongNetService::Inst()->GetGameObject()->Name(), "UdpLongNetService");
    // Repeated calls return the same service, which is why tests can fetch it again instead of
    // keeping the pointer.
    EXPECT_EQ(TcpLongNetService::Inst(), TcpLongNetService::Inst());
}

TEST_F(ServiceTest, UdpKeepsCommandsForTheFirst5000MsOfAPause) {
    UdpLongNetService* service = UdpLongNetService::Inst();
    std::int64_t now = 1000000;
    // The service reads the time through this function, so the pause limit can be stepped over
    // without waiting. Unlike the TCP services above, UDP takes frames here without isSend being
    // set.
    service->SetLocalClock([&now] { return now; });
    service->OnApplicationPause(true);
    EXPECT_EQ(service->PauseTimer(), 1000000);
    struct Case {
        std::int64_t after;
        bool kept;
    };
    // Time counts from OnApplicationPause(true) and the limit itself is outside: a frame at 4999
    // ms is kept, one at 5000 ms is dropped.
    for (const Case& c : {Case{0, true}, Case{4999, true}, Case{5000, false}, Case{60000, false}}) {
        now = 1000000 + c.after;
        const std::size_t before = service->PendingCount();
        Feed(service, Frame(7, {}));
        EXPECT_EQ(service->PendingCount(), before + (c.kept ? 1 : 0)) << c.after;
    }
    service->OnApplicationPause(false);
    // -1 stands for no pause running.
    EXPECT_EQ(service->PauseTimer(), -1);
    Feed(service, Frame(7, {}));
    // No frame is run in this test, so nothing leaves the queue: the commands at 0 ms, at 4999 ms
    // and after the return make 3.
    EXPECT_EQ(service->PendingCount(), 3u);
}

TEST_F(ServiceTest, UdpNumbersFramesOfId1WhileTheMapBattleLogIsOpen) {
    UdpLongNetService* service = UdpLongNetService::Inst();
    service->SetLuaReceive(net_test::Recorder(received));
    Feed(service, Frame(1, {9}));  // log closed: no serial, the counter stays
    // The counter is read rather than assumed, so the expected serials hold whatever value it
    // starts from.
    const std::int32_t n = service->udpSerial();
    auto logger = OpenLog();
    Bytes datagram;
    for (const Bytes& f : {Frame(1, {1, 1}), Frame(2, {2}), Frame(1, {1}), Frame(1, {1, 1, 1})})
        datagram.insert(datagram.end(), f.begin(), f.end());
    Feed(service, datagram);
    player.RunFrame();
    ASSERT_EQ(received->arrays.size(), 1u);
    std::vector<std::int32_t> serials;
    for (const CmdData& c : received->arrays[0])
        serials.push_back(c.serial);
    // The first 0 belongs to the frame that came while the log was closed, the second to the frame
    // of id 2, which gets no number and uses none up.
    EXPECT_EQ(serials, (std::vector<std::int32_t>{0, n, 0, n + 1, n + 2}));
    EXPECT_EQ(service->udpSerial(), n + 3);
    // The logged size is a running sum over the numbered frames, not the size of one: payloads of
    // 2, 1 and 3 bytes give 2, 3 and 6. The byte of the id 2 frame is left out.
    const std::string text = logger->Text();
    EXPECT_NE(text.find("] 接收到UDP帧数据：udpSerial:" + std::to_string(n) + " size:2 剩余：0\n"),
              std::string::npos);
    EXPECT_NE(text.find("接收到UDP帧数据：udpSerial:" + std::to_string(n + 2) + " size:6 剩余：0"),
              std::string::npos);
}

TEST_F(ServiceTest, UdpWritesTheFrameCountOfEachLoggedHandOver) {
    auto link = std::make_shared<ScriptLog>();
    NetScriptLinks::SetLink(link);
    auto logger = OpenLog();
    UdpLongNetService* service = UdpLongNetService::Inst();
    service->SetLuaReceive(net_test::Recorder(received));
    Bytes datagram = Frame(1, {1, 2, 3});
    const Bytes f2 = Frame(3, {4});
    datagram.insert(datagram.end(), f2.begin(), f2.end());
    Feed(service, datagram);
    engine::LogCapture log;
    player.RunFrame();
    // Both commands are counted, but the size covers the id 1 payload alone: 3 bytes, not 4.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "udp接收到帧数据条数：2   size:3"), 1u);
    EXPECT_NE(logger->Text().find("] cmd 3\n"), std::string::npos);
}

TEST_F(ServiceTest, AMalformedDatagramIsDroppedAlone) {
    UdpLongNetService* service = UdpLongNetService::Inst();
    // A length of 0 cannot even hold the id length field, so the header is refused. The next
    // datagram is decoded from its own first byte and is unaffected.
    Bytes bad{0, 0, 0, 0, 0, 1};
    engine::LogCapture log;
    Feed(service, bad);
    EXPECT_TRUE(log.Contains("网络数据解析错误:"));
    Feed(service, Frame(4, {}));
    EXPECT_EQ(service->PendingCount(), 1u);
}

}  // namespace
