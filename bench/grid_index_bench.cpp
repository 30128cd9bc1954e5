// The grid's camp searches over 1000 units (500 a side) against brute-force scans of the same
// side with the same filter, the density search against a brute-force densest-unit count, and the
// quad trees' upkeep of 500 moving units a frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "battle/targeting/battle_targeting_startup.h"
#include "battle/targeting/fast_find_target_mgr.h"
#include "battle/targeting/faster_find_target_mgr.h"
#include "battle/targeting/index_table.h"
#include "battle/targeting/target_filters.h"
#include "battle/units/battle_units_startup.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/fake_character.h"
#include "bench/grid_fighter.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"

namespace {

using engine::Vector3;
using Units = IndexTable::Units;

using Fighter = bench::GridFighter;

constexpr int kPerSide = 500;
// Casters are taken as heroes[0] to heroes[99], so this count must not exceed kPerSide.
constexpr int kCasters = 100;

// A random spot of the field the grid covers.
Vector3 Spot() {
    // Braces evaluate their elements left to right, so x takes the first random draw and z the
    // second, which keeps the layout repeatable for a seed.
    return Vector3{IndexTable::baseOriginX + engine::Random::Range(0.0f, 60.0f), 0.0f,
                   IndexTable::baseOriginZ + engine::Random::Range(0.0f, 180.0f)};
}

// Each benchmark builds its own Battle before its timed loop. The player is the first member, so
// it exists before the constructor body creates any object and is destroyed after the destructor
// body has removed them.
struct Battle {
    Battle() : player(bench::BattleFrames()) {
        BattleUnits::Startup();
        BattleTargeting::Startup();
        // Reseeding with the same number gives every Battle the same sequence of draws, so a grid
        // search and the scan it is compared with face the same layout.
        engine::Random::InitState(11);
        IndexTable::InitIndexTable(49, 49);
        for (int side = 0; side < 2; ++side)
            for (int i = 0; i < kPerSide; ++i) {
                auto* go = engine::GameObject::Create("fighter");
                go->GetTransform()->SetPosition(Spot());
                auto* unit = FakeBehaviourManager::AddComponent<Fighter>(go);
                // A GridFighter starts as a hero, so the enemy side has to clear the flag for its
                // side, cells and owner to be answered correctly.
                unit->hero = side == 0;
                // Slots run from 1 to 49 and then repeat: i = 48 gives 49, i = 49 gives 1 again.
                // With 500 units, slots 1 to 10 are shared by 11 units and the rest by 10. Enemies
                // get the same numbers shifted by enemySlotStart.
                unit->slotId = 1 + i % 49 + (side == 0 ? 0 : IndexTable::enemySlotStart);
                // Type 1 goes to i = 0, 49, ..., 490, which is 11 units a side; the other 489 are
                // type 2.
                unit->SetCharacterType(i % 49 == 0 ? 1 : 2);
                (side == 0 ? heroes : enemies).push_back(unit);
            }
    }
    ~Battle() {
        // The units go first, while the systems they were created under are still up; the two
        // resets then run in the reverse order of the startups.
        for (Fighter* unit : heroes)
            engine::Object::DestroyImmediate(unit->GameObject());
        for (Fighter* unit : enemies)
            engine::Object::DestroyImmediate(unit->GameObject());
        BattleTargeting::Reset();
        BattleUnits::Reset();
    }

