// The map battles' frame sync: a room catching up a 12,000-frame backlog of 5 state changes a
// frame (counters: frames run per wall second as a multiple of real time, 20 frames a second,
// beside the 4 frames a tick of the catch-up at one tick per 50 ms); and 10^5 state changes filed
// by ReceiveStateSync (10 % of them late), against a plain map insert and a vector append.

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include "config/data_manager.h"
#include "config/generated/records/buildings.h"
#include "platform/core/player.h"
#include "worldmap/battle/map_battle_config.h"
#include "worldmap/battle/map_battle_controller.h"
#include "worldmap/battle/worldmap_battle.h"

namespace {

// At 20 frames a second this is 600 seconds of play, and with 5 changes a frame 60,000 changes.
constexpr int kSyncBenchBacklog = 12000;
constexpr int kSyncBenchPerFrame = 5;
constexpr int kSyncBenchReceives = 100000;

// The static local runs the body once per process, however many benchmarks call it. It puts a
// one-row list in place of the buildings data and sets the 50 ms frame that the 20 frames a second
// rest on.
void SyncBenchSetup() {
    static const bool done = [] {
        WorldmapBattle::Startup();
        auto rows = std::make_shared<DataIndex::RowList<::buildings>>();
        auto b = std::make_unique<::buildings>();
        b->Id = 9502;
        b->type = 8;
        b->subtype = 2;
        rows->push_back(std::move(b));
        DataManager::Instance().buildingsData = rows;
        MapBattleConfig::SetFrameTime(50);
        return true;
    }();
    (void)done;
}

// The frame number goes in twice, as the change's own index and inside the move.
StateSync SyncBenchMove(std::int32_t frame, std::int32_t unit) {
    StateSync s;
    s.fightRoomId = 1;
    s.frameIndex = frame;
    s.syncType = SyncType::Move;
    s.moveResponse = MoveResponse{unit, 1.0f, {{1.0f, 2.0f}, {3.0f, 4.0f}}, frame, 0};
    return s;
}

// Opens room 1, joins it with five objects and returns the room the controller then holds. The
// objects have indexes 0 to 4, the same range the benchmarks use for the `unit` of their moves.
BattleLogic* SyncBenchRoom(MapBattleController& c) {
    FightingStartResponse start;
    start.fightRoomId = 1;
    start.fightType = 3;
    c.ReceiveFovGround(start);
    FightRoomInfoResponse info;
    info.fightRoomId = 1;
    for (int i = 0; i < kSyncBenchPerFrame; ++i) {
        AddObjectResponse o;
        o.index = i;
        o.formationInfo = {FormationInfo{1, "", 1, 10, 100}};
        info.objects.push_back(o);
    }
    c.ReceiveJoInRoom(&info);
    return c.GetBattleLogic(1);
}

void BM_CatchUpBacklog(benchmark::State& state) {
    SyncBenchSetup();
    engine::Player player;
    MapBattleController& c = MapBattleController::Instance();
    double frames = 0.0;
    double seconds = 0.0;
    for (auto _ : state) {
        // Building the room and filing its backlog stay outside both clocks, the benchmark's and
        // the steady_clock sum below.
        state.PauseTiming();
        c.DoStartController();
        BattleLogic* room = SyncBenchRoom(c);
        // The first frame anchors 10 behind; the rest wait as the backlog.
        for (int f = 10; f < 10 + kSyncBenchBacklog; ++f)
            for (int u = 0; u < kSyncBenchPerFrame; ++u)
                c.ReceiveStateSync(SyncBenchMove(f, u));
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        // Read before the loop so that the frames really played can be counted as a difference.
        // The loop stops with a few frames left, so the backlog's size would be the wrong number.
        const std::int32_t first = room->logicNet().frameIndex;
        // Runs until the room is fewer than MinValidFrame frames behind the newest one received.
        // How many frames one FrameUpdate plays is not assumed.
        while (room->logicNet().frameRecIndex - room->logicNet().frameIndex >= MapBattleConfig::MinValidFrame)
            room->FrameUpdate();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        frames += room->logicNet().frameIndex - first;
        state.PauseTiming();
        c.DoEndController();
        state.ResumeTiming();
    }
    // Both sums cover all iterations of the run. For example, 12,000 frames in 0.5 s would give
    // 24,000 a second, which is 1,200 times real time.
    state.counters["frames_per_s"] = frames / seconds;
    state.counters["x_real_time"] = frames / seconds / 20.0;
    // A fixed value, not a measurement, shown beside the others for comparison.
    state.counters["x_catch_up_ticks"] = 4.0;  // 4 frames a 50 ms tick
    c.Destroy();
}
BENCHMARK(BM_CatchUpBacklog)->Unit(benchmark::kMillisecond);

void BM_ReceiveStateSync(benchmark::State& state) {
    SyncBenchSetup();
    engine::Player player;
    MapBattleController& c = MapBattleController::Instance();
    for (auto _ : state) {
        state.PauseTiming();
        c.DoStartController();
        BattleLogic* room = SyncBenchRoom(c);
        c.ReceiveStateSync(SyncBenchMove(20010, 0));  // plays from 20,000
        state.ResumeTiming();
        // Taken once, so the timed loop calls the room's own receiver and leaves out the
        // controller's way to it.
        BattleNetWar& net = room->logicNet();
        // On-time frames rise by one every five changes: i = 0 gives 20010, i = 10 gives 20012,
        // and the last is 40009. Late ones spread over 19004 to 20000, as i = 9 gives 19991.
        for (int i = 0; i < kSyncBenchReceives; ++i) {
            // Every tenth change is for a frame the client has passed.
            const std::int32_t frame = i % 10 == 9 ? 20000 - i % 997 : 20010 + i / 5;
            net.ReceiveStateSync(SyncBenchMove(frame, i % kSyncBenchPerFrame));
        }
        // Ending the controller is kept out of the time, as its start was.
        state.PauseTiming();
        c.DoEndController();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSyncBenchReceives);
    c.Destroy();
}
BENCHMARK(BM_ReceiveStateSync)->Unit(benchmark::kMillisecond);

// Files the same sequence of frames and builds each change in the loop as well, so that cost is
// common to both sides. Here the map's destruction at the end of each iteration is timed.
void BM_MapInsertBaseline(benchmark::State& state) {
    for (auto _ : state) {
        std::map<std::int32_t, std::vector<StateSync>> frames;
        for (int i = 0; i < kSyncBenchReceives; ++i) {
            const std::int32_t frame = i % 10 == 9 ? 20000 - i % 997 : 20010 + i / 5;
            frames[frame].push_back(SyncBenchMove(frame, i % kSyncBenchPerFrame));
        }
        benchmark::DoNotOptimize(frames);
    }
    state.SetItemsProcessed(state.iterations() * kSyncBenchReceives);
}
BENCHMARK(BM_MapInsertBaseline)->Unit(benchmark::kMillisecond);

void BM_AppendBaseline(benchmark::State& state) {
    for (auto _ : state) {
        // Nothing is reserved, so the vector's regrowth is part of the time; frames are neither
        // sorted nor grouped.
        std::vector<StateSync> all;
        for (int i = 0; i < kSyncBenchReceives; ++i) {
            const std::int32_t frame = i % 10 == 9 ? 20000 - i % 997 : 20010 + i / 5;
            all.push_back(SyncBenchMove(frame, i % kSyncBenchPerFrame));
        }
        benchmark::DoNotOptimize(all);
    }
    state.SetItemsProcessed(state.iterations() * kSyncBenchReceives);
}
BENCHMARK(BM_AppendBaseline)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
