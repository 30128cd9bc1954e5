// The city elements and their data as the scripts reach them, in a real Lua VM: an entity's data
// read and written, the main city's villages, a village's level and the data kinds.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/patch/patch_hook.h"
#include "script/zlua_mgr.h"
#include "worldmap/core/map/scene_element_registry.h"
#include "worldmap/elements/city_element_links.h"
#include "worldmap/elements/main_city.h"
#include "worldmap/elements/monster.h"
#include "worldmap/elements/scenery_elements.h"
#include "worldmap/elements/tests/chain_fixture.h"
#include "worldmap/elements/village.h"
#include "worldmap/elements/world_map_elements_links.h"

namespace {

// The elements' script surface joins the runtime the map fixture starts.
struct ElementScriptsStartup {
    // As the first base of the fixture below, this is constructed before ChainFixture and
    // destroyed after it, so the element bindings are registered before the script runtime starts
    // and are reset once that runtime is gone.
    ElementScriptsStartup() { WorldmapElements::Startup(); }
    ~ElementScriptsStartup() { WorldmapElements::Reset(); }
};

// Writes a line per call into a vector it doesn't own. The links object holds that vector, so the
// record can still be read whatever happens to the manager.
class ScriptVillages : public IVillageManager {
public:
    explicit ScriptVillages(std::vector<std::string>* calls) : calls(calls) {}
    void ShowVillage(MainCity&, const std::vector<SimpleMapItemObject>& villages) override {
        // Slot ids are appended one by one: a list holding slot 3 gives "list 3", an empty list
        // just "list".
        std::string line = "list";
        for (const SimpleMapItemObject& v : villages)
            line += " " + std::to_string(v.slotId);
        calls->push_back(line);
    }
    void ShowVillage(MainCity&, const SimpleMapItemObject& village) override {
        calls->push_back("one " + std::to_string(village.slotId));
    }
    void HideVillage(MainCity&) override { calls->push_back("hide"); }
    std::vector<std::string>* calls;
};

class ScriptCityLinks : public ICityElementLinks {
public:
    std::unique_ptr<IVillageManager> CreateVillageManager() override {
        return std::make_unique<ScriptVillages>(&calls);
    }
    std::vector<std::string> calls;
};

// Base order matters here: the startup has to run before ChainFixture brings up the Lua VM.
class CityElementScriptsTest : public ElementScriptsStartup, public chain_test::ChainFixture {
protected:
    // The cityLinks member is already built when this body runs, since member initialisers come
    // before the constructor body.
    CityElementScriptsTest() { CityElementLinks::Set(cityLinks); }
    ~CityElementScriptsTest() override {
        // The links and the registry are global, and ids such as 21 are used again by other tests,
        // so both are emptied here, while the base fixture is still alive.
        CityElementLinks::Set(nullptr);
        SceneElementRegistry::Clear();
    }
    // Runs a chunk and returns its first result as a string. A chunk must return something because
    // element 0 is read, hence the return "" in chunks run for their effect. Lua globals last from
    // one call to the next; locals don't.
    std::string Eval(const std::string& chunk) {
        return ZluaMgr::Instance().LuaEnv()->DoString(chunk, "city element scripts")[0].As<std::string>();
    }
    template <class E>
    std::unique_ptr<E> Registered(std::int32_t id) {
        // The id and resource are set before InitData, and Register comes last, so scripts can
        // then look the element up by id. The caller owns the element and keeps it alive while the
        // scripts use it.
        auto e = std::make_unique<E>(transform);
        e->Data()->SetId(id);
        e->Data()->SetWorldMapResId(chain_test::kTintedRes);
        e->InitData(false);
        e->Register();
        return e;
    }

