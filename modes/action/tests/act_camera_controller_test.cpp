// The action camera: zoom values and depths, the lowest zoom and its jump, the wheel's clamped
// step, the pinch threshold, jumps and their cancel, following, and the per-frame registry it drives.
#include <gtest/gtest.h>

#include <string>

#include "foundation/mono/map_cs_update_mgr.h"
#include "modes/action/act_battle_ui.h"
#include "modes/action/act_camera_controller.h"
#include "modes/action/action_startup.h"
#include "modes/action/tests/action_fixture.h"
#include "platform/base/layer_mask.h"
#include "platform/base/screen.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "script/lua/lua_env.h"
#include "script/lua/lua_ref.h"
#include "script/zlua_mgr.h"
#include "worldmap/core/map/scene_3d_element_event.h"

namespace {

// Sits in both per-frame registries and counts the calls from each, so a test can tell a missing
// late update from a missing update.
class ActCamProbe : public ICsUpdate, public ICsLateUpdate {
public:
    void Update(float) override { ++updates; }
    void LateUpdate(float) override { ++lates; }
    int updates = 0;
    int lates = 0;
};

// The rig is built by hand as ActCameraRig, CamerZoom and ShakeCamer, one inside the other, with
// the camera on the innermost node. The nodes stand before the controller is added, because the
// tests use m_CamerZoom, m_ShakeCamer and MapCamera without assigning them.
class ActCameraTest : public action_test::ActionFixture {
protected:
    ActCameraTest() {
        // The registry is shared by the whole process, so entries left by an earlier test would be
        // called here too. The destructor empties it again for the next test.
        MapCsUpdateMgr::Instance().Reset();
        rig = engine::GameObject::Create("ActCameraRig");
        engine::GameObject* zoom = engine::GameObject::Create("CamerZoom");
        zoom->GetTransform()->SetParent(rig->GetTransform(), false);
        engine::GameObject* shake = engine::GameObject::Create("ShakeCamer");
        shake->GetTransform()->SetParent(zoom->GetTransform(), false);
        shake->AddComponent<engine::Camera>();
        cam = rig->AddComponent<ActCameraController>();
        player.RunFrame();
    }
    ~ActCameraTest() override { MapCsUpdateMgr::Instance().Reset(); }
    void Frames(int n) { player.RunFrames(n); }

