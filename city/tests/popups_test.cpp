// The building popup and the build confirm window against script tables in a real Lua VM that
// write each call down: the lifecycle and call order, the inert second popup, the setting change
// that closes first, the zoom ratio, the wall-scene placement, and the hidden confirm window.
#include <gtest/gtest.h>

#include <string>

#include "city/tests/city_fixture.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"
#include "worldmap/core/map/map_camera_controller.h"
#include "worldmap/core/world_map_links.h"
#include "worldmap/elements/city_element_links.h"

namespace city_test {
namespace {

// Checks the two window components by the script calls they make. RecordingTable sets up a script
// table whose functions note their name and arguments, and Calls() hands back the notes and
// empties them, so a bare Calls() throws away what the setup produced. A component picks its table
// by the object's name without "(Clone)". One window of a type is live at a time and is reached
// through Instance(); a further one is inert, so a test must destroy the first and run a frame
// before it can make another live.
const std::vector<std::string> kPopupFunctions = {"Awake",    "Start",     "OnDisplay", "OnHidle",
                                                  "OnEnable", "OnDisable", "OnDestroy", "Open",
                                                  "Close",    "Update",    "Call"};

class PopupTest : public CityFixture {
protected:
    PopupTest() { RecordingTable("InteractionWindow", kPopupFunctions); }

