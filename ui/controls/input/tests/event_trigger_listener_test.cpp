// The pointer listener driven as the event system drives it: the release click against the
// press rectangle (scaled canvases and pivots included), click order and the once-per-press
// rule, the press feedback, the script handlers with their arrays, and removal and destruction.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/base/delegate.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/tween/shortcuts.h"
#include "platform/ui/input_field.h"
#include "ui/controls/input/buttons.h"
#include "ui/controls/input/event_trigger_listener.h"
#include "ui/controls/input/tests/input_fixture.h"
#include "ui/framework/animation/tween_components.h"
#include "ui/framework/ui_links.h"
#include "util/game_utility.h"

namespace input_test {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// The click sounds asked for, by object name.
struct RecordingClickSound : IAudioPlayClick {
    // The name is copied into a string, so the record stays readable after the element it came
    // from is destroyed.
    void PlayClick(GameObject& target) override { played.push_back(std::string(target.Name())); }
    std::vector<std::string> played;
};

// Tests drive the listener by calling its handlers directly, with records made by At. Time moves
// only when a test runs player frames of 0.02 s, so a tween stands still between two handler calls
// unless Frames or RunFrame comes between them.
class EventTriggerListenerTest : public InputFixture {
protected:
    // The default initialiser of sound has run before this body, so a valid recorder is handed
    // over. The destructor replaces it with null, so that clicks in later tests do not reach this
    // fixture's recorder.
    EventTriggerListenerTest() { UILinks::SetAudioPlayClick(sound); }
    ~EventTriggerListenerTest() override { UILinks::SetAudioPlayClick(nullptr); }

    // A 100 x 50 element with a centred pivot at (200, 100), and its listener counting clicks.
    EventTriggerListener* Button(const std::string& name = "Btn") {
        // With a centred pivot the element covers x from 200 - 50 = 150 to 250 and y from 100 - 25
        // = 75 to 125. The release points chosen in the tests below depend on these edges.
        engine::RectTransform* rect = Element(name, {100.0f, 50.0f}, {0.5f, 0.5f}, {200.0f, 100.0f});
        EventTriggerListener* l = EventTriggerListener::Get(rect->GetGameObject());
        l->onClick.Add(EventTriggerListener::VoidDelegate::Item::FromCallable(
            [this](GameObject*) { log.push_back("click"); }));
        return l;
    }
    // Press at one point, release at another (the engine's click is the caller's to send).
    void Tap(EventTriggerListener* l, Vector2 down, Vector2 up) {
        // No frame runs between press and release, so a test that needs the shrink to play out
        // must send the two events itself and run frames between them.
        engine::PointerEventData press = At(down.x, down.y);
        l->OnPointerDown(press);
        engine::PointerEventData release = At(up.x, up.y);
        l->OnPointerUp(release);
    }
    Vector3 Scale(EventTriggerListener* l) { return l->GetTransform()->LocalScale(); }

