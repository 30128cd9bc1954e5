// The script-bound manager, trigger check and presenter on a real Lua VM: the script calls and
// their order, the presenter's first run, finger, layers, world steps and their clicks, and the
// per-frame search of the world-map registry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/patch/patch_hook.h"
#include "guide/framework/guide_manager.h"
#include "guide/framework/guide_tag.h"
#include "guide/framework/tests/guide_ui_fixture.h"
#include "guide/guide_cfg.h"
#include "guide/guide_links.h"
#include "guide/guide_startup.h"
#include "guide/lua_guide_manager.h"
#include "guide/lua_guide_perform.h"
#include "platform/base/debug_log.h"
#include "platform/render/renderer.h"
#include "script/lua/lua_env.h"
#include "script/lua/lua_ref.h"
#include "script/lua/script_binder.h"
#include "worldmap/core/map/map_game_controller.h"
#include "worldmap/core/map/scene_element_registry.h"
#include "worldmap/core/map/scene_entity_base.h"
#include "worldmap/core/map_config_mgr.h"
#include "worldmap/elements/base/element_data_base.h"
#include "worldmap/elements/base/game_asset.h"

namespace {

using namespace Game::Guide;
using VexaLib::Guide::GuideManager;
using Lines = std::vector<std::string>;

// The city of the tests: one building entity and the click listeners it was given.
class LuaGuideTestCity : public IGuideCity {
public:
    // Knows one building id at most; every other id gives null, which sends the presenter on to
    // the world-map registry.
    engine::GameObject* FindBuildingEntity(std::int32_t buildId) override {
        return buildId == buildingId ? building : nullptr;
    }
    // The id is the one-based position in the list: the first listener gets 1, the second 2.
    // RemoveCityClick relies on this.
    std::int64_t AddCityClick(std::function<void()> handler) override {
        handlers.push_back(std::move(handler));
        return static_cast<std::int64_t>(handlers.size());
    }
    // Empties the slot instead of erasing it, so the ids already handed out keep pointing at their
    // own entries. The id must be one that AddCityClick returned, since id - 1 is used as an index
    // without a check.
    void RemoveCityClick(std::int64_t id) override { handlers[static_cast<std::size_t>(id - 1)] = nullptr; }
    void Click() {
        for (auto& h : handlers)
            if (h) h();
    }
    // Counts the filled slots, not the size of the list: removed listeners leave empty slots
    // behind.
    int Listening() const {
        int n = 0;
        for (auto& h : handlers)
            n += h ? 1 : 0;
        return n;
    }
    // With -1 and a null building the city finds nothing, so a test that wants the city's answer
    // has to set both.
    std::int32_t buildingId = -1;
    engine::GameObject* building = nullptr;
    std::vector<std::function<void()>> handlers;
};

// A world element whose model is a GameAsset on an object (with or without a "Center" child).
class LuaGuideTestElement : public WorldMapSystem::SceneEntityBase {
public:
    // With loaded false no object is made and asset stays null, which stands for an element whose
    // model has not arrived. withCenter matters only for a loaded one.
    LuaGuideTestElement(std::int32_t id, std::int32_t buildingId, bool loaded, bool withCenter)
        : SceneEntityBase(nullptr) {
        auto data = std::make_shared<ElementDataBase>();
        data->SetId(id);
        data->SetBuildingId(buildingId);
        Init(data);
        if (loaded) {
            engine::GameObject* go = engine::GameObject::Create("Element" + std::to_string(id));
            asset = go->AddComponent<GameAsset>();
            if (withCenter)
                engine::GameObject::Create("Center")->GetTransform()->SetParent(go->GetTransform(), false);
        }
    }
    // Null until the model is loaded; the presenter's search has to cope with that.
    IGameAsset* Entity() const override { return asset; }
    GameAsset* asset = nullptr;
};

// The functions append one line per call to the global calls, looked up by name each time, so a
// test may swap in a new table. The global answer is what both Ckeck functions return.
// OnAccomplish also notes whether mgr already holds the id at that moment, which shows if the
// script runs before or after the recording; it therefore needs the global mgr, set by Install.
constexpr const char* kGuideScript = R"(
calls = {}
local function note(s) calls[#calls + 1] = s end
answer = true
GuideTable = {}
function GuideTable.Init() note("Init") end
function GuideTable.InitCfgs(cfgs) note("InitCfgs " .. cfgs.Count) end
function GuideTable.Ckeck(cfg) note("Ckeck " .. cfg.ID) return answer end
function GuideTable.OnAccomplish(id) note("OnAccomplish " .. id .. " " .. tostring(mgr:ContainsAccomplish(id))) end
function GuideTable.SaveGroup(id) note("SaveGroup " .. id) end
CheckTable = {}
function CheckTable.Ckeck(cfg) note("predicate " .. cfg.ID) return answer end
PerformTable = {}
function PerformTable.Begin(cfg) note("Begin " .. cfg.ID) end
function PerformTable.End() note("End") end
)";

// The constructor prepares the scripts, the city and the default rows; a test may then alter the
// rows and calls Install, which builds the cfgs from them. Changes that a cfg must show are
// therefore made before Install.
class LuaGuideTest : public ::testing::Test {
protected:
    // The guide manager, the element registry and the city link are shared by the whole process,
    // so they are reset or replaced before the test uses them. BindScripts runs before any chunk
    // that names the CS classes.
    LuaGuideTest() {
        GuideManager::ResetForTests();
        SceneElementRegistry::Clear();
        GuideStartup::BindScripts(env.Binder());
        env.DoString(kGuideScript, "guide");
        city = std::make_shared<LuaGuideTestCity>();
        GuideLinks::SetCity(city);
        // Tests reach the rows by position: rows[0] is 101, rows[1] is 102, rows[2] is 301 and
        // rows[3] is 302. 101 and 102 form group 1, which is complete only when both are
        // accomplished.
        Row(101, 1, "btn", "img", 1);
        Row(102, 1, "btn", "img", 2);
        // 301 and 302 carry no tags and share clickBuild 9; they differ in styleType, 3 against 4,
        // which selects how the presenter looks for its object.
        Row(301, 3, "", "", 0).clickBuild = 9;
        rows.back()->styleType = 3;
        Row(302, 3, "", "", 0).clickBuild = 9;
        rows.back()->styleType = 4;
    }
    ~LuaGuideTest() override {
        // These two refs are static and would outlive the VM. They are dropped in the destructor
        // body because env, a member, is destroyed only after the body has finished.
        LuaGuidePerform::lua_Begin = lua::LuaRef();
        LuaGuidePerform::lua_End = lua::LuaRef();
        GuideManager::ResetForTests();
        GuideLinks::SetCity(nullptr);
        SceneElementRegistry::Clear();
    }

