/*
 * Drives the TCP services against a loopback peer and checks framing, event order, closing,
 * reconnecting and timeouts. Connect gives a service the shared recorder, opens the connection and
 * waits for event 20000, so that id precedes the first command in the recorded list. Tests then
 * write raw bytes through the peer and let RunUntil or RunFor pass time until the receive thread's
 * work shows up in the recorder. A frame is a four-byte big-endian length of what follows, a
 * two-byte digit count, the id in decimal digits, then the payload.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "net/socket/tcp_long_net_service.h"
#include "platform/base/debug_log.h"
#include "platform/base/settings.h"
#include "platform/core/time.h"
#include "service_fixture.h"
#include "socket_peer.h"

namespace {

using net_test::Frame;
using net_test::TcpPeer;
using Bytes = std::vector<std::uint8_t>;

class TcpServiceTest : public net_test::PlayerFixture {
public:
    ~TcpServiceTest() override {
        // The unary plus turns each lambda into a plain function pointer; without it the three
        // closures have different types and the list has no common element type.
        for (auto close :
             {+[] { ClientSocketManager::Inst().Close(); }, +[] { ClientSocketChatManager::Inst().Close(); },
              +[] { ClientSocketCrossServerManager::Inst().Close(); }})
            close();
        // Close alone is not enough: a receive thread still running could reach into the recorder
        // while the fixture is being taken down.
        RunUntil([] {
            return ClientSocketManager::Inst().ReceiveThreadCount() == 0 &&
                   ClientSocketChatManager::Inst().ReceiveThreadCount() == 0 &&
                   ClientSocketCrossServerManager::Inst().ReceiveThreadCount() == 0;
        });
    }

    template <class Service>
    Service* Connect(TcpPeer& peer) {
        Service* service = Service::Inst();
        service->SetLuaReceive(net_test::Recorder(received));
        // Counted first because several connections may report to one recorder: the second service
        // of a test waits for two 20000 events, not one.
        const std::size_t before = received->Count(20000);
        service->CreatConnet("127.0.0.1", peer.Port());
        // EXPECT, since the ASSERT macros need a void function; the service is returned even when
        // the connection failed.
        EXPECT_TRUE(peer.Accept());
        EXPECT_TRUE(RunUntil([&] { return received->Count(20000) == before + 1; }));
        return service;
    }

    // Counts connection events too: after Connect the list already holds 20000, so the first
    // command makes it two.
    bool WaitIds(std::size_t count) {
        return RunUntil([&] { return received->Ids().size() >= count; });
    }
    // Public forwarders for PeerClosingMidFrame, a free function that works on the fixture from
    // outside.
    bool RunUntilTrue(const std::function<bool()>& done) { return RunUntil(done); }
    void RunForMs(int ms) { RunFor(ms); }
};

TEST_F(TcpServiceTest, AFrameSplitAtEveryOffsetDecodesTheSame) {
    TcpPeer peer;
    Connect<TcpLongNetService>(peer);
    const Bytes frame = Frame(12, {0xAA, 0xBB, 0xCC});
    // The frame has 11 bytes (4 + 2 + 2 + 3), so cuts 1 to 10 fall inside the length, the digit
    // count, the id and the payload. All rounds share one connection, so bytes left over from one
    // would spoil the next.
    for (std::size_t cut = 1; cut < frame.size(); ++cut) {
        const std::size_t before = received->Ids().size();
        peer.Send(Bytes(frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(cut)));
        RunFor(15);  // more than a receive pass: the first part is read alone
        peer.Send(Bytes(frame.begin() + static_cast<std::ptrdiff_t>(cut), frame.end()));
        ASSERT_TRUE(WaitIds(before + 1)) << cut;
        const CmdData* got = received->Last(12);
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(*got->Data, (Bytes{0xAA, 0xBB, 0xCC})) << cut;
        // The wait ends at "at least one more"; this equality also rules out a frame delivered
        // twice.
        EXPECT_EQ(received->Ids().size(), before + 1) << cut;
    }
}

TEST_F(TcpServiceTest, ThreeFramesInOneWriteReachTheScriptsInOneArray) {
    TcpPeer peer;
    Connect<TcpLongNetService>(peer);
    Bytes burst;
    for (std::int16_t id : {5, 6, 7}) {
        const Bytes f = Frame(id, {static_cast<std::uint8_t>(id)});
        burst.insert(burst.end(), f.begin(), f.end());
    }
    peer.Send(burst);
    // Four ids: the 20000 event and the three commands.
    ASSERT_TRUE(WaitIds(4));
    const std::vector<CmdData>& last = received->arrays.back();
    ASSERT_EQ(last.size(), 3u);
    EXPECT_EQ(last[0].ID, 5);
    EXPECT_EQ(last[1].ID, 6);
    EXPECT_EQ(last[2].ID, 7);
}

TEST_F(TcpServiceTest, ALengthAboveTheCapClosesAtOnce) {
    engine::ScopedSetting cap("net.maxFrameLength", "4096");
    TcpPeer peer;
    Connect<TcpLongNetService>(peer);
    engine::LogCapture log;
    // 0x1001 is 4097, one above the cap of 4096. Only six bytes are sent, so a reader that waited
    // for the whole frame would not close here.
    peer.Send({0, 0, 0x10, 0x01, 0, 1});  // 4097: refused before its bytes come
    ASSERT_TRUE(RunUntil([&] { return received->Count(20002) == 1; }));
    EXPECT_TRUE(log.Contains("网络数据解析错误:"));
    EXPECT_TRUE(peer.SeesClose());
    EXPECT_EQ(TcpLongNetService::Inst()->State(), eNetworkState::Close);
}

TEST_F(TcpServiceTest, FramesBeyondOnePassesCapFollowWithoutNewBytes) {
    TcpPeer peer;
    Connect<TcpLongNetService>(peer);
    Bytes burst;
    // The frames take 23893 bytes: 9 of 7 bytes, 90 of 8, 900 of 9 and 1501 of 10. Nothing is sent
    // after them, so those left over by one pass must be decoded without a new read to prompt it.
    for (std::int16_t id = 1; id <= 2500; ++id) {
        const Bytes f = Frame(id, {});
        burst.insert(burst.end(), f.begin(), f.end());
    }
    Thread_Const::Socket_MapSleep = 200;
    RunFor(220);  // the loop sleeps: the whole write is there for one read
    peer.Send(burst);
    ASSERT_TRUE(RunUntil([&] { return received->Ids().size() >= 2501; }));
    Thread_Const::Socket_MapSleep = 5;
    // Comparing the full list catches a lost, repeated or reordered frame at the border between
    // two passes, which a count would miss.
    std::vector<std::int16_t> want{20000};
    for (std::int16_t id = 1; id <= 2500; ++id)
        want.push_back(id);
    EXPECT_EQ(received->Ids(), want);
}

// Runs the same scenario for a service and the manager that holds its receive buffer: half a
// frame, a close by the peer, then a second connection on the same listener.
template <class Service, class Manager>
void PeerClosingMidFrame(TcpServiceTest& test, net_test::Received& received, Manager& manager) {
    TcpPeer peer;
    Service* service = test.template Connect<Service>(peer);
    const Bytes frame = Frame(9, {1, 2, 3, 4});
    // Seven of 11 bytes: length, digit count and the digit 9, with the payload still missing. Were
    // they kept, the next connection's first four bytes, 0 0 0 5, would complete command 9.
    peer.Send(Bytes(frame.begin(), frame.begin() + 7));
    test.RunForMs(15);
    peer.CloseClient();
    ASSERT_TRUE(test.RunUntilTrue([&] { return received.Count(20002) == 1; }));
    EXPECT_FALSE(service->isSend());

    service->CreatConnet("127.0.0.1", peer.Port());
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(test.RunUntilTrue([&] { return received.Count(20000) == 2; }));
    peer.Send(Frame(10, {7}));
    ASSERT_TRUE(test.RunUntilTrue([&] { return received.Count(10) == 1; }));
    EXPECT_EQ(received.Count(9), 0u);  // the half frame went with its connection
    EXPECT_EQ(*received.Last(10)->Data, Bytes{7});
    // One thread means the first connection's reader has ended and did not stay beside the new
    // one.
    EXPECT_EQ(manager.ReceiveThreadCount(), 1);
}

TEST_F(TcpServiceTest, APeerClosingMidFrameClosesAndTheNextConnectionSeesOnlyItsOwnBytes) {
    PeerClosingMidFrame<TcpLongNetService>(*this, *received, ClientSocketManager::Inst());
}

TEST_F(TcpServiceTest, TheChatBufferIsClearedOnCloseAndConnectToo) {
    PeerClosingMidFrame<TcpLongChatNetService>(*this, *received, ClientSocketChatManager::Inst());
}

TEST_F(TcpServiceTest, ASendWithoutAConnectionIsLoggedAndDropped) {
    TcpPeer peer;
    TcpLongNetService* service = Connect<TcpLongNetService>(peer);
    service->Close();
    // Capturing starts after Close, and no frame runs before the check, so the line must be logged
    // within SendMessage itself.
    engine::LogCapture log;
    service->SendMessage(5, {1});
    EXPECT_TRUE(log.Contains("Socket:Error>>NotConnected"));
    EXPECT_TRUE(peer.SeesClose());
}

TEST_F(TcpServiceTest, ResetConnentReusesTheLastAddress) {
    TcpPeer peer;
    TcpLongNetService* service = Connect<TcpLongNetService>(peer);
    service->Close();
    // Waits until the close is reported, so that the events counted below belong to the second
    // connection.
    ASSERT_TRUE(RunUntil([&] { return received->Count(20002) == 1; }));
    engine::LogCapture log;
    service->ResetConnent();
    // ResetConnent takes no address; an accept on the same listener shows that it used the one
    // given to CreatConnet.
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(RunUntil([&] { return received->Count(20000) == 2; }));
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "断线重连待确认实现"), 1u);
    peer.Send(Frame(3, {}));
    EXPECT_TRUE(RunUntil([&] { return received->Count(3) == 1; }));
}

TEST_F(TcpServiceTest, SendsWaitingBehindTheOneInFlightLeaveFirstInFirstOut) {
    TcpPeer peer;
    TcpLongNetService* service = Connect<TcpLongNetService>(peer);
    // 4 MiB is 4194304 bytes. The peer reads nothing until all four sends are made, so commands 2
    // to 4 have to queue behind this one.
    const Bytes big(4 << 20, 0x42);  // stays in flight while the peer does not read
    service->SendMessage(1, big);
    service->SendMessage(2, {2});
    service->SendMessage(3, {3});
    service->SendMessage(4, {4});
    NetGameSteam steam;
    // Seven bytes of header for a one-digit id, plus the payload: 4194311 for the first frame and
    // 8 for each of the others, 4194335 in all.
    const std::size_t total = (7 + big.size()) + 3 * 8;
    Bytes got = peer.Read(total, 10000);
    ASSERT_EQ(got.size(), total);
    const auto cmds = steam.DecodeAll(got);
    ASSERT_TRUE(cmds);
    ASSERT_EQ(cmds->size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ((*cmds)[i].ID, i + 1);
}

TEST_F(TcpServiceTest, CloseTwiceReportsOneClose) {
    TcpPeer peer;
    TcpLongNetService* service = Connect<TcpLongNetService>(peer);
    service->Close();
    service->Close();
    // A fixed wait, because RunUntil would stop at the first close event and never see a second.
    RunFor(50);
    EXPECT_EQ(received->Count(20002), 1u);
    EXPECT_TRUE(peer.SeesClose());
}

TEST_F(TcpServiceTest, CommandIdRangesOfTheServices) {
    TcpPeer game, chat;
    TcpLongNetService* gameService = Connect<TcpLongNetService>(game);
    TcpLongChatNetService* chatService = Connect<TcpLongChatNetService>(chat);
    engine::LogCapture log;
    gameService->SendMessage(0, {1});
    gameService->SendMessage(-3, {1});
    chatService->SendMessage(0, {1});
    // Exactly one line for id 0 although both services sent it: the game service refuses 0, the
    // chat service accepts it.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "协议错误，cmdId0"), 1u);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "协议错误，cmdId-3"), 1u);
    // Length 4 covers the digit count (2), the digit '0' (1) and the payload (1).
    EXPECT_EQ(chat.Read(8), (Bytes{0, 0, 0, 4, 0, 1, '0', 1}));
    EXPECT_TRUE(game.Read(1, 100).empty());
}

TEST_F(TcpServiceTest, ChatEventsCarryAnEmptyPayload) {
    TcpPeer peer;
    Connect<TcpLongChatNetService>(peer);
    const CmdData* connected = received->Last(20000);
    ASSERT_NE(connected, nullptr);
    // Data must point to an empty payload and not be null, so a receiver can read its size without
    // a check.
    ASSERT_TRUE(connected->Data);
    EXPECT_TRUE(connected->Data->empty());
}

TEST_F(TcpServiceTest, TheCrossServerHeartbeatRoundTripSetsNetDelay) {
    TcpPeer peer;
    TcpLongCrossServerNetService* service = Connect<TcpLongCrossServerNetService>(peer);
    // A value no measurement gives, so a result of 0 or more proves that the reply to 204 wrote
    // it.
    TcpLongCrossServerNetService::NetDelay = -1;
    service->SendMessage(204, {});
    // Nine bytes: 4 + 2 + the three digits of 204, no payload. The peer answers only after the
    // request has arrived.
    ASSERT_EQ(peer.Read(9).size(), 9u);
    peer.Send(Frame(204, {}));
    ASSERT_TRUE(RunUntil([&] { return received->Count(204) == 1; }));
    EXPECT_GE(TcpLongCrossServerNetService::NetDelay.load(), 0);
    EXPECT_LT(TcpLongCrossServerNetService::NetDelay.load(), 5000);
}

TEST_F(TcpServiceTest, AnAddressThatIsNotALiteralFailsAndLeavesTheManagerUsable) {
    TcpLongNetService* service = TcpLongNetService::Inst();
    service->SetLuaReceive(net_test::Recorder(received));
    engine::LogCapture log;
    service->CreatConnet("game.example.com", 9001);
    // The state is Close as soon as the call returns, while event 20001 needs the wait below.
    EXPECT_EQ(service->State(), eNetworkState::Close);
    EXPECT_TRUE(log.Contains("连接失败,错误信息:"));
    ASSERT_TRUE(RunUntil([&] { return received->Count(20001) == 1; }));
    TcpPeer peer;
    Connect<TcpLongNetService>(peer);
    EXPECT_EQ(service->State(), eNetworkState::Connected);
}

TEST_F(TcpServiceTest, AnEmptyAddressConnectsToTheDefaultOne) {
    engine::ScopedSetting address("net.defaultIp", "127.0.0.1");
    TcpPeer peer;
    TcpLongChatNetService* service = TcpLongChatNetService::Inst();
    service->SetLuaReceive(net_test::Recorder(received));
    service->CreatConnet("", peer.Port());
    ASSERT_TRUE(peer.Accept());
    EXPECT_TRUE(RunUntil([&] { return received->Count(20000) == 1; }));
}

TEST_F(TcpServiceTest, ReadsOfMoreThan64KiBGrowTheReadBufferAndTheNextShrinksIt) {
    // Set before Connect, because the buffer size is taken at connect time. With 1 MiB of room and
    // a 60 ms sleep, far more than 64 KiB can pile up for one read.
    Thread_Const::TcpReceiveBufferSize = 1 << 20;
    Thread_Const::Socket_MapSleep = 60;
    TcpPeer peer;
    ClientSocketManager& manager = ClientSocketManager::Inst();
    Connect<TcpLongNetService>(peer);
    std::vector<std::size_t> sizes;  // written on the receive thread, read after it went quiet
    std::atomic<std::size_t> bytes{0};
    manager.SetReceive([&](std::vector<std::uint8_t>& buffer) {
        // Stored before the atomic counter is raised: once the test thread sees the final count,
        // this write is visible to it as well.
        sizes.push_back(manager.netData.size());
        bytes += buffer.size();
        buffer.clear();
    });
    peer.Send(Bytes(200000, 1));
    ASSERT_TRUE(RunUntil([&] { return bytes == 200000; }));
    peer.Send(Bytes(10, 1));
    ASSERT_TRUE(RunUntil([&] { return bytes == 200010; }));
    // The handler captures locals by reference, so it is taken out before they go out of scope.
    manager.SetReceive(nullptr);
    Thread_Const::TcpReceiveBufferSize = 65536;
    ASSERT_GE(sizes.size(), 2u);
    // The last entry belongs to the 10-byte read and is left out; some earlier read must have seen
    // a buffer above 65536.
    EXPECT_GT(*std::max_element(sizes.begin(), sizes.end() - 1), 65536u);
    EXPECT_EQ(sizes.back(), 65536u);
}

// A listener whose queue is full never answers: the attempt ends after 5 s of real time, however
// the game runs.
class ConnectTimeOutTest : public net_test::PlayerFixture {
protected:
    // Each frame advances game time by 0, so a timeout counted in game time would never end.
    ConnectTimeOutTest() : PlayerFixture(engine::Player::Mode::FixedDelta, 0.0f) {}

    template <class Service>
    void Check(const char* message, std::vector<std::int16_t> events) {
        TcpPeer peer(0);
        ASSERT_TRUE(peer.FillBacklog());
        Service* service = Service::Inst();
        service->SetLuaReceive(net_test::Recorder(received));
        engine::LogCapture log;
        // Taken before the attempt begins, so 4.9 s on this clock is at most 4.9 s for the
        // attempt, which must still be open.
        const double start = engine::Time::RealtimeSinceStartup();
        service->CreatConnet("127.0.0.1", peer.Port());
        while (engine::Time::RealtimeSinceStartup() - start < 4.9)
            player.RunFrame();
        EXPECT_TRUE(received->Ids().empty());
        EXPECT_EQ(service->State(), eNetworkState::Connecting);
        // Runs to 5.2 s, leaving 0.2 s after the limit for the timeout to be noticed and its
        // events delivered.
        while (engine::Time::RealtimeSinceStartup() - start < 5.2)
            player.RunFrame();
        EXPECT_EQ(received->Ids(), events) << message;
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, message), 1u);
        EXPECT_EQ(service->State(), eNetworkState::Close);
        RunFor(100);  // the released attempt reports nothing more
        EXPECT_EQ(received->Ids(), events) << message;
    }
};

TEST_F(ConnectTimeOutTest, GameServer) {
    Check<TcpLongNetService>("大地图服务器连接超时", {20002, 20003});
}

// Unlike the other two services, chat reports the close (20002) with no 20003 after it.
TEST_F(ConnectTimeOutTest, Chat) {
    Check<TcpLongChatNetService>("聊天服务器连接超时", {20002});
}

TEST_F(ConnectTimeOutTest, CrossServer) {
    Check<TcpLongCrossServerNetService>("跨服服务器连接超时", {20002, 20003});
}

}  // namespace
