// Projectile contacts at battle size: 200 fighters of both sides stand on a field while 300
// projectiles fly through it, one physics step at a time; every step runs the projectiles' moves,
// the trigger pass and each new contact's handling (the ending test, the fly buffs, the count of
// units passed). The baseline is the same step with the fighters alone.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "battle/skills/battle_skills_startup.h"
#include "battle/skills/projectile.h"
#include "battle/skills/projectile_factory.h"
#include "battle/skills/projectile_registry.h"
#include "battle/units/battle_units_startup.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/fake_character.h"
#include "config/generated/records/projectile.h"
#include "platform/base/layer_mask.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/physics/primitive_colliders.h"

namespace {

constexpr int kSoldier = 8;
constexpr int kEnemy = 9;
constexpr float kFieldHalf = 40.0f;

// Flies along +x at its speed and comes back in at the far side, so the field stays as busy.
class SweepBullet : public Projectile {
public:
    void Move() override {
        engine::Transform* t = Transform();
        engine::Vector3 p = t->Position() + engine::Vector3{Speed() * 0.02f, 0.0f, 0.0f};
        if (p.x > kFieldHalf) p.x -= 2.0f * kFieldHalf;
        t->SetPosition(p);
    }
};

class Fighter : public FakeCharacter {};

struct Field {
    engine::Player player{Settings()};
    ::projectile row;
    std::vector<std::shared_ptr<FakeBehaviour>> kept;

    static engine::Player::Settings Settings() {
        engine::Player::Settings s;
        s.fixedDeltaTime = 0.02;
        s.fixedTimestep = 0.02;
        return s;
    }

    Field(int fighters, int projectiles) {
        engine::LayerMask::SetLayerName(kSoldier, "Soldier");
        engine::LayerMask::SetLayerName(kEnemy, "Enemy");
        BattleUnits::Startup();
        BattleSkills::Startup();
        ProjectileClassRegistry::Register<SweepBullet>(static_cast<ProjectileType>(901));
        std::mt19937 draw(11u);
        std::uniform_real_distribution<float> x(-kFieldHalf, kFieldHalf), z(-20.0f, 20.0f);
        for (int i = 0; i < fighters; ++i) {
            engine::GameObject* go = engine::GameObject::Create("fighter");
            go->SetLayer(i % 2 ? kEnemy : kSoldier);
            go->GetTransform()->SetPosition({x(draw), 0.0f, z(draw)});
            go->AddComponent<engine::CapsuleCollider>()->SetRadius(0.4f);
            kept.push_back(FakeBehaviourManager::AddComponent<Fighter>(go)->shared_from_this());
        }
        row.Id = 1;
        row.type = 901;
        row.speed = {20.0f};
        row.buff = {};
        for (int i = 0; i < projectiles; ++i) {
            engine::GameObject* go = engine::GameObject::Create("arrow");
            go->SetLayer(i % 2 ? kEnemy : kSoldier);
            go->GetTransform()->SetPosition({x(draw), 0.0f, z(draw)});
            auto* c = go->AddComponent<engine::SphereCollider>();
            c->SetRadius(0.15f);
            c->SetIsTrigger(true);
            auto* p = FakeBehaviourManager::AddComponent<SweepBullet>(go);
            // A sender per projectile: a fighter of its side.
            Fighter* sender = static_cast<Fighter*>(kept[static_cast<std::size_t>(i) % kept.size()].get());
            p->Init(1.0f, &row, sender, nullptr, {}, 0, {}, -1, false);
            kept.push_back(p->shared_from_this());
        }
        player.RunFrames(2);  // the behaviours start
    }
    ~Field() {
        kept.clear();
        BattleUnits::Reset();
        BattleSkills::Reset();
        engine::LayerMask::ResetProjectLayers();
    }
};

void BM_ProjectileStep(benchmark::State& state) {
    Field field(200, static_cast<int>(state.range(0)));
    const std::int64_t before = ProjectileFactory::Instance().Stats().hits;
    for (auto _ : state)
        field.player.RunFrame();
    // Unit contacts the projectiles handled, per step.
    state.counters["contacts"] =
        benchmark::Counter(static_cast<double>(ProjectileFactory::Instance().Stats().hits - before),
                           benchmark::Counter::kAvgIterations);
    state.SetLabel(state.range(0) ? "300 projectiles among 200 units" : "200 units, no projectiles");
}
BENCHMARK(BM_ProjectileStep)->Arg(0)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace

#ifdef RW_PROJECTILES_BENCH_MAIN
BENCHMARK_MAIN();
#endif
