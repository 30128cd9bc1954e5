// The pan-and-zoom gesture on 0.02 s frames with touches queued through the input: the bounds at
// the canvas edges, the scale limits, the linear glides after the fingers lift, a resting second
// finger, and a pinch that loses one finger.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"
#include "ui/controls/layout/ui_gesture.h"
#include "util/game_utility_ui_links.h"

namespace {

using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;

// Supplies the canvas that UIGesture::Start asks the game entry for; the rest of the game is not
// needed here.
struct GestureEntry : IGameEntryUI {
    engine::Canvas* Canvas() const override { return canvas.Get(); }
    engine::Ref<engine::Canvas> canvas;
};

// A fixed 0.02 s frame matters because the gesture divides by the frame time to get its glide time
// and then spends that time frame by frame.
engine::Player::Settings GestureFrames() {
    engine::Player::Settings settings;
    settings.fixedDeltaTime = 0.02;
    settings.maximumDeltaTime = 0.02;
    return settings;
}

// deltaPosition is not filled in. The pans below still move by the change in position, so the
// input works the delta out from the successive positions queued for a finger.
Touch Finger(int id, Vector2 at, TouchPhase phase) {
    Touch t;
    t.fingerId = id;
    t.position = at;
    t.phase = phase;
    return t;
}

class UIGestureTest : public ::testing::Test {
protected:
    UIGestureTest() : player(GestureFrames()) {
        // A 1080 x 1920 root canvas designed for 2400 units of height.
        engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
        engine::RectTransform::GetOrAdd(canvasObject)->SetSizeDelta(Vector2{1080.0f, 1920.0f});
        auto* canvas = canvasObject->AddComponent<engine::Canvas>();
        // In world space the canvas keeps the size set above, which gives half sizes of 540 and
        // 960.
        canvas->SetRenderMode(engine::RenderMode::WorldSpace);
        canvasObject->AddComponent<engine::CanvasScaler>()->SetReferenceResolution(Vector2{1080.0f, 2400.0f});
        entry->canvas = canvas;
        // Must be set before the first frame, because Start reads the canvas through it.
        GameUtilityUILinks::SetGameEntry(entry);

        engine::GameObject* map = engine::GameObject::Create("Map");
        map->GetTransform()->SetParent(canvasObject->GetTransform(), false);
        rect = engine::RectTransform::GetOrAdd(map);
        // Inactive while the values are filled in, since Start converts the ranges in place and
        // has to find the final extents.
        map->SetActive(false);
        gesture = map->AddComponent<UIGesture>();
        gesture->xRange = UIGesture::MyRange{-1000.0f, 1000.0f};
        gesture->yRange = UIGesture::MyRange{-1500.0f, 1500.0f};
        gesture->moveFactor = 1.0f;
        gesture->inertiaMoveFactor = 0.0002f;
        gesture->scaleRange = UIGesture::MyRange{1.0f, 2.0f};
        gesture->scaleFactor = 0.005f;
        gesture->maxInertiaTime = 0.1f;
        map->SetActive(true);
        player.RunFrame();  // Start
    }
    ~UIGestureTest() override {
        // The queued touches and the game entry are shared by the whole process, so both are
        // cleared to keep them out of the next test.
        engine::Input::Reset();
        GameUtilityUILinks::SetGameEntry(nullptr);
    }

    // One call is one frame with exactly these fingers down; an empty list means that the fingers
    // have lifted.
    void Frame(std::vector<Touch> touches) {
        engine::Input::QueueTouches(std::move(touches));
        player.RunFrame();
    }
    float X() const { return rect->AnchoredPosition().x; }
    float Scale() const { return rect->GetTransform()->LocalScale().x; }
    // Two fingers 100 apart come down, then spread to `spread` apart.
    void Pinch(float spread) {
        // The first frame records the starting distance of 100 and the second gives the change.
        // The zoom step is (spread - 100) x scaleFactor, so a spread of 180 gives 80 x 0.005 =
        // 0.4.
        Frame({Finger(0, Vector2{500.0f, 900.0f}, TouchPhase::Began),
               Finger(1, Vector2{600.0f, 900.0f}, TouchPhase::Began)});
        const float half = spread / 2.0f;
        Frame({Finger(0, Vector2{550.0f - half, 900.0f}, TouchPhase::Moved),
               Finger(1, Vector2{550.0f + half, 900.0f}, TouchPhase::Moved)});
    }

