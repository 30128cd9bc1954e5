// The recorder's costs. A battle frame of 500 moving units at 60 ticks a second with recording on
// (each unit's recorded-object component packs three keys a tick) against the same frame with it
// off; the off-state hook of a call site against the call site without it; and the save of an
// unthinned 3-minute recording (500 objects, a position, rotation and scale key each a tick, the
// replay file benchmark's data): thinning, the serializer stream and gzip timed apart, beside zlib
// level 6 and a memcpy of the same bytes. Byte rates are MB/s of raw stream.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstring>
#include <memory>
#include <vector>

#include "battle/units/i_replay_links.h"
#include "bench/three_minute_recording.h"
#include "foundation/serialize/byte_stream.h"
#include "foundation/serialize/gzip_stream.h"
#include "foundation/serialize/serialize_binary.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "replay/record_manager.h"
#include "replay/record_object.h"
#include "replay/replay_file.h"
#include "replay/replay_serialize.h"
#include "replay/replay_startup.h"

namespace {

constexpr int kUnits = 500;
constexpr int kFramesPerRun = 600;  // 10 s of battle at 60 ticks a second
using bench_recording::kTicks;

// A unit that walks and turns a little every frame, as a marching battle unit does.
class Walker : public engine::MonoBehaviour {
public:
    float phase = 0;
    void Update() override {
        phase += 1.0f / 60.0f;
        engine::Transform* t = GetGameObject()->GetTransform();
        t->SetPosition(t->Position() + engine::Vector3{0.02f, 0.0f, 0.05f});
        t->SetRotation(engine::Quaternion::Euler(0.0f, phase * 10.0f, 0.0f));
    }
};

void RunBattleFrames(benchmark::State& state, bool record) {
    engine::Player::Settings settings;
    settings.fixedDeltaTime = 1.0 / 60.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto player = std::make_unique<engine::Player>(settings);
        ReplayStartup::Startup();
        std::vector<engine::GameObject*> units;
        for (int i = 0; i < kUnits; ++i) {
            engine::GameObject* g = engine::GameObject::Create("unit");
            g->AddComponent<Walker>();
            units.push_back(g);
        }
        if (record) {
            RecordManager::is_record = true;
            RecordObject::ClearIndex();
            RecordManager::NewRecord(0, "bench", 1, "Map11");
            for (engine::GameObject* g : units)
                RecordManager::SetRecord(g, true);
        }
        player->RunFrames(1);
        state.ResumeTiming();
        IReplayLinks& seam = BattleLinks::Replay();
        for (int f = 0; f < kFramesPerRun; ++f) {
            // What the battle records each tick beside the transforms: an animator change.
            engine::GameObject* g = units[static_cast<std::size_t>(f % kUnits)];
            seam.RecordObjectEvent([g]() -> std::optional<RecordedByteEvent> {
                return RecordedByteEvent{g, RecordedEventKind::AnimatorSpeed, 25};
            });
            player->RunFrames(1);
        }
        state.PauseTiming();
        RecordManager::is_record = false;
        ReplayStartup::Reset();
        player.reset();
        state.ResumeTiming();
    }
    // Time per iteration / frames: the counter reads as frames a second.
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(kFramesPerRun), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_BattleFrameRecordingOff(benchmark::State& state) {
    RunBattleFrames(state, false);
}
void BM_BattleFrameRecordingOn(benchmark::State& state) {
    RunBattleFrames(state, true);
}

// One call site, a thousand times: the hook with recording off, and the site without a hook.
constexpr int kCalls = 1000;

void BM_HookOff(benchmark::State& state) {
    engine::Player player;
    ReplayStartup::Startup();
    engine::GameObject* g = engine::GameObject::Create("unit");
    IReplayLinks& seam = BattleLinks::Replay();
    for (auto _ : state) {
        for (int i = 0; i < kCalls; ++i) {
            seam.RecordObjectEvent([g, i]() -> std::optional<RecordedByteEvent> {
                return RecordedByteEvent{g, RecordedEventKind::AnimatorSpeed, static_cast<std::uint8_t>(i)};
            });
            benchmark::ClobberMemory();
        }
    }
    ReplayStartup::Reset();
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kCalls);
}

