/*
 * Checks a single window's own life: requests held until its start, the preload hide, sub windows,
 * notifications, the shrinking close and the wait of its guides. Most lifecycle tests use Loose,
 * which adds a recording window to an inactive object, so that flags can be set before activation
 * lets the next frame start it. Tests that need stacking or closing write templates and open them
 * through the manager instead. A frame advances the time by 0.05 s, and starts, delayed hides and
 * waits depend on frames being run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/messages.h"
#include "platform/ui/rect_transform.h"
#include "script/zlua_mgr.h"
#include "ui/framework/ui_links.h"
#include "ui/framework/windows/tests/window_fixture.h"

namespace {

using window_test::Log;
using window_test::RecordingWindow;

class WindowBaseTest : public window_test::WindowFixture {
protected:
    // A window on an inactive object of its own, started once activated.
    RecordingWindow* Loose(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        // Must precede AddComponent: on an active object the window would awake at once, before
        // the test could set its flags.
        go->SetActive(false);
        auto* w = go->AddComponent<RecordingWindow>();
        return w;
    }
};

class NotifyHearer : public engine::MonoBehaviour, public engine::IMessageReceiver {
public:
    bool OnMessage(std::string_view name) override {
        heard.emplace_back(name);
        return true;
    }
    std::vector<std::string> heard;
};

class GuideIds : public engine::MonoBehaviour, public IGuideCollect {
public:
    std::string getCollectIds() const override { return ids; }
    std::string ids;
};

TEST_F(WindowBaseTest, RequestsMadeBeforeTheStartAreCarriedOutInTheStartStep) {
    MakeScene();
    RecordingWindow* closed = Loose("Closed");
    closed->CancelAndClose = true;
    RecordingWindow* canceled = Loose("Canceled");
    canceled->Canceled = true;
    closed->GetGameObject()->SetActive(true);
    canceled->GetGameObject()->SetActive(true);
    player.RunFrame();
    // The start step opens and activates first and then acts on the request, so even a canceled
    // window has seen OnOpen. CancelAndClose differs from Canceled by the final OnClose.
    EXPECT_EQ(closed->Calls(), (Log{"OnOpen", "OnActive", "OnDeactive", "OnClose"}));
    EXPECT_EQ(canceled->Calls(), (Log{"OnOpen", "OnActive", "OnDeactive"}));
    EXPECT_TRUE(closed->Started && closed->Closed && !closed->Actived);
    EXPECT_TRUE(canceled->Started && !canceled->Closed && !canceled->Actived);
}

TEST_F(WindowBaseTest, APreloadedWindowHidesAFrameAfterItsStartUnlessOpenedInThatFrame) {
    MakeScene();
    RecordingWindow* hidden = Loose("Hidden");
    hidden->SetIsPreLoad(true);
    hidden->GetGameObject()->SetActive(true);
    player.RunFrame();
    EXPECT_TRUE(hidden->Started);
    EXPECT_TRUE(hidden->GetGameObject()->ActiveSelf()) << "still shown in the frame of its start";
    player.RunFrame();
    EXPECT_FALSE(hidden->GetGameObject()->ActiveSelf());
    EXPECT_EQ(hidden->Calls(), Log{}) << "neither opened nor activated";

    RecordingWindow* kept = Loose("Kept");
    kept->SetIsPreLoad(true);
    kept->GetGameObject()->SetActive(true);
    player.RunFrame();
    kept->OnOpen({});  // opened in that frame: the hide is stopped
    // One more frame than the hide needed above; still being active shows that the hide was
    // stopped and is not just late.
    player.RunFrames(2);
    EXPECT_TRUE(kept->GetGameObject()->ActiveSelf());
}

TEST_F(WindowBaseTest, ThePreloadFlagCascadesDownTheSubWindows) {
    MakeScene();
    RecordingWindow* top = Loose("Top");
    RecordingWindow* mid = Loose("Mid");
    RecordingWindow* leaf = Loose("Leaf");
    top->AddSubWindow(mid);
    mid->AddSubWindow(leaf);
    // Set after the links are made: the flag goes from the top through the middle window to the
    // leaf, two levels down.
    top->SetIsPreLoad(true);
    EXPECT_TRUE(mid->IsPreLoad() && leaf->IsPreLoad());
    EXPECT_EQ(mid->ParentWindow(), top);
    top->AddSubWindow(mid);
    EXPECT_EQ(top->GetSubWindowCount(), 1) << "no duplicates";
}

TEST_F(WindowBaseTest, LifecycleMessagesReachTheNotifyObjectsByName) {
    MakeScene();
    RecordingWindow* w = Loose("W");
    engine::GameObject* listener = engine::GameObject::Create("Listener");
    auto* hearer = listener->AddComponent<NotifyHearer>();
    w->RegisterNotify(listener);
    // The second registration and the null are dropped, which leaves one entry; a duplicate would
    // make each name arrive twice below.
    w->RegisterNotify(listener);
    w->RegisterNotify(nullptr);
    EXPECT_EQ(w->NotifyObject.size(), 1u);
    w->GetGameObject()->SetActive(true);
    player.RunFrame();
    w->OnDeactive();
    w->OnClose();
    EXPECT_EQ(hearer->heard, (Log{"OnOpenWindow", "OnActiveWindow", "OnDeactiveWindow", "OnCloseWindow"}));
    w->UnregisterNotify(listener);
    // The listener is unregistered by now, so the count stays at the four names heard before.
    w->SetDeth();
    EXPECT_EQ(hearer->heard.size(), 4u);
}

TEST_F(WindowBaseTest, TheRealNameDropsEveryCloneSuffix) {
    // The suffix is removed wherever it stands, not just at the end: A(Clone)B(Clone) gives AB.
    EXPECT_EQ(WindowRealName("PromptWindow(Clone)(Clone)"), "PromptWindow");
    EXPECT_EQ(WindowRealName("A(Clone)B(Clone)"), "AB");
    EXPECT_EQ(WindowRealName("Plain"), "Plain");
    MakeScene();
    RecordingWindow* w = Loose("Prompt(Clone)(Clone)");
    w->GetGameObject()->SetActive(true);
    EXPECT_EQ(w->windowRealName, "Prompt");
}

TEST_F(WindowBaseTest, TweenScaleCloseTwiceStartsOnePairAndClosesOnce) {
    Template("Shrink", {{"OpenAnimation", 0}});
    MakeScene();
    player.RunFrame();
    WindowBase* w = Open("Shrink");
    player.RunFrame();
    int calls = 0;
    auto* rect = w->CachedRect.Get();
    ASSERT_NE(rect, nullptr);
    w->TweenScaleClose(rect, 100.0f, 50.0f, [&calls] { ++calls; });
    // The window is already closing, so this call is dropped along with its callback. Both
    // callbacks raise the same counter, so a second pair of tweens would show as 2.
    w->TweenScaleClose(rect, 100.0f, 50.0f, [&calls] { ++calls; });
    EXPECT_TRUE(w->isClosing);
    player.RunFrames(5);
    EXPECT_EQ(calls, 1);
    const auto heard = Heard();
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "Shrink.OnClose"), 1);
    EXPECT_TRUE(manager->OpenList().empty());
}

TEST_F(WindowBaseTest, GuidesStartOnlyForTheTopmostFullWindowWithinTwoSeconds) {
    ZluaMgr::Instance().Init();
    // Takes the place of the script object that shows guides: each call adds its id string to
    // shown.
    ZluaMgr::Instance().LoadString(R"(
        shown = {}
        YindaoMgr = { ShowQueueYindao = function(ids) shown[#shown + 1] = ids end })");
    // Calls are joined by semicolons and the ids within a call by commas: 21;11,12 is one call
    // with 21 and then one with 11,12.
    auto shown = [] {
        return ZluaMgr::Instance()
            .LuaEnv()
            ->DoString("return table.concat(shown, ';')", "shown")[0]
            .As<std::string>();
    };
    Template("GuideA");
    Template("GuideB");
    Template("GuideC");
    MakeScene();
    WindowBase* a = Open("GuideA");
    WindowBase* b = Open("GuideB");
    engine::GameObject* collectors = engine::GameObject::Create("Collectors");
    auto* first = collectors->AddComponent<GuideIds>();
    first->ids = "11";
    auto* second = collectors->AddComponent<GuideIds>();
    second->ids = "12";
    auto* third = collectors->AddComponent<GuideIds>();
    third->ids = "21";
    a->yindaoIds = {first, second};
    b->yindaoIds = {third};
    // A is enabled again under B: it waits.
    a->GetGameObject()->SetActive(false);
    a->GetGameObject()->SetActive(true);
    player.RunFrames(20);  // 1 s
    EXPECT_EQ(shown(), "");
    // B, the topmost full window, starts its guides at once when enabled.
    b->GetGameObject()->SetActive(false);
    b->GetGameObject()->SetActive(true);
    EXPECT_EQ(shown(), "21");
    // B closes within A's two seconds: A is topmost again and starts its guides.
    b->Close(false);
    // A was enabled 1 s ago, so its wait still runs and finds A uncovered.
    player.RunFrame();
    EXPECT_EQ(shown(), "21;11,12");

    // After two seconds of game time the wait has ended: uncovering starts nothing.
    WindowBase* c = Open("GuideC");
    a->GetGameObject()->SetActive(false);
    a->GetGameObject()->SetActive(true);
    // 41 frames of 0.05 s make 2.05 s, just past the limit, with C on top throughout.
    player.RunFrames(41);
    c->Close(false);
    player.RunFrames(2);
    EXPECT_EQ(shown(), "21;11,12");
}

}  // namespace
