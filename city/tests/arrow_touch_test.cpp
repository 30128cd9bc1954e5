// The arrow tip (over a control, over a map element, its 5 s bob, the taps that end it, the
// follow through the map camera, both mends) and the city's touch readers on injected input
// (the pan that keeps the grabbed ground point under the finger, what never pans, grid cells).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "city/tests/city_core_fixture.h"
#include "platform/base/screen.h"
#include "platform/input/input.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "ui/controls/input/event_trigger_listener.h"
#include "worldmap/core/map/map_click_controller.h"
#include "worldmap/core/map/scene_element_registry.h"
#include "worldmap/elements/scene_element_ctrl.h"

namespace city_core_test {
namespace {

// Sets up a canvas holding a button and an arrow manager with its template, and offers helpers for
// taps, touches and a camera over the ground plane y = 0.
class ArrowTouchTest : public CityCoreFixture {
protected:
    ArrowTouchTest() {
        // Screen and input are static state shared between tests, so each test starts from a known
        // screen and without touches left by the one before.
        engine::Screen::Reset();
        engine::Input::Reset();
        canvas = engine::GameObject::Create("Canvas");
        engine::RectTransform::GetOrAdd(canvas);
        canvas->AddComponent<engine::Canvas>();
        control = engine::GameObject::Create("Button");
        control->GetTransform()->SetParent(canvas->GetTransform(), false);
        engine::RectTransform* rect = engine::RectTransform::GetOrAdd(control);
        // The button covers x 440 to 640 and y 910 to 1010 in screen units.
        rect->SetSizeDelta({200.0f, 100.0f});  // centred on the 1080 x 1920 screen
        // The depth of 5 lets a test see that the arrow takes over the control's z.
        control->GetTransform()->SetLocalPosition({0.0f, 0.0f, 5.0f});
        control->AddComponent<engine::Image>();
        control->AddComponent<engine::Button>();

        engine::GameObject* arrowTpl = engine::GameObject::Create("Arrow");
        engine::RectTransform::GetOrAdd(arrowTpl);
        engine::GameObject* img = engine::GameObject::Create(ArrowTipMgr::kImgName);
        img->GetTransform()->SetParent(arrowTpl->GetTransform(), false);
        // The template itself stays hidden, so only the arrow the manager makes can be seen.
        arrowTpl->SetActive(false);
        engine::GameObject* host = engine::GameObject::Create("ArrowTipMgr");
        host->GetTransform()->SetParent(canvas->GetTransform(), false);
        engine::RectTransform::GetOrAdd(host);
        host->SetActive(false);  // fields first, then the wake
        arrows = host->AddComponent<ArrowTipMgr>();
        arrows->prefab = arrowTpl;
        host->SetActive(true);
    }
    ~ArrowTouchTest() override { engine::Input::Reset(); }

    // A removed arrow can live on as an inactive object, so both its existence and its active flag
    // count.
    bool Shown() const { return arrows->arrow.Get() && arrows->arrow.Get()->GetGameObject()->ActiveSelf(); }
    // Invokes the click handlers directly, without a touch or a hit test.
    void Tap(engine::GameObject* go) { EventTriggerListener::Get(go)->onClick.Invoke(go); }

    // A camera at (0, 10, -10) looking down at 45 degrees, under a rig object that pans.
    engine::Camera* GroundCamera(engine::GameObject*& rigObject) {
        // The camera looks along (0, -0.707, 0.707), so the ray from its centre meets the ground
        // at the origin. Moving the rig moves the camera with it and leaves the camera's local
        // position alone.
        rigObject = engine::GameObject::Create("CameraRig");
        engine::GameObject* camObject = engine::GameObject::Create("Camera");
        camObject->GetTransform()->SetParent(rigObject->GetTransform(), false);
        camObject->GetTransform()->SetLocalPosition({0.0f, 10.0f, -10.0f});
        camObject->GetTransform()->SetLocalRotation(engine::Quaternion::Euler(45.0f, 0.0f, 0.0f));
        return camObject->AddComponent<engine::Camera>();
    }
    // The result of the plane test is not checked, so the screen point has to look down onto the
    // ground.
    static engine::Vector3 GroundUnder(engine::Camera* cam, engine::Vector2 screen) {
        const engine::Ray ray = cam->ScreenPointToRay({screen.x, screen.y, 0.0f});
        float enter = 0.0f;
        engine::Plane::FromNormalAndPoint({0.0f, 1.0f, 0.0f}, {}).Raycast(ray, enter);
        return ray.GetPoint(enter);
    }
    // The same finger id by default makes successive calls one continuous touch.
    static void Touch(engine::Vector2 at, engine::TouchPhase phase, int finger = 1) {
        engine::Input::QueueTouches({{finger, at, {}, phase}});
    }

