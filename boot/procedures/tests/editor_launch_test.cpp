// The test-run entrance: the gate of the window manager, the two templates in either order, the
// test run started once, and a template that does not load named in the log.
#include "boot/procedures/game_run_procedure_editor_launch.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/flow/fight_team.h"
#include "boot/procedures/boot_startup.h"
#include "boot/procedures/test_run_links.h"
#include "boot/procedures/tests/boot_fixture.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/resource/resource_component.h"
#include "platform/testing/scratch_dir.h"

namespace {

using boot_test::BootTest;
using Vornis::GameRunProcedureEditorLaunch;

// A preload step that is ready when told.
struct LaunchStep : PreloadInterFace {
    // Set by the test and never by StartLoad, so starting a step and finishing it can be checked
    // apart.
    bool ready = false;
    int starts = 0;
    bool IsReady() const override { return ready; }
    void StartLoad() override { ++starts; }
};

// The store answers only when the test says, in the order it chooses.
class HeldResources : public engine::ResourceComponent {
public:
    explicit HeldResources(const std::filesystem::path& root) : engine::ResourceComponent(root) {}
    // Keeps the callbacks and the user data without answering, so a load stays open for as many
    // frames as the test wants.
    void LoadAsset(std::string_view assetName, const engine::LoadAssetCallbacks& callbacks,
                   std::any userData) override {
        held.emplace_back(std::string(assetName), callbacks, std::move(userData));
    }
    // Both forms of the call end up in the same list; the asset kind is dropped.
    void LoadAsset(std::string_view assetName, engine::AssetKind, const engine::LoadAssetCallbacks& callbacks,
                   std::any userData) override {
        LoadAsset(assetName, callbacks, std::move(userData));
    }
    // Answers the held load of that asset with the object, or with a failure when null.
    void Answer(const std::string& name, engine::Object* asset) {
        for (auto it = held.begin(); it != held.end(); ++it) {
            if (std::get<0>(*it) != name) continue;
            // The entry is moved out and erased before its callback runs. A callback that starts
            // another load appends to held, which could invalidate the iterator and any reference
            // into the vector.
            auto [path, callbacks, data] = std::move(*it);
            held.erase(it);
            if (asset)
                callbacks.success(path, asset, 0.0f, data);
            else
                callbacks.failure(path, engine::LoadResourceStatus::NotExist, "not there", data);
            return;
        }
        // Reached only when no held load has that name, so a wrong path fails the test instead of
        // passing unnoticed.
        ADD_FAILURE() << "no load of " << name;
    }
    std::vector<std::tuple<std::string, engine::LoadAssetCallbacks, std::any>> held;
};

struct CountingTestRun : ITestRunLinks {
    int runs = 0;
    void GameInit() override { ++runs; }
};

// Swaps in the held store, the counting test run and three hand-driven steps, so a test decides
// when each gate of the entrance opens.
class EditorLaunchTest : public BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        resources = std::make_shared<HeldResources>(dir.Path());
        GameEntry::SetResource(resources);
        TestRunLinks::Set(testRun);
        // Starts as true so that the entrance's change to false can be seen. Teardown sets it to
        // true again because the flag is static.
        FightTeam::IsSetLuaPlayerData = true;
        auto launch = std::make_unique<GameRunProcedureEditorLaunch>();
        launch->SetSteps([this] { return std::vector<PreloadInterFace*>{&scripts, &login, &windows}; });
        // The pointer is taken before the move. The machine owns the procedure from then on, and
        // the pointer is good only while the machine keeps it.
        procedure = launch.get();
        machine->RegisterProcedure(std::move(launch));
        machine->SetEntranceProcedureName("Vornis.GameRunProcedureEditorLaunch");
    }
    void TearDown() override {
        TestRunLinks::Set(nullptr);
        FightTeam::IsSetLuaPlayerData = true;
        BootTest::TearDown();
        // Cleared after the base teardown, so the machine still finds its resource component while
        // it shuts down.
        GameEntry::SetResource(nullptr);
    }
    static engine::GameObject* Template(const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        // Templates stay inactive. Find sees active objects only, so a later hit by name has to be
        // the instance and not the template.
        go->SetActive(false);
        return go;
    }
    void BothTemplatesIn(bool reversed);
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            player->RunFrame();
    }

    engine::test::ScratchDir dir;
    std::shared_ptr<HeldResources> resources;
    std::shared_ptr<CountingTestRun> testRun = std::make_shared<CountingTestRun>();
    LaunchStep scripts, login, windows;
    GameRunProcedureEditorLaunch* procedure = nullptr;
};

TEST_F(EditorLaunchTest, NothingLoadsUntilTheWindowManagerIsReady) {
    engine::LogCapture log;
    machine->StartProcedure();
    // All three steps are started on entry, in the same call and before any frame has run.
    EXPECT_EQ(scripts.starts, 1);
    EXPECT_EQ(login.starts, 1);
    EXPECT_EQ(windows.starts, 1);
    EXPECT_TRUE(log.Contains("----------------------------------start"));
    Frames(10);
    EXPECT_TRUE(resources->held.empty());
    EXPECT_FALSE(procedure->isLoad);
    EXPECT_TRUE(FightTeam::IsSetLuaPlayerData);
    EXPECT_EQ(testRun->runs, 0);
    // The entrance has no answer to the dialog question and throws instead of returning a default.
    EXPECT_THROW((void)procedure->UseNativeDialog(), std::logic_error);
}

