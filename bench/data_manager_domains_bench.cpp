// DataManager's domain lookups: every domain index filled over the demo tables against a plain
// std::unordered_map fill of the same rows; 1M lookups by "_"-joined text keys, by 64-bit keys and
// by packed keys against std::unordered_map::find of the same keys; and the JSON export of the demo
// hero rows against TableJson::RecordToJson over the same rows.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "bench/demo_tables.h"
#include "config/data_manager.h"
#include "config/generated/records/TowerDefenseLingPaiLevel1.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/miniCamp_level.h"
#include "config/generated/records/type_soldierBagConfig_Attr.h"
#include "config/generated/table_registry.h"
#include "config/table_json.h"

namespace {

// Each row number from 0 to 3999 becomes one row, and Queries draws from the same range, so a
// query split the way its table was filled always names an existing row. The lookup benchmarks
// therefore measure hits only.
constexpr std::int32_t kRows = 4000;
// Lookups made inside one benchmark iteration. The reported item rate multiplies by this, so the
// inner loops and SetItemsProcessed must use the same constant.
constexpr std::int64_t kLookups = 1'000'000;

// The generator has a fixed seed, so a DataManager lookup and its plain-map counterpart ask for
// the same rows in the same order. The length must stay 4096, a power of two, because the loops
// wrap their index with a mask of 4095.
std::vector<std::int32_t> Queries() {
    std::mt19937 rng(7);
    std::uniform_int_distribution<std::int32_t> pick(0, kRows - 1);
    std::vector<std::int32_t> q(4096);
    for (auto& v : q)
        v = pick(rng);
    return q;
}

// Builds a list of kRows heap-allocated records and lets the callback set the key fields from the
// row number; the other fields keep what make_unique's value initialization gives them. The list
// owns the records, so raw pointers taken from it last only as long as the list does.
template <class T, class Fill>
DataIndex::BoundList<T> Rows(Fill fill) {
    auto list = std::make_shared<DataIndex::RowList<T>>();
    for (std::int32_t i = 0; i < kRows; ++i) {
        list->push_back(std::make_unique<T>());
        fill(*list->back(), i);
    }
    return list;
}

// Splits the row number into a two-part key that occurs once: row 1234 gets tokenid 123 and level
// 4. The lookups split their query by the same 10, and changing one split without the other would
// turn hits into misses.
void TokenLevel(TowerDefenseLingPaiLevel1& r, std::int32_t i) {
    r.tokenid = i / 10;
    r.level = i % 10;
}
// Same split as TokenLevel, on the fields of the table behind the 64-bit keys: row 1234 gets Id
// 123 and page 4.
void BagPage(type_soldierBagConfig_Attr& r, std::int32_t i) {
    r.Id = i / 10;
    r.page = i % 10;
}
// Splits by 100 instead of 10, giving ranks 0 to 39 and positions 0 to 99. Positions stay well
// below 10000, so the packed key rank * 10000 + position cannot run into the next rank.
void RankPosition(miniCamp_level& r, std::int32_t i) {
    r.rank = i / 100;
    r.position = i % 100;
}

void BM_TextKeyLookup(benchmark::State& state) {
    DataManager dm;
    // The rows must be bound before the first lookup. The index over them is filled by a lookup
    // and not by this assignment, so the first call in the timed loop carries that fill, spread
    // over the million lookups.
    dm.TowerDefenseLingPaiLevel1s = Rows<TowerDefenseLingPaiLevel1>(TokenLevel);
    const auto q = Queries();
    for (auto _ : state)
        for (std::int64_t i = 0; i < kLookups; ++i) {
            // The mask wraps the running index over the 4096 queries: i = 5000 reads entry 904. It
            // costs one AND, and a million lookups pass over the list about 244 times.
            const std::int32_t v = q[static_cast<std::size_t>(i) & 4095];
            // Handing the result to DoNotOptimize keeps the compiler from dropping a lookup whose
            // answer nobody reads.
            benchmark::DoNotOptimize(dm.GetTowerDefenseLingPaiLv1(v / 10, v % 10));
        }
    // Counts single lookups rather than iterations, so the rate compares directly with the
    // plain-map benchmark.
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_TextKeyLookup);

void BM_TextKeyPlainFind(benchmark::State& state) {
    // The map below stores plain pointers into these records, so this list has to stay alive for
    // the whole benchmark.
    const auto rows = Rows<TowerDefenseLingPaiLevel1>(TokenLevel);
    std::unordered_map<std::string, const TowerDefenseLingPaiLevel1*> map;
    for (const auto& r : *rows)
        map.emplace(DataIndex::TextKey(r->tokenid, r->level), r.get());
    const auto q = Queries();
    for (auto _ : state)
        for (std::int64_t i = 0; i < kLookups; ++i) {
            const std::int32_t v = q[static_cast<std::size_t>(i) & 4095];
            // The text key is built inside the loop on purpose of comparison: joining two numbers
            // into a string is part of what a text-keyed find costs. Query 1234 asks for the parts
            // 123 and 4.
            benchmark::DoNotOptimize(map.find(DataIndex::TextKey(v / 10, v % 10)));
        }
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_TextKeyPlainFind);

void BM_Key64Lookup(benchmark::State& state) {
    DataManager dm;
    // Bound once ahead of the loop, so every iteration after the first works on an index that
    // already exists.
    dm.mtype_soldierBagConfig_Attrs = Rows<type_soldierBagConfig_Attr>(BagPage);
    const auto q = Queries();
    for (auto _ : state)
        for (std::int64_t i = 0; i < kLookups; ++i) {
            const std::int32_t v = q[static_cast<std::size_t>(i) & 4095];
            benchmark::DoNotOptimize(dm.GetSoldierBagConfig_Attr(v / 10, v % 10));
        }
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_Key64Lookup);

void BM_Key64PlainFind(benchmark::State& state) {
    const auto rows = Rows<type_soldierBagConfig_Attr>(BagPage);
    // Holds 4000 entries, since BagPage gives no two rows the same pair of Id and page; with
    // duplicates, emplace would keep the first row and ignore later ones.
    std::unordered_map<std::uint64_t, const type_soldierBagConfig_Attr*> map;
    for (const auto& r : *rows)
        map.emplace(DataIndex::Key64(r->Id, r->page), r.get());
    const auto q = Queries();
    for (auto _ : state)
        for (std::int64_t i = 0; i < kLookups; ++i) {
            const std::int32_t v = q[static_cast<std::size_t>(i) & 4095];
            // Key64 gets the parts in the order used for the fill, Id first and page second.
            // Swapping them on one side only would look up different keys.
            benchmark::DoNotOptimize(map.find(DataIndex::Key64(v / 10, v % 10)));
        }
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_Key64PlainFind);

void BM_PackedKeyLookup(benchmark::State& state) {
    DataManager dm;
    // RankPosition must be the filler here, because the loop below takes rank and position back
    // out of the query with 100.
    dm.MiniCampPositions = Rows<miniCamp_level>(RankPosition);
    const auto q = Queries();
    for (auto _ : state)
        for (std::int64_t i = 0; i < kLookups; ++i) {
            const std::int32_t v = q[static_cast<std::size_t>(i) & 4095];
            benchmark::DoNotOptimize(dm.GetMiniCampLevelByRankWithPosition(v / 100, v % 100));
        }
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_PackedKeyLookup);

void BM_PackedKeyPlainFind(benchmark::State& state) {
    const auto rows = Rows<miniCamp_level>(RankPosition);
    // A 32-bit key is wide enough: the largest one is 39 * 10000 + 99 = 390099.
    std::unordered_map<std::int32_t, const miniCamp_level*> map;
    for (const auto& r : *rows)
        map.emplace(r->rank * 10000 + r->position, r.get());
    const auto q = Queries();
    for (auto _ : state)
        for (std::int64_t i = 0; i < kLookups; ++i) {
            const std::int32_t v = q[static_cast<std::size_t>(i) & 4095];
            // Evaluated from left to right, v / 100 * 10000 first drops the position and then
            // scales the rank: 1234 gives 12 * 10000 + 34 = 120034, the key the fill entered for
            // that row.
            benchmark::DoNotOptimize(map.find(v / 100 * 10000 + v % 100));
        }
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_PackedKeyPlainFind);

// The list of a table (its record class and name), as the binding step sets it.
#define RW_DEMO_LIST(id, rec, name) bench::Demo().List<::rec>(TableID::id, #name)

// The lists of every table the manager binds, as the binding step sets them.
struct DemoBinding {
// Each entry of the included list becomes a member that starts out as the demo's row list for its
// table. The same list is expanded again in BindTo, PlainFill and RowCount with another meaning of
// the macro, which is why it is undefined after every use.
#define RW_DM_BIND(id, rec, name, field) DataIndex::BoundList<::rec> field = RW_DEMO_LIST(id, rec, name);
#include "config/data_manager_bindings.inc"
#undef RW_DM_BIND
    // The item table is handled by hand beside the included list, so BindTo, PlainFill and
    // RowCount each name it separately. A further table treated this way needs a line in all of
    // them.
    DataIndex::BoundList<::item> itemData = RW_DEMO_LIST(item, item, item);

