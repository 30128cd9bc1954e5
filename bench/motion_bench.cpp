// Units under the motion buffs: 200 units, half pulled towards a live caster and half pushed
// away from it, each step one straight-walk ray test a unit on the navigation mesh; against the
// same number of bare Detour ray calls over the same segments.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "battle/buffs/battle_buffs_startup.h"
#include "battle/buffs/buff_manager.h"
#include "battle/units/battle_units_startup.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/fake_character.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/physics/nav_mesh.h"

namespace {

constexpr int kUnits = 200;

engine::Player::Settings Frames() {
    engine::Player::Settings s;
    s.mode = engine::Player::Mode::FixedDelta;
    s.fixedDeltaTime = 0.02;
    return s;
}

class BenchUnit : public FakeCharacter {};

std::shared_ptr<engine::NavMeshData> Floor() {
    const std::vector<engine::Vector3> v{{-400, 0, -400}, {-400, 0, 400}, {400, 0, 400}, {400, 0, -400}};
    const std::vector<int> t{0, 1, 2, 0, 2, 3};
    engine::NavMeshBuildSettings settings;
    settings.cellSize = 1.0f;
    return engine::NavMeshData::Build(v, t, settings);
}

// 200 units in a ring round a caster, the even ones pulled, the odd ones pushed, for good.
struct Scene {
    Scene() : player(Frames()) {
        BattleUnits::Startup();
        BattleBuffs::Startup();
        engine::NavMesh::AddNavMeshData(Floor());
        casterObject = engine::GameObject::Create("caster");
        caster = FakeBehaviourManager::AddComponent<BenchUnit>(casterObject);
        for (int i = 0; i < kUnits; ++i) {
            engine::GameObject* go = engine::GameObject::Create("unit");
            go->GetTransform()->SetPosition(
                {static_cast<float>(i % 20) * 3 - 30, 0, static_cast<float>(i / 20) * 3 + 5});
            auto* unit = FakeBehaviourManager::AddComponent<BenchUnit>(go);
            unit->mBuffManager = std::make_shared<BuffManager>(unit);
            objects.push_back(go);
            units.push_back(unit);
        }
    }
    ~Scene() {
        for (engine::GameObject* go : objects)
            engine::Object::DestroyImmediate(go);
        engine::Object::DestroyImmediate(casterObject);
        engine::NavMesh::RemoveAllNavMeshData();
        BattleBuffs::Reset();
        BattleUnits::Reset();
    }
    // Starts the motions again once they ran out (a push covers its distance in a while).
    void Apply() {
        for (int i = 0; i < kUnits; ++i) {
            BuffManager& m = *units[static_cast<std::size_t>(i)]->MBuffManager();
            if (i % 2 == 0) {
                if (!m.GetBuffTypeExist(BuffTypeEnum::Drag))
                    m.BeDrag(1, 1e6f, 0, caster->Transform(), 0.001f, 0.0f, 1e4f, true, {}, false);
            } else if (!m.GetBuffTypeExist(BuffTypeEnum::Repel)) {
                m.Repel(2, caster, 50.0f, 0.5f, 0.0f, 2, 0, false);
            }
        }
    }
    engine::Player player;
    engine::GameObject* casterObject = nullptr;
    BenchUnit* caster = nullptr;
    std::vector<engine::GameObject*> objects;
    std::vector<BenchUnit*> units;
};

void BM_MotionBuffs200UnitsAStep(benchmark::State& state) {
    Scene s;
    s.Apply();
    for (auto _ : state) {
        s.player.RunFrames(1);
        state.PauseTiming();
        s.Apply();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kUnits);
}
BENCHMARK(BM_MotionBuffs200UnitsAStep);

void BM_BareRaycast200Segments(benchmark::State& state) {
    Scene s;
    std::vector<engine::Vector3> from, to;
    for (BenchUnit* u : s.units) {
        const engine::Vector3 p = u->Position();
        from.push_back(p);
        to.push_back(p + engine::Vector3{0, 0, 0.01f});
    }
    const int mask = 1 << engine::NavMesh::GetAreaFromName("Walkable");
    for (auto _ : state)
        for (std::size_t i = 0; i < from.size(); ++i) {
            engine::NavMeshHit hit;
            benchmark::DoNotOptimize(engine::NavMesh::Raycast(from[i], to[i], hit, mask));
        }
    state.SetItemsProcessed(state.iterations() * kUnits);
}
BENCHMARK(BM_BareRaycast200Segments);

}  // namespace

BENCHMARK_MAIN();
