// The mini-game scene: environments by index (past the list and negative ids load 0, the loaded
// one calls back at once), gravity while it lives, touches outside and inside cutting mode,
// vibrations collapsed per tick, ClearScene twice, and settlements reaching the script table in
// a real Lua VM (or only the log without one), the scene driven from the scripts.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "assets/res_cache_policy_mgr.h"
#include "foundation/patch/patch_hook.h"
#include "minigames/cutvx_battle_controller.h"
#include "minigames/cutvx_camera_controller.h"
#include "minigames/cutvx_game_config.h"
#include "minigames/cutvx_game_scene.h"
#include "minigames/cutvx_player_controller.h"
#include "minigames/erase_container.h"
#include "minigames/erase_finger.h"
#include "minigames/erase_map_config.h"
#include "minigames/minigames_startup.h"
#include "minigames/trigger_area.h"
#include "platform/base/debug_log.h"
#include "platform/base/layer_mask.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/resource/resource_component.h"
#include "platform/testing/load_template.h"
#include "platform/testing/scratch_dir.h"
#include "platform/testing/test_paths.h"
#include "platform/types/component_types.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "util/game_entry.h"

namespace {

// Drives the scene component through its public calls and the frame player, with scratch files as
// its assets and a patched message hook as its listener. Touches and vibrations are observed
// through that hook, the finger's stamps and the Vibrate callback. The script tests remove the
// hook and start the Lua VM, in which the settlement table must exist before the scene is made.
// InitScene fills the static controllers and ClearScene empties them, so other objects must cope
// with their absence. Frames last 0.125 s, which makes eight of them a second.
engine::Player::Settings CutVxSceneFrames() {
    engine::Player::Settings s;
    s.fixedDeltaTime = 0.125;
    s.maximumDeltaTime = 0.125;
    return s;
}

class CutVxSceneTest : public ::testing::Test {
protected:
    // Order matters here: the prefab files, resource component, layer name and callbacks are all
    // in place before a test creates its scene. An environment url such as env_a stands for the
    // prefab of that name in the Map folder.
    CutVxSceneTest() : player(CutVxSceneFrames()) {
        dir.Write("Assets/Art/Art_CutVx/Map/env_a.prefab", R"({"name": "EnvA"})");
        dir.Write("Assets/Art/Art_CutVx/Map/env_b.prefab", R"({"name": "EnvB"})");
        GameEntry::EnsureUpdateRunner();
        GameEntry::SetResource(
            std::make_shared<engine::ResourceComponent>(dir.Path(), engine::AssetFolder::ReadOn::Caller));
        engine::LayerMask::SetLayerName(9, "WorldObj");
        // This callback and the patch below capture the fixture, so the destructor has to remove
        // both before vibrations and messages go away.
        CutVxGameScene::Vibrate = [this](std::int32_t s) { vibrations.push_back(s); };
        auto* fired = Rw::Patch::Registry::Instance().Find("ZluaMgr", "FirLuaMsg");
        fired->Set<void(ZluaMgr*, std::string_view, std::span<const lua::LuaRef>)>(
            [this](ZluaMgr*, std::string_view id, std::span<const lua::LuaRef>) {
                messages.emplace_back(id);
            });
    }
    // Undoes process-wide state: the patch, the static callback, game settings, resource component
    // and layer names would otherwise carry over into the next test.
    ~CutVxSceneTest() override {
        Rw::Patch::Registry::Instance().Find("ZluaMgr", "FirLuaMsg")->Clear();
        CutVxGameScene::Vibrate = nullptr;
        CutVxGameConfig::ResetDefaults();
        GameEntry::SetResource(nullptr);
        engine::LayerMask::ResetProjectLayers();
    }

