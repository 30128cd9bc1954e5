// The action mode's formations. 100 entities, each with a full formation (the hero and 16 ring
// soldiers of targetMaxNum 4: 1700 models), step and turn every frame: each entity's SetPosition
// and SetAngle send its models after their places (followers and turners), then the frame runs
// the models' components. Against it, the same pose update over packed arrays: each model's place
// (centre + offset turned by the yaw), eased a frame's share of the way, and its yaw eased.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "assets/class_obj_pool.h"
#include "modes/action/act_entity.h"
#include "modes/action/act_formation_module.h"
#include "modes/action/act_soldier_render.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"

namespace {

constexpr int kFormEntities = 100;
constexpr int kFormModels = 17;  // the hero and targetMaxNum 4 + 12 soldiers

// Builds the live formations and a packed snapshot of them, so both benchmarks start from the same
// seeded layout. The arrays hold kFormModels entries per entity, soldiers first and the hero last:
// entity 2 owns places 34 to 50, with its hero at 50. If targetMaxNum changes, kFormModels must
// change with it, or the packed indices no longer match the entities.
struct ActFormationBench {
    ActFormationBench() {
        ActFormationModule::modelNames = {{1, "BenchHero"}, {2, "BenchSoldier"}};
        std::mt19937 draw(11);
        std::uniform_real_distribution<float> place(-20.0f, 20.0f);
        for (int i = 0; i < kFormEntities; ++i) {
            auto e = std::make_unique<ActPlayerEntity>();
            engine::GameObject* root = engine::GameObject::Create("Entity" + std::to_string(i));
            engine::GameObject::Create("Model")->GetTransform()->SetParent(root->GetTransform(), false);
            e->transform = root->GetTransform();
            e->ModelContainer = root->GetTransform()->Find("Model");
            e->index = i + 1;
            // The ids, the soldier count and the hp are filled in before the module is initialised
            // and shown, so it finds them in place.
            ActEntityModel& m = *e->Model;
            m.heroId = 1;
            m.soldierId = 2;
            m.targetMaxNum = 4;
            m.initHp = m.maxHp = 1000;
            m.spriteType = ArpgSpriteType::RoleSprite;
            e->modules = std::make_unique<ActEntity::ModuleTable>();
            auto module = std::make_unique<ActFormationModule>();
            // The table takes ownership of the module below; this plain pointer stays valid as
            // long as the entity keeps its table.
            ActFormationModule* f = module.get();
            (*e->modules)[std::string(ActFormationModule::kModuleName)] = std::move(module);
            f->OnInit(e.get());
            f->Show();
            // The models as the model pool would hand them over.
            f->HeroRender->OnCreateModleCallback(engine::GameObject::Create("BenchHero"));
            for (ActSoldierRender* r : f->mSoldiers)
                r->OnCreateModleCallback(engine::GameObject::Create("BenchSoldier"));
            f->SetSpeed(3.0f);
            e->SetPosition({place(draw), 0.0f, place(draw)}, true, true);
            // Taken after the entity is placed, so the packed poses start where the live models
            // were put.
            for (ActSoldierRender* r : f->mSoldiers) {
                offsets.push_back(r->formationOffsetPos);
                poses.push_back(r->Position);
                yaws.push_back(0.0f);
            }
            // The hero closes each entity's block with a zero offset: its target is the entity's
            // centre at any yaw.
            offsets.push_back({});
            poses.push_back(e->Position());
            yaws.push_back(0.0f);
            entities.push_back(std::move(e));
        }
    }
    ~ActFormationBench() {
        // The entities and their modules go first, while the render statics and the object pool
        // they use are still there to be cleared afterwards.
        entities.clear();
        ActSoldierRender::OnAllRelease();
        Pool::ClassObjPool<ActSoldierRender>::Clear();
    }

    // Declared first, so the player exists before the constructor creates any game object and is
    // destroyed after all the other members.
    engine::Player player;
    std::vector<std::unique_ptr<ActPlayerEntity>> entities;
    std::vector<engine::Vector3> offsets, poses;
    std::vector<float> yaws;
};

// One iteration is one frame for all 1700 models, which is also the item count, so the rate
// compares directly with the packed version.
void BM_FormationsFollowAndTurn(benchmark::State& state) {
    ActFormationBench bench;
    float t = 0.0f;
    for (auto _ : state) {
        t += 1.0f;
        for (auto& e : bench.entities) {
            const engine::Vector3 p = e->Position();
            e->SetPosition({p.x + 0.1f, 0.0f, p.z + 0.05f}, true, false);
            // The heading grows by 7 degrees a frame and wraps below 360: frame 52 gives 364, so
            // 4.
            e->SetAngle(std::fmod(t * 7.0f, 360.0f));
        }
        // Runs once all entities have their new place and angle, so the models' components work
        // towards this frame's targets.
        bench.player.RunFrame();
    }
    state.SetItemsProcessed(state.iterations() * kFormEntities * kFormModels);
}
BENCHMARK(BM_FormationsFollowAndTurn)->Unit(benchmark::kMicrosecond);

void BM_PackedPoseUpdate(benchmark::State& state) {
    ActFormationBench bench;
    std::vector<engine::Vector3> centres;
    for (auto& e : bench.entities)
        centres.push_back(e->Position());
    // Each frame closes a tenth of the remaining gap: a distance of 1 shrinks to 0.9, then to 0.81
    // if the target stands still.
    const float share = 0.1f;
    float t = 0.0f;
    for (auto _ : state) {
        t += 1.0f;
        // All entities share one heading, so the sine and cosine are worked out once a frame and
        // not per model.
        const float yaw = std::fmod(t * 7.0f, 360.0f);
        const float rad = yaw * engine::Mathf::Deg2Rad;
        const float c = std::cos(rad), s = std::sin(rad);
        for (int i = 0; i < kFormEntities; ++i) {
            centres[static_cast<std::size_t>(i)] += engine::Vector3{0.1f, 0.0f, 0.05f};
            const engine::Vector3 centre = centres[static_cast<std::size_t>(i)];
            for (int k = 0; k < kFormModels; ++k) {
                const std::size_t at = static_cast<std::size_t>(i * kFormModels + k);
                const engine::Vector3 o = bench.offsets[at];
                // Turns the offset about the vertical axis and adds the centre. At a yaw of 90
                // degrees, an offset of (0, 0, 1) lands at (1, 0, 0) from the centre.
                const engine::Vector3 target{centre.x + o.x * c + o.z * s, 0.0f,
                                             centre.z - o.x * s + o.z * c};
                bench.poses[at] = bench.poses[at] + (target - bench.poses[at]) * share;
                // LerpAngle goes the short way round, which matters when the heading wraps: from
                // 350 towards 10 it gives 352, where a plain blend would swing back through 316.
                bench.yaws[at] = engine::Mathf::LerpAngle(bench.yaws[at], yaw, share);
            }
        }
        // Nothing else reads the results, so these calls keep the compiler from dropping the
        // writes to the arrays.
        benchmark::DoNotOptimize(bench.poses.data());
        benchmark::DoNotOptimize(bench.yaws.data());
    }
    state.SetItemsProcessed(state.iterations() * kFormEntities * kFormModels);
}
BENCHMARK(BM_PackedPoseUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