    std::shared_ptr<ScriptCityLinks> cityLinks = std::make_shared<ScriptCityLinks>();
};

TEST_F(CityElementScriptsTest, TheScriptsReadACitysDataAndShowItsVillages) {
    auto city = Registered<MainCity>(21);
    city->Data()->roleId = 77;
    city->Data()->sjtime = 5;
    city->Data()->Pos = {3, 4};
    // The reads are joined into a string before the script writes anything, so level appears as -1
    // although it becomes 7 a line later. HashId gives 21, the id set by Registered.
    EXPECT_EQ(Eval(R"(
local city = CS.SceneElementRegistry.Get(21)
local data = city.Data
local read = tostring(data.roleId) .. " " .. tostring(data.sjtime) .. " " .. tostring(data.Pos.y) .. " " ..
    tostring(data.HashId) .. " " .. tostring(data.WorldMapResId) .. " " .. tostring(data.level)
data.level = 7
data.queueNum = 2
local v = CS.SimpleMapItemObject()
v.slotId = 3
city:ChangedVillage(v)
city:ShowVillageList({v})
city:ChangedVillage(v)
city:HideVillageList()
city.entityBorrowed = true
return read .. " " .. tostring(city.IsInInnerCityArea))"),
              "77 5 4 21 300 -1 false");
    EXPECT_EQ(city->Data()->level(), 7);
    EXPECT_EQ(city->Data()->queueNum, 2);
    EXPECT_TRUE(city->entityBorrowed);
    // The ChangedVillage call made before ShowVillageList leaves no entry, so the record starts
    // with "list 3"; the same call after the list gives "one 3".
    EXPECT_EQ(cityLinks->calls, (std::vector<std::string>{"list 3", "one 3", "hide"}));
}

TEST_F(CityElementScriptsTest, TheScriptsChangeAVillagesLevelAndReadTheDataKinds) {
    Rig();
    auto village = Registered<Village>(22);
    // Registered doesn't show the element. OnShow and one frame give the village the entity that
    // the level change needs.
    village->OnShow(root.Get());
    Frames(1);
    ASSERT_NE(village->Entity(), nullptr);
    auto boss = Registered<WorldMapBoss>(23);
    boss->Data()->resId = 901;
    auto neutral = Registered<NeutralCity>(24);
    // The village reports the level the script has just set, while the neutral city, whose level
    // nobody touched, still reports -1.
    EXPECT_EQ(Eval(R"(
local village = CS.SceneElementRegistry.Get(22)
village:ChangeLevel(2)
village:CityGatherSuccess(1700000000000)
local boss = CS.SceneElementRegistry.Get(23)
local neutral = CS.SceneElementRegistry.Get(24)
return tostring(village.Data.level) .. " " .. tostring(CS.Village.GetIsShow()) .. " " .. tostring(boss.Data.resId) ..
    " " .. tostring(neutral.Data.level) .. " " .. tostring(neutral.Data.HashId))"),
              "2 true 901 -1 24");
    EXPECT_EQ(village->Data()->level(), 2);
    EXPECT_TRUE(village->IsLoaded()) << "the new level's model";
    village->OnHide();
}

// The element's scale table as the scripts keep and read it.
TEST_F(CityElementScriptsTest, TheScriptsReadAndWriteTheScaleTable) {
    auto city = Registered<MainCity>(25);
    // Keys go in as 2 then 0 and come out as 0 then 2, so the table is ordered by key and not by
    // insertion. Keys is indexed from zero, and Get on the absent key 5 gives nil.
    EXPECT_EQ(Eval(R"(
local data = CS.SceneElementRegistry.Get(25).Data
local t = data.WorldMapAngleOfView
t:Set(2, 1.5)
t:Set(0, 3)
local keys = t.Keys
return tostring(t.Count) .. " " .. tostring(t:Get(2)) .. " " .. tostring(t:Get(5)) .. " " ..
    tostring(t:ContainsKey(0)) .. " " .. keys[0] .. keys[1])"),
              "2 1.5 nil true 02");
    EXPECT_EQ(city->Data()->WorldMapAngleOfView(), (AngleOfViewTable{{0, 3.0f}, {2, 1.5f}}));
}

TEST_F(CityElementScriptsTest, ARecordAnswersTheElementThatOwnsIt) {
    auto city = Registered<MainCity>(21);
    // Set to true so that the value read through the owner differs from the false a new city
    // reports.
    city->SetIsInInnerCityArea(true);
    // The cast picks the city's IEventElementData subobject, whose address need not equal that of
    // the MainCity itself.
    ASSERT_EQ(city->Data()->EventElementData, static_cast<IEventElementData*>(city.get()));
    EXPECT_EQ(Eval(R"(
local city = CS.SceneElementRegistry.Get(21)
local owner = city.Data.EventElementData
local alone = CS.MainCityData()
return tostring(owner == city) .. " " .. tostring(owner.IsInInnerCityArea) .. " " .. tostring(alone.EventElementData))"),
              "true true nil");
}

TEST_F(CityElementScriptsTest, APatchedOverrideCallsTheElementChainsOwnStep) {
    auto city = Registered<MainCity>(21);
    // The entity step is patched too, so the base call leaves a trace: the city patch appends
    // "city", then base(self) runs the chain down to the patch that appends " entity".
    Eval(R"(
local patch = require("patch")
reached = ""
patch.set("WorldMapSystem.SceneEntityBase", "OnTouchClick", function(self) reached = reached .. " entity" end)
local base = patch.base("MainCity", "OnTouchClick")
patch.set("MainCity", "OnTouchClick", function(self) reached = reached .. "city"; base(self) end)
return "")");
    city->OnTouchClick();
    // The result is copied out first, then both patches are removed by setting them to nil, so
    // they don't outlast this test.
    const std::string reached = Eval("return reached");
    Eval(R"(
local patch = require("patch")
patch.set("MainCity", "OnTouchClick", nil)
patch.set("WorldMapSystem.SceneEntityBase", "OnTouchClick", nil)
return "")");
    EXPECT_EQ(reached, "city entity") << "the patch ran and its base call reached the entity's own touch";
}

// Runs without the fixture, so FindBase has to answer without the script runtime that the tests
// above start.
TEST(ElementPatchBases, EveryOverridingElementOffersItsBaseSteps) {
    const struct {
        const char* cls;
        const char* op;
    } cases[] = {
        {"MainCity", "OnShow"},
        {"MainCity", "OnHide"},
        {"MainCity", "InitData"},
        {"MainCity", "OnEntityLoaded"},
        {"Village", "OnShow"},
        {"Village", "TransformToCenter"},
        {"NeutralCity", "OnTouchClick"},
        {"GameMap.Things.Monster", "OnEntityLoaded"},
        {"GameMap.Things.Monster", "OnHide"},
        {"WorldMapBoss", "OnEntityLoaded"},
        {"GameMap.Things.Rivers", "OnEntityLoaded"},
        {"GameMap.Things.Freld", "OnTouchClick"},
        {"GameMap.Things.ArmyProvisions", "TransformToCenter"},
        {"LumberyardBuilding", "OnTouchClick"},
    };
    // EXPECT keeps the loop going, so one run names every missing pair as class and operation.
    for (const auto& c : cases)
        EXPECT_NE(Rw::Patch::Registry::Instance().FindBase(c.cls, c.op), nullptr) << c.cls << "." << c.op;
}

}  // namespace
