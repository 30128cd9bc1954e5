// Light behaviours on their hosts and the caster cache, against the plain forms they stand for.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "battle/units/battle_units_startup.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/fake_caster.h"
#include "battle/units/fake_mono.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"

namespace {

constexpr int kHosts = 1000;
constexpr int kPerHost = 3;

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

class Unit : public FakeCaster {};
class OtherUnit : public FakeCaster {};

engine::Player::Settings Frames() {
    engine::Player::Settings s;
    s.fixedDeltaTime = 0.02;
    return s;
}

struct Battle {
    Battle() : player(Frames()) {
        BattleUnits::Startup();
        for (int i = 0; i < kHosts; ++i) {
            auto* go = engine::GameObject::Create("unit");
            for (int j = 0; j < kPerHost; ++j)
                FakeBehaviourManager::AddComponent<Ticker>(go);
            hosts.push_back(FakeBehaviourManager::GetMono(go));
        }
        player.RunFrames(3);  // deferred starts done, lists built
    }
    ~Battle() { BattleUnits::Reset(); }

    engine::Player player;
    std::vector<FakeMono*> hosts;
};

// One frame's forwarded calls (per-frame, physics, late) of every host; the lists are rebuilt after
// each late call, as a host does once anything was ever added to it.
void RunHostsFrame(benchmark::State& state, Battle& battle) {
    for (auto _ : state)
        for (FakeMono* host : battle.hosts) {
            host->Update();
            host->FixedUpdate();
            host->LateUpdate();
        }
    state.SetItemsProcessed(state.iterations() * kHosts * kPerHost);
}

void BM_HostsFrameWithRebuild(benchmark::State& state) {
    Battle battle;
    RunHostsFrame(state, battle);
}
BENCHMARK(BM_HostsFrameWithRebuild)->Unit(benchmark::kMicrosecond);

// The same without the rebuild (lists left as they are).
void BM_HostsFrameWithoutRebuild(benchmark::State& state) {
    Battle battle;
    for (FakeMono* host : battle.hosts)
        host->update_list = false;
    RunHostsFrame(state, battle);
}
BENCHMARK(BM_HostsFrameWithoutRebuild)->Unit(benchmark::kMicrosecond);

// The floor: three plain virtual calls on each of the same behaviours.
void BM_PlainVirtualCalls(benchmark::State& state) {
    Battle battle;
    std::vector<FakeBehaviour*> all;
    for (FakeMono* host : battle.hosts)
        for (const auto& b : host->behaviours)
            all.push_back(b.get());
    for (auto _ : state)
        for (FakeBehaviour* b : all) {
            b->UpdateByMono(0.02f);
            b->FixedUpdateByMono();
            b->LateUpdateByMono();
        }
    state.SetItemsProcessed(state.iterations() * kHosts * kPerHost);
}
BENCHMARK(BM_PlainVirtualCalls)->Unit(benchmark::kMicrosecond);

constexpr int kLookups = 1000000;

// 10^6 typed lookups in the caster cache over 1000 objects (a unit and a projectile on each).
void BM_CasterCacheLookups(benchmark::State& state) {
    engine::Player player(Frames());
    BattleUnits::Startup();
    std::vector<std::int32_t> ids;
    for (int i = 0; i < kHosts; ++i) {
        auto* go = engine::GameObject::Create("unit");
        FakeBehaviourManager::AddComponent<OtherUnit>(go);
        FakeBehaviourManager::AddComponent<Unit>(go);
        ids.push_back(go->InstanceId());
    }
    for (auto _ : state)
        for (int i = 0; i < kLookups; ++i)
            benchmark::DoNotOptimize(
                FastCasterCacheExtend::FastGetCache<Unit>(ids[static_cast<std::size_t>(i % kHosts)]));
    state.SetItemsProcessed(state.iterations() * kLookups);
    BattleUnits::Reset();
}
BENCHMARK(BM_CasterCacheLookups)->Unit(benchmark::kMillisecond);

// The same number of finds in a plain map from object id to unit.
void BM_UnorderedMapFind(benchmark::State& state) {
    std::unordered_map<std::int32_t, Unit*> map;
    std::vector<std::unique_ptr<Unit>> units;
    std::vector<std::int32_t> ids;
    for (int i = 0; i < kHosts; ++i) {
        units.push_back(std::make_unique<Unit>());
        map.emplace(1000 + 3 * i, units.back().get());
        ids.push_back(1000 + 3 * i);
    }
    for (auto _ : state)
        for (int i = 0; i < kLookups; ++i) {
            auto it = map.find(ids[static_cast<std::size_t>(i % kHosts)]);
            benchmark::DoNotOptimize(it == map.end() ? nullptr : it->second);
        }
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_UnorderedMapFind)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
