// The test scenes' components: the routine test's cubes, the sprite stress test's frames and count,
// the night colour, self-destroying lines, the frame-rate label, the editor action and the
// streaming demo's resource cache and loader.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "battle/presentation/ex_sprite_shader_paramer.h"
#include "platform/base/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/testing/run_frames_until.h"
#include "platform/ui/gui.h"
#include "platform/ui/text.h"
#include "script/lua_and_csharp_data.h"
#include "simulation/streaming_demo.h"
#include "simulation/test_components.h"
#include "simulation/test_log.h"
#include "worldmap/elements/scenetree/scene_transform_detector.h"

namespace {

// Fixes each frame at a quarter of a second, so the tests can count time in frames: four frames
// make one second.
engine::Player::Settings TestComponentsQuarterSecond() {
    engine::Player::Settings s;
    s.fixedDeltaTime = 0.25;
    return s;
}

// Looks at root objects only, so it counts cubes that were made without a parent.
int TestComponentsCubes(engine::Player& player) {
    int n = 0;
    for (engine::GameObject* go : player.GetScene().RootObjects())
        if (go->Name() == "Cube") ++n;
    return n;
}

TEST(TestScriptRoutine, HundredCubesAndARestartFromZero) {
    engine::Player player(TestComponentsQuarterSecond());
    // The GUI's controls are static state, so what an earlier test drew is cleared before buttons
    // are looked up.
    engine::GUI::Clear();
    TestScript* test = engine::GameObject::Create("TestScript")->AddComponent<TestScript>();
    // The buttons can be found only after a frame has drawn them.
    player.RunFrame();
    ASSERT_TRUE(engine::GUI::Find("TestStartCoroutine").has_value());
    ASSERT_TRUE(engine::GUI::Find("StopEndCoroutine").has_value());
    // This point falls on the start button; {20, 70} further down falls on the stop button. Moving
    // either button in the component means changing these points.
    engine::GUI::InjectPress({20.0f, 20.0f});
    ASSERT_TRUE(engine::test::RunFramesUntil(player, [test] { return test->made == 100; }));
    // Runs on past the hundredth cube to show that the routine has ended and makes no more.
    player.RunFrames(8);
    EXPECT_EQ(TestComponentsCubes(player), 100);
    bool last = false;
    // Cubes are placed by an index that starts at 0, so the hundredth stands at 99 on each axis.
    for (engine::GameObject* go : player.GetScene().RootObjects())
        last =
            last || (go->Name() == "Cube" && go->GetTransform()->Position() == engine::Vector3{99, 99, 99});
    EXPECT_TRUE(last);
    // Again: the count starts at 0, the cubes stay; the stop button ends it.
    engine::GUI::InjectPress({20.0f, 20.0f});
    player.RunFrames(3);
    EXPECT_EQ(test->made, 1);
    // Stops the routine after its first new cube. The 40 frames that follow are 10 simulated
    // seconds, enough to expose a routine that is still running, and the total stays at 100 + 1.
    engine::GUI::InjectPress({20.0f, 70.0f});
    player.RunFrames(40);
    EXPECT_EQ(test->made, 1);
    EXPECT_EQ(TestComponentsCubes(player), 101);
}

TEST(TestExSpriteStress, ActionFramesAndTheCount) {
    EXPECT_EQ(TestExSprite::ActionStart(0), 0);
    EXPECT_EQ(TestExSprite::PRE_ACTION_COUNT[0], 8);
    // Action 4 begins at frame 42 and has 8 frames, so it covers 42 to 49. The start offsets and
    // the counts have to change together.
    EXPECT_EQ(TestExSprite::ActionStart(4), 42);
    EXPECT_EQ(TestExSprite::PRE_ACTION_COUNT[4], 8);
    EXPECT_EQ(TestExSprite::ActionStart(2), 16);

    engine::Player player;
    engine::GameObject* sheet = engine::GameObject::Create("sheet");
    sheet->AddComponent<ExSpriteShaderParamer>();
    // The sheet serves as the source for the monsters and is kept inactive itself.
    sheet->SetActive(false);
    engine::GameObject* holder = engine::GameObject::Create("monsters");
    engine::Text* label = engine::GameObject::Create("count")->AddComponent<engine::Text>();
    engine::GameObject* go = engine::GameObject::Create("TestExSprite");
    // The object stays inactive while its references are set, because the component uses them as
    // soon as it wakes: the first monster and the label text are expected before any frame has
    // run.
    go->SetActive(false);
    auto* stress = go->AddComponent<TestExSprite>();
    stress->resObj = sheet;
    stress->parent = holder->GetTransform();
    stress->countTxt = label;
    go->SetActive(true);  // wakes: one monster
    EXPECT_EQ(stress->count, 1);
    EXPECT_EQ(label->text(), "Count : 1");
    player.RunFrames(3);
    EXPECT_EQ(stress->count, 1);  // needCount 0
    // Space raises the target to 500, but the count climbs by one monster a frame, so four frames
    // take it from 1 to 5.
    engine::Input::QueueKeys({engine::KeyCode::Space});
    player.RunFrames(4);
    EXPECT_EQ(stress->needCount, 500);
    EXPECT_EQ(stress->count, 5);  // one a frame
    EXPECT_EQ(holder->GetTransform()->ChildCount(), 5);
    const engine::Vector3 p = holder->GetTransform()->GetChild(1)->LocalPosition();
    // The ranges are half open: -3 and -5 may occur, 3 and 5 may not.
    EXPECT_TRUE(p.x >= -3.0f && p.x < 3.0f && p.y >= -5.0f && p.y < 5.0f);
}

TEST(TestNightEffectLight, NightColourFollowsTheIntensity) {
    const engine::Color white{1, 1, 1, 1};
    const engine::Color black{0, 0, 0, 1};
    EXPECT_EQ(TestNightEffect::NightColor(1.0f, black, white), white);
    EXPECT_EQ(TestNightEffect::NightColor(0.5f, black, white), black);
    EXPECT_EQ(TestNightEffect::NightColor(0.2f, black, white), black);
    // Only the upper half of the intensity range blends. At 0.75 the share is (0.75 - 0.5) / 0.5 =
    // 0.5, halfway from black to white; at 0.5 and below the night colour is black.
    EXPECT_EQ(TestNightEffect::NightColor(0.75f, black, white), (engine::Color{0.5f, 0.5f, 0.5f, 1.0f}));

    engine::Player player;
    engine::Light* light = engine::GameObject::Create("light")->AddComponent<engine::Light>();
    engine::GameObject* go = engine::GameObject::Create("night");
    // Inactive until the light and the intensity are set, since the light is expected to have its
    // value straight after waking, without a frame.
    go->SetActive(false);
    // The component takes its material from the renderer on the same object, so the renderer gets
    // one before the component wakes. It has no shader, yet the colour property can still be read
    // back.
    go->AddComponent<engine::SpriteRenderer>()->SetSharedMaterial(
        std::make_shared<engine::Material>(nullptr));
    auto* night = go->AddComponent<TestNightEffect>();
    night->mainLight = light;
    night->intensity = 0.8f;
    go->SetActive(true);
    EXPECT_FLOAT_EQ(light->intensity, 0.8f);
    ASSERT_NE(night->material, nullptr);
    night->intensity = 0.5f;
    // A later change of intensity reaches the light and the material through the frame update, not
    // through the assignment.
    player.RunFrame();
    EXPECT_FLOAT_EQ(light->intensity, 0.5f);
    EXPECT_EQ(night->material->GetColor("_NightColor"), black);
}

TEST(DestroySelfTestLines, CloseAfterTheirTime) {
    engine::Player player(TestComponentsQuarterSecond());
    // Held through a Ref because the object destroys itself during the test: Get then returns
    // null, whereas a raw pointer would be left dangling. For the same reason closer is not used
    // after the frames have run.
    engine::Ref<engine::GameObject> go(engine::GameObject::Create("line"));
    auto* closer = go.Get()->AddComponent<DestroySelfTest>();
    EXPECT_FLOAT_EQ(closer->clseTime, 3.0f);
    // Set before CloseStart so that the countdown runs with 1 second instead of the default 3. Two
    // frames are 0.5 seconds, so the object is still there; after eight, or 2 seconds, it must be
    // gone.
    closer->clseTime = 1.0f;
    closer->CloseStart();
    EXPECT_TRUE(closer->close);
    player.RunFrames(2);
    EXPECT_NE(go.Get(), nullptr);
    player.RunFrames(6);
    EXPECT_EQ(go.Get(), nullptr);

    // The on-screen log's closing lines.
    engine::GameObject* root = engine::GameObject::Create("log");
    engine::GameObject* line = engine::GameObject::Create("Text (1)");
    line->AddComponent<engine::Text>();
    line->GetTransform()->SetParent(root->GetTransform(), false);
    engine::GameObject* content = engine::GameObject::Create("Content");
    content->GetTransform()->SetParent(root->GetTransform(), false);
    test_log* log = root->AddComponent<test_log>();
    // The text and the parent are assigned by hand because this small hierarchy has no "Scroll
    // View" path to search.
    log->mTxt = line->GetComponent<engine::Text>();
    log->mParent = content->GetTransform();
    log->SetIsActive(true);
    // Closing and its delay are set before Log, so the new line gets them. 0.5 seconds is two
    // frames, and five leave some margin.
    log->SetIsClose(true);
    log->SetIsCloseTime(0.5f);
    log->Log("closes");
    ASSERT_EQ(content->GetTransform()->ChildCount(), 1);
    player.RunFrames(5);
    EXPECT_EQ(content->GetTransform()->ChildCount(), 0);
}

TEST(FramesPerSecondLabel, RateOfTheFramesShown) {
    engine::Player::Settings s;
    // Frames of 0.05 seconds mean 20 a second. Twelve of them span 0.6 seconds, because the rate
    // is worked out over an interval and not from a single frame.
    s.fixedDeltaTime = 0.05;
    engine::Player player(s);
    engine::GUI::Clear();
    auto* fps = engine::GameObject::Create("fps")->AddComponent<FramesPerSecond>();
    player.RunFrames(12);
    EXPECT_NEAR(fps->fps, 20.0f, 0.5f);
    // The label is looked up by its whole text, so the number must be formatted from the same
    // float in the same way as the component does it.
    const auto label = engine::GUI::Find("FPS :" + fmt::format("{}", fps->fps));
    ASSERT_TRUE(label.has_value());
    EXPECT_FLOAT_EQ(label->rect.x, static_cast<float>(engine::Screen::Width()) - 300.0f);
    EXPECT_FLOAT_EQ(label->rect.y, 5.0f);
}

TEST(DragMoveTargetMouse, FollowsTheDragOverTheGround) {
    engine::Player player;
    engine::GameObject* camGo = engine::GameObject::Create("Main Camera");
    // The tag is what makes this the main camera, which the component uses to turn screen points
    // into world points.
    camGo->SetTag("MainCamera");
    camGo->AddComponent<engine::Camera>();
    camGo->GetTransform()->SetPosition({0.0f, 10.0f, 0.0f});
    // Turned by 90 degrees about x, the camera looks straight down from a height of 10, so
    // horizontal pointer movement becomes movement over the ground.
    camGo->GetTransform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
    engine::GameObject* box = engine::GameObject::Create("box");
    box->GetTransform()->SetPosition({0.0f, 0.5f, 0.0f});
    box->AddComponent<DragMoveTarget>();
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    const engine::Vector3 from{w * 0.5f, h * 0.5f, 0.0f};
    const engine::Vector3 to{w * 0.75f, h * 0.5f, 0.0f};
    // Both points are converted while the box is still at its starting place, since the conversion
    // takes the box's transform and would change with it.
    const engine::Vector3 a = DragMoveTarget::ScreenPoint2WorldPoint(*box->GetTransform(), from);
    const engine::Vector3 b = DragMoveTarget::ScreenPoint2WorldPoint(*box->GetTransform(), to);
    // Guards the test itself: if both screen points gave the same world point, a box that never
    // moved would pass the checks below.
    ASSERT_GT(std::abs(b.x - a.x), 0.1f);
    engine::Input::QueueMouse(1, from);
    // The press needs a frame of its own, so that the drag starts at the first point before the
    // pointer moves.
    player.RunFrame();
    engine::Input::QueueMouse(1, to);
    player.RunFrame();
    const engine::Vector3 moved = box->GetTransform()->Position();
    // The box moves by the difference between the two points and does not jump to the pointer. It
    // started at x 0 and z 0, so its position equals b - a, and its height stays at 0.5.
    EXPECT_NEAR(moved.x, b.x - a.x, 1e-3f);
    EXPECT_NEAR(moved.z, b.z - a.z, 1e-3f);
    EXPECT_FLOAT_EQ(moved.y, 0.5f);
    // Released: a move of the pointer drags nothing.
    engine::Input::QueueMouse(0, from);
    player.RunFrames(2);
    EXPECT_NEAR(box->GetTransform()->Position().x, moved.x, 1e-5f);
}

TEST(EditorActionDebug, RunsOnlyWhileDebugging) {
    int runs = 0;
    EditorAction::Excute([&runs] { ++runs; });
    // The flag is static and starts as true, so the first action has run. It is set back to true
    // below so that other tests see the usual state.
    EditorAction::debug = false;
    EditorAction::Excute([&runs] { ++runs; });
    EditorAction::debug = true;
    EXPECT_EQ(runs, 1);
    EXPECT_NE(IGameAssetComponentDict::MyFunc(3), nullptr);
    GameWorldSingleTest::Instance().Reset();  // does nothing
    // The script-data record takes its id from the first value of the list.
    LuaCSharpDataTest record;
    // Room for 100000 names is reserved on construction, so filling the list up to that size does
    // not reallocate.
    EXPECT_GE(record.names.capacity(), 100000u);
    GameMap::Core::LuaAndCsharpDataList* list = GameMap::Core::LuaAndCsharpDataPool::GetList();
    GameMap::Core::LuaAndCsharpData* first = GameMap::Core::LuaAndCsharpDataPool::Get();
    // The value is stored as a number, and SetData reads the id from the first entry, so this has
    // to be filled in before the call.
    first->SetNumber(42);
    list->push_back(first);
    record.SetData(list);
    EXPECT_EQ(record.id, 42);
    AssetUpdataTest asset;
    asset.OnUpdata();
    EXPECT_THROW(asset.Call(), NotImplementedError);
}

TEST(StreamingDemo, ResourceCacheCountsReferences) {
    engine::Player player;
    TestResManager* res = TestResManager::Instance();
    EXPECT_EQ(res->GetGameObject()->Name(), "[Test ResManager]");
    EXPECT_EQ(TestResManager::Instance(), res);
    res->Load("Demo/Cube");
    res->Load("Demo/Cube");
    ASSERT_NE(res->Cache("Demo/Cube"), nullptr);
    // Two loads of one path share a single entry with a count of 2. The first unload only lowers
    // the count; the second removes the entry, after which Cache returns null.
    EXPECT_EQ(res->Cache("Demo/Cube")->RefTimes(), 2);
    res->UnLoad("Demo/Cube");
    ASSERT_NE(res->Cache("Demo/Cube"), nullptr);
    res->UnLoad("Demo/Cube");
    EXPECT_EQ(res->Cache("Demo/Cube"), nullptr);
    res->UnLoad("Demo/Cube");  // an unknown path: nothing
}

TEST(StreamingDemo, ObjectsShownNearTheDetectorAndHidden) {
    engine::Player player;
    auto* detector =
        engine::GameObject::Create("detector")->AddComponent<WorldMapFrameWork::SceneTransformDetector>();
    detector->detectorSize = {10.0f, 10.0f, 10.0f};
    engine::GameObject* go = engine::GameObject::Create("Example");
    // Inactive while the bounds, the detector and the object list are set, so that the component
    // wakes with all of them in place.
    go->SetActive(false);
    auto* example = go->AddComponent<Example>();
    example->bounds = engine::Bounds::FromCenterSize({0, 0, 0}, {200, 20, 200});
    example->detector = detector;
    example->desc = "streaming";
    auto obj = std::make_shared<TestSceneObject>();
    obj->m_ResPath = "Demo/Cube";
    // The object is 2 units off on x and z, well within a detector of size 10 around the origin,
    // so it is due to be shown without anything moving.
    obj->m_Bounds = engine::Bounds::FromCenterSize({2, 0, 2}, {1, 1, 1});
    obj->m_Position = {2, 0, 2};
    obj->m_Size = {2, 2, 2};
    example->loadObjects = {obj};
    go->SetActive(true);
    // The instance is not expected at once, so frames run until it appears; the ASSERT keeps the
    // checks below from using a null prefab.
    ASSERT_TRUE(engine::test::RunFramesUntil(player, [&] { return obj->m_LoadedPrefab.Get() != nullptr; }));
    EXPECT_EQ(obj->m_LoadedPrefab.Get()->GetTransform()->Position(), (engine::Vector3{2, 0, 2}));
    EXPECT_EQ(obj->m_LoadedPrefab.Get()->GetTransform()->LocalScale(), (engine::Vector3{2, 2, 2}));
    // A second show is refused and must not take another reference on the path. If it did, the
    // single OnHide below would leave the cache entry in place and the last check would fail.
    EXPECT_FALSE(obj->OnShow(nullptr));  // shown already
    EXPECT_TRUE(engine::GUI::Find("streaming").has_value());
    ASSERT_NE(TestResManager::Instance()->Cache("Demo/Cube"), nullptr);
    // The loader hides far objects once enough of them wait; hiding destroys the instance and
    // releases the path.
    engine::Ref<engine::GameObject> shown(obj->m_LoadedPrefab.Get());
    obj->OnHide();
    player.RunFrame();
    EXPECT_EQ(shown.Get(), nullptr);
    EXPECT_EQ(obj->m_LoadedPrefab.Get(), nullptr);
    EXPECT_EQ(TestResManager::Instance()->Cache("Demo/Cube"), nullptr);
}

}  // namespace