    // The returned reference stays valid while more rows are added: the vector holds pointers, so
    // its growth moves those and not the rows.
    worldMapGuide& Row(std::int32_t id, std::int32_t group, const char* click, const char* mask,
                       int isForce) {
        auto row = std::make_unique<worldMapGuide>();
        row->Id = id;
        row->group = group;
        row->clickTag = click;
        row->maskTag = mask;
        row->isForce = isForce;
        rows.push_back(std::move(row));
        return *rows.back();
    }
    // The manager of the rows with the script tables, installed with the presenter.
    void Install() {
        // Called at most once per test, because LuaGuidePerform::Init refuses a second call. A
        // test that needs another set of cfgs builds its own manager, as the first test does.
        std::vector<std::shared_ptr<GuideCfg>> cfgs;
        for (const auto& row : rows)
            cfgs.push_back(std::make_shared<GuideCfg>(*row));
        mgr = std::make_shared<LuaGuideManager>(env.DoString("return GuideTable", "t")[0], cfgs);
        // The script's OnAccomplish calls mgr:ContainsAccomplish, so the global has to exist
        // before anything is accomplished.
        env.SetGlobal("mgr", mgr);
        check = std::make_shared<LuaGuideTriggerCkeck>(env.DoString("return CheckTable", "t")[0]);
        mgr->SetCkeckHandle(check);
        mgr->SetPerform(ui.P);
        LuaGuidePerform::Init(env.DoString("return PerformTable", "t")[0]);
        GuideManager::Init(mgr);
        // Drops the Init and InitCfgs lines written while the manager was built, so a test sees
        // only the calls it causes itself.
        ClearCalls();
    }
    // Reads the script's global list afresh, so a result taken earlier does not change with later
    // calls.
    Lines Calls() {
        Lines out;
        for (const lua::LuaRef& v : env.DoString("return calls", "c")[0].Values())
            out.push_back(v.As<std::string>());
        return out;
    }
    // Installs a new table; the script's note finds it because it resolves the global at every
    // call.
    void ClearCalls() { env.DoString("calls = {}", "c"); }
    // Runs the chunk under pcall and gives the error text. A chunk that succeeds leaves e nil, so
    // the result is then "nil" and not an empty string.
    std::string Error(const std::string& chunk) {
        return env.DoString("local ok, e = pcall(function() " + chunk + " end) return tostring(e)", "e")[0]
            .As<std::string>();
    }

