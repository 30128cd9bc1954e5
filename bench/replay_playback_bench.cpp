// The demo battle's replay played back headless, as --replay plays it: frames per second of the
// playback and the handler dispatch per recorded event, beside the live demo battle's frames per
// second in the same binary. The replay is recorded once from the live battle of seed 1.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include <unistd.h>

#include "app/gameclient/battle_run.h"
#include "bench/bench_paths.h"
#include "platform/base/application.h"
#include "platform/core/player.h"
#include "replay/record_manager.h"
#include "replay/record_object.h"
#include "replay/replay_data.h"
#include "replay/replay_event.h"
#include "replay/replay_frame.h"
#include "replay/replay_manager.h"
#include "replay/replay_object_event.h"

namespace {

constexpr double kMaxPlaybackSeconds = 900.0;

// The replays folder lives beside the data folder: a scratch one for this process.
void UseScratchData() {
    static const bool set = [] {
        const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("rw-bench-replay-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "data");
        engine::Application::SetDataPath((dir / "data").string());
        return true;
    }();
    (void)set;
}

const std::vector<std::uint8_t>& DemoReplay() {
    static const std::vector<std::uint8_t> bytes = [] {
        UseScratchData();
        std::vector<std::uint8_t> saved;
        gameclient::BattleRunOptions options;
        options.beforeFight = [] {
            RecordManager::is_record = true;
            RecordObject::ClearIndex();
            RecordManager::NewRecord(0, "bench", 1, "Map11");
        };
        options.afterFight = [&saved] {
            RecordManager::EndRecord([&saved](const std::string&, std::span<const std::uint8_t> data, float) {
                saved.assign(data.begin(), data.end());
            });
            RecordManager::is_record = false;
        };
        gameclient::RunFreshStageBattle(bench::DemoContentDir(), options);
        return saved;
    }();
    return bytes;
}

// Plays the replay in a fresh session until "GameOver"; `afterLastFrame` runs once every stored
// frame has been taken (the objects of the battle still in the player's table).
std::int64_t Playback(const std::function<void()>& afterLastFrame) {
    const std::vector<std::uint8_t>& bytes = DemoReplay();
    std::int64_t frames = 0;
    gameclient::BattleRunOptions options;
    options.instead = [&](engine::Player& player) {
        if (!ReplayManager::StartReplay(bytes)) return;
        const auto limit = static_cast<std::int64_t>(kMaxPlaybackSeconds / options.fixedDt);
        bool drained = false;
        for (; frames < limit && ReplayManager::counts().game_over == 0; ++frames) {
            player.RunFrame();
            if (!drained && ReplayManager::counts().frames_played > 0 && !ReplayManager::HasNextFrame()) {
                drained = true;
                if (afterLastFrame) afterLastFrame();
            }
        }
        ReplayManager::Exit();
    };
    gameclient::RunFreshStageBattle(bench::DemoContentDir(), options);
    return frames;
}

void BM_LiveDemoBattle(benchmark::State& state) {
    std::int64_t frames = 0;
    for (auto _ : state) {
        gameclient::BattleRunOptions options;
        const gameclient::BattleOutcome outcome =
            gameclient::RunFreshStageBattle(bench::DemoContentDir(), options);
        frames += outcome.frames;
        benchmark::DoNotOptimize(outcome.digest);
    }
    state.counters["framesPerSecond"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LiveDemoBattle)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReplayPlayback(benchmark::State& state) {
    DemoReplay();
    std::int64_t frames = 0;
    for (auto _ : state)
        frames += Playback({});
    state.counters["framesPerSecond"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["framesPerPlayback"] =
        benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_ReplayPlayback)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every recorded event but End (a timer start) handed to its handler again, frame by frame, as
// PlayFrame hands it, against the objects the playback made; later passes meet what earlier ones
// left (recycled placeholders, ended objects), as a long playback does.
void BM_HandlerDispatch(benchmark::State& state) {
    DemoReplay();
    std::int64_t events = 0;
    double seconds = 0;
    std::int64_t passes = 0;
    for (auto _ : state) {
        Playback([&] {
            const ReplayData* data = ReplayManager::data();
            if (!data) return;
            for (int pass = 0; pass < 20; ++pass) {
                const auto start = std::chrono::steady_clock::now();
                for (const ReplayFrame& f : data->frames)
                    for (const auto& e : f.combine_events) {
                        if (auto global = std::dynamic_pointer_cast<ReplayEventSingle>(e)) {
                            if (global->evt == ReplayEventKind::End) continue;
                            ReplayManager::PlayEvent(global, ReplayManager::strategy());
                        } else if (const auto* object = dynamic_cast<const ReplayObjectEventBase*>(e.get())) {
                            ReplayManager::PlayObjectEvent(*object);
                        } else {
                            continue;
                        }
                        ++events;
                    }
                seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                ++passes;
            }
        });
    }
    state.counters["nsPerEvent"] = events > 0 ? seconds * 1e9 / static_cast<double>(events) : 0.0;
    state.counters["eventsPerPass"] =
        passes > 0 ? static_cast<double>(events) / static_cast<double>(passes) : 0.0;
}
BENCHMARK(BM_HandlerDispatch)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
