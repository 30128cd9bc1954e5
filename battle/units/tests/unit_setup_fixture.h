/*
 * Builds the surroundings in which a hero or enemy can be set up from config rows and the result
 * checked. The fixture's constructor starts the Lua VM, loads the recording managers, installs the
 * three seams and binds small row lists; its destructor drops the rows and the caches kept between
 * tests. A test then changes rows, seam fields or Lua answers, sets up a unit, and reads back the
 * recorded Lua calls and what the seams kept. Answers must be in place before the set-up, since it
 * asks for them while it runs. A separate hook can collect the trace steps printed on the way.
 */
#pragma once
// Heroes and enemies set up against a real Lua VM: script managers that record every call (name and
// arguments) and answer as a test tells them (by default they change nothing), config rows made in
// the test, and seams of the battle flow, skills and buffs that keep what the units asked.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/units/battle_modes.h"
#include "battle/units/enemy.h"
#include "battle/units/fight_team_sources.h"
#include "battle/units/hero.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_buffs_links.h"
#include "battle/units/i_skills_links.h"
#include "battle/units/tests/units_fixture.h"
#include "config/data_manager.h"
#include "config/generated/records/breachAttribute.h"
#include "config/generated/records/breachDetail.h"
#include "config/generated/records/buff.h"
#include "config/generated/records/constant.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/heroStarup.h"
#include "config/generated/records/heroshow_level.h"
#include "config/generated/records/level.h"
#include "config/generated/records/monster.h"
#include "config/generated/records/skill.h"
#include "config/generated/records/soldierOrder.h"
#include "config/tests/data_manager_fixture.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "script/lua/lua_env.h"
#include "script/lua/lua_stack.h"
#include "script/zlua_mgr.h"
#include "util/print_attr_value.h"

