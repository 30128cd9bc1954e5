// The cut mini-game's fighters: N own soldiers (500, 1000, 2000) falling along a walled channel
// 6 wide under the mini-game's gravity (0, 0, 9.81). One iteration is one physics step with the
// registry's DoFixedUpdate and one frame's DoUpdate, against the physics step alone with the same
// bodies.

#include <benchmark/benchmark.h>

#include <memory>

#include "assets/class_obj_pool.h"
#include "minigames/cutvx_player.h"
#include "minigames/cutvx_player_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/physics/body_world.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"

namespace {

// Seconds of simulated time per physics step, the same in both benchmarks.
constexpr float kStep = 0.02f;

class CutVxBenchLevel : public CutVx::CutVxRegistryLinks {
public:
    engine::Transform* ModelContainer() override { return container; }
    engine::Transform* container = nullptr;
};

// Builds the whole scene in its constructor, so none of the setup falls inside a timed loop. The
// player is the first member: the engine is up before the controller is made and goes down after
// it.
struct CutVxChannel {
    explicit CutVxChannel(int fighters) {
        // Gravity is shared by the whole process; the destructor puts the default back for
        // whatever runs next.
        engine::Physics::SetGravity({0.0f, 0.0f, 9.81f});
        auto links = std::make_unique<CutVxBenchLevel>();
        links->container = engine::GameObject::Create("ModelContainer")->GetTransform();
        links->controller = &controller;
        // The links are given away here, so their container and controller have to be filled in
        // before this line.
        CutVx::CutVxLevelLinks::Install(std::move(links));
        // Each wall is 1 wide and centred at ±3.5, so the inner faces stand at ±3 and leave 6
        // between them.
        for (float x : {-3.5f, 3.5f}) {
            auto* wall = engine::GameObject::Create("wall");
            wall->GetTransform()->SetPosition({x, 0.0f, 500.0f});
            wall->AddComponent<engine::BoxCollider>()->SetSize({1.0f, 4.0f, 1000.0f});
        }
        auto record = std::make_shared<CutVx::DSoldierObstacle>();
        for (int i = 0; i < fighters; ++i) {
            // Rows of 11, from x = -2.5 to 2.5. Fighter 25 is number 3 of row 2, at x = -1 and z =
            // 1.2.
            const float x = -2.5f + 0.5f * static_cast<float>(i % 11);
            const float z = 0.6f * static_cast<float>(i / 11);
            controller.ClonePlayer(record, {x, 0.0f, z}, 1);
        }
        world = &player.GetService<engine::BodyWorld>();
        // With automatic stepping off, the bodies advance through the explicit Step calls of the
        // benchmarks.
        world->SetAutoStep(false);
    }
    ~CutVxChannel() {
        // The controller is released while the links are still installed; the links go next
        // because they point at it. All of this runs before the player member is destroyed.
        controller.Release();
        CutVx::CutVxLevelLinks::Install(nullptr);
        Pool::ClassObjPool<CutVx::CutVx_Player>::Clear();
        engine::Physics::SetGravity(engine::Physics::kDefaultGravity);
    }

    engine::Player player;
    CutVx::CutVxPlayerController controller;
    engine::BodyWorld* world = nullptr;
};

void BM_CutVxUnitsStepWithRegistry(benchmark::State& state) {
    CutVxChannel channel(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        channel.controller.DoFixedUpdate();
        channel.world->Step(kStep);
        channel.controller.DoUpdate();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_CutVxUnitsPhysicsAlone(benchmark::State& state) {
    CutVxChannel channel(static_cast<int>(state.range(0)));
    // The controller is left alone here, so the difference from BM_CutVxUnitsStepWithRegistry is
    // the cost of its two updates.
    for (auto _ : state)
        channel.world->Step(kStep);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_CutVxUnitsStepWithRegistry)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CutVxUnitsPhysicsAlone)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
