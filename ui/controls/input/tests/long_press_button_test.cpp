// The long-press button at 0.02 s frames: taps, repeats and their counts, the drag hand-over to
// the enclosing scroll view and the cancel along its axis, time scale 0 and the forced stop.
// Frame n is the n-th frame after the press (the press itself runs the first step of the hold).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/time.h"
#include "platform/ui/scroll_rect.h"
#include "ui/controls/input/long_press_button.h"
#include "ui/controls/input/tests/input_fixture.h"

namespace input_test {
namespace {

using engine::GameObject;
using engine::Vector2;

// A scroll view that records the drags handed to it.
class RecordingScroll : public engine::ScrollRect {
public:
    // None of the overrides calls the base class, so the view only records and does not scroll.
    // Play sends the button no initialize call, so an expected "init" entry has to come from the
    // button's own hand-over of the drag.
    void OnInitializePotentialDrag(engine::PointerEventData&) override { calls.push_back("init"); }
    void OnBeginDrag(engine::PointerEventData&) override { calls.push_back("begin"); }
    void OnDrag(engine::PointerEventData& e) override {
        calls.push_back("drag " + std::to_string(static_cast<int>(e.position.x)) + "," +
                        std::to_string(static_cast<int>(e.position.y)));
    }
    void OnEndDrag(engine::PointerEventData&) override { calls.push_back("end"); }
    std::vector<std::string> calls;
};

// One onClick call as the listener saw it. The comparison lets whole lists be checked with
// EXPECT_EQ, and the stream operator makes a failed check print readable text such as {50,1,1} for
// a first repeat at frame 50.
struct Click {
    int frame;
    bool isLongPress;
    int count;
    friend bool operator==(const Click&, const Click&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Click& c) {
        return os << "{" << c.frame << "," << c.isLongPress << "," << c.count << "}";
    }
};

enum class Scroll { None, Vertical, Horizontal };

// One action of a scripted hold. Only Run uses frames, and only DragBy sets move, so the other
// kinds send their event at the press point.
struct HoldStep {
    enum Kind { Press, Run, Drag, EndDrag, Release, Force } kind;
    int frames = 0;  // Run
    Vector2 move{};  // Drag: from the press point (the drag starts there)
};

struct HoldCase {
    const char* what;
    Scroll scroll;
    float timeScale;
    std::vector<HoldStep> steps;
    std::vector<Click> clicks;
    std::vector<std::string> handedOver;
};

class LongPressButtonTest : public InputFixture {
protected:
    // Before the player's first frame there is no frame delta: one frame runs before any press.
    LongPressButtonTest() { player.RunFrame(); }

    LongPressButton* Make(Scroll scroll) {
        engine::Transform* parent = canvasObject->GetTransform();
        if (scroll != Scroll::None) {
            engine::RectTransform* view = Element("View", {300, 600}, {0.5f, 0.5f}, {300, 300});
            recorder = view->GetGameObject()->AddComponent<RecordingScroll>();
            recorder->vertical = scroll == Scroll::Vertical;
            recorder->horizontal = scroll == Scroll::Horizontal;
            parent =
                Element("Content", {300, 1200}, {0.5f, 0.5f}, {0, 0}, view->GetTransform())->GetTransform();
        }
        engine::RectTransform* rect = Element("Plus", {80, 40}, {0.5f, 0.5f}, {100, 100}, parent);
        auto* b = rect->GetGameObject()->AddComponent<LongPressButton>();
        // The listener reads the state during the call, because by the time a hold has ended the
        // button has reset both values to false and 0.
        b->onClick.AddListener(engine::Unowned([this, b] {
            clicks.push_back({frame, b->IsLongPress(), b->LongPressCallCount()});
        }));
        return b;
    }
    // The steps call the button's handlers directly. A later call without a Press goes on counting
    // from the current frame, so one hold can be split over several calls.
    void Play(LongPressButton* b, const std::vector<HoldStep>& steps) {
        const Vector2 at{100, 100};
        for (const HoldStep& s : steps) {
            engine::PointerEventData e = At(at.x + s.move.x, at.y + s.move.y);
            switch (s.kind) {
                case HoldStep::Press:
                    frame = 0;
                    b->OnPointerDown(e);
                    break;
                case HoldStep::Run:
                    for (int i = 0; i < s.frames; ++i) {
                        // The counter goes up before the frame runs, so a click fired inside the
                        // frame is recorded with that frame's own number; the first frame after
                        // the press is 1.
                        ++frame;
                        player.RunFrame();
                    }
                    break;
                case HoldStep::Drag: {
                    engine::PointerEventData start = At(at.x, at.y);
                    b->OnBeginDrag(start);
                    b->OnDrag(e);
                    break;
                }
                case HoldStep::EndDrag:
                    b->OnEndDrag(e);
                    break;
                case HoldStep::Release:
                    b->OnPointerUp(e);
                    break;
                case HoldStep::Force:
                    b->ForceStopRepeadCall();
                    break;
            }
        }
    }