    engine::Player player;
    std::vector<Fighter*> heroes;
    std::vector<Fighter*> enemies;
    // Parsed once per Battle, so the timed loops do not pay for reading the string.
    const FindTargetRangeType filter = FindTargetRangeType::Parse(std::string_view("1&1|2&0"));
};

// Used as a half-width: the scan keeps a 30 x 30 square, 900 of the field's 10,800 square units.
// That is about 42 of 500 evenly spread enemies before the filter, and fewer for casters near an
// edge.
constexpr float kRange = 15.0f;

void BM_GridRangeSearch(benchmark::State& state) {
    Battle battle;
    std::size_t found = 0;
    for (auto _ : state)
        for (int i = 0; i < kCasters; ++i) {
            IndexTable::SearchCampWithRangeAndOrder(battle.heroes[static_cast<std::size_t>(i)], kRange,
                                                    battle.filter, true, 1.0f, 10.0f);
            // The search returns its result through a static list, so the size is read straight
            // after each call.
            found += IndexTable::searchedCandiEnemies.size();
        }
    benchmark::DoNotOptimize(found);
    // An item is one caster's search, here and in the scan, so the two items-per-second figures
    // compare directly.
    state.SetItemsProcessed(state.iterations() * kCasters);
}
BENCHMARK(BM_GridRangeSearch)->Unit(benchmark::kMicrosecond);

// Every enemy tested with the same rule and kept when within range on both axes.
void BM_BruteRangeSearch(benchmark::State& state) {
    Battle battle;
    Units found;
    // Room for more than the 500 enemies, and clear() keeps the capacity, so no push_back
    // reallocates during timing.
    found.reserve(512);
    std::size_t total = 0;
    for (auto _ : state)
        for (int i = 0; i < kCasters; ++i) {
            Fighter* caster = battle.heroes[static_cast<std::size_t>(i)];
            const Vector3 p = caster->Position();
            found.clear();
            for (Fighter* e : battle.enemies) {
                const Vector3 q = e->Position();
                // The cheap box test comes first, so the rule check runs only for enemies in
                // range. Both edges count as inside: a caster at x = 20 keeps 5 to 35.
                if (q.x < p.x - kRange || q.x > p.x + kRange || q.z < p.z - kRange || q.z > p.z + kRange)
                    continue;
                // Units are placed at y = 0, so the last argument comes to 10, the same number the
                // grid search is given.
                if (FasterFindTargetMgr::CheckRuleMatch(caster, e, battle.filter, p.y + 10.0f))
                    found.push_back(e);
            }
            total += found.size();
        }
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * kCasters);
}
BENCHMARK(BM_BruteRangeSearch)->Unit(benchmark::kMicrosecond);

void BM_GridClosestRing(benchmark::State& state) {
    Battle battle;
    std::size_t found = 0;
    for (auto _ : state)
        for (int i = 0; i < kCasters; ++i) {
            IndexTable::SearchCampWithRangeAndOrderMinDist(battle.heroes[static_cast<std::size_t>(i)],
                                                           battle.filter, true, false, false, false, "",
                                                           10.0f);
            // This adds the length of the whole result list, while the plain scan adds at most one
            // per caster, so the two totals need not be equal.
            found += IndexTable::searchedCandiEnemies.size();
        }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * kCasters);
}
BENCHMARK(BM_GridClosestRing)->Unit(benchmark::kMicrosecond);

// The closest passing enemy by a scan of them all.
void BM_BruteClosest(benchmark::State& state) {
    Battle battle;
    std::size_t total = 0;
    for (auto _ : state)
        for (int i = 0; i < kCasters; ++i) {
            Fighter* caster = battle.heroes[static_cast<std::size_t>(i)];
            const Vector3 p = caster->Position();
            ICharacter* best = nullptr;
            float bestDistance = 0.0f;
            for (Fighter* e : battle.enemies) {
                // With no range to cut the field down, the rule check runs for every enemy: 100
                // casters x 500 enemies is 50,000 checks per iteration.
                if (!FasterFindTargetMgr::CheckRuleMatch(caster, e, battle.filter, p.y + 10.0f)) continue;
                const Vector3 q = e->Position();
                // Squared ground distance is enough to rank enemies and saves a square root:
                // offsets (3, 4) give 25 and beat (6, 8) with 100.
                const float d = (q.x - p.x) * (q.x - p.x) + (q.z - p.z) * (q.z - p.z);
                // The null test accepts the first passing enemy, since bestDistance means nothing
                // until then; the strict comparison keeps the earlier enemy on a tie.
                if (!best || d < bestDistance) {
                    best = e;
                    bestDistance = d;
                }
            }
            total += best ? 1 : 0;
        }
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * kCasters);
}
BENCHMARK(BM_BruteClosest)->Unit(benchmark::kMicrosecond);

// Far fewer casters than above because the scan compares every pair of enemies: 500 x 500 is
// 250,000 tests per caster, 2.5 million per iteration.
constexpr int kDensityCasters = 10;

