// The UI's pointer events: sequences of touches and mouse frames over a small canvas, and the
// events each element got, in order.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/execute_events.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/pointer_input_module.h"
#include "platform/ui/rect_transform.h"

namespace engine {
namespace {

using Lines = std::vector<std::string>;

// Presses, releases and clicks, with the click count and the pointer.
class ClickProbe : public MonoBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler {
public:
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    // Mouse pointers have negative ids and add a suffix, as in "click1 mouse-1"; a finger's click
    // is logged as "click1" alone.
    void OnPointerClick(PointerEventData& e) override {
        Note("click" + std::to_string(e.clickCount) +
             (e.pointerId < 0 ? " mouse" + std::to_string(e.pointerId) : ""));
    }
    // The log pointer must be set before the first event arrives, which the fixture's Probe does
    // as it adds the component.
    void Note(const std::string& what) { log->push_back(GetGameObject()->Name() + ":" + what); }
    Lines* log = nullptr;
};

class DragProbe : public MonoBehaviour,
                  public IInitializePotentialDragHandler,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IEndDragHandler {
public:
    void OnInitializePotentialDrag(PointerEventData& e) override {
        Note("init");
        // The event data comes by reference, so clearing the flag here, at the press, reaches the
        // module before it decides whether a later move starts a drag.
        if (noThreshold) e.useDragThreshold = false;
    }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    // Logs the whole horizontal distance from the press, cut to an integer, not the last frame's
    // movement. A drag from x = 390 to 690 reads "drag 300".
    void OnDrag(PointerEventData& e) override {
        Note("drag " + std::to_string(static_cast<int>(e.position.x - e.pressPosition.x)));
    }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
    void Note(const std::string& what) { log->push_back(GetGameObject()->Name() + ":" + what); }
    Lines* log = nullptr;
    bool noThreshold = false;
};

class HoverProbe : public MonoBehaviour, public IPointerEnterHandler, public IPointerExitHandler {
public:
    void OnPointerEnter(PointerEventData&) override { log->push_back(GetGameObject()->Name() + ":enter"); }
    void OnPointerExit(PointerEventData&) override { log->push_back(GetGameObject()->Name() + ":exit"); }
    Lines* log = nullptr;
};

// Counts its calls instead of logging them, so the per-frame updates don't mix with the event
// lines.
class SelectProbe : public MonoBehaviour, public IUpdateSelectedHandler {
public:
    void OnUpdateSelected(BaseEventData&) override { ++updates; }
    int updates = 0;
};

// Lets no ray through (while enabled).
class BlockFilter : public MonoBehaviour, public ICanvasRaycastFilter {
public:
    bool IsRaycastLocationValid(Vector2, Camera*) override { return false; }
};

// One frame of input: touches, or the mouse (buttons held and where), or frames with nothing new.
struct Step {
    // Touches with an empty list differs from Idle: the first queues a frame without fingers, the
    // second queues nothing at all.
    enum class Kind { Touches, Mouse, Idle } kind = Kind::Idle;
    std::vector<Touch> touches;
    // A bit mask of the held buttons: 1, 2 and 4 act as pointers -1, -2 and -3.
    int buttons = 0;
    Vector2 mouse{};
    int frames = 1;
};

// The step helpers give each touch a position but no movement. Input works that out from
// successive positions, as the deltaPosition of 30 in TouchesStayWithTheGame shows.
Step Fingers(std::vector<Touch> touches) {
    return {Step::Kind::Touches, std::move(touches), 0, {}, 1};
}
Step Down(Vector2 p, int finger = 0) {
    return Fingers({{finger, p, {}, TouchPhase::Began}});
}
Step Move(Vector2 p, int finger = 0) {
    return Fingers({{finger, p, {}, TouchPhase::Moved}});
}
Step Up(Vector2 p, int finger = 0) {
    return Fingers({{finger, p, {}, TouchPhase::Ended}});
}
Step Mouse(int buttons, Vector2 p) {
    return {Step::Kind::Mouse, {}, buttons, p, 1};
}
Step Wait(int frames) {
    return {Step::Kind::Idle, {}, 0, {}, frames};
}

// On a 1080 x 1920 overlay canvas (centre 540, 960):
//   Panel  600 x 600 at the centre: an image that takes hovers and drags
//     A    200 x 100 at (390, 960): takes presses, clicks and hovers
//       Label 50 x 50 at A's centre: an image with no handlers
//     Under 200 x 100 at (690, 960): takes presses and clicks
//     B    200 x 100 over Under: takes presses and clicks
//     C    100 x 100 at (540, 1160): takes presses, clicks and drags itself
constexpr Vector2 kA{390.0f, 960.0f};
constexpr Vector2 kB{690.0f, 960.0f};
constexpr Vector2 kC{540.0f, 1160.0f};
// The panel covers x 240..840 and y 660..1260, so this point lies over no element.
constexpr Vector2 kOutside{100.0f, 100.0f};

// The members are public because Quiet and the setup functions in the table reach them from
// outside the class.
class PointerEventsTest : public ::testing::Test {
public:
    void SetUp() override {
        Screen::Reset();
        Input::Reset();
        EventSystem::Reset();
        GameObject* canvas = GameObject::Create("Canvas");
        RectTransform::GetOrAdd(canvas);
        canvas->AddComponent<Canvas>();
        panel = Element("Panel", canvas, Vector2{0.0f, 0.0f}, Vector2{600.0f, 600.0f});
        Probe<HoverProbe>(panel);
        Probe<DragProbe>(panel);
        a = Element("A", panel, Vector2{-150.0f, 0.0f}, Vector2{200.0f, 100.0f});
        Probe<ClickProbe>(a);
        Probe<HoverProbe>(a);
        // Gets no probe on purpose: its image takes the hit at A's centre, so A hears the press
        // only if the event climbs to the parent.
        label = Element("Label", a, Vector2{0.0f, 0.0f}, Vector2{50.0f, 50.0f});
        under = Element("Under", panel, Vector2{150.0f, 0.0f}, Vector2{200.0f, 100.0f});
        Probe<ClickProbe>(under);
        // Made after Under with the same place and size, so it lies on top and takes the hit.
        // Under is only reached when B lets the ray through, which the filter and group cases rely
        // on.
        b = Element("B", panel, Vector2{150.0f, 0.0f}, Vector2{200.0f, 100.0f});
        Probe<ClickProbe>(b);
        c = Element("C", panel, Vector2{0.0f, 200.0f}, Vector2{100.0f, 100.0f});
        Probe<ClickProbe>(c);
        Probe<DragProbe>(c);
        player.RunFrame();
    }
    void TearDown() override {
        Input::Reset();
        EventSystem::Reset();
    }

