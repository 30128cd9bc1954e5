// The long connections' hot paths: cutting frames out of the receive buffer (against a memcpy of
// the same bytes, with the allocations each frame costs), and frames per second through a service
// over loopback TCP against a plain Asio read of the same bytes.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <new>
#include <thread>
#include <vector>

#include "net/socket/net_game_steam.h"
#include "net/socket/tcp_long_net_service.h"
#include "net/socket/thread_const.h"
#include "platform/core/player.h"

namespace {

std::atomic<std::size_t> g_allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Frames(std::size_t payload, std::size_t count) {
    NetGameSteam steam;
    CmdData cmd;
    cmd.ID = 1234;
    cmd.Data = Bytes(payload, 0x5A);
    Bytes out;
    for (std::size_t i = 0; i < count; ++i) {
        const Bytes f = steam.EnCode(cmd);
        out.insert(out.end(), f.begin(), f.end());
    }
    return out;
}

std::size_t CountFor(std::size_t payload) {
    return payload <= 64 ? 2000 : 16;  // about 1 MiB either way, under the 2001-frame cap
}

void BM_DecodeAll(benchmark::State& state) {
    const auto payload = static_cast<std::size_t>(state.range(0));
    const std::size_t count = CountFor(payload);
    const Bytes source = Frames(payload, count);
    NetGameSteam steam;
    Bytes buffer;
    buffer.reserve(source.size());
    std::size_t allocations = 0, frames = 0;
    for (auto _ : state) {
        buffer.assign(source.begin(), source.end());
        const std::size_t before = g_allocations.load();
        auto cmds = steam.DecodeAll(buffer);
        allocations += g_allocations.load() - before;
        frames += cmds->size();
        benchmark::DoNotOptimize(cmds);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * source.size()));
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_DecodeAll)->Arg(16)->Arg(65536);

// The same refill of the buffer, then one copy of its bytes: what cutting frames can at best cost.
void BM_MemcpySameBytes(benchmark::State& state) {
    const auto payload = static_cast<std::size_t>(state.range(0));
    const Bytes source = Frames(payload, CountFor(payload));
    Bytes buffer, copy(source.size());
    buffer.reserve(source.size());
    for (auto _ : state) {
        buffer.assign(source.begin(), source.end());
        std::memcpy(copy.data(), buffer.data(), buffer.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * source.size()));
}
BENCHMARK(BM_MemcpySameBytes)->Arg(16)->Arg(65536);

// A listener on 127.0.0.1 that writes `bytes` to each connection it accepts, then closes it.
class Writer {
public:
    explicit Writer(const Bytes& bytes) : m_bytes(bytes) {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(m_fd, 4);
        socklen_t len = sizeof a;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
    }
    ~Writer() { ::close(m_fd); }
    std::uint16_t Port() const { return m_port; }
    // Serves one connection on a thread of its own.
    std::thread ServeOne() {
        return std::thread([this] {
            const int c = ::accept(m_fd, nullptr, nullptr);
            std::size_t sent = 0;
            while (sent < m_bytes.size()) {
                const ssize_t n = ::send(c, m_bytes.data() + sent, m_bytes.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<std::size_t>(n);
            }
            // Wait for the reader to finish before closing, so the close is not part of the run.
            char b;
            ::recv(c, &b, 1, 0);
            ::close(c);
        });
    }

private:
    const Bytes& m_bytes;
    int m_fd = -1;
    std::uint16_t m_port = 0;
};

constexpr std::size_t kStreamFrames = 20000;
constexpr std::size_t kStreamPayload = 64;

// Frames reaching the scripts' receive function, with the receive thread sleeping range(0) ms.
void BM_ServiceLoopbackFrames(benchmark::State& state) {
    const Bytes bytes = Frames(kStreamPayload, kStreamFrames);
    Writer writer(bytes);
    engine::Player::Settings settings;
    settings.mode = engine::Player::Mode::RealTime;
    engine::Player player(settings);
    Thread_Const::Socket_MapSleep = static_cast<std::int32_t>(state.range(0));
    TcpLongNetService* service = TcpLongNetService::Inst();
    auto got = std::make_shared<std::size_t>(0);
    service->SetLuaReceive(NetReceive::FromCallable([got](const std::vector<CmdData>& cmds) {
        for (const CmdData& c : cmds)
            *got += c.ID == 1234;
    }));
    for (auto _ : state) {
        *got = 0;
        std::thread serve = writer.ServeOne();
        const auto start = std::chrono::steady_clock::now();
        service->CreatConnet("127.0.0.1", writer.Port());
        while (*got < kStreamFrames)
            player.RunFrame();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        service->Close();
        serve.join();
        player.RunFrame();
    }
    Thread_Const::Socket_MapSleep = 30;
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(kStreamFrames * state.iterations()),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ServiceLoopbackFrames)
    ->Arg(30)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The same bytes read with a plain blocking Asio read.
void BM_PlainAsioLoopbackRead(benchmark::State& state) {
    const Bytes bytes = Frames(kStreamPayload, kStreamFrames);
    Writer writer(bytes);
    boost::asio::io_context io;
    Bytes into(bytes.size());
    for (auto _ : state) {
        std::thread serve = writer.ServeOne();
        const auto start = std::chrono::steady_clock::now();
        boost::asio::ip::tcp::socket socket(io);
        socket.connect({boost::asio::ip::make_address("127.0.0.1"), writer.Port()});
        boost::asio::read(socket, boost::asio::buffer(into));
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        socket.close();
        serve.join();
    }
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(kStreamFrames * state.iterations()),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlainAsioLoopbackRead)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