    engine::GameObject* rig = nullptr;
    ActCameraController* cam = nullptr;
};

TEST_F(ActCameraTest, DepthsAndZoomValues) {
    ASSERT_TRUE(cam->m_CamerZoom);
    // Zoom and depth are proportional at the values these tests use: depth 0 is zoom 0, -3 is 0.25
    // and -6 is 0.5.
    cam->InitCameraZoom(-6.0f);
    EXPECT_FLOAT_EQ(cam->CameraZoom(), 0.5f);
    EXPECT_FLOAT_EQ(cam->m_CamerZoom->LocalPosition().z, -6.0f);
    cam->SetCameraZoom(1.5f);
    EXPECT_FLOAT_EQ(cam->CameraZoom(), 1.0f);
    // Raising LowestZoom moves the floor of the clamp: a request for 0.1 ends at 0.2, just as 1.5
    // ended at 1 above.
    cam->LowestZoom = 0.2f;
    cam->SetCameraZoom(0.1f);
    EXPECT_FLOAT_EQ(cam->CameraZoom(), 0.2f);
}

TEST_F(ActCameraTest, TheLowestZoomJumpsThereAndLocksTouchZoom) {
    cam->SetCameraZoom(0.1f);
    // Unlocked first, so the lock seen after SetLowestZoom can come from the jump alone.
    cam->SetLockCameraZoom(false);
    cam->SetLowestZoom(-3.0f);
    EXPECT_FLOAT_EQ(cam->LowestZoom, 0.25f);
    EXPECT_TRUE(cam->IsLockZoom);
    // The jump from 0.1 to 0.25 takes more than one second: 30 frames are not enough, while 62
    // frames in all see it finished and the lock released.
    Frames(30);
    EXPECT_TRUE(cam->IsLockZoom) << "still jumping after 1 s";
    Frames(32);
    EXPECT_FALSE(cam->IsLockZoom);
    EXPECT_FLOAT_EQ(cam->CameraZoom(), 0.25f);
}

TEST_F(ActCameraTest, TheWheelStepIsClamped) {
    cam->SetLockCameraZoom(false);
    struct Case {
        float zoom, wheel, expected;
    };
    // A scroll of -1 raises the zoom and +1 lowers it. The step is 0.05 at zoom 0.5 but 0.01 at
    // zoom 0.02, so the middle row covers the small end, where a step in plain proportion to the
    // zoom would be just 0.002.
    for (const Case c : {Case{0.5f, -1.0f, 0.55f}, Case{0.02f, -1.0f, 0.03f}, Case{0.5f, 1.0f, 0.45f}}) {
        // The zoom is set anew for each row, so a row does not start from the result of the one
        // before.
        cam->SetCameraZoom(c.zoom);
        engine::Input::QueueMouseScroll(c.wheel);
        Frames(1);
        EXPECT_NEAR(cam->CameraZoom(), c.expected, 1e-5f) << c.zoom << " " << c.wheel;
    }
}

TEST_F(ActCameraTest, APinchBelowTwoPixelsDoesNotZoom) {
    cam->SetLockCameraZoom(false);
    cam->SetCameraZoom(0.5f);
    // Both fingers share y = 100 and stand at x = 100 and 100 + apart, so the distance between
    // them is exactly the argument.
    auto pinch = [](float apart, engine::TouchPhase ph) {
        engine::Input::QueueTouches(
            {engine::Touch{0, {100, 100}, {}, ph}, engine::Touch{1, {100 + apart, 100}, {}, ph}});
    };
    pinch(100, engine::TouchPhase::Began);
    Frames(1);
    pinch(101, engine::TouchPhase::Moved);  // 101 px from 0: the first step after the start applies
    Frames(1);
    // The baseline is read here and not taken as 0.5, because the first move has already changed
    // the zoom.
    const float afterFirst = cam->CameraZoom();
    pinch(103, engine::TouchPhase::Moved);
    Frames(1);
    EXPECT_FLOAT_EQ(cam->CameraZoom(), afterFirst) << "2 px is not above the threshold";
    // 110 is above the threshold whichever distance it is compared with: 7 px from 103, or 9 px
    // from 101 if the ignored step was not stored.
    pinch(110, engine::TouchPhase::Moved);
    Frames(1);
    EXPECT_LT(cam->CameraZoom(), afterFirst) << "spreading lowers the zoom";
}

TEST_F(ActCameraTest, JumpsLockAndTheCancelUnlocks) {
    // The 45 degrees given here are what the cancel at the end has to bring back after the jump
    // has turned the rig to 30.
    cam->InitCamera({0, 10, -10}, {0, 10, -10}, {45, 0, 0});
    cam->CancelLockCamera(0.5f);
    EXPECT_FALSE(cam->IsLockCamera) << "not locked: nothing";
    cam->JumpWorldPostion({5, 10, 0}, {30, 0, 0}, 0.5f);
    EXPECT_TRUE(cam->IsLockCamera);
    // 20 frames are about 0.67 s at 30 frames a second, enough for the 0.5 s jump to end. Reaching
    // the target does not unlock the rig; that takes CancelLockCamera and its own 0.5 s way back.
    Frames(20);
    EXPECT_NEAR(cam->Position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(cam->Angle().x, 30.0f, 1e-3f);
    EXPECT_TRUE(cam->IsLockCamera) << "the rig stays locked";
    cam->CancelLockCamera(0.5f);
    Frames(20);
    EXPECT_FALSE(cam->IsLockCamera);
    EXPECT_NEAR(cam->Angle().x, 45.0f, 1e-3f);
}

TEST_F(ActCameraTest, NoRoleNoShakeNoLateUpdate) {
    ActCamProbe probe;
    MapCsUpdateMgr::RegisterUpdate(&probe);
    MapCsUpdateMgr::RegisterLateUpdate(&probe);
    // The shake is started while there is no role. Its offset stays 0 because the late update that
    // would move the node does not run yet, and it shows up as soon as a role is set below.
    cam->SetShake(1.0f, 10.0f);
    Frames(3);
    EXPECT_GT(probe.updates, 0);
    EXPECT_EQ(probe.lates, 0);
    EXPECT_EQ(cam->m_ShakeCamer->LocalPosition().x, 0.0f);

    engine::GameObject* role = engine::GameObject::Create("Role");
    role->GetTransform()->SetLocalPosition({2, 0, 3});
    cam->mainRole = role->GetTransform();
    // The rig stands at the role's position plus followPos: the role's z of 3 and the offset of
    // -10 give the -7 expected below.
    cam->followPos = {0, 10, -10};
    Frames(3);
    EXPECT_GT(probe.lates, 0);
    EXPECT_FLOAT_EQ(cam->Position().z, -7.0f);
    EXPECT_NE(cam->m_ShakeCamer->LocalPosition().x, 0.0f);
    // The registries hold a plain pointer to a local object. The probe is gone before the
    // fixture's destructor resets them, so it has to be taken out here.
    MapCsUpdateMgr::UnregisterUpdate(&probe);
    MapCsUpdateMgr::UnregisterLateUpdate(&probe);
}

TEST_F(ActCameraTest, TouchesHitTheSoldierLayerAndEachFrameStepsTheFloatingTexts) {
    // The fixture adds no Scene3DElementEvent itself, so finding one on the rig shows that the
    // controller provides it, with its layer mask and camera already set.
    ASSERT_NE(cam->TouchData(), nullptr);
    EXPECT_EQ(cam->TouchData(), rig->GetComponent<Scene3DElementEvent>());
    EXPECT_EQ(cam->TouchData()->LayerMask(), engine::LayerMask::GetMask({"Soldier"}));
    EXPECT_EQ(cam->TouchData()->WorldCamera(), cam->MapCamera.Get());
    int steps = 0;
    ActSceneLinks::Get().updateFloatingTexts = [&steps] { ++steps; };
    Frames(3);
    EXPECT_EQ(steps, 3);
}

TEST_F(ActCameraTest, TheScriptsDriveTheRig) {
    ModesAction::Startup();
    ZluaMgr::Instance().Init();
    lua::LuaEnv& env = *ZluaMgr::Instance().LuaEnv();
    env.SetGlobal("cam", cam);
    // CameraZoom is a method in C++ but a property in Lua, while the setters stay methods called
    // with a colon. The script also passes whole numbers, -6 and 1, where the C++ side takes
    // floats.
    env.DoString(R"(
cam:InitCameraZoom(-6)
zoom = cam.CameraZoom
cam:SetLockCameraZoom(false)
unlocked = not cam.IsLockZoom
cam:CancelLockCamera(1)  -- not locked: nothing
locked = cam.IsLockCamera
)",
                 "camera test");
    EXPECT_FLOAT_EQ(env.Global("zoom").As<float>(), 0.5f);
    EXPECT_TRUE(env.Global("unlocked").As<bool>());
    EXPECT_FALSE(env.Global("locked").As<bool>());
    // Read from the C++ side, so the script is shown to have moved this very rig.
    EXPECT_FLOAT_EQ(cam->m_CamerZoom->LocalPosition().z, -6.0f);
}

}  // namespace