    // The image is what makes the element a target for rays. Positions are relative to the
    // parent's centre: B at 150 inside the panel lands at 540 + 150 = 690 on screen.
    GameObject* Element(const char* name, GameObject* parent, Vector2 at, Vector2 size) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->SetParent(parent->GetTransform(), false);
        RectTransform* rect = RectTransform::GetOrAdd(go);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(at);
        go->AddComponent<Image>();
        return go;
    }
    // Works only for components with a public log member of type Lines*. SelectProbe and
    // BlockFilter have none and are added directly.
    template <class T>
    T* Probe(GameObject* go) {
        T* probe = go->AddComponent<T>();
        probe->log = &log;
        return probe;
    }

    // The log is emptied first, so the result holds only the events of these steps. Input and
    // pointer records carry over between calls, so a press in one Run can be released in the next.
    Lines Run(const std::vector<Step>& steps) {
        log.clear();
        for (const Step& step : steps) {
            if (step.kind == Step::Kind::Touches) Input::QueueTouches(step.touches);
            if (step.kind == Step::Kind::Mouse)
                Input::QueueMouse(step.buttons, Vector3{step.mouse.x, step.mouse.y, 0.0f});
            player.RunFrames(step.frames);
        }
        return log;
    }

    Player player;
    // The probes keep a pointer to this member, so it has to stay in place for as long as they can
    // receive events.
    Lines log;
    GameObject* panel = nullptr;
    GameObject* a = nullptr;
    GameObject* label = nullptr;
    GameObject* under = nullptr;
    GameObject* b = nullptr;
    GameObject* c = nullptr;
};

// The name becomes part of the gtest test name, so it must be unique and made of letters, digits
// and underscores. An empty setup leaves the fixture as SetUp built it.
struct SequenceCase {
    const char* name;
    std::vector<Step> steps;
    Lines expected;
    std::function<void(PointerEventsTest&)> setup;
};

class PointerSequences : public PointerEventsTest, public ::testing::WithParamInterface<SequenceCase> {};

// A point on A beside its label; A and its label moved 30 to the right; C moved 30 to the right.
constexpr Vector2 kAEdge{450.0f, 960.0f};
// A move of 30 is enough to start a drag, while the table's move of 9 still counts as a click. The
// point is off the label but still on A, which reaches to x = 490, so no exit is expected before
// the release.
constexpr Vector2 kAMoved{kA.x + 30.0f, kA.y};
constexpr Vector2 kCMoved{kC.x + 30.0f, kC.y};

// Only presses and clicks are heard (the panel's hovers and drags and A's hovers are off).
void Quiet(PointerEventsTest& t) {
    // Disabled components get no events. C's drag probe stays on, so a case that presses C would
    // still log drags after this call.
    t.panel->GetComponent<HoverProbe>()->SetEnabled(false);
    t.panel->GetComponent<DragProbe>()->SetEnabled(false);
    t.a->GetComponent<HoverProbe>()->SetEnabled(false);
}

// Hovers enter from the hit element up to the panel. When a parent takes the drag, the pressed
// element gets its up right after the begin and loses the click: A:up comes before "Panel:drag
// 30". When C drags itself it keeps the press, so up and click come at the release, before the
// end. Taps in a row count 1, 2, 3, and ten idle frames start the count over. An event too many
// fails a case just as a missing one does.
const std::vector<SequenceCase> kSequences = {
    {"TapPressesReleasesClicks",
     {Down(kAEdge), Up(kAEdge)},
     {"A:enter", "Panel:enter", "A:down", "Panel:init", "A:up", "A:click1", "A:exit", "Panel:exit"},
     nullptr},
    {"ATapOnAChildBubblesToTheNearestHandler",
     {Down(kA), Up(kA)},
     {"A:enter", "Panel:enter", "A:down", "Panel:init", "A:up", "A:click1", "A:exit", "Panel:exit"},
     nullptr},
    {"AReleaseOverAnotherElementIsNoClick",
     {Down(kA), Move(kB), Up(kB)},
     {"A:enter", "Panel:enter", "A:down", "A:exit", "A:up", "Panel:exit"},
     [](PointerEventsTest& t) { t.panel->GetComponent<DragProbe>()->SetEnabled(false); }},
    {"AMoveBelowTheThresholdStillClicks",
     {Down(kA), Move(Vector2{kA.x + 9.0f, kA.y}), Up(Vector2{kA.x + 9.0f, kA.y})},
     {"A:enter", "Panel:enter", "A:down", "Panel:init", "A:up", "A:click1", "A:exit", "Panel:exit"},
     nullptr},
    {"ADragByAParentTakesThePressOverWithoutAClick",
     {Down(kA), Move(kAMoved), Up(kAMoved)},
     {"A:enter", "Panel:enter", "A:down", "Panel:init", "Panel:begin", "A:up", "Panel:drag 30", "Panel:end",
      "A:exit", "Panel:exit"},
     nullptr},
    {"ADragOntoAnotherElementLeavesTheFirst",
     {Down(kA), Move(kB), Up(kB)},
     {"A:enter", "Panel:enter", "A:down", "Panel:init", "A:exit", "Panel:begin", "A:up", "Panel:drag 300",
      "Panel:end", "Panel:exit"},
     nullptr},
    {"ADragOfThePressedElementItselfStillEndsInAClick",
     {Down(kC), Move(kCMoved), Up(kCMoved)},
     {"Panel:enter", "C:down", "C:init", "C:begin", "C:drag 30", "C:up", "C:click1", "C:end", "Panel:exit"},
     nullptr},
    {"WithoutTheThresholdADragBeginsAtTheFirstMove",
     {Down(kC), Move(Vector2{kC.x + 2.0f, kC.y}), Up(Vector2{kC.x + 2.0f, kC.y})},
     {"Panel:enter", "C:down", "C:init", "C:begin", "C:drag 2", "C:up", "C:click1", "C:end", "Panel:exit"},
     [](PointerEventsTest& t) { t.c->GetComponent<DragProbe>()->noThreshold = true; }},
    {"ClickCountsGrowInsideTheWindowAndStartOverOutsideIt",
     {Down(kB), Up(kB), Down(kB), Up(kB), Down(kB), Up(kB), Wait(10), Down(kB), Up(kB)},
     {"B:down", "B:up", "B:click1", "B:down", "B:up", "B:click2", "B:down", "B:up", "B:click3", "B:down",
      "B:up", "B:click1"},
     Quiet},
    {"AnotherElementStartsTheCountOver",
     {Down(kB), Up(kB), Down(kA), Up(kA)},
     {"B:down", "B:up", "B:click1", "A:down", "A:up", "A:click1"},
     Quiet},
    {"AFilterThatSaysNoPassesTheHitBelow",
     {Down(kB), Up(kB)},
     {"Under:down", "Under:up", "Under:click1"},
     [](PointerEventsTest& t) {
         Quiet(t);
         // B refuses the hit, and the ray goes on to Under, which has the same rectangle below it.
         t.b->AddComponent<BlockFilter>();
     }},
    {"AFilterAboveCountsForTheChildren",
     {Down(kA), Up(kA), Down(kB), Up(kB)},
     {"Under:down", "Under:up", "Under:click1"},
     [](PointerEventsTest& t) {
         Quiet(t);
         // The tap at A's centre would hit the label, which has no filter of its own. A's filter
         // covers it too, so the hit falls to the panel, which Quiet has silenced, and only the
         // tap at B leaves lines, from Under.
         t.a->AddComponent<BlockFilter>();
         t.b->AddComponent<BlockFilter>();
     }},
    {"ADisabledFilterLetsEverythingThrough",
     {Down(kB), Up(kB)},
     {"B:down", "B:up", "B:click1"},
     [](PointerEventsTest& t) {
         Quiet(t);
         t.b->AddComponent<BlockFilter>()->SetEnabled(false);
     }},
    {"AGroupThatBlocksNoRaysPassesTheHitBelow",
     {Down(kB), Up(kB)},
     {"Under:down", "Under:up", "Under:click1"},
     [](PointerEventsTest& t) {
         Quiet(t);
         t.b->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
     }},
    {"AGroupThatIgnoresItsParentsShieldsFromAGroupAbove",
     {Down(kB), Up(kB), Down(kAEdge), Up(kAEdge)},
     {"B:down", "B:up", "B:click1"},
     [](PointerEventsTest& t) {
         Quiet(t);
         // The panel's group opens everything below it to rays, A included, so the tap on A logs
         // nothing. B's own group cuts it off from that setting, and B still takes its tap.
         t.panel->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
         t.b->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
     }},
    {"TheMouseEntersAndExitsAsItMovesOver",
     {Mouse(0, kOutside), Mouse(0, kA), Mouse(0, kB), Mouse(0, kA), Mouse(0, kOutside)},
     {"A:enter", "Panel:enter", "A:exit", "A:enter", "A:exit", "Panel:exit"},
     nullptr},
    {"MouseButtonsAreTheirOwnPointers",
     {Mouse(0, kB), Mouse(1, kB), Mouse(0, kB), Mouse(2, kB), Mouse(0, kB), Mouse(4, kB), Mouse(0, kB)},
     {"B:down", "B:up", "B:click1 mouse-1", "B:down", "B:up", "B:click1 mouse-2", "B:down", "B:up",
      "B:click1 mouse-3"},
     Quiet},
    {"TwoFingersPressTwoElements",
     {Fingers({{0, kA, {}, TouchPhase::Began}, {1, kB, {}, TouchPhase::Began}}),
      Fingers({{0, kA, {}, TouchPhase::Ended}, {1, kB, {}, TouchPhase::Stationary}}), Up(kB, 1)},
     {"A:down", "B:down", "A:up", "A:click1", "B:up", "B:click1"},
     Quiet},
    {"AFingerThatVanishesIsReleasedWithoutAClick",
     {Down(kA), Fingers({})},
     {"A:enter", "Panel:enter", "A:down", "Panel:init", "A:up", "A:exit", "Panel:exit"},
     nullptr},
    {"ACancelledTouchIsReleasedWithoutAClick",
     {Down(kA), Fingers({{0, kA, {}, TouchPhase::Canceled}})},
     {"A:enter", "Panel:enter", "A:down", "Panel:init", "A:up", "A:exit", "Panel:exit"},
     nullptr},
    {"OverNoUiNothingHappens",
     {Down(kOutside), Move(Vector2{300.0f, 100.0f}), Up(Vector2{300.0f, 100.0f})},
     {},
     nullptr},
};

TEST_P(PointerSequences, DeliverTheEventsInOrder) {
    // This c hides the fixture's element of the same name; a setup function still reaches the
    // element through its argument.
    const SequenceCase& c = GetParam();
    // Runs after SetUp's first frame and before any input, so components it adds or disables
    // already count for the first step.
    if (c.setup) c.setup(*this);
    // Confirms that the label really takes the hit, without which the case would pass with no
    // bubbling at all. The check hangs on the name, so renaming the case in the table silently
    // drops it.
    if (std::string(c.name) == "ATapOnAChildBubblesToTheNearestHandler") {
        EXPECT_EQ(EventSystem::RaycastTopmost(kA)->GetGameObject(), label);
    }
    EXPECT_EQ(Run(c.steps), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, PointerSequences, ::testing::ValuesIn(kSequences),
                         [](const ::testing::TestParamInfo<SequenceCase>& info) {
                             return std::string(info.param.name);
                         });

// A finger gone is let go once; frames after that pass it over, until its record holds something
// to let go again (here a press and a hover set by code), which the next frame releases.
TEST_F(PointerEventsTest, AVanishedFingersRecordIsLetGoAgainOnlyWhenItHoldsSomething) {
    EXPECT_EQ(Run({Down(kA), Fingers({})}),
              (Lines{"A:enter", "Panel:enter", "A:down", "Panel:init", "A:up", "A:exit", "Panel:exit"}));
    EXPECT_EQ(Run({Wait(3)}), Lines{});
    // The record outlives its finger, which is why it can still be found and filled by hand here.
    PointerEventData* finger = player.GetService<PointerInputModule>().FindPointer(0);
    ASSERT_NE(finger, nullptr);
    finger->pointerPress = b;
    // Two frames but a single line: the first frame releases the press without a click and empties
    // the record, and the second finds nothing to do.
    EXPECT_EQ(Run({Wait(2)}), Lines{"B:up"});
    // The hover is kept in two places, the list of entered objects and the innermost one, and both
    // are set to match. Only A is in the list, so the panel gets no exit.
    finger->hovered.emplace_back(a);
    finger->pointerEnter = a;
    EXPECT_EQ(Run({Wait(2)}), Lines{"A:exit"});
    EXPECT_FALSE(finger->pointerEnter);
    EXPECT_TRUE(finger->hovered.empty());
}

TEST_F(PointerEventsTest, TouchesStayWithTheGame) {
    // No Up follows, so the finger is still down and dragging when its touch and its record are
    // read below.
    Run({Down(kA), Move(kAMoved)});
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition.x, 30.0f) << "the UI reads the touches and leaves them";
    const PointerEventData* finger = player.GetService<PointerInputModule>().FindPointer(0);
    ASSERT_NE(finger, nullptr);
    EXPECT_EQ(finger->pressPosition.x, kA.x);
    EXPECT_EQ(finger->position.x, kAMoved.x);
    EXPECT_EQ(finger->delta.x, 30.0f);
    EXPECT_TRUE(finger->dragging);
    // The panel has the nearest drag handler above the label, so it is the drag's target although
    // the press went to A.
    EXPECT_EQ(finger->pointerDrag.Get(), panel);
    EXPECT_EQ(finger->pointerPress.Get(), nullptr) << "taken over by the drag";
}

TEST_F(PointerEventsTest, ACameraCanvasIsHitThroughItsCamera) {
    GameObject* eye = GameObject::Create("UICamera");
    eye->GetTransform()->SetPosition(Vector3{0.0f, 0.0f, -10.0f});
    Camera* camera = eye->AddComponent<Camera>();
    GameObject* top = GameObject::Create("Top");
    RectTransform::GetOrAdd(top);
    auto* canvas = top->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    // D spans x 690..790 and B 590..790, so a press at 740 lies on both, and the higher order has
    // to decide for D.
    canvas->SetSortingOrder(1);
    GameObject* d = Element("D", top, Vector2{200.0f, 0.0f}, Vector2{100.0f, 100.0f});
    Probe<ClickProbe>(d);
    // Gives the new canvas and its camera a frame before the first press is tested against them.
    player.RunFrame();
    EXPECT_EQ(Run({Down(Vector2{740.0f, 960.0f})}), Lines{"D:down"}) << "over B, on the higher canvas";
    const PointerEventData* finger = player.GetService<PointerInputModule>().FindPointer(0);
    ASSERT_NE(finger, nullptr);
    EXPECT_EQ(finger->pressEventCamera, camera);
    // x = 850 is past D and B, which end at 790, and past the panel, which ends at 840, so the
    // second tap logs nothing.
    EXPECT_EQ(Run({Up(Vector2{740.0f, 960.0f}), Down(Vector2{850.0f, 960.0f}), Up(Vector2{850.0f, 960.0f})}),
              (Lines{"D:up", "D:click1"}))
        << "beside it, on neither canvas's element";
    // The same record serves finger 0 on each press, so the pointer fetched earlier shows the
    // second press. A press that hits nothing has to clear the camera of the first.
    EXPECT_EQ(finger->pressEventCamera, nullptr) << "the second press hit nothing";
}

TEST_F(PointerEventsTest, APressSelectsASelectableAndAPressElsewhereDropsIt) {
    auto* button = a->AddComponent<Button>();
    auto* probe = a->AddComponent<SelectProbe>();
    int clicks = 0;
    // The listener holds a reference to a local, so the button must not be clicked once the test
    // body has ended.
    button->onClick.AddListener(engine::Unowned([&clicks] { ++clicks; }));
    Run({Down(kA), Up(kA)});
    EXPECT_EQ(EventSystem::CurrentSelectedGameObject(), a);
    EXPECT_TRUE(button->HasSelection());
    EXPECT_EQ(clicks, 1);
    const int before = probe->updates;
    Run({Wait(3)});
    EXPECT_EQ(probe->updates, before + 3) << "a selection update every frame";

    // No pointer is involved: the key goes to whatever is selected, so this works only while the
    // button still holds the selection from the tap.
    Input::QueueKeys({KeyCode::Return});
    Run({Wait(1)});
    EXPECT_EQ(clicks, 2) << "Return submits the selected button";

    Run({Down(kOutside), Up(kOutside)});
    EXPECT_EQ(EventSystem::CurrentSelectedGameObject(), nullptr);
    EXPECT_FALSE(button->HasSelection());
}

TEST_F(PointerEventsTest, AnInputFieldTakesTheFocusOnPressAndEndsTheEditOnSubmitOrLeaving) {
    auto* field = b->AddComponent<InputField>();
    Lines ends;
    field->onEndEdit.AddListener(engine::Unowned([&ends](const std::string& text) { ends.push_back(text); }));
    Run({Down(kB), Up(kB)});
    EXPECT_TRUE(field->isFocused());
    field->SetText("abc");
    Input::QueueKeys({KeyCode::Return});
    Run({Wait(1)});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, Lines{"abc"}) << "a submit ends the edit";
    EXPECT_EQ(EventSystem::CurrentSelectedGameObject(), b) << "and keeps the field selected";
    Input::QueueKeys({KeyCode::Return});
    Run({Wait(1)});
    EXPECT_TRUE(field->isFocused()) << "a second submit gives the focus back";

