// The components of simulation/ as scene files and scripts find them: by name, with the fields a
// template sets, and through their script surfaces in a real Lua VM.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/testing/load_template.h"
#include "platform/testing/scratch_dir.h"
#include "platform/types/component_types.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "script/lua/lua_env.h"
#include "simulation/game_auto_ai_data_mgr.h"
#include "simulation/game_auto_ai_http_tool.h"
#include "simulation/game_auto_ai_script.h"
#include "simulation/game_auto_loop_mgr.h"
#include "simulation/game_auto_loop_script.h"
#include "simulation/game_autu_run.h"
#include "simulation/gizmos_tools.h"
#include "simulation/simulation_components.h"
#include "simulation/simulation_startup.h"
#include "simulation/test_components.h"
#include "simulation/test_log.h"

namespace {

// Runs in two stages: a lookup of each component name in the type table, then a template whose
// JSON fields must land on the live components. A name checked in the first stage only has no
// field values covered here.
TEST(SimulatorScene, EveryComponentIsFoundByNameAndTemplatesSetTheirFields) {
    // Registration comes first because both the lookups below and the template's "type" entries go
    // by these names.
    SimulationComponents::Register();
    for (const char* name : {"GameAutoLoopScript",
                             "GameAutoAIScript",
                             "GameAutoEnableScript",
                             "test_log",
                             "GameAutoAIHttpTool",
                             "GameAutuRun",
                             "LifeTimer",
                             "ThreeBezierCurveBulletTest",
                             "ThreeBezierCurveTest",
                             "FramesPerSecond",
                             "DestroySelfTest",
                             "DragMoveTarget",
                             "TestScript",
                             "TestExSprite",
                             "TestNightEffect",
                             "TestAnyGameObjectDisplay",
                             "DebugUILine",
                             "ListViewPreview",
                             "TestResManager",
                             "Example",
                             "PlayerController"}) {
        // The ASSERT ends the test on an unknown name, so entry is not dereferenced when it is
        // null.
        const engine::ComponentTypes::Entry* entry = engine::ComponentTypes::Find(name);
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_NE(entry->add, nullptr) << name << " can be added by name";
    }
    engine::test::ScratchDir dir;
    engine::Player player;
    // References are written as the names of child objects, and the type of the field decides what
    // they resolve to. "Run" gives a Button for GameAutuRun's button but a Transform for the
    // curve's start, while "Log" and "Main" give game objects. Renaming a child therefore means
    // changing each field that names it.
    dir.Write("Assets/Simulator.prefab", R"({"name": "Simulator", "components": [
        {"type": "GameAutoEnableScript", "gameAutoAiLog": "Log", "gameAutoAiMain": "Main"},
        {"type": "GameAutuRun", "button": "Run"},
        {"type": "DestroySelfTest", "clseTime": 5},
        {"type": "FramesPerSecond", "updateShowDeltaTime": 0.5},
        {"type": "TestNightEffect", "intensity": 0.75, "nightColor": [0.1, 0.2, 0.3, 1]},
        {"type": "ThreeBezierCurveTest", "nultiple": 8, "start": "Run", "end": "Main"}],
      "children": [{"name": "Log"}, {"name": "Main"},
                   {"name": "Run", "components": [{"type": "Button"}]}]})");
    std::string failure;
    engine::GameObject* scene =
        engine::test::InstantiateTemplate(player, dir.Path(), "Assets/Simulator.prefab", failure);
    ASSERT_NE(scene, nullptr) << failure;
    engine::Transform* root = scene->GetTransform();
    auto* holder = scene->GetComponent<GameAutoEnableScript>();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->gameAutoAiLog.Get(), root->Find("Log")->GetGameObject());
    EXPECT_EQ(holder->gameAutoAiMain.Get(), root->Find("Main")->GetGameObject());
    // The field holds the Button component on the child, not the child itself, so "Run" must carry
    // a Button in the template.
    EXPECT_EQ(scene->GetComponent<GameAutuRun>()->button.Get(),
              root->Find("Run")->GetGameObject()->GetComponent<engine::Button>());
    // These are exact float comparisons: a value that is rounded or scaled while the template is
    // read fails here.
    EXPECT_EQ(scene->GetComponent<DestroySelfTest>()->clseTime, 5.0f);
    EXPECT_EQ(scene->GetComponent<FramesPerSecond>()->updateShowDeltaTime, 0.5f);
    auto* night = scene->GetComponent<TestNightEffect>();
    EXPECT_EQ(night->intensity, 0.75f);
    EXPECT_EQ(night->nightColor.g, 0.2f);
    auto* curve = scene->GetComponent<ThreeBezierCurveTest>();
    EXPECT_EQ(curve->nultiple, 8);
    EXPECT_EQ(curve->start.Get(), root->Find("Run"));
    engine::Object::Destroy(scene);
    player.RunFrame();
}

