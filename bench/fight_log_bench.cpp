// The battle analytics log's two costs:
// - 20k hits through FightLog.OnDamaged (position-keyed text tables, a skill count per hit)
//   between 50 own and 50 enemy fighters, against a loop adding the same numbers into
//   integer-keyed maps;
// - one report of 100 units after 5 rounds: the gathering on the main thread (the settlement and
//   the copy of the log the builder works on; goal under 1 ms), the document build on the copy,
//   and nlohmann's dump of the same document for comparison.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/targeting/battle_targeting_startup.h"
#include "battle/targeting/fight_log.h"
#include "battle/targeting/fight_report.h"
#include "battle/units/battle_units_startup.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/fake_character.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"

namespace {

using TbqStatistic::FightLog;

constexpr int kHits = 20000;
constexpr int kSide = 50;

class Fighter : public FakeCharacter {
public:
    bool BHero() override { return own; }
    std::int32_t ModelId() override { return model; }
    bool own = true;
    std::int32_t model = 0;
};

engine::Player::Settings Frames() {
    engine::Player::Settings s;
    s.fixedDeltaTime = 0.02;
    return s;
}

// The engine, the libraries and two sides of fighters under their parents, for the program.
struct Environment {
    engine::Player player{Frames()};
    engine::GameObject* ownParent = nullptr;
    engine::GameObject* enemyParent = nullptr;
    std::vector<Fighter*> own, enemies;
    Environment() {
        BattleUnits::Startup();
        BattleTargeting::Startup();
        ownParent = engine::GameObject::Create("playerSpawn");
        enemyParent = engine::GameObject::Create("enemySpawn");
        for (int i = 0; i < 2 * kSide; ++i) {
            const bool isOwn = i < kSide;
            auto* go = engine::GameObject::Create("fighter");
            go->GetTransform()->SetParent((isOwn ? ownParent : enemyParent)->GetTransform());
            auto* f = FakeBehaviourManager::AddComponent<Fighter>(go);
            f->own = isOwn;
            f->model = (isOwn ? 1000 : 9000) + i % 10;
            f->slotId = i % kSide;
            f->slotIndex = i % 3;
            f->SetHp(100.0f);
            f->SetStatisticCurSkillId(100 + i % 4);
            (isOwn ? own : enemies).push_back(f);
        }
    }
    ~Environment() {
        engine::Object::DestroyImmediate(ownParent);
        engine::Object::DestroyImmediate(enemyParent);
        BattleTargeting::Reset();
        BattleUnits::Reset();
    }
    engine::Transform* Own() { return ownParent->GetTransform(); }
    engine::Transform* Enemies() { return enemyParent->GetTransform(); }
};
std::optional<Environment> environment;

// The i-th hit: alternately an own fighter on an enemy and an enemy on an own fighter.
template <class F>
void Hits(F&& hit) {
    Environment& env = *environment;
    for (int i = 0; i < kHits; ++i) {
        Fighter* a = env.own[static_cast<std::size_t>(i % kSide)];
        Fighter* b = env.enemies[static_cast<std::size_t>((i * 7) % kSide)];
        if (i & 1) std::swap(a, b);
        hit(*a, *b, 1.0f + static_cast<float>(i % 5));
    }
}

void BM_FightLogOnDamaged(benchmark::State& state) {
    FightLog& log = FightLog::Instance();
    Environment& env = *environment;
    for (auto _ : state) {
        state.PauseTiming();  // arming and the round start's snapshot are not the hits
        log.Init(2, 5, 5, "Map1", "0", 0, 1, false);
        log.StartRound(env.Own(), env.Enemies());
        state.ResumeTiming();
        Hits([&](Fighter& a, Fighter& b, float damage) { log.OnDamaged(&a, &b, damage, 0.0f, 0.0f); });
        benchmark::DoNotOptimize(log.m_damagearray->size());
    }
    state.SetItemsProcessed(state.iterations() * kHits);
}
BENCHMARK(BM_FightLogOnDamaged)->Unit(benchmark::kMicrosecond);

// The same numbers into tables keyed by ints: (attacker, target) -> damage, hits; (model, skill)
// -> count, damage.
void BM_IntegerMapsBaseline(benchmark::State& state) {
    for (auto _ : state) {
        std::map<std::int64_t, std::pair<float, float>> dealt, taken;
        std::map<std::int64_t, std::pair<std::int32_t, float>> skills;
        Hits([&](Fighter& a, Fighter& b, float damage) {
            const std::int64_t pair = (std::int64_t{a.slotId} << 40) | (std::int64_t{a.slotIndex} << 32) |
                                      (std::int64_t{b.slotId} << 8) | b.slotIndex;
            auto& row = (a.own ? dealt : taken)[pair];
            row.first += damage;
            row.second += 1.0f;
            auto& count = skills[(std::int64_t{a.model} << 32) | a.StatisticCurSkillId()];
            count.first += 1;
            count.second += damage;
        });
        benchmark::DoNotOptimize(dealt.size() + taken.size() + skills.size());
    }
    state.SetItemsProcessed(state.iterations() * kHits);
}
BENCHMARK(BM_IntegerMapsBaseline)->Unit(benchmark::kMicrosecond);

// A log after five rounds of 100 units with hits, kills and map buffs.
void FillReport() {
    FightLog& log = FightLog::Instance();
    Environment& env = *environment;
    log.Init(2, 5, 5, "Map1", "0", 0, 1, false);
    log.InitTeamData2(env.Own());
    log.InitEnemyData(env.Enemies());
    for (int round = 0; round < 5; ++round) {
        log.StartRound(env.Own(), env.Enemies());
        Hits([&](Fighter& a, Fighter& b, float damage) { log.OnDamaged(&a, &b, damage, 0.5f, 0.0f); });
        for (Fighter* f : env.enemies)
            log.BuffFired(f, 600 + round);
        log.FinishRound(env.Own(), env.Enemies());
    }
}

TbqStatistic::FightReportValues Values(FightLog& log) {
    TbqStatistic::FightReportValues v;
    v.status = 1;
    v.settlement = log.SettlementToJson(nullptr);
    v.battleno = "1|0";
    return v;
}

void BM_ReportGathering(benchmark::State& state) {
    FillReport();
    FightLog& log = FightLog::Instance();
    for (auto _ : state) {
        TbqStatistic::FightReportValues v = Values(log);
        auto copy = std::make_shared<const TbqStatistic::FightLogData>(
            static_cast<const TbqStatistic::FightLogData&>(log));
        benchmark::DoNotOptimize(copy.get());
        benchmark::DoNotOptimize(v.settlement.size());
    }
}
BENCHMARK(BM_ReportGathering)->Unit(benchmark::kMicrosecond);

void BM_ReportBuild(benchmark::State& state) {
    FillReport();
    FightLog& log = FightLog::Instance();
    const TbqStatistic::FightReportValues v = Values(log);
    const TbqStatistic::FightLogData copy = log;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = FightLog::BuildDocument(copy, v);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ReportBuild)->Unit(benchmark::kMicrosecond);

void BM_NlohmannDumpBaseline(benchmark::State& state) {
    FillReport();
    FightLog& log = FightLog::Instance();
    const nlohmann::ordered_json doc =
        nlohmann::ordered_json::parse(FightLog::BuildDocument(log, Values(log)));
    for (auto _ : state) {
        const std::string text = doc.dump();
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_NlohmannDumpBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    environment.emplace();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    environment.reset();
    FightLog::Instance().Clear();
    return 0;
}