    engine::GameObject* canvas = nullptr;
    engine::GameObject* control = nullptr;
    ArrowTipMgr* arrows = nullptr;
};

TEST_F(ArrowTouchTest, AnArrowOverAControlBobsFiveSecondsThenGoes) {
    ASSERT_EQ(ArrowTipMgr::Instance(), arrows);
    arrows->Add(control->GetTransform(), 30, 60);
    ASSERT_TRUE(Shown());
    engine::Transform* a = arrows->arrow.Get();
    EXPECT_EQ(a->Parent(), canvas->GetTransform());
    // The control's local position (0, 0, 5) plus the offset (30, 60) gives the arrow's place.
    EXPECT_EQ(a->LocalPosition(), (engine::Vector3{30.0f, 60.0f, 5.0f}));
    EXPECT_EQ(a->LocalScale(), (engine::Vector3{1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(arrows->arrowImg.Get()->LocalPosition(), (engine::Vector3{0.0f, 40.0f, 0.0f}));
    // A frame of this fixture lasts one second, long enough for both legs of the bob.
    Frames(1);
    EXPECT_EQ(arrows->arrowImg.Get()->LocalPosition().y, 40.0f);  // a leg down again: 2 x 0.5 s
    // Four seconds have now passed; the next frame reaches the fifth and ends the arrow.
    Frames(3);
    EXPECT_TRUE(Shown());
    Frames(1);
    EXPECT_FALSE(Shown());
    // The arrow is detached but not destroyed, which is why the pointer can still be read.
    EXPECT_EQ(a->Parent(), nullptr);
}

TEST_F(ArrowTouchTest, AControlsHandlersResetOnlyTheArrowOfTheirOwnAdd) {
    arrows->Add(control->GetTransform(), 0, 0);
    // The second add leaves the first one's handler in place, so a tap runs both and only the
    // handler of the latest add may act.
    arrows->Add(control->GetTransform(), 0, 0);
    EXPECT_EQ(EventTriggerListener::Get(control)->onClick.Count(), 2u);  // they accumulate
    const std::uint32_t before = arrows->Serial();
    Tap(control);
    EXPECT_FALSE(Shown());
    // Removing an arrow does not advance the serial; only the value from before the tap is
    // compared here.
    EXPECT_EQ(arrows->Serial(), before);

    // Mended: a tap on the control an old arrow pointed at keeps today's arrow.
    auto entity = MakeEntity(41, 0);
    arrows->Add(control->GetTransform(), 0, 0);
    arrows->AddBuild(entity.get(), 5, 6);
    // The handlers left on the control belong to earlier adds, while the arrow now points at the
    // map element.
    Tap(control);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(arrows->buildDic.size(), 1u);
}

TEST_F(ArrowTouchTest, AnArrowOverAMapElementEndsOnItsTapNotAnothers) {
    auto pointed = MakeEntity(42, 0);
    auto other = MakeEntity(43, 0);
    arrows->AddBuild(pointed.get(), 10, 20);
    ASSERT_TRUE(Shown());
    // Over a map element the arrow hangs under the manager instead of the canvas, and the offset
    // goes to the image, because the arrow itself follows the element.
    EXPECT_EQ(arrows->arrow.Get()->Parent(), arrows->GetTransform());
    EXPECT_EQ(arrows->arrowImg.Get()->LocalPosition(), (engine::Vector3{10.0f, 20.0f, 0.0f}));
    // Both broadcasts carry the same element type, so only the element itself can tell them apart.
    MapClickController::Instance().BroadcastClickEvent(SceneElementType::None, other.get());
    EXPECT_TRUE(Shown());
    MapClickController::Instance().BroadcastClickEvent(SceneElementType::None, pointed.get());
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(arrows->buildDic.empty());

    // 5 s without a tap.
    arrows->AddBuild(pointed.get(), 0, 0);
    Frames(4);
    EXPECT_TRUE(Shown());
    Frames(1);
    EXPECT_FALSE(Shown());
}

TEST_F(ArrowTouchTest, AMissingTargetRemovesTheArrowAndShowsNone) {
    arrows->Add(control->GetTransform(), 0, 0);
    arrows->AddInternalCity(77, 0, 0);  // no own city, no building 77
    EXPECT_FALSE(Shown());
    // Shows an arrow again, so that being left alone can be told from never having been shown.
    arrows->Add(control->GetTransform(), 0, 0);
    arrows->AddBuildByHashId(999, 0, 0);  // nothing registered: left alone
    EXPECT_TRUE(Shown());
    arrows->AddOutCity(50, 60, 0, 0);  // no element at the cell
    EXPECT_FALSE(Shown());
    auto registered = MakeEntity(45, 0);
    SceneElementRegistry::Register(45, registered.get());
    arrows->AddBuildByHashId(45, 0, 0);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(arrows->buildDic.count(registered.get()), 1u);
    // The registry outlives the test while the entity does not, so its pointer has to be taken
    // out.
    SceneElementRegistry::Unregister(45);
}

TEST_F(ArrowTouchTest, TheFollowIsTheCameraProjectionAndAFreedElementEndsIt) {
    engine::GameObject* rigObject = nullptr;
    engine::Camera* cam = GroundCamera(rigObject);
    SceneElementCtrl::SetCamera(cam);
    auto entity = MakeEntity(44, 0);
    arrows->AddBuild(entity.get(), 0, 0);
    // The follow runs with the frame update, so the arrow's position is read only after one frame.
    Frames(1);
    auto* rect = arrows->arrow.Get()->GetGameObject()->GetComponent<engine::RectTransform>();
    engine::Vector2 expected{};
    ASSERT_TRUE(ArrowTipMgr::WorldPointToLocalPoint(
        entity->Pos(), arrows->GetGameObject()->GetComponent<engine::RectTransform>(), cam, nullptr,
        expected));
    // The screen point of the element, as a point of the full-screen parent centred on the screen.
    const engine::Vector3 screen = cam->WorldToScreenPoint(entity->Pos());
    // The parent's origin is the middle of the 1080 x 1920 screen, so screen point (540, 960)
    // would become (0, 0).
    EXPECT_NEAR(expected.x, screen.x - 540.0f, 0.01f);
    EXPECT_NEAR(expected.y, screen.y - 960.0f, 0.01f);
    EXPECT_EQ(rect->AnchoredPosition3D(), (engine::Vector3{expected.x, expected.y, 0.0f}));

    // Mended: freed while pointed at, the element ends the arrow and is never read again.
    entity.reset();
    Frames(1);
    EXPECT_FALSE(Shown());
    // The entry goes too, although its key now points to freed memory and may only be compared,
    // not followed.
    EXPECT_TRUE(arrows->buildDic.empty());
    // The controller's camera is static and this one belongs to the test's scene.
    SceneElementCtrl::SetCamera(nullptr);
}

TEST_F(ArrowTouchTest, ADragPansSoTheGrabbedGroundPointStaysUnderTheFinger) {
    engine::GameObject* rigObject = nullptr;
    engine::Camera* cam = GroundCamera(rigObject);
    // The rig sleeps while the component is added, so m_camera is set before it wakes.
    rigObject->SetActive(false);
    auto* pan = rigObject->AddComponent<TouchInput>();
    pan->m_camera = cam;
    rigObject->SetActive(true);
    const engine::Vector2 from{200.0f, 400.0f};
    // Taken before the drag; the same calculation after it uses the moved camera, so equal points
    // mean the ground followed the finger.
    const engine::Vector3 grabbed = GroundUnder(cam, from);
    Touch(from, engine::TouchPhase::Began);
    Frames(1);
    EXPECT_EQ(pan->CameraTransform(), cam->GetTransform());
    Touch({260.0f, 520.0f}, engine::TouchPhase::Moved);
    Frames(1);
    const engine::Vector3 under = GroundUnder(cam, {260.0f, 520.0f});
    EXPECT_NEAR(under.x, grabbed.x, 1e-3f);
    EXPECT_NEAR(under.z, grabbed.z, 1e-3f);
    // The move has to show on the rig, the object that carries TouchInput.
    EXPECT_NE(rigObject->GetTransform()->Position(), (engine::Vector3{}));

    // Under 0.1 screen units: no pan.
    const engine::Vector3 kept = rigObject->GetTransform()->Position();
    // The finger moves by 0.05 units in x, half the threshold.
    Touch({260.05f, 520.0f}, engine::TouchPhase::Moved);
    Frames(1);
    EXPECT_EQ(rigObject->GetTransform()->Position(), kept);
    // Two fingers: no pan.
    engine::Input::QueueTouches({{1, {400.0f, 700.0f}, {}, engine::TouchPhase::Moved},
                                 {2, {10.0f, 10.0f}, {}, engine::TouchPhase::Began}});
    // Finger 1 has jumped by about (140, 180), far enough to pan by itself, so it is the second
    // finger that holds the rig still.
    Frames(1);
    EXPECT_EQ(rigObject->GetTransform()->Position(), kept);
}

TEST_F(ArrowTouchTest, ATouchBegunOnTheUiNeverPansUntilLifted) {
    engine::GameObject* rigObject = nullptr;
    engine::Camera* cam = GroundCamera(rigObject);
    rigObject->SetActive(false);
    auto* pan = rigObject->AddComponent<TouchInput>();
    pan->m_camera = cam;
    rigObject->SetActive(true);
    Frames(1);
    // The middle of the screen lies inside the button's rectangle.
    Touch({540.0f, 960.0f}, engine::TouchPhase::Began);  // on the button
    Frames(1);
    EXPECT_TRUE(pan->isClickedUI);
    // Each step is far above the pan threshold, so the rig stays still only because the touch
    // began on the button.
    for (float x : {300.0f, 200.0f, 100.0f}) {  // off the button, finger still down
        Touch({x, 300.0f}, engine::TouchPhase::Moved);
        Frames(1);
    }
    EXPECT_EQ(rigObject->GetTransform()->Position(), (engine::Vector3{}));
    Touch({100.0f, 300.0f}, engine::TouchPhase::Ended);
    // The flag lasts for the whole touch and clears with the lift, not with leaving the button.
    Frames(1);
    EXPECT_FALSE(pan->isClickedUI);
}

TEST_F(ArrowTouchTest, AGridCellTapCallsTheScriptsOnceUntilEveryFingerLifts) {
    // Gives layer 12 the name GridCity expects, so cells created on it can be picked.
    engine::LayerMask::SetLayerName(12, GridCity::kLayer);
    // The stub records each call with its cell number, so the list shows both how often and with
    // which number the scripts were called.
    Lua("GridCityMgr = {} function GridCityMgr.OnSelectGrid(n) calls[#calls + 1] = 'OnSelectGrid(' .. n .. "
        "')' end");
    Lua("calls = {}");
    engine::GameObject* rigObject = nullptr;
    engine::Camera* cam = GroundCamera(rigObject);
    // Cells on "Box" under screen points; a tower cell that is no grid cell, two bad grid names.
    auto cell = [&](const char* name, engine::Vector2 screen, int layer = 12) {
        // The box is centred on the ground point under the given screen position, so a touch there
        // passes through it.
        const engine::Vector3 p = GroundUnder(cam, screen);
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetLayer(layer);
        go->GetTransform()->SetPosition(p);
        go->AddComponent<engine::BoxCollider>()->SetSize({1.0f, 1.0f, 1.0f});
    };
    // The names cover a valid number, another prefix, a missing number and 70000, which is past
    // the 16-bit maximum of 65535.
    cell("grid12", {100.0f, 300.0f});
    cell("tower3", {900.0f, 300.0f});
    cell("gridx", {100.0f, 1500.0f});
    cell("grid70000", {900.0f, 1500.0f});
    cell("grid5", {300.0f, 1500.0f}, 0);  // not on "Box"
    engine::GameObject* host = engine::GameObject::Create("GridCity");
    host->SetActive(false);
    auto* grid = host->AddComponent<GridCity>();
    grid->camera = cam;
    host->SetActive(true);
    // Waking GridCity turns multi-touch off for the whole input.
    EXPECT_FALSE(engine::Input::MultiTouchEnabled());
    Frames(1);

    auto tap = [&](engine::Vector2 at, int holdFrames) {
        Touch(at, engine::TouchPhase::Began);
        Frames(1);
        for (int i = 0; i < holdFrames; ++i) {
            Touch(at, engine::TouchPhase::Stationary);
            Frames(1);
        }
        Touch(at, engine::TouchPhase::Ended);
        // The extra frame lets the lift be handled before the next tap begins.
        Frames(2);
    };
    // The finger is down for four frames, yet one call is expected.
    tap({100.0f, 300.0f}, 3);  // held: selects once
    EXPECT_EQ(Calls(), (std::vector<std::string>{"OnSelectGrid(12)"}));
    tap({900.0f, 300.0f}, 0);
    tap({300.0f, 1500.0f}, 0);
    EXPECT_EQ(Calls().size(), 1u);
    // The tower and the cell on another layer are passed over silently; only bad grid names are
    // logged.
    EXPECT_EQ(log.CountContaining("grid cell"), 0u);
    tap({100.0f, 1500.0f}, 0);
    tap({900.0f, 1500.0f}, 0);
    EXPECT_EQ(Calls().size(), 1u);
    EXPECT_EQ(log.CountContaining("no 16-bit cell number"), 2u);
    // The same cell can be selected again once the finger has been lifted.
    tap({100.0f, 300.0f}, 0);
    EXPECT_EQ(Calls().size(), 2u);
}

}  // namespace
}  // namespace city_core_test
