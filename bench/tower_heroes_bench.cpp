// Twenty idle tower heroes searching 300 walking enemies every frame for ten minutes of battle at
// 50 frames a second (one iteration is one frame), against a plain nested loop over the same
// squared distances of the same positions.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "battle/skills/skill.h"
#include "battle/units/battle_units_startup.h"
#include "battle/units/fake_behaviour_manager.h"
#include "config/generated/records/hero_tower.h"
#include "modes/tower/tower_defense_manager.h"
#include "modes/tower/tower_enemy.h"
#include "modes/tower/tower_hero.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"

namespace {

using engine::Vector3;
using TDM = TowerDefenseManager;

// Times how long the heroes take to pick a target per frame, once through TowerHero::SerachEnemy
// and once through a bare loop over copied positions. Board sets up the heroes, their shared
// config row and attack skill range, and the enemies in the manager's static list. Each timed
// frame first calls Walk, which writes the same spots to the enemies' transforms and to the
// positions vector, so both benchmarks pay for the walk and search the same layout.
constexpr int kHeroes = 20;
constexpr int kEnemies = 300;
constexpr std::int64_t kFrames = 10 * 60 * 50;
constexpr float kRange = 6.0f;

engine::Player::Settings Frames() {
    engine::Player::Settings s;
    s.fixedDeltaTime = 0.02;
    return s;
}

// Heroes on a 4 x 5 grid of points, enemies walking down lanes of a 20 x 40 map.
struct Board {
    Board() : player(Frames()) {
        BattleUnits::Startup();
        TDM::ResetState();
        row.Id = 1001;
        row.find_target = TDHeroSerach::Nearest;
        for (int i = 0; i < kHeroes; ++i) {
            auto* go = engine::GameObject::Create("hero");
            // Column i % 5 and row i / 5: hero 7 is created at x 0, z 12.
            go->GetTransform()->SetPosition(Vector3{-8.0f + 4.0f * (i % 5), 0.76f, 4.0f + 8.0f * (i / 5)});
            auto* hero = FakeBehaviourManager::AddComponent<TowerHero>(go);
            hero->ht = &row;
            auto releaser = std::make_shared<TowerHeroSkillReleaser>();
            auto skill = std::make_unique<Skill>();
            skill->Range = kRange;
            // The list keeps a plain pointer while the dictionary owns the skill. The pointer must
            // be taken before the move, which leaves skill null; the object itself stays at the
            // same address.
            releaser->NomalAttackSkillList.push_back(skill.get());
            releaser->skillIdAndObjDictionary.emplace_back(1, std::move(skill));
            hero->skillReleaser = releaser;
            heroes.push_back(hero);
        }
        for (int i = 0; i < kEnemies; ++i) {
            auto* enemy = FakeBehaviourManager::AddComponent<TowerEnemy>(engine::GameObject::Create("enemy"));
            // Walk reaches enemies by their index in this list, so they must be its first entries,
            // in creation order.
            TDM::enemys.push_back(std::static_pointer_cast<TowerEnemy>(enemy->shared_from_this()));
        }
        // Enemies are put on their lanes before the first frames run, and hero positions are read
        // only after those frames.
        Walk(0);
        player.RunFrames(2);
        for (TowerHero* hero : heroes)
            heroPositions.push_back(hero->Position());
    }
    ~Board() {
        TDM::ResetState();
        BattleUnits::Reset();
    }
    // Every enemy one step further down its lane (wrapping at the home).
    void Walk(std::int64_t frame) {
        positions.resize(kEnemies);
        for (int i = 0; i < kEnemies; ++i) {
            // Starts are staggered by 37 steps of 0.02: at frame 0 enemy 0 is at z 40 and enemy 1
            // at 39.26. The remainder keeps z between 40 and 0.02, so a lap takes 2000 frames and
            // the full run covers 15.
            const float z = 40.0f - static_cast<float>((frame + i * 37) % 2000) * 0.02f;
            positions[static_cast<std::size_t>(i)] = Vector3{-9.0f + 0.06f * static_cast<float>(i), 0.0f, z};
            TDM::enemys[static_cast<std::size_t>(i)]->GameObject()->GetTransform()->SetPosition(
                positions[static_cast<std::size_t>(i)]);
        }
    }

    engine::Player player;
    hero_tower row;
    std::vector<TowerHero*> heroes;
    std::vector<Vector3> heroPositions;
    std::vector<Vector3> positions;
};

void BM_TowerHeroesSearch(benchmark::State& state) {
    Board board;
    std::int64_t frame = 0, found = 0;
    for (auto _ : state) {
        board.Walk(++frame);
        // The search is called directly and no player frame runs in the loop, so other per-frame
        // work is not timed.
        for (TowerHero* hero : board.heroes)
            found += hero->SerachEnemy(false) != nullptr;
    }
    state.counters["found_per_frame"] = static_cast<double>(found) / static_cast<double>(frame);
}
BENCHMARK(BM_TowerHeroesSearch)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

void BM_PlainNestedLoop(benchmark::State& state) {
    Board board;
    std::int64_t frame = 0, found = 0;
    const float limit = kRange * kRange;
    for (auto _ : state) {
        board.Walk(++frame);
        for (const Vector3& hero : board.heroPositions) {
            int best = -1;
            float bestDistance = std::numeric_limits<float>::infinity();
            for (int i = 0; i < kEnemies; ++i) {
                const float d = (board.positions[static_cast<std::size_t>(i)] - hero).SqrMagnitude();
                // Squared distances are compared, so no root is needed. The limit is 36 and
                // strict: an enemy at exactly 6 is out of range, and of two equally near the lower
                // index stays.
                if (d < limit && d < bestDistance) {
                    best = i;
                    bestDistance = d;
                }
            }
            found += best >= 0;
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["found_per_frame"] = static_cast<double>(found) / static_cast<double>(frame);
}
// The fixed iteration count makes both benchmarks walk the same 30000 frames, so their
// found_per_frame values are comparable.
BENCHMARK(BM_PlainNestedLoop)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