    // The scene object: its own collider is the touch target units ignore; the play field's
    // plane on "WorldObj" takes the touch rays.
    CutVxGameScene* Scene() {
        auto* go = engine::GameObject::Create("CutVx");
        go->AddComponent<engine::BoxCollider>();
        env = engine::GameObject::Create("Env")->GetTransform();
        auto* scene = go->AddComponent<CutVxGameScene>();
        // The component is already live when these fields are set, so a test must not call
        // InitEnvironment or InitScene before Scene() returns.
        scene->EnvTransform = env;
        scene->_EnvInfos = {CutVxEnvInfo{}, CutVxEnvInfo{}};
        scene->_EnvInfos[0]._EnvUrl = "env_a";
        scene->_EnvInfos[1]._EnvUrl = "env_b";
        return scene;
    }
    // A camera 20 above the field looking straight down, and the field on "WorldObj".
    void TouchField(CutVxGameScene* scene) {
        auto* cam = engine::GameObject::Create("cam")->AddComponent<engine::Camera>();
        // The field is centred under the camera at x -1000, far from level objects placed around
        // the origin.
        cam->GetTransform()->SetPosition({-1000.0f, 20.0f, 0.0f});
        cam->GetTransform()->SetRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
        scene->_WorldCamera = cam;
        auto* field = engine::GameObject::Create("field");
        field->SetLayer(9);
        field->GetTransform()->SetPosition({-1000.0f, -0.5f, 0.0f});
        // One unit high and centred at y -0.5, the box has its top at y 0. It covers 50 units
        // either way, so z runs from -50 to 50.
        field->AddComponent<engine::BoxCollider>()->SetSize({100.0f, 1.0f, 100.0f});
    }
    // Gives a level without obstacles. The terrain height and the castle's z are both 40, the
    // number the camera limits are checked against.
    static std::shared_ptr<CutVx::EraseMapConfig> Level() {
        auto level = std::make_shared<CutVx::EraseMapConfig>();
        level->GrassTerrain->width = 6;
        level->GrassTerrain->height = 40;
        level->CastlePosition = {0.0f, 0.0f, 40.0f};
        return level;
    }

