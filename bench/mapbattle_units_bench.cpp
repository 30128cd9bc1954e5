// The map units: one world-map frame of 20 fight rooms of 150 moving units each, every room
// catching up 4 logic frames, and 300 walking marches (counter: ms a frame), against as many plain
// virtual calls; and the sorting registry ranking 1,000 units against one std::sort of them.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "config/data_manager.h"
#include "config/generated/records/buildings.h"
#include "platform/core/player.h"
#include "worldmap/battle/map_battle_config.h"
#include "worldmap/battle/map_battle_controller.h"
#include "worldmap/battle/unit_control_modules.h"
#include "worldmap/battle/worldmap_battle.h"

namespace {

// Together these give 20 * 150 * 4 + 300 = 12,300 unit steps a frame, the items count of both
// frame benchmarks.
constexpr int kUnitsBenchRooms = 20;
constexpr int kUnitsBenchPerRoom = 150;
constexpr int kUnitsBenchMarches = 300;
constexpr int kUnitsBenchCatchUp = 4;
constexpr int kUnitsBenchSorted = 1000;

// Runs its body once per process through the static local: the battle startup, a buildings list of
// a single row, and a frame time of 50.
void UnitsBenchSetup() {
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

// A long path, so that no unit stops during the run.
std::vector<Position2D> UnitsBenchPath(float x) {
    // Two legs of 1,000 each, first along x and then along the second axis, starting at the given
    // x.
    return {{x, 0.0f}, {x + 1000.0f, 0.0f}, {x + 1000.0f, 1000.0f}};
}

// Fills the controller with rooms 1 to 20 and marches 1 to 300, sets them walking, and returns the
// rooms as plain pointers obtained from the controller.
std::vector<BattleLogic*> UnitsBenchRooms(MapBattleController& c) {
    std::vector<BattleLogic*> rooms;
    for (int r = 1; r <= kUnitsBenchRooms; ++r) {
        FightingStartResponse start;
        start.fightRoomId = r;
        start.fightType = 3;
        c.ReceiveFovGround(start);
        FightRoomInfoResponse info;
        info.fightRoomId = r;
        for (int i = 0; i < kUnitsBenchPerRoom; ++i) {
            AddObjectResponse o;
            o.index = i + 1;
            o.speed = 0.5f;
            o.roleId = i;
            o.initHp = o.maxHp = 1000 + i;
            o.formationInfo = {FormationInfo{1, "", 1, 10, 100}};
            info.objects.push_back(o);
        }
        c.ReceiveJoInRoom(&info);
        BattleLogic* room = c.GetBattleLogic(r);
        // The paths can be given only after the join, as it is the joined room's controls that are
        // walked here. Each unit starts at its own index, so unit 7 sets off from x = 7.
        room->ControlMgr().ForeachControls([](UnitControl& u) {
            u.GetModule<MoveControlModlue>()->StartMove(UnitsBenchPath(static_cast<float>(u.index())));
        });
        rooms.push_back(room);
    }
    for (int m = 1; m <= kUnitsBenchMarches; ++m) {
        LegionPlayerVO vo;
        vo.troopsId = m;
        vo.speed = 0.5f;
        vo.formationInfo = {FormationInfo{1, "", 1, 10, 100}};
        c.AddLegionPlayer(vo);
        // Marches are looked up under the negated troops id, so troop 7 is control -7. One that is
        // not found is passed over.
        if (UnitControl* legion = c.March().ControlMgr().GetControlById(-m))
            legion->GetModule<MoveControlModlue>()->StartMove(UnitsBenchPath(static_cast<float>(m)));
    }
    return rooms;
}

void BM_UnitsFrame(benchmark::State& state) {
    UnitsBenchSetup();
    engine::Player player;
    MapBattleController& c = MapBattleController::Instance();
    c.DoStartController();
    // All rooms and marches are made before the loop and kept through it, so an iteration times
    // only the stepping.
    const std::vector<BattleLogic*> rooms = UnitsBenchRooms(c);
    const float dt = MapBattleConfig::LOOP_INTERVAL;
    for (auto _ : state) {
        // Marches step once a frame, while each room below steps four times as if catching up.
        c.March().FrameUpdate(dt);
        for (BattleLogic* room : rooms)
            for (int f = 0; f < kUnitsBenchCatchUp; ++f)
                room->ControlMgr().FrameUpdate(dt);
    }
    state.SetItemsProcessed(state.iterations() * (kUnitsBenchRooms * kUnitsBenchPerRoom * kUnitsBenchCatchUp +
                                                  kUnitsBenchMarches));
    // The room pointers came from the controller, so they are not used from here on.
    c.DoEndController();
    c.Destroy();
}
BENCHMARK(BM_UnitsFrame)->Unit(benchmark::kMillisecond);

// The floor: one virtual call a unit step, each moving a point.
class UnitsBenchStepper {
public:
    // The units are deleted through pointers to this base, which needs a virtual destructor.
    virtual ~UnitsBenchStepper() = default;
    virtual void Step(float dt) = 0;
};
class UnitsBenchPoint : public UnitsBenchStepper {
public:
    void Step(float dt) override { x += dt * speed; }
    float x = 0.0f;
    float speed = 10.0f;
};

void BM_UnitsVirtualBaseline(benchmark::State& state) {
    std::vector<std::unique_ptr<UnitsBenchStepper>> units;
    // Makes 3,300 objects. The first 300 stand for the marches and step once an iteration; the
    // other 3,000 step four times, which makes the same 12,300 calls.
    for (int i = 0; i < kUnitsBenchRooms * kUnitsBenchPerRoom + kUnitsBenchMarches; ++i)
        units.push_back(std::make_unique<UnitsBenchPoint>());
    const std::size_t marches = kUnitsBenchMarches;
    for (auto _ : state) {
        for (std::size_t i = 0; i < marches; ++i)
            units[i]->Step(0.05f);
        for (int f = 0; f < kUnitsBenchCatchUp; ++f)
            for (std::size_t i = marches; i < units.size(); ++i)
                units[i]->Step(0.05f);
        // Makes the compiler take the memory as observed, so the writes to `x` cannot be dropped
        // as unused.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * (kUnitsBenchRooms * kUnitsBenchPerRoom * kUnitsBenchCatchUp +
                                                  kUnitsBenchMarches));
}
BENCHMARK(BM_UnitsVirtualBaseline)->Unit(benchmark::kMillisecond);

void BM_SortControl(benchmark::State& state) {
    UnitsBenchSetup();
    engine::Player player;
    // A static setting, so it outlasts this benchmark; the value lies below the 1,000 units added.
    MBattleData::AllControlMaxCount = 400;
    UnitSortControlMgr units(nullptr);
    // The same seed and the same draws as in BM_SortBaseline, so both work on the same 1,000
    // numbers: hit points here, strengths there.
    std::mt19937 random(7);
    for (int i = 0; i < kUnitsBenchSorted; ++i) {
        BattleArmyInfo info;
        info.index = i + 1;
        info.roleId = 100 + i;
        info.maxHp = info.initHp = static_cast<std::int64_t>(random() % 100000);
        info.formationInfo = {FormationInfo{1, "", 1, 10, 100}};
        units.AddControl(nullptr, info);
    }
    // Copied before the first sort. Without putting it back, each iteration after the first would
    // get a list that had already been sorted.
    const std::vector<UnitComparison> unsorted = units.comparisonList;
    for (auto _ : state) {
        state.PauseTiming();
        units.comparisonList = unsorted;
        state.ResumeTiming();
        units.SortControl();
    }
    state.SetItemsProcessed(state.iterations() * kUnitsBenchSorted);
    // Releases the units while the player still exists, since the player is declared earlier and
    // destroyed later.
    units.OnRelease();
}
BENCHMARK(BM_SortControl)->Unit(benchmark::kMicrosecond);

void BM_SortBaseline(benchmark::State& state) {
    std::mt19937 random(7);
    std::vector<UnitComparison> unsorted;
    for (int i = 0; i < kUnitsBenchSorted; ++i)
        unsorted.push_back({i + 1, 100 + i, 0.0f, static_cast<std::int64_t>(random() % 100000), false});
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh copy each time, made with the timer stopped, so that std::sort never meets its
        // own output.
        std::vector<UnitComparison> list = unsorted;
        state.ResumeTiming();
        // Strongest first. std::sort is not stable, so units of equal strength may come out in
        // either order.
        std::sort(list.begin(), list.end(),
                  [](const UnitComparison& a, const UnitComparison& b) { return a.strength > b.strength; });
        benchmark::DoNotOptimize(list);
    }
    state.SetItemsProcessed(state.iterations() * kUnitsBenchSorted);
}
BENCHMARK(BM_SortBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