// Each order in its own process: the templates stay in the permanent cache once loaded.
void EditorLaunchTest::BothTemplatesIn(bool reversed) {
    machine->StartProcedure();
    Frames(3);
    EXPECT_FALSE(procedure->isLoad);
    // Only the window manager turns ready. The scripts and login steps never do, so the gate is
    // shown to depend on this one step alone.
    windows.ready = true;
    Frames(3);
    EXPECT_TRUE(procedure->isLoad);
    EXPECT_FALSE(FightTeam::IsSetLuaPlayerData);
    // Three frames have passed since the gate opened, yet there are two loads and not six: isLoad
    // keeps later frames from asking again.
    ASSERT_EQ(resources->held.size(), 2u) << "loaded once";
    EXPECT_EQ(std::get<0>(resources->held[0]), "Assets/Art/Prefab/PreLoad/PreLoadIcon.prefab");
    EXPECT_EQ(std::get<0>(resources->held[1]), "Assets/Art/Prefab/PreLoad/BattleArray.prefab");
    const char* first = reversed ? "BattleArray" : "PreLoadIcon";
    const char* second = reversed ? "PreLoadIcon" : "BattleArray";
    resources->Answer(std::string("Assets/Art/Prefab/PreLoad/") + first + ".prefab", Template(first));
    Frames(2);
    // One template is not enough, whichever comes first. The run has to wait for both.
    EXPECT_EQ(testRun->runs, 0);
    EXPECT_FALSE(procedure->isReady);
    // Capturing starts after the first answer, so the line checked below can only come from the
    // second.
    engine::LogCapture log;
    resources->Answer(std::string("Assets/Art/Prefab/PreLoad/") + second + ".prefab", Template(second));
    Frames(2);
    EXPECT_TRUE(procedure->isReady);
    EXPECT_EQ(testRun->runs, 1);
    EXPECT_TRUE(log.Contains("--------------------ddddd--------------start"));
    // Each instance is active, under its template's name (Find sees active objects only).
    EXPECT_NE(engine::GameObject::Find(first), nullptr);
    EXPECT_NE(engine::GameObject::Find(second), nullptr);
    // The machine stays in this procedure, so more frames would show a test run that was started
    // on each update.
    Frames(5);
    EXPECT_EQ(testRun->runs, 1);
    EXPECT_EQ(machine->CurrentProcedureName(), "Vornis.GameRunProcedureEditorLaunch");
}

TEST_F(EditorLaunchTest, BothTemplatesInListOrderStartTheTestRunOnce) {
    BothTemplatesIn(false);
}

TEST_F(EditorLaunchTest, BothTemplatesInReverseOrderStartTheTestRunOnce) {
    BothTemplatesIn(true);
}

TEST_F(EditorLaunchTest, AMissingTemplateIsNamedAndTheTestRunWaits) {
    windows.ready = true;
    machine->StartProcedure();
    Frames(3);
    ASSERT_EQ(resources->held.size(), 2u);
    engine::LogCapture log;
    // Null is answered through the failure callback. The other template then loads normally, which
    // shows that one success does not make up for the missing one.
    resources->Answer("Assets/Art/Prefab/PreLoad/PreLoadIcon.prefab", nullptr);
    resources->Answer("Assets/Art/Prefab/PreLoad/BattleArray.prefab", Template("BattleArray"));
    Frames(3);
    EXPECT_TRUE(log.Contains("Assets/Art/Prefab/PreLoad/PreLoadIcon.prefab did not load"));
    EXPECT_FALSE(procedure->isReady);
    EXPECT_EQ(testRun->runs, 0);
}

TEST(BootProceduresTest, TheBootRegistersTheAnnouncementStepsAndTheTestRunEntrance) {
    // Registration needs no player, entry component or running machine, so a bare one is enough to
    // look the names up.
    engine::ProcedureComponent machine;
    Vornis::BootStartup::RegisterProcedures(machine);
    for (const char* name : {"Vornis.ProcedureAccountLogoutConfirm", "Vornis.ProcedureAnnouncement",
                             "Vornis.GameRunProcedureEditorLaunch", "Vornis.ProcedurePreload"})
        EXPECT_TRUE(machine.HasProcedure(name)) << name;
}

TEST(TestRunLinksTest, TheDefaultTestRunWritesOneLine) {
    // Null puts the logging base back, so the result does not depend on a test run that an earlier
    // test installed.
    TestRunLinks::Set(nullptr);
    engine::LogCapture log;
    TestRunLinks::Get().GameInit();
    EXPECT_EQ(log.Count(), 1u);
    EXPECT_TRUE(log.Contains("GameCtrl.GameInit"));
}

}  // namespace