// The simulator scene as its scripts use it: the loop and its switch, the panel holder's panels,
// the on-screen log, the request component and the loop's counters.
TEST(SimulatorScene, ScriptsReachTheLoopThePanelsTheLogAndTheRequests) {
    engine::Player player;
    // The manager is a singleton that outlives the test, so counters left by another test are
    // cleared before the script reads or sets them.
    GameAutoLoopMgr::Instance().ResetState();
    engine::GameObject* scene = engine::GameObject::Create("Simulator");
    auto* loop = scene->AddComponent<GameAutoLoopScript>();
    // Starts from false so that the true checked after the script can only come from the script's
    // own write.
    loop->startRun = false;
    auto* holder = scene->AddComponent<GameAutoEnableScript>();
    engine::GameObject* main = engine::GameObject::Create("GameAutoAIMain");
    // Only gameAutoAiMain is assigned. gameAutoAiLog stays empty on purpose, because the script
    // checks that an unset reference reads as nil in Lua.
    holder->gameAutoAiMain = main;
    auto* tool = scene->AddComponent<GameAutoAIHttpTool>();
    engine::GameObject* logRoot = engine::GameObject::Create("GameAutoAiLog");
    // The paths go from parent to child, since each step finds its parent by path among the
    // objects already made. Listing "Scroll View/Viewport" first would leave it without a parent.
    for (const char* path : {"Scroll View", "Scroll View/Viewport", "Scroll View/Viewport/Content"}) {
        const std::string p(path);
        // Splits the path at its last slash. For "Scroll View/Viewport/Content" that is index 20,
        // giving the name "Content" and the parent path "Scroll View/Viewport"; a path without a
        // slash goes directly under logRoot.
        const auto slash = p.rfind('/');
        engine::GameObject* made =
            engine::GameObject::Create(slash == std::string::npos ? p : p.substr(slash + 1));
        engine::Transform* parent = slash == std::string::npos
                                        ? logRoot->GetTransform()
                                        : logRoot->GetTransform()->Find(p.substr(0, slash));
        made->GetTransform()->SetParent(parent, false);
    }
    // The text object sits beside the viewport, not in Content, so the child count checked later
    // covers logged lines alone.
    engine::GameObject* line = engine::GameObject::Create("Text (1)");
    line->GetTransform()->SetParent(logRoot->GetTransform()->Find("Scroll View"), false);
    line->AddComponent<engine::Text>();
    // Added once the hierarchy is complete: neither mTxt nor mParent is assigned here, so the
    // component has to find its text and its content by itself under these names.
    auto* log = logRoot->AddComponent<test_log>();

    lua::LuaEnv env;
    // The CS.* names used by the script exist only after binding, so this precedes DoString.
    SimulationStartup::BindScripts(env.Binder());
    // Hands the same object to Lua under its own name, which lets the script compare it with the
    // holder's field by identity.
    env.SetGlobal("main", main);
    // The script leaves its findings in globals, which the checks below read back through
    // env.Global. The log's switches are set before log:Log because the new line is expected to
    // carry its closing component as soon as it is made.
    env.DoString(R"lua(
        local loop = CS.GameAutoLoopScript.Instance
        loop.startRun = true
        loop:SetIsGameReady()
        ready = loop.IsGameReady
        local holder = CS.GameAutoEnableScript.Instance
        sameMain = holder.gameAutoAiMain == main
        noLog = holder.gameAutoAiLog == nil
        local log = CS.test_log.Inst
        hidden = not log.IsActive
        log.IsActive = true
        log.IsClose = true
        log.IsCloseTime = 2
        log:Log("开始拉取AI数据")
        local tool = CS.GameAutoAIHttpTool.Instance
        hasTool = tool ~= nil
        local mgr = CS.GameAutoLoopMgr.Instance
        mgr:SetOverTime(30)
        overTime = mgr.OVER_TIME
        mgr:SleepRum()
        sleeping = mgr.m_isSleep
        mgr.m_RunNum = 4
    )lua",
                 "simulator");
    EXPECT_TRUE(loop->startRun);
    EXPECT_TRUE(env.Global("ready").As<bool>());
    EXPECT_TRUE(env.Global("sameMain").As<bool>());
    EXPECT_TRUE(env.Global("noLog").As<bool>());
    EXPECT_TRUE(env.Global("hidden").As<bool>());
    EXPECT_TRUE(log->IsActive());
    EXPECT_FLOAT_EQ(log->IsCloseTime(), 2.0f);
    engine::Transform* content = logRoot->GetTransform()->Find("Scroll View/Viewport/Content");
    // No frame has run since the script, so the 2 second closing time cannot have removed the line
    // yet. The ASSERT also guards the GetChild(0) calls that follow.
    ASSERT_EQ(content->ChildCount(), 1);
    EXPECT_EQ(content->GetChild(0)->GetGameObject()->GetComponent<engine::Text>()->text(), "开始拉取AI数据");
    EXPECT_NE(content->GetChild(0)->GetGameObject()->GetComponent<DestroySelfTest>(), nullptr)
        << "the line closes itself";
    EXPECT_TRUE(env.Global("hasTool").As<bool>());
    EXPECT_EQ(GameAutoAIHttpTool::Instance(), tool);
    EXPECT_FLOAT_EQ(env.Global("overTime").As<float>(), 30.0f);
    EXPECT_TRUE(env.Global("sleeping").As<bool>());
    EXPECT_EQ(GameAutoLoopMgr::Instance().m_RunNum, 4);
    // Puts the loop switch and the shared manager back before the objects go, so that the sleep
    // flag, the over time of 30 and the run count of 4 do not reach the next test.
    loop->startRun = false;
    GameAutoLoopMgr::Instance().ResetState();
    engine::Object::Destroy(scene);
    engine::Object::Destroy(logRoot);
    engine::Object::Destroy(main);
    player.RunFrame();
}

}  // namespace
