// The scroll view: the glide after a drag, the spring back past an edge, the clamp, the normalized
// position and its change reports.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/base/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace engine {
namespace {

// The expected glide is integrated with this step, so it has to match the time the player advances
// in one frame; 30 frames then make one second.
constexpr float kFrame = 1.0f / 30.0f;
// Touches start here to land in the middle of the view. That holds as long as Screen::Reset leaves
// a screen with this centre.
constexpr Vector2 kViewCentre{540.0f, 960.0f};

// A 400 x 400 view at the centre of the screen with a 1200 x 1200 content whose top-left corner
// starts at the view's: anchored (0, 0) shows the left and the top edge (normalized (0, 1)), and
// the content can move 800 to the left and 800 up.
class ScrollRectTest : public ::testing::Test {
protected:
    // Screen, input and event system are static state shared by all tests, so they are reset
    // before any object is built.
    void SetUp() override {
        Screen::Reset();
        Input::Reset();
        EventSystem::Reset();
        GameObject* canvas = GameObject::Create("Canvas");
        RectTransform::GetOrAdd(canvas);
        canvas->AddComponent<Canvas>();
        GameObject* view = GameObject::Create("View");
        view->GetTransform()->SetParent(canvas->GetTransform(), false);
        RectTransform::GetOrAdd(view)->SetSizeDelta(Vector2{400.0f, 400.0f});
        view->AddComponent<Image>();
        scroll = view->AddComponent<ScrollRect>();
        GameObject* inside = GameObject::Create("Content");
        inside->GetTransform()->SetParent(view->GetTransform(), false);
        content = RectTransform::GetOrAdd(inside);
        // With both anchors and the pivot at the top left, the anchored position is simply the
        // offset between the two top-left corners. Its range inside the edges is 0 to -800 across
        // and 0 to 800 up.
        content->SetAnchorMin(Vector2{0.0f, 1.0f});
        content->SetAnchorMax(Vector2{0.0f, 1.0f});
        content->SetPivot(Vector2{0.0f, 1.0f});
        content->SetSizeDelta(Vector2{1200.0f, 1200.0f});
        content->SetAnchoredPosition(Vector2{0.0f, 0.0f});
        scroll->content = content;
        scroll->onValueChanged.AddListener(engine::Unowned([this](Vector2 p) { reports.push_back(p); }));
        // One frame runs before the test body, so each test starts from a view that has already
        // been through an update.
        player.RunFrame();
    }
    void TearDown() override {
        Input::Reset();
        EventSystem::Reset();
    }

    // Grows as the content moves up: 0 shows the top edge, 800 the bottom edge.
    float Y() const { return content->AnchoredPosition().y; }
    void Frames(int n) { player.RunFrames(n); }
    // Each call queues one touch and runs one frame, so a drag written as three calls takes three
    // frames.
    void Touch(Vector2 at, TouchPhase phase) {
        Input::QueueTouches({{0, at, {}, phase}});
        player.RunFrame();
    }

    Player player;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    // Normalized positions in the order the listener received them.
    std::vector<Vector2> reports;
};

TEST_F(ScrollRectTest, AGlideSlowsByTheDecelerationRateEachSecond) {
    // Unrestricted movement keeps edges out of the sum, leaving only the slowing down.
    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    scroll->SetVelocity(Vector2{0.0f, 300.0f});
    float expectedSpeed = 300.0f;
    float expectedY = 0.0f;
    for (int i = 0; i < 30; ++i) {
        // The speed drops before it moves the content, and the order matters for the expected
        // distance. Thirty of these factors multiply to exactly one 0.135, so 300 becomes 40.5
        // after a second and about 5.47 after two.
        expectedSpeed *= std::pow(0.135f, kFrame);
        expectedY += expectedSpeed * kFrame;
    }
    Frames(30);
    EXPECT_NEAR(scroll->velocity().y, 300.0f * 0.135f, 0.01f) << "a second later";
    EXPECT_NEAR(Y(), expectedY, 0.01f);
    Frames(30);
    EXPECT_NEAR(scroll->velocity().y, 300.0f * 0.135f * 0.135f, 0.01f);
    // The speed falls under one unit a second after roughly 2.85 seconds, so by four seconds it
    // must be exactly zero and the position must stand still.
    Frames(60);
    EXPECT_EQ(scroll->velocity().y, 0.0f) << "below one unit a second it stops";
    const float stopped = Y();
    Frames(3);
    EXPECT_EQ(Y(), stopped);

    scroll->inertia = false;
    scroll->SetVelocity(Vector2{0.0f, 300.0f});
    Frames(1);
    EXPECT_EQ(Y(), stopped) << "without inertia nothing glides";
    EXPECT_EQ(scroll->velocity().y, 0.0f);
}

TEST_F(ScrollRectTest, PastAnEdgeTheContentSpringsBackWithoutOvershooting) {
    content->SetAnchoredPosition(Vector2{0.0f, -100.0f});  // 100 below the top edge
    float last = Y();
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        // Each frame may only bring the content nearer to 0, and the next check keeps it from
        // passing 0; together they rule out any swing around the edge.
        EXPECT_GE(Y(), last) << "frame " << i;
        EXPECT_LE(Y(), 0.0f) << "frame " << i;
        last = Y();
    }
    EXPECT_NEAR(Y(), 0.0f, 0.5f) << "about ten times the elasticity";
    Frames(30);
    EXPECT_NEAR(Y(), 0.0f, 0.01f);
    EXPECT_EQ(scroll->velocity().y, 0.0f);

