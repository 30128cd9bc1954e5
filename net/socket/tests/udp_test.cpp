/*
 * Exercises the UDP service against loopback peers: what goes into a datagram, who is listened to,
 * and how datagrams are kept apart. Open points the service at a peer and sends a first datagram,
 * since no connected event exists to wait for; its source port is where peers send their replies.
 * The manager's receive thread reads them, and RunUntil or RunFor lets the decoded commands reach
 * the recorder. Unlike TCP, no bytes carry over from one datagram to the next.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <vector>

#include "net/socket/udp_long_net_service.h"
#include "platform/base/debug_log.h"
#include "service_fixture.h"
#include "socket_peer.h"

namespace {

using net_test::Frame;
using net_test::UdpPeer;
using Bytes = std::vector<std::uint8_t>;

class UdpTest : public net_test::PlayerFixture {
protected:
    ~UdpTest() override {
        // The reader must have ended before the recorder it delivers to is destroyed with the
        // fixture.
        ClientSocketUdpManager::Inst().Close();
        RunUntil([] { return ClientSocketUdpManager::Inst().ReceiveThreadCount() == 0; });
    }
    // Opens the service towards the peer and learns the client's port from a first datagram.
    std::uint16_t Open(UdpLongNetService* service, UdpPeer& peer) {
        service->SetLuaReceive(net_test::Recorder(received));
        service->CreatConnet("127.0.0.1", peer.Port());
        // Id 0 is allowed over UDP. Receiving this datagram here also means the test's next
        // Receive gets the test's own first command.
        service->SendMessage(0, {});
        const auto hello = peer.Receive();
        EXPECT_TRUE(hello);
        // Port 0 stands for failure, as a function with a return value cannot use ASSERT.
        return hello ? hello->second : 0;
    }
};

TEST_F(UdpTest, SendsEachCommandAsOneDatagramAndRefusesOnlyNegativeIds) {
    UdpPeer peer;
    UdpLongNetService* service = UdpLongNetService::Inst();
    Open(service, peer);
    service->SendMessage(12, {0xAA, 0xBB, 0xCC});
    const auto got = peer.Receive();
    ASSERT_TRUE(got);
    // Length 7 is the digit count (2), the digits '1' and '2' (2) and the payload (3).
    EXPECT_EQ(got->first, (Bytes{0, 0, 0, 7, 0, 2, '1', '2', 0xAA, 0xBB, 0xCC}));
    engine::LogCapture log;
    service->SendMessage(-1, {1});
    EXPECT_TRUE(log.Contains("协议错误，cmdId-1"));
    EXPECT_FALSE(peer.Receive(100));
    // A refused id affects that one send; the service stays open.
    EXPECT_EQ(service->State(), eNetworkState::Connected);
}

TEST_F(UdpTest, OnlyTheServerIsHeardAndABadDatagramSpoilsNoOther) {
    UdpPeer server, stranger;
    UdpLongNetService* service = UdpLongNetService::Inst();
    const std::uint16_t client = Open(service, server);
    // Sent before the valid frame, so that the stranger's datagram and the broken one are already
    // waiting when command 5 arrives.
    stranger.SendTo(client, Frame(66, {}));
    // A length of 40 means 44 bytes in all, and 7 are here. If the reader waited for the other 37,
    // it would swallow the next datagram.
    server.SendTo(client, {0, 0, 0, 40, 0, 1, '5'});  // announces more than the datagram holds
    server.SendTo(client, Frame(5, {5}));
    ASSERT_TRUE(RunUntil([&] { return received->Count(5) == 1; }));
    // Gives a command that should have been ignored time to show up before the list is compared.
    RunFor(30);
    EXPECT_EQ(received->Ids(), (std::vector<std::int16_t>{5}));
    EXPECT_TRUE(received->arrays.empty() || received->Ids().size() == 1);
}

TEST_F(UdpTest, TenDatagramsAreReadInOnePassEachHandedOverAlone) {
    UdpPeer server;
    ClientSocketUdpManager& manager = ClientSocketUdpManager::Inst();
    UdpLongNetService* service = UdpLongNetService::Inst();
    const std::uint16_t client = Open(service, server);
    std::mutex lock;
    std::vector<std::chrono::steady_clock::time_point> handed;
    std::vector<std::size_t> sizes;
    // The handler leaves the buffer as it is, so the recorded sizes would grow if datagrams were
    // appended to one another.
    manager.SetReceive([&](std::vector<std::uint8_t>& buffer) {
        std::lock_guard guard(lock);
        handed.push_back(std::chrono::steady_clock::now());
        sizes.push_back(buffer.size());
    });
    Thread_Const::Socket_UdpSleep = 300;
    RunFor(320);  // the loop is now in its long sleep
    for (std::int16_t id = 1; id <= 10; ++id)
        server.SendTo(client, Frame(id, {}));
    ASSERT_TRUE(RunUntil([&] {
        std::lock_guard guard(lock);
        return handed.size() == 10;
    }));
    // Removed before the lock and the vectors it refers to go out of scope.
    manager.SetReceive(nullptr);
    Thread_Const::Socket_UdpSleep = 5;
    std::lock_guard guard(lock);
    // One datagram per pass would spread ten over nine sleeps of 300 ms, 2700 ms; under 100 ms
    // they came in a single pass.
    EXPECT_LT(handed.back() - handed.front(), std::chrono::milliseconds(100));
    // Sizes follow the ids in order: 7 bytes for 1 to 9 and 8 bytes for 10.
    for (std::size_t i = 0; i < sizes.size(); ++i)
        EXPECT_EQ(sizes[i], Frame(static_cast<std::int16_t>(i + 1), {}).size());
}

TEST_F(UdpTest, ASecondAddressWhileOpenUsesTheSameSocket) {
    UdpPeer first, second;
    UdpLongNetService* service = UdpLongNetService::Inst();
    const std::uint16_t client = Open(service, first);
    service->CreatConnet("127.0.0.1", second.Port());
    service->SendMessage(3, {});
    const auto got = second.Receive();
    ASSERT_TRUE(got);
    // The same source port as before shows that only the target changed and no new socket was
    // opened.
    EXPECT_EQ(got->second, client);
    EXPECT_EQ(ClientSocketUdpManager::Inst().ReceiveThreadCount(), 1);
    // And what the first one sends is no longer the server's.
    first.SendTo(client, Frame(8, {}));
    // Sent after the first peer's datagram, so command 9 serves as the marker: once it is in, 8
    // has had its chance.
    second.SendTo(client, Frame(9, {}));
    ASSERT_TRUE(RunUntil([&] { return received->Count(9) == 1; }));
    EXPECT_EQ(received->Count(8), 0u);
}

TEST_F(UdpTest, SendAfterCloseSendsNothingAndReopeningKeepsOneReader) {
    UdpPeer server;
    UdpLongNetService* service = UdpLongNetService::Inst();
    Open(service, server);
    service->Close();
    service->SendMessage(4, {});
    EXPECT_FALSE(server.Receive(100));
    EXPECT_EQ(service->State(), eNetworkState::Close);
    const std::uint16_t client = Open(service, server);
    // Closing and reopening must not leave the earlier reader running beside the new one.
    EXPECT_EQ(ClientSocketUdpManager::Inst().ReceiveThreadCount(), 1);
    server.SendTo(client, Frame(6, {}));
    EXPECT_TRUE(RunUntil([&] { return received->Count(6) == 1; }));
    EXPECT_EQ(received->Count(20000) + received->Count(20002), 0u);  // no connection events
}

TEST_F(UdpTest, EveryFrameOfADatagramIsDeliveredBeyondOnePassesCap) {
    UdpPeer server;
    UdpLongNetService* service = UdpLongNetService::Inst();
    const std::uint16_t client = Open(service, server);
    Bytes datagram;
    // 23893 bytes in total, within what one UDP datagram over IPv4 can carry (65507).
    for (std::int16_t id = 1; id <= 2500; ++id) {
        const Bytes f = Frame(id, {});
        datagram.insert(datagram.end(), f.begin(), f.end());
    }
    engine::LogCapture log;
    server.SendTo(client, datagram);
    ASSERT_TRUE(RunUntil([&] { return received->Ids().size() >= 2500; }));
    std::vector<std::int16_t> want(2500);
    for (std::size_t i = 0; i < want.size(); ++i)
        want[i] = static_cast<std::int16_t>(i + 1);
    EXPECT_EQ(received->Ids(), want);
    EXPECT_FALSE(log.Contains("dropped"));

    // A frame that runs past its datagram goes with it, and says so.
    Bytes split = Frame(7001, {});
    const Bytes whole = Frame(7002, {1, 2, 3});
    // Ten bytes of a whole frame 7001, then 12 of the 13 bytes of 7002; those 12 are the count in
    // the log line.
    split.insert(split.end(), whole.begin(), whole.end() - 1);
    server.SendTo(client, split);
    ASSERT_TRUE(RunUntil([&] { return received->Count(7001) == 1; }));
    ASSERT_TRUE(
        RunUntil([&] { return log.Contains("udp datagram: 12 bytes that hold no whole frame dropped"); }));
    // The missing byte arrives by itself. Had the 12 been kept, it would complete 7002.
    server.SendTo(client, Bytes{whole.back()});
    RunFor(30);
    EXPECT_EQ(received->Count(7002), 0u);
}

}  // namespace