    RecordingScroll* recorder = nullptr;
    std::vector<Click> clicks;
    int frame = 0;
};

HoldStep Press() {
    return {HoldStep::Press};
}
HoldStep Wait(int frames) {
    return {HoldStep::Run, frames};
}
HoldStep DragBy(float x, float y) {
    return {HoldStep::Drag, 0, Vector2{x, y}};
}
HoldStep EndDrag() {
    return {HoldStep::EndDrag};
}
HoldStep Release() {
    return {HoldStep::Release};
}
HoldStep Force() {
    return {HoldStep::Force};
}

// With the defaults (hold 1 s, rate 0.1 s): the held time, a float sum of 0.02 s steps, first
// reaches 1 s at the step of frame 50, and the rate timer reaches 0.1 s six steps after each repeat.
const std::vector<Click> kRepeatsTo78{
    {50, true, 1}, {56, true, 2}, {62, true, 3}, {68, true, 4}, {74, true, 5}};

// Each row builds its own button, plays the steps and compares the results. Several rows sit on
// either side of a limit: a release at frame 49 is a tap while frame 50 already repeats, and 9
// units along the scroll axis keep the hold while 10 cancel it. In the 60-frame rows that keep the
// hold, the repeats fall on frames 50 and 56, as the next one would come at 62.
TEST_F(LongPressButtonTest, HoldsRepeatsAndDragsAsATable) {
    const std::vector<HoldCase> cases{
        {"a tap under 1 s", Scroll::None, 1.0f, {Press(), Wait(49), Release()}, {{49, false, 0}}, {}},
        {"a 1.55 s hold repeats and the release adds nothing",
         Scroll::None,
         1.0f,
         {Press(), Wait(78), Release()},
         kRepeatsTo78,
         {}},
        {"9 units along a vertical scroll view keep the hold",
         Scroll::Vertical,
         1.0f,
         {Press(), Wait(5), DragBy(3, 9), Wait(5), EndDrag(), Release()},
         {{10, false, 0}},
         {"init", "begin", "drag 103,109", "end"}},
        {"10 units cancel it without a click, and the list scrolls",
         Scroll::Vertical,
         1.0f,
         {Press(), Wait(5), DragBy(0, -10), Wait(60), EndDrag(), Release()},
         {},
         {"init", "begin", "drag 100,90", "end"}},
        {"horizontal movement in a vertical scroll view does not cancel",
         Scroll::Vertical,
         1.0f,
         {Press(), DragBy(500, 0), Wait(60), Release()},
         {{50, true, 1}, {56, true, 2}},
         {"init", "begin", "drag 600,100"}},
        {"10 units along a horizontal scroll view cancel",
         Scroll::Horizontal,
         1.0f,
         {Press(), DragBy(10, 300), Wait(60), Release()},
         {},
         {"init", "begin", "drag 110,400"}},
        {"outside any scroll view dragging changes nothing",
         Scroll::None,
         1.0f,
         {Press(), DragBy(0, 500), Wait(60), EndDrag(), Release()},
         {{50, true, 1}, {56, true, 2}},
         {}},
        {"at time scale 0 the release is always a tap",
         Scroll::None,
         0.0f,
         {Press(), Wait(200), Release()},
         {{200, false, 0}},
         {}},
        {"a forced stop ends the repeats and the release fires nothing",
         Scroll::None,
         1.0f,
         {Press(), Wait(60), Force(), Wait(30), Release()},
         {{50, true, 1}, {56, true, 2}},
         {}},
    };
    for (const HoldCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture lives through all the rows, so the record is emptied and the pointer
        // cleared. Make sets recorder only for rows with a scroll view; a stale one would point to
        // the previous row's destroyed view.
        clicks.clear();
        recorder = nullptr;
        engine::Time::SetTimeScale(c.timeScale);
        LongPressButton* b = Make(c.scroll);
        Play(b, c.steps);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(recorder ? recorder->calls : std::vector<std::string>{}, c.handedOver);
        EXPECT_FALSE(b->IsHolding());
        EXPECT_FALSE(b->IsLongPress());
        EXPECT_EQ(b->LongPressCallCount(), 0);
        // The scale is global, so it goes back to 1 before the next row or test. The checks above
        // are EXPECT, which do not return early, so this line is reached even after one of them
        // fails.
        engine::Time::SetTimeScale(1.0f);
        // Child 0 of the canvas is this row's button, or the scroll view that holds it. The frame
        // afterwards lets the removal finish, so that child 0 is the new object in the next row.
        engine::Destroy(canvasObject->GetTransform()->GetChild(0)->GetGameObject());
        player.RunFrame();
    }
}

TEST_F(LongPressButtonTest, HoldAndRateTimesTakeEffectDuringTheHold) {
    LongPressButton* b = Make(Scroll::None);
    b->SetHoldTime(0.5f);
    EXPECT_FLOAT_EQ(b->HoldTime(), 0.5f);
    // The button is still held when this call returns: the first click came at frame 24, so the
    // rate changes in the middle of the repeats.
    Play(b, {Press(), Wait(30)});
    b->SetRateTime(0.2f);
    Play(b, {Wait(30), Release()});
    // 0.5 s is reached at the step of frame 24 (25 steps of 0.02 s); a repeat at 0.1 s then
    // at 0.2 s once the rate changed.
    ASSERT_GE(clicks.size(), 3u);
    EXPECT_EQ(clicks[0], (Click{24, true, 1}));
    EXPECT_EQ(clicks[1].count, 2);
    // Ten steps of 0.02 s make 0.2 s, and a float sum may need one more, so the check is a lower
    // bound.
    EXPECT_GE(clicks[2].frame - clicks[1].frame, 10) << "0.2 s between repeats after the change";
}

// A deactivated button's routine stops but its hold stays set: the next press starts nothing,
// and the release after it counts as a tap.
TEST_F(LongPressButtonTest, ADeactivatedButtonKeepsItsHoldUntilTheNextRelease) {
    LongPressButton* b = Make(Scroll::None);
    Play(b, {Press(), Wait(10)});
    b->GetGameObject()->SetActive(false);
    Play(b, {Wait(5)});
    b->GetGameObject()->SetActive(true);
    EXPECT_TRUE(b->IsHolding());
    // The press restarts the frame count but no routine, so 80 frames pass without a repeat, where
    // a working hold would have fired from frame 50. The release then records the single tap.
    Play(b, {Press(), Wait(80), Release()});
    EXPECT_EQ(clicks, (std::vector<Click>{{80, false, 0}}));
    EXPECT_FALSE(b->IsHolding());
    // The release cleared the hold, so this press starts a routine again, and its repeat at frame
    // 50 joins the earlier tap to make two clicks.
    Play(b, {Press(), Wait(51)});
    EXPECT_EQ(clicks.size(), 2u) << "the next hold repeats again";
}

TEST_F(LongPressButtonTest, ScriptsListenAndReadTheHold) {
    LongPressButton* b = Make(Scroll::None);
    env.SetGlobal("btn", b);
    env.DoString(R"lua(
        calls = {}
        btn.HoldTime = 0.2
        btn.RateTime = 0.04
        btn.DragThreshold = 5
        btn.onClick:Add(function() calls[#calls + 1] = tostring(btn.IsLongPress) .. btn.LongPressCallCount end)
    )lua",
                 "listen");
    EXPECT_FLOAT_EQ(b->m_dragThreshold, 5.0f);
    // The hold of 0.2 s takes about ten steps and each further repeat two, so three calls fit into
    // the 14 frames and a fourth does not.
    Play(b, {Press(), Wait(14)});
    env.DoString("btn:ForceStopRepeadCall()", "stop");
    Play(b, {Wait(5), Release()});
    std::vector<std::string> calls;
    for (const lua::LuaRef& v : env.Global("calls").Values())
        calls.push_back(v.As<std::string>());
    EXPECT_EQ(calls, (std::vector<std::string>{"true1", "true2", "true3"}));
}

TEST_F(LongPressButtonTest, TheEventSystemsClickDoesNothing) {
    LongPressButton* b = Make(Scroll::None);
    engine::PointerEventData e = At(100, 100);
    // The button clicks from its own down and up handling; if the event system's click fired too,
    // one tap would count twice.
    b->OnPointerClick(e);
    EXPECT_TRUE(clicks.empty());
    b->OnPointerDown(e);
    EXPECT_TRUE(b->IsPointerDown()) << "the button's own press state";
    b->OnPointerUp(e);
    EXPECT_FALSE(b->IsPointerDown());
    EXPECT_EQ(clicks.size(), 1u);
}

}  // namespace
}  // namespace input_test
