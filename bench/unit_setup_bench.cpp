// A wave of 100 opponent units set up and assembled from the script managers: every unit with its
// own inputs (each runs the steps), and all with the same inputs (one run, then copies), against
// the same number of plain Lua C-API calls of the managers' functions that the distinct wave makes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/units/battle_modes.h"
#include "battle/units/battle_units_startup.h"
#include "battle/units/enemy.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/i_battle_flow_links.h"
#include "config/data_manager.h"
#include "config/data_manager_links.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/level.h"
#include "platform/base/no_destructor.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"

namespace {

// One Wave holds a script VM with counting manager functions, small level and hero tables, and 100
// Enemy components that are reused for every wave. Spawn clears the attribute cache and sets up
// the 100 units, with inputs that either differ per unit or are the same for the whole wave. The
// script's counter n links the benchmarks: it gives the script calls per wave, and
// BM_PlainLuaCalls replays that count through the bare C API.
constexpr int kWave = 100;

// Every manager function counts its call and changes nothing.
constexpr const char* kManagers = R"(
n = 0
local function same(_, _, v) n = n + 1 return v end
local function second(_, v) n = n + 1 return v end
local function zero() n = n + 1 return 0 end
local function none() n = n + 1 return nil end
local function list() n = n + 1 return {} end
AttrMgr = { getAttrTypeByLuaKey_cs = function(id) n = n + 1 return { cskey = id } end }
BondSkillManager = { GetAttributesAddNum = same, GetAttributesByHeroID = same }
EnhanceDataMgr = { GetGeneralWeaponAttribute = zero, GetEnemyWeaponAttribute = zero, GetHeroNewSkills = list,
  GetEnemyNewSkills = list, GetSoldierStarData = none }
EquipManager = { GetAttributesAddNum = same, GetBuffList = list }
AllianceSkillMgr = { GetAttributesAddNum = same }
HeroTrunkMgr = { GetAttrDic = function() n = n + 1 return { [1] = 5, [90] = 0.1 } end, getHeroData = none,
  GetTrunkSkillID = zero }
QunyingHallMgr = { GetHeroleadLv = zero }
ModifyHeadIconMgr = { getSpecialNameAttMap = none, getPevSpecailNameAttMap = none }
GodEquipManager = { GetAddAttrToFight = function() n = n + 1 return { [10] = 0.1 } end, GetSkillIdWihtHeroId = none }
GemMedalMgr = { getGemSkillID = none }
ExclusiveEquipManager = { GetAddAttrToFight = second }
SoldierEquipMgr = { GetAttrToFight = second }
TowerDefenseLingPaiManager = { GetOutAllAttrWithHeroIdToFight = none }
DataCenter = { WonderModel = { GetAllAttrWithHeroId = none }, ActBossDungeonModel = { GetSeasonHeroAttr = none } }
CombatPowerMgr = { GetGodHeroAllAttrToFight = none }
)";

// Puts the units into a PVP battle with a game controller present, to match the InitPVPData path
// that Spawn takes.
class Opponents : public IBattleFlowLinks {
public:
    bool HasGameCtrl() const override { return true; }
    std::int32_t gameType() const override { return BattleModes::PVP; }
};

