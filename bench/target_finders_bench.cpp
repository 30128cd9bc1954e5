// The grid target finders in a battle of 1000 units (49 slots a side, about 10 units a slot
// standing together): one frame of cast-target choice for every unit through the rule finders
// with the per-slot cache, without it, and by a brute-force scan applying the same rule and
// filter; and the sphere, sector and rectangle searches through the grid against a scan of every
// opposing unit with the same shape test.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "battle/targeting/battle_targeting_startup.h"
#include "battle/targeting/faster_find_target_mgr.h"
#include "battle/targeting/form_type.h"
#include "battle/targeting/index_table.h"
#include "battle/targeting/target_filters.h"
#include "battle/units/battle_units_startup.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/fake_character.h"
#include "bench/grid_fighter.h"
#include "bench/target_finders_field.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"

namespace {

using bench::kPerSide;
using bench::kRight;
using engine::Vector3;
using Units = FasterFindTargetMgr::Units;

using Fighter = bench::GridFighter;

constexpr int kSlots = 49;
constexpr float kRange = 12.0f;

// Slot s of a side: a 7 x 7 block of slot centres 7 apart, the player side below z 70 of the
// field, the enemy side above; the units of a slot within 2 of its centre.
Vector3 SlotSpot(bool hero, int slot) {
    const float x = IndexTable::baseOriginX + 9.0f + 7.0f * static_cast<float>(slot % 7);
    const float z = IndexTable::baseOriginZ + (hero ? 20.0f : 80.0f) + 7.0f * static_cast<float>(slot / 7);
    return Vector3{x + engine::Random::Range(-2.0f, 2.0f), 0.0f, z + engine::Random::Range(-2.0f, 2.0f)};
}

struct Battle {
    Battle() : player(bench::BattleFrames()) {
        BattleUnits::Startup();
        BattleTargeting::Startup();
        engine::Random::InitState(7);
        IndexTable::InitIndexTable(kSlots, kSlots);
        for (int side = 0; side < 2; ++side)
            for (int i = 0; i < kPerSide; ++i) {
                const bool hero = side == 0;
                const int slot = i % kSlots;
                auto* go = engine::GameObject::Create("fighter");
                go->GetTransform()->SetPosition(SlotSpot(hero, slot));
                auto* unit = FakeBehaviourManager::AddComponent<Fighter>(go);
                unit->hero = hero;
                unit->slotId = 1 + slot;
                unit->SetCharacterType(2);
                unit->maxHp = 1000.0f;
                unit->SetHp(engine::Random::Range(100.0f, 1000.0f));
                (hero ? heroes : enemies).push_back(unit);
                all.push_back(unit);
            }
    }
    ~Battle() {
        for (Fighter* unit : all)
            engine::Object::DestroyImmediate(unit->GameObject());
        BattleTargeting::Reset();
        BattleUnits::Reset();
    }

    const std::vector<Fighter*>& Opponents(const Fighter* unit) const {
        return unit->hero ? enemies : heroes;
    }

    engine::Player player;
    std::vector<Fighter*> heroes;
    std::vector<Fighter*> enemies;
    std::vector<Fighter*> all;
    const FindTargetRangeType filter = FindTargetRangeType::Parse(std::string_view("1&0&0"));
};

// One frame: the slot answers emptied, then every unit chooses its lowest-HP enemy.
void CastFrame(Battle& battle, bool slotCache, std::size_t& found) {
    IndexTable::BuildIndex();
    for (Fighter* unit : battle.all) {
        const std::int32_t key = slotCache ? unit->Fastslotid() : 0;
        found += FasterFindTargetMgr::FindMinHpTarget(battle.filter, battle.filter, unit, key, nullptr, true,
                                                      kRange, false, 10.0f)
                     ? 1
                     : 0;
    }
}

void BM_CastTargetsSlotCache(benchmark::State& state) {
    Battle battle;
    std::size_t found = 0;
    for (auto _ : state)
        CastFrame(battle, true, found);
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(battle.all.size()));
}
BENCHMARK(BM_CastTargetsSlotCache)->Unit(benchmark::kMicrosecond);