namespace {

// A UI image on the layer and with the tag given, covering the screen's lower left corner (where a
// pointer stands without touches).
engine::GameObject* ActCornerImage(engine::GameObject* canvas, int layer, const std::string& tag) {
    engine::GameObject* go = engine::GameObject::Create("image");
    go->SetLayer(layer);
    go->SetTag(tag);
    go->GetTransform()->SetParent(canvas->GetTransform(), false);
    engine::RectTransform* rect = engine::RectTransform::GetOrAdd(go);
    rect->SetSizeDelta({200.0f, 100.0f});
    // Half the screen to the left and down from the centre: (-540, -960) on a 1080 x 1920 screen.
    // The image is centred on the corner, so a quarter of it, 100 x 50, lies on the screen and
    // covers the pointer.
    rect->SetAnchoredPosition({-static_cast<float>(engine::Screen::Width()) / 2.0f,
                               -static_cast<float>(engine::Screen::Height()) / 2.0f});
    go->AddComponent<engine::Image>();
    return go;
}

// A touch on these UI elements still reaches the camera: nothing under the pointer, a UI-layer
// element tagged for the map, or another layer's element tagged "worldMapIgnoreUI".
TEST_F(ActCameraTest, ThePointerIgnoresOnlyTheMapsTaggedUI) {
    const int kUI = engine::LayerMask::NameToLayer("UI");
    constexpr int kOther = 9;
    // ActCornerImage works out its place from the screen size, so a size left by another test must
    // not carry over.
    engine::Screen::Reset();
    engine::Input::QueueTouches({});  // the pointer at the corner
    Frames(1);
    EXPECT_TRUE(cam->IsPointerIgnoreUI()) << "nothing under the pointer";
    engine::GameObject* canvas = engine::GameObject::Create("UIRoot");
    engine::RectTransform::GetOrAdd(canvas);
    canvas->AddComponent<engine::Canvas>();
    struct Case {
        int layer;
        const char* tag;
        bool through;
    };
    // On the UI layer three tags let the touch through. On another layer worldMapIgnoreUI does so
    // as well, and an untagged element blocks on both layers.
    for (const Case& c : {Case{kUI, "worldMapIgnoreUI", true}, Case{kUI, "WorldMapBeforeClickUI", true},
                          Case{kUI, "WorldMapAfterClickUI", true}, Case{kUI, "Untagged", false},
                          Case{kOther, "worldMapIgnoreUI", true}, Case{kOther, "Untagged", false}}) {
        engine::GameObject* image = ActCornerImage(canvas, c.layer, c.tag);
        player.RunFrame();
        EXPECT_EQ(cam->IsPointerIgnoreUI(), c.through) << c.layer << " " << c.tag;
        // Removed at once, so the next row finds its own image alone under the pointer.
        engine::Object::DestroyImmediate(image);
    }
}

TEST_F(ActCameraTest, ImmersiveHidesTheWorldMapLayerAndTheBattleUI) {
    constexpr int kWorldMap = 8;
    engine::LayerMask::SetLayerName(kWorldMap, "WorldMap");
    ModesAction::Startup();
    engine::GameObject* root = engine::GameObject::Create("ActBattleUI");
    // Kept inactive until the panel and its canvas are in place, so that ActBattleUI wakes with
    // its children already there.
    root->SetActive(false);
    engine::GameObject* panel = engine::GameObject::Create("Panel");
    panel->GetTransform()->SetParent(root->GetTransform(), false);
    auto* canvas = panel->AddComponent<engine::Canvas>();
    root->AddComponent<ActBattleUI>();
    root->SetActive(true);
    const std::int32_t normal = cam->NormalCullingMask;
    // If the bit were not set to begin with, clearing it would change nothing and the mask check
    // below would pass without proving anything. For layer 8 the bit is 256.
    ASSERT_NE(normal & (1 << kWorldMap), 0);
    cam->SetImmersive(true);
    EXPECT_EQ(cam->MapCamera->CullingMask(), normal & ~(1 << kWorldMap));
    // Immersive mode switches the canvas component off; coming back has to restore both the canvas
    // and the exact culling mask.
    EXPECT_FALSE(canvas->Enabled());
    cam->SetImmersive(false);
    EXPECT_EQ(cam->MapCamera->CullingMask(), normal);
    EXPECT_TRUE(canvas->Enabled());
    // ActBattleUI is reached through a process-wide instance, and other tests rely on there being
    // none.
    engine::Object::DestroyImmediate(root);
}

// The rig's camera at the origin looking along z (60 degrees, 1080 x 1920): the world point
// (1, 2, 10) is the screen point (706.28, 1292.55), here 206.28, 292.55 from a rectangle's origin.
TEST_F(ActCameraTest, AWorldPointLandsInARectanglesLocalSpace) {
    engine::GameObject* panel = engine::GameObject::Create("Panel");
    engine::RectTransform* rect = engine::RectTransform::GetOrAdd(panel);
    panel->GetTransform()->SetPosition({500.0f, 1000.0f, 0.0f});
    // At depth 10 half the view is 10 * tan(30) = 5.77 units high, which is 960 px, so one unit is
    // 166.28 px. That gives x = 540 + 166.28 and y = 960 + 332.55; taking off the panel's (500,
    // 1000) leaves the local point.
    const engine::Vector2 local = cam->WorldToUIPoint({1.0f, 2.0f, 10.0f}, rect->GetTransform());
    EXPECT_NEAR(local.x, 206.28f, 0.05f);
    EXPECT_NEAR(local.y, 292.55f, 0.05f);
}

TEST_F(ActCameraTest, KeyHJumpsTheZoomToZero) {
    cam->SetCameraZoom(0.8f);
    // As with the lowest zoom, the lock is opened first so that the key's jump is what closes it.
    cam->SetLockCameraZoom(false);
    engine::Input::QueueKeys({static_cast<engine::KeyCode>('h')});
    Frames(1);
    EXPECT_TRUE(cam->IsLockZoom) << "jumping";
    // The jump covers 0.8 of the zoom range; 110 frames leave it well over three seconds to arrive
    // and to unlock.
    Frames(110);
    EXPECT_FALSE(cam->IsLockZoom);
    EXPECT_FLOAT_EQ(cam->CameraZoom(), 0.0f);
    EXPECT_FLOAT_EQ(cam->m_CamerZoom->LocalPosition().z, 0.0f);
}

}  // namespace
