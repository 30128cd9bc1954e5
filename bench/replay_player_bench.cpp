// The replay player on the unthinned 3-minute recording (500 objects, 60 ticks a second): the load
// (gunzip, read, CombineEvent, the per-object key lists and the pre-load tasks) in MB/s of raw
// stream with its peak of live heap, beside zlib inflating the same file and a memcpy; and
// playback frames of 500 replayed objects, at 60 frames a second and with 1 s clock jumps, in ms
// per frame.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

#include "bench/three_minute_recording.h"
#include "foundation/base/debug.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "replay/replay_file.h"
#include "replay/replay_manager.h"
#include "replay/replay_object.h"

// Live heap bytes, with a resettable peak: each block carries its size in front of it.
namespace {
std::atomic<std::int64_t> g_live{0};
std::atomic<std::int64_t> g_peak{0};
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* Take(std::size_t n) {
    auto* p = static_cast<unsigned char*>(std::malloc(n + kHeader));
    if (!p) throw std::bad_alloc();
    std::memcpy(p, &n, sizeof n);
    const std::int64_t live = g_live.fetch_add(static_cast<std::int64_t>(n)) + static_cast<std::int64_t>(n);
    std::int64_t peak = g_peak.load();
    while (live > peak && !g_peak.compare_exchange_weak(peak, live)) {
    }
    return p + kHeader;
}

void Give(void* q) noexcept {
    if (!q) return;
    auto* p = static_cast<unsigned char*>(q) - kHeader;
    std::size_t n = 0;
    std::memcpy(&n, p, sizeof n);
    g_live.fetch_sub(static_cast<std::int64_t>(n));
    std::free(p);
}
}  // namespace

void* operator new(std::size_t n) {
    return Take(n);
}
void* operator new[](std::size_t n) {
    return Take(n);
}
void operator delete(void* p) noexcept {
    Give(p);
}
void operator delete[](void* p) noexcept {
    Give(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Give(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Give(p);
}

namespace {

const std::vector<std::uint8_t>& Raw() {
    static const std::vector<std::uint8_t> raw =
        ReplayFile::WriteRaw(bench_recording::ThreeMinuteRecording());
    return raw;
}

const std::vector<std::uint8_t>& Gzip() {
    static const std::vector<std::uint8_t> gz =
        ReplayFile::WriteGzip(bench_recording::ThreeMinuteRecording());
    return gz;
}

// Bytes and the peak of live heap above what was live before the run.
void Count(benchmark::State& state, std::int64_t base) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(Raw().size()));
    state.counters["raw_MB"] = static_cast<double>(Raw().size()) / 1e6;
    state.counters["gzip_MB"] = static_cast<double>(Gzip().size()) / 1e6;
    state.counters["peak_MB"] = static_cast<double>(g_peak.load() - base) / 1e6;
}

std::int64_t ResetPeak() {
    Raw();
    Gzip();  // the shared recording and its files are made before any measure
    const std::int64_t live = g_live.load();
    g_peak.store(live);
    return live;
}

void Quiet() {
    Rw::Tool::Debug::SetTag(0, false);  // the player's trace lines are off while measured
}

void StartWithoutScene() {
    ReplayManager::SetSceneEntry([](const std::string&, const std::function<void()>&) {});
}

void BM_Load(benchmark::State& state) {
    Gzip();
    StartWithoutScene();
    const std::int64_t base = ResetPeak();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReplayManager::StartReplay(Gzip()));
        state.PauseTiming();
        ReplayManager::Reset();  // frees the replay before the next load
        StartWithoutScene();
        state.ResumeTiming();
    }
    Count(state, base);
}

void BM_ZlibInflate(benchmark::State& state) {
    const auto& gz = Gzip();
    const std::int64_t base = ResetPeak();
    std::vector<std::uint8_t> out(Raw().size());
    for (auto _ : state) {
        z_stream z{};
        inflateInit2(&z, 16 + MAX_WBITS);
        z.next_in = const_cast<Bytef*>(gz.data());
        z.avail_in = static_cast<uInt>(gz.size());
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(out.size());
        benchmark::DoNotOptimize(inflate(&z, Z_FINISH));
        inflateEnd(&z);
    }
    Count(state, base);
}

void BM_Memcpy(benchmark::State& state) {
    const auto& raw = Raw();
    const std::int64_t base = ResetPeak();
    std::vector<std::uint8_t> out(raw.size());
    for (auto _ : state) {
        std::memcpy(out.data(), raw.data(), raw.size());
        benchmark::ClobberMemory();
    }
    Count(state, base);
}

// A playing replay with its 500 objects filed and handed their keys.
void Begin() {
    ReplayManager::Reset();
    ReplayManager::SetSceneEntry([](const std::string&, const std::function<void()>& loaded) { loaded(); });
    ReplayManager::StartReplay(Gzip());
    Quiet();
    for (int o = 0; o < bench_recording::kObjects; ++o) {
        engine::GameObject* go = engine::GameObject::Create("o");
        ReplayManager::SetIndex(*ReplayObject::Alloc(go), static_cast<std::uint16_t>(30001 + o), "o");
    }
}

void Playback(benchmark::State& state, double frameSeconds) {
    engine::Player::Settings settings;
    settings.fixedDeltaTime = frameSeconds;
    settings.maximumDeltaTime = 1.0;
    std::optional<engine::Player> player(std::in_place, settings);
    Begin();
    for (auto _ : state) {
        player->RunFrame();
        if (!ReplayManager::HasNextFrame()) {
            state.PauseTiming();
            ReplayManager::Exit();
            player->RunFrames(2);
            Begin();
            state.ResumeTiming();
        }
    }
    ReplayManager::Reset();
    player.reset();
    state.counters["objects"] = bench_recording::kObjects;
}

void BM_Playback60fps(benchmark::State& state) {
    Playback(state, 1.0 / 60.0);
}

void BM_PlaybackOneSecondJumps(benchmark::State& state) {
    Playback(state, 1.0);
}

}  // namespace

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ZlibInflate)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Playback60fps)->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_PlaybackOneSecondJumps)->Unit(benchmark::kMillisecond)->Iterations(120);
BENCHMARK_MAIN();