    // Copies the lists and leaves this object unchanged, so one binding can serve a new manager in
    // every iteration.
    void BindTo(DataManager& dm) const {
#define RW_DM_BIND(id, rec, name, field) dm.field = field;
#include "config/data_manager_bindings.inc"
#undef RW_DM_BIND
        dm.itemData = itemData;
    }

    // One plain map a list, keyed by row position: the bare cost of entering the same rows.
    std::size_t PlainFill() const {
        std::size_t entries = 0;
        // One map type for every table: the rows are entered as untyped pointers.
        auto fill = [&entries](const auto& list) {
            // A table that the demo lacks has a null list and adds neither a map nor entries.
            if (!list) return;
            std::unordered_map<std::int32_t, const void*> map;
            // Reserving up front avoids rehashing while rows are entered, which keeps the baseline
            // down to the insertions themselves.
            map.reserve(list->size());
            // Positions are unique within a list, so the map ends with one entry per row and its
            // size can be added up as a row count.
            for (std::size_t i = 0; i < list->size(); ++i)
                map.emplace(static_cast<std::int32_t>(i), (*list)[i].get());
            entries += map.size();
            // A find on the finished map gives the optimizer a visible use of it. The map is
            // destroyed when the lambda returns, so its teardown is part of the measured time.
            benchmark::DoNotOptimize(map.find(0));
        };
#define RW_DM_BIND(id, rec, name, field) fill(field);
#include "config/data_manager_bindings.inc"
#undef RW_DM_BIND
        fill(itemData);
        // Returned so that the caller can pass the total to DoNotOptimize and the whole fill stays
        // observable.
        return entries;
    }