void BM_NoHook(benchmark::State& state) {
    for (auto _ : state) {
        for (int i = 0; i < kCalls; ++i) {
            benchmark::DoNotOptimize(i);
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kCalls);
}

// --- saving

const ReplayData& Recording() {
    return bench_recording::ThreeMinuteRecording();
}

const std::vector<std::uint8_t>& RawUnthinned() {
    static const std::vector<std::uint8_t> raw = ReplayFile::WriteRaw(Recording());
    return raw;
}

const ReplayData& Thinned() {
    static const ReplayData data = [] {
        ReplayData d = Recording();
        d.ShirkKeys();
        return d;
    }();
    return data;
}

const std::vector<std::uint8_t>& RawThinned() {
    static const std::vector<std::uint8_t> raw = ReplayFile::WriteRaw(Thinned());
    return raw;
}

// The recordings are made once, before any timing.
void Warm() {
    (void)RawUnthinned();
    (void)RawThinned();
}

void Rate(benchmark::State& state, const std::vector<std::uint8_t>& raw) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(raw.size()));
    state.counters["raw_MB"] = static_cast<double>(raw.size()) / 1e6;
}

void BM_SaveThinning(benchmark::State& state) {
    Warm();
    std::int64_t removed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto copy = std::make_unique<ReplayData>(Recording());
        state.ResumeTiming();
        copy->ShirkKeys();
        state.PauseTiming();
        removed = 0;
        for (const ReplayFrame& f : copy->frames)
            removed += f.remove_keys;
        copy.reset();
        state.ResumeTiming();
    }
    Rate(state, RawUnthinned());
    state.counters["keys_removed_pct"] = 100.0 * static_cast<double>(removed) / (3.0 * kUnits * kTicks);
}

// Takes the stream and keeps nothing: the serializer's own cost.
class NullOutput : public Rw::Serialize::OutputStream {
public:
    std::size_t bytes = 0;
    void Write(const std::uint8_t*, std::size_t n) override { bytes += n; }
};

void BM_SaveSerialize(benchmark::State& state) {
    Warm();
    ReplaySerialize::Regist();
    for (auto _ : state) {
        NullOutput out;
        Rw::Serialize::SerializeBinary::Deserialize(Thinned(), nullptr, out);
        benchmark::DoNotOptimize(out.bytes);
    }
    Rate(state, RawThinned());
}

// The replay file's own writer over the same replay (the same bytes as the serializer's).
void BM_SaveWriteRaw(benchmark::State& state) {
    Warm();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReplayFile::WriteRaw(Thinned()));
    Rate(state, RawThinned());
}

void BM_SaveGzip(benchmark::State& state) {
    Warm();
    const auto& raw = RawThinned();
    std::size_t packed = 0;
    for (auto _ : state) {
        Rw::Serialize::MemoryOutputStream memory;
        Rw::Serialize::GzipOutputStream gz(memory);
        gz.Write(raw.data(), raw.size());
        gz.Close();
        packed = memory.Bytes().size();
        benchmark::DoNotOptimize(packed);
    }
    Rate(state, raw);
    state.counters["gzip_MB"] = static_cast<double>(packed) / 1e6;
}

// Serializer and gzip together, as Save streams them (no thinning, no file).
void BM_SaveBytes(benchmark::State& state) {
    Warm();
    for (auto _ : state)
        benchmark::DoNotOptimize(Thinned().SaveBytes());
    Rate(state, RawThinned());
}

void BM_SaveWhole(benchmark::State& state) {
    Warm();
    for (auto _ : state) {
        state.PauseTiming();
        auto copy = std::make_unique<ReplayData>(Recording());
        state.ResumeTiming();
        copy->ShirkKeys();
        benchmark::DoNotOptimize(copy->SaveBytes());
        state.PauseTiming();
        copy.reset();
        state.ResumeTiming();
    }
    Rate(state, RawUnthinned());
}

void BM_Zlib6(benchmark::State& state) {
    Warm();
    const auto& raw = RawThinned();
    std::vector<std::uint8_t> out(compressBound(static_cast<uLong>(raw.size())));
    for (auto _ : state) {
        uLongf n = static_cast<uLongf>(out.size());
        compress2(out.data(), &n, raw.data(), static_cast<uLong>(raw.size()), 6);
        benchmark::DoNotOptimize(n);
    }
    Rate(state, raw);
}

void BM_Memcpy(benchmark::State& state) {
    Warm();
    const auto& raw = RawThinned();
    std::vector<std::uint8_t> out(raw.size());
    for (auto _ : state) {
        std::memcpy(out.data(), raw.data(), raw.size());
        benchmark::ClobberMemory();
    }
    Rate(state, raw);
}

}  // namespace

BENCHMARK(BM_BattleFrameRecordingOff)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BattleFrameRecordingOn)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_HookOff)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NoHook)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveThinning)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_SaveSerialize)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveWriteRaw)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveGzip)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveBytes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveWhole)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Zlib6)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_MAIN();