void BM_CastTargetsNoCache(benchmark::State& state) {
    Battle battle;
    std::size_t found = 0;
    for (auto _ : state)
        CastFrame(battle, false, found);
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(battle.all.size()));
}
BENCHMARK(BM_CastTargetsNoCache)->Unit(benchmark::kMicrosecond);

// Every opposing unit tested with the rule's filter: the lowest HP within the range on both axes,
// else (as the range search grows until it finds) the lowest HP of all that pass.
void BM_CastTargetsBruteForce(benchmark::State& state) {
    Battle battle;
    std::size_t found = 0;
    for (auto _ : state)
        for (Fighter* unit : battle.all) {
            const Vector3 p = unit->Position();
            ICharacter* best = nullptr;
            ICharacter* bestAnywhere = nullptr;
            for (Fighter* e : battle.Opponents(unit)) {
                if (!FasterFindTargetMgr::CheckRuleMatch(unit, e, battle.filter, p.y + 10.0f)) continue;
                if (!bestAnywhere || e->Hp() < bestAnywhere->Hp()) bestAnywhere = e;
                const Vector3 q = e->Position();
                if (q.x < p.x - kRange || q.x > p.x + kRange || q.z < p.z - kRange || q.z > p.z + kRange)
                    continue;
                if (!best || e->Hp() < best->Hp()) best = e;
            }
            found += (best ? best : bestAnywhere) ? 1 : 0;
        }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(battle.all.size()));
}
BENCHMARK(BM_CastTargetsBruteForce)->Unit(benchmark::kMicrosecond);

// --- shape searches: 100 player-side casters, each aiming 10 ahead of itself at the enemy side

constexpr int kShapeCasters = 100;
const Vector3 kForward{0, 0, 1};

FormType Shape(int which) {
    switch (which) {
        case 0:
            return FormType(ActionFormType::Sphere, 8.0f, 0.0f, {0}, {0});
        case 1:
            return FormType(ActionFormType::Umbrella, 10.0f, 90.0f, {0}, {0});
        default:
            return FormType(ActionFormType::Rectangle, 12.0f, 4.0f, {0}, {0});
    }
}

Vector3 Aim(Fighter* caster) {
    Vector3 p = caster->Position();
    p.z += 60.0f;
    return p;
}

void BM_ShapeGrid(benchmark::State& state) {
    Battle battle;
    const FormType form = Shape(static_cast<int>(state.range(0)));
    const CenterPointType centre(ActionCenterType::Target, 0.0f, 0.0f);
    Units camp;
    Units hit;
    std::size_t total = 0;
    for (auto _ : state)
        for (int i = 0; i < kShapeCasters; ++i) {
            Fighter* caster = battle.heroes[static_cast<std::size_t>(i)];
            camp.clear();
            FasterFindTargetMgr::FindRangeAndFormTargets(camp, hit, nullptr, battle.filter, form, centre,
                                                         caster, Aim(caster), kForward, kRight, nullptr);
            total += hit.size();
        }
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * kShapeCasters);
}
BENCHMARK(BM_ShapeGrid)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("sphere0_sector1_rect2")
    ->Unit(benchmark::kMicrosecond);

// Every opposing unit through the filter, then the same shape test over them all.
void BM_ShapeBruteForce(benchmark::State& state) {
    Battle battle;
    const FormType form = Shape(static_cast<int>(state.range(0)));
    const CenterPointType centre(ActionCenterType::Target, 0.0f, 0.0f);
    Units camp;
    camp.reserve(kPerSide);
    Units hit;
    std::size_t total = 0;
    for (auto _ : state)
        for (int i = 0; i < kShapeCasters; ++i) {
            Fighter* caster = battle.heroes[static_cast<std::size_t>(i)];
            const std::int32_t id = caster->GameObjectId();
            camp.clear();
            for (Fighter* e : battle.enemies)
                if (FasterFindTargetMgr::CheckRuleMatch(id, e, battle.filter)) camp.push_back(e);
            FasterFindTargetMgr::_FilterByFormType(camp, hit, nullptr, form, centre, caster, nullptr,
                                                   Aim(caster), kForward, kRight);
            total += hit.size();
        }
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * kShapeCasters);
}
BENCHMARK(BM_ShapeBruteForce)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("sphere0_sector1_rect2")
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