    engine::Player player;
    std::shared_ptr<GestureEntry> entry = std::make_shared<GestureEntry>();
    engine::RectTransform* rect = nullptr;
    UIGesture* gesture = nullptr;
};

TEST_F(UIGestureTest, StartTurnsTheExtentsIntoBoundsAndAdaptsTheSmallestScale) {
    EXPECT_EQ(gesture->target.Get(), rect);
    EXPECT_EQ(gesture->halfCanvasWidth, 540.0f);
    EXPECT_EQ(gesture->halfCanvasHeigth, 960.0f);
    // -1000 + 540: at scale 1 the content's left edge may come no further in than the canvas edge.
    // Vertically, -1500 + 960 = -540.
    EXPECT_EQ(gesture->xRange.min, -460.0f);
    EXPECT_EQ(gesture->xRange.max, 460.0f);
    EXPECT_EQ(gesture->yRange.min, -540.0f);
    EXPECT_EQ(gesture->yRange.max, 540.0f);
    EXPECT_FLOAT_EQ(gesture->scaleRange.min, 0.8f) << "1 x 1920 / 2400";
    EXPECT_EQ(gesture->scaleRange.max, 2.0f);
}

TEST_F(UIGestureTest, PanningStopsAtTheContentEdgesAtScaleOne) {
    // The second move would reach 600 and stops at 460. The last one starts from -460 and lands on
    // -360, so the part cut off by an edge is not carried into later moves.
    const struct {
        float delta;
        float x;
    } moves[] = {{300.0f, 300.0f}, {300.0f, 460.0f}, {-2000.0f, -460.0f}, {100.0f, -360.0f}};
    Frame({Finger(0, Vector2{500.0f, 500.0f}, TouchPhase::Began)});
    Vector2 at{500.0f, 500.0f};
    for (const auto& m : moves) {
        at.x += m.delta;
        Frame({Finger(0, at, TouchPhase::Moved)});
        EXPECT_EQ(X(), m.x) << "after a move of " << m.delta;
    }
    EXPECT_EQ(gesture->curState, UIGesture::GestureState::One);
}

TEST_F(UIGestureTest, APanThatLiftsGlidesOnLinearlyAndOneThatEndsStops) {
    Frame({Finger(0, Vector2{500.0f, 500.0f}, TouchPhase::Began)});
    Frame({Finger(0, Vector2{510.0f, 500.0f}, TouchPhase::Moved)});
    ASSERT_EQ(X(), 10.0f);
    // 10 x 10 / 0.02 x 0.0002 = 1 s, held to the longest glide, 0.1 s.
    EXPECT_FLOAT_EQ(gesture->inertiaTime, 0.1f);
    std::vector<float> steps;
    float last = X();
    for (int i = 0; i < 8; ++i) {
        Frame({});
        steps.push_back(X() - last);
        last = X();
    }
    // The first glide frame repeats the full step of 10, then the step loses 10 x 0.02 / 0.1 = 2 a
    // frame and reaches zero just as the 0.1 s are used up.
    const std::vector<float> expected = {10.0f, 8.0f, 6.0f, 4.0f, 2.0f, 0.0f, 0.0f, 0.0f};
    ASSERT_EQ(steps.size(), expected.size());
    for (std::size_t i = 0; i < steps.size(); ++i)
        EXPECT_NEAR(steps[i], expected[i], 1e-3f) << "glide frame " << i;
    EXPECT_EQ(gesture->curState, UIGesture::GestureState::None);

    // Held still, ended or cancelled: the step is cleared in that frame and nothing glides.
    for (const TouchPhase end : {TouchPhase::Stationary, TouchPhase::Ended, TouchPhase::Canceled}) {
        Frame({Finger(0, Vector2{500.0f, 500.0f}, TouchPhase::Began)});
        Frame({Finger(0, Vector2{510.0f, 500.0f}, TouchPhase::Moved)});
        // The glide time from the move before is still set here; it is the cleared step that keeps
        // the picture from gliding.
        Frame({Finger(0, Vector2{510.0f, 500.0f}, end)});
        // Compared with the position just reached and not with a fixed number, because the earlier
        // glide and each round of this loop leave the picture further right.
        const float stopped = X();
        Frame({});
        Frame({});
        EXPECT_EQ(X(), stopped) << "phase " << static_cast<int>(end);
    }
}

TEST_F(UIGestureTest, PinchingStopsAtTheScaleLimits) {
    Pinch(300.0f);  // 200 further apart: +1
    EXPECT_EQ(Scale(), 2.0f) << "1 + 1, the maximum";
    EXPECT_EQ(gesture->curState, UIGesture::GestureState::Two);
    // The distance falls from 300 to 20, measured from the previous frame and not from the start
    // of the pinch: -280 x 0.005 = -1.4.
    Frame({Finger(0, Vector2{540.0f, 900.0f}, TouchPhase::Moved),
           Finger(1, Vector2{560.0f, 900.0f}, TouchPhase::Moved)});
    EXPECT_FLOAT_EQ(Scale(), 0.8f) << "2 - 1.4 stops at the adapted minimum";
}

TEST_F(UIGestureTest, ThePinchRescalesTheOffsetAndKeepsItInsideTheBoundsOfTheNewScale) {
    rect->SetAnchoredPosition(Vector2{400.0f, 100.0f});
    Pinch(200.0f);  // +0.5
    EXPECT_EQ(Scale(), 1.5f);
    // 400 x (1.5 + 1 - 1) = 600, within 1.5 x 460 + 0.5 x 540 = 960.
    EXPECT_FLOAT_EQ(X(), 600.0f);
    // The zoom rescales x alone. The y bound at this scale is 1.5 x 540 + 0.5 x 960 = 1290, so 100
    // is not clamped either.
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 100.0f);
    // A single new finger takes over from the pinch with no empty frame between them. Its move of
    // 600 would reach 1200, past the bound.
    Frame({Finger(0, Vector2{300.0f, 900.0f}, TouchPhase::Began)});
    Frame({Finger(0, Vector2{900.0f, 900.0f}, TouchPhase::Moved)});
    EXPECT_FLOAT_EQ(X(), 960.0f) << "the right edge at scale 1.5";
}

