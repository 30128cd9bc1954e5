// Battle effects and HUD numbers: frames of a battle with 200 crit panels in flight and 100
// effects shown a second (each recycled after 1 s by its delayed push), against the same frames
// without them. Reported per frame after a warm-up of 2 s: time, and heap allocations.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "assets/pool_manager.h"
#include "battle/presentation/battle_presentation_startup.h"
#include "battle/presentation/effect_mgr.h"
#include "battle/presentation/hud_manager.h"
#include "battle/presentation/hud_panels.h"
#include "battle/units/battle_links.h"
#include "battle/units/i_presentation_links.h"
#include "config/data_manager.h"
#include "config/generated/records/TDIF.h"
#include "config/generated/records/effect.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/render/particle_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "util/asset_utility.h"

namespace {

// One counter per thread, so counting needs no synchronisation. Run reads it on the thread that
// calls Frame, which leaves allocations made on other threads out of the figure.
thread_local std::uint64_t tAllocations = 0;

}  // namespace

// Replacement allocation functions must be declared at global scope, hence the break in the
// unnamed namespace. The default array form forwards here and is counted too; direct malloc calls
// are not.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++tAllocations;
    // malloc may return null for a size of zero, which would be taken for exhausted memory; asking
    // for one byte avoids that.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
// The sized form has to be replaced along with the plain one, so that memory from malloc is
// returned through free either way.
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

constexpr double kFrame = 1.0 / 30.0;
constexpr int kEffectsPerSecond = 100;
constexpr int kPanelsInFlight = 200;
constexpr int kUnits = 50;
constexpr std::int32_t kEffectId = 9001;

// The player's time step has to equal kFrame, because Frame works out how many effects and panels
// are due from that same constant.
engine::Player::Settings Frames() {
    engine::Player::Settings s;
    s.fixedDeltaTime = kFrame;
    s.fixedTimestep = kFrame;
    s.maximumDeltaTime = kFrame;
    return s;
}

// A battle's presentation: units to hit, one effect row on the target's "Top", a pool that makes
// its effect objects, and the crit template in place of a loaded one.
struct World {
    // Declared first, so it exists before the constructor creates any game object and is destroyed
    // after all other members.
    engine::Player player{Frames()};
    std::unique_ptr<::effect> row = std::make_unique<::effect>();
    std::vector<engine::Transform*> units;
    PoolManager* pool = nullptr;
    bool effects = false;
    bool huds = false;
    // Fractions of a show still owed, carried from frame to frame, because the rates do not divide
    // evenly by 30 frames.
    double effectDebt = 0.0;
    double panelDebt = 0.0;
    // Shared by effects and panels, so together they walk round the units in turn.
    std::size_t next = 0;
    const std::string color = "#FFCC00";

    World(bool withEffects, bool withHuds) : effects(withEffects), huds(withHuds) {
        BattlePresentation::Startup();
        EffectMgr::ResetState();
        pool = engine::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        PoolManager::Instance = pool;
        row->Id = kEffectId;
        row->name = "Eff_Bench";
        row->target = 2;
        row->target2 = 1;
        row->location = "Top";
        row->isfollow = 1;
        row->scale = 1.0f;
        row->rotationType = 0;
        row->playTime = 1.0f;
        row->autoScale = std::make_unique<::TDIF>();
        // Replaces the effect lookup so that no effect table is needed. The lambda captures this
        // and hands out a pointer into row, so the hook must be cleared before the World goes
        // away.
        Rw::Patch::Registry::Instance()
            .Find("DataManager", "GetEffectById")
            ->Set<const ::effect*(DataManager*, std::int32_t)>(
                [this](DataManager*, std::int32_t id) -> const ::effect* {
                    return id == kEffectId ? row.get() : nullptr;
                });
        // Enough effect objects for 1.2 s of shows, waiting in the pool.
        const std::int32_t key = PoolManager::KeyHash(AssetUtility::GetEffectPrefabAsset(row->name));
        // Integer arithmetic: 100 * 12 / 10 = 120 objects. With 100 effects a second lasting 1 s
        // each, about 100 are out at once, which leaves some spare.
        for (int i = 0; i < kEffectsPerSecond * 12 / 10; ++i) {
            engine::GameObject* fx = engine::GameObject::Create("fx");
            auto* ps = fx->AddComponent<engine::ParticleSystem>();
            ps->Main().loop = false;
            ps->Main().playOnAwake = false;
            pool->PushHash(key, fx);
        }
        for (int i = 0; i < kUnits; ++i) {
            engine::GameObject* unit = engine::GameObject::Create("unit");
            // Lays the units out ten to a row, 2 apart in x and 1 in z: unit 37 stands at x = 14,
            // z = 3.
            unit->GetTransform()->SetPosition(
                {static_cast<float>(i % 10) * 2.0f, 0.0f, static_cast<float>(i / 10)});
            // The child's name must match the row's location, which is how the effect names its
            // place on the target.
            engine::GameObject* top = engine::GameObject::Create("Top");
            top->GetTransform()->SetParent(unit->GetTransform(), false);
            units.push_back(unit->GetTransform());
        }
        HudManager& hud = HudManager::Instance();
        hud.Rebuild();
        engine::GameObject* crit = engine::GameObject::Create("Hud_Crit");
        crit->AddComponent<engine::Image>();
        crit->AddComponent<Hud_Effect_AnimationCurver>();
        engine::GameObject* text = engine::GameObject::Create("Text");
        text->GetTransform()->SetParent(crit->GetTransform(), false);
        text->AddComponent<engine::Text>();
        crit->SetActive(false);
        hud.m_DicReLoadGameObject[static_cast<std::int32_t>(enHudPanelType::Normal_Crit)] = crit;
    }
    // Undoes the global state the constructor set, since each benchmark builds a World of its own
    // in the same process. The hook goes first, while row is still alive.
    ~World() {
        Rw::Patch::Registry::Instance().Find("DataManager", "GetEffectById")->Clear();
        PoolManager::Instance = nullptr;
        BattleLinks::ResetAll();
        BattlePresentation::Reset();
    }

