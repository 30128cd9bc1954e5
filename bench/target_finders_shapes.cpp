// The shape target search's areas (sphere, sector, forward rectangle) for 100 casters over 1000
// units (500 a side) by its three paths: the grid finders, the quad trees (hang-up path) and a
// brute-force scan of every enemy with the same rule and the same shape test.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "battle/targeting/battle_targeting_startup.h"
#include "battle/targeting/fast_find_target_mgr.h"
#include "battle/targeting/faster_find_target_mgr.h"
#include "battle/targeting/find_target_mgr.h"
#include "battle/targeting/form_type.h"
#include "battle/targeting/index_table.h"
#include "battle/targeting/target_filters.h"
#include "battle/units/battle_units_startup.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/fake_character.h"
#include "battle/units/i_battle_flow_links.h"
#include "bench/grid_fighter.h"
#include "bench/target_finders_field.h"
#include "platform/base/layer_mask.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/physics/nav_mesh.h"

namespace {

using bench::kPerSide;
using bench::kRight;
using engine::Vector3;
using Units = FindTargetMgr::Units;

// Builds one seeded battle per benchmark and times repeated area searches made by the first 100
// units of the hero side. ShapeBattle prepares the flow, the walkable floor, the quad tree and
// both sides before the timed loop starts, and its destructor takes them down again before the
// next benchmark builds its own. Search goes through FindTargetMgr, with the flow's flag and the
// hangUp argument choosing the path, while Brute goes straight over the enemy list. Nothing here
// moves a unit once it is placed, so each iteration asks the same searches again.
constexpr int kSoldierLayer = 8;
constexpr int kEnemyLayer = 9;

// The project's layers are named once, before any search reads them: the layer numbers are read
// once a process, as the game reads them once its project settings are in place.
const bool kLayersNamed = [] {
    engine::LayerMask::SetLayerName(kSoldierLayer, "Soldier");
    engine::LayerMask::SetLayerName(kEnemyLayer, "Enemy");
    return true;
}();
constexpr int kCasters = 100;

using ShapeFighter = bench::GridFighter;

// Gives fixed answers about the battle, apart from IsUseFastAI, which returns whatever fastAI
// holds at the moment it is asked.
class ShapeFlow : public IBattleFlowLinks {
public:
    bool HasGameCtrl() const override { return true; }
    std::string curMapName() const override { return "BenchMap"; }
    bool IsUseFastAI() const override { return fastAI; }
    bool fastAI = false;
};

// A random spot of the field the grid covers.
Vector3 Spot() {
    // Braces evaluate left to right, so x is drawn before z and a given seed leads to one layout.
    return Vector3{IndexTable::baseOriginX + engine::Random::Range(0.0f, 60.0f), 0.0f,
                   IndexTable::baseOriginZ + engine::Random::Range(0.0f, 180.0f)};
}

struct ShapeBattle {
    explicit ShapeBattle(bool grid) : player(bench::BattleFrames()) {
        (void)kLayersNamed;
        BattleUnits::Startup();
        BattleTargeting::Startup();
        // Set before SetFlow, so whoever reads the flow through the links finds the choice already
        // made.
        flow->fastAI = grid;
        BattleLinks::SetFlow(flow);
        // Seeded after both startups, so any draws they make cannot shift the spots, and each
        // battle starts drawing from the same state.
        engine::Random::InitState(11);
        // The walkable floor (and so the trees' box) a little beyond the field.
        const float x0 = IndexTable::baseOriginX - 2;
        const float z0 = IndexTable::baseOriginZ - 2;
        // Measured from the base origin, the corners run from -2 to 62 in x and from -2 to 182 in
        // z, a margin of 2 around the 60 by 180 that Spot covers. The two triangles below share
        // the diagonal from corner 0 to corner 2.
        const std::vector<Vector3> v{
            {x0, 0, z0}, {x0, 0, z0 + 184}, {x0 + 64, 0, z0 + 184}, {x0 + 64, 0, z0}};
        const std::vector<int> t{0, 1, 2, 0, 2, 3};
        engine::NavMesh::AddNavMeshData(engine::NavMeshData::Build(v, t));
        // Reads the nav mesh, so the floor must be added first; the tree fetched below must in
        // turn be built before units are inserted.
        FastFindTargetMgr::BuildGridTreeByNavMesh();
        IndexTable::InitIndexTable(49, 49);
        FastFindTargetMgr::Tree* tree = FastFindTargetMgr::GetFastQuadTree(enFastQuadTreeClassify::Battle);
        for (int side = 0; side < 2; ++side)
            for (int i = 0; i < kPerSide; ++i) {
                auto* go = engine::GameObject::Create("fighter");
                go->SetLayer(side == 0 ? kSoldierLayer : kEnemyLayer);
                go->GetTransform()->SetPosition(Spot());
                auto* unit = FakeBehaviourManager::AddComponent<ShapeFighter>(go);
                unit->hero = side == 0;
                // Slots repeat every 49 units: on the hero side unit 0 gets slot 1, unit 48 slot
                // 49 and unit 49 slot 1 again. The enemy side has the same numbers shifted by
                // enemySlotStart, so the sides do not share slots.
                unit->slotId = 1 + i % 49 + (side == 0 ? 0 : IndexTable::enemySlotStart);
                // Units 0, 49, 98 and so on up to 490 get type 1, which makes 11 on each side; the
                // other 489 get type 2.
                unit->SetCharacterType(i % 49 == 0 ? 1 : 2);
                unit->SetForward(Vector3{0, 0, side == 0 ? 1.0f : -1.0f});
                // Inserted last, once position, layer, side, slot and type are all set. One
                // insertion is enough because the units then stand still.
                tree->Insert(*unit);
                (side == 0 ? heroes : enemies).push_back(unit);
            }
    }
    ~ShapeBattle() {
        // The vectors hold plain pointers, so the units are destroyed explicitly, and while the
        // targeting and unit systems are still up; the resets follow in the reverse order of the
        // startups.
        for (ShapeFighter* unit : heroes)
            engine::Object::DestroyImmediate(unit->GameObject());
        for (ShapeFighter* unit : enemies)
            engine::Object::DestroyImmediate(unit->GameObject());
        engine::NavMesh::RemoveAllNavMeshData();
        BattleTargeting::Reset();
        BattleUnits::Reset();
    }

