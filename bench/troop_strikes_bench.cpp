// The wall machines' sphere queries in one frame of the troop-flow siege: 30 engagement tests
// (radius 40 around the machine slots) and 10 strikes (radius 3 to 10 at the landing points)
// against 1200 enemy colliders on the "Enemy" layer spread over 80 lanes, asked of the physics'
// OverlapSphere against a scan of every collider. Reported per frame.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/base/layer_mask.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"

namespace {

// Times the same set of sphere queries in two ways over one shared field. The field is built on
// first use and holds the placed colliders, a copy of their centres, the query points and the
// strike radii, so both benchmarks ask about identical data. Each engagement adds 0 or 1 to a
// running total and each strike adds its number of hits. Dividing the total by the iteration count
// gives hits/frame, which should agree between the two.
constexpr int kEnemies = 1200;
constexpr int kEngagements = 30;
constexpr int kStrikes = 10;
// This is a layer index, not a mask; queries need it shifted into a bit, 1 << 10.
constexpr int kEnemyLayer = 10;
constexpr float kEnemyRadius = 0.5f;

struct TroopStrikeField {
    TroopStrikeField() {
        engine::LayerMask::SetLayerName(kEnemyLayer, "Enemy");
        // The fixed seed gives the same field on each run. Changing the number or order of the
        // draws below moves the later points.
        engine::RandomGenerator rng(7);
        for (int i = 0; i < kEnemies; ++i) {
            engine::GameObject* go = engine::GameObject::Create("enemy");
            go->SetLayer(kEnemyLayer);
            go->AddComponent<engine::SphereCollider>()->SetRadius(kEnemyRadius);
            // Lanes run from x = -200 to 195 in steps of 5, 15 enemies to a lane. Enemy 83 falls
            // in lane 3, at 3 * 5 - 200 = -185.
            const engine::Vector3 p{static_cast<float>(i % 80) * 5.0f - 200.0f, 0.0f,
                                    rng.Range(0.0f, 200.0f)};
            go->GetTransform()->SetPosition(p);
            positions.push_back(p);
        }
        for (int i = 0; i < kEngagements; ++i)
            engagements[static_cast<std::size_t>(i)] = {static_cast<float>(i) * 13.0f - 195.0f, 0.0f, -5.0f};
        for (int i = 0; i < kStrikes; ++i) {
            strikes[static_cast<std::size_t>(i)] = {rng.Range(-200.0f, 200.0f), 0.0f,
                                                    rng.Range(0.0f, 200.0f)};
            strikeRadius[static_cast<std::size_t>(i)] = rng.Range(3.0f, 10.0f);
        }
        // One frame runs once all colliders stand at their places, before the first query.
        player.RunFrame();
    }
    // As a member it is constructed before the constructor's body creates any game object.
    engine::Player player;
    std::vector<engine::Vector3> positions;
    std::array<engine::Vector3, kEngagements> engagements{};
    std::array<engine::Vector3, kStrikes> strikes{};
    std::array<float, kStrikes> strikeRadius{};
};

TroopStrikeField& TroopStrikes() {
    static TroopStrikeField field;
    return field;
}

void BM_TroopStrikesOverlapSphere(benchmark::State& state) {
    TroopStrikeField& f = TroopStrikes();
    const int mask = 1 << kEnemyLayer;
    std::int64_t found = 0;
    for (auto _ : state) {
        for (const engine::Vector3& c : f.engagements)
            found += engine::Physics::OverlapSphere(c, 40.0f, mask).empty() ? 0 : 1;
        for (int i = 0; i < kStrikes; ++i)
            found += static_cast<std::int64_t>(
                engine::Physics::OverlapSphere(f.strikes[static_cast<std::size_t>(i)],
                                               f.strikeRadius[static_cast<std::size_t>(i)], mask)
                    .size());
        benchmark::DoNotOptimize(found);
    }
    state.counters["hits/frame"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TroopStrikesOverlapSphere)->Unit(benchmark::kMicrosecond);

// The same answers by a distance test of every collider.
void BM_TroopStrikesScanAll(benchmark::State& state) {
    TroopStrikeField& f = TroopStrikes();
    std::int64_t found = 0;
    // Two spheres touch when their centres are no farther apart than the sum of the radii, so the
    // enemy radius is added before squaring. A strike of radius 3 reaches 3.5, compared as 12.25
    // without a square root.
    const auto within = [&](engine::Vector3 c, float r) {
        const float reach = (r + kEnemyRadius) * (r + kEnemyRadius);
        std::int64_t n = 0;
        for (const engine::Vector3& p : f.positions) {
            const engine::Vector3 d = p - c;
            n += d.x * d.x + d.y * d.y + d.z * d.z <= reach ? 1 : 0;
        }
        return n;
    };
    for (auto _ : state) {
        for (const engine::Vector3& c : f.engagements)
            found += within(c, 40.0f) > 0 ? 1 : 0;
        for (int i = 0; i < kStrikes; ++i)
            found +=
                within(f.strikes[static_cast<std::size_t>(i)], f.strikeRadius[static_cast<std::size_t>(i)]);
        benchmark::DoNotOptimize(found);
    }
    state.counters["hits/frame"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TroopStrikesScanAll)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
