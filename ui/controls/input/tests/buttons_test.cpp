// The game buttons driven as the event system drives them, and the tap receivers on queued
// touches with a recording script message manager and the effect call recorded at its hook.
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "battle/presentation/effect_mgr.h"
#include "battle/units/battle_links.h"
#include "battle/units/i_troop_flow_links.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/application.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/graphic.h"
#include "script/zlua_mgr.h"
#include "ui/controls/input/button_interval.h"
#include "ui/controls/input/buttons.h"
#include "ui/controls/input/tap_receivers.h"
#include "ui/controls/input/tests/input_fixture.h"
#include "ui/framework/animation/tween_components.h"

namespace input_test {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

class ButtonsTest : public InputFixture {
protected:
    // The scale is set before the caller adds a button, so a button that records its rest scale on
    // creation finds this one.
    GameObject* Object(const std::string& name, Vector3 scale = Vector3::One()) {
        engine::RectTransform* rect = Element(name, {100.0f, 50.0f}, {0.5f, 0.5f}, {200.0f, 100.0f});
        rect->GetTransform()->SetLocalScale(scale);
        return rect->GetGameObject();
    }
    static Vector3 Scale(const engine::Component* c) { return c->GetTransform()->LocalScale(); }
};

TEST_F(ButtonsTest, NoDragButtonDropsTheClickThatEndsADrag) {
    NoDragButton* b = NoDragButton::Get(Object("NoDrag"));
    // Asking again for the same object returns the button it already has, so handlers set through
    // either pointer reach the same component.
    EXPECT_EQ(NoDragButton::Get(b->GetGameObject()), b);
    std::vector<std::string> calls;
    b->SetClickEventHandler(NoDragButton::Callback::FromCallable([&calls] { calls.push_back("click"); }));
    b->SetDoubleClickEventHandler(
        NoDragButton::Callback::FromCallable([&calls] { calls.push_back("double"); }));
    engine::PointerEventData e = At(200.0f, 100.0f);
    // A complete drag comes first, to show that the drag end alone clears the mark. The second
    // drag below is left without its end, so only the click can clear it.
    b->OnBeginDrag(e);
    b->OnDrag(e);
    b->OnEndDrag(e);
    EXPECT_FALSE(b->mIsDrag);
    b->OnBeginDrag(e);
    b->OnPointerClick(e);  // the click that ends the drag (before the drag end)
    EXPECT_TRUE(calls.empty());
    // No drag end was sent since the dropped click, so this one gets through only because that
    // click cleared the drag mark. Exactly one click is lost for each drag.
    b->OnPointerClick(e);
    EXPECT_EQ(calls, (std::vector<std::string>{"click"}));
}

TEST_F(ButtonsTest, NoDragButtonTellsDoubleClicksByTheirCount) {
    NoDragButton* b = NoDragButton::Get(Object("NoDrag"));
    std::vector<int> calls;
    b->SetClickEventHandler(NoDragButton::Callback::FromCallable([&calls] { calls.push_back(1); }));
    for (int count : {1, 2, 3}) {
        engine::PointerEventData e = At(200.0f, 100.0f, count);
        b->OnPointerClick(e);
    }
    // Counts 1 and 3 reach the click handler and count 2 is lost, so a double click does not fall
    // back to the single-click handler.
    EXPECT_EQ(calls, (std::vector<int>{1, 1})) << "a double click without its callback does nothing";
    b->SetDoubleClickEventHandler(NoDragButton::Callback::FromCallable([&calls] { calls.push_back(2); }));
    calls.clear();
    for (int count : {1, 2, 3}) {
        engine::PointerEventData e = At(200.0f, 100.0f, count);
        b->OnPointerClick(e);
    }
    // Only a count of exactly 2 is a double click; the third click of a quick series is a single
    // one again.
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 1}));
    // An empty callback removes the handler, and a click without one must be harmless: the list
    // stays at the three entries from the loop above.
    b->SetClickEventHandler({});
    engine::PointerEventData e = At(200.0f, 100.0f, 1);
    b->OnPointerClick(e);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(ButtonsTest, ScaleAnimButtonPressesByAFixedAmountSignedLikeItsScale) {
    struct Case {
        const char* what;
        Vector3 rest;
        bool big;
        Vector3 later;  // set after creation, before the first press
        Vector3 pressed;
        Vector3 released;
    };
    // The press changes x and y by a tenth and leaves z alone: 1 goes to 0.9, or to 1.1 when
    // growing, and 2 goes to 1.8. A mirrored x of -1 goes to -0.9, so it shrinks towards zero and
    // keeps its sign. The last row changes the scale after creation, and both its pressed and
    // released values follow the later scale.
    const std::vector<Case> cases{
        {"at rest", {1, 1, 1}, false, {1, 1, 1}, {0.9f, 0.9f, 1}, {1, 1, 1}},
        {"growing", {1, 1, 1}, true, {1, 1, 1}, {1.1f, 1.1f, 1}, {1, 1, 1}},
        {"mirrored", {-1, 1, 1}, false, {-1, 1, 1}, {-0.9f, 0.9f, 1}, {-1, 1, 1}},
        {"re-recorded at the first press", {1, 1, 1}, false, {2, 2, 2}, {1.8f, 1.8f, 2}, {2, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* go = Object("Scale", c.rest);
        auto* b = go->AddComponent<ScaleAnimButton>();
        EXPECT_EQ(b->transition, engine::Selectable::Transition::None);
        b->isBigAnim = c.big;
        // For the first three rows this sets the scale the object already has, so only the last
        // row gives the first press a scale that differs from the recorded one.
        go->GetTransform()->SetLocalScale(c.later);
        engine::PointerEventData e = At(200.0f, 100.0f);
        b->OnPointerDown(e);
        EXPECT_TRUE(b->IsPointerDown()) << "the button's own press handling ran";
        // A frame lasts 0.02 s, so the press tween has 0.06 s to reach its end value and the
        // release tween below has 0.08 s. Fewer frames could catch the scale on its way.
        Frames(3);
        EXPECT_EQ(Scale(b), c.pressed);
        b->OnPointerUp(e);
        Frames(4);
        EXPECT_EQ(Scale(b), c.released);
        // The rest scale is re-recorded once only: at the first press that finds another scale.
        go->GetTransform()->SetLocalScale({3, 3, 3});
        b->OnPointerDown(e);
        b->OnPointerUp(e);
        Frames(4);
        // In the last row the first press used up the one re-recording, so the release goes back
        // to 2 although the object now stands at 3. In the other rows this is the first press that
        // finds a different scale, so 3 becomes the new rest scale.
        EXPECT_EQ(Scale(b), (c.later != c.rest ? c.released : Vector3{3, 3, 3}));
        engine::Destroy(go);
        // A frame runs between the destroy and the next case, which creates an object of the same
        // name.
        player.RunFrame();
    }
}

TEST_F(ButtonsTest, ScalingButtonScalesItsTransformByTheRatio) {
    GameObject* go = Object("Scaling", {2, 2, 1});
    auto* b = go->AddComponent<ScalingButton>();
    engine::PointerEventData e = At(200.0f, 100.0f);
    b->OnPointerDown(e);
    Frames(3);
    // The default ratio of 0.9 applies to all three axes, so z goes from 1 to 0.9 too, unlike in
    // ScaleAnimButton.
    EXPECT_EQ(Scale(b), (Vector3{1.8f, 1.8f, 0.9f}));
    b->OnPointerUp(e);
    Frames(4);
    EXPECT_EQ(Scale(b), (Vector3{2, 2, 1}));
    b->SetScaleRatio(0.5f);
    b->OnPointerDown(e);
    Frames(3);
    // The press scales the rest scale and not the last pressed one: 2 times 0.5 gives 1, where
    // starting from 1.8 would give 0.9.
    EXPECT_EQ(Scale(b), (Vector3{1, 1, 0.5f}));
}

TEST_F(ButtonsTest, LightButtonKeepsItsPulseWhenTheListenersAreRemoved) {
    GameObject* go = Object("Light");
    auto* b = go->AddComponent<LightButton>();
    int clicks = 0;
    b->AddButtonListener(Delegate<void()>::FromCallable([&clicks] { ++clicks; }));
    // Only the pulse may survive this call: the counter below proves that the added listener is
    // gone, and the scale proves that the press still animates.
    b->RemoveAllListener();
    EXPECT_TRUE(b->Press());
    EXPECT_EQ(clicks, 0) << "the run-time listener went";
    Frames(8);  // 0.16 s: past the peak
    EXPECT_LT(Scale(b).x, 1.05f);
    EXPECT_GT(Scale(b).x, 1.0f);
    EXPECT_TRUE(b->Press());  // again mid-pulse: the running pulse completes and a new one starts
    // One frame into the new pulse the scale is barely above 1. The upper bound of 1.02 tells a
    // restart from 1 apart from a pulse stacked on the scale the first one had reached.
    Frames(1);
    EXPECT_GT(Scale(b).x, 1.0f);
    EXPECT_LT(Scale(b).x, 1.02f);
    Frames(15);
    // Exact equality matters here: had the second press taken the mid-pulse scale as its base, the
    // button would settle above 1 and grow with each quick press.
    EXPECT_EQ(Scale(b), Vector3::One());
}

TEST_F(ButtonsTest, CMButtonSendsEveryEventWithItsKindAfterTheButtonsOwnHandling) {
    auto* b = Object("CM")->AddComponent<CMButton>();
    // The script adds its handler through this global, so it listens on the same button that the
    // C++ calls below drive.
    env.SetGlobal("cm", b);
    env.DoString(R"lua(
        kinds = {}
        cm:EventAction(function(kind, e) kinds[#kinds + 1] = kind .. "@" .. string.format("%g", e.position.x) end)
        drag = CS.enPointEventType.Drag
    )lua",
                 "cm");
    int clicks = 0;
    b->onClick.AddListener(engine::Unowned([&clicks] { ++clicks; }));
    engine::PointerEventData e = At(7.0f, 0.0f);
    // Each handler is called once, in the order enter, down, drag, up, click, exit. The expected
    // kinds follow that order and not the numeric one: 5, 1, 4, 2, 3, 6.
    b->OnPointerEnter(e);
    b->OnPointerDown(e);
    EXPECT_TRUE(b->IsPointerDown());
    b->OnDrag(e);
    b->OnPointerUp(e);
    b->OnPointerClick(e);
    b->OnPointerExit(e);
    // The press and the release add no click of their own; only OnPointerClick raises the button's
    // click event.
    EXPECT_EQ(clicks, 1) << "the click event of the button";
    std::vector<std::string> kinds;
    for (const lua::LuaRef& v : env.Global("kinds").Values())
        kinds.push_back(v.As<std::string>());
    // Each entry is the kind and the pointer's x, so "5@7" also shows that the event data reached
    // the script. The %g format writes 7.0 as 7.
    EXPECT_EQ(kinds, (std::vector<std::string>{"5@7", "1@7", "4@7", "2@7", "3@7", "6@7"}));
    // Scripts compare kinds with this enum, so its Drag has to equal the 4 that was sent for the
    // drag above.
    EXPECT_EQ(env.Global("drag").As<int>(), 4);
    b->EventAction({});
    b->OnPointerDown(e);
    // After the empty action one more press is sent, and the script's list must still hold the six
    // earlier entries.
    EXPECT_EQ(env.DoString("return #kinds", "n")[0].As<int>(), 6);
}

TEST_F(ButtonsTest, ScaleAnimButtonReleaseRestartsTheBigSmallPulse) {
    GameObject* go = Object("Pulse");
    auto* b = go->AddComponent<ScaleAnimButton>();
    go->AddComponent<BigSmall>();
    Frames(5);
    engine::PointerEventData e = At(200.0f, 100.0f);
    b->OnPointerDown(e);
    Frames(5);
    // Read before the release, because OnPointerUp puts the scale back to 1 within the call. The
    // check at the end that it was below 1 shows that the press had really shrunk the button while
    // the pulse component was present.
    const float pressed = Scale(b).x;
    b->OnPointerUp(e);
    EXPECT_EQ(Scale(b), Vector3::One()) << "the pulse restarts from 1";
    Frames(10);
    // A scale above 1 can only come from the pulse here, as this button shrinks on a press and
    // rests at 1.
    EXPECT_GT(Scale(b).x, 1.0f);
    EXPECT_LT(pressed, 1.0f);
}

class ButtonIntervalTest : public ButtonsTest {
protected:
    ButtonIntervalTest() {
        element = Object("Interval");
        own = element->AddComponent<engine::Image>();
        engine::RectTransform* child =
            Element("Child", {10, 10}, {0.5f, 0.5f}, {0, 0}, element->GetTransform());
        childImage = child->GetGameObject()->AddComponent<engine::Image>();
        engine::RectTransform* hidden =
            Element("Hidden", {10, 10}, {0.5f, 0.5f}, {0, 0}, element->GetTransform());
        hiddenImage = hidden->GetGameObject()->AddComponent<engine::Image>();
        // Deactivated before the interval is added and never activated again, so its image stands
        // for graphics that a pause has to leave alone.
        hidden->GetGameObject()->SetActive(false);
        interval = ButtonInterval::AddInterval(element, 1.0f);
    }
    // The order is the element's own image, the active child, then the hidden child; the expected
    // lists below read in that order.
    std::vector<bool> Targets() const {
        return {own->RaycastTarget(), childImage->RaycastTarget(), hiddenImage->RaycastTarget()};
    }

    GameObject* element = nullptr;
    engine::Image* own = nullptr;
    engine::Image* childImage = nullptr;
    engine::Image* hiddenImage = nullptr;
    ButtonInterval* interval = nullptr;
};

TEST_F(ButtonIntervalTest, AClickLetsPointersThroughForOneSecondOfGameTime) {
    // Adding an interval twice must return the existing component, otherwise one click would start
    // two pauses on the same graphics.
    EXPECT_EQ(ButtonInterval::AddInterval(element, 1.0f), interval);
    int entries = 0;
    interval->triggers.emplace_back();
    interval->triggers.back().eventID = engine::EventTriggerType::PointerClick;
    interval->triggers.back().callback.AddListener(
        engine::Unowned([&entries](engine::BaseEventData&) { ++entries; }));
    engine::PointerEventData e = At(200.0f, 100.0f);
    interval->OnPointerClick(e);
    EXPECT_EQ(entries, 1) << "the trigger entries run first";
    EXPECT_EQ(Targets(), (std::vector<bool>{false, false, true})) << "the inactive child is not touched";
    element->SetActive(false);  // the pause goes on without its element
    // 49 frames of 0.02 s make 0.98 s, just short of the pause. The two frames after that bring it
    // to 1.02 s, which leaves room for rounding in the summed frame times.
    Frames(49);
    EXPECT_EQ(Targets(), (std::vector<bool>{false, false, true}));
    Frames(2);
    EXPECT_EQ(Targets(), (std::vector<bool>{true, true, true}));
}

TEST_F(ButtonIntervalTest, AtTimeScaleZeroThePauseNeverEnds) {
    engine::Time::SetTimeScale(0.0f);
    engine::PointerEventData e = At(200.0f, 100.0f);
    interval->OnPointerClick(e);
    // 200 frames would be 4 s of unscaled time, four times the pause, so a timer that ignored the
    // time scale would have ended it by now.
    Frames(200);
    EXPECT_EQ(Targets(), (std::vector<bool>{false, false, true}));
    engine::Time::SetTimeScale(1.0f);
    // The whole second is still to run once time moves again: 51 frames give 1.02 s, and the
    // frozen frames have counted for nothing.
    Frames(51);
    EXPECT_EQ(Targets(), (std::vector<bool>{true, true, true}));
}

TEST_F(ButtonIntervalTest, AGraphicDestroyedDuringThePauseIsSkipped) {
    engine::PointerEventData e = At(200.0f, 100.0f);
    interval->OnPointerClick(e);
    // The child's image was switched off by the click and is gone when the pause ends after 1 s.
    // The 60 frames cover 1.2 s, and the element's own image must still be switched back on.
    engine::Destroy(childImage->GetGameObject());
    Frames(60);
    EXPECT_TRUE(own->RaycastTarget());
}

// ---- tap receivers ---------------------------------------------------------------------------

inline bool& TapEntryActive() {
    // The environment setup registered below stays for the whole run, so this flag limits it to
    // the tap tests; other tests then do not get the recording message manager.
    static bool active = false;
    return active;
}

// The idle battle's manager exists or not.
struct HangUp : ITroopFlowLinks {
    bool HasHangUpManager() const override { return present; }
    bool present = true;
};

class TapReceiverTest : public ButtonsTest {
protected:
    TapReceiverTest() {
        // The initializer of a function-local static runs once, so the setup is added a single
        // time however many tests construct this fixture.
        static const bool once = [] {
            ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) {
                if (!TapEntryActive()) return;
                env.Binder()
                    .Class<engine::Vector2>()
                    .Field("x", &engine::Vector2::x)
                    .Field("y", &engine::Vector2::y);
                env.Binder()
                    .Class<engine::Vector3>()
                    .Field("x", &engine::Vector3::x)
                    .Field("y", &engine::Vector3::y);
                // Lua's require calls a function found in package.preload instead of searching for
                // a file, so this one stands in for the entry script. It writes each message as
                // id(x,y), for example Mouse_Click(10,20), and that works for Vector2 and Vector3
                // alike because both are bound with x and y.
                env.DoString(R"lua(package.preload['Common/entry'] = function()
                    heard = {}
                    MessageManager = { FireMessage = function(id, args)
                        heard[#heard + 1] = id .. "(" .. string.format("%g,%g", args[1].x, args[1].y) .. ")"
                    end }
                end)lua",
                             "tap entry");
            });
            return true;
        }();
        (void)once;
        engine::Input::Reset();
        // The flag has to be up before Init, or the setup would return early and the environment
        // would have no list of heard messages.
        TapEntryActive() = true;
        ZluaMgr::Instance().Init();
        BattleLinks::SetTroopFlow(hangUp);
        platform = engine::Application::Platform();
    }
    ~TapReceiverTest() override {
        // The recording hook captures this fixture, so it must be cleared before the fixture goes.
        // The slot is null in tests that did not call RecordEffects.
        if (effectSlot) effectSlot->Clear();
        TapEntryActive() = false;
        BattleLinks::SetTroopFlow(nullptr);
        engine::Application::SetPlatform(platform);
        engine::Input::Reset();
    }
    // Reading also empties the script's list, so each call returns only the messages fired since
    // the one before.
    std::vector<std::string> Heard() {
        lua::LuaEnv& env = *ZluaMgr::Instance().LuaEnv();
        std::vector<std::string> out;
        for (const lua::LuaRef& v : env.Global("heard").Values())
            out.push_back(v.As<std::string>());
        env.DoString("heard = {}", "clear");
        return out;
    }
    // Each effect is recorded as id:caster:target, with "-" for a missing transform, so
    // "500012:FxBox:FxBox" means the effect was shown on the container for both roles. The list is
    // not emptied between checks.
    void RecordEffects() {
        effectSlot = Rw::Patch::Registry::Instance().Find("EffectMgr", "ShowEffect");
        ASSERT_NE(effectSlot, nullptr);
        effectSlot->Set<void(EffectMgr*, std::int32_t, engine::Transform*, engine::Transform*,
                             const EffectMgr::EffectCallback&)>(
            [this](EffectMgr*, std::int32_t id, engine::Transform* caster, engine::Transform* target,
                   const EffectMgr::EffectCallback&) {
                effects.push_back(std::to_string(id) + ":" +
                                  std::string(caster ? caster->GetGameObject()->Name() : "-") + ":" +
                                  std::string(target ? target->GetGameObject()->Name() : "-"));
            });
    }
    static engine::Touch Finger(int id, Vector2 at, engine::TouchPhase phase) {
        engine::Touch t;
        t.fingerId = id;
        t.position = at;
        t.phase = phase;
        return t;
    }
    // One call is one frame: the touches are queued and the frame that reads them runs at once. A
    // finger that stays down therefore has to be listed again in each call.
    void Touches(std::vector<engine::Touch> touches) {
        engine::Input::QueueTouches(std::move(touches));
        player.RunFrame();
    }

    // The fixture keeps its own pointer so that a test can switch present off after the object has
    // been handed to BattleLinks.
    std::shared_ptr<HangUp> hangUp = std::make_shared<HangUp>();
    engine::RuntimePlatform platform{};
    Rw::Patch::SlotBase* effectSlot = nullptr;
    std::vector<std::string> effects;
};

TEST_F(TapReceiverTest, TypeTwoFiresOnceWhenTheLastOfTwoFingersLifts) {
    using P = engine::TouchPhase;
    auto* receiver = GameObject::Create("Receiver")->AddComponent<ClickReceiver>();
    EXPECT_EQ(ClickReceiver::instance.Get(), receiver);
    receiver->eventName = "TouchEnd";
    receiver->clickType = 2;
    engine::Input::SetMousePosition({5, 6, 0});
    Touches({Finger(0, {10, 10}, P::Began), Finger(1, {50, 50}, P::Began)});
    Touches({Finger(0, {12, 10}, P::Moved), Finger(1, {50, 50}, P::Stationary)});
    // The ended finger is still listed in this frame, so the touch count is 2, and the next frame
    // still counts 1. The receiver waits for a count of 0, not for an ended phase.
    Touches({Finger(0, {12, 10}, P::Ended), Finger(1, {50, 50}, P::Stationary)});
    EXPECT_TRUE(Heard().empty());
    Touches({Finger(1, {50, 50}, P::Ended)});
    EXPECT_TRUE(Heard().empty()) << "one finger is still reported in its last frame";
    // No touches are queued, so this is the first frame with a count of 0, and the receiver fires
    // in it.
    player.RunFrame();
    const std::vector<std::string> heard = Heard();
    ASSERT_EQ(heard.size(), 1u);
    // rfind with position 0 tests for a prefix. Only the message name is checked and the
    // coordinates are left open.
    EXPECT_EQ(heard[0].rfind("TouchEnd(", 0), 0u);
    // The flag was lowered when the message fired, so further frames without touches must stay
    // silent.
    Frames(3);
    EXPECT_TRUE(Heard().empty());
}

TEST_F(TapReceiverTest, TypeOneFiresWhenTheFirstTouchBeginsAndNothingWithoutAName) {
    using P = engine::TouchPhase;
    auto* receiver = GameObject::Create("Receiver")->AddComponent<ClickReceiver>();
    receiver->eventName = "TouchStart";
    Touches({Finger(0, {10, 10}, P::Began)});
    // The second finger begins while the receiver's flag is already up, so it adds no message; the
    // default type 1 has fired for the first finger only.
    Touches({Finger(0, {10, 10}, P::Stationary), Finger(1, {30, 30}, P::Began)});
    Touches({Finger(0, {10, 10}, P::Ended), Finger(1, {30, 30}, P::Ended)});
    // This frame without touches lowers the flag. Without it the touch further down would count as
    // part of the old press.
    player.RunFrame();
    EXPECT_EQ(Heard().size(), 1u);
    receiver->eventName.clear();
    Touches({Finger(0, {10, 10}, P::Began)});
    EXPECT_TRUE(Heard().empty());
    // An empty name stops only the message: the press is still tracked, which gives the disabling
    // below a raised flag to clear.
    EXPECT_TRUE(receiver->_isClickDown);
    receiver->SetEnabled(false);
    EXPECT_FALSE(receiver->_isClickDown);
}

TEST_F(TapReceiverTest, EveryTapOfAFrameShowsAnEffectAndFiresMouseClick) {
    using P = engine::TouchPhase;
    RecordEffects();
    // The platform decides which input is read, so touches are seen only once a mobile one is set;
    // the fixture's destructor puts the old one back.
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    engine::RectTransform* container = Element("FxBox", {500, 500}, {0.5f, 0.5f}, {250, 250});
    engine::RectTransform* child =
        Element("FxChild", {10, 10}, {0.5f, 0.5f}, {40, 40}, container->GetTransform());
    auto* fx = GameObject::Create("Fx")->AddComponent<CreatClickEffect>();
    fx->fxContainer = container;
    fx->fxchildContainer = child;
    // Three touches beginning in one frame must give three effects and three messages, in the
    // order of the touches, which a check of the first touch alone would miss.
    Touches({Finger(0, {10, 20}, P::Began), Finger(1, {30, 40}, P::Began), Finger(2, {50, 60}, P::Began)});
    EXPECT_EQ(effects, (std::vector<std::string>(3, "500012:FxBox:FxBox")));
    EXPECT_EQ(Heard(),
              (std::vector<std::string>{"Mouse_Click(10,20)", "Mouse_Click(30,40)", "Mouse_Click(50,60)"}));
    EXPECT_EQ(child->AnchoredPosition3D(), Vector3::Zero()) << "no camera: the local point is zero";
    Touches(
        {Finger(0, {10, 20}, P::Stationary), Finger(1, {30, 40}, P::Ended), Finger(3, {70, 80}, P::Began)});
    // The effects add up over both frames, three and then one, while Heard was emptied by the
    // earlier check and so holds just the new tap.
    EXPECT_EQ(effects.size(), 4u) << "only touches that began this frame";
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Mouse_Click(70,80)"}));
}

TEST_F(TapReceiverTest, WithoutTheIdleBattleManagerNoEffectAndNoMessage) {
    using P = engine::TouchPhase;
    RecordEffects();
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    // Platform and touch are set up as for a tap that works, so the missing manager is the only
    // reason for the silence.
    hangUp->present = false;
    auto* fx = GameObject::Create("Fx")->AddComponent<CreatClickEffect>();
    fx->fxContainer = Element("FxBox", {500, 500}, {0.5f, 0.5f}, {250, 250});
    Touches({Finger(0, {10, 20}, P::Began)});
    EXPECT_TRUE(effects.empty());
    EXPECT_TRUE(Heard().empty());
}

TEST_F(TapReceiverTest, OffMobileThePrimaryMouseButtonTaps) {
    RecordEffects();
    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    auto* fx = GameObject::Create("Fx")->AddComponent<CreatClickEffect>();
    // The child container is left unset, which skips only the step that moves it; the effect is
    // still shown on the container.
    fx->fxContainer = Element("FxBox", {500, 500}, {0.5f, 0.5f}, {250, 250});
    engine::Input::QueueMouse(1, {7, 8, 0});
    player.RunFrame();
    // The same button state again keeps the button held, and GetMouseButtonDown reports only the
    // frame of the press, so the counts stay at one.
    engine::Input::QueueMouse(1, {7, 8, 0});
    player.RunFrame();  // held, not pressed again
    EXPECT_EQ(effects.size(), 1u);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Mouse_Click(7,8)"}));
}

// A script that reaches a control as a component (GetComponent, a widget's slot) sees the control's
// own members.
TEST_F(ButtonsTest, AControlHandedToScriptsAsAComponentShowsItsOwnMembers) {
    auto* scale = Object("AsComponent")->AddComponent<ScaleAnimButton>();
    // Set to true, which is not what a fresh button or a failed lookup would be expected to give,
    // so the script must have read the real member.
    scale->isBigAnim = true;
    auto* noDrag = Object("AsComponentToo")->AddComponent<NoDragButton>();
    // The cast leaves only the base type visible to the binding, so the members can be found only
    // if the object's actual class is looked up at run time.
    env.SetGlobal("scale", static_cast<engine::Component*>(scale));
    env.SetGlobal("noDrag", static_cast<engine::Component*>(noDrag));
    const auto answers = env.DoString("return scale.isBigAnim, noDrag.mIsDrag", "members");
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(answers[0].As<bool>());
    EXPECT_FALSE(answers[1].As<bool>());
}

}  // namespace
}  // namespace input_test
