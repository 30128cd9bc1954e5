/*
 * Drives the dialog manager and its two dialog kinds without a real scene, using small hand-built
 * templates. The fixture wires message and select templates into a manager, and the tests then ask
 * the manager for message dialogs or copy the select template themselves. Button presses travel
 * through a dialog's registered listener into one static event list, which the fixture empties
 * before each test. Expected values therefore describe one test's presses only, in the order they
 * were made.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "ui/controls/misc/dialog_manager.h"

namespace {

using Rw::Quix::Dialog;
using Rw::Quix::DialogManager;
using Rw::Quix::MessageDialog;
using Rw::Quix::SelectDialog;

// The listener is a plain function without a context argument, so its log has to live outside the
// fixture. The function-local static outlasts a single test, which is why the fixture constructor
// clears it.
std::vector<Dialog::Event>& Events() {
    static std::vector<Dialog::Event> events;
    return events;
}
void RecordEvent(Dialog::Event e) {
    Events().push_back(e);
}

// Builds a named child under root and returns the requested component on it. Passing false to
// SetParent keeps the child's local placement instead of its world placement.
template <class T>
T* DialogChild(engine::GameObject* root, const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->GetTransform()->SetParent(root->GetTransform(), false);
    return go->AddComponent<T>();
}

class DialogTest : public ::testing::Test {
protected:
    DialogTest() {
        Events().clear();
        engine::GameObject* messageRoot = engine::GameObject::Create("Message");
        messageRoot->SetActive(false);
        messageTemplate = messageRoot->AddComponent<MessageDialog>();
        messageTemplate->_title = DialogChild<engine::Text>(messageRoot, "title");
        messageTemplate->_desc = DialogChild<engine::Text>(messageRoot, "desc");
        messageTemplate->_close = DialogChild<engine::Button>(messageRoot, "close");
        messageTemplate->btn = DialogChild<engine::Button>(messageRoot, "ok");
        engine::GameObject* selectRoot = engine::GameObject::Create("Select");
        selectRoot->SetActive(false);
        selectTemplate = selectRoot->AddComponent<SelectDialog>();
        selectTemplate->_desc = DialogChild<engine::Text>(selectRoot, "desc");
        selectTemplate->_close = DialogChild<engine::Button>(selectRoot, "close");
        selectTemplate->btn_ok = DialogChild<engine::Button>(selectRoot, "ok");
        selectTemplate->btn_cancel = DialogChild<engine::Button>(selectRoot, "cancel");
        engine::GameObject* managerObject = engine::GameObject::Create("Dialogs");
        // The manager's object stays inactive until both templates are assigned, so code that runs
        // on activation finds message and select already set. Activating it before the assignments
        // would break that order.
        managerObject->SetActive(false);
        manager = managerObject->AddComponent<DialogManager>();
        manager->message = messageTemplate;
        manager->select = selectTemplate;
        managerObject->SetActive(true);
    }

    // Declared first, so the player exists before the constructor body creates objects and is
    // destroyed after the log capture.
    engine::Player player;
    engine::LogCapture capture;
    MessageDialog* messageTemplate = nullptr;
    SelectDialog* selectTemplate = nullptr;
    DialogManager* manager = nullptr;
};

TEST_F(DialogTest, ShowSetsTheTitleAndKeepsTheDescriptionWhenNoneIsGiven) {
    MessageDialog* d = manager->ShowMessageDialog();
    ASSERT_NE(d, nullptr);
    EXPECT_NE(d, messageTemplate);
    d->Show("Title", "Body");
    // A std::nullopt description means "leave it alone", so Body from the first call survives
    // while the title changes.
    d->Show("Other", std::nullopt);
    EXPECT_EQ(d->_title->text(), "Other");
    EXPECT_EQ(d->_desc->text(), "Body");
    EXPECT_EQ(messageTemplate->_title->text(), "") << "the copy's own labels";
}

TEST_F(DialogTest, TheButtonsFireTheirEventsAndNothingClosesTheDialog) {
    engine::GameObject* selectObject = engine::Instantiate(selectTemplate->GetGameObject());
    auto* d = selectObject->GetComponent<SelectDialog>();
    // The copy is retargeted from its template while still inactive, and only then activated. The
    // presses below go through the copy's own button fields.
    d->RetargetFrom(*selectTemplate);
    selectObject->SetActive(true);
    d->_close->Press();
    EXPECT_TRUE(Events().empty()) << "no listener: nothing happens";
    EXPECT_TRUE(selectObject->ActiveSelf());
    d->Regiest(&RecordEvent);
    d->_close->Press();
    d->btn_ok->Press();
    d->btn_cancel->Press();
    EXPECT_EQ(Events(),
              (std::vector<Dialog::Event>{Dialog::Event::Close, Dialog::Event::OK, Dialog::Event::Cancel}));
    EXPECT_TRUE(selectObject->ActiveSelf());
    // Removal takes the same function that was registered. The OK press after it adds nothing, so
    // the count stays at the three events recorded above.
    d->Remove(&RecordEvent);
    d->btn_ok->Press();
    EXPECT_EQ(Events().size(), 3u);
}

TEST_F(DialogTest, TheThirdDialogIsANewCopyAndAHiddenOneIsHandedOutAgain) {
    MessageDialog* first = manager->ShowMessageDialog();
    MessageDialog* second = manager->ShowMessageDialog();
    // No dialog is hidden between these three calls, so none is free for reuse and each call has
    // to return a different object.
    MessageDialog* third = manager->ShowMessageDialog();
    EXPECT_NE(first, second);
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    EXPECT_TRUE(third->GetGameObject()->ActiveSelf());

    // Taking one back hides it and drops its listeners; the next Show reuses it.
    second->Regiest(&RecordEvent);
    manager->HideMessageDialog(second);
    EXPECT_FALSE(second->GetGameObject()->ActiveSelf());
    MessageDialog* again = manager->ShowMessageDialog();
    EXPECT_EQ(again, second);
    EXPECT_TRUE(again->GetGameObject()->ActiveSelf());
    again->btn->Press();
    EXPECT_TRUE(Events().empty()) << "the old listener is gone";
    again->Regiest(&RecordEvent);
    again->btn->Press();
    EXPECT_EQ(Events(), (std::vector<Dialog::Event>{Dialog::Event::OK}));

    manager->HideMessageDialog(again);
    manager->HideMessageDialog(again);
    // The capture has been running since the fixture was built, so a count of exactly one also
    // shows that the earlier hides logged no error.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u) << "a second hide is reported";
    // C++ leaves the order of these two calls open, but the inequality holds either way: one may
    // reuse the hidden dialog, the other must then return something else.
    EXPECT_NE(manager->ShowMessageDialog(), manager->ShowMessageDialog()) << "never handed out twice";
}

}  // namespace
