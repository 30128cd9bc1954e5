// 10^6 hits through the damage formula (GetRealHarm, whose CollectFightHarm books every hit)
// between two real fighters with full attribute tables and a small restraint table, against a
// loop making only the hit's three draws.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "battle/targeting/damage_formula.h"
#include "battle/units/battle_links.h"
#include "battle/units/battle_units_startup.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/fake_character.h"
#include "config/data_manager.h"
#include "config/generated/records/restraint.h"
#include "config/generated/table_enums.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "util/enum_reflection_extend.h"

namespace {

constexpr std::int64_t kHits = 1000000;

class Fighter : public FakeCharacter {
public:
    std::int32_t GetCharacterKind() override { return 1; }
    std::int32_t GetCharacterCareer() override { return 3; }
};

// The statistics the hits book, summed.
class Booking : public ITargetingLinks {
public:
    void AddDamage(bool, ICharacter&, float v) override { dealt += v; }
    void AddTakeDamage(bool, ICharacter&, float v) override { taken += v; }
    void AddInvulnerDamage(bool, ICharacter&, float v) override { overkill += v; }
    double dealt = 0, taken = 0, overkill = 0;
};

Fighter* MakeFighter(const char* name) {
    auto* f = FakeBehaviourManager::AddComponent<Fighter>(engine::GameObject::Create(name));
    ObserverDictionary& attrs = f->DictAttrsData();
    for (const auto& [value, attr] :
         EnumReflectionExtend::ValueToEnum<AttrEnum>(&Rw::Reflection::TypeOf<AttrEnum>())) {
        (void)value;
        attrs.Set(attr, 0.0f);
    }
    attrs.Set(AttrEnum::attBase, 120.0f);
    attrs.Set(AttrEnum::hitProp, 0.95f);
    attrs.Set(AttrEnum::criProp, 0.3f);
    attrs.Set(AttrEnum::criDamProp, 1.5f);
    attrs.Set(AttrEnum::doubleCritHurtProp, 0.05f);
    attrs.Set(AttrEnum::defBase, 40.0f);
    attrs.Set(AttrEnum::defcriProp, 0.1f);
    attrs.Set(AttrEnum::evaBaseProp, 0.05f);
    attrs.Set(AttrEnum::harmReduceProp, 1.0f);
    attrs.Set(AttrEnum::fireAtk, 10.0f);
    attrs.Set(AttrEnum::fireDef, 5.0f);
    f->SetLevel(5);
    f->SetHp(1.0e9f);
    return f;
}

DataIndex::BoundList<restraint> Restraint() {
    auto rows = std::make_shared<DataIndex::RowList<restraint>>();
    const char* keys[][2] = {{"1|1", "1|2"}, {"2|3", "1|2"}, {"1|2", "1|3"}, {"2|1", "2|2"}, {"1|1", "1|1"}};
    for (const auto& k : keys) {
        auto r = std::make_unique<restraint>();
        r->restraintAtt = k[0];
        r->restraintDef = k[1];
        r->restraintNum = 0.1f;
        rows->push_back(std::move(r));
    }
    return rows;
}

void BM_GetRealHarm(benchmark::State& state) {
    engine::Player player;
    BattleUnits::Startup();
    auto booking = std::make_shared<Booking>();
    BattleLinks::SetTargeting(booking);
    DataManager::Instance().restraintData = Restraint();
    Fighter* a = MakeFighter("attacker");
    Fighter* t = MakeFighter("target");
    DamageTeamState team;
    team.mCriticalCorrect = 1.0f;
    team.mAntiRiotCorrect = 0.2f;
    engine::Random::InitState(42);
    for (auto _ : state) {
        bool bCrit = false;
        bool doubleCrit = false;
        const float harm = DamageFormula(team).GetRealHarm(1.0f, a, 1, t, bCrit, doubleCrit, 1.0f);
        benchmark::DoNotOptimize(harm);
    }
    state.counters["dealt/hit"] = booking->dealt / static_cast<double>(state.iterations());
    BattleLinks::SetTargeting(nullptr);
    DataManager::Instance().restraintData = nullptr;
    BattleUnits::Reset();
}
BENCHMARK(BM_GetRealHarm)->Iterations(kHits)->Unit(benchmark::kNanosecond);

void BM_ThreeDraws(benchmark::State& state) {
    engine::Random::InitState(42);
    for (auto _ : state) {
        float sum = engine::Random::Value();
        sum += engine::Random::Value();
        sum += engine::Random::Value();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ThreeDraws)->Iterations(kHits)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