    scroll->movementType = ScrollRect::MovementType::Clamped;
    // The content may rise by 1200 - 400 = 800 at most, so 900 is 100 too far and one frame must
    // bring it back without a spring.
    content->SetAnchoredPosition(Vector2{0.0f, 900.0f});
    Frames(1);
    EXPECT_NEAR(Y(), 800.0f, 0.01f) << "clamped at once";
}

TEST_F(ScrollRectTest, ADragMovesTheContentWithThePointerAndGlidesOn) {
    scroll->horizontal = false;
    Touch(kViewCentre, TouchPhase::Began);
    Touch(Vector2{kViewCentre.x, kViewCentre.y + 20.0f}, TouchPhase::Moved);  // the drag begins here
    EXPECT_TRUE(scroll->IsDragging());
    // The pointer is 120 above the first touch, yet the content has moved 100: the drag counts
    // from the point where it began, 20 up. The 50 sideways must be ignored.
    Touch(Vector2{kViewCentre.x + 50.0f, kViewCentre.y + 120.0f}, TouchPhase::Moved);
    EXPECT_NEAR(Y(), 100.0f, 1e-3f);
    EXPECT_EQ(content->AnchoredPosition().x, 0.0f) << "not on an axis it does not scroll";
    Touch(Vector2{kViewCentre.x, kViewCentre.y + 220.0f}, TouchPhase::Ended);
    EXPECT_FALSE(scroll->IsDragging());
    EXPECT_GT(scroll->velocity().y, 0.0f);
    // Read after the frame that handled the release, so the next frame's movement can come only
    // from the glide.
    const float released = Y();
    Frames(1);
    EXPECT_GT(Y(), released) << "it glides on";
}

// The position during the drag is checked against a range and the one after release against a
// single value. Where both bounds are equal, the position must match exactly.
struct EdgeCase {
    ScrollRect::MovementType type;
    float minDuringDrag;
    float maxDuringDrag;
    float afterRelease;
};

class ScrollRectEdges : public ScrollRectTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(ScrollRectEdges, ADragPastTheBottomEdge) {
    const EdgeCase& c = GetParam();
    scroll->movementType = c.type;
    // Without inertia no glide follows the release, so what happens afterwards is the work of the
    // edge alone.
    scroll->inertia = false;
    Touch(kViewCentre, TouchPhase::Began);
    Touch(Vector2{kViewCentre.x, kViewCentre.y + 20.0f}, TouchPhase::Moved);
    // Counted from the start of the drag at 20, the pointer asks for 1200, and the bottom edge is
    // at 800.
    Touch(Vector2{kViewCentre.x, kViewCentre.y + 1220.0f}, TouchPhase::Moved);  // 400 past the edge
    EXPECT_GE(Y(), c.minDuringDrag);
    EXPECT_LE(Y(), c.maxDuringDrag);
    Touch(Vector2{kViewCentre.x, kViewCentre.y + 1220.0f}, TouchPhase::Ended);
    // Two seconds are enough for the spring to settle at 800, while the unrestricted content must
    // still be at 1200.
    Frames(60);
    EXPECT_NEAR(Y(), c.afterRelease, 0.01f);
}