    guide_testing::GuideCanvas<LuaGuidePerform> ui;
    // Declared before mgr and check, so it is destroyed after them: both were built from tables
    // that live in this VM.
    lua::LuaEnv env;
    std::vector<std::unique_ptr<worldMapGuide>> rows;
    std::shared_ptr<LuaGuideTestCity> city;
    std::shared_ptr<LuaGuideManager> mgr;
    std::shared_ptr<LuaGuideTriggerCkeck> check;
};

TEST_F(LuaGuideTest, TheManagerCallsItsScriptInOrderAndSavesAGroupOnce) {
    // One cfg only, hence the count 1 in "InitCfgs 1". This manager is built without Install so
    // that the lines of its constructor can be seen.
    std::vector<std::shared_ptr<GuideCfg>> cfgs{std::make_shared<GuideCfg>(*rows[0])};
    LuaGuideManager made(env.DoString("return GuideTable", "t")[0], cfgs);
    EXPECT_EQ(Calls(), (Lines{"Init", "InitCfgs 1"}));

    Install();
    // Turns both Ckeck functions of the script to false. The list then holds "Ckeck 101" and no
    // "predicate 101": the manager did not ask the trigger check that Install attached.
    env.DoString("answer = false", "a");
    EXPECT_FALSE(mgr->Ckeck(mgr->GetCfg(101)));
    EXPECT_EQ(Calls(), (Lines{"Ckeck 101"})) << "the script alone decides";

    ClearCalls();
    // 101 alone leaves group 1 open. 102 completes it, so SaveGroup 1 follows. The repeated 102
    // still reaches the script, now with true because it is already recorded, but the group is not
    // saved again.
    mgr->AddAccomplish(101);
    mgr->AddAccomplish(102);
    mgr->AddAccomplish(102);
    EXPECT_EQ(Calls(), (Lines{"OnAccomplish 101 false", "OnAccomplish 102 false", "SaveGroup 1",
                              "OnAccomplish 102 true"}));
}

TEST_F(LuaGuideTest, TheTriggerCheckCallsThePredicateOnceAndNeedsBothTags) {
    Install();
    // Row 101 needs "btn" and "img". Only the button's tag is registered at first, and answer is
    // still true, so the false result comes from the missing tag and not from the predicate.
    ui.button->GetComponent<VexaLib::Guide::GuideTag>()->RegisterTag();
    EXPECT_FALSE(check->Ckeck(mgr->GetCfg(101))) << "the mask tag is missing";
    EXPECT_EQ(Calls(), (Lines{"predicate 101"}));
    ui.icon->GetComponent<VexaLib::Guide::GuideTag>()->RegisterTag();
    ClearCalls();
    EXPECT_TRUE(check->Ckeck(mgr->GetCfg(101)));
    EXPECT_EQ(Calls(), (Lines{"predicate 101"})) << "once, also with both tags";
}

TEST_F(LuaGuideTest, NilTablesAndASecondInitAreErrors) {
    // From C++ a nil table is an exception; the same mistake made in a script arrives as a Lua
    // error whose text names the table.
    EXPECT_THROW(LuaGuideTriggerCkeck{lua::LuaRef{}}, std::invalid_argument);
    EXPECT_THROW(LuaGuidePerform::Init(lua::LuaRef()), std::invalid_argument);
    EXPECT_NE(Error("CS.Game.Guide.LuaGuideTriggerCkeck(nil)").find("table"), std::string::npos);
    Install();
    // Install has already made the first Init, so this one from the script is the second and must
    // be refused.
    EXPECT_NE(Error("CS.Game.Guide.LuaGuidePerform.Init(PerformTable)").find("重复初始化!"),
              std::string::npos);
}

TEST_F(LuaGuideTest, NotRunningStillEnablesTheMaskImageAndTheFingerOnce) {
    Install();
    auto* maskImg = ui.mask->GetComponent<engine::Image>();
    // The image and the finger start switched off, so the checks below can only pass if Begin
    // itself switched them on.
    maskImg->SetEnabled(false);
    ui.P->mask_img = maskImg;
    engine::GameObject* finger = engine::GameObject::Create("Finger");
    finger->SetActive(false);
    ui.P->click_follow = finger->AddComponent<engine::PositionConstraint>();
    // With isRun false Begin still does its first-run work and uses up m_firstRun, but it neither
    // executes the step nor calls the script's Begin.
    ui.P->isRun = false;
    ui.P->Begin(mgr->GetCfg(101));
    EXPECT_TRUE(maskImg->Enabled());
    EXPECT_TRUE(finger->ActiveSelf());
    EXPECT_FALSE(ui.P->m_firstRun);
    EXPECT_FALSE(ui.P->isExecute);
    EXPECT_EQ(Calls(), Lines{});
}

TEST_F(LuaGuideTest, AUiStepSetsLayersFingerAndCallsTheScript) {
    // The two rows are opposites: 101 names a layer and a finger tag, 102 has layer 0 and no
    // finger tag. Running them in turn shows that the second step falls back to 999 and to the
    // original anchor instead of keeping the values of the first.
    rows[0]->isLayer = 5000;
    rows[0]->fingerTag = "img";
    rows[0]->maskTag = "btn";  // the hole over the button itself
    rows[1]->isLayer = 0;
    Install();
    engine::GameObject* anchor = engine::GameObject::Create("Anchor");
    engine::GameObject* finger = engine::GameObject::Create("Finger");
    ui.P->click_follow = finger->AddComponent<engine::PositionConstraint>();
    // The source has to be in place before Awake, which remembers its transform as the anchor to
    // return to.
    ui.P->click_follow->AddSource(engine::ConstraintSource{anchor->GetTransform(), 1.0f});
    ui.P->Awake();
    ui.P->thisCavnas = ui.canvas->GetComponent<engine::Canvas>();
    ui.P->RendererLayer.emplace_back(engine::GameObject::Create("Fx")->AddComponent<engine::MeshRenderer>());
    ui.P->isRun = true;
    // Registered before the trigger because the step finds its button, mask and finger through
    // these tags.
    for (engine::GameObject* go : {ui.button, ui.icon})
        go->GetComponent<VexaLib::Guide::GuideTag>()->RegisterTag();
    ASSERT_TRUE(GuideManager::Instance().TryTrigger(101, false));
    EXPECT_EQ(ui.P->thisCavnas->SortingOrder(), 5000);
    EXPECT_EQ(ui.P->RendererLayer[0]->SortingOrder(), 5000);
    EXPECT_EQ(ui.P->click_follow->GetSource(0).sourceTransform.Get(), ui.icon->GetTransform());
    // A tap on the button accomplishes 101. Its "End" line precedes "OnAccomplish 101 false", so
    // the script sees the step closed and not yet recorded.
    ui.Tap(guide_testing::kButton);
    EXPECT_TRUE(mgr->ContainsAccomplish(101));

    ASSERT_TRUE(GuideManager::Instance().TryTrigger(102, false));
    EXPECT_EQ(ui.P->thisCavnas->SortingOrder(), 999);
    EXPECT_EQ(ui.P->RendererLayer[0]->SortingOrder(), 999);
    EXPECT_EQ(ui.P->click_follow->GetSource(0).sourceTransform.Get(), anchor->GetTransform())
        << "an empty finger tag restores the anchor it had when it woke";
    EXPECT_EQ(Calls(),
              (Lines{"Ckeck 101", "Begin 101", "End", "OnAccomplish 101 false", "Ckeck 102", "Begin 102"}))
        << "the manager's own check decides; the step ends before it is recorded";
}

TEST_F(LuaGuideTest, AWorldStepIsAccomplishedByAnyCityOrWorldClickAndLetsGoAtTheEnd) {
    Install();
    ui.P->isRun = true;
    // One listener goes to the city and one to the world. Whichever is clicked first accomplishes
    // the step, and both are then released: here the city, below the world.
    ui.P->Begin(mgr->GetCfg(301));
    EXPECT_EQ(city->Listening(), 1);
    EXPECT_EQ(SceneElementRegistry::OnClick.ListenerCount(), 1);
    city->Click();
    EXPECT_TRUE(mgr->ContainsAccomplish(301));
    EXPECT_EQ(city->Listening(), 0);
    EXPECT_EQ(SceneElementRegistry::OnClick.ListenerCount(), 0);

    ui.P->Begin(mgr->GetCfg(302));
    // Id 77 and building id 0 do not match the row's clickBuild 9, which shows that the clicked
    // element is not compared with the step.
    LuaGuideTestElement clicked(77, 0, false, false);
    SceneElementRegistry::ClcikEntity(&clicked);
    EXPECT_TRUE(mgr->ContainsAccomplish(302));
    EXPECT_EQ(SceneElementRegistry::OnClick.ListenerCount(), 0);
}

// The city's and the world's click lists outlive the presenter: one destroyed mid-step lets go of
// both, and their later clicks accomplish nothing.
TEST_F(LuaGuideTest, APresenterDestroyedMidWorldStepLetsGoOfTheCityAndWorldClicks) {
    Install();
    ui.P->isRun = true;
    ui.P->Begin(mgr->GetCfg(301));
    ASSERT_EQ(SceneElementRegistry::OnClick.ListenerCount(), 1);
    // The step is still open here, so the listeners must go through the presenter's destruction
    // and not through the end of a step. ui.P is not used after this line.
    engine::Object::DestroyImmediate(ui.guide);
    EXPECT_EQ(city->Listening(), 0);
    EXPECT_EQ(SceneElementRegistry::OnClick.ListenerCount(), 0);
    city->Click();
    LuaGuideTestElement clicked(77, 0, false, false);
    SceneElementRegistry::ClcikEntity(&clicked);
    EXPECT_FALSE(mgr->ContainsAccomplish(301));
}

TEST_F(LuaGuideTest, StyleThreeFindsTheRegisteredElementOfTheDataIdOnceItsModelIsLoaded) {
    Install();
    ui.P->isRun = true;
    // Its data id 9 equals the row's clickBuild, so only the missing model keeps it from being
    // chosen.
    LuaGuideTestElement unloaded(9, 0, false, false);
    SceneElementRegistry::Register(500, &unloaded);
    ui.P->Begin(mgr->GetCfg(301));
    ui.player.RunFrame();
    EXPECT_FALSE(ui.P->build) << "no model yet: searched again next frame";

    SceneElementRegistry::Clear();
    LuaGuideTestElement other(8, 9, true, true);  // building id 9 does not count for style 3
    // The data id decides, not the registry key: the element is registered under 502 and is found
    // through its id 9.
    LuaGuideTestElement loaded(9, 0, true, true);
    SceneElementRegistry::Register(501, &other);
    SceneElementRegistry::Register(502, &loaded);
    // The search runs within the frame, so the step begun earlier picks up the new element without
    // another Begin.
    ui.player.RunFrame();
    EXPECT_EQ(ui.P->build.Get(), loaded.asset->GetGameObject());
    EXPECT_EQ(ui.P->center->GetGameObject()->Name(), "Center");
    GuideManager::Instance().StopExecute();
    EXPECT_FALSE(ui.P->build);
}

TEST_F(LuaGuideTest, OtherStylesTryTheCityFirstThenTheElementOfTheBuildingIdAndLogAMissingCenter) {
    // Set before Install so that the cfg of 301 is built with style 1.
    rows[2]->styleType = 1;
    Install();
    ui.P->isRun = true;
    // Data id 3 but building id 9: with style 1 it is the building id that is matched against
    // clickBuild. The city still has no building, so the search gets as far as the registry.
    LuaGuideTestElement element(3, 9, true, false);
    SceneElementRegistry::Register(600, &element);
    // Opened before the step starts so that the message of the search is caught; the element was
    // made without a "Center" child to provoke it.
    engine::LogCapture log;
    ui.P->Begin(mgr->GetCfg(301));
    ui.player.RunFrame();
    EXPECT_EQ(ui.P->build.Get(), element.asset->GetGameObject());
    EXPECT_TRUE(log.Contains("Element3 No Find Child Node :Center"));
    GuideManager::Instance().StopExecute();

    engine::GameObject* building = engine::GameObject::Create("Barracks");
    engine::GameObject::Create("Center")->GetTransform()->SetParent(building->GetTransform(), false);
    // The element with building id 9 is still registered, so both places now offer a match and the
    // result shows which is asked first.
    city->buildingId = 9;
    city->building = building;
    ui.P->Begin(mgr->GetCfg(301));
    ui.player.RunFrame();
    EXPECT_EQ(ui.P->build.Get(), building) << "the city's building comes first";
}

TEST_F(LuaGuideTest, StyleFourWithoutAShowingMapCollapsesTheHighlight) {
    Install();
    ui.P->isRun = true;
    LuaGuidePerform::SlotId = 5;
    // A size other than zero, so that the width of 0 after the frame can only come from the
    // presenter.
    ui.clip->GetComponent<engine::RectTransform>()->SetSizeDelta({40.0f, 40.0f});
    ui.P->Begin(mgr->GetCfg(302));
    ui.player.RunFrame();
    EXPECT_EQ(ui.clip->GetComponent<engine::RectTransform>()->SizeDelta().x, 0.0f);
    EXPECT_FALSE(ui.P->build);
    // SlotId is static and the fixture does not restore it, so the test puts it back itself.
    LuaGuidePerform::SlotId = 0;
}

TEST_F(LuaGuideTest, StyleFourOnAShowingMapPointsAtTheElementOfTheSlot) {
    Install();
    ui.P->isRun = true;
    auto* slot = Rw::Patch::Registry::Instance().Find("MapConfigMgr", "GetMapSlotData");
    ASSERT_NE(slot, nullptr);
    // Replaces the lookup of slot records for this test: slot 5 yields a record with id 5, any
    // other an id of 0. That lets SlotId 5 lead to the element with data id 5 without map
    // configuration.
    slot->Set<Game::DB::map_slot(const MapConfigMgr*, std::int32_t)>(
        [](const MapConfigMgr*, std::int32_t id) {
            Game::DB::map_slot record;
            record.id = id == 5 ? 5 : 0;
            return record;
        });
    MapGameController::Instance().SetIsShowing(true);
    LuaGuidePerform::SlotId = 5;
    LuaGuideTestElement element(5, 0, true, true);
    SceneElementRegistry::Register(700, &element);
    ui.P->Begin(mgr->GetCfg(302));
    ui.player.RunFrame();
    EXPECT_EQ(ui.P->build.Get(), element.asset->GetGameObject());
    // The showing flag, SlotId and the replaced function are all shared by the process; left set,
    // they would change the tests that run after this one.
    MapGameController::Instance().SetIsShowing(false);
    LuaGuidePerform::SlotId = 0;
    slot->Clear();
}

// The facade and the manager as the scripts use them: the tag dictionary's operations, the
// manager's interface, the trigger by step, the finder over the tags.
TEST_F(LuaGuideTest, TheFacadeAndTheManagerAsTheScriptsUseThem) {
    Install();
    // The only tag registered in this test, since the fixture's own button and icon are left out.
    // That is why the dictionary's Count is 1 and its first key is "btn".
    engine::GameObject* go = engine::GameObject::Create("btn");
    auto* tag = go->AddComponent<VexaLib::Guide::GuideTag>();
    tag->m_tag = "btn";
    tag->RegisterTag();
    // Each line adds one word to the result. CopyTo is expected to raise an error, so its pcall
    // gives false. Set puts the same tag under a second key, and Remove then takes out only the
    // "btn" pair. VerifyGroup(1) comes after both steps of the group are accomplished, so
    // ContainsGroup gives true.
    const std::string seen = env.DoString(R"(
        local f = CS.VexaLib.Guide.GuideManager.Instance
        local out = {}
        out[#out + 1] = tostring(f:ContainsKey("btn")) .. "/" .. f.Count .. "/" .. f.Keys[0]
        out[#out + 1] = tostring(f:TryGetValue("btn") ~= nil) .. "/" .. tostring(f:TryGetValue("none") == nil)
        out[#out + 1] = tostring(f:Contains("btn", f:Get("btn"))) .. "/" .. tostring(f.IsReadOnly)
        out[#out + 1] = f:GetEnumerator()[0].Key .. "/" .. f:GetEnumerator()[0].Value.Tag
        local found = CS.VexaLib.Guide.Dictionary_Ex.TryFind(f, function(t) return t.Tag == "btn" end)
        out[#out + 1] = found.Tag .. "/" .. tostring(CS.VexaLib.Guide.Dictionary_Ex.TryFind(f, function() return false end) == nil)
        out[#out + 1] = tostring(pcall(function() f:CopyTo() end))
        out[#out + 1] = tostring(f:Ckeck(mgr:GetCfg(101))) .. "/" .. tostring(mgr:TryTrigger(mgr:GetCfg(101), true))
        f:Set("other", f:Get("btn"))
        out[#out + 1] = tostring(f:ContainsKey("other"))
        out[#out + 1] = tostring(f:Remove("btn", f:Get("btn"))) .. "/" .. tostring(f:ContainsKey("btn"))
        mgr:AddAccomplish(101)
        mgr:AddAccomplish(102)
        mgr:VerifyGroup(1)
        out[#out + 1] = tostring(f:ContainsGroup(1))
        return table.concat(out, " ")
    )",
                                          "facade")[0]
                                 .As<std::string>();
    EXPECT_EQ(seen, "true/1/btn true/true true/false btn/btn btn/true false true/true true true/false true");
    // Left by the script's mgr:TryTrigger with true as its second argument; the accomplishments
    // made after it do not clear it.
    ASSERT_NE(mgr->awaitCfg, nullptr);
    EXPECT_EQ(mgr->awaitCfg->ID(), 101) << "the trigger by step";
}

}  // namespace
