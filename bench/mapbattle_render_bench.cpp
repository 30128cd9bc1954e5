// The map-unit renders: one frame of a render registry holding 2,000 renders of which 10 % get a
// new smoothed position and angle each logic frame (counter: µs a frame), against the same
// registry with every render at rest (a resting render costs one check).

#include <benchmark/benchmark.h>

#include <vector>

#include "assets/class_obj_pool.h"
#include "worldmap/battle/render_smoothing.h"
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

}  // namespace

BENCHMARK_MAIN();