// For the elastic row, 1 - 1 / 1.55 is about 0.3548, times 400 gives 141.94, and 800 more gives
// 941.94, inside the bounds of 941.9 and 942.
INSTANTIATE_TEST_SUITE_P(
    Movement, ScrollRectEdges,
    ::testing::Values(EdgeCase{ScrollRect::MovementType::Unrestricted, 1200.0f, 1200.0f, 1200.0f},
                      // 400 past the edge of a 400 view shows as (1 - 1 / 1.55) x 400 past it
                      EdgeCase{ScrollRect::MovementType::Elastic, 941.9f, 942.0f, 800.0f},
                      EdgeCase{ScrollRect::MovementType::Clamped, 800.0f, 800.0f, 800.0f}));

// Normalized x runs from 0 at the left to 1 at the right, y from 0 at the bottom to 1 at the top.
// So anchored x is -800 times x and anchored y is 800 times (1 - y): (0.25, 0.75) gives (-200,
// 200).
struct NormalizedCase {
    Vector2 normalized;
    Vector2 anchored;
};

class ScrollRectNormalized : public ScrollRectTest, public ::testing::WithParamInterface<NormalizedCase> {};

TEST_P(ScrollRectNormalized, MapsToTheContentPositionAndBack) {
    const NormalizedCase& c = GetParam();
    scroll->SetNormalizedPosition(c.normalized);
    EXPECT_NEAR(content->AnchoredPosition().x, c.anchored.x, 0.01f);
    EXPECT_NEAR(content->AnchoredPosition().y, c.anchored.y, 0.01f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), c.normalized.x, 1e-5f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.normalized.y, 1e-5f);

    // Going back to the start makes the next line a real move for the rows that lie elsewhere. No
    // frame runs in between, so the normalized position has to be worked out from the content when
    // it is read.
    content->SetAnchoredPosition(Vector2{0.0f, 0.0f});
    content->SetAnchoredPosition(c.anchored);
    EXPECT_NEAR(scroll->normalizedPosition().x, c.normalized.x, 1e-5f);
    EXPECT_NEAR(scroll->normalizedPosition().y, c.normalized.y, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Positions, ScrollRectNormalized,
                         ::testing::Values(NormalizedCase{{0.0f, 1.0f}, {0.0f, 0.0f}},
                                           NormalizedCase{{1.0f, 0.0f}, {-800.0f, 800.0f}},
                                           NormalizedCase{{0.25f, 0.75f}, {-200.0f, 200.0f}},
                                           NormalizedCase{{0.5f, 0.1f}, {-400.0f, 720.0f}}));

TEST_F(ScrollRectTest, AContentNoLargerThanTheViewStaysAtItsEdge) {
    // At 300 high in a view of 400 there is no hidden height to divide by, so the normalized
    // position reads 0 and setting it must not move anything.
    content->SetSizeDelta(Vector2{400.0f, 300.0f});
    Frames(1);
    EXPECT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_EQ(Y(), 0.0f) << "nothing is hidden, nothing moves";
}

TEST_F(ScrollRectTest, EachChangeIsReportedOnce) {
    Frames(2);
    EXPECT_TRUE(reports.empty()) << "a still view reports nothing";
    scroll->SetVerticalNormalizedPosition(0.5f);
    // The report has arrived before any frame has run, so it is sent from within the setter. The
    // assertion also guards the index below.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NEAR(reports[0].y, 0.5f, 1e-5f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    Frames(2);
    EXPECT_EQ(reports.size(), 1u) << "the same position again, and the frames after, are no change";

    reports.clear();
    // From the middle, five frames at no more than 20 units each stay well inside the edges, so
    // every frame is a plain change of position.
    scroll->SetVelocity(Vector2{0.0f, 600.0f});
    Frames(5);
    EXPECT_EQ(reports.size(), 5u) << "one a frame while it glides";

    // Stopping and running a frame first lets the last report of the glide arrive before the list
    // is cleared.
    scroll->StopMovement();
    Frames(1);
    reports.clear();
    // The content hangs from its top, so its offset stays, but the hidden height grows from 800 to
    // 1200. The same offset is therefore another normalized position, to be reported once and not
    // in each of the three frames.
    content->SetSizeDelta(Vector2{1200.0f, 1600.0f});
    Frames(3);
    EXPECT_EQ(reports.size(), 1u) << "a larger content";
}

}  // namespace
}  // namespace engine
