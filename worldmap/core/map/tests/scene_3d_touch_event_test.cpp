// The touch dispatcher on a real scene: injected touches, real colliders under a real camera and
// UI on a real canvas.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "worldmap/core/map/map_pointer_ui.h"
#include "worldmap/core/map/tests/touch_fixture.h"

namespace touch_test {
namespace {

using engine::TouchPhase;
using engine::Vector3;

// Touch takes points in the world, and TakeEvents returns only what was raised since its last
// call, so each expected string covers just the steps above it.
class Scene3DTouchEventTest : public TouchFixture {};

// One injected sample of a gesture; the position is a point in the world, not on the screen.
struct GestureStep {
    TouchPhase phase;
    Vector3 at;
};

// All the cases run on one dispatcher, so a gesture that left state behind would spoil the next
// one. That is why the touch type and the down position are checked after each case as well as the
// events.
TEST_F(Scene3DTouchEventTest, GesturesRaiseTheirEventsFrameByFrame) {
    const Vector3 a{1.0f, 0.0f, 1.0f};
    const Vector3 b{3.0f, 0.0f, 1.0f};
    const Vector3 c{5.0f, 0.0f, 2.0f};
    // Only a marker in the table: the playback loop swaps it for offGround, so z 9.5 itself is
    // never touched.
    const Vector3 off{0.0f, 0.0f, 9.5f};
    struct Case {
        const char* name;
        std::vector<GestureStep> steps;
        std::string events;
    };
    // The Stationary sample is what carries a gesture past 0.05 s. Began, Moved, Ended gives
    // "Start Click" although b is two units from a, while the same start with a Stationary sample
    // in between lets the moves through and ends in "End".
    const Case cases[] = {
        {"a tap that drifts within 0.05 s is a click",
         {{TouchPhase::Began, a}, {TouchPhase::Moved, b}, {TouchPhase::Ended, b}},
         "Start Click"},
        {"a drag after 0.05 s moves once per changed frame and ends without a click",
         {{TouchPhase::Began, a},
          {TouchPhase::Stationary, a},
          {TouchPhase::Moved, b},
          {TouchPhase::Moved, c},
          {TouchPhase::Ended, c}},
         "Start Moved Moved End"},
        {"a moved sample on the same ground point raises nothing",
         {{TouchPhase::Began, a},
          {TouchPhase::Stationary, a},
          {TouchPhase::Moved, a},
          {TouchPhase::Ended, a}},
         "Start Click"},
        {"a release over nothing raises nothing",
         {{TouchPhase::Began, a}, {TouchPhase::Ended, off}},
         "Start"},
        {"a release without a start is an end, a move before it nothing",
         {{TouchPhase::Moved, a}, {TouchPhase::Ended, a}},
         "End"},
    };
    // Off the ground but still on the screen: the ground reaches z 20, the view z 25.
    camera->SetOrthographicSize(25.0f);
    // z 22 lies between the edge of the ground at 20 and the edge of the view at 25, so the touch
    // is valid on the screen but its ray finds no ground.
    const Vector3 offGround{0.0f, 0.0f, 22.0f};
    for (const Case& c0 : cases) {
        SCOPED_TRACE(c0.name);
        for (const GestureStep& step : c0.steps)
            Touch(step.phase, step.at == off ? offGround : step.at);
        EXPECT_EQ(TakeEvents(), c0.events);
        // A release puts the state back even when it raised no event, as in the case that ends off
        // the ground.
        EXPECT_EQ(touch->touchType, Touch3DEventType::None);
        EXPECT_EQ(touch->downPosition, Vector3::Zero());
        player.RunFrame();  // the finger is gone
    }
}

// The delta is the step from the previous sample, not the distance from the first touch: (2, 0, 3)
// less (1, 0, 1) gives (1, 0, 2), then (2.5, 0, 3) less (2, 0, 3) gives (0.5, 0, 0).
TEST_F(Scene3DTouchEventTest, TheGroundPointAndItsStepFollowTheFinger) {
    Touch(TouchPhase::Began, {1.0f, 0.0f, 1.0f});
    EXPECT_EQ(touch->downPosition, (Vector3{1.0f, 0.0f, 1.0f}));
    // The extra frame lets time pass, so that the move below is reported and not taken for the
    // drift of a quick tap.
    player.RunFrame();
    Touch(TouchPhase::Moved, {2.0f, 0.0f, 3.0f});
    EXPECT_EQ(touch->nowPosition, (Vector3{2.0f, 0.0f, 3.0f}));
    EXPECT_EQ(touch->deltaPosition, (Vector3{1.0f, 0.0f, 2.0f}));
    EXPECT_EQ(touch->touchType, Touch3DEventType::Moved);
    Touch(TouchPhase::Ended, {2.5f, 0.0f, 3.0f});
    // The release sample updates the step too, although it raises End and no further Moved.
    EXPECT_EQ(touch->deltaPosition, (Vector3{0.5f, 0.0f, 0.0f}));
    EXPECT_EQ(TakeEvents(), "Start Moved End");
}

// With IsTest off, the distance from the start decides between Click and End, not the time. A
// finger moved by 0.095 has raised Moved and still clicks, one moved by 0.105 ends, and one that
// stayed put raises no Moved at all.
TEST_F(Scene3DTouchEventTest, TheDistanceRuleClicksWithinATenthOfAUnit) {
    Scene3DTouchEvent::IsTest = false;
    const Vector3 a{1.0f, 0.0f, 1.0f};
    for (const auto& [step, expected] : std::vector<std::pair<float, std::string>>{
             {0.095f, "Start Moved Click"}, {0.105f, "Start Moved End"}, {0.0f, "Start Click"}}) {
        SCOPED_TRACE(step);
        Touch(TouchPhase::Began, a);
        player.RunFrame();
        Touch(TouchPhase::Moved, a + Vector3{step, 0.0f, 0.0f});
        Touch(TouchPhase::Ended, a + Vector3{step, 0.0f, 0.0f});
        EXPECT_EQ(TakeEvents(), expected);
        player.RunFrame();
    }
}

// The UI test is made when the finger goes down and its answer holds until the lift. The move to
// (5, 0, 5) is clear of the panel, yet neither it nor the release there raises anything.
TEST_F(Scene3DTouchEventTest, AFingerDownOnUIIsIgnoredUntilItLifts) {
    const Vector3 a{1.0f, 0.0f, 1.0f};
    UIImage("panel", Screen(a));
    player.RunFrame();
    Touch(TouchPhase::Began, a);
    EXPECT_TRUE(touch->isClickedUI);
    Touch(TouchPhase::Moved, {5.0f, 0.0f, 5.0f});
    Touch(TouchPhase::Ended, {5.0f, 0.0f, 5.0f});
    EXPECT_EQ(TakeEvents(), "");
    EXPECT_FALSE(touch->isClickedUI);
    player.RunFrame();
    Touch(TouchPhase::Began, {5.0f, 0.0f, 5.0f});
    Touch(TouchPhase::Ended, {5.0f, 0.0f, 5.0f});
    EXPECT_EQ(TakeEvents(), "Start Click") << "the next finger on the map counts";

    // The map camera may let the UI under a finger through.
    Scene3DTouchEvent::MapCameraPointerIgnoreUI = [] { return true; };
    player.RunFrame();
    Touch(TouchPhase::Began, a);
    Touch(TouchPhase::Ended, a);
    // The panel still covers this point; the same touch that was swallowed above now clicks
    // because the hook lets it through.
    EXPECT_EQ(TakeEvents(), "Start Click");
}

TEST_F(Scene3DTouchEventTest, ADisabledDispatcherStopsAndForgetsAFingerOnUI) {
    // Set by hand to stand for a finger that went down on UI and whose lift the dispatcher will
    // not see.
    touch->isClickedUI = true;
    touch->SetIsEnable(false);
    // Disabling switches off the whole game object, not just a flag in the dispatcher.
    EXPECT_FALSE(touch->GetGameObject()->ActiveSelf());
    Touch(TouchPhase::Began, {1.0f, 0.0f, 1.0f});
    Touch(TouchPhase::Ended, {1.0f, 0.0f, 1.0f});
    EXPECT_EQ(TakeEvents(), "");
    touch->SetIsEnable(true);
    // Checked only after enabling again, so the test does not settle which of the two calls clears
    // the flag.
    EXPECT_FALSE(touch->isClickedUI);
    Touch(TouchPhase::Began, {1.0f, 0.0f, 1.0f});
    Touch(TouchPhase::Ended, {1.0f, 0.0f, 1.0f});
    EXPECT_EQ(TakeEvents(), "Start Click");
}

TEST_F(Scene3DTouchEventTest, AHandlerAddedTwiceRunsOnceAndRemovedHandlersStop) {
    int runs = 0;
    // Kept in a variable because adding twice and removing must both name the same handler.
    const auto counter = Scene3DTouchEvent::Handler::FromCallable([&runs](Scene3DTouchEvent*) { ++runs; });
    touch->AddEvent(Touch3DEventType::Click, counter);
    touch->AddEvent(Touch3DEventType::Click, counter);
    // A null handler is accepted and dropped, so the broadcast below has nothing empty to call.
    touch->AddEvent(Touch3DEventType::Click, nullptr);
    touch->BroadcastEvent(Touch3DEventType::Click);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(TakeEvents(), "Click");
    touch->RemoveEvent(Touch3DEventType::Click, counter);
    touch->BroadcastEvent(Touch3DEventType::Click);
    EXPECT_EQ(runs, 1);
    // Removing by type also takes out the fixture's recorder. The single "Click" read below
    // therefore comes from the broadcast before this line, and the later broadcasts of Click and
    // None add nothing.
    touch->RemoveEvents(Touch3DEventType::Click);
    touch->BroadcastEvent(Touch3DEventType::Click);
    touch->BroadcastEvent(Touch3DEventType::None);
    EXPECT_EQ(TakeEvents(), "Click");
    // Without an argument the handlers of every type go, so StartTouch is silent too.
    touch->RemoveEvents();
    touch->BroadcastEvent(Touch3DEventType::StartTouch);
    EXPECT_EQ(TakeEvents(), "");
}

// The handler list grows while it is being walked. A broadcast that fixed its count at the start
// would miss the late handler, and one that held an iterator across the call could break when the
// list reallocates.
TEST_F(Scene3DTouchEventTest, AHandlerAddedWhileBroadcastingRunsInTheSameBroadcast) {
    const auto late =
        Scene3DTouchEvent::Handler::FromCallable([this](Scene3DTouchEvent*) { events += "late "; });
    touch->AddEvent(Touch3DEventType::Click,
                    Scene3DTouchEvent::Handler::FromCallable(
                        [late](Scene3DTouchEvent* d) { d->AddEvent(Touch3DEventType::Click, late); }));
    touch->BroadcastEvent(Touch3DEventType::Click);
    EXPECT_EQ(TakeEvents(), "Click late");
}

// The camera looks down, so of two boxes on one spot the taller is hit first. A preferred element
// beats that order only if the ray struck it; otherwise the nearest hit is returned, as it is for
// a null preference.
TEST_F(Scene3DTouchEventTest, ThePreferredElementWinsWhenItIsAmongTheHits) {
    TestElement* tall = Element("tall", 2.0f, 2.0f, 2.0f);
    TestElement* low = Element("low", 2.0f, 2.0f, 1.0f);
    TestElement* beside = Element("beside", 6.0f, 2.0f);
    Touch(TouchPhase::Began, {2.0f, 0.0f, 2.0f});
    ASSERT_EQ(touch->elements.size(), 2u);
    EXPECT_EQ(touch->targets.size(), 3u) << "the ground too";
    EXPECT_EQ(touch->GetElement<TestElement>(), tall) << "the nearest hit first";
    EXPECT_EQ(touch->GetElement<TestElement>(low), low);
    EXPECT_EQ(touch->GetElement<TestElement>(beside), tall) << "a preferred element not hit";
    EXPECT_EQ(touch->GetElement<TestElement>(nullptr), tall);
    EXPECT_EQ(touch->GetElement<Scene3DUIButton>(), nullptr) << "no element of that kind";
    EXPECT_EQ(touch->nowPosition, (Vector3{2.0f, 0.0f, 2.0f})) << "the top of the box, at height 0";
}

// The boxes are stacked by index, so stack24 is nearest the camera. Keeping twenty, nearest first,
// leaves stack24 down to stack5, and the last entry is the farthest one kept.
TEST_F(Scene3DTouchEventTest, AtMostTwentyHitsAreKept) {
    for (int i = 0; i < 25; ++i)
        Element("stack" + std::to_string(i), 3.0f, 3.0f, 0.5f, static_cast<float>(i));
    Vector3 ground;
    ASSERT_TRUE(touch->HitRay(camera->WorldToScreenPoint({3.0f, 0.0f, 3.0f}), ground, true));
    ASSERT_EQ(touch->elements.size(), 20u);
    EXPECT_EQ(static_cast<TestElement*>(touch->elements.back())->GetGameObject()->Name(), "stack5")
        << "the twenty nearest the camera";
}

// HitRay fills the lists that GetElement reads, while HitRayPoint only reports a ground point.
// After a second ray at (-4, 0, 5), well away from the box, the box is still the recorded hit.
TEST_F(Scene3DTouchEventTest, TheUntargetedQueryLeavesTheHitsAlone) {
    TestElement* box = Element("box", 2.0f, 2.0f);
    Vector3 ground;
    ASSERT_TRUE(touch->HitRay(camera->WorldToScreenPoint({2.0f, 0.0f, 2.0f}), ground, true));
    ASSERT_TRUE(touch->HitRayPoint(camera->WorldToScreenPoint({-4.0f, 0.0f, 5.0f}), ground));
    EXPECT_EQ(ground, (Vector3{-4.0f, 0.0f, 5.0f}));
    EXPECT_EQ(touch->GetElement<TestElement>(), box);
    touch->OnInit(nullptr, 0);
    EXPECT_FALSE(touch->HitRayPoint(camera->WorldToScreenPoint({-4.0f, 0.0f, 5.0f}), ground));
    // A failed query writes zero over the output, so the caller does not keep the (-4, 0, 5) of
    // the query before.
    EXPECT_EQ(ground, Vector3::Zero());
}

// GetClick weighs the UI under the pointer against the hits of the last HitRay. A button tagged to
// go before the map takes the click and null is returned; one tagged to go after it runs only when
// no map element was hit.
TEST_F(Scene3DTouchEventTest, WorldSpaceButtonsTakeTheClickBeforeOrAfterTheMap) {
    const Vector3 at{2.0f, 0.0f, 2.0f};
    TestElement* box = Element("box", at.x, at.z);
    int before = 0, after = 0;
    engine::GameObject* frontButton = UIImage("front", Screen(at));
    Scene3DUIButton::Get(frontButton)->SetClickEventHandler([&before] { ++before; });
    engine::GameObject* back = UIImage("back", Screen(at));
    // The button sits on the tagged image's parent.
    engine::GameObject* backLabel = UIImage("backLabel", Screen(at), back);
    backLabel->SetTag("WorldMapAfterClickUI");
    Scene3DUIButton::Get(back)->SetClickEventHandler([&after] { ++after; });
    player.RunFrame();
    Vector3 ground;
    ASSERT_TRUE(touch->HitRay(camera->WorldToScreenPoint(at), ground, true));
    // GetClick is given no position, so the pointer has to be placed over the buttons first.
    engine::Input::SetMousePosition(camera->WorldToScreenPoint(at));

    EXPECT_EQ(touch->GetClick<TestElement>(nullptr), box) << "untagged UI is dropped";
    EXPECT_EQ(after, 0);
    frontButton->SetTag("WorldMapBeforeClickUI");
    // Null although the box is still among the hits: the button has used up the click.
    EXPECT_EQ(touch->GetClick<TestElement>(nullptr), nullptr);
    EXPECT_EQ(before, 1);
    frontButton->SetLayer(kWorldMapUILayer);
    EXPECT_EQ(touch->GetClick<TestElement>(nullptr), box) << "only UI on the layer UI";
    box->GetGameObject()->SetActive(false);
    // The ray is cast again because the recorded hits still hold the box that was just switched
    // off.
    ASSERT_TRUE(touch->HitRay(camera->WorldToScreenPoint(at), ground, true));
    EXPECT_EQ(touch->GetClick<TestElement>(nullptr), nullptr);
    EXPECT_EQ(after, 1) << "nothing on the map: the button behind it";
    EXPECT_EQ(before, 1);
}

// On the layer UI the topmost element decides, and any of the three tags lets the finger through.
// An element on another layer lets it through only with worldMapIgnoreUI; with any other tag it is
// passed over and the element below decides.
TEST_F(Scene3DTouchEventTest, TaggedUILetsAFingerThroughToTheMap) {
    const Vector3 a{1.0f, 0.0f, 1.0f};
    EXPECT_TRUE(MapPointerUI::IsPointerIgnoreUI()) << "no UI at the screen origin";
    engine::GameObject* below = UIImage("below", Screen(a));
    engine::GameObject* top = UIImage("top", Screen(a));
    player.RunFrame();
    struct Case {
        const char* name;
        int topLayer;
        const char* topTag;
        const char* belowTag;
        bool through;
    };
    const Case cases[] = {
        {"untagged UI", kUILayer, "Untagged", "Untagged", false},
        {"worldMapIgnoreUI", kUILayer, "worldMapIgnoreUI", "Untagged", true},
        {"WorldMapBeforeClickUI", kUILayer, "WorldMapBeforeClickUI", "Untagged", true},
        {"WorldMapAfterClickUI", kUILayer, "WorldMapAfterClickUI", "Untagged", true},
        {"the topmost UI decides", kUILayer, "Untagged", "worldMapIgnoreUI", false},
        {"another layer is skipped", kWorldMapUILayer, "Untagged", "worldMapIgnoreUI", true},
        {"another layer lets through only by worldMapIgnoreUI", kWorldMapUILayer, "WorldMapBeforeClickUI",
         "Untagged", false},
        {"another layer tagged worldMapIgnoreUI", kWorldMapUILayer, "worldMapIgnoreUI", "Untagged", true},
    };
    // The real test is installed as the dispatcher's hook, so that both can be held against the
    // same expectation.
    Scene3DTouchEvent::MapCameraPointerIgnoreUI = &MapPointerUI::IsPointerIgnoreUI;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        top->SetLayer(c.topLayer);
        top->SetTag(c.topTag);
        below->SetTag(c.belowTag);
        Touch(TouchPhase::Began, a);
        // Asked while the finger is still down, since the answer depends on where the pointer is.
        EXPECT_EQ(MapPointerUI::IsPointerIgnoreUI(), c.through);
        Touch(TouchPhase::Ended, a);
        EXPECT_EQ(TakeEvents(), c.through ? "Start Click" : "") << "the dispatcher asks the same test";
        player.RunFrame();
    }
}

}  // namespace
}  // namespace touch_test
