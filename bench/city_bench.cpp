// The city's hot paths. A count-down's tick (remaining time, the float32 time text, the text and
// slider entries of its widget) 1000 times, against std::to_chars of the same four fields. A frame
// of the wall-build drag while a building is held (the camera's ray, the move and FindPos over 30
// positions) against one bare ray cast through the same pointer.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "city/city.h"
#include "config/data_manager.h"
#include "config/generated/records/map_innerarea.h"
#include "config/generated/records/worldMapRes.h"
#include "foundation/mono/timer_service.h"
#include "platform/anim/position_constraint.h"
#include "platform/base/layer_mask.h"
#include "platform/base/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/math/quaternion.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "util/ui_widget.h"
#include "worldmap/elements/base/element_pos_tramsform.h"
#include "worldmap/elements/base/rhombus_tool.h"

namespace {

void BM_CountDownTicks(benchmark::State& state) {
    engine::Player player;
    engine::GameObject* go = engine::GameObject::Create("TimeDownWindow");
    engine::GameObject* toggled = engine::GameObject::Create("Toggled");
    toggled->GetTransform()->SetParent(go->GetTransform(), false);
    auto* widget = go->AddComponent<UIWidget>();
    // Entries are bound in a fixed order, and the null keeps the third place filled so that the
    // constraint and the slider come fourth and fifth.
    widget->Bind(toggled->GetTransform());
    widget->Bind(go->AddComponent<engine::Text>());
    widget->Bind(nullptr);
    widget->Bind(go->AddComponent<engine::PositionConstraint>());
    widget->Bind(go->AddComponent<engine::Slider>());
    auto* count = go->AddComponent<TimeDownComponent>();
    // Taken in milliseconds, the end time set below lies 8,700,000 s ahead: 100 days are 8,640,000
    // s, and the remaining 60,000 s are 16 hours and 40 minutes. These are the fields 100, 16, 40
    // and 0 that the to_chars case writes. The total of 9,000,000 s is larger than the time left,
    // so the count-down is already part of the way through.
    const std::int64_t now = TimerService::Inst()->serverTime();
    // 100 days and a bit: every field has digits to write.
    count->OnSetData(9000000.0f, now + 8'700'000'000);
    for (auto _ : state) {
        // A batch of 1000 ticks makes the cost of the benchmark loop itself negligible, and the
        // item count is scaled to match.
        for (int i = 0; i < 1000; ++i)
            count->Leep();
        // The text is looked at once per batch, after the last tick has written it.
        benchmark::DoNotOptimize(go->GetComponent<engine::Text>()->text().data());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_CountDownTicks);

void BM_CountDownFieldsToChars(benchmark::State& state) {
    char buffer[64];
    // Kept in a variable that DoNotOptimize touches after each batch, so the compiler cannot treat
    // it as the constant 100 and work out the digits in advance.
    std::int32_t days = 100;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            // Writing restarts at the front for each text. The result is "100:16:40:00:", 13
            // characters with a trailing colon and no terminator, well within the 64 bytes.
            char* p = buffer;
            for (std::int32_t v : {days, 16, 40, 0}) {
                // Pads to two digits: 0 becomes "00", while 16 and 100 are written as they are.
                if (v < 10) *p++ = '0';
                p = std::to_chars(p, buffer + sizeof buffer, v).ptr;
                *p++ = ':';
            }
            benchmark::DoNotOptimize(buffer);
            // Forces the characters to be really stored, so that a text is not skipped because the
            // next one overwrites it.
            benchmark::ClobberMemory();
        }
        benchmark::DoNotOptimize(days);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_CountDownFieldsToChars);

struct WallScene {
    engine::Camera* camera = nullptr;
    WallBuildDrag* drag = nullptr;
    WallBuildPosController* positions = nullptr;
};

// 30 positions in a row under a camera looking down, a building held above position 1.
WallScene MakeWallScene() {
    // Screen and input state is global, so it is put back to its defaults before the scene relies
    // on it; a pointer position left by another case would otherwise carry over.
    engine::Screen::Reset();
    engine::Input::Reset();
    WallScene scene;
    engine::GameObject* eye = engine::GameObject::Create("Wall Camera");
    // The row runs from x = 0 to x = 290, so x = 145 puts the camera over its middle, 60 units
    // above the ground. The turn of 90 degrees about x points it straight down.
    eye->GetTransform()->SetPosition({145.0f, 60.0f, 0.0f});
    eye->GetTransform()->SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    scene.camera = eye->AddComponent<engine::Camera>();
    scene.camera->SetOrthographic(true);
    // The outer edge of the last box is 149 units from the middle of the row, which a size of 160
    // exceeds.
    scene.camera->SetOrthographicSize(160.0f);
    scene.drag = eye->AddComponent<WallBuildDrag>();
    engine::GameObject* root = engine::GameObject::Create("WallBuildPos");
    engine::GameObject* pos = engine::GameObject::Create("Pos");
    pos->GetTransform()->SetParent(root->GetTransform(), false);
    for (int i = 1; i <= 30; ++i) {
        engine::GameObject* p = engine::GameObject::Create("Pos" + std::to_string(i));
        p->GetTransform()->SetParent(pos->GetTransform(), false);
        // Position i stands at x = (i - 1) * 10, so position 1 is at 0 and position 30 at 290, the
        // point both wall cases aim at.
        p->GetTransform()->SetPosition({static_cast<float>(i - 1) * 10.0f, 0.0f, 0.0f});
        // Boxes 8 wide on a spacing of 10 leave gaps of 2; the last one spans x = 286 to 294. They
        // have no height, so a ray meets them at ground level.
        p->AddComponent<engine::BoxCollider>()->SetSize({8.0f, 0.0f, 8.0f});
        p->AddComponent<WallBuildPos>()->posId = i;
    }
    // Added last, when all 30 positions already hang below root.
    scene.positions = root->AddComponent<WallBuildPosController>();
    return scene;
}

void BM_WallDragFrame(benchmark::State& state) {
    engine::Player player;
    WallScene scene = MakeWallScene();
    player.RunFrame();  // the controller and the drag start
    engine::GameObject* model = engine::GameObject::Create("Building");
    // The drag is armed by hand after the frame in which the scripts start, and the loop then
    // calls MouseDrag directly, so no other per-frame work is timed.
    scene.drag->SetCanDrag(true);
    scene.drag->dragObj = model->AddComponent<WallBuild>();
    // Over the last position: FindPos walks all 30.
    engine::Input::SetMousePosition(scene.camera->WorldToScreenPoint({290.0f, 0.0f, 0.0f}));
    // The pointer stays put between iterations, so the building is dragged to the same spot each
    // time and the cost does not vary with the position.
    for (auto _ : state) {
        scene.drag->MouseDrag();
        benchmark::DoNotOptimize(scene.drag->nowPos.Get());
    }
}
BENCHMARK(BM_WallDragFrame);

void BM_WallDragBareRay(benchmark::State& state) {
    engine::Player player;
    WallScene scene = MakeWallScene();
    player.RunFrame();
    // The screen point is worked out once, outside the timing. Turning it into a ray stays inside,
    // because the drag has to do that each frame as well.
    const engine::Vector3 screen = scene.camera->WorldToScreenPoint({290.0f, 0.0f, 0.0f});
    for (auto _ : state) {
        engine::RaycastHit hit;
        // The camera is 60 units up, so a reach of 100 is enough to get to the boxes on the
        // ground.
        const bool got = engine::Physics::Raycast(scene.camera->ScreenPointToRay(screen), hit, 100.0f);
        benchmark::DoNotOptimize(got);
        // The hit point is kept as well as the result, so filling in the hit cannot be optimised
        // away.
        benchmark::DoNotOptimize(hit.point);
    }
}
BENCHMARK(BM_WallDragBareRay);

// --- the inner city ------------------------------------------------------------------------------

constexpr std::int32_t kBenchArea = 9100;
constexpr std::int32_t kBenchRes = 9101;

// An area of radius 20 (cell 1) and a 4 x 4 footprint row; the grid plane under "Mc_CityLine".
void InnerCityRows() {
    auto& dm = DataManager::Instance();
    auto areas = std::make_shared<DataIndex::RowList<::map_innerarea>>();
    // Two areas with equal radius and width, so a benchmark can switch between them and get the
    // same amount of work from either.
    for (std::int32_t id : {kBenchArea, kBenchArea + 1}) {
        auto area = std::make_unique<::map_innerarea>();
        area->Id = id;
        area->radius = 20;
        area->width = 40.0f;
        areas->push_back(std::move(area));
    }
    // The data manager is shared by all cases, so the list and its dictionary are replaced
    // together; entries left in the dictionary could still belong to the rows of an earlier case.
    // The resource rows below are handled the same way.
    dm.innerAreaData = areas;
    dm.innerAreaDict = {};
    auto res = std::make_shared<DataIndex::RowList<::worldMapRes>>();
    auto row = std::make_unique<::worldMapRes>();
    row->Id = kBenchRes;
    row->width = 4;
    row->height = 4;
    res->push_back(std::move(row));
    dm.worldMapResData = res;
    dm.worldMapResDict = {};
    engine::LayerMask::SetLayerName(8, "WorldMap");
    engine::GameObject* line = engine::GameObject::Create("Mc_CityLine");
    engine::GameObject* plan = engine::GameObject::Create("City_Plan(Clone)");
    plan->GetTransform()->SetParent(line->GetTransform(), false);
    // The layer number has to agree with the name registered above and with the mask 1 << 8 of the
    // bare casts, or the rays would pass the plane by.
    plan->SetLayer(8);
    // The box reaches 100 units either side of the origin, and its top lies at y = 0.1.
    plan->AddComponent<engine::BoxCollider>()->SetSize({200.0f, 0.2f, 200.0f});
}

// 40 buildings of 4 x 4 cells on a radius-20 grid.
InnerCityController::CityList InnerCityBuildings() {
    InnerCityController::CityList list;
    // One transform helper is shared by all 40 buildings.
    auto transform = std::make_shared<ElementPosTramsform>();
    for (int i = 0; i < 40; ++i) {
        auto city = std::make_unique<InternalCity>(transform);
        auto data = std::make_shared<InternalCityData>();
        data->Setindex(i + 1);
        // The resource id names the 4 x 4 row, so InnerCityRows has to run before the buildings
        // are made.
        data->SetWorldMapResId(kBenchRes);
        city->Init(data);
        city->SetCityArea(kBenchArea, false);
        // Eight buildings to a row, 4 apart in x and 8 apart in z: i = 0 stands at (-16, -16), i =
        // 7 at (12, -16), i = 8 at (-16, -8) and i = 39 at (12, 16).
        city->SetInternalGridPos({-16 + (i % 8) * 4, -16 + (i / 8) * 8});
        list.push_back(std::move(city));
    }
    return list;
}

void BM_InnerCityDragStep(benchmark::State& state) {
    engine::Player player;
    InnerCityRows();
    InnerCityController::CityList list = InnerCityBuildings();
    InnerCityController& c = InnerCityController::Instance();
    // The controller is given a pointer to the local list, which therefore has to stay in place
    // while SlotNotUsed is called.
    c.Init({}, &list, kBenchArea);
    for (auto _ : state) {
        // An output of the call, reset for each iteration so that an earlier answer cannot be
        // mistaken for the new one.
        bool valid = false;
        // A free spot between the rows: every building is tested, then every cell.
        InternalCity* blocker = c.SlotNotUsed(0, 3, 4, 4, false, valid);
        benchmark::DoNotOptimize(blocker);
        benchmark::DoNotOptimize(valid);
    }
}
BENCHMARK(BM_InnerCityDragStep);

void BM_InnerCityHashSetLookups(benchmark::State& state) {
    engine::Player player;
    InnerCityRows();
    InnerCityController::CityList list = InnerCityBuildings();
    // The cells of all buildings go into one set, filled before the timing starts. The controller
    // is not involved: the buildings already know the cells they occupy.
    std::unordered_set<std::int64_t> occupied;
    for (const auto& city : list)
        occupied.insert(city->occupys().begin(), city->occupys().end());
    std::vector<std::int64_t> footprint;
    // The same spot and size as in the drag step, turned into cell codes once, so the loop times
    // nothing but the lookups.
    RhombusTool::TryOccupyLogicCode(footprint, 0, 3, 4, 4);
    for (auto _ : state) {
        int hits = 0;
        for (std::int64_t code : footprint)
            hits += static_cast<int>(occupied.count(code));
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_InnerCityHashSetLookups);

void BM_InnerCityScan(benchmark::State& state) {
    engine::Player player;
    InnerCityRows();
    // Without buildings, the time of Init goes into the scan of the area rather than into occupied
    // cells.
    InnerCityController::CityList none;
    InnerCityController& c = InnerCityController::Instance();
    std::int32_t area = kBenchArea;
    for (auto _ : state) {
        // The switch comes before the call, so the first Init gets kBenchArea + 1 and the next one
        // kBenchArea, and so on in turn.
        area = area == kBenchArea ? kBenchArea + 1 : kBenchArea;  // a new area scans again
        c.Init({}, &none, area);
        benchmark::DoNotOptimize(c.validVecList().size());
    }
    // The factors are the cells of the radius-20 grid, the same 3362 that the bare casts visit, so
    // the two rates can be compared directly.
    state.SetItemsProcessed(state.iterations() * 41 * 82);
}
BENCHMARK(BM_InnerCityScan)->Unit(benchmark::kMillisecond);

void BM_InnerCityBareCasts(benchmark::State& state) {
    engine::Player player;
    InnerCityRows();
    const int mask = 1 << 8;
    for (auto _ : state) {
        std::size_t hits = 0;
        // Both bounds are inclusive: x from -21 to 19 gives 41 values and z from -40 to 41 gives
        // 82.
        for (int x = -21; x <= 19; ++x)
            for (int z = -40; z <= 41; ++z) {
                const engine::Vector3 g = RhombusTool::LogicToGrid(x, z);
                // A ray starts at y = 10 and goes straight down, so it meets the top of the plane
                // after 9.9 units, far inside its reach of 300.
                hits += engine::Physics::RaycastAll(engine::Ray{{g.x, 10.0f, g.z}, {0.0f, -1.0f, 0.0f}},
                                                    300.0f, mask)
                            .size();
            }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * 41 * 82);
}
BENCHMARK(BM_InnerCityBareCasts)->Unit(benchmark::kMillisecond);

struct TriggerBench {
    std::vector<CityTriger*> triggers;
    std::vector<std::pair<int, int>> pairs;  // the overlaps, by trigger number
};

// 200 triggers in a row, each overlapping its 4 nearest neighbours (2 each side).
TriggerBench MakeTriggers() {
    TriggerBench b;
    std::vector<engine::BoxCollider*> boxes;
    for (int i = 0; i < 200; ++i) {
        engine::GameObject* go = engine::GameObject::Create("T" + std::to_string(i));
        boxes.push_back(go->AddComponent<engine::BoxCollider>());
        auto* t = go->AddComponent<CityTriger>();
        t->showObject = engine::GameObject::Create("S" + std::to_string(i));
        // The first argument cycles through 0 to 6. Neighbours at most 2 apart never get the same
        // value, so no overlapping pair is tied on it.
        t->Init(i % 7, true);
        b.triggers.push_back(t);
    }
    for (int i = 0; i < 200; ++i)
        for (int d : {-2, -1, 1, 2})
            if (i + d >= 0 && i + d < 200) {
                // The overlap is reported by hand, so no physics step is needed. Both directions
                // are entered, once from each side, and the ends of the row have fewer neighbours:
                // 200 * 4 less 6 leaves 794 pairs.
                b.triggers[i]->OnTriggerEnter(boxes[i + d]);
                b.pairs.emplace_back(i, i + d);
            }
    return b;
}

void BM_InnerCityTriggerFrame(benchmark::State& state) {
    engine::Player player;
    TriggerBench b = MakeTriggers();
    for (auto _ : state) {
        // The overlaps do not change between iterations, so this times a frame in which nothing
        // enters or leaves.
        for (CityTriger* t : b.triggers)
            t->CheckBuildShow();
        benchmark::DoNotOptimize(b.triggers.front()->CanShow());
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_InnerCityTriggerFrame);

void BM_InnerCityTriggerPairsLoop(benchmark::State& state) {
    engine::Player player;
    TriggerBench b = MakeTriggers();
    std::vector<std::int32_t> priority;
    // Priorities are read once, outside the timing, leaving the loop with plain array reads.
    for (CityTriger* t : b.triggers)
        priority.push_back(t->Priority());
    // Bytes rather than bool, because std::vector<bool> packs its bits and has no data() to hand
    // to DoNotOptimize.
    std::vector<char> hidden(200);
    for (auto _ : state) {
        // The loop below only ever sets flags, so they have to be cleared first. A trigger is
        // hidden as soon as one neighbour has a lower number: 3 is hidden by 1, but not by 4 or by
        // another 3.
        std::fill(hidden.begin(), hidden.end(), 0);
        for (const auto& [a, other] : b.pairs)
            if (priority[other] < priority[a]) hidden[a] = 1;
        benchmark::DoNotOptimize(hidden.data());
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_InnerCityTriggerPairsLoop);

}  // namespace

// The tips and icon cases have no main of their own. Their BENCHMARK lines register them during
// static initialisation, so they run from here once linked in.
BENCHMARK_MAIN();