    std::shared_ptr<RecordingClickSound> sound = std::make_shared<RecordingClickSound>();
    // What the handlers of a test append, in the order they ran. It is shared by the handlers, so
    // it shows order as well as count.
    std::vector<std::string> log;
};

// Each case presses at the centre, drags far away and releases at the given point. Only the
// release point counts for the release click. A click made by the release uses up the press, so
// the engine's click after it adds nothing. When the release misses, the engine's click is still
// dispatched, but without a sound, which gives one click and no sounds in the last case.
TEST_F(EventTriggerListenerTest, TheReleaseDecidesTheClickAgainstThePressRectangle) {
    struct Case {
        const char* what;
        Vector2 up;
        bool engineClickAfter;  // the event system still delivers its own click
        int clicks;
        int sounds;
    };
    // Against the rectangle 150 to 250 by 75 to 125, (250, 125) is the exact corner and counts,
    // while x = 250.5 is half a pixel past the edge and does not.
    const std::vector<Case> cases{
        {"back inside after a drag across the screen", {249.0f, 124.0f}, false, 1, 1},
        {"on the corner (edges inclusive)", {250.0f, 125.0f}, false, 1, 1},
        {"the engine's click after the release click", {210.0f, 90.0f}, true, 1, 1},
        {"just outside", {250.5f, 100.0f}, false, 0, 0},
        {"outside, and the engine still counts a click", {400.0f, 100.0f}, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        sound->played.clear();
        EventTriggerListener* l = Button();
        engine::PointerEventData press = At(200.0f, 100.0f);
        l->OnPointerDown(press);
        // The pointer leaves the element by hundreds of pixels here. This must not cancel the
        // press, or the cases that release inside would lose their click.
        engine::PointerEventData drag = At(900.0f, 700.0f);
        l->OnDrag(drag);
        engine::PointerEventData release = At(c.up.x, c.up.y);
        l->OnPointerUp(release);
        if (c.engineClickAfter) l->OnPointerClick(release);
        EXPECT_EQ(static_cast<int>(log.size()), c.clicks);
        EXPECT_EQ(static_cast<int>(sound->played.size()), c.sounds);
        // The frame after Destroy lets the removal take effect before the next case puts another
        // element with the same name in the same place.
        engine::Destroy(l->GetGameObject());
        player.RunFrame();
    }
}

// The size delta read as pixels around the pivot misses most of an element on a canvas scaled by
// 2 with its pivot in a corner; the rectangle as the screen shows it does not.
TEST_F(EventTriggerListenerTest, OnAScaledCanvasTheReleaseIsTestedAgainstTheScreenRectangle) {
    canvas->SetScaleFactor(2.0f);
    canvas->Refresh();
    engine::RectTransform* rect = Element("Scaled", {100.0f, 50.0f}, {0.0f, 0.0f}, {100.0f, 50.0f});
    EventTriggerListener* l = EventTriggerListener::Get(rect->GetGameObject());
    int clicks = 0;
    l->onClick.Add(
        EventTriggerListener::VoidDelegate::Item::FromCallable([&clicks](GameObject*) { ++clicks; }));
    // On the screen the element spans (200, 100) to (400, 200).
    const std::vector<std::pair<Vector2, int>> releases{
        {{390.0f, 195.0f}, 1},  // the outer ring: inside the element, far from the pivot
        {{400.0f, 200.0f}, 1},  // the far corner
        {{200.0f, 100.0f}, 1},  // the pivot's corner
        {{195.0f, 99.0f}, 0},   // outside the element, though within half a size of its pivot
        {{401.0f, 150.0f}, 0},
    };
    // One listener serves all the releases. The press in each Tap opens a new cycle, so the click
    // of one release does not block the click of the next.
    for (const auto& [up, expected] : releases) {
        SCOPED_TRACE(testing::Message() << up.x << "," << up.y);
        clicks = 0;
        Tap(l, {300.0f, 150.0f}, up);
        EXPECT_EQ(clicks, expected);
    }
    // The recorded width stays in canvas units, 100 and not the 200 pixels seen on the screen. It
    // therefore cannot stand in for the press rectangle on a scaled canvas.
    EXPECT_FLOAT_EQ(l->rectWidth, 100.0f) << "the size delta is still recorded";
    EXPECT_FLOAT_EQ(l->rectHeight, 50.0f);
}

// A canvas drawn by a camera: the press rectangle is the element seen through the press camera.
TEST_F(EventTriggerListenerTest, OnACameraCanvasThePressCameraProjectsTheRectangle) {
    GameObject* cameraObject = GameObject::Create("UICamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->Refresh();
    engine::RectTransform* rect = Element("Seen", {100.0f, 50.0f}, {0.0f, 0.0f}, {100.0f, 50.0f});
    EventTriggerListener* l = EventTriggerListener::Get(rect->GetGameObject());
    int clicks = 0;
    l->onClick.Add(
        EventTriggerListener::VoidDelegate::Item::FromCallable([&clicks](GameObject*) { ++clicks; }));
    // On the screen the element spans (100, 50) to (200, 100).
    const std::vector<std::pair<Vector2, int>> releases{
        {{199.0f, 99.0f}, 1}, {{101.0f, 51.0f}, 1}, {{201.0f, 99.0f}, 0}, {{150.0f, 49.0f}, 0}};
    for (const auto& [up, expected] : releases) {
        SCOPED_TRACE(testing::Message() << up.x << "," << up.y);
        clicks = 0;
        engine::PointerEventData press = At(150.0f, 75.0f);
        // At makes records for an overlay canvas and sets no camera, so the camera has to be put
        // on the press and on the release by hand.
        press.pressEventCamera = camera;
        l->OnPointerDown(press);
        engine::PointerEventData release = At(up.x, up.y);
        release.pressEventCamera = camera;
        l->OnPointerUp(release);
        EXPECT_EQ(clicks, expected);
    }
}

// The release in Tap already dispatches the click, so both engine clicks that follow are dropped
// and the log stays at one entry. Only another press allows the second entry.
TEST_F(EventTriggerListenerTest, TwoClicksWithoutAPressBetweenThemDispatchOnce) {
    EventTriggerListener* l = Button();
    Tap(l, {200.0f, 100.0f}, {200.0f, 100.0f});
    engine::PointerEventData again = At(200.0f, 100.0f);
    l->OnPointerClick(again);
    l->OnPointerClick(again);
    EXPECT_EQ(log.size(), 1u);
    Tap(l, {200.0f, 100.0f}, {200.0f, 100.0f});
    EXPECT_EQ(log.size(), 2u) << "the next press opens a new cycle";
}

// A plain object has no RectTransform, so a release has nothing to be tested against and makes no
// click. The engine's own click is then the only way in, and it still works after the press and
// release that did nothing.
TEST_F(EventTriggerListenerTest, AnElementWithoutARectangleClicksOnlyThroughTheEngine) {
    GameObject* plain = GameObject::Create("Plain");
    EventTriggerListener* l = EventTriggerListener::Get(plain);
    EXPECT_EQ(EventTriggerListener::Get(plain), l) << "Get finds the one there";
    int clicks = 0;
    l->onClick.Add(
        EventTriggerListener::VoidDelegate::Item::FromCallable([&clicks](GameObject*) { ++clicks; }));
    // A scale of 2 makes either half of the feedback visible: a shrink would lead to 1.8 and a
    // return would lead to 1. At a scale of 1 an unwanted return would go unnoticed.
    plain->GetTransform()->SetLocalScale({2.0f, 2.0f, 2.0f});
    Tap(l, {0.0f, 0.0f}, {0.0f, 0.0f});
    // Five frames are 0.1 s, longer than the 0.05 s shrink and the 0.08 s return, so any feedback
    // would have finished by now.
    Frames(5);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(plain->GetTransform()->LocalScale(), (Vector3{2.0f, 2.0f, 2.0f})) << "no feedback";
    engine::PointerEventData click = At(0.0f, 0.0f);
    l->OnPointerClick(click);
    EXPECT_EQ(clicks, 1);
}

// The unequal scale (2, 3, 1) shows that only x is read: the target is 0.9 x 2 = 1.8 on all axes,
// not 2.7 on y or 0.9 on z. The release goes to 1 and does not restore the scale from before the
// press.
TEST_F(EventTriggerListenerTest, PressShrinksFromTheXScaleAndReleaseReturnsToOne) {
    EventTriggerListener* l = Button();
    l->GetTransform()->SetLocalScale({2.0f, 3.0f, 1.0f});
    engine::PointerEventData press = At(200.0f, 100.0f);
    l->OnPointerDown(press);
    // Two frames are 0.04 s of the 0.05 s shrink, so x must lie strictly between 2 and 1.8. The
    // third frame passes the end and lands on 1.8.
    Frames(2);
    const Vector3 midway = Scale(l);
    EXPECT_LT(midway.x, 2.0f);
    EXPECT_GT(midway.x, 1.8f);
    Frames(1);
    EXPECT_EQ(Scale(l), (Vector3{1.8f, 1.8f, 1.8f})) << "0.9 x the x scale on every axis after 0.05 s";
    engine::PointerEventData release = At(200.0f, 100.0f);
    l->OnPointerUp(release);
    Frames(4);
    EXPECT_EQ(Scale(l), Vector3::One()) << "back to 1 after 0.08 s";
}

// The start scale of 1.5 separates the outcomes: 1.5 means untouched, 0.9 x 1.5 = 1.35 means
// shrunk, and 1 means returned. The input field row shows that the shrink and the return have
// separate conditions. The release click arrives in all the rows, whatever the feedback does.
TEST_F(EventTriggerListenerTest, FeedbackNeedsAClickHandlerAndNoScaleAnimButtonOrInputField) {
    struct Case {
        const char* what;
        bool otherClickOnly;
        bool scaleAnimButton;
        bool inputField;
        Vector3 pressed;
        Vector3 released;
        int clicks;
    };
    const Vector3 one = Vector3::One();
    const Vector3 bigger{1.5f, 1.5f, 1.5f};
    const std::vector<Case> cases{
        {"only an other-click handler", true, false, false, bigger, bigger, 1},
        {"a ScaleAnimButton beside it (its own handlers are not called here)", false, true, false, bigger,
         bigger, 1},
        {"an input field: no shrink, but the release still returns", false, false, true, bigger, one, 1},
        {"a plain clickable element", false, false, false, Vector3{1.35f, 1.35f, 1.35f}, one, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::RectTransform* rect = Element("E", {100.0f, 50.0f}, {0.5f, 0.5f}, {200.0f, 100.0f});
        GameObject* go = rect->GetGameObject();
        go->GetTransform()->SetLocalScale(bigger);
        // These components are added before the listener is fetched, so it can find them whether
        // it looks when it is created or when it is pressed.
        if (c.scaleAnimButton) go->AddComponent<ScaleAnimButton>();
        if (c.inputField) go->AddComponent<engine::InputField>();
        EventTriggerListener* l = EventTriggerListener::Get(go);
        int clicks = 0;
        // The same counting handler goes to one of the two fields, never both, so one release is
        // expected to count exactly one click in each row.
        auto count =
            EventTriggerListener::VoidDelegate::Item::FromCallable([&clicks](GameObject*) { ++clicks; });
        (c.otherClickOnly ? l->onOtherClick : l->onClick).Add(count);
        engine::PointerEventData press = At(200.0f, 100.0f);
        l->OnPointerDown(press);
        Frames(5);
        EXPECT_EQ(Scale(l), c.pressed);
        engine::PointerEventData release = At(200.0f, 100.0f);
        l->OnPointerUp(release);
        Frames(5);
        EXPECT_EQ(Scale(l), c.released);
        EXPECT_EQ(clicks, c.clicks) << "the release click";
        engine::Destroy(go);
        player.RunFrame();
    }
}

// Button adds the click handler first and the other-click handler is added later, yet the
// other-click runs first. The order comes from the dispatch, not from the order of registration.
TEST_F(EventTriggerListenerTest, OtherClickRunsFirstWithTheTweensCompleted) {
    EventTriggerListener* l = Button();
    // Starts at zero, so the check against 1 also fails if the handler never runs.
    Vector3 seen{};
    l->onOtherClick.Add(EventTriggerListener::VoidDelegate::Item::FromCallable([&](GameObject* go) {
        log.push_back("other");
        seen = go->GetTransform()->LocalScale();
    }));
    engine::PointerEventData press = At(200.0f, 100.0f);
    l->OnPointerDown(press);
    // The shrink has finished by now and the scale is 0.9. No frame runs after the release, so the
    // handler can see 1 only if the return tween was completed before it was called.
    Frames(5);
    engine::PointerEventData release = At(200.0f, 100.0f);
    l->OnPointerUp(release);
    EXPECT_EQ(log, (std::vector<std::string>{"other", "click"}));
    EXPECT_EQ(seen, Vector3::One()) << "the release tween to 1 jumped to its end";
}

// While the tweens are being completed their callbacks run inside the click, and during that time
// the element must refuse rays. The filter accepts them again once the click is over.
TEST_F(EventTriggerListenerTest, RaysPassThroughWhileTheTweensAreCompletedForAnOtherClick) {
    EventTriggerListener* l = Button();
    l->onOtherClick.Add(EventTriggerListener::VoidDelegate::Item::FromCallable(
        [this](GameObject*) { log.push_back("other"); }));
    engine::PointerEventData press = At(200.0f, 100.0f);
    l->OnPointerDown(press);
    // A tween of the element whose completion asks the filter; the click comes from the engine.
    bool raysDuringCompletion = true;
    // The move lasts 5 s and only one frame of 0.02 s passes, so it cannot finish by itself. The
    // callback runs within OnPointerClick, while the locals it captures by reference still exist.
    engine::DOLocalMove(l->GetTransform(), Vector3{1.0f, 0.0f, 0.0f}, 5.0f)->OnComplete(engine::Unowned([&] {
        raysDuringCompletion = l->IsRaycastLocationValid({200.0f, 100.0f}, nullptr);
    }));
    Frames(1);
    engine::PointerEventData click = At(200.0f, 100.0f);
    l->OnPointerClick(click);
    EXPECT_FALSE(raysDuringCompletion);
    EXPECT_TRUE(l->IsRaycastLocationValid({200.0f, 100.0f}, nullptr));
    EXPECT_EQ(l->GetTransform()->LocalPosition().x, 1.0f) << "completed, not only killed";
}

TEST_F(EventTriggerListenerTest, ReleaseRestartsTheBigSmallPulse) {
    EventTriggerListener* l = Button();
    l->GetGameObject()->AddComponent<BigSmall>();
    Frames(10);
    const float pulsed = Scale(l).x;
    // An assert and not an expect: if the pulse had not grown the element, the checks on the
    // shrink and the restart below would prove nothing.
    ASSERT_GT(pulsed, 1.0f);
    engine::PointerEventData press = At(200.0f, 100.0f);
    l->OnPointerDown(press);
    Frames(5);
    // The shrink starts from the pulsed scale, not from 1. If the pulse were still running, the
    // scale would have drifted from this value during the five frames.
    EXPECT_EQ(Scale(l), Vector3::One() * (0.9f * pulsed)) << "the press stops the pulse where it was";
    engine::PointerEventData release = At(200.0f, 100.0f);
    l->OnPointerUp(release);
    // Read with no frame in between, so the scale is set to 1 at once and does not take the 0.08 s
    // return.
    EXPECT_EQ(Scale(l), Vector3::One());
    Frames(10);
    EXPECT_GT(Scale(l).x, 1.0f) << "pulsing again from 1";
}

// The listener holds two handlers, one from Button and one added here, and a single RemoveClick
// must drop both.
TEST_F(EventTriggerListenerTest, RemoveClickDropsEveryCombinedHandlerAndNullIsLeftAlone) {
    EventTriggerListener* l = Button();
    l->onClick.Add(
        EventTriggerListener::VoidDelegate::Item::FromCallable([this](GameObject*) { log.push_back("2"); }));
    EXPECT_TRUE(static_cast<bool>(l->ClickAction()));
    EventTriggerListener::RemoveClick(l->GetGameObject());
    EXPECT_FALSE(static_cast<bool>(l->ClickAction()));
    engine::PointerEventData click = At(200.0f, 100.0f);
    l->OnPointerClick(click);
    EXPECT_TRUE(log.empty());
    EventTriggerListener::RemoveClick(nullptr);
    // Removing from an object without a listener must not create one as a side effect, which the
    // lookup on the next line checks.
    EventTriggerListener::RemoveDrag(GameObject::Create("NoListener"));
    EXPECT_EQ(GameObject::Find("NoListener")->GetComponent<EventTriggerListener>(), nullptr);
}

TEST_F(EventTriggerListenerTest, GameUtilityFindsTheClickChainOfTheListener) {
    EventTriggerListener* l = Button();
    l->onClick.Add(
        EventTriggerListener::VoidDelegate::Item::FromCallable([this](GameObject*) { log.push_back("2"); }));
    // The action returned stands for the whole chain, so one call runs both handlers in the order
    // they were added.
    const EventTriggerClick action = GameUtility::GetEventTriggerClickAction(l->GetTransform());
    ASSERT_TRUE(static_cast<bool>(action));
    action(l->GetGameObject());
    EXPECT_EQ(log, (std::vector<std::string>{"click", "2"}));
}

// ---- script handlers -------------------------------------------------------------------------

class ListenerScriptTest : public EventTriggerListenerTest {
protected:
    ListenerScriptTest() {
        // Handler makes functions that log the tag, the object's name, the array's length and its
        // first entry. PointerHandler's functions get a pair instead, with the event first and the
        // array second. The table weak has weak values, so it lists the functions without keeping
        // them alive, and an entry disappears once nothing else holds its function.
        env.DoString(R"lua(
            hits = {}
            weak = setmetatable({}, { __mode = "v" })
            function Handler(tag)
                local f = function(go, args)
                    hits[#hits + 1] = tag .. ":" .. go.name .. ":" .. tostring(#args) .. ":" .. tostring(args[1])
                end
                weak[tag] = f
                return f
            end
            function PointerHandler(tag)
                local f = function(go, pair)
                    hits[#hits + 1] = tag .. ":" .. string.format("%g", pair[1].position.x) .. ":" .. tostring(pair[2][1])
                end
                weak[tag] = f
                return f
            end
        )lua",
                     "setup");
        engine::RectTransform* rect = Element("Btn", {100.0f, 50.0f}, {0.5f, 0.5f}, {200.0f, 100.0f});
        go = rect->GetGameObject();
        env.SetGlobal("go", go);
        // The listener is created through the script call and then looked up natively, so the
        // tests also depend on both sides meeting the same component.
        env.DoString("listener = CS.EventTriggerListener.Get(go)", "get");
        listener = go->GetComponent<EventTriggerListener>();
    }
    int Alive() {
        // A finalizer run by the first collection can let go of further values, which the second
        // one can then free. The entries are counted with pairs because the keys are strings, for
        // which the length operator does not work.
        env.FullGc();
        env.FullGc();
        return env.DoString("local n = 0 for _ in pairs(weak) do n = n + 1 end return n", "count")[0]
            .As<int>();
    }

    GameObject* go = nullptr;
    EventTriggerListener* listener = nullptr;
};

// Down, up and drag handlers receive the pair of event and array; the others receive the array
// itself. An empty array still arrives as a table, which is why enter logs length 0 and nil.
TEST_F(ListenerScriptTest, HandlersGetTheObjectAndTheirArrayOrTheEventAndTheArray) {
    ASSERT_NE(listener, nullptr);
    env.DoString(R"lua(
        listener:AddLuaDown(PointerHandler("down"), { "d" })
        listener:AddLuaUp(PointerHandler("up"), { "u" })
        listener:AddLuaClick(Handler("click"), { "c", 2 })
        listener:AddLuaOtherClick(Handler("other"), { "o" })
        listener:AddLuaEnter(Handler("enter"), {})
        listener:AddLuaExit(Handler("exit"), { "x" })
        listener:AddLuaDrag(PointerHandler("drag"), { "g" })
        listener:AddLuaDragEnd(Handler("dragEnd"), { "e" })
    )lua",
                 "register");
    engine::PointerEventData e = At(210.0f, 100.0f);
    listener->OnPointerEnter(e);
    listener->OnPointerDown(e);
    // The point (230, 110) is inside the element, so the release there also sends the clicks. The
    // up handler runs before them, and the other-click before the click.
    engine::PointerEventData d = At(230.0f, 110.0f);
    listener->OnDrag(d);
    listener->OnEndDrag(d);
    listener->OnPointerUp(d);
    listener->OnPointerExit(d);
    EXPECT_EQ(Hits(),
              (std::vector<std::string>{"enter:Btn:0:nil", "down:210:d", "drag:230:g", "dragEnd:Btn:1:e",
                                        "up:230:u", "other:Btn:1:o", "click:Btn:2:c", "exit:Btn:1:x"}));
}

TEST_F(ListenerScriptTest, RegisteringAgainReleasesTheFirstFunctionAndItsArray) {
    // The local t ends with its block, so afterwards only the registered array keeps the table
    // alive. Alive then counts two entries, the function under first and the table under args.
    env.DoString("do local t = {} weak.args = t listener:AddLuaClick(Handler('first'), { t, 7 }) end",
                 "first");
    EXPECT_EQ(listener->LuaClick().args.size(), 2u);
    EXPECT_EQ(Alive(), 2);
    env.DoString("listener:AddLuaClick(Handler('second'), { 'b' })", "second");
    EXPECT_EQ(Alive(), 1) << "the first function and the table in its array are collectable";
    engine::PointerEventData click = At(200.0f, 100.0f);
    // No press came before this. A listener that has not clicked yet accepts the engine's click on
    // its own.
    listener->OnPointerClick(click);
    EXPECT_EQ(Hits(), (std::vector<std::string>{"second:Btn:1:b"}));
    EventTriggerListener::RemoveClick(go);
    EXPECT_EQ(Alive(), 0);
    EXPECT_FALSE(listener->LuaClick().IsSet());
}

TEST_F(ListenerScriptTest, NativeFieldsAreWrittenAndReadByTheScripts) {
    env.DoString(R"lua(
        listener.onClick = function(g) hits[#hits + 1] = "native:" .. g.name end
        listener.onDown = function(g, e) hits[#hits + 1] = "down:" .. string.format("%g", e.position.y) end
    )lua",
                 "fields");
    // The press at y = 90 and the release at y = 95 differ, so the logged 90 shows that the down
    // handler got the press record.
    Tap(listener, {200.0f, 90.0f}, {200.0f, 95.0f});
    EXPECT_EQ(Hits(), (std::vector<std::string>{"down:90", "native:Btn"}));
    // A native field read from a script comes back as a callable function. Hits emptied the table
    // before, so the single entry that follows comes from this direct call. Assigning nil empties
    // the delegate, and an empty delegate reads as nil in the script.
    env.DoString("local f = listener.onClick f(go) listener.onClick = nil", "read");
    EXPECT_EQ(Hits(), (std::vector<std::string>{"native:Btn"}));
    EXPECT_TRUE(listener->onClick.Empty());
    EXPECT_EQ(env.DoString("return listener.onExit == nil", "empty")[0].As<bool>(), true);
}

// The script keeps the event from its down handler and passes it back later. Its position (200,
// 100) is inside the element, so OnPointerUp makes the click and the OnPointerClick after it is
// dropped.
TEST_F(ListenerScriptTest, ScriptsCallTheHandlersWithARecordTheyKept) {
    env.DoString(R"lua(
        listener:AddLuaDown(function(g, pair) kept = pair[1] end, {})
        listener:AddLuaClick(Handler("click"), {})
    )lua",
                 "keep");
    engine::PointerEventData press = At(200.0f, 100.0f);
    listener->OnPointerDown(press);
    env.DoString("listener:OnPointerUp(kept) listener:OnPointerClick(kept)", "call");
    EXPECT_EQ(Hits(), (std::vector<std::string>{"click:Btn:0:nil"})) << "the release click, once";
    EXPECT_EQ(
        env.DoString("return listener:IsRaycastLocationValid(kept.position, nil)", "filter")[0].As<bool>(),
        true);
}

// The failing function is registered as the other-click because that one runs first. Its error
// must not stop the click handler, nor reach the caller, nor leave clickBreak set.
TEST_F(ListenerScriptTest, AHandlerThatRaisesIsLoggedAndTheNextOneRuns) {
    env.DoString(R"lua(
        listener:AddLuaOtherClick(function() error("boom") end, {})
        listener:AddLuaClick(Handler("after"), {})
    )lua",
                 "raise");
    engine::PointerEventData click = At(200.0f, 100.0f);
    listener->OnPointerClick(click);
    EXPECT_EQ(Hits(), (std::vector<std::string>{"after:Btn:0:nil"}));
    EXPECT_FALSE(listener->clickBreak);
}

TEST_F(ListenerScriptTest, DestructionReleasesEveryScriptFunction) {
    env.DoString(R"lua(
        do local t = {} weak.args = t listener:AddLuaClick(Handler("click"), { t }) end
        listener:AddLuaDown(PointerHandler("down"), {})
        listener:AddLuaExit(Handler("exit"), {})
    )lua",
                 "register");
    // Three functions and the table kept by the click array make four.
    EXPECT_EQ(Alive(), 4);
    // The script globals go and listener still refer to the destroyed object, so the functions
    // must be released by the destruction itself and not by the collection of those references.
    engine::Destroy(go);
    player.RunFrame();
    EXPECT_EQ(Alive(), 0);
}

}  // namespace
}  // namespace input_test
