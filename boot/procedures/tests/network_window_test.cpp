/*
 * Checks the network dialog through its queue of waiting actions. Show adds an action and reveals
 * the panel; a press, or OkClick called directly, runs the queued actions in order, empties the
 * queue and hides the panel. Close only hides, so its actions wait for the next click. Each action
 * appends to a journal string, which records both order and count.
 */
#include "boot/procedures/network_window.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"

namespace {

class NetworkWindowTest : public ::testing::Test {
protected:
    NetworkWindowTest() {
        engine::GameObject* root = engine::GameObject::Create("NetworkWindow");
        root->SetActive(false);  // its fields are set before it wakes, as in the template
        engine::GameObject* offset = engine::GameObject::Create("offset");
        // Starts hidden, so seeing it active later proves that Show revealed it.
        offset->SetActive(false);
        engine::GameObject* buttonGo = engine::GameObject::Create("okBtn");
        button = buttonGo->AddComponent<engine::Button>();
        caption = engine::GameObject::Create("okbtntext")->AddComponent<engine::Text>();
        message = engine::GameObject::Create("contentText")->AddComponent<engine::Text>();
        message->SetText("网络连接失败");
        window = root->AddComponent<NetworkWindow>();
        window->offset = offset;
        window->okBtn = button;
        window->okbtntext = caption;
        window->contentText = message;
        root->SetActive(true);
    }
    // As a member it is constructed before the constructor body runs, so the player exists when
    // the first object is created.
    engine::Player player;
    NetworkWindow* window = nullptr;
    engine::Button* button = nullptr;
    engine::Text* caption = nullptr;
    engine::Text* message = nullptr;
    // A letter for each action: "ab" means both ran once in that order, while a repeat would give
    // "abab".
    std::string journal;
};

TEST_F(NetworkWindowTest, TwoShowsBeforeOnePressRunBothOnceInOrder) {
    ASSERT_EQ(NetworkWindow::Instance(), window);
    window->Show([this] { journal += "a"; });
    window->Show([this] { journal += "b"; });
    EXPECT_TRUE(window->offset->ActiveSelf());
    EXPECT_EQ(caption->text(), "重试");
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(journal, "ab");
    EXPECT_FALSE(window->offset->ActiveSelf());
    window->OkClick();  // a second press does nothing
    EXPECT_EQ(journal, "ab");
}

TEST_F(NetworkWindowTest, CloseKeepsTheActionsAndShowKeepsTheDownloadMessage) {
    window->ShowDownLoad("下载新版本", "下载", [this] { journal += "d"; });
    EXPECT_TRUE(window->gotoDownLoad);
    EXPECT_EQ(message->text(), "下载新版本");
    // The action "d" is still queued after this, which is why the click at the end yields "ds" and
    // not just "s".
    window->Close();
    EXPECT_FALSE(window->offset->ActiveSelf());
    // A plain Show resets the caption and the download flag but leaves the message text alone, so
    // the download text is still on display.
    window->Show([this] { journal += "s"; });
    EXPECT_EQ(message->text(), "下载新版本");
    EXPECT_EQ(caption->text(), "重试");
    EXPECT_FALSE(window->gotoDownLoad);
    window->OkClick();
    EXPECT_EQ(journal, "ds");
}

TEST_F(NetworkWindowTest, AnActionAddedDuringThePassRunsInItAndAThrowIsLogged) {
    engine::LogCapture log;
    // Queued first on purpose: the actions behind it must still run after it throws.
    window->Show([] { throw std::runtime_error("retry failed"); });
    // This action queues another while the queue is being walked. The walk has to cope with the
    // list growing under it and still reach the new entry before it ends.
    window->Show([this] {
        journal += "1";
        window->Show([this] { journal += "2"; });
    });
    window->OkClick();
    EXPECT_EQ(journal, "12");
    EXPECT_EQ(log.CountContaining("retry failed"), 1u);
    // The action that threw is removed like the others, so it is not tried again on the next
    // press.
    EXPECT_TRUE(window->callbacks.empty());
}

TEST_F(NetworkWindowTest, TheSeamShowsTheInstance) {
    // Callers that know only the seam reach the same window, so the action added here runs on that
    // window's click.
    NetworkWindow::Seam()->Show([this] { journal += "x"; });
    window->OkClick();
    EXPECT_EQ(journal, "x");
}

}  // namespace
