// The map-unit renders: one frame of a render registry holding 2,000 renders of which 10 % get a
// new smoothed position and angle each logic frame (counter: µs a frame), against the same
// registry with every render at rest (a resting render costs one check); and 700 soldiers
// refreshed after their 78 armies moved and turned (counter: µs a frame), against a plain loop of
// the same rotations and targets.

#include <benchmark/benchmark.h>

#include <vector>

#include "assets/class_obj_pool.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "util/math_tool.h"
#include "worldmap/battle/render_smoothing.h"
#include "worldmap/battle/soldier_object_pool.h"
#include "worldmap/battle/soldier_unit_render.h"
#include "worldmap/battle/unit_control.h"
#include "worldmap/battle/unit_render_mgr.h"

namespace {

constexpr int kRenderBenchUnits = 2000;

class RenderBenchRender : public UnitRender {};

struct RenderBenchWorld {
    RenderBenchWorld() : mgr(nullptr) {
        for (int i = 1; i <= kRenderBenchUnits; ++i) {
            auto* model = Pool::ClassObjPool<ArmyUnitModel>::Get();
            model->Speed = 0.1f;
            auto* control = Pool::ClassObjPool<ArmyUnitControl>::Get();
            control->SetIndex(i);
            control->SetModelObject(model);
            auto* render = Pool::ClassObjPool<RenderBenchRender>::Get();
            render->SetRender(*control);
            render->PosModule()->SetSpeed(0.0f);
            mgr.StillRender(i, *render);
            controls.push_back(control);
        }
    }
    ~RenderBenchWorld() { mgr.OnRelease(); }

    // A new target for every tenth unit, as a logic frame's moves would give.
    void Move(int frame) {
        for (int i = 0; i < kRenderBenchUnits; i += 10) {
            UnitRender* render = mgr[i + 1];
            const float step = static_cast<float>(frame) * 0.1f;
            render->ChangedPosition(engine::Vector3{static_cast<float>(i) + step, 0.0f, step}, true);
            render->ChangedAngle(static_cast<float>((frame * 7 + i) % 360), true);
        }
    }

    UnitRenderMgr mgr;
    std::vector<UnitControl*> controls;
};

void BM_RenderFrameTenthMoving(benchmark::State& state) {
    RenderBenchWorld world;
    int frame = 0;
    for (auto _ : state) {
        // A logic frame every third render frame (50 ms at 60 frames a second).
        if (frame % 3 == 0) world.Move(frame / 3 + 1);
        world.mgr.FrameUpdate(1.0f / 60.0f);
        world.mgr.LateUpdate(1.0f / 60.0f);
        ++frame;
    }
}
BENCHMARK(BM_RenderFrameTenthMoving)->Unit(benchmark::kMicrosecond);

void BM_RenderFrameAllAtRest(benchmark::State& state) {
    RenderBenchWorld world;
    for (auto _ : state) {
        world.mgr.FrameUpdate(1.0f / 60.0f);
        world.mgr.LateUpdate(1.0f / 60.0f);
    }
}
BENCHMARK(BM_RenderFrameAllAtRest)->Unit(benchmark::kMicrosecond);

constexpr int kSoldierBenchSoldiers = 700;
constexpr int kSoldierBenchPerArmy = 9;

// Soldiers with their models, nine around each army holder.
struct SoldierBenchWorld {
    SoldierBenchWorld() {
        for (int i = 0; i < kSoldierBenchSoldiers; ++i) {
            if (i % kSoldierBenchPerArmy == 0) {
                holders.push_back(engine::GameObject::Create("army")->GetTransform());
                holders.back()->SetPosition({static_cast<float>(holders.size()) * 3.0f, 0.0f, 0.0f});
            }
            SoldierUnitRender* s = SoldierObjectPool::Get("InfantryModel", "Hero");
            s->SetModle(true, "InfantryModel", 7, false, 3, 0.35f);
            s->SetParent(nullptr, holders.back());
            s->formationOffsetPos = {0.3f * static_cast<float>(i % kSoldierBenchPerArmy), 0.35f, 0.5f};
            s->OnCreateModleCallback(engine::GameObject::Create("soldier"));
            s->SetSpeed(2.0f);
            soldiers.push_back(s);
        }
    }
    ~SoldierBenchWorld() {
        for (SoldierUnitRender* s : soldiers) {
            s->Hide();
            SoldierObjectPool::Release(s);
        }
        SoldierObjectPool::Clear();
        Pool::ClassObjPool<SoldierUnitRender>::Clear();
    }
    void MoveArmies(int frame) {
        for (std::size_t a = 0; a < holders.size(); ++a) {
            const float step = static_cast<float>(frame) * 0.05f;
            holders[a]->SetPosition({static_cast<float>(a) * 3.0f + step, 0.0f, step});
            holders[a]->SetLocalEulerAngles(
                {0.0f, static_cast<float>((frame * 3 + static_cast<int>(a)) % 360), 0.0f});
        }
    }

    // The scene objects need a running player; it outlives the soldiers.
    engine::Player player{[] {
        engine::Player::Settings s;
        s.mode = engine::Player::Mode::FixedDelta;
        s.fixedDeltaTime = 1.0 / 60.0;
        return s;
    }()};
    std::vector<engine::Transform*> holders;
    std::vector<SoldierUnitRender*> soldiers;
};

void BM_SoldiersRefreshAfterTheirArmies(benchmark::State& state) {
    SoldierBenchWorld world;
    int frame = 0;
    for (auto _ : state) {
        world.MoveArmies(++frame);
        for (SoldierUnitRender* s : world.soldiers) {
            s->OnRefreshDirection();
            s->OnRefreshPosition(false);
        }
    }
}
BENCHMARK(BM_SoldiersRefreshAfterTheirArmies)->Unit(benchmark::kMicrosecond);

void BM_SoldiersPlainRotations(benchmark::State& state) {
    std::vector<engine::Vector3> offsets, targets(kSoldierBenchSoldiers);
    for (int i = 0; i < kSoldierBenchSoldiers; ++i)
        offsets.push_back({0.3f * static_cast<float>(i % kSoldierBenchPerArmy), 0.35f, 0.5f});
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < kSoldierBenchSoldiers; ++i) {
            const int a = i / kSoldierBenchPerArmy;
            const float step = static_cast<float>(frame) * 0.05f;
            const engine::Vector3 centre{static_cast<float>(a) * 3.0f + step, 0.0f, step};
            const float yaw = static_cast<float>((frame * 3 + a) % 360);
            targets[static_cast<std::size_t>(i)] =
                centre + WorldMapSystem::MathTool::RotateInXZ(offsets[static_cast<std::size_t>(i)], yaw);
        }
        benchmark::DoNotOptimize(targets.data());
    }
}
BENCHMARK(BM_SoldiersPlainRotations)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
