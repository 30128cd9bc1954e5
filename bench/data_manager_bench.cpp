// DataManager's indexes: filling them over the demo tables against a plain std::unordered_map
// fill of the same rows, and 10M id lookups of skills, buffs, effects and projectiles through the
// count-synced index (DataManager's own getters, and the same without their patch hook check)
// against std::unordered_map::find.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <unordered_map>
#include <vector>

#include "bench/demo_tables.h"
#include "config/data_manager.h"
#include "config/generated/records/buff.h"
#include "config/generated/records/effect.h"
#include "config/generated/records/fb.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/projectile.h"
#include "config/generated/records/skill.h"
#include "config/generated/table_registry.h"

namespace {

using bench::Demo;
using bench::DemoTables;

// The six lists that both fill benchmarks read, so each side indexes exactly the same rows.
struct Lists {
    DataIndex::BoundList<skill> skills;
    DataIndex::BoundList<buff> buffs;
    DataIndex::BoundList<effect> effects;
    DataIndex::BoundList<projectile> projectiles;
    DataIndex::BoundList<hero> heroes;
    DataIndex::BoundList<fb> stages;
};

// The values are matched to the fields of Lists by position, so the order here has to follow the
// struct.
Lists DemoLists() {
    const DemoTables& d = Demo();
    return {
        d.List<::skill>(TableID::skill, "skill"),    d.List<::buff>(TableID::buff, "buff"),
        d.List<::effect>(TableID::effect, "effect"), d.List<::projectile>(TableID::projectile, "projectile"),
        d.List<::hero>(TableID::hero, "hero"),       d.List<::fb>(TableID::fb, "fb")};
}

std::size_t RowsOf(const Lists& l) {
    return l.skills->size() + l.buffs->size() + l.effects->size() + l.projectiles->size() + l.heroes->size() +
           l.stages->size();
}

// A fresh manager filling its id indexes (count-synced, strict) over the demo lists.
void BM_IndexFillDemo(benchmark::State& state) {
    // Fetched before the loop, so loading the tables is not part of the measured time.
    const Lists l = DemoLists();
    for (auto _ : state) {
        // An index stays filled once it has been used, so a manager kept across iterations would
        // measure one fill and then plain lookups. Its destruction at the end of the iteration is
        // timed as well.
        auto dm = std::make_unique<DataManager>();
        dm->skillData = l.skills;
        dm->buffData = l.buffs;
        dm->effectData = l.effects;
        dm->projectileData = l.projectiles;
        dm->heroData = l.heroes;
        dm->fbData = l.stages;
        // One lookup per table is enough to make its index fill. Whether id 1 exists does not
        // matter, since the answer is just kept from being optimised away.
        benchmark::DoNotOptimize(dm->GetSkillById(1));
        benchmark::DoNotOptimize(dm->GetBuffById(1));
        benchmark::DoNotOptimize(dm->GetEffectById(1));
        benchmark::DoNotOptimize(dm->GetProjectileById(1));
        benchmark::DoNotOptimize(dm->GetOriginHeroById(1));
        benchmark::DoNotOptimize(dm->GetFbById(1));
    }
    // One item is one row, which makes the rate comparable with BM_PlainMapFillDemo.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(RowsOf(l)));
    state.SetLabel("demo: " + std::to_string(RowsOf(l)) + " rows in 6 indexes, with the manager made");
}
BENCHMARK(BM_IndexFillDemo);

template <class T>
void PlainFill(std::unordered_map<std::int32_t, const T*>& map, const DataIndex::BoundList<T>& list) {
    // Room for all rows at once, so the map never rehashes during the fill and shows its best
    // time. A repeated Id keeps the first row, because emplace does not overwrite.
    map.reserve(list->size());
    for (const auto& row : *list)
        map.emplace(row->Id, row.get());
}

// The same rows into plain maps, with an empty DataManager made too so both sides pay for it.
void BM_PlainMapFillDemo(benchmark::State& state) {
    const Lists l = DemoLists();
    for (auto _ : state) {
        auto dm = std::make_unique<DataManager>();
        benchmark::DoNotOptimize(dm.get());
        // Made inside the loop, so building and freeing the maps is timed, just as the manager's
        // indexes are on the other side.
        std::unordered_map<std::int32_t, const skill*> a;
        std::unordered_map<std::int32_t, const buff*> b;
        std::unordered_map<std::int32_t, const effect*> c;
        std::unordered_map<std::int32_t, const projectile*> d;
        std::unordered_map<std::int32_t, const hero*> e;
        std::unordered_map<std::int32_t, const fb*> f;
        PlainFill(a, l.skills);
        PlainFill(b, l.buffs);
        PlainFill(c, l.effects);
        PlainFill(d, l.projectiles);
        PlainFill(e, l.heroes);
        PlainFill(f, l.stages);
        benchmark::DoNotOptimize(a.find(1));
        benchmark::DoNotOptimize(f.find(1));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(RowsOf(l)));
    state.SetLabel("demo: " + std::to_string(RowsOf(l)) + " rows in 6 maps, with the manager made");
}
BENCHMARK(BM_PlainMapFillDemo);

constexpr std::int32_t kRowsPerTable = 4000;
// The total over four tables: the loops go up by 4 and make one lookup in each, 2.5 million per
// table.
constexpr std::int64_t kLookups = 10'000'000;

// Makes rows whose ids are 3 apart. From 100000 they run 100000, 100003 and so on to 111997, which
// leaves two unused ids after each row for the lookups that should miss.
template <class T>
DataIndex::BoundList<T> Synthetic(std::int32_t firstId) {
    auto list = std::make_shared<DataIndex::RowList<T>>();
    for (std::int32_t i = 0; i < kRowsPerTable; ++i) {
        list->push_back(std::make_unique<T>());
        list->back()->Id = firstId + i * 3;
    }
    return list;
}

struct SyntheticSet {
    // The tables start 100000 apart and each spans less than 12000, so one offset from keys serves
    // all four without their ids meeting.
    DataIndex::BoundList<skill> skills = Synthetic<skill>(100000);
    DataIndex::BoundList<buff> buffs = Synthetic<buff>(200000);
    DataIndex::BoundList<effect> effects = Synthetic<effect>(300000);
    DataIndex::BoundList<projectile> projectiles = Synthetic<projectile>(400000);
    std::vector<std::int32_t> keys;  // a quarter of them miss
    SyntheticSet() {
        // A fixed seed, so every run and all three lookup benchmarks ask for the same ids in the
        // same order.
        std::mt19937 random(7);
        std::uniform_int_distribution<std::int32_t> pick(0, kRowsPerTable * 3 - 1);
        // 65536 entries. The power of two lets the loops wrap with a bit mask instead of a
        // division.
        keys.resize(1 << 16);
        // Rounds a draw down to a multiple of 3, which is the offset of a row, and in about a
        // quarter of the cases adds 1 to fall between rows. A draw of 7 becomes 6, so id 100006 is
        // found; with the 1 added, 100007 is not.
        for (auto& k : keys)
            k = pick(random) / 3 * 3 + (pick(random) % 4 == 0 ? 1 : 0);
    }
};

// Built on the first call and then shared. The benchmarks call it before their loops, so making
// the rows is never timed.
const SyntheticSet& Set() {
    static const SyntheticSet set;
    return set;
}

void BM_Lookup10MThroughDataManager(benchmark::State& state) {
    const SyntheticSet& s = Set();
    DataManager dm;
    dm.skillData = s.skills;
    dm.buffData = s.buffs;
    dm.effectData = s.effects;
    dm.projectileData = s.projectiles;
    // The indexes are still cold here. Their single fill falls into the first iteration, where
    // 16000 rows weigh little against 10 million lookups.
    for (auto _ : state) {
        std::int64_t found = 0;
        for (std::int64_t i = 0; i < kLookups; i += 4) {
            // A new key every four lookups: i = 4 takes key 1, and after 65536 rounds the mask
            // leads back to key 0.
            const std::int32_t k = s.keys[static_cast<std::size_t>(i >> 2) & (s.keys.size() - 1)];
            // Adds 1 for a hit and 0 for a miss. The keys are shared, so found should come out
            // equal in all three lookup benchmarks; a difference means one of them answers
            // wrongly.
            found += dm.GetSkillById(100000 + k) != nullptr;
            found += dm.GetBuffById(200000 + k) != nullptr;
            found += dm.GetEffectById(300000 + k) != nullptr;
            found += dm.GetProjectileById(400000 + k) != nullptr;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
    state.SetLabel("4 tables of 4000 rows, 10M lookups");
}
BENCHMARK(BM_Lookup10MThroughDataManager)->Unit(benchmark::kMillisecond);

// The getters of BM_Lookup10MThroughDataManager as compiled without their patch hook check: the
// same inlined hit (a cold index goes through the getter itself), so the difference between the
// two is the unpatched check's own cost.
template <class T>
const T* WithoutHook(DataManager& dm, DataManager::ById<T>& index, const DataIndex::BoundList<T>& list,
                     std::int32_t id, const T* (DataManager::*getter)(std::int32_t)) {
    // True while the index still matches the list. The first lookup in a table fails this test and
    // takes the getter, which brings the index up to date for those that follow.
    if (index.InStep(list, DataIndex::Insert::Strict)) [[likely]]
        return index.Lookup(id);
    return (dm.*getter)(id);
}

void BM_Lookup10MWithoutHookCheck(benchmark::State& state) {
    const SyntheticSet& s = Set();
    DataManager dm;
    dm.skillData = s.skills;
    dm.buffData = s.buffs;
    dm.effectData = s.effects;
    dm.projectileData = s.projectiles;
    for (auto _ : state) {
        std::int64_t found = 0;
        for (std::int64_t i = 0; i < kLookups; i += 4) {
            const std::int32_t k = s.keys[static_cast<std::size_t>(i >> 2) & (s.keys.size() - 1)];
            // Every key is at least 100000: GetSkillById's test for ids below 1 never answers.
            found += WithoutHook(dm, dm.mskillMaping, dm.skillData, 100000 + k, &DataManager::GetSkillById) !=
                     nullptr;
            found += WithoutHook(dm, dm.mbuffMaping, dm.buffData, 200000 + k, &DataManager::GetBuffById) !=
                     nullptr;
            found += WithoutHook(dm, dm.meffectMaping, dm.effectData, 300000 + k,
                                 &DataManager::GetEffectById) != nullptr;
            found += WithoutHook(dm, dm.mprojectileMaping, dm.projectileData, 400000 + k,
                                 &DataManager::GetProjectileById) != nullptr;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
    state.SetLabel("4 tables of 4000 rows, 10M lookups, no hook check");
}
BENCHMARK(BM_Lookup10MWithoutHookCheck)->Unit(benchmark::kMillisecond);

void BM_Lookup10MUnorderedMapFind(benchmark::State& state) {
    const SyntheticSet& s = Set();
    std::unordered_map<std::int32_t, const skill*> a;
    std::unordered_map<std::int32_t, const buff*> b;
    std::unordered_map<std::int32_t, const effect*> c;
    std::unordered_map<std::int32_t, const projectile*> d;
    // Filled before the loop, so these times hold lookups alone.
    PlainFill(a, s.skills);
    PlainFill(b, s.buffs);
    PlainFill(c, s.effects);
    PlainFill(d, s.projectiles);
    // Gives the row or null, the same form of answer as the getters, so the loop body does equal
    // work.
    auto find = [](const auto& map, std::int32_t key) {
        auto it = map.find(key);
        return it == map.end() ? nullptr : it->second;
    };
    for (auto _ : state) {
        std::int64_t found = 0;
        for (std::int64_t i = 0; i < kLookups; i += 4) {
            const std::int32_t k = s.keys[static_cast<std::size_t>(i >> 2) & (s.keys.size() - 1)];
            found += find(a, 100000 + k) != nullptr;
            found += find(b, 200000 + k) != nullptr;
            found += find(c, 300000 + k) != nullptr;
            found += find(d, 400000 + k) != nullptr;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
    state.SetLabel("4 tables of 4000 rows, 10M lookups");
}
BENCHMARK(BM_Lookup10MUnorderedMapFind)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
