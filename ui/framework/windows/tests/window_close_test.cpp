/*
 * Closes windows through the manager in various stackings and checks which window becomes current,
 * which ones are shown again and what happens to the closed object. The manager moves windows
 * between an open list, a sub-window list and a kept list, and the static mDestroyWindows decides
 * by name: a negative entry keeps a closed window for reopening, while without an entry it is
 * destroyed along with its cached template. A frame has to run after a close before a destroyed
 * object is really gone, and after an open before a fresh window has started.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/time.h"
#include "platform/tween/tween_manager.h"
#include "script/zlua_mgr.h"
#include "ui/framework/windows/tests/window_fixture.h"

namespace {

using window_test::Log;
using Names = std::vector<std::string>;

class WindowCloseTest : public window_test::WindowFixture {};

TEST_F(WindowCloseTest, ClosingDestroysByDefaultAndKeepsTheWindowsOfNegativeEntries) {
    Template("Gone", {{"IsFullWindow", false}});
    Template("Kept", {{"IsFullWindow", false}});
    MakeScene();
    // Gone has no entry and so takes the default, destruction.
    WindowManager::mDestroyWindows[N("Kept")] = -1;
    WindowBase* gone = Open("Gone");
    // The Ref turns false when the object is destroyed; the raw pointer could not be asked after
    // that.
    engine::Ref<engine::GameObject> goneObject(gone->GetGameObject());
    player.RunFrame();
    gone->Close(false);
    player.RunFrame();
    EXPECT_FALSE(goneObject) << "destroyed with its template handle";
    EXPECT_FALSE(WindowManager::WindowResCaches.contains(WindowManager::WindowTemplatePath(N("Gone"))));
    const int showsBefore = indicator->shows;
    EXPECT_NE(Open("Gone"), nullptr);
    EXPECT_GT(indicator->shows, showsBefore) << "loaded anew, with the busy indicator";

    WindowBase* kept = Open("Kept");
    player.RunFrame();
    kept->Close(false);
    EXPECT_FALSE(kept->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Ids(manager->KeptList()), Names{"Kept"});
    log->clear();
    EXPECT_EQ(Open("Kept"), kept) << "the same object again";
    // The kept object runs its open calls at once, without a frame, and the window it replaces is
    // deactivated last, after the new one is active.
    EXPECT_EQ(Heard(), (Log{"Kept.CheckAwake", "Kept.OnOpen", "Kept.OnActive", "Gone.OnDeactive"}));
    EXPECT_TRUE(manager->KeptList().empty());
}

TEST_F(WindowCloseTest, ClosingTheCurrentFullWindowUncoversDownToTheNextFullWindow) {
    Template("Base");
    Template("Under", {{"IsFullWindow", false}});
    Template("Cover");
    MakeScene();
    WindowBase* base = Open("Base");
    WindowBase* under = Open("Under");
    player.RunFrame();
    WindowBase* cover = Open("Cover");
    player.RunFrame();
    EXPECT_FALSE(under->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(base->GetGameObject()->ActiveSelf());
    log->clear();
    cover->Close(false);
    // The walk goes down from the closed window: Under is shown but is not a full window, so it
    // goes on to Base, which is one and ends it. The first one below, Under, becomes current.
    EXPECT_TRUE(under->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(base->GetGameObject()->ActiveSelf()) << "down to and including the next full window";
    EXPECT_EQ(WindowManager::GetCurrentWindow(), under);
    EXPECT_EQ(Heard().front(), "Cover.OnDeactive");
    EXPECT_NE(std::find(Heard().begin(), Heard().end(), "Under.OnActive"), Heard().end());
}

TEST_F(WindowCloseTest, ClosingACoveredWindowLeavesTheOneBelowCovered) {
    Template("Low", {{"IsFullWindow", false}});
    Template("Mid", {{"IsFullWindow", false}});
    Template("High");
    MakeScene();
    WindowBase* low = Open("Low");
    WindowBase* mid = Open("Mid");
    Open("High");
    player.RunFrame();
    ASSERT_FALSE(mid->GetGameObject()->ActiveSelf());
    mid->Close(false);
    // Low must stay hidden because High still covers it; showing whatever lies under a closed
    // window would bring it up beneath a full one.
    EXPECT_FALSE(low->GetGameObject()->ActiveSelf()) << "the window below takes the closing one's state";
}

TEST_F(WindowCloseTest, TheOnlyWindowClosedStaysCurrentAndALaterOpenOnlyMarksItCanceled) {
    Template("Only", {{"IsFullWindow", false}});
    Template("Next", {{"IsFullWindow", false}});
    MakeScene();
    WindowManager::mDestroyWindows[N("Only")] = -1;
    WindowBase* only = Open("Only");
    player.RunFrame();
    only->Close(false);
    EXPECT_EQ(WindowManager::GetCurrentWindow(), only) << "the last closed window stays current";
    log->clear();
    Open("Next");
    EXPECT_TRUE(only->Canceled);
    // The closed window was deactivated by its close and is not told twice. Next adds nothing
    // either, since its own calls wait for a frame.
    EXPECT_EQ(Heard(), Log{}) << "it is no longer active: nothing is deactivated";
}

TEST_F(WindowCloseTest, CloseByNameIgnoresInactiveWindowsAndTheBackStackShrinksByOne) {
    // Not a singleton, so the second Open makes another instance; IsCloseByReturn puts both on the
    // back stack.
    Template("Back", {{"IsFullWindow", false}, {"IsSingleton", false}, {"IsCloseByReturn", true}});
    MakeScene();
    WindowManager::mDestroyWindows[N("Back")] = -1;
    WindowBase* back = Open("Back");
    player.RunFrame();
    Open("Back");
    EXPECT_EQ(manager->BackStack().size(), 2u);
    EXPECT_TRUE(manager->IsCurrentOpenWindow(N("Back")));
    back->GetGameObject()->SetActive(false);
    // The name fits two instances. With back inactive the call leaves the stack at 2 and does not
    // move on to the other one; once back is active again, the same call takes one entry off, from
    // 2 to 1.
    WindowManager::CloseWindow(N("Back"));
    EXPECT_EQ(manager->BackStack().size(), 2u) << "an inactive window of the name is not closed";
    back->GetGameObject()->SetActive(true);
    WindowManager::CloseWindow(N("Back"));
    EXPECT_EQ(manager->BackStack().size(), 1u);
    EXPECT_EQ(manager->CurrentOpenWindow(), back);
}

// A window whose deactivation closes others: the close finds its place again after the callback,
// uncovers the window now below it, and never reads past the shrunk list.
TEST_F(WindowCloseTest, ClosingACurrentWindowWhoseCallbacksCloseOthers) {
    for (const char* name : {"A", "B", "C", "D"})
        Template(name, {{"IsFullWindow", false}});
    MakeScene();
    std::map<std::string, WindowBase*> w;
    for (const char* name : {"A", "B", "C", "D"}) {
        w[name] = Open(name);
        player.RunFrame();
    }
    // The names are copied into the hook because it outlives this call. It fires in the middle of
    // the window's own close, which is when the open list shrinks.
    auto closeOnDeactive = [this](WindowBase* window, Names names) {
        Rec(window)->onCall = [names, this](const std::string& call) {
            if (call == "OnDeactive")
                for (const std::string& name : names)
                    WindowManager::CloseWindow(N(name));
        };
    };
    ASSERT_EQ(WindowManager::GetCurrentWindow(), w["D"]);
    // One window below closed by the callback: the one now below the closing window takes over.
    closeOnDeactive(w["D"], {"B"});
    // The windows were opened in the order A, B, C, D. D's callback removes B, so D moves from
    // index 3 to 2 and C, the window below it, from 2 to 1; an index taken before the callback
    // would no longer fit.
    w["D"]->Close(false);
    EXPECT_EQ(Ids(manager->OpenList()), (Names{"A", "C"}));
    EXPECT_FALSE(w["D"]->GetGameObject()->ActiveSelf()) << "the closing window is not uncovered";
    EXPECT_EQ(WindowManager::GetCurrentWindow(), w["C"]);
    // Every window below closed: none is uncovered, the closed window stays current.
    closeOnDeactive(w["C"], {"A"});
    w["C"]->Close(false);
    EXPECT_TRUE(manager->OpenList().empty());
    EXPECT_FALSE(w["C"]->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(w["A"]->GetGameObject()->ActiveSelf());
    EXPECT_EQ(WindowManager::GetCurrentWindow(), w["C"]);
    // The hooks call back into the manager and have to go before the teardown can deactivate these
    // windows once more.
    Rec(w["C"])->onCall = nullptr;
    Rec(w["D"])->onCall = nullptr;
}

TEST_F(WindowCloseTest, CloseByNameReachesAnOpenSubWindow) {
    Template("Frame");
    Template("Pane", {{"IsFullWindow", false}});
    MakeScene();
    WindowBase* frame = Open("Frame");
    player.RunFrame();
    WindowBase* pane = OpenSub("Pane", frame);
    ASSERT_NE(pane, nullptr);
    player.RunFrames(5);
    ASSERT_EQ(Ids(manager->SubWindowList()), Names{"Pane"});
    WindowManager::CloseWindow(N("Pane"));
    EXPECT_TRUE(manager->SubWindowList().empty());
    EXPECT_FALSE(pane->GetGameObject()->ActiveSelf());
    EXPECT_EQ(WindowManager::GetCurrentWindow(), frame);
}

TEST_F(WindowCloseTest, SubWindowsFollowTheirParentAndParkWhenKept) {
    Template("Parent");
    Template("Tab", {{"IsFullWindow", false}});
    Template("Other");
    MakeScene();
    WindowManager::mDestroyWindows[N("Tab")] = -1;
    WindowBase* parent = Open("Parent");
    player.RunFrame();
    WindowBase* tab = OpenSub("Tab", parent);
    ASSERT_NE(tab, nullptr);
    player.RunFrames(5);
    EXPECT_EQ(tab->GetTransform()->Parent(), parent->GetTransform());
    EXPECT_TRUE(tab->IsSubWindow);
    EXPECT_EQ(WindowManager::GetCurrentWindow(), parent) << "a sub window never becomes current";
    EXPECT_TRUE(WindowManager::IsLastSubWindow(N("Tab")));
    log->clear();
    EXPECT_EQ(OpenSub("Tab", parent), tab);
    player.RunFrames(5);
    EXPECT_EQ(Heard(), Log{}) << "the same parent: only shown again";

    // Under another parent it moves there, once in the list, animated.
    WindowBase* other = Open("Other");
    player.RunFrame();
    EXPECT_EQ(OpenSub("Tab", other), tab);
    EXPECT_EQ(tab->ParentWindow(), other);
    EXPECT_EQ(parent->GetSubWindowCount(), 0);
    EXPECT_EQ(Ids(manager->SubWindowList()), Names{"Tab"});
    // Its parent closes: the tab closes and is parked under the common panel.
    other->Close(false);
    EXPECT_TRUE(manager->SubWindowList().empty());
    EXPECT_EQ(Ids(manager->KeptList()), Names{"Tab"});
    // The parent's object is destroyed by its close and would take its children along, so the kept
    // tab has to leave it first.
    EXPECT_EQ(tab->GetTransform()->Parent(), uiRoot->GetTransform());
    EXPECT_FALSE(tab->GetGameObject()->ActiveSelf());
}

TEST_F(WindowCloseTest, SubWindowEdges) {
    Template("Host");
    Template("Single", {{"IsFullWindow", false}});
    Template("Panel", {{"IsFullWindow", false}});
    MakeScene();
    EXPECT_FALSE(WindowManager::IsLastSubWindow("x")) << "an empty list";
    WindowBase* host = Open("Host");
    player.RunFrame();
    // A name open as a window moves into the sub-window list; the current window stays.
    WindowBase* single = Open("Single");
    player.RunFrame();
    EXPECT_EQ(OpenSub("Single", host), single);
    EXPECT_EQ(Ids(manager->OpenList()), Names{"Host"});
    EXPECT_EQ(WindowManager::GetCurrentWindow(), single) << "unchanged by the sub-window open";
    // With the parent check on and the parent's template gone, the open yields none and drops
    // the sub window's template.
    WindowManager::WindowResCaches.erase(WindowManager::WindowTemplatePath(N("Host")));
    // The parent's object still lives; erasing its cached template is what makes the check fail.
    // Panel's own template must go too, or it would stay loaded with no window to release it.
    EXPECT_EQ(OpenSub("Panel", host), nullptr);
    EXPECT_FALSE(WindowManager::WindowResCaches.contains(WindowManager::WindowTemplatePath(N("Panel"))));
    // Without a parent the callback gets none at once.
    bool none = false;
    WindowManager::OpenSubWindowAsync(N("Panel"), nullptr, [&none](WindowBase* w) { none = (w == nullptr); });
    EXPECT_TRUE(none);
}

TEST_F(WindowCloseTest, CloseAllKeepsTheRealTimeDefaultAndReturnToFirstUnloadsWhatItClosed) {
    Template("First", {{"IsFullWindow", false}});
    Template("Second", {{"IsFullWindow", false}});
    Template("Third", {{"IsFullWindow", false}});
    MakeScene();
    player.RunFrame();
    Open("First");
    Open("Second");
    player.RunFrame();
    WindowManager::CloseAllWindow();
    EXPECT_TRUE(manager->OpenList().empty());
    // Closing everything clears the current window as well, unlike a single close, which leaves
    // the last closed window current.
    EXPECT_EQ(WindowManager::GetCurrentWindow(), nullptr);
    // The tween reset would otherwise leave the default on game time, and window animations would
    // stand still whenever the time scale is 0.
    EXPECT_TRUE(engine::DOTween::DefaultUpdateUnscaled()) << "set again after the reset";

    WindowBase* first = Open("First");
    WindowBase* second = Open("Second");
    WindowBase* third = Open("Third");
    engine::Ref<engine::GameObject> secondObject(second->GetGameObject());
    engine::Ref<engine::GameObject> thirdObject(third->GetGameObject());
    player.RunFrame();
    WindowManager::CloseAllWindowReturnToFirst();
    player.RunFrame();
    EXPECT_EQ(Ids(manager->OpenList()), Names{"First"});
    EXPECT_EQ(WindowManager::GetCurrentWindow(), first);
    EXPECT_FALSE(secondObject) << "unloaded once out of the open list";
    EXPECT_FALSE(thirdObject);
    EXPECT_TRUE(manager->KeptList().empty());
}

TEST_F(WindowCloseTest, InitDestroyWindowsReadsAScriptTableFirstKeyWins) {
    ZluaMgr::Instance().Init();
    const auto table = ZluaMgr::Instance().LuaEnv()->DoString(
        R"(return { [-1] = { "KeepA", "Both" }, [3] = { "Gone" } })", "destroy");
    // An entry from before the call: the table replaces the dictionary's contents and is not
    // merged into them.
    WindowManager::mDestroyWindows["Stale"] = -5;
    WindowManager::InitDestroyWindows(table[0]);
    EXPECT_FALSE(WindowManager::mDestroyWindows.contains("Stale"));
    EXPECT_EQ(WindowManager::mDestroyWindows.at("KeepA"), -1);
    EXPECT_EQ(WindowManager::mDestroyWindows.at("Gone"), 3);

    // Keys past 32 bits keep their sign: a window meant to be destroyed is not kept.
    const auto wide = ZluaMgr::Instance().LuaEnv()->DoString(
        R"(return { [2147483648] = { "WideGone" }, [-4294967296] = { "WideKept" } })", "wide");
    // 2147483648 is 2^31: cut to 32 bits it would turn into -2147483648 and keep the window.
    // -4294967296 is -2^32 and would be cut to 0, losing the sign that keeps it. The checks look
    // at the sign alone, as it makes the choice.
    WindowManager::InitDestroyWindows(wide[0]);
    EXPECT_GT(WindowManager::mDestroyWindows.at("WideGone"), 0);
    EXPECT_LT(WindowManager::mDestroyWindows.at("WideKept"), 0);
}

TEST_F(WindowCloseTest, RecycleCacheUnloadsAKeptWindowAfterItsGameTimeUnlessReopened) {
    Template("Cached", {{"IsFullWindow", false}, {"CloseAfterCacheTime", 1}});
    MakeScene();
    WindowManager::mDestroyWindows[N("Cached")] = -1;
    const std::string path = WindowManager::WindowTemplatePath(N("Cached"));
    auto closeKept = [this]() {
        WindowBase* w = Open("Cached");
        player.RunFrame();
        w->Close(false);
        EXPECT_EQ(Ids(manager->KeptList()), Names{"Cached"});
        return w;
    };
    // Frames of 0.05 s, so 0.5 gives 10. The small margin stops a sum that lands just under the
    // target from adding one more frame.
    auto runFor = [this](double seconds) {
        for (double t = 0.0; t < seconds - 1e-6; t += 0.05)
            player.RunFrame();
    };

    // Opened again within the wait: stopped, the window stays loaded.
    WindowBase* w = closeKept();
    w->StartRecycleCache();
    EXPECT_TRUE(w->IsRecycleCacheRunning());
    runFor(0.5);
    EXPECT_EQ(Open("Cached"), w);
    EXPECT_FALSE(w->IsRecycleCacheRunning());
    // Longer than the 1 s wait, so a wait that had not been stopped would have unloaded the window
    // by now.
    runFor(1.5);
    EXPECT_TRUE(WindowManager::IsWindowOpen(N("Cached")));

    // Game time: the paused wait does not count, a restart begins it anew.
    w->Close(false);
    engine::Ref<engine::GameObject> object(w->GetGameObject());
    w->StartRecycleCache();
    engine::Time::SetTimeScale(0.0f);
    // 40 frames pass here, yet with a time scale of 0 the game clock does not move.
    runFor(2.0);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_TRUE(object) << "still kept while the game is paused";
    runFor(0.5);
    w->StartRecycleCache();
    // 0.5 s and 0.8 s make 1.3 s since the first start, beyond the 1 s limit; the window survives
    // because the second start began from zero.
    runFor(0.8);
    EXPECT_TRUE(object) << "the second start waits the full time again";
    EXPECT_TRUE(w->IsRecycleCacheRunning());
    // This makes 1.2 s since the restart, past the limit; the extra frame lets the destruction
    // take effect.
    runFor(0.4);
    player.RunFrame();
    EXPECT_FALSE(object) << "unloaded once the time ran out";
    EXPECT_FALSE(WindowManager::WindowResCaches.contains(path));
    EXPECT_TRUE(manager->KeptList().empty());
    const int showsBefore = indicator->shows;
    WindowBase* again = Open("Cached");
    ASSERT_NE(again, nullptr);
    EXPECT_GT(indicator->shows, showsBefore) << "loaded anew";

    // Destroyed during the wait: the wait ends quietly.
    player.RunFrame();
    again->Close(false);
    again->StartRecycleCache();
    engine::Ref<engine::GameObject> againObject(again->GetGameObject());
    WindowManager::DestroyAllWindow();
    player.RunFrame();
    EXPECT_FALSE(againObject);
    // Runs past the point where the wait would have ended, so a wait still alive would have its
    // chance to act on the destroyed window here.
    runFor(1.5);
    EXPECT_TRUE(manager->KeptList().empty());
}

}  // namespace
