// Bezier bullets in flight: 2,000 ThreeBezierCurveBullet projectiles, each on its own object, fly
// long cubic curves at 50 physics steps a second (one step a 0.02 s frame); an iteration is one
// second of flight (50 frames), with and without the construction lines drawn each step. Against
// a plain loop over plain records doing the same cubic evaluations (nested interpolations) and
// the same time x speed / length parameter.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/skills/battle_skills_startup.h"
#include "battle/skills/projectile_paths.h"
#include "battle/skills/projectile_three_bezier_curve_bullet.h"
#include "battle/units/battle_units_startup.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/fake_character.h"
#include "config/generated/records/TDProjectilePoint.h"
#include "config/generated/records/projectile.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/render/debug_draw.h"

namespace {

constexpr int kBullets = 2000;
constexpr int kFramesPerIteration = 50;  // 1 s
constexpr float kSpeed = 5.0f;
constexpr float kReach = 20000.0f;  // far enough that nothing arrives during a run

engine::Player::Settings Frames() {
    engine::Player::Settings s;
    s.fixedDeltaTime = 0.02;
    s.fixedTimestep = 0.02;
    return s;
}

class Archer : public FakeCharacter {};

// The row: two distinct control rows (a cubic), rolled a little.
std::unique_ptr<projectile> CurveRow() {
    auto row = std::make_unique<projectile>();
    row->Id = 1;
    row->type = 4;
    row->speed = {kSpeed, 0.0f};
    row->controlPoint = {{0.3f, 4.0f}, {0.7f, 2.0f}, {15.0f}};
    row->endPoint = std::make_unique<TDProjectilePoint>();
    row->endPoint->enept = EndPointType::Target;
    row->effectName = "fx_arrow";
    row->musicDestroy = "0";
    return row;
}

struct Battle {
    explicit Battle(bool drawLines) {
        BattleUnits::Startup();
        BattleSkills::Startup();
        auto* go = engine::GameObject::Create("archer");
        archer = FakeBehaviourManager::AddComponent<Archer>(go);
        for (int i = 0; i < kBullets; ++i) {
            auto* b = engine::GameObject::Create("arrow");
            const engine::Vector3 from{static_cast<float>(i % 50), 1.0f, static_cast<float>(i / 50)};
            b->GetTransform()->SetPosition(from);
            auto* bullet = FakeBehaviourManager::AddComponent<ThreeBezierCurveBullet>(b);
            bullet->needDrawLine = drawLines;
            bullet->Init(1.0f, row.get(), archer, nullptr, from + engine::Vector3{3.0f, 0.0f, kReach}, 0,
                         from, -1, false);
            bullets.push_back(bullet);
        }
        player.RunFrames(2);  // the deferred starts
    }
    ~Battle() {
        BattleSkills::Reset();
        BattleUnits::Reset();
    }
    engine::Player player{Frames()};
    std::unique_ptr<projectile> row = CurveRow();
    Archer* archer = nullptr;
    std::vector<ThreeBezierCurveBullet*> bullets;
};

void BM_BezierBullets(benchmark::State& state) {
    Battle battle(state.range(0) != 0);
    for (auto _ : state) {
        battle.player.RunFrames(kFramesPerIteration);
        engine::DebugDraw::Clear();
    }
    for (ThreeBezierCurveBullet* b : battle.bullets)
        if (b->IsNull()) {
            state.SkipWithError("a bullet ended during the run");
            break;
        }
    state.SetItemsProcessed(state.iterations() * kBullets * kFramesPerIteration);
    state.SetLabel(state.range(0) ? "construction lines drawn" : "no lines");
}
BENCHMARK(BM_BezierBullets)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same curves and parameter, evaluated over plain records.
struct PlainCurve {
    engine::Vector3 start, m1, m2, end, position;
    float length = 0.0f, passTime = 0.0f;
};

void BM_PlainCubicLoop(benchmark::State& state) {
    std::vector<PlainCurve> curves(kBullets);
    for (int i = 0; i < kBullets; ++i) {
        PlainCurve& c = curves[static_cast<std::size_t>(i)];
        c.start = {static_cast<float>(i % 50), 1.0f, static_cast<float>(i / 50)};
        c.end = c.start + engine::Vector3{3.0f, 0.0f, kReach};
        const auto controls = ProjectilePaths::ControlPoints(c.start, c.end, {0, 0, 1}, {0, 1, 0}, 0.3f, 4.0f,
                                                             0.7f, 2.0f, 15.0f);
        c.m1 = controls.middle1;
        c.m2 = controls.middle2;
        c.length = ProjectilePaths::CurveLength(c.start, c.end, c.m1, c.m2, false, 12, nullptr);
    }
    for (auto _ : state) {
        for (int frame = 0; frame < kFramesPerIteration; ++frame)
            for (PlainCurve& c : curves) {
                c.passTime += 0.02f;
                const float t = c.passTime * kSpeed / c.length;
                c.position = ProjectilePaths::Bezier(c.start, c.m1, c.m2, c.end, t);
            }
        benchmark::DoNotOptimize(curves.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBullets * kFramesPerIteration);
}
BENCHMARK(BM_PlainCubicLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
