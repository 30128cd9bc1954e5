// UI tweens: 10^4 running tweens (mixed eases, yoyo loops, sequences) stepped one frame against a
// plain loop setting the same positions; 10^3 FlittExt.FloatTo tweens calling a Lua setter per
// step against a Lua loop calling a bound no-op as often.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/tween/ease.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/tween_manager.h"
#include "script/lua/lua_env.h"
#include "script/lua/script_binder.h"
#include "ui/framework/animation/flitt_ext.h"

namespace {

// Sets the cost of running tweens against loops that do the equivalent work without them. The
// first pair steps a player by one frame per iteration over 10,000 nodes, moved either by tweens
// or by direct position writes. The second pair compares 1,000 script setters called by tweens
// with as many calls from a script to an empty C++ method. Tweens are created before the timed
// loops and do not finish while they run.
constexpr int kTweens = 10000;
constexpr int kScriptTweens = 1000;

engine::Player::Settings BenchStep() {
    engine::Player::Settings s;
    // A fixed step, so each frame advances the tweens by the same 1/60 s however long it takes to
    // compute.
    s.fixedDeltaTime = 1.0 / 60.0;
    return s;
}

std::vector<engine::Transform*> MakeNodes(int n) {
    std::vector<engine::Transform*> nodes;
    nodes.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        nodes.push_back(engine::GameObject::Create("node")->GetTransform());
    return nodes;
}

void BM_TenThousandUiTweensOneFrame(benchmark::State& state) {
    engine::Player player(BenchStep());
    const std::vector<engine::Transform*> nodes = MakeNodes(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        engine::Transform* t = nodes[static_cast<std::size_t>(i)];
        // The numbers run from 1 to 31 and the result is dereferenced unchecked, so each of them
        // must name an ease.
        const auto ease = *engine::EaseFromNumber(1 + i % 31);
        // One node in ten gets a sequence, so there are 1,000 sequences and 9,000 single tweens. A
        // sequence counts as one item.
        if (i % 10 == 0) {
            // A sequence of two legs, looping.
            auto sequence = engine::DOTween::Sequence();
            sequence->Append(engine::DOLocalMove(t, engine::Vector3{10.0f, 0.0f, 0.0f}, 1.0f));
            sequence->Append(engine::DOLocalMove(t, engine::Vector3{0.0f, 10.0f, 0.0f}, 1.0f));
            sequence->SetLoops(-1);
        } else {
            engine::DOLocalMove(t, engine::Vector3{10.0f, 5.0f, 0.0f},
                                1.0f + 0.001f * static_cast<float>(i % 100))
                ->SetEase(ease)
                .SetLoops(-1, engine::LoopType::Yoyo);
        }
    }
    for (auto _ : state)
        player.RunFrame();
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TenThousandUiTweensOneFrame)->Unit(benchmark::kMillisecond);

void BM_PlainLoopSettingTheSamePositions(benchmark::State& state) {
    engine::Player player(BenchStep());
    const std::vector<engine::Transform*> nodes = MakeNodes(kTweens);
    float time = 0.0f;
    for (auto _ : state) {
        time += 1.0f / 60.0f;
        for (int i = 0; i < kTweens; ++i) {
            const auto ease = *engine::EaseFromNumber(1 + i % 31);
            // The fraction of the running time is the progress: 2.25 s gives 0.25. All nodes
            // restart together each second.
            const float k = engine::EaseValue(ease, time - static_cast<float>(static_cast<int>(time)));
            nodes[static_cast<std::size_t>(i)]->SetLocalPosition(engine::Vector3{10.0f * k, 5.0f * k, 0.0f});
        }
        // The frame is run here as well, so its fixed cost is in both results.
        player.RunFrame();
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_PlainLoopSettingTheSamePositions)->Unit(benchmark::kMillisecond);

void BM_FloatToLuaSetterOneFrame(benchmark::State& state) {
    engine::Player player(BenchStep());
    lua::LuaEnv env;
    FlittExt::BindScript(env.Binder());
    // The binding must be registered before this script uses it. A duration of 1e9 s keeps the
    // tweens alive, and each setter adds its value to a global, so a step costs one call into Lua
    // per tween.
    env.DoString("sum = 0 for i = 1, " + std::to_string(kScriptTweens) +
                     " do CS.FlittExt.FloatTo(0, 1, 1e9, function(v) sum = sum + v end) end",
                 "bench");
    for (auto _ : state)
        player.RunFrame();
    state.SetItemsProcessed(state.iterations() * kScriptTweens);
}
BENCHMARK(BM_FloatToLuaSetterOneFrame)->Unit(benchmark::kMillisecond);

struct TweenBenchNoOp {
    void Set(float) {}
};

void BM_LuaBoundNoOpAsOften(benchmark::State& state) {
    lua::LuaEnv env;
    // The class is registered before an instance of it is made a global.
    env.Binder().Class<TweenBenchNoOp>().Method("Set", &TweenBenchNoOp::Set);
    TweenBenchNoOp target;
    env.SetGlobal("target", &target);
    // The loop is in Lua, so each iteration enters the script once and makes 1,000 calls from
    // there into C++.
    env.DoString("function Run(n) for i = 1, n do target:Set(0.5) end end", "bench");
    // Looked up once, so the name search is not timed.
    const lua::LuaRef run = env.Global("Run");
    for (auto _ : state)
        run.Call(kScriptTweens);
    state.SetItemsProcessed(state.iterations() * kScriptTweens);
}
BENCHMARK(BM_LuaBoundNoOpAsOften)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