TEST_F(UIGestureTest, AfterAPinchTheZoomGlidesOnInEqualStepsUntilItsTimeIsUsedUp) {
    // With the fixture's factor the glide time would be 0.4 / 0.02 x 0.0002 = 0.004 s, less than a
    // frame, and there would be no series of steps to look at.
    gesture->inertiaMoveFactor = 0.01f;  // 0.4 / 0.02 x 0.01 = 0.2 s, held to 0.1 s
    Pinch(180.0f);                       // +0.4
    ASSERT_FLOAT_EQ(Scale(), 1.4f);
    std::vector<float> scales;
    for (int i = 0; i < 7; ++i) {
        Frame({});
        scales.push_back(Scale());
    }
    // A frame adds 0.02 / 0.1 x 0.4 = 0.08. Five of them add the last zoom step of 0.4 once more,
    // and the scale then rests at 1.8.
    const std::vector<float> expected = {1.48f, 1.56f, 1.64f, 1.72f, 1.8f, 1.8f, 1.8f};
    for (std::size_t i = 0; i < scales.size(); ++i)
        EXPECT_NEAR(scales[i], expected[i], 1e-4f) << "glide frame " << i;
}

TEST_F(UIGestureTest, ASecondFingerThatOnlyRestsChangesNothing) {
    rect->SetAnchoredPosition(Vector2{50.0f, 0.0f});
    Frame({Finger(0, Vector2{500.0f, 900.0f}, TouchPhase::Began)});
    // The second finger's arrival switches the gesture to zoom and records both positions with a
    // zoom step of 0, so resting fingers have nothing to apply.
    Frame({Finger(0, Vector2{500.0f, 900.0f}, TouchPhase::Stationary),
           Finger(1, Vector2{700.0f, 900.0f}, TouchPhase::Began)});
    for (int i = 0; i < 3; ++i)
        Frame({Finger(0, Vector2{500.0f, 900.0f}, TouchPhase::Stationary),
               Finger(1, Vector2{700.0f, 900.0f}, TouchPhase::Stationary)});
    EXPECT_EQ(gesture->curState, UIGesture::GestureState::Two);
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_EQ(X(), 50.0f);
}

TEST_F(UIGestureTest, APinchThatLosesAFingerZoomsNoFurtherAndDoesNotPan) {
    // The larger factor gives this pinch a glide of 0.2 / 0.02 x 0.01 = 0.1 s, long enough for a
    // zoom left running to show up in the frames below.
    gesture->inertiaMoveFactor = 0.01f;
    Pinch(140.0f);  // +0.2
    ASSERT_FLOAT_EQ(Scale(), 1.2f);
    // The second finger is gone; the first stays down, still, then moving.
    for (int i = 0; i < 5; ++i)
        Frame({Finger(0, Vector2{480.0f, 900.0f}, TouchPhase::Stationary)});
    EXPECT_FLOAT_EQ(Scale(), 1.2f) << "the last zoom step is not applied again";
    const float x = X();
    // The move does fill the pan step, but the state is still Two, so Move looks at the zoom step,
    // which is 0.
    Frame({Finger(0, Vector2{580.0f, 900.0f}, TouchPhase::Moved)});
    EXPECT_EQ(X(), x) << "no hand-over to pan";
    EXPECT_FLOAT_EQ(Scale(), 1.2f);
    // The last finger lifts: nothing glides.
    for (int i = 0; i < 5; ++i)
        Frame({});
    // The pan step of 100 is still stored, yet the gesture remembered for the glide is the pinch,
    // and its zoom step is 0, so neither glide is taken.
    EXPECT_FLOAT_EQ(Scale(), 1.2f);
    EXPECT_EQ(X(), x);
    EXPECT_EQ(gesture->curState, UIGesture::GestureState::None);
}

}  // namespace