    // Both fill benchmarks divide by this count, which makes their rates comparable. A row counts
    // once here, however many indexes take it in.
    std::size_t RowCount() const {
        std::size_t rows = 0;
#define RW_DM_BIND(id, rec, name, field) rows += DataIndex::Rows(field);
#include "config/data_manager_bindings.inc"
#undef RW_DM_BIND
        return rows + DataIndex::Rows(itemData);
    }
};

// Built on first call and then kept. The fill benchmarks call it ahead of their loops, so reading
// the demo tables never falls into the timed part.
const DemoBinding& Binding() {
    static const DemoBinding binding;
    return binding;
}

// One call of each domain lookup on a fresh manager fills every index behind it (misses included:
// their reports are built, P.PrintError stays silent). GetFormationByLevel is left out: its miss
// goes to the engine console.
void FillDomainIndexes(DataManager& dm) {
    // The arguments need not match a row, since a miss has to go through the index as well. A
    // domain lookup added to DataManager needs its own call in this list, or the benchmark no
    // longer covers its index.
    benchmark::DoNotOptimize(dm.GetInnerArea(1));
    benchmark::DoNotOptimize(dm.GetRandomEventById(1));
    benchmark::DoNotOptimize(dm.GetRandomEventBuffById(1));
    benchmark::DoNotOptimize(dm.GetcityWareElementByType(1));
    benchmark::DoNotOptimize(dm.GetcityWareElementByHeroId(1));
    benchmark::DoNotOptimize(dm.GetCityneutralEmbattle());
    benchmark::DoNotOptimize(dm.GetWonderByConfig(1));
    benchmark::DoNotOptimize(dm.GetWonderByIdAndLevel(1, 1));
    // Here, as in other calls below that give back a collection or text, only the size goes to
    // DoNotOptimize; the lookup itself has already run by then.
    benchmark::DoNotOptimize(dm.GetMigrateBuildingList().size());
    benchmark::DoNotOptimize(dm.GetTransmit(1, 1));
    benchmark::DoNotOptimize(dm.GetMapTacticsById(1));
    benchmark::DoNotOptimize(dm.GetWorldBossMonsterById(1));
    benchmark::DoNotOptimize(dm.GetSeasonsById(1));
    benchmark::DoNotOptimize(dm.GetCommonSet(1, 25));
    benchmark::DoNotOptimize(dm.GetCommonUnlock(1, 1, 1, 1));
    benchmark::DoNotOptimize(dm.GetMainTaskById(1));
    benchmark::DoNotOptimize(dm.GetMainTasksByIncidentType(1).size());
    benchmark::DoNotOptimize(dm.GetEmperorTaskById(1));
    benchmark::DoNotOptimize(dm.GetQuizTaskById(1));
    benchmark::DoNotOptimize(dm.GetCampTaskById(1));
    benchmark::DoNotOptimize(dm.GetMiniCampTaskById(1));
    // Lookups by different keys are called separately, here by rank with position and next by id,
    // because filling an index for one key says nothing about the other.
    benchmark::DoNotOptimize(dm.GetMiniCampLevelByRankWithPosition(1, 1));
    benchmark::DoNotOptimize(dm.GetMiniCampLevelById(1));
    benchmark::DoNotOptimize(dm.GetfixRatioCfgByID(1));
    benchmark::DoNotOptimize(dm.GetArpgSkillByLv(1, 1));
    benchmark::DoNotOptimize(dm.GetArpgSkill(1));
    benchmark::DoNotOptimize(dm.GetArpgBuffer(1));
    benchmark::DoNotOptimize(dm.GetArpgCamera(1));
    benchmark::DoNotOptimize(dm.GetArpgHero(1));
    benchmark::DoNotOptimize(dm.GetArpgFb(1));
    benchmark::DoNotOptimize(dm.GetArpgGather(1));
    benchmark::DoNotOptimize(dm.GetArpgBossConstant(1, 1, 1));
    benchmark::DoNotOptimize(dm.GetaapgSoldierBuyRatioByNum(1));
    benchmark::DoNotOptimize(dm.GetFormationSoldierNum(1, 1));
    benchmark::DoNotOptimize(dm.GetItemById(1));
    benchmark::DoNotOptimize(dm.GetItemsByType(1));
    benchmark::DoNotOptimize(dm.GetTypeItem(1));
    benchmark::DoNotOptimize(dm.GetItemPackageById(1));
    benchmark::DoNotOptimize(dm.GetWMItemById(1));
    benchmark::DoNotOptimize(dm.GetBuffWMsDataById(1));
    benchmark::DoNotOptimize(dm.GetArenaById(1));
    benchmark::DoNotOptimize(dm.GetNobleById(1));
    benchmark::DoNotOptimize(dm.GetJumpToById(1));
    benchmark::DoNotOptimize(dm.GetSaleById(1));
    benchmark::DoNotOptimize(dm.GetDispatchTaskById(1));
    benchmark::DoNotOptimize(dm.GetDispatchLvById(1));
    benchmark::DoNotOptimize(dm.GetLoseheroById(1));
    benchmark::DoNotOptimize(dm.GetGiftBagById(1));
    benchmark::DoNotOptimize(dm.GetCityById(1));
    benchmark::DoNotOptimize(dm.GetMultiKillByCount(1));
    benchmark::DoNotOptimize(dm.GetCityBuild(1, 1));
    benchmark::DoNotOptimize(dm.GetWildBuild(1, 1));
    benchmark::DoNotOptimize(dm.GetCampMonster(1, 1, 1, 1));
    benchmark::DoNotOptimize(dm.GetCampMonsterById(1));
    benchmark::DoNotOptimize(dm.GetCitySkinModelId(3, 1, 1, 0));
    benchmark::DoNotOptimize(dm.GetCitySkinList().size());
    benchmark::DoNotOptimize(dm.GetCityCosBySkinId(1));
    benchmark::DoNotOptimize(dm.GetCityHpByID(1, 1, 1));
    benchmark::DoNotOptimize(dm.GetMapSkill(1));
    benchmark::DoNotOptimize(dm.GetMapSkillBuff(1));
    benchmark::DoNotOptimize(dm.GetVillageById(1));
    benchmark::DoNotOptimize(dm.GetMaxLevel(1));
    benchmark::DoNotOptimize(dm.GetCityLvById(1, 1));
    benchmark::DoNotOptimize(dm.GetMapPlayName(1, 1, 1, 1));
    benchmark::DoNotOptimize(dm.GetValueByKey("k").size());
    benchmark::DoNotOptimize(dm.GetLanguageByID(1).size());
    benchmark::DoNotOptimize(dm.GetAuctionByPrice(1, 1));
    benchmark::DoNotOptimize(dm.GetArmySkillByLv(1, 1));
    benchmark::DoNotOptimize(dm.GetType_fb_TroopFlowById(1).size());
    benchmark::DoNotOptimize(dm.GetSoldierBagConfig_Attr(1, 1));
    benchmark::DoNotOptimize(dm.GetFormationMaxLevel(1));
    benchmark::DoNotOptimize(dm.GetTowerFbMaxLayer());
    benchmark::DoNotOptimize(dm.GetTowerDefenseLingPai(1));
    benchmark::DoNotOptimize(dm.GetTowerDefenseLingPaiLv1(1, 1));
    benchmark::DoNotOptimize(dm.GetTowerDefenseLingPaiLv2(1, 1));
    benchmark::DoNotOptimize(dm.GetTowerDefenseLingPaiSkill(1));
    benchmark::DoNotOptimize(dm.GetArpgReward(1, 1, 1));
    benchmark::DoNotOptimize(dm.GetArpgRewardBySeason(1));
    benchmark::DoNotOptimize(dm.GetCutVxBuildingById(1));
    benchmark::DoNotOptimize(dm.GetCutVxGameByIdWithLevel(1, 1));
    benchmark::DoNotOptimize(dm.GetCutVxLevelById(1));
    benchmark::DoNotOptimize(dm.GetFormationNumByType(1));
    benchmark::DoNotOptimize(dm.GetSoldierSoul(1, 1));
    benchmark::DoNotOptimize(dm.GetWorldMapResById(1));
    benchmark::DoNotOptimize(dm.GetMapInnerareaById(1));
    benchmark::DoNotOptimize(dm.GetMapInfo(1));
    benchmark::DoNotOptimize(dm.GetMapCfgByMapId(1));
    benchmark::DoNotOptimize(dm.GetPvpMapCfgByMapId(1));
    benchmark::DoNotOptimize(dm.GetAllianceRankInfoByRankId(1));
    benchmark::DoNotOptimize(dm.GetAllContributeById(1));
    benchmark::DoNotOptimize(dm.GetAllianceUnionBadgeById(1));
    benchmark::DoNotOptimize(dm.GetAllianceSkillById(1));
    benchmark::DoNotOptimize(dm.GetPointById(1));
    benchmark::DoNotOptimize(dm.GetVipPrevilegeDataById(1));
    benchmark::DoNotOptimize(dm.GetSalepngById(1));
    benchmark::DoNotOptimize(dm.GetYindaoByID(1));
    benchmark::DoNotOptimize(dm.GetHomePageTaskById(1));
    benchmark::DoNotOptimize(dm.GetEra(1));
    benchmark::DoNotOptimize(dm.GetEraHero(1));
    benchmark::DoNotOptimize(dm.GetPopularity(1));
    benchmark::DoNotOptimize(dm.GetMonstersiege_soldierById(1));
    benchmark::DoNotOptimize(dm.GetTownBuffBySkillId(1));
    benchmark::DoNotOptimize(dm.GetMonsterTowerById(1));
    benchmark::DoNotOptimize(dm.GetTDSkillById(1));
    benchmark::DoNotOptimize(dm.GetArtifactByHeroId(1));
    benchmark::DoNotOptimize(dm.GetArtifactCultivateById(1));
    benchmark::DoNotOptimize(dm.GetArtifactEntryById(1));
    benchmark::DoNotOptimize(dm.GetExclusiveEquip(1));
    benchmark::DoNotOptimize(dm.GetExclusiveEquipWithEqpId(1));
    benchmark::DoNotOptimize(dm.GetShareArtifactLevel(1));
    benchmark::DoNotOptimize(dm.GetExclusiveSkill(1));
    benchmark::DoNotOptimize(dm.GetRuneWordsSkill(1));
    benchmark::DoNotOptimize(dm.GetWallWeaponBySite(1, 1));
    benchmark::DoNotOptimize(dm.GetEraHeroByHeroIdAndType(1, 1));
    benchmark::DoNotOptimize(dm.GetAllianceUnionById(1));
    benchmark::DoNotOptimize(dm.GetContributeListByTyped(1));
    // This lookup takes its key parts as text, unlike its neighbours, so the ones are passed as
    // strings.
    benchmark::DoNotOptimize(dm.GetAllianceSkillLevelById("1", "1"));
    benchmark::DoNotOptimize(dm.GetConfigRewardById(1));
}

void BM_DomainIndexFillDemo(benchmark::State& state) {
    const DemoBinding& b = Binding();
    for (auto _ : state) {
        // The manager must be new in every iteration. A kept one would still hold its filled
        // indexes, and later iterations would measure lookups instead of fills. Its destruction at
        // the end of the body is timed too.
        auto dm = std::make_unique<DataManager>();
        b.BindTo(*dm);
        FillDomainIndexes(*dm);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(b.RowCount()));
    state.SetLabel("demo: " + std::to_string(b.RowCount()) + " rows bound, every domain index, manager made");
}
BENCHMARK(BM_DomainIndexFillDemo);

void BM_DomainPlainFillDemo(benchmark::State& state) {
    const DemoBinding& b = Binding();
    for (auto _ : state) {
        // Making and binding a manager is repeated here although PlainFill does not use it, so
        // both fill benchmarks carry the same setup and differ in the filling.
        auto dm = std::make_unique<DataManager>();
        b.BindTo(*dm);
        benchmark::DoNotOptimize(b.PlainFill());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(b.RowCount()));
    state.SetLabel("demo: " + std::to_string(b.RowCount()) + " rows in one plain map a list, manager made");
}
BENCHMARK(BM_DomainPlainFillDemo);

void BM_ExportAllHeroes(benchmark::State& state) {
    DataManager dm;
    // Only the hero list is bound, as the export below asks for that table alone.
    dm.heroData = RW_DEMO_LIST(hero, hero, hero);
    for (auto _ : state)
        benchmark::DoNotOptimize(dm.GetConfigByTableNameAndId("hero", ""));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(DataIndex::Rows(dm.heroData)));
}
BENCHMARK(BM_ExportAllHeroes);

void BM_RecordToJsonAllHeroes(benchmark::State& state) {
    const auto heroes = RW_DEMO_LIST(hero, hero, hero);
    for (auto _ : state) {
        // A new array for each iteration, otherwise the rows of earlier iterations would pile up.
        // The baseline stops at the json value and does not dump it to text.
        nlohmann::json out = nlohmann::json::array();
        for (const auto& row : *heroes)
            out.push_back(TableJson::RecordToJson(*row));
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(heroes->size()));
}
BENCHMARK(BM_RecordToJsonAllHeroes);

}  // namespace

#undef RW_DEMO_LIST

// Defines main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
