// UI listener lists and the controls that call them: order, removal (also during a call),
// a throwing listener, buttons that are not clickable, copies, and input field edits.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/base/debug_log.h"
#include "platform/base/event.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/testing/lifecycle_tracer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/input_field.h"

namespace engine::testing {
namespace {

using Calls = std::vector<std::string>;

TEST(EventTest, CallsListenersInOrderAndRemovesById) {
    // Invoke(1) reaches both listeners, a is gone before Invoke(2), and Invoke(3) finds an empty
    // list, which leaves exactly a1, b1, b2.
    Event<int> event;
    Calls calls;
    const ListenerId a =
        event.AddListener(engine::Unowned([&](int v) { calls.push_back("a" + std::to_string(v)); }));
    event.AddListener(engine::Unowned([&](int v) { calls.push_back("b" + std::to_string(v)); }));
    // A null listener is refused: it yields id 0 and is not counted, so the count below stays at
    // 2.
    EXPECT_EQ(event.AddListener(nullptr), 0u);
    EXPECT_EQ(event.ListenerCount(), 2);

    event.Invoke(1);
    EXPECT_TRUE(event.RemoveListener(a));
    EXPECT_FALSE(event.RemoveListener(a));
    event.Invoke(2);
    event.RemoveAllListeners();
    event.Invoke(3);
    EXPECT_EQ(calls, (Calls{"a1", "b1", "b2"}));
}

TEST(EventTest, ChangesDuringACall) {
    Event<> event;
    Calls calls;
    // Declared before the first lambda, which captures it by reference, and filled in once the
    // second listener is registered. The listener reads it only when invoked, so it sees the real
    // id and not 0.
    ListenerId second = 0;
    event.AddListener(engine::Unowned([&] {
        calls.push_back("first");
        event.RemoveListener(second);  // not called any more, also in this call
        event.AddListener(engine::Unowned([&] { calls.push_back("added"); }));  // from the next call on
    }));
    second = event.AddListener(engine::Unowned([&] { calls.push_back("second"); }));
    event.Invoke();
    EXPECT_EQ(calls, (Calls{"first"}));
    calls.clear();
    // In this second call "first" registers another copy of "added", which again has to wait. So
    // "added" shows up once here, although the event holds it twice afterwards.
    event.Invoke();
    EXPECT_EQ(calls, (Calls{"first", "added"}));
}

// Unlike removal by id, this drops the running listener as well; the call must end cleanly after
// "first" and leave the count at 0.
TEST(EventTest, ClearingDuringACallStopsTheRest) {
    Event<> event;
    Calls calls;
    event.AddListener(engine::Unowned([&] {
        calls.push_back("first");
        event.RemoveAllListeners();
    }));
    event.AddListener(engine::Unowned([&] { calls.push_back("second"); }));
    event.Invoke();
    EXPECT_EQ(calls, (Calls{"first"}));
    EXPECT_EQ(event.ListenerCount(), 0);
}

TEST(EventTest, ReplacingTheEventDuringACallStopsTheOldListeners) {
    Event<> event;
    Calls calls;
    event.AddListener(engine::Unowned([&] {
        calls.push_back("first");
        // The assignment happens while Invoke on this same object is still running, so the call
        // has to cope with losing the list it started with.
        event = Event<>{};
    }));
    event.AddListener(engine::Unowned([&] { calls.push_back("second"); }));
    event.Invoke();
    EXPECT_EQ(calls, (Calls{"first"}));
}

TEST(EventTest, AThrowingListenerIsLoggedAndTheOthersRun) {
    Event<> event;
    Calls calls;
    event.AddListener([] { throw std::runtime_error("listener broke"); });
    event.AddListener(engine::Unowned([&] { calls.push_back("after"); }));
    // The capture must exist before Invoke, because the message counted below is logged during
    // that call. The exception itself must not leave Invoke, or the test would fail there.
    LogCapture log;
    event.Invoke();
    EXPECT_EQ(calls, (Calls{"after"}));
    EXPECT_EQ(log.CountContaining(LogLevel::Exception, "listener broke"), 1u);
}

TEST(EventTest, ACopyStartsWithoutListeners) {
    Event<> event;
    int calls = 0;
    event.AddListener(engine::Unowned([&] { ++calls; }));
    // Copying takes no listeners over and takes none away: the copy calls nothing, while the
    // original still raises calls to 1.
    Event<> copy = event;
    copy.Invoke();
    EXPECT_EQ(copy.ListenerCount(), 0);
    EXPECT_EQ(calls, 0);
    event.Invoke();
    EXPECT_EQ(calls, 1);
}

// Fixture for the button tests and also for the input field tests below, which use no button.
class ButtonTest : public PlayerTest {
protected:
    Button* MakeButton(const char* name = "Button") {
        return GameObject::Create(name)->AddComponent<Button>();
    }
};

TEST_F(ButtonTest, PressCallsTheClickListeners) {
    Button* button = MakeButton();
    int clicks = 0;
    button->onClick.AddListener(engine::Unowned([&] { ++clicks; }));
    EXPECT_TRUE(button->Press());
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, NotClickableWhenOffOrBlocked) {
    Button* button = MakeButton();
    GameObject* panel = GameObject::Create("Panel");
    // The button sits under the panel so that the panel's active state and its canvas group can
    // block it from above.
    button->GetTransform()->SetParent(panel->GetTransform(), false);
    int clicks = 0;
    button->onClick.AddListener(engine::Unowned([&] { ++clicks; }));

    // Each block is tested alone and undone before the next one, so a refused Press has a single
    // cause.
    button->SetInteractable(false);
    EXPECT_FALSE(button->Press());
    button->SetInteractable(true);

    button->SetEnabled(false);
    EXPECT_FALSE(button->Press());
    button->SetEnabled(true);

    panel->SetActive(false);
    EXPECT_FALSE(button->Press());
    panel->SetActive(true);

    // This block stays in place: the last Press has to succeed in spite of it.
    CanvasGroup* group = panel->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_FALSE(button->Press());
    // A group on the button that ignores its parents frees it again.
    CanvasGroup* own = button->GetGameObject()->AddComponent<CanvasGroup>();
    own->SetIgnoreParentGroups(true);
    EXPECT_TRUE(button->Press());
    // One click in all: the four refused presses must not have reached the listener.
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ButtonDestroyedByItsOwnListener) {
    Button* button = MakeButton();
    int later = 0;
    // The pointer is captured by value and the object is destroyed in the middle of Press. After
    // that the test reads only its own counter and no longer touches the button.
    button->onClick.AddListener(engine::Unowned([button] { DestroyImmediate(button->GetGameObject()); }));
    button->onClick.AddListener(engine::Unowned([&] { ++later; }));
    button->Press();
    EXPECT_EQ(later, 0);  // its listeners went with it
}

TEST_F(ButtonTest, AClonedButtonHasNoneOfTheListeners) {
    Button* button = MakeButton();
    int clicks = 0;
    button->onClick.AddListener(engine::Unowned([&] { ++clicks; }));
    // Instantiate is given the component and returns the matching component of the clone, whose
    // event starts empty just as a copied event does.
    Button* copy = Instantiate(button);
    ASSERT_NE(copy, button);
    EXPECT_EQ(copy->onClick.ListenerCount(), 0);
    copy->Press();
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, InputFieldReportsChangesAndTheEndOfAnEdit) {
    InputField* field = GameObject::Create("Input")->AddComponent<InputField>();
    Calls calls;
    field->onValueChanged.AddListener(
        engine::Unowned([&](const std::string& text) { calls.push_back("changed:" + text); }));
    field->onEndEdit.AddListener(
        engine::Unowned([&](const std::string& text) { calls.push_back("end:" + text); }));
    field->SetText("名字");
    field->SetText("名字");  // no change, no call
    // Stores the text silently, so the next report is the one from EndEdit, which passes the text
    // held at that moment.
    field->SetTextWithoutNotify("quiet");
    field->EndEdit();
    EXPECT_EQ(calls, (Calls{"changed:名字", "end:quiet"}));
    EXPECT_EQ(field->Text(), "quiet");
}

// The listener calls back into the setter. "abcdef" has 6 bytes, so it sets "abc", which reports
// again; 3 is not above 3, so the recursion stops there. The shorter text must still be in place
// when the outer SetText returns.
TEST_F(ButtonTest, InputFieldListenerMaySetTheTextAgain) {
    InputField* field = GameObject::Create("Input")->AddComponent<InputField>();
    Calls calls;
    field->onValueChanged.AddListener(engine::Unowned([&](const std::string& text) {
        calls.push_back(text);
        if (text.size() > 3) field->SetText(text.substr(0, 3));
    }));
    field->SetText("abcdef");
    EXPECT_EQ(calls, (Calls{"abcdef", "abc"}));
    EXPECT_EQ(field->Text(), "abc");
}

}  // namespace
}  // namespace engine::testing