    // A has no selectable in this test, yet pressing it still takes the selection from the field.
    // The edit that the second Return opened ends here, and it reports "abc" again although the
    // text hasn't changed.
    Run({Down(kA), Up(kA)});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (Lines{"abc", "abc"})) << "leaving the field ends the edit";
}

TEST_F(PointerEventsTest, ExecuteHierarchyFindsTheNearestHandlerAndSkipsDisabledOnes) {
    PointerEventData data;
    // A finger's id keeps the mouse suffix out of the log. The click count is left at its default,
    // hence "click0".
    data.pointerId = 0;
    EXPECT_EQ(ExecuteEvents::ExecuteHierarchy(label, data, ExecuteEvents::pointerClickHandler), a);
    EXPECT_EQ(log, Lines{"A:click0"});
    a->GetComponent<ClickProbe>()->SetEnabled(false);
    // With A's probe disabled the search passes A and finds no click handler on the panel either,
    // so it returns null. The drag search from the same label still ends at the panel.
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IPointerClickHandler>(label), nullptr);
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IDragHandler>(label), panel);
    // Execute looks only at the object it is given and doesn't climb, so a label without handlers
    // gives false.
    EXPECT_FALSE(ExecuteEvents::Execute(label, data, ExecuteEvents::pointerClickHandler));
}