namespace units_test {

// Every manager function records "<table>.<function>(<args>)" in `calls` and answers
// answers["<table>.<function>"] (a value, or a function of the arguments) or its default.
inline constexpr const char* kManagers = R"(
calls = {}
answers = {}
local function manager(tname, fns)
  local t = {}
  for fname, default in pairs(fns) do
    local key = tname .. '.' .. fname
    t[fname] = function(...)
      local parts = {}
      for i = 1, select('#', ...) do parts[#parts + 1] = tostring((select(i, ...))) end
      calls[#calls + 1] = key .. '(' .. table.concat(parts, ',') .. ')'
      local a = answers[key]
      if type(a) == 'function' then return a(...) end
      if a ~= nil then return a end
      return default(...)
    end
  end
  return t
end
local none = function() return nil end
local zero = function() return 0 end
local list = function() return {} end
local third = function(_, _, v) return v end
local second = function(_, v) return v end
AttrMgr = manager('AttrMgr', { getAttrTypeByLuaKey_cs = function(id) return { cskey = id } end })
BondSkillManager = manager('BondSkillManager', { GetAttributesAddNum = third, GetAttributesByHeroID = third })
EnhanceDataMgr = manager('EnhanceDataMgr', { GetGeneralWeaponAttribute = zero, GetEnemyWeaponAttribute = zero,
  GetHeroNewSkills = list, GetEnemyNewSkills = list, GetSoldierStarData = none })
EquipManager = manager('EquipManager', { GetAttributesAddNum = third, GetBuffList = list })
AllianceSkillMgr = manager('AllianceSkillMgr', { GetAttributesAddNum = third })
RuneMgr = manager('RuneMgr', { CheckHeroMaxRunewordQuality = zero })
HeroTrunkMgr = manager('HeroTrunkMgr', { GetAttrDic = none, getHeroData = none, GetTrunkSkillID = zero,
  GetCampModel = function(name) return name end })
QunyingHallMgr = manager('QunyingHallMgr', { GetHeroleadLv = zero })
ModifyHeadIconMgr = manager('ModifyHeadIconMgr', { getSpecialNameAttMap = none, getPevSpecailNameAttMap = none })
GodEquipManager = manager('GodEquipManager', { GetAddAttrToFight = none, GetSkillIdWihtHeroId = none,
  GetEntryEffWihtHeroId = zero })
GemMedalMgr = manager('GemMedalMgr', { getGemSkillID = none })
ExclusiveEquipManager = manager('ExclusiveEquipManager', { GetAddAttrToFight = second, GetHeroSkillId = zero,
  GetHeroRuneSkillId = zero })
SoldierEquipMgr = manager('SoldierEquipMgr', { GetAttrToFight = second })
TowerDefenseLingPaiManager = manager('TowerDefenseLingPaiManager', { GetOutAllAttrWithHeroIdToFight = none })
DataCenter = {
  WonderModel = manager('DataCenter.WonderModel', { GetAllAttrWithHeroId = none }),
  ActBossDungeonModel = manager('DataCenter.ActBossDungeonModel', { GetSeasonHeroAttr = none }),
}
CombatPowerMgr = manager('CombatPowerMgr', { GetGodHeroAllAttrToFight = none, GetEndlessMonsterLv = function() return 1 end })
GodHeroMgr = manager('GodHeroMgr', { GetGodHeroStateAllAttrToFight = none })
GodHoodManager = manager('GodHoodManager', { Get_AllEquipAttrByHeroIdToFight = none })
)";

// Gives back its public fields as they stand at the moment of the call, so a test sets them before
// the unit asks. The defaults describe a PVE battle five slots wide, with no spawn point and no
// slots.
class SetupFlow : public IBattleFlowLinks {
public:
    bool HasGameCtrl() const override { return true; }
    std::int32_t gameType() const override { return type; }
    std::int32_t verticalSlotNum() const override { return width; }
    EnemyGrowth Growth() const override { return growth; }
    // The argument is ignored: one level stands for whichever leader is asked about.
    std::int32_t PvpheroLeaderLev(std::int32_t) const override { return leaderLev; }
    // Only counts the request and leaves the unit as it is, so the attributes a test reads have no
    // correction by game type in them.
    void UpdateGameTypeAttrCorrect(ICharacter&, const ::hero*, bool) override { ++corrections; }
    engine::Transform* enemySpawn() override { return spawn; }
    std::vector<engine::Transform*> SlotModelParents() override { return slots; }

    std::int32_t type = BattleModes::PVE;
    std::int32_t width = 5;
    EnemyGrowth growth;
    std::int32_t leaderLev = 0;
    int corrections = 0;
    engine::Transform* spawn = nullptr;
    std::vector<engine::Transform*> slots;
};

class SetupSkills : public ISkillsLinks {
public:
    void SkillReleaserInit(ICharacter&, const std::vector<std::int32_t>& skills) override {
        // The list is copied, one entry for each call, so a unit set up twice shows both lists in
        // order.
        inits.push_back(skills);
    }
    void AddSkillByLevel(ICharacter&, std::int32_t skillId, std::int32_t level) override {
        added.push_back({skillId, level});
    }
    std::vector<std::vector<std::int32_t>> inits;
    std::vector<SkillLevel> added;
};

class SetupBuffs : public IBuffsLinks {
public:
    // Answers null, so units set up here run without a buff manager; what is kept is whether the
    // unit asked for a wall's.
    std::shared_ptr<::BuffManager> CreateBuffManager(ICharacter&, bool isWall) override {
        walls.push_back(isWall);
        return nullptr;
    }
    // A stand-in panel per set-up, watched for its release.
    std::shared_ptr<::BuffPanel> CreateBuffPanel(ICharacter&) override {
        // The panel is the address of an int under another type: it can be held and released but
        // must not be read or called through.
        auto token = std::make_shared<int>(0);
        panels.push_back(token);
        // This form of shared_ptr shares the count of the token, so the weak pointer kept above
        // expires exactly when the last holder of the panel lets go.
        return std::shared_ptr<::BuffPanel>(token, reinterpret_cast<::BuffPanel*>(token.get()));
    }
    std::vector<bool> walls;
    std::vector<std::weak_ptr<int>> panels;
};

// A monster row as the enemy tests make them: id, model, kind, boss flag and base values; `more`
// sets any other column.
struct MonsterBase {
    std::int32_t type = 0;
    std::int32_t isboss = 0;
    float attBase = 0, hpBase = 0, defBase = 0, attPlus = 0;
};
inline std::function<void(::monster&)> MonsterRow(std::int32_t id, std::string model, MonsterBase base,
                                                  std::function<void(::monster&)> more = {}) {
    // Everything is captured by value, as the setter may run after the caller's arguments are
    // gone. The model is copied into the row and not moved, so one setter can fill several rows.
    return [id, model = std::move(model), base, more = std::move(more)](::monster& m) {
        m.Id = id;
        m.model = model;
        m.type = base.type;
        m.isboss = base.isboss;
        m.attBase = base.attBase;
        m.hpBase = base.hpBase;
        m.defBase = base.defBase;
        m.attPlus = base.attPlus;
        // Runs last, so it can also replace a base value set above. The check is needed because
        // calling an empty std::function throws.
        if (more) more(m);
    };
}

// The monster row of the id in DataManager's list, null when it has none.
inline const ::monster* MonsterRowOf(std::int32_t id) {
    // Needs a bound list, which the fixture provides. The first row with the id wins, and the
    // pointer belongs to the list.
    for (const auto& m : *DataManager::Instance().monsterData)
        if (m->Id == id) return m.get();
    return nullptr;
}

// A hero that keeps the effects it was asked to play.
class TestHero : public Hero {
public:
    // Hero's own version is not called, so nothing is played; the names are kept in the order
    // asked, repeats included.
    void PlayEffect(const std::string& name, bool) override { played.push_back(name); }
    std::vector<std::string> played;
};

class UnitSetupFixture : public UnitsFixture {
protected:
    // Binds a row list to DataManager and keeps it alive for the process: the config indexes
    // remember the list they were filled from by address, so no list may be freed under them.
    template <class T>
    static void Use(DataIndex::BoundList<T>& field, DataIndex::BoundList<T> list) {
        // A static in a template exists once for each row type. It only grows, which is what keeps
        // the address of an old list from being used again by a new one.
        static std::vector<std::shared_ptr<const void>> kept;
        // Taken before the move below, which would leave nothing to hold.
        kept.push_back(list.Held());
        field = std::move(list);
    }
    // The indexes that keep entries of earlier lists start empty.
    static void FreshIndexes() {
        DataManager& dm = DataManager::Instance();
        dm.mheroStarupMaping = {};
        dm.breachAttsMap = {};
        dm.mmonsterMaping = {};
    }

    UnitSetupFixture() {
        // Comes before any row is bound, so that no entry from an earlier test's rows can answer a
        // lookup in this one.
        FreshIndexes();
        ZluaMgr::Instance().Init();
        // Needs the started VM. Loading the chunk again for each test also replaces calls and
        // answers with empty tables, so nothing told or recorded earlier remains.
        ZluaMgr::Instance().LoadString(kManagers);
        BattleLinks::SetFlow(flow);
        BattleLinks::SetSkills(skills);
        BattleLinks::SetBuffs(buffs);
        DataManager& dm = DataManager::Instance();
        // Levels 1 to 12: atthero3 = 10 n, defhero3 = 5 n, hphero3 = 100 n.
        auto levels = std::make_shared<DataIndex::RowList<::level>>();
        // Level n sits at index n - 1. Level 3, for example, gives attack 30, defence 15 and hit
        // points 300, easy to follow through a calculation by hand.
        for (int n = 1; n <= 12; ++n) {
            auto row = std::make_unique<::level>();
            row->atthero3 = 10.0f * n;
            row->defhero3 = 5.0f * n;
            row->hphero3 = 100.0f * n;
            levels->push_back(std::move(row));
        }
        Use(dm.levelData, DataIndex::BoundList<::level>(levels));
        dm.heroData =
            dmtest::ListOf<::hero>([](::hero& h) { General(h, 1001); }, [](::hero& h) { General(h, 250); },
                                   [](::hero& h) {
                                       // General comes first because it sets the type to 1; this
                                       // row then changes it to 2 and is the only one of the three
                                       // heroes that differs in more than its id and model.
                                       General(h, 121);
                                       h.type = 2;
                                   });
        // The lists from here to the monsters are bound but empty, so a lookup finds a list
        // without a match. A test that needs such rows binds its own list with Use.
        Use(dm.skillData, dmtest::ListOf<::skill>());
        Use(dm.buffData, dmtest::ListOf<::buff>());
        Use(dm.heroStarupData, dmtest::ListOf<::heroStarup>());
        Use(dm.soldierOrderData, dmtest::ListOf<::soldierOrder>());
        Use(dm.breachAttsData, dmtest::ListOf<::breachAttribute>());
        Use(dm.breachDetailData, dmtest::ListOf<::breachDetail>());
        Use(dm.heroshowLevs, dmtest::ListOf<::heroshow_level>());
        Use(dm.monsterData, dmtest::ListOf<::monster>());
        Use(dm.constantData, dmtest::ListOf<::constant>([](::constant& c) {
                // The one constant given; its value is text, as the column holds it.
                c.name = "heroEnergyCs";
                c.values = "300";
            }));
    }
    ~UnitSetupFixture() override {
        // The indexes are emptied before the lists are dropped, so they do not outlive the rows
        // they were filled from.
        FreshIndexes();
        // These caches are static and would carry one test's attributes into the next, where the
        // same hero id may have other rows.
        Hero::CleanCachedAttr();
        Enemy::CleanCachedAttr();
        FightTeamSources::Reset();
        DataManager& dm = DataManager::Instance();
        // Lets go of the binding only: lists that went through Use stay in memory for the rest of
        // the process.
        dm.levelData = nullptr;
        dm.heroData = nullptr;
        dm.constantData = nullptr;
        dm.skillData = nullptr;
        dm.buffData = nullptr;
        dm.heroStarupData = nullptr;
        dm.soldierOrderData = nullptr;
        dm.breachAttsData = nullptr;
        dm.breachDetailData = nullptr;
        dm.heroshowLevs = nullptr;
        dm.monsterData = nullptr;
    }

    // Fills the columns shared by the fixture's heroes. Quality is 4, the same as the default of
    // SetUpHero, and the three quality factors are 1.
    static void General(::hero& h, std::int32_t id) {
        h.Id = id;
        h.type = 1;
        h.heroQuality = 4;
        h.heroQualityAdd = 1.0f;
        h.defQualityAdd = 1.0f;
        h.hpQualityAdd = 1.0f;
        // The three base columns hold names and not numbers: they are those of the level columns
        // that the constructor fills.
        h.attBase = "atthero3";
        h.defBase = "defhero3";
        h.hpBase = "hphero3";
        h.spe = 3.5f;
        h.criProp = 0.15f;
        h.defcriProp = 0.05f;
        h.hitProp = 0.95f;
        h.evaBaseProp = 0.08f;
        h.harmReduceProp = 0.1f;
        h.criDamProp = 1.5f;
        h.skills = {100100, 100200};
        h.model = "Hero_" + std::to_string(id);
    }
    // Gives null for an id without a row; the fixture has 1001, 250 and 121. The pointer belongs
    // to the bound list and must not be used after that list is replaced.
    const ::hero* Row(std::int32_t id) {
        for (const auto& h : *DataManager::Instance().heroData)
            if (h->Id == id) return h.get();
        return nullptr;
    }

    lua::LuaRef Global(std::string_view name) { return ZluaMgr::Instance().LuaEnv()->Global(name); }
    void Lua(std::string_view chunk) { ZluaMgr::Instance().LoadString(chunk); }
    // The recorded calls, and those whose text starts with prefix.
    std::vector<std::string> Calls(std::string_view prefix = {}) {
        std::vector<std::string> out;
        const lua::LuaRef calls = Global("calls");
        // Lua lists start at 1, and the loop has no count to go by: it ends at the first entry
        // that is not a string, which past the last call is nil.
        for (int i = 1;; ++i) {
            lua_State* L = calls.State();
            // Puts the table and then its entry on the stack, which is why two values are popped
            // below, also on the pass that ends the loop.
            calls.Push(L);
            lua_rawgeti(L, -1, i);
            const bool isString = lua_type(L, -1) == LUA_TSTRING;
            // Copied into a std::string before the pop, because Lua's pointer is valid only while
            // the value is on the stack.
            std::string text = isString ? lua_tostring(L, -1) : "";
            lua_pop(L, 2);
            if (!isString) break;
            // An empty prefix matches every call. A text shorter than the prefix is compared whole
            // and does not match.
            if (text.compare(0, prefix.size(), prefix) == 0) out.push_back(std::move(text));
        }
        return out;
    }
    // The recording functions look up the global calls each time they run, so they write into the
    // new table from here on. Useful between two set-ups in one test.
    void ClearCalls() { Lua("calls = {}"); }

    template <class T = TestHero>
    T* NewUnit(const char* name = "unit") {
        // No frame is run here, so the unit is given back before any per-frame work.
        return Attach<T>(engine::GameObject::Create(name));
    }
    // A hero set up from row id at the level, star and quality given, in slot 1.
    TestHero* SetUpHero(std::int32_t id, std::int32_t lv, std::int32_t star = 1, std::int32_t quality = 4,
                        std::int32_t breach = 0) {
        TestHero* h = NewUnit();
        // The id picks both the row and the model name, and the level is the fourth argument. An
        // id without a row would pass null as the row.
        h->InitData(Row(id), "Hero_" + std::to_string(id), 0, lv, 0, quality, star, 1, breach, {},
                    std::make_shared<HeroSkinCollection>(id), nullptr, nullptr, 1.0f,
                    CharacterHpType::Character);
        return h;
    }

    // Made before the constructor's body runs, so they exist when it hands them to the battle
    // links. The links share these same objects, and a change made through a member is seen by the
    // units.
    std::shared_ptr<SetupFlow> flow = std::make_shared<SetupFlow>();
    std::shared_ptr<SetupSkills> skills = std::make_shared<SetupSkills>();
    std::shared_ptr<SetupBuffs> buffs = std::make_shared<SetupBuffs>();
};

// Every trace step the assembly prints while it lives.
class TraceSteps {
public:
    // The hook point is looked up by class and function name. If there is none the test fails, but
    // goes on without a crash, as each later use checks the pointer.
    TraceSteps() : m_slot(Rw::Patch::Registry::Instance().Find("PrintAttrValue", "Print")) {
        EXPECT_NE(m_slot, nullptr);
        if (m_slot)
            m_slot->Set<void(PrintAttrValue*, std::string_view)>(
                [this](PrintAttrValue*, std::string_view step) { steps.emplace_back(step); });
    }
    ~TraceSteps() {
        // The hook holds a pointer to this object, so it has to be taken out before the object is
        // gone; the next printed step would otherwise write into freed memory.
        if (m_slot) m_slot->Clear();
    }
    // A copy would clear the slot when destroyed while the first object still expects its steps,
    // and the hook would go on writing to the first one's list.
    TraceSteps(const TraceSteps&) = delete;
    TraceSteps& operator=(const TraceSteps&) = delete;
    std::vector<std::string> steps;

private:
    Rw::Patch::SlotBase* m_slot;
};

}  // namespace units_test