    // New effects and panels are started before the player runs, so their first update belongs to
    // the same measured frame.
    void Frame() {
        if (effects) {
            // Adds 100 / 30, about 3.33, per frame. The first frame shows 3 and keeps 0.33, the
            // second shows 3 and keeps 0.67, so about ten are shown every three frames.
            effectDebt += kEffectsPerSecond * kFrame;
            for (; effectDebt >= 1.0; effectDebt -= 1.0) {
                engine::Transform* t = units[next++ % units.size()];
                EffectMgr::ShowEffect(kEffectId, t, t);
            }
        }
        if (huds) {
            // Each panel flies 1 s: this many a second keeps kPanelsInFlight in the air.
            panelDebt += kPanelsInFlight * kFrame;
            // At 200 / 30, about 6.67 a frame, this starts six or seven panels each time.
            for (; panelDebt >= 1.0; panelDebt -= 1.0)
                BattleLinks::Presentation().ShowHudCrit(units[next++ % units.size()], 12345, color);
        }
        player.RunFrame();
    }
};

void Run(benchmark::State& state, bool effects, bool huds) {
    World world(effects, huds);
    // Comes to 60 frames. Effects and panels last 1 s, so by the end as many finish as start and
    // the timed frames see a steady load.
    for (int i = 0; i < static_cast<int>(2.0 / kFrame); ++i)
        world.Frame();
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        // Sampled right around Frame, so allocations by the benchmark loop or the counters below
        // stay out of the sum.
        const std::uint64_t before = tAllocations;
        world.Frame();
        allocations += tAllocations - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    // Read while the World still stands, before its destructor resets the presentation.
    state.counters["effects_shown"] = static_cast<double>(EffectMgr::Stats().shown);
    state.counters["huds_shown"] = static_cast<double>(HudManager::Instance().Stats().shown);
}

void EffectsAndHud_Frame(benchmark::State& state) {
    Run(state, true, true);
}
// 60 s of 30 frames a second.
BENCHMARK(EffectsAndHud_Frame)->Iterations(1800)->Unit(benchmark::kMicrosecond);

void Effects_Frame(benchmark::State& state) {
    Run(state, true, false);
}
BENCHMARK(Effects_Frame)->Iterations(1800)->Unit(benchmark::kMicrosecond);

void Hud_Frame(benchmark::State& state) {
    Run(state, false, true);
}
BENCHMARK(Hud_Frame)->Iterations(1800)->Unit(benchmark::kMicrosecond);

// Builds the same World, pooled effects and units included, and only skips the shows. Subtracting
// its time from the other benchmarks leaves the cost of effects and panels.
void Plain_Frame(benchmark::State& state) {
    Run(state, false, false);
}
BENCHMARK(Plain_Frame)->Iterations(1800)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
