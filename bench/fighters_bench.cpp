// Fighters re-targeting on a navigation mesh against the raw path queries they make, and the
// fighters' per-frame update against the bare host fan-out of the same number of behaviours.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "battle/units/battle_modes.h"
#include "battle/units/battle_units_startup.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/fake_character.h"
#include "battle/units/fake_mono.h"
#include "battle/units/i_battle_flow_links.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/physics/nav_mesh.h"
#include "platform/physics/nav_mesh_agent.h"

namespace {

using engine::Vector3;

class Fighting : public IBattleFlowLinks {
public:
    std::int32_t curGameStatus() const override { return kGameStatusFighting; }
};

class Fighter : public FakeCharacter {};

class Ticker : public FakeBehaviour {
public:
    LifeFlag GetLifeFlag() override { return static_cast<LifeFlag>(7); }
    void Awake() override {}
    void Start() override {}
    void Update() override { ++ticks; }
    void LateUpdate() override { ++ticks; }
    void FixedUpdate() override { ++ticks; }
    void OnDestroy() override {}
    std::int64_t ticks = 0;
};

engine::Player::Settings Frames() {
    engine::Player::Settings s;
    s.fixedDeltaTime = 0.02;
    return s;
}

// A 50 x 50 floor with four pillars cut out of it (as separate floor strips around them).
void BuildFloor() {
    std::vector<Vector3> v;
    std::vector<int> t;
    auto quad = [&](float x0, float z0, float x1, float z1) {
        const int base = static_cast<int>(v.size());
        v.insert(v.end(), {Vector3{x0, 0, z0}, Vector3{x0, 0, z1}, Vector3{x1, 0, z1}, Vector3{x1, 0, z0}});
        t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    // Rows of strips leaving 2 x 2 holes at (-10, -10), (10, -10), (-10, 10), (10, 10).
    const float cuts[] = {-25, -11, -9, 9, 11, 25};
    for (int zi = 0; zi < 5; ++zi)
        for (int xi = 0; xi < 5; ++xi) {
            const bool hole = (zi == 1 || zi == 3) && (xi == 1 || xi == 3);
            if (!hole) quad(cuts[xi], cuts[zi], cuts[xi + 1], cuts[zi + 1]);
        }
    engine::NavMesh::AddNavMeshData(engine::NavMeshData::Build(v, t));
}

Vector3 Spot(int i) {
    const float x = static_cast<float>((i * 37) % 44) - 22.0f;
    const float z = static_cast<float>((i * 53) % 44) - 22.0f;
    return Vector3{x, 0, z};
}

struct Battle {
    explicit Battle(int fighters, bool withAgents) : player(Frames()) {
        BattleUnits::Startup();
        BattleLinks::SetFlow(std::make_shared<Fighting>());
        BuildFloor();
        engine::Random::InitState(5);
        for (int i = 0; i < fighters; ++i) {
            auto* go = engine::GameObject::Create("fighter");
            go->GetTransform()->SetPosition(Spot(i));
            if (withAgents) go->AddComponent<engine::NavMeshAgent>();
            units.push_back(FakeBehaviourManager::AddComponent<Fighter>(go));
            hosts.push_back(FakeBehaviourManager::GetMono(go));
        }
        player.RunFrames(3);
    }
    ~Battle() {
        BattleUnits::Reset();
        engine::NavMesh::RemoveAllNavMeshData();
    }

    engine::Player player;
    std::vector<Fighter*> units;
    std::vector<FakeMono*> hosts;
};

constexpr int kAgents = 500;

// Each fighter takes another as its target and moves to it (the chase's MoveTo), then walks to a
// spot of its own (a plain MoveTo): two path plans per fighter.
void BM_FightersRetarget(benchmark::State& state) {
    Battle battle(kAgents, true);
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < kAgents; ++i) {
            Fighter* unit = battle.units[static_cast<std::size_t>(i)];
            unit->SetCurTarget(battle.units[static_cast<std::size_t>((i + round) % kAgents)], false);
            unit->StartTrackTarget();
            unit->MoveTo(Spot(i + round));
        }
    }
    state.SetItemsProcessed(state.iterations() * kAgents * 2);
}
BENCHMARK(BM_FightersRetarget)->Unit(benchmark::kMillisecond);

// The same number of path queries straight to the mesh.
void BM_RawPathQueries(benchmark::State& state) {
    Battle battle(kAgents, false);
    engine::NavMeshPath path;
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < kAgents; ++i) {
            const Vector3 from = battle.units[static_cast<std::size_t>(i)]->Position();
            engine::NavMesh::CalculatePath(from, Spot(i + round + 1), engine::NavMesh::AllAreas, path);
            engine::NavMesh::CalculatePath(from, Spot(i + round), engine::NavMesh::AllAreas, path);
            benchmark::DoNotOptimize(path.corners.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kAgents * 2);
}
BENCHMARK(BM_RawPathQueries)->Unit(benchmark::kMillisecond);

constexpr int kFighters = 2000;

// One frame's forwarded calls (per-frame, physics, late) of 2000 idle fighters.
void BM_FightersFrame(benchmark::State& state) {
    Battle battle(kFighters, false);
    for (FakeMono* host : battle.hosts)
        host->update_list = false;
    for (auto _ : state)
        for (FakeMono* host : battle.hosts) {
            host->Update();
            host->FixedUpdate();
            host->LateUpdate();
        }
    state.SetItemsProcessed(state.iterations() * kFighters);
}
BENCHMARK(BM_FightersFrame)->Unit(benchmark::kMicrosecond);

// The bare host fan-out: one counting behaviour on each of 2000 hosts.
void BM_BareHostFanOut(benchmark::State& state) {
    engine::Player player(Frames());
    BattleUnits::Startup();
    std::vector<FakeMono*> hosts;
    for (int i = 0; i < kFighters; ++i) {
        auto* go = engine::GameObject::Create("unit");
        FakeBehaviourManager::AddComponent<Ticker>(go);
        hosts.push_back(FakeBehaviourManager::GetMono(go));
    }
    player.RunFrames(3);
    for (FakeMono* host : hosts)
        host->update_list = false;
    for (auto _ : state)
        for (FakeMono* host : hosts) {
            host->Update();
            host->FixedUpdate();
            host->LateUpdate();
        }
    state.SetItemsProcessed(state.iterations() * kFighters);
    BattleUnits::Reset();
}
BENCHMARK(BM_BareHostFanOut)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