TEST_F(PointerEventsTest, AHandlerThatThrowsIsLoggedAndTheNextStillRuns) {
    struct Throws : MonoBehaviour, IPointerClickHandler {
        void OnPointerClick(PointerEventData&) override { throw std::runtime_error("handler broke"); }
    };
    GameObject* go = GameObject::Create("Thrower");
    // Added before the probe, so the throwing handler comes first and the logged click shows that
    // the exception stopped neither the loop nor the call's true result.
    go->AddComponent<Throws>();
    Probe<ClickProbe>(go);
    PointerEventData data;
    data.pointerId = 0;
    EXPECT_TRUE(ExecuteEvents::Execute(go, data, ExecuteEvents::pointerClickHandler));
    EXPECT_EQ(log, Lines{"Thrower:click0"});
}

TEST_F(PointerEventsTest, SelectingFromASelectHandlerIsRefused) {
    struct Reselect : MonoBehaviour, ISelectHandler {
        // Runs while the outer SetSelectedGameObject call is still under way, so this nested call
        // has to be turned down and A stays selected.
        void OnSelect(BaseEventData&) override { EventSystem::SetSelectedGameObject(other); }
        GameObject* other = nullptr;
    };
    a->AddComponent<Reselect>()->other = b;
    EventSystem::SetSelectedGameObject(a);
    EXPECT_EQ(EventSystem::CurrentSelectedGameObject(), a);
    // The mark that a selection is under way must be gone once the outer call returns, or later
    // selections would be refused as well.
    EXPECT_FALSE(EventSystem::AlreadySelecting());
}

}  // namespace
}  // namespace engine
