// The map camera under injected fingers, mouse and wheel: taps, drags and flicks, UI under the
// finger, pinch and wheel zoom, the clamps, the fog boundary and the player's city box.

#include <cmath>

#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "worldmap/core/map/tests/camera_fixture.h"

namespace camera_test {
namespace {

// Feeds queued touches, mouse states and wheel turns to a started camera rig, or calls its setters
// directly, then compares the root position, zoom and glide target with figures worked out by
// hand. The expected distances use the rig's own pixel scale, which is measured when a touch
// begins, so a gesture has to start with that phase before the scale is read. The click recorder
// is subscribed once the rig is initialised, and tests that need a clean count compare against or
// clear its list. A zero glide target stands for a camera at rest, which is how the flick tests
// tell a throw from a plain release.
class CameraGestures : public CameraFixture {
protected:
    CameraGestures() {
        Init();
        rig->OnClcik.push_back(MapCameraController::ClickCallback::FromCallable(
            [this](engine::Vector3 at) { clicks.push_back(at); }));
    }
    // A screen-space image of 400 x 300 pixels over the screen centre, with the tag.
    engine::GameObject* Panel(const std::string& tag) {
        engine::GameObject* canvas = engine::GameObject::Create("UIRoot");
        canvas->SetLayer(5);
        engine::RectTransform::GetOrAdd(canvas);
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* go = engine::GameObject::Create("Panel");
        go->SetLayer(5);
        go->SetTag(tag);
        go->GetTransform()->SetParent(canvas->GetTransform(), false);
        engine::RectTransform::GetOrAdd(go)->SetSizeDelta({400.0f, 300.0f});
        go->AddComponent<engine::Image>();
        // The panel is returned, not the canvas above it, so a caller that wants both gone must
        // destroy the panel's parent.
        return go;
    }
    // Sets two fingers level with the centre and equally far from it: a distance of 200 puts them
    // at c.x - 100 and c.x + 100. The midpoint stays put and the ids stay 0 and 1, so successive
    // calls read as one pinch in which only the distance changes.
    void Fingers(engine::TouchPhase phase, float distance) {
        const engine::Vector2 c = Centre();
        engine::Input::QueueTouches(
            {{0, {c.x - distance / 2.0f, c.y}, {}, phase}, {1, {c.x + distance / 2.0f, c.y}, {}, phase}});
        player.RunFrame();
    }
    std::vector<engine::Vector3> clicks;
};

TEST_F(CameraGestures, ATapFiresOnClcikOnceAndAOnePixelDragNone) {
    const engine::Vector2 c = Centre();
    Finger(engine::TouchPhase::Began, c);
    Finger(engine::TouchPhase::Ended, c);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_FLOAT_EQ(clicks[0].x, c.x);
    // Two idle frames after the release show that the click is not sent again.
    Frames(2);
    EXPECT_EQ(clicks.size(), 1u);
    const engine::Vector3 before = Root();
    Finger(engine::TouchPhase::Began, c);
    Finger(engine::TouchPhase::Moved, {c.x + 1.0f, c.y});
    Finger(engine::TouchPhase::Ended, {c.x + 1.0f, c.y});
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_LT(Root().x, before.x);  // the ground followed the finger
    EXPECT_TRUE(rig->IsCurMove());
}

TEST_F(CameraGestures, TheGroundFollowsTheFingerByTheGroundSpanOfAPixelAtTheCentre) {
    const engine::Vector2 c = Centre();
    const engine::Vector3 before = Root();
    Finger(engine::TouchPhase::Began, c);
    // With a zero scale the expected positions below would equal the starting ones, and a camera
    // that never moved would pass.
    ASSERT_GT(rig->coefficientX, 0.0f);
    ASSERT_GT(rig->coefficientZ, 0.0f);
    Finger(engine::TouchPhase::Moved, {c.x - 30.0f, c.y + 20.0f});
    // The camera moves against the finger: 30 pixels left raises x by 30 scales, and 20 pixels up
    // lowers z by 20 scales. Height is untouched.
    EXPECT_NEAR(Root().x, before.x + 30.0f * rig->coefficientX, 1e-3f);
    EXPECT_NEAR(Root().z, before.z - 20.0f * rig->coefficientZ, 1e-3f);
    EXPECT_FLOAT_EQ(Root().y, before.y);
    // Released where the last move was: no flick.
    Finger(engine::TouchPhase::Ended, {c.x - 30.0f, c.y + 20.0f});
    EXPECT_EQ(rig->offset, engine::Vector3::Zero());
}

TEST_F(CameraGestures, AFastReleaseThrowsTheCameraOnAndItGlidesToARest) {
    const engine::Vector2 c = Centre();
    Finger(engine::TouchPhase::Began, c);
    Finger(engine::TouchPhase::Moved, {c.x, c.y + 40.0f});
    const engine::Vector3 lifted = Root();
    // The finger is 40 pixels past its last move when it lifts. That stretch alone feeds the throw
    // computed below.
    Finger(engine::TouchPhase::Ended, {c.x, c.y + 80.0f});
    ASSERT_NE(rig->offset, engine::Vector3::Zero());
    const float s = rig->CameraZoomSlideVal();
    const float m = 40.0f * rig->coefficientZ * (2.0f * s + 1.0f);
    // The motion is capped at 60 units, then multiplied by a factor between 5 and 10. At zoom 0.29
    // the factor is 10 x 0.71 = 7.1, so a throw from there reaches at most about 426 units.
    const float reach = std::min(m, 60.0f) * std::clamp(10.0f * (1.0f - rig->CameraZoom()), 5.0f, 10.0f);
    // The offset holds the absolute point the camera glides to, not a distance, hence the
    // subtraction from the lifted position.
    EXPECT_NEAR(rig->offset.z, lifted.z - reach, 1e-2f);
    Frames(60);
    EXPECT_EQ(rig->offset, engine::Vector3::Zero());
    // The wide tolerance leaves room for a glide that comes to rest a little short of its target.
    EXPECT_NEAR(Root().z, lifted.z - reach, 0.4f);
    // A new touch stops a glide.
    Finger(engine::TouchPhase::Began, c);
    Finger(engine::TouchPhase::Moved, {c.x, c.y + 40.0f});
    Finger(engine::TouchPhase::Ended, {c.x, c.y + 80.0f});
    Finger(engine::TouchPhase::Began, c);
    EXPECT_EQ(rig->offset, engine::Vector3::Zero());
}

// The 40-pixel move before the release does not count towards the flick: only the last 2 pixels,
// from the final move to the lift, are held against the threshold.
TEST_F(CameraGestures, AMotionUnderTheThresholdDoesNotFlick) {
    const engine::Vector2 c = Centre();
    Finger(engine::TouchPhase::Began, c);
    Finger(engine::TouchPhase::Moved, {c.x, c.y + 40.0f});
    // 1.75 ground units at zoom 0.29 (6z) is the threshold: a 2-pixel release stays under it.
    Finger(engine::TouchPhase::Ended, {c.x, c.y + 42.0f});
    EXPECT_EQ(rig->offset, engine::Vector3::Zero());
}

TEST_F(CameraGestures, ATouchBegunOnUntaggedUIHoldsTheCameraUntilLiftedWhileTaggedUIPansIt) {
    for (const char* tag : {"Untagged", MapConstant::WorldMapIgnoreUI, MapConstant::WorldMapBeforeClickUI}) {
        engine::GameObject* panel = Panel(tag);
        const engine::Vector2 c = Centre();
        const engine::Vector3 before = Root();
        Finger(engine::TouchPhase::Began, c);
        Finger(engine::TouchPhase::Moved, {c.x + 30.0f, c.y});
        const bool held = std::string(tag) == "Untagged";
        // Compared exactly, since a held camera must not drift at all.
        EXPECT_EQ(Root().x == before.x, held) << tag;
        EXPECT_EQ(rig->isClickedUI, held) << tag;
        Finger(engine::TouchPhase::Ended, {c.x + 30.0f, c.y});
        EXPECT_FALSE(rig->isClickedUI) << tag;
        // Destroys the canvas with its panel, and the frame after it lets the removal take effect,
        // so the next tag is not tested under the previous panel.
        engine::Destroy(panel->GetTransform()->Parent()->GetGameObject());
        Frames(1);
    }
    EXPECT_TRUE(clicks.empty());
}

TEST_F(CameraGestures, APinchOfTwoPixelsChangesNothingAndFingersApartZoomIn) {
    const float z = rig->CameraZoom();
    Fingers(engine::TouchPhase::Began, 200.0f);
    Fingers(engine::TouchPhase::Moved, 202.0f);
    EXPECT_FLOAT_EQ(rig->CameraZoom(), z);
    // The expected change is 60 pixels, not 58: the ignored step to 202 did not become the new
    // reference, so the distance still counts from 200.
    Fingers(engine::TouchPhase::Moved, 260.0f);
    // k = clamp(0.003 z, 0.0001, 0.0005) = 0.0005: 60 pixels apart is 0.03 closer.
    EXPECT_NEAR(rig->CameraZoom(), z - 60.0f * 0.0005f, 1e-6f);
    EXPECT_EQ(rig->playerLastZoom, rig->CameraZoom());
    Fingers(engine::TouchPhase::Moved, 200.0f);
    EXPECT_NEAR(rig->CameraZoom(), z, 1e-6f);
    // Two fingers took part: the first finger's drag no longer moves the camera.
    const engine::Vector3 before = Root();
    Finger(engine::TouchPhase::Moved, {Centre().x + 50.0f, Centre().y});
    EXPECT_EQ(Root(), before);
}

TEST_F(CameraGestures, TheWheelZoomsOutOnANegativeTurnAndInOnAPositiveOne) {
    const float z = rig->CameraZoom();
    engine::Input::QueueMouseScroll(-1.0f);
    Frames(1);
    // One wheel turn weighs as much as a pinch of 100 pixels: 100 x 0.0005 = 0.05.
    EXPECT_NEAR(rig->CameraZoom(), z + 100.0f * 0.0005f, 1e-6f);
    EXPECT_EQ(rig->playerLastZoomType, rig->CurZoomType());
    // Without this state bit the wheel is ignored, so the zoom stays at z + 0.05. Once the bit is
    // back, the same turn brings it down to z.
    rig->BitState.RemoveState(MapConstant::CamerZoom);
    engine::Input::QueueMouseScroll(1.0f);
    Frames(1);
    EXPECT_NEAR(rig->CameraZoom(), z + 0.05f, 1e-6f);
    rig->BitState.AddState(MapConstant::CamerZoom);
    engine::Input::QueueMouseScroll(1.0f);
    Frames(1);
    EXPECT_NEAR(rig->CameraZoom(), z, 1e-6f);
}

TEST_F(CameraGestures, ThePositionIsClampedToTheMapOrAnExplicitBoundary) {
    struct Case {
        engine::Vector3 to;
        engine::Vector3 placed;
    };
    const float d = Root().y;
    // The map allows x from 0 to 2080 and z from -3120 to 0. Each axis is clamped by itself: x =
    // -5 becomes 0 while z = -100 is kept.
    for (const Case& c :
         {Case{{-5.0f, d, -100.0f}, {0.0f, d, -100.0f}}, Case{{500.0f, d, 3.0f}, {500.0f, d, 0.0f}},
          Case{{2500.0f, d, -4000.0f}, {2080.0f, d, -3120.0f}}}) {
        rig->SetCameraRootPosition(c.to);
        EXPECT_EQ(Root(), c.placed);
    }
    rig->SetBoundary(100.0f, 50.0f, 1000.0f, 1500.0f);
    rig->SetCameraRootPosition({1200.0f, d, -1400.0f});
    // The held values match 100 + 1000 for x and 50 - 1500 for z. The same request passes
    // unchanged once the boundary is cleared.
    EXPECT_EQ(Root(), (engine::Vector3{1100.0f, d, -1450.0f}));
    rig->ClearBounday();
    rig->SetCameraRootPosition({1200.0f, d, -1400.0f});
    EXPECT_EQ(Root(), (engine::Vector3{1200.0f, d, -1400.0f}));
    EXPECT_GT(battle->battleChecks, 0);
}

TEST_F(CameraGestures, TheFogBoundaryIsOffByDefaultAndOnKeepsTheViewInsideTheFog) {
    rig->SetFogBoundary(2000.0f, 3000.0f);
    rig->SetCameraZoom(0.4f);
    EXPECT_EQ(rig->fogBoundaryRect.XMax(), 0.0f);
    // The switch belongs to the class, not to one rig. Until it is on, fog sizes and zoom changes
    // leave the rectangle at zero.
    MapCameraController::IsCheckMapBoundary = true;
    rig->SetCameraRootPosition({10.0f, Root().y, -1500.0f});
    // A zoom change with the switch on fills the rectangle and pulls the root in from x = 10 to
    // its left edge.
    rig->SetCameraZoom(0.45f);
    const engine::Rect r = rig->fogBoundaryRect;
    ASSERT_GT(r.XMax(), 0.0f);
    EXPECT_GT(r.XMin(), 10.0f);
    // The rectangle is narrower than the fog on both sides, because it limits the root while the
    // view around the root has to stay inside.
    EXPECT_LT(r.XMax(), 2000.0f);
    EXPECT_NEAR(Root().x, r.XMin(), 1e-3f);
    rig->SetCameraRootPosition({3000.0f, Root().y, -1500.0f});
    EXPECT_NEAR(Root().x, r.XMax(), 1e-3f);
}

TEST_F(CameraGestures, TheCitysBoxCountsOnScreenWhileItOverlapsTheViewAndOutOtherwise) {
    // The city is at ground (1000, -1500), under the rig's start.
    EXPECT_FALSE(rig->CheckMyMainCityOutScreen());
    rig->SetCameraRootPosition({1800.0f, Root().y, -2500.0f});
    // Moving the camera refreshes the flag by itself. After the city is moved instead, the test
    // calls the check directly.
    EXPECT_TRUE(rig->isMyCityOutScreen);
    rig->SetCameraRootPosition({1000.0f, Root().y, -1500.0f});
    EXPECT_FALSE(rig->isMyCityOutScreen);
    rig->SetMyCityPosition(0.0f, 0.0f);
    EXPECT_TRUE(rig->CheckMyMainCityOutScreen());
}

// A glide whose target lies past the map's edge stops at the edge instead of pushing on it.
TEST_F(CameraGestures, AGlideEndsWhereTheClampsStopIt) {
    rig->SetCameraRootPosition({5.0f, Root().y, -1500.0f});
    // Sets the glide target by hand, 200 units past the edge at x = 0. Height and z equal the
    // current ones, so only x has to travel.
    rig->offset = {-200.0f, Root().y, -1500.0f};
    int drags = 0;
    const auto listener = MapCameraController::DragCallback::FromCallable([&drags] { ++drags; });
    MapCameraController::RegisterCameraDragEvent(listener);
    Frames(40);
    EXPECT_EQ(rig->offset, engine::Vector3::Zero());
    EXPECT_FLOAT_EQ(Root().x, 0.0f);
    const int atRest = drags;
    Frames(5);
    // A glide still pushing against the edge would go on raising drag events here.
    EXPECT_EQ(drags, atRest);
    // Registration is static and the listener refers to a local counter, so it must be removed
    // before the test returns.
    MapCameraController::UnregisterCameraDragEvent(listener);
}

TEST_F(CameraGestures, TheMouseDragsWhenTheTouchPathIsSwitchedOff) {
    rig->IsMobile = false;
    const engine::Vector2 c = Centre();
    const engine::Vector3 before = Root();
    Finger(engine::TouchPhase::Began, c);  // the scale of a pixel is measured at touch start
    Finger(engine::TouchPhase::Ended, c);
    // The touch above was a tap and left a click, which would spoil the final check.
    clicks.clear();
    // Pressed, moved while pressed, released: three queued states for the three frames below.
    engine::Input::QueueMouse(1, {c.x, c.y, 0.0f});
    engine::Input::QueueMouse(1, {c.x - 10.0f, c.y, 0.0f});
    engine::Input::QueueMouse(0, {c.x - 10.0f, c.y, 0.0f});
    Frames(3);
    EXPECT_NEAR(Root().x, before.x + 10.0f * rig->coefficientX, 1e-3f);
    EXPECT_TRUE(clicks.empty());
}

}  // namespace
}  // namespace camera_test