void BM_GridDensity(benchmark::State& state) {
    Battle battle;
    std::size_t found = 0;
    for (auto _ : state)
        for (int i = 0; i < kDensityCasters; ++i) {
            // 400 is longer than either side of the 60 x 180 field, and the scan accordingly has
            // no distance test from the caster. 30 and 10000 match the scan's kSkill and its rule
            // check argument.
            IndexTable::SearchCampWithRangeAndOrderSpecialHeros(
                battle.heroes[static_cast<std::size_t>(i)], 400.0f, battle.filter, true, 30.0f, 1, 10000.0f);
            found += IndexTable::searchedCandiEnemies.size();
        }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * kDensityCasters);
}
BENCHMARK(BM_GridDensity)->Unit(benchmark::kMicrosecond);

// The enemy with the most enemies within the skill range on both axes, then those around it.
void BM_BruteDensity(benchmark::State& state) {
    Battle battle;
    constexpr float kSkill = 30.0f;
    Units found;
    found.reserve(512);
    std::size_t total = 0;
    for (auto _ : state)
        for (int i = 0; i < kDensityCasters; ++i) {
            Fighter* caster = battle.heroes[static_cast<std::size_t>(i)];
            Fighter* best = nullptr;
            int bestCount = 0;
            for (Fighter* a : battle.enemies) {
                const Vector3 p = a->Position();
                int count = 0;
                // The count includes the unit itself, so it is at least 1, and it ignores the
                // filter, which is applied only when the winner's neighbours are collected.
                for (Fighter* b : battle.enemies) {
                    const Vector3 q = b->Position();
                    if (q.x >= p.x - kSkill && q.x <= p.x + kSkill && q.z >= p.z - kSkill &&
                        q.z <= p.z + kSkill)
                        ++count;
                }
                // Strictly greater, so the first enemy to reach the highest count wins a tie.
                if (count > bestCount) {
                    best = a;
                    bestCount = count;
                }
            }
            found.clear();
            // Null only when there are no enemies, as any enemy's count beats the starting 0.
            if (best) {
                const Vector3 p = best->Position();
                for (Fighter* b : battle.enemies) {
                    const Vector3 q = b->Position();
                    if (q.x >= p.x - kSkill && q.x <= p.x + kSkill && q.z >= p.z - kSkill &&
                        q.z <= p.z + kSkill &&
                        FasterFindTargetMgr::CheckRuleMatch(caster, b, battle.filter, 10000.0f))
                        found.push_back(b);
                }
            }
            total += found.size();
        }
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * kDensityCasters);
}
BENCHMARK(BM_BruteDensity)->Unit(benchmark::kMicrosecond);

// 500 units stepping 0.3 along z a frame (turning back at the field's ends), each re-inserted.
void BM_QuadTreeUpkeep(benchmark::State& state) {
    // Declared before the tree, so the tree is destroyed first, while the units inserted in it
    // still exist.
    Battle battle;
    // No mesh here: a tree over the field itself.
    FastFindTargetMgr::Tree tree(
        engine::Bounds::FromMinMax({IndexTable::baseOriginX, 0, IndexTable::baseOriginZ},
                                   {IndexTable::baseOriginX + 60, 0, IndexTable::baseOriginZ + 180}),
        FastFindTargetMgr::mFastQuadTreeBoundsSmallest, enFastQuadTreeClassify::Battle);
    // Parallel to heroes: each unit keeps its own direction from frame to frame.
    std::vector<float> step(battle.heroes.size(), 0.3f);
    // The first insertion stays outside the timing, so the loop measures only units the tree has
    // already been given.
    for (Fighter* unit : battle.heroes)
        tree.Insert(*unit);
    for (auto _ : state) {
        for (std::size_t i = 0; i < battle.heroes.size(); ++i) {
            Fighter* unit = battle.heroes[i];
            Vector3 p = unit->Position();
            // The turn is decided before moving, so no unit leaves the field: at offset 179.8 a
            // step would reach 180.1, so it flips and the unit lands on 179.5.
            if (p.z + step[i] > IndexTable::baseOriginZ + 180 || p.z + step[i] < IndexTable::baseOriginZ)
                step[i] = -step[i];
            p.z += step[i];
            // The new position must be set before Insert, which is handed only the unit.
            unit->SetPosition(p);
            tree.Insert(*unit);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(battle.heroes.size()));
}
BENCHMARK(BM_QuadTreeUpkeep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