    // The popup's template: a canvas with its scaler, the background first, then "Panel".
    engine::GameObject* MakePopupObject(const char* name = "InteractionWindow(Clone)") {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::Canvas>();
        go->AddComponent<engine::CanvasScaler>();
        for (const char* child : {"Bg", "Panel"}) {
            engine::GameObject* c = engine::GameObject::Create(child);
            c->GetTransform()->SetParent(go->GetTransform(), false);
            c->AddComponent<engine::RectTransform>();
        }
        return go;
    }
    // The component goes on last, when canvas, scaler and children are there, because AddComponent
    // on an active object runs Awake and OnEnable at once.
    ArchitectureInteractionWindow* MakePopup(const char* name = "InteractionWindow(Clone)") {
        return MakePopupObject(name)->AddComponent<ArchitectureInteractionWindow>();
    }
};

TEST_F(PopupTest, TheScriptTableHearsTheLifecycleAndTheCallsInOrder) {
    ArchitectureInteractionWindow* popup = MakePopup();
    EXPECT_EQ(ArchitectureInteractionWindow::Instance(), popup);
    EXPECT_EQ(Calls(), "Awake(userdata) OnEnable()");
    ASSERT_TRUE(popup->interactionBg.Get());
    EXPECT_EQ(popup->interactionBg->GetGameObject()->Name(), "Bg");
    Frames(1);
    EXPECT_EQ(Calls(), "Start()");
    popup->Open(1, 12, 4);
    popup->CallCmd(5, 2, 9);
    popup->Close();
    // Active alone is heard as OnHidle, Active with Display as OnDisplay; the status change
    // reaches the script without any Open or Close.
    popup->SetStatus(UIWidget::Active);
    popup->SetStatus(UIWidget::Active | UIWidget::Display);
    EXPECT_EQ(Calls(), "Open(1,12,4) Call(5,2,9) Close() OnHidle() OnDisplay()");
    // Destroy takes effect with the frame, and the popup gives up Instance() as it goes.
    engine::Object::Destroy(popup->GetGameObject());
    Frames(1);
    EXPECT_EQ(Calls(), "OnDisable() OnDestroy()");
    EXPECT_EQ(ArchitectureInteractionWindow::Instance(), nullptr);
}

TEST_F(PopupTest, ASecondPopupStaysInertAndItsEndLeavesTheLiveOne) {
    ArchitectureInteractionWindow* live = MakePopup();
    Calls();
    ArchitectureInteractionWindow* inert = MakePopup();
    EXPECT_TRUE(inert->IsInert());
    EXPECT_EQ(ArchitectureInteractionWindow::Instance(), live);
    // Both popups resolve to the same table, so a call let through here would show up as if the
    // live one had opened.
    inert->Open(1, 2, 3);
    EXPECT_EQ(Calls(), "");
    engine::Object::Destroy(inert->GetGameObject());
    Frames(1);
    EXPECT_EQ(ArchitectureInteractionWindow::Instance(), live);
    Calls();
    live->Open(3, 301, 0);
    EXPECT_EQ(Calls(), "Open(3,301,0)");
}

// The world map's elements reach the popup through their city link, which the city installs at
// start-up: open at a building (following it), its position for the camera's focus, close; with
// no live popup the link opens nothing and has no position.
TEST_F(PopupTest, TheWorldMapsCityLinkOpensFocusesAndClosesTheLivePopup) {
    IWorldMapCityLinks& link = WorldMapLinks::City();
    engine::Vector3 at{};
    EXPECT_FALSE(link.InteractionWindowPosition(at));
    link.OpenInteractionWindow(nullptr, 1, 2, 3);
    EXPECT_EQ(Calls(), "");

    ArchitectureInteractionWindow* popup = MakePopup();
    engine::GameObject* building = engine::GameObject::Create("Building");
    building->GetTransform()->SetPosition({4.0f, 0.0f, 6.0f});
    Frames(1);
    Calls();
    link.OpenInteractionWindow(building->GetTransform(), 3, 301, 0);
    EXPECT_EQ(Calls(), "Open(3,301,0)");
    // The constraint needs a frame to carry the popup to the building. The default follow offset
    // of (0, -0.5, 0) leaves x at 4.
    Frames(1);
    ASSERT_TRUE(link.InteractionWindowPosition(at));
    EXPECT_EQ(at, popup->Position());
    EXPECT_EQ(at.x, 4.0f);
    link.CloseInteractionWindow();
    EXPECT_EQ(Calls(), "Close()");

    // The popup still lives here, so the silence shows that the reset took the link away. The link
    // is asked for anew, not used through the reference from the top of the test.
    City::Reset();
    WorldMapLinks::City().OpenInteractionWindow(building->GetTransform(), 3, 301, 0);
    EXPECT_EQ(Calls(), "");
    // The link is process-wide, so it is installed again for whatever runs next.
    City::Startup();
}

TEST_F(PopupTest, AMissingTableIsLoggedAndAThrowingFunctionToo) {
    ArchitectureInteractionWindow* popup = MakePopup("NoSuchWindow(Clone)");
    EXPECT_TRUE(log.Contains("没有找到Lua UI脚本！NoSuchWindow(Clone)"));
    popup->Open(1, 1, 1);  // nothing to call
    // Destroyed first, because a second popup beside a living one is inert and the error below
    // would never be raised.
    engine::Object::Destroy(popup->GetGameObject());
    Frames(1);
    // Open alone is replaced; the other functions go on recording, so Close() still shows that the
    // popup works after the error.
    Lua("InteractionWindow.Open = function() error('broken open') end");
    popup = MakePopup();
    popup->Open(1, 1, 1);
    EXPECT_TRUE(log.Contains("broken open"));
    popup->Close();
    EXPECT_NE(Calls().find("Close()"), std::string::npos);
}

TEST_F(PopupTest, TheSettingChangeClosesFirstAndSetsTheCanvas) {
    engine::GameObject* uiCamera = engine::GameObject::Create("UICamera");
    uiCamera->AddComponent<engine::Camera>();
    ArchitectureInteractionWindow* popup = MakePopup();
    Calls();
    popup->ChangeSceneCamera(true);
    // The repeat with the same value closes again: the close does not depend on a change of
    // setting.
    popup->ChangeSceneCamera(true);
    EXPECT_EQ(Calls(), "Close() Close()");
    auto* canvas = popup->GetGameObject()->GetComponent<engine::Canvas>();
    EXPECT_EQ(canvas->GetRenderMode(), engine::RenderMode::WorldSpace);
    EXPECT_EQ(canvas->SortingOrder(), 0);
    const engine::Vector3 angles = popup->GetTransform()->LocalEulerAngles();
    EXPECT_NEAR(angles.x, 50.0f, 1e-3f);

    // false is the wall-scene setting: the canvas goes from world space at order 0 to the UICamera
    // at order 500.
    popup->ChangeSceneCamera(false);
    EXPECT_EQ(Calls(), "Close()");
    EXPECT_FALSE(popup->isWorldMap);
    EXPECT_EQ(canvas->GetRenderMode(), engine::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->SortingOrder(), 500);
    EXPECT_EQ(canvas->WorldCamera(), uiCamera->GetComponent<engine::Camera>());
    EXPECT_EQ(popup->GetGameObject()->GetComponent<engine::CanvasScaler>()->UiScaleMode(),
              engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // The wall controller's dispatcher stands.
    EXPECT_NE(engine::GameObject::Find("/BuildWallController"), nullptr);
}

TEST_F(PopupTest, FollowingOnTheMapUsesTheConstraintInTheWallSceneThePanel) {
    ArchitectureInteractionWindow* popup = MakePopup();
    engine::GameObject* building = engine::GameObject::Create("Building");
    building->GetTransform()->SetPosition({4.0f, 0.0f, 6.0f});
    popup->SetFollowTarget(building->GetTransform());
    auto* constraint = popup->GetGameObject()->GetComponent<engine::PositionConstraint>();
    ASSERT_EQ(constraint->sourceCount(), 1);
    EXPECT_EQ(constraint->translationOffset, (engine::Vector3{0.0f, -0.5f, 0.0f}));
    popup->SetFollowTarget(building->GetTransform());
    EXPECT_EQ(constraint->sourceCount(), 1);
    popup->SetOffset({1.0f, -0.1f, -5.0f});
    // With the frame the constraint applies target plus offset: (4, 0, 6) + (1, -0.1, -5) = (5,
    // -0.1, 1).
    Frames(1);
    EXPECT_EQ(popup->Position(), (engine::Vector3{5.0f, -0.1f, 1.0f}));
    const auto corners = popup->UIPosition2();
    EXPECT_EQ(corners[0].x, popup->Position().x - 270.0f);

    // The wall scene: the constraint is left alone; "Panel" goes 100 below the projection.
    engine::GameObject* wallCamera = engine::GameObject::Create("Wall Camera");
    wallCamera->AddComponent<engine::Camera>();
    popup->ChangeSceneCamera(false);
    popup->SetFollowTarget(nullptr);  // nothing to place at
    // A made-up offset that following would overwrite if it still touched the constraint.
    constraint->translationOffset = {7.0f, 7.0f, 7.0f};
    popup->SetFollowTarget(building->GetTransform());
    EXPECT_EQ(constraint->sourceCount(), 1);
    EXPECT_EQ(constraint->translationOffset, (engine::Vector3{7.0f, 7.0f, 7.0f}));
    engine::Vector2 local{};
    // The expected point comes from the popup's own projection through the wall camera, so the
    // check covers the choice of camera and the drop of 100, not the projection's arithmetic.
    ArchitectureInteractionWindow::WorldPointToLocalPoint(
        building->GetTransform()->Position(), popup->GetGameObject()->GetComponent<engine::RectTransform>(),
        wallCamera->GetComponent<engine::Camera>(), nullptr, local);
    auto* panel =
        popup->GetTransform()->Find("Panel")->GetGameObject()->GetComponent<engine::RectTransform>();
    EXPECT_EQ(panel->AnchoredPosition().x, local.x);
    EXPECT_EQ(panel->AnchoredPosition().y, local.y - 100.0f);
}

TEST_F(PopupTest, TheZoomRatioGoesToTheScriptWhenTheHeightChanges) {
    engine::GameObject* root = engine::GameObject::Create("MapCameraRoot");
    engine::GameObject* zoom = engine::GameObject::Create("CameraZoom");
    zoom->GetTransform()->SetParent(root->GetTransform(), false);
    engine::GameObject* eye = engine::GameObject::Create("MapCamera");
    eye->GetTransform()->SetParent(zoom->GetTransform(), false);
    auto* camera = eye->AddComponent<engine::Camera>();
    auto* rig = root->AddComponent<MapCameraController>();
    rig->m_camera = camera;
    rig->m_CameraRootAndRotation = root;
    rig->m_CamerZoom = zoom;
    // Entry 0 is -100 and entry 3 is -400, so the ratio spans 300; the fifth entry lies beyond it.
    for (float curve : {-100.0f, -200.0f, -300.0f, -400.0f, -500.0f})
        rig->m_CameraAngleOfView.push_back({"level", curve, 1.0f, 1.0f, ""});
    Frames(1);
    ASSERT_EQ(MapCameraController::Instance(), rig);
    ArchitectureInteractionWindow* popup = MakePopup();
    Frames(1);
    // At the zoom object's starting depth of 0 the formula gives -100 / 300, so the first step at
    // -100 counts as a change.
    Calls();
    struct Step {
        float height;
        const char* calls;
    };
    // (entry 0 - height) / (entry 0 - entry 3): 0 at the closest level, 1 at OutExtra.
    const Step steps[] = {{-100.0f, "Update(0.0)"},
                          {-100.0f, ""},
                          {-400.0f, "Update(1.0)"},
                          {-250.0f, "Update(0.5)"},
                          {-250.0f, ""}};
    // Worked for -250: (-100 + 250) / (-100 + 400) = 150 / 300 = 0.5. A step that repeats a height
    // expects an empty record, because an unchanged height is not sent to the script again.
    for (const Step& s : steps) {
        // The camera's height is its zoom object's depth.
        zoom->GetTransform()->SetLocalPosition({0.0f, 0.0f, s.height});
        Frames(1);
        EXPECT_EQ(Calls(), s.calls) << s.height;
    }
    EXPECT_FLOAT_EQ(popup->Ratio(), 0.5f);
    engine::Object::Destroy(root);
    Frames(1);
    // Whatever the frame of the rig's destruction noted is dropped; from here the popup must run
    // its frames without a camera controller.
    Calls();
    root = nullptr;
    Frames(1);
    EXPECT_EQ(Calls(), "");
}

TEST_F(PopupTest, TheConfirmWindowIsHiddenAfterSetUpAndShownOnce) {
    RecordingTable("ConfirmWindow", {"Awake", "Start", "OnDisplay", "OnHidle", "OnEnable", "OnDisable",
                                     "OnDestroy", "Open", "Close"});
    engine::GameObject* go = engine::GameObject::Create("ConfirmWindow(Clone)");
    go->AddComponent<engine::RectTransform>();
    auto* confirm = go->AddComponent<BuildCityConfirmWindow>();
    EXPECT_EQ(BuildCityConfirmWindow::Instance(), confirm);
    // The window hides itself during set-up, so a script's OnHidle runs before its Awake has
    // prepared anything.
    EXPECT_EQ(Calls(), "OnHidle() Awake(userdata) OnEnable()");
    // Hidden means that the Display bit is clear; the object itself stays active.
    EXPECT_TRUE(go->ActiveSelf());
    EXPECT_EQ(confirm->Status(), UIWidget::Active);
    confirm->onSetActive(true);
    confirm->onSetActive(true);
    EXPECT_EQ(Calls(), "OnDisplay()");
    EXPECT_EQ(confirm->Status(), UIWidget::Active | UIWidget::Display);
    confirm->onSetActive(false);
    // Open and Close go to the script even while the window is hidden, and they do not change the
    // display state.
    confirm->Open(1201);
    confirm->Close();
    EXPECT_EQ(Calls(), "OnHidle() Open(1201) Close()");

    engine::GameObject* building = engine::GameObject::Create("Pending");
    building->GetTransform()->SetPosition({10.0f, 0.0f, 10.0f});
    confirm->SetFollowTarget(building->GetTransform());
    Frames(1);
    // The window sits 1.2 lower in z than its building: 10 - 1.2 = 8.8. The corners are taken from
    // the window: x is 10 - 2 and 10 + 2, z is 8.8 + 4 = 12.8.
    EXPECT_EQ(confirm->Position(), (engine::Vector3{10.0f, 0.0f, 8.8f}));
    const auto around = confirm->UIPosition2();
    EXPECT_EQ(around[0], (engine::Vector3{8.0f, 0.0f, 12.8f}));
    EXPECT_EQ(around[3], (engine::Vector3{12.0f, 0.0f, 12.8f}));

    // A second window while one lives stays inert; once the first is gone the next one is live.
    auto* inert = engine::GameObject::Create("ConfirmWindow(Clone)")->AddComponent<BuildCityConfirmWindow>();
    EXPECT_TRUE(inert->IsInert());
    engine::Object::Destroy(go);
    Frames(1);
    // The inert window is still alive and is not promoted: Instance() stays null until a new
    // window is made.
    EXPECT_EQ(BuildCityConfirmWindow::Instance(), nullptr);
    auto* next = engine::GameObject::Create("ConfirmWindow(Clone)")->AddComponent<BuildCityConfirmWindow>();
    EXPECT_EQ(BuildCityConfirmWindow::Instance(), next);
}

}  // namespace
}  // namespace city_test

namespace city_test {
namespace {

// The city's main-city links replace the map things' ones: a main city still gets its villages.
TEST_F(PopupTest, TheCitysMainCityLinksStillHandOutTheVillageManager) {
    EXPECT_NE(CityElementLinks::Get().CreateVillageManager(), nullptr);
}

}  // namespace
}  // namespace city_test
