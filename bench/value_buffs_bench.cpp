// The value buffs' hot paths against the plain forms they stand for: an attribute recomputed from
// its change records (RefreshAttr) against the formula over flat arrays, and a hit taken through
// shields, the damage share and the hit-point floor against the bare subtraction.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/buffs/battle_buffs_startup.h"
#include "battle/buffs/buff_manager.h"
#include "battle/units/battle_units_startup.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/fake_character.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "util/observer_dictionary.h"

namespace {

constexpr int kAttrs = 10;
// Record ids are built as a * 100 + r + 1, so this has to stay at 100 or below for ids to be
// unique across attributes; attribute 3, record 4 gets id 305.
constexpr int kRecords = 20;

engine::Player::Settings Frames() {
    engine::Player::Settings s;
    s.mode = engine::Player::Mode::FixedDelta;
    s.fixedDeltaTime = 0.02;
    return s;
}

class BenchUnit : public FakeCharacter {};

// One unit with a buff manager, started with the battle libraries.
struct Scene {
    // The player is built before the body runs, then the unit library starts before the buff
    // library. The buff manager is given a raw pointer to the unit, so the component has to exist
    // first.
    Scene() : player(Frames()) {
        BattleUnits::Startup();
        BattleBuffs::Startup();
        go = engine::GameObject::Create("unit");
        unit = FakeBehaviourManager::AddComponent<BenchUnit>(go);
        unit->mBuffManager = std::make_shared<BuffManager>(unit);
    }
    // Teardown mirrors the constructor: the object goes while both libraries are still up, then
    // buffs are reset before units. The player is a member, so it outlives this whole body.
    ~Scene() {
        engine::Object::DestroyImmediate(go);
        BattleBuffs::Reset();
        BattleUnits::Reset();
    }
    // Maps the loop index 0..9 onto the enum values 30..39. Raising kAttrs moves the range further
    // into the enum.
    AttrEnum Attr(int i) const { return static_cast<AttrEnum>(30 + i); }
    engine::Player player;
    engine::GameObject* go = nullptr;
    BenchUnit* unit = nullptr;
};

void BM_RefreshAttr20RecordsOn10Attributes(benchmark::State& state) {
    Scene s;
    BuffManager& m = *s.unit->MBuffManager();
    for (int a = 0; a < kAttrs; ++a) {
        s.unit->DictAttrsInitData()[s.Attr(a)] = 1000.0f;
        // Odd records are proportional (0.01) and even ones flat (5), which gives ten of each per
        // attribute. The flat benchmark fills its arrays by the same parity rule, so the two have
        // to be changed together.
        for (int r = 0; r < kRecords; ++r)
            m.ChgAttribs(a * 100 + r + 1, 1000.0f, 0, s.Attr(a),
                         r % 2 ? SpecValueType::Prop : SpecValueType::Value, r % 2 ? 0.01f : 5.0f, 1, false,
                         false);
    }
    for (auto _ : state)
        for (int a = 0; a < kAttrs; ++a)
            m.RefreshAttr(s.Attr(a));
    // An item is one refreshed attribute, not one record, so the per-item figure covers all 20
    // records of that attribute.
    state.SetItemsProcessed(state.iterations() * kAttrs);
}
BENCHMARK(BM_RefreshAttr20RecordsOn10Attributes)->Iterations(100000)->Unit(benchmark::kNanosecond);

void BM_PlainFormulaOverFlatArrays(benchmark::State& state) {
    std::array<float, kAttrs> initial{};
    std::array<float, kAttrs> result{};
    // Filled before the timed loop with the same mix of records that the buff manager receives, so
    // both benchmarks work on equal inputs.
    std::array<std::array<float, kRecords>, kAttrs> values{};
    std::array<std::array<bool, kRecords>, kAttrs> prop{};
    for (int a = 0; a < kAttrs; ++a) {
        initial[a] = 1000.0f;
        for (int r = 0; r < kRecords; ++r) {
            prop[a][r] = r % 2;
            values[a][r] = r % 2 ? 0.01f : 5.0f;
        }
    }
    for (auto _ : state) {
        for (int a = 0; a < kAttrs; ++a) {
            float sum = 0.0f, total = 0.0f;
            // The flag picks the accumulator for each value: proportional ones go to total, flat
            // ones to sum.
            for (int r = 0; r < kRecords; ++r)
                (prop[a][r] ? total : sum) += values[a][r];
            // With ten flat 5s and ten shares of 0.01, sum is 50 and total is 0.1, so a base of
            // 1000 gives 1.1 * 1050 = 1155.
            result[a] = (1.0f + total) * (initial[a] + sum);
        }
        benchmark::DoNotOptimize(result.data());
    }
    state.SetItemsProcessed(state.iterations() * kAttrs);
}
BENCHMARK(BM_PlainFormulaOverFlatArrays)->Iterations(100000)->Unit(benchmark::kNanosecond);

// A hit of 10 through three shields (refilled when spent), a damage share of 0.25 and a floor.
void BM_HitThroughShieldsShareAndFloor(benchmark::State& state) {
    Scene s;
    BenchUnit& u = *s.unit;
    BuffManager& m = *u.MBuffManager();
    // The registered million hits of 10 ask for at most 1e7 damage, so a base of 1e9 cannot be
    // used up during the run.
    u.DictAttrsData().Set(AttrEnum::hpBase, 1e9f);
    u.ResetHp();
    m.ImmuneDamage(1, 1e6f, 0, 0.25f, 0.25f, 0);
    m.HpChangeImmune(2, 1e6f, 0, 100.0f);
    for (int i = 0; i < 3; ++i)
        m.ShieldBase(1, 10 + i, 1e6f, {}, i, 1e6f, 0, 0);
    for (auto _ : state) {
        float harm = 10.0f;
        // The share is applied before the shields, so they see the reduced harm: a factor of 0.25
        // turns 10 into 7.5. What the shields let through is subtracted next, and the floor
        // filters the new hit points before they are stored.
        if (u.ImmuneDamage()) harm *= 1.0f - u.ImmuneDamageFactor();
        const float toHp = u.SetDamageShieldBaseValue(harm);
        u.SetHp(u.HpChangeImmune(u.Hp() - toHp));
        // Refilling inside the timed loop keeps later hits on the shield path. The manager's total
        // is recomputed once, after the whole list has been written, not per shield.
        if (u.ShieldValue() <= 0.0f) {
            for (auto& shield : m.mShieldBuffLists)
                shield->UpdateShield(1e6f);
            m.UpdateShieldBaseValue();
        }
    }
    benchmark::DoNotOptimize(u.Hp());
    state.SetItemsProcessed(state.iterations());
}
// The iteration count is fixed, and equal to that of the bare formula, so both figures come from
// the same number of hits.
BENCHMARK(BM_HitThroughShieldsShareAndFloor)->Iterations(1000000)->Unit(benchmark::kNanosecond);

void BM_BareDamageFormula(benchmark::State& state) {
    float hp = 1e9f;
    for (auto _ : state) {
        float harm = 10.0f;
        // Hides the constant 10 from the compiler; the second call makes each new hp count as
        // used, so the loop cannot be folded into one result.
        benchmark::DoNotOptimize(harm);
        hp -= harm;
        benchmark::DoNotOptimize(hp);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BareDamageFormula)->Iterations(1000000)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