// Everything the units read during setup is put in place here in order: links, then the VM, then
// the manager functions loaded into it, then the config tables, and last the units themselves.
struct Wave {
    Wave() : player(engine::Player::Settings{}) {
        BattleUnits::Startup();
        BattleLinks::SetFlow(std::make_shared<Opponents>());
        // The VM must be initialised before the managers' script can be loaded into it.
        ZluaMgr::Instance().Init();
        ZluaMgr::Instance().LoadString(kManagers);
        DataManager& dm = DataManager::Instance();
        auto levels = std::make_shared<DataIndex::RowList<::level>>();
        // Builds as many level rows as there are units in a wave, with values that grow with the
        // row: row 1 holds 10, 5 and 100, and row 100 holds 1000, 500 and 10000. Distinct units
        // thus get distinct base values.
        for (int n = 1; n <= kWave; ++n) {
            auto row = std::make_unique<::level>();
            row->atthero3 = 10.0f * n;
            row->defhero3 = 5.0f * n;
            row->hphero3 = 100.0f * n;
            levels->push_back(std::move(row));
        }
        dm.levelData = levels;
        auto heroes = std::make_shared<DataIndex::RowList<::hero>>();
        auto h = std::make_unique<::hero>();
        h->Id = 1001;
        h->type = 1;
        // The hero names its base values by column; these three strings are the level columns
        // filled above.
        h->attBase = "atthero3";
        h->defBase = "defhero3";
        h->hpBase = "hphero3";
        h->skills = {100100};
        // The raw pointer is taken before the unique_ptr is moved into the list. The move hands
        // over ownership without moving the row itself, so the pointer stays good as long as
        // heroData holds the list.
        row = h.get();
        heroes->push_back(std::move(h));
        dm.heroData = heroes;
        // The components are created once and set up again by each Spawn, so creating objects is
        // not part of the timed work.
        for (int i = 0; i < kWave; ++i)
            units.push_back(FakeBehaviourManager::AddComponent<Enemy>(engine::GameObject::Create("enemy")));
    }
    ~Wave() {
        DataManager::Instance().levelData = nullptr;
        DataManager::Instance().heroData = nullptr;
        BattleUnits::Reset();
    }
    // Distinct waves pass 1 to 100, one value per unit, which stays within the 100 level rows.
    // Shared waves pass 10 for each unit, so the first one computes the attributes and the other
    // 99 can copy them.
    void Spawn(bool distinct) {
        // Each wave starts with an empty cache; otherwise the second iteration would find the
        // results of the first, and even a distinct wave would turn into copies.
        Enemy::CleanCachedAttr();
        for (int i = 0; i < kWave; ++i)
            units[i]->InitPVPData(row, "Hero_1001", 0, 1, 1, {}, distinct ? i + 1 : 10, 0, 4, 1, 0,
                                  lua::LuaRef(), nullptr, 1.0f, CharacterHpType::Character);
    }
    // A running total since the script was loaded. It is never reset, so callers take the
    // difference of two readings.
    std::int64_t ScriptCalls() { return ZluaMgr::Instance().LuaEnv()->Global("n").As<std::int64_t>(); }

    engine::Player player;
    const ::hero* row = nullptr;
    std::vector<Enemy*> units;
};

// Built on the first call and shared by the three benchmarks, so counter values and unit state
// carry over from one to the next.
Wave& TheWave() {
    // One VM and one scene for the whole run, never torn down at exit.
    static NoDestructor<Wave> wave;
    return wave.get();
}

void BM_WaveAllDistinct(benchmark::State& state) {
    Wave& w = TheWave();
    // Read before the loop, because n already holds the calls of earlier benchmarks and of the
    // library's own trial runs.
    const std::int64_t before = w.ScriptCalls();
    for (auto _ : state)
        w.Spawn(true);
    // The total divided by the iterations gives the average per wave; for example, 5000 calls over
    // 10 waves would show as 500.
    state.counters["script_calls_per_wave"] =
        static_cast<double>(w.ScriptCalls() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WaveAllDistinct)->Unit(benchmark::kMicrosecond);

void BM_WaveAllShared(benchmark::State& state) {
    Wave& w = TheWave();
    const std::int64_t before = w.ScriptCalls();
    for (auto _ : state)
        w.Spawn(false);
    // The same reading as in the distinct wave, so the two counters show directly how many script
    // calls sharing saves.
    state.counters["script_calls_per_wave"] =
        static_cast<double>(w.ScriptCalls() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WaveAllShared)->Unit(benchmark::kMicrosecond);

// As many calls of a manager function through the bare C API as the distinct wave makes.
void BM_PlainLuaCalls(benchmark::State& state) {
    Wave& w = TheWave();
    const std::int64_t before = w.ScriptCalls();
    // One untimed distinct wave measures how many calls to replay, so one iteration below stands
    // against one iteration of BM_WaveAllDistinct.
    w.Spawn(true);
    const std::int64_t calls = w.ScriptCalls() - before;
    lua_State* L = ZluaMgr::Instance().LuaEnv()->Global("n").State();
    for (auto _ : state) {
        for (std::int64_t i = 0; i < calls; ++i) {
            // The table stays on the stack beneath the function, and lua_pcall replaces the
            // function and its three arguments with one result. That leaves two values, which the
            // lua_pop(L, 2) removes. A failed call leaves its error message in place of the
            // result, so the stack is balanced then too.
            lua_getglobal(L, "BondSkillManager");
            lua_getfield(L, -1, "GetAttributesAddNum");
            lua_pushinteger(L, 1001);
            lua_pushinteger(L, 1);
            // The called function returns its third argument, so 100 comes back; it also raises n,
            // like the calls made by a wave.
            lua_pushnumber(L, 100.0);
            if (lua_pcall(L, 3, 1, 0) != LUA_OK) state.SkipWithError("call failed");
            benchmark::DoNotOptimize(lua_tonumber(L, -1));
            lua_pop(L, 2);
        }
    }
    state.counters["calls"] = static_cast<double>(calls);
}
BENCHMARK(BM_PlainLuaCalls)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