    // Declared before player, so the folder is still there while the player is being torn down.
    engine::test::ScratchDir dir;
    engine::Player player;
    engine::Transform* env = nullptr;
    std::vector<std::int32_t> vibrations;
    std::vector<std::string> messages;
};

TEST_F(CutVxSceneTest, EnvironmentPastTheListOrNegativeLoadsTheFirstAndTheLoadedOneCallsBackAtOnce) {
    CutVxGameScene* scene = Scene();
    int called = 0;
    // The list has two entries, so 5 falls back to 0. CurEnvId changes at once, whereas the
    // callback waits for the load to finish in a later frame.
    scene->InitEnvironment(5, [&called] { ++called; });
    EXPECT_EQ(scene->CurEnvId, 0);
    EXPECT_EQ(called, 0) << "told when loaded";
    player.RunFrames(3);
    EXPECT_EQ(called, 1);
    ASSERT_EQ(env->ChildCount(), 1);
    EXPECT_EQ(env->GetChild(0)->GetGameObject()->Name(), "EnvA(Clone)");
    scene->InitEnvironment(0, [&called] { ++called; });
    EXPECT_EQ(called, 2) << "already loaded: at once";
    engine::LogCapture log;
    // -1 also becomes 0, which is already loaded, so the callback runs inside the call, and the
    // log names the id that was asked for.
    scene->InitEnvironment(-1, [&called] { ++called; });
    EXPECT_EQ(called, 3);
    EXPECT_TRUE(log.Contains("environment -1")) << "a negative id is reported";
    // A real change of environment: the new one loads over some frames, and the child count of 1
    // shows that the old one isn't left beside it.
    scene->InitEnvironment(1, [&called] { ++called; });
    player.RunFrames(3);
    EXPECT_EQ(called, 4);
    ASSERT_EQ(env->ChildCount(), 1) << "the previous environment went back";
    EXPECT_EQ(env->GetChild(0)->GetGameObject()->Name(), "EnvB(Clone)");
}

TEST_F(CutVxSceneTest, GravityPointsAlongTheFieldWhileTheSceneLives) {
    CutVxGameScene* scene = Scene();
    // Creating the scene has already turned gravity from down to along +z.
    EXPECT_EQ(engine::Physics::Gravity(), (engine::Vector3{0.0f, 0.0f, 9.81f}));
    EXPECT_FLOAT_EQ(CutVxGameScene::GameGravity(), 9.81f);
    // The setter takes a strength and keeps the direction, so 4 becomes (0, 0, 4).
    CutVxGameScene::SetGameGravity(4.0f);
    EXPECT_EQ(engine::Physics::Gravity(), (engine::Vector3{0.0f, 0.0f, 4.0f}));
    EXPECT_EQ(CutVxGameScene::Inst.Get(), scene);
    // DestroyImmediate and not Destroy, so the restored gravity and the cleared Inst can be
    // checked without running a frame.
    engine::Object::DestroyImmediate(scene->GetGameObject());
    EXPECT_EQ(engine::Physics::Gravity(), (engine::Vector3{0.0f, -9.81f, 0.0f}));
    EXPECT_EQ(CutVxGameScene::Inst.Get(), nullptr);
}

TEST_F(CutVxSceneTest, DragsOutsideCuttingModeReportMovesAndOnlyCollectStamps) {
    CutVxGameScene* scene = Scene();
    TouchField(scene);
    scene->InitScene(Level(), {});
    ASSERT_NE(scene->_finger, nullptr);
    const auto moves = [this] {
        int n = 0;
        for (const auto& m : messages)
            n += m == "CutVxTouchPhaseMoved";
        return n;
    };
    // SetTouchPosition takes the phase as a plain number; these names cover the four used below.
    constexpr int kBegan = 0, kMoved = 1, kStationary = 2, kEnded = 3;
    scene->SetTouchPosition(1, kBegan, {100.0f, 100.0f, 0.0f});
    EXPECT_EQ(scene->_finger->fingerPosList.size(), 1u) << "the ray hit the field";
    scene->SetTouchPosition(1, kMoved, {200.0f, 100.0f, 0.0f});
    EXPECT_EQ(moves(), 0) << "100 pixels: not yet";
    // The distance counts from where the finger began, x 100: 251 is 151 pixels away and 260 is
    // 160, so both report, although the second step moves just 9 pixels. 200 was 100 pixels away
    // and stayed silent.
    scene->SetTouchPosition(1, kMoved, {251.0f, 100.0f, 0.0f});
    scene->SetTouchPosition(1, kMoved, {260.0f, 100.0f, 0.0f});
    EXPECT_EQ(moves(), 2) << "every frame beyond 150 pixels";
    EXPECT_GT(scene->_finger->fingerPosList.size(), 1u) << "stamps collect";
    player.RunFrame();
    EXPECT_GT(scene->_finger->fingerPosList.size(), 1u) << "and nothing is cut outside cutting mode";
    scene->SetTouchPosition(1, kStationary, {260.0f, 100.0f, 0.0f});
    scene->SetTouchPosition(1, kEnded, {260.0f, 100.0f, 0.0f});
    // Ending the touch drops its stored start, so a later touch can't be measured against it.
    EXPECT_TRUE(scene->lastTouchPositions.empty());
    // Finger 2 sent no begin phase, so there is no start to measure from, however far out its
    // position lies.
    scene->SetTouchPosition(2, kMoved, {900.0f, 100.0f, 0.0f});
    EXPECT_EQ(moves(), 2) << "no start, no move";

    // The stamps gathered so far survive the switch itself; the next frame consumes them.
    scene->SetEraseFinger(true);
    player.RunFrame();
    EXPECT_TRUE(scene->_finger->fingerPosList.empty()) << "cutting mode clears the stamps every frame";
    scene->SetTouchPosition(3, kStationary, {100.0f, 100.0f, 0.0f});
    EXPECT_TRUE(scene->_finger->fingerPosList.empty());

    // A finger that pauses and moves on is not joined across the pause.
    auto& stamps = scene->_finger->fingerPosList;
    // No frame runs from here to the end of the test, because a frame in cutting mode would empty
    // the list whose size is compared.
    scene->SetTouchPosition(4, kBegan, {100.0f, 100.0f, 0.0f});
    scene->SetTouchPosition(4, kMoved, {300.0f, 100.0f, 0.0f});
    const std::size_t joined = stamps.size();
    EXPECT_GT(joined, 2u) << "a move fills the way since the last point";
    // The pause forgets the last point. Without that, the 200 pixels from 300 to 500 would be
    // filled with stamps, as the move from 100 to 300 was, and the list would grow by more than
    // one.
    scene->SetTouchPosition(4, kStationary, {300.0f, 100.0f, 0.0f});
    scene->SetTouchPosition(4, kMoved, {500.0f, 100.0f, 0.0f});
    EXPECT_EQ(stamps.size(), joined + 1) << "after the pause: a new stroke from its first point";
}

TEST_F(CutVxSceneTest, TheViewCentreIsWhereTheMainCameraLooksOnTheField) {
    CutVxGameScene* scene = Scene();
    // The rig stands on an object of its own and finds the camera by its tag, so an untagged
    // camera is no better than none and the result is the zero vector.
    auto* rig = engine::GameObject::Create("rig")->AddComponent<CutVx::CutVxCameraController>();
    EXPECT_EQ(rig->GetViewCenterPoint(), engine::Vector3{}) << "no main camera";
    TouchField(scene);
    scene->_WorldCamera->GetGameObject()->SetTag("MainCamera");
    // The camera looks straight down, so the point keeps its x and z: from (-1000, 20, 7) the ray
    // meets the field's top at (-1000, 0, 7).
    scene->_WorldCamera->GetTransform()->SetPosition({-1000.0f, 20.0f, 7.0f});
    const engine::Vector3 c = rig->GetViewCenterPoint();
    EXPECT_NEAR(c.x, -1000.0f, 1e-3f);
    EXPECT_EQ(c.y, 0.0f);
    EXPECT_NEAR(c.z, 7.0f, 1e-3f);
    EXPECT_NEAR(rig->GetViewCenterZ(), 7.0f, 1e-3f);
    // z 70 lies beyond the field's edge at 50. A miss returns the same zero vector as a missing
    // camera, so callers can't tell the two apart.
    scene->_WorldCamera->GetTransform()->SetPosition({-1000.0f, 20.0f, 70.0f});
    EXPECT_EQ(rig->GetViewCenterPoint(), engine::Vector3{}) << "off the field";
}

TEST_F(CutVxSceneTest, VibrationsCollapsePerTickAndStopWhenSwitchedOff) {
    CutVxGameScene* scene = Scene();
    // Requests made before the next tick merge into the strongest: 2, 5 and 3 send a single 5,
    // whatever their order.
    scene->SetGameShake(2);
    scene->SetGameShake(5);
    scene->SetGameShake(3);
    player.RunFrame();
    EXPECT_EQ(vibrations, (std::vector<std::int32_t>{5}));
    player.RunFrame();
    EXPECT_EQ(vibrations.size(), 1u) << "nothing new: nothing sent";
    // Switching off holds back the sending, not the request: the 4 stays pending through two
    // frames and goes out in the first frame after shaking is on again.
    CutVxGameConfig::IsOpenShake = false;
    scene->SetGameShake(4);
    player.RunFrames(2);
    EXPECT_EQ(vibrations.size(), 1u);
    CutVxGameConfig::IsOpenShake = true;
    player.RunFrame();
    EXPECT_EQ(vibrations.back(), 4) << "kept until shaking is on again";

    // A lasting vibration: sent at once, then every 0.3 s tick until it ends.
    vibrations.clear();
    scene->SetLastShake(2, 1.0f);
    // Ideal timing gives four sends within the second: at 0, 0.3, 0.6 and 0.9 s. Frames of 0.125 s
    // shift the ticks, hence the range from 3 to 5.
    player.RunFrames(10);  // 1.25 s
    EXPECT_GE(vibrations.size(), 3u);
    EXPECT_LE(vibrations.size(), 5u);
    for (std::int32_t v : vibrations)
        EXPECT_EQ(v, 2);
    const std::size_t sent = vibrations.size();
    // One more second, enough for several ticks if the vibration were still running.
    player.RunFrames(8);
    EXPECT_EQ(vibrations.size(), sent) << "over";
}

TEST_F(CutVxSceneTest, ClearSceneTwiceAndTheStateAcrossALevel) {
    CutVxGameScene* scene = Scene();
    // A null level returns before any controller is made, so the static pointers stay null.
    scene->InitScene(nullptr, {});
    EXPECT_EQ(CutVxGameScene::PlayerController, nullptr) << "no level: nothing built";
    scene->InitScene(Level(), {{1, 2}});
    EXPECT_EQ(CutVxGameScene::GameState, CutVxGameState::None);
    EXPECT_NE(CutVxGameScene::PlayerController, nullptr);
    // The level's castle stands at z 40: the game camera stops 6 short of it, the step camera 6
    // past it.
    EXPECT_FLOAT_EQ(CutVxGameConfig::GameCameraMaxZ, 34.0f);
    EXPECT_FLOAT_EQ(CutVxGameConfig::StepCameraMaxZ, 46.0f);
    scene->StartGame();
    EXPECT_EQ(CutVxGameScene::GameState, CutVxGameState::Game);
    scene->ClearScene();
    EXPECT_EQ(CutVxGameScene::PlayerController, nullptr);
    EXPECT_EQ(CutVxGameScene::BattleController, nullptr);
    EXPECT_EQ(CutVxGameScene::eraseContainer, nullptr);
    // The second call finds the controllers already gone and must cope with null. It leaves
    // GameState alone, so a caller can't read from the state whether a level is loaded.
    scene->ClearScene();
    EXPECT_EQ(CutVxGameScene::GameState, CutVxGameState::Game) << "the state stays";
    // The scene object still lives, so its frames have to run without any controllers.
    player.RunFrames(2);
}

// The rig watches the registry's own fighters: a level cleared between two levels (the scripts do
// it through the bound ClearScene) takes the registry away, and the rig's next late frame must not
// walk it. The rig here is not under the scene object, so it outlives the registry.
TEST_F(CutVxSceneTest, TheRigOutlivesAClearedLevelsRegistry) {
    CutVxGameScene* scene = Scene();
    auto* rig = engine::GameObject::Create("CameraRig")->AddComponent<CutVx::CutVxCameraController>();
    // Assigned before InitScene, so the rig is in place while the level is being built.
    scene->CameraController = rig;
    scene->InitScene(Level(), {});
    // Taken after InitScene, so a move made by the setup doesn't count as following.
    const engine::Vector3 at = rig->GetTransform()->Position();
    scene->ClearScene();
    player.RunFrame();
    EXPECT_EQ(rig->GetTransform()->Position(), at) << "nothing followed, nothing walked";
    scene->InitScene(Level(), {});  // the next level follows its own registry
    player.RunFrame();
    scene->ClearScene();
}

TEST_F(CutVxSceneTest, WithoutTheScriptTableTheSceneSaysSoAndSettlementsAreLogged) {
    // The capture starts before Scene(), because the missing table is reported while the scene is
    // being created.
    engine::LogCapture log;
    Scene();
    EXPECT_TRUE(log.Contains("\"CutVxGameMgr\""));
    // With no script table to call, the two numbers end up in the log, in the order they were
    // passed.
    CutVxGameScene::Settle(1, 7);
    EXPECT_TRUE(log.Contains("settlement 1 7"));
}

TEST_F(CutVxSceneTest, ALostLevelReachesTheScriptTable) {
    // Takes out the fixture's replacement, so messages go to the real ZluaMgr in this test.
    Rw::Patch::Registry::Instance().Find("ZluaMgr", "FirLuaMsg")->Clear();
    Minigames::Startup();  // the scene's script surface joins the environment
    ZluaMgr::Instance().Init();
    // Loaded before Scene(), which looks for the table on creation. The function is defined with a
    // colon, so self is the table and the two values arrive as kind and count, kept as text such
    // as 2:0.
    ZluaMgr::Instance().LoadString(R"(
        CutVxGameMgr = { calls = {} }
        function CutVxGameMgr:gameSettlement(kind, count)
            self.calls[#self.calls + 1] = kind .. ":" .. count
        end)");
    CutVxGameScene* scene = Scene();
    auto level = Level();
    auto guard = std::make_shared<CutVx::DSoldierObstacle>();
    guard->CampType = CutVx::ColorCampType::Enemy;
    // Without a win condition the level would count as won straight away. This guard keeps it
    // open, so that the lack of own fighters decides it.
    guard->isWinCondition = true;
    guard->formations = {{0.0f, 0.0f, 20.0f}};
    level->Obstacles().push_back(guard);
    scene->InitScene(level, {});
    ZluaMgr::Instance().LoadString(R"(
        local scene = CS.CutVxGameScene.Inst
        scene:StartGame()
        gravity = CS.CutVxGameScene.GameGravity)");
    EXPECT_EQ(CutVxGameScene::GameState, CutVxGameState::Game);
    EXPECT_FLOAT_EQ(ZluaMgr::Instance().LuaEnv()->Global("gravity").As<float>(), 9.81f);
    // 25 frames of 0.125 s make 3.125 s, just past the search at 3 s.
    player.RunFrames(25);  // the first search at 3 s: no own fighter
    EXPECT_EQ(CutVxGameScene::GameState, CutVxGameState::Over);
    const auto calls = ZluaMgr::Instance().LuaEnv()->Global("CutVxGameMgr.calls").Values();
    // A single entry shows that the settlement is sent once, with kind 2 and count 0, and isn't
    // repeated in later frames.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].As<std::string>(), "2:0");
    scene->ClearScene();
}

// The scripts load a level by name and hand it to the scene: the demo level, started.
TEST_F(CutVxSceneTest, AScriptLoadsALevelByNameAndStartsIt) {
    std::ifstream in(std::string(engine::test::SourceDir()) + "/demo/Assets/Art/Art_CutVx/Data/demo1.json");
    std::stringstream text;
    text << in.rdbuf();
    // The loader reads from the folder given to GameEntry, so the demo level is copied there from
    // the source tree.
    dir.Write("Assets/Art/Art_CutVx/Data/demo1.json", text.str());
    ResCachePolicyMgr::Instance();
    Rw::Patch::Registry::Instance().Find("ZluaMgr", "FirLuaMsg")->Clear();
    Minigames::Startup();
    ZluaMgr::Instance().Init();
    ZluaMgr::Instance().LoadString("CutVxGameMgr = {} function CutVxGameMgr:gameSettlement() end");
    CutVxGameScene* scene = Scene();
    // loadError, clips, started and refused are script globals so that the test can read them.
    // loadError is set before level is touched, so a failed load still leaves its reason behind.
    // The second call expects no level: refused then takes the error text, and would be false if a
    // level came back.
    ZluaMgr::Instance().LoadString(R"(
        CS.CutVx.CutVxLevelLoader.Load("demo1", function(level, err)
            loadError = err
            clips = level.ClipCount
            local scene = CS.CutVxGameScene.Inst
            scene:InitScene(level, {{id = 5, num = 2}})
            scene:StartGame()
            started = CS.CutVxGameScene.GameState == CS.CutVxGameState.Game
        end)
        CS.CutVx.CutVxLevelLoader.Load("../x", function(level, err) refused = level == nil and err end))");
    // This local env is the Lua environment and hides the fixture's transform of the same name.
    const lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv();
    // Loading finishes over frames, so the loop waits for started, but for five frames at most; a
    // load that hangs then fails at the assertion below.
    for (int i = 0; i < 5 && env->Global("started").IsNil(); ++i)
        player.RunFrame();
    ASSERT_TRUE(env->Global("started").As<bool>()) << env->Global("loadError").As<std::string>();
    EXPECT_EQ(env->Global("loadError").As<std::string>(), "");
    EXPECT_EQ(env->Global("clips").As<int>(), 2);
    EXPECT_EQ(env->Global("refused").As<std::string>(), "level name is not a plain file name: \"../x\"");
    ASSERT_NE(scene->mapConfig, nullptr);
    // The script passed one {id, num} table, which arrives as one reward.
    EXPECT_EQ(scene->rewards.size(), 1u);
    EXPECT_NE(CutVxGameScene::PlayerController, nullptr);
    scene->ClearScene();
}

// A scene file names the scene component and the camera rig by class and sets the references its
// author sets in the editor.
TEST_F(CutVxSceneTest, ASceneFileSetsTheScenesAndTheRigsReferences) {
    // Startup registers the component types by name. The prefab below names two of them as text,
    // so it has to run before the template is loaded.
    Minigames::Startup();
    for (const char* name : {"CutVxGameScene", "CutVxCameraController", "TriggerArea"})
        EXPECT_NE(engine::ComponentTypes::Find(name), nullptr) << name;
    // Reference paths start at the object that holds the component: the scene's path begins with
    // CameraRig, while the rig, sitting on CameraRig, begins with OffestCamera. A component
    // without settings may be given as its bare name, like Camera.
    dir.Write("Assets/CutVxScene.prefab", R"({"name": "CutVx", "components": [
        {"type": "CutVxGameScene", "_WorldCamera": "CameraRig/OffestCamera/ShakeCamera/WorldCamera",
         "CameraController": "CameraRig", "EnvTransform": "EnvTransform", "ModelContainer": "ModelContainer",
         "GrassEdgeContainer": "GrassEdgeContainer"}],
      "children": [
        {"name": "CameraRig", "components": [
            {"type": "CutVxCameraController", "offestCamera": "OffestCamera",
             "m_ShakeCamer": "OffestCamera/ShakeCamera", "smoothTime": 0.5}],
         "children": [{"name": "OffestCamera", "children": [{"name": "ShakeCamera", "children": [
             {"name": "WorldCamera", "components": ["Camera"]}]}]}]},
        {"name": "EnvTransform"}, {"name": "ModelContainer"}, {"name": "GrassEdgeContainer"}]})");
    std::string failure;
    engine::GameObject* go =
        engine::test::InstantiateTemplate(player, dir.Path(), "Assets/CutVxScene.prefab", failure);
    ASSERT_NE(go, nullptr) << failure;
    engine::Transform* root = go->GetTransform();
    auto* scene = go->GetComponent<CutVxGameScene>();
    ASSERT_NE(scene, nullptr);
    auto* rig = root->Find("CameraRig")->GetGameObject()->GetComponent<CutVx::CutVxCameraController>();
    ASSERT_NE(rig, nullptr);
    // A path names an object, and the field's type decides what is taken from it: here the rig
    // component on CameraRig, further down the plain transform.
    EXPECT_EQ(scene->CameraController.Get(), rig);
    EXPECT_EQ(scene->_WorldCamera.Get(), root->Find("CameraRig/OffestCamera/ShakeCamera/WorldCamera")
                                             ->GetGameObject()
                                             ->GetComponent<engine::Camera>());
    EXPECT_EQ(scene->EnvTransform.Get(), root->Find("EnvTransform"));
    EXPECT_EQ(scene->ModelContainer.Get(), root->Find("ModelContainer"));
    EXPECT_EQ(scene->GrassEdgeContainer.Get(), root->Find("GrassEdgeContainer"));
    EXPECT_EQ(rig->offestCamera.Get(), root->Find("CameraRig/OffestCamera"));
    EXPECT_EQ(rig->m_ShakeCamer.Get(), root->Find("CameraRig/OffestCamera/ShakeCamera"));
    // 0.5 is exact in binary, so the value read from the file can be compared without a tolerance.
    EXPECT_EQ(rig->smoothTime, 0.5f);
    // Destroy is carried out later, so one more frame runs to finish it before the fixture is
    // taken down.
    engine::Object::Destroy(go);
    player.RunFrame();
}

}  // namespace