    engine::Player player;
    std::shared_ptr<ShapeFlow> flow = std::make_shared<ShapeFlow>();
    std::vector<ShapeFighter*> heroes;
    std::vector<ShapeFighter*> enemies;
    const FindTargetRangeType filter = FindTargetRangeType::Parse(std::string_view("1&1|2&0"));
};

const Vector3 kAhead{0, 0, 1};

FormType Form(std::string_view text) {
    return FormType::Parse(text);
}

// The search as a skill asks it: a fresh candidate list for each caster, the area around it.
void Search(benchmark::State& state, bool grid, bool hangUp, std::string_view form) {
    ShapeBattle battle(grid);
    // Parsed once, ahead of the timed loop, so reading the text is not part of the measured cost.
    const FormType area = Form(form);
    const CenterPointType centre(ActionCenterType::Self, 0, 0);
    Units camp;
    Units hit;
    // Room for a whole side; clear keeps the capacity, so gathering up to 500 candidates does not
    // allocate inside the loop.
    camp.reserve(kPerSide);
    std::size_t total = 0;
    for (auto _ : state)
        for (int i = 0; i < kCasters; ++i) {
            ShapeFighter* caster = battle.heroes[static_cast<std::size_t>(i)];
            camp.clear();
            FindTargetMgr::FindRangeAndFormTargets(camp, hit, nullptr, caster->Position(), kAhead, kRight,
                                                   battle.filter, area, centre, caster, nullptr, hangUp);
            total += hit.size();
        }
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * kCasters);
    // Average hits of one search: 3000 hits over 2 iterations of 100 casters give 15. The same
    // figure is reported by Brute, so the paths can be compared by what they find as well as by
    // time.
    state.counters["hits/caster"] =
        static_cast<double>(total) / static_cast<double>(state.iterations() * kCasters);
}

// Every enemy through the rule test and the shape, as a scan would do it.
void Brute(benchmark::State& state, std::string_view form) {
    ShapeBattle battle(false);
    const FormType area = Form(form);
    Units hit;
    hit.reserve(kPerSide);
    std::size_t total = 0;
    for (auto _ : state)
        for (int i = 0; i < kCasters; ++i) {
            ShapeFighter* caster = battle.heroes[static_cast<std::size_t>(i)];
            Vector3 p = caster->Position();
            // p is a copy, so changing its height leaves the caster where it stands.
            p.y = 1.0f;
            hit.clear();
            // The rule is tested before the shape, so ContainsPoint runs only for enemies that the
            // rule lets through.
            for (ShapeFighter* e : battle.enemies)
                if (FasterFindTargetMgr::CheckRuleMatch(caster, e, battle.filter, 1e9f) &&
                    area.ContainsPoint(p, kAhead, kRight, e->Position()))
                    hit.push_back(e);
            total += hit.size();
        }
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * kCasters);
    state.counters["hits/caster"] =
        static_cast<double>(total) / static_cast<double>(state.iterations() * kCasters);
}

// Each text is shared by the three benchmarks of its shape, so an edit here changes all of them
// together.
constexpr std::string_view kSphere = "1|12|0";
constexpr std::string_view kSector = "2|15|90";
constexpr std::string_view kRect = "3|20|6";

void BM_GridSphere(benchmark::State& s) {
    Search(s, true, false, kSphere);
}
// Differs from the grid run in hangUp alone: the fast AI flag stays on, and the hang-up request is
// what sends the search to the trees.
void BM_TreeSphere(benchmark::State& s) {
    Search(s, true, true, kSphere);
}
void BM_BruteSphere(benchmark::State& s) {
    Brute(s, kSphere);
}
void BM_GridSector(benchmark::State& s) {
    Search(s, true, false, kSector);
}
void BM_TreeSector(benchmark::State& s) {
    Search(s, true, true, kSector);
}
void BM_BruteSector(benchmark::State& s) {
    Brute(s, kSector);
}
void BM_GridRectangle(benchmark::State& s) {
    Search(s, true, false, kRect);
}
void BM_TreeRectangle(benchmark::State& s) {
    Search(s, true, true, kRect);
}
void BM_BruteRectangle(benchmark::State& s) {
    Brute(s, kRect);
}

// Registered shape by shape, which puts the three paths of one area next to each other in the
// report.
BENCHMARK(BM_GridSphere)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TreeSphere)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BruteSphere)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridSector)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TreeSector)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BruteSector)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridRectangle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TreeRectangle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BruteRectangle)->Unit(benchmark::kMicrosecond);

}  // namespace
