/*
 * Opens windows through WindowManager from templates written to the scratch directory and checks
 * their layer, their place in the open list, the focus, the lifecycle calls and the answer the
 * caller gets. Templates have to be on disk before MakeScene or UseResource opens the resource
 * component over them, and a request for a template not yet loaded is answered while frames run.
 * The later fixtures turn to reading templates: fields, object lists and rects must arrive in the
 * opened copy, while malformed ones make the open answer null and leave a message in the captured
 * log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/mono_behaviour.h"
#include "platform/io/player_prefs.h"
#include "platform/tween/tween_manager.h"
#include "ui/framework/ui_links.h"
#include "ui/framework/windows/tests/window_fixture.h"

namespace {

using window_test::Log;
using window_test::RecordingWindow;
using Sort = WindowBase::WindowSortType;

class WindowOpenTest : public window_test::WindowFixture {};

// With the time scale at 0, game time stands still, so the scale can only reach 1 if the tween
// counts real time. Kind 1 starts at 1.5 and shrinks, kind 2 starts at 0.1 and grows, and kind 0
// stays at 1 and gets no OnOpenAnimationEnd.
TEST_F(WindowOpenTest, TheOpenAnimationByKindRunsInRealTimeAndCallsItsEnd) {
    const struct {
        int kind;
        float start;
        bool endCalled;
    } cases[] = {{1, 1.5f, true}, {2, 0.1f, true}, {0, 1.0f, false}};
    // Not full, so that opening the next kind does not hide the window opened before it.
    for (const auto& c : cases)
        Template("Anim" + std::to_string(c.kind), {{"OpenAnimation", c.kind}, {"IsFullWindow", false}});
    MakeScene();
    player.RunFrame();  // the manager's start: tweens in real time from now on
    engine::Time::SetTimeScale(0.0f);
    for (const auto& c : cases) {
        const std::string name = "Anim" + std::to_string(c.kind);
        WindowBase* w = nullptr;
        // Read inside the answer, because the tween may already have moved the scale by the time
        // RunFrame returns.
        float startScale = 0.0f;
        WindowManager::OpenWindowAsync(N(name), [&w, &startScale](WindowBase* opened) {
            w = opened;
            if (w) startScale = w->GetTransform()->LocalScale().x;
        });
        player.RunFrame();
        ASSERT_NE(w, nullptr) << name;
        EXPECT_FLOAT_EQ(startScale, c.start) << name << ": set at once";
        player.RunFrames(5);  // 0.25 s of real time, none of game time
        EXPECT_FLOAT_EQ(w->GetTransform()->LocalScale().x, 1.0f) << name;
        const auto calls = Rec(w)->Calls();
        // Counted rather than searched for, so an end reported twice would fail as well.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "OnOpenAnimationEnd"), c.endCalled ? 1 : 0) << name;
    }
    // Back to normal speed before the fixture's destructor runs its last frame.
    engine::Time::SetTimeScale(1.0f);
}

// The layer, the current window and its name are right as soon as the open is answered. OnOpen and
// OnActive follow one frame later, with the window's start.
TEST_F(WindowOpenTest, AWindowOpensIntoItsLayerWithItsArgumentsAndTheFocus) {
    Template("Main", {{"OpenAnimation", 0}});
    Template("Tip", {{"SortType", "Fly"}, {"IsFullWindow", false}, {"OpenAnimation", 0}});
    MakeScene();
    WindowBase* main = Open("Main");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->WindowID, N("Main"));
    EXPECT_EQ(main->GetTransform()->Parent(), WindowManager::parentDic[Sort::Normal].Get());
    EXPECT_EQ(WindowManager::GetCurrentWindow(), main);
    EXPECT_EQ(manager->CurrentWindowName(), N("Main"));
    player.RunFrame();  // its start step opens and activates it
    EXPECT_EQ(Heard(), (Log{"Main.OnOpen", "Main.OnActive"}));
    EXPECT_TRUE(main->Started && main->Actived && !main->Closed);

    WindowBase* tip = Open("Tip");
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->GetTransform()->Parent(), WindowManager::parentDic[Sort::Fly].Get());
    EXPECT_EQ(WindowManager::GetCurrentWindow(), tip);
    EXPECT_TRUE(main->GetGameObject()->ActiveSelf()) << "a window that is not full hides nothing";
    // Losing the focus calls OnDeactive on Main but leaves its object active; being hidden and
    // being inactive in the focus sense are separate states.
    EXPECT_EQ(Heard().back(), "Main.OnDeactive");
}

// Main is already the current window, so the second open has just one visible effect: the object,
// hidden by hand here, is active again. The instance is the same and the open list keeps a single
// entry.
TEST_F(WindowOpenTest, ReopeningTheCurrentSingletonOnlyShowsItAgain) {
    Template("Main");
    MakeScene();
    WindowBase* main = Open("Main");
    // 0.25 s lets the first open animation finish, so its OnOpenAnimationEnd is written before the
    // log is cleared and cannot be taken for one caused by the reopening.
    player.RunFrames(5);
    main->GetGameObject()->SetActive(false);
    log->clear();
    EXPECT_EQ(Open("Main"), main);
    EXPECT_TRUE(main->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Ids(manager->OpenList()), (std::vector<std::string>{"Main"}));
    // Long enough for a restarted animation to report its end, which makes the empty log below
    // meaningful.
    player.RunFrames(5);
    EXPECT_EQ(Heard(), Log{}) << "no animation end, no focus change";
}

// Unlike reopening the current window, reopening a covered one replays the animation and changes
// the focus. Its entry in the open list is moved, not added: A, B becomes B, A.
TEST_F(WindowOpenTest, ACoveredSingletonMovesToTheEndInFrontOfItsLayerAndTakesTheFocus) {
    Template("A", {{"IsFullWindow", false}});
    Template("B", {{"IsFullWindow", false}});
    MakeScene();
    WindowBase* a = Open("A");
    // Lets A start before B covers it, so that A's OnOpen is not among the lines compared at the
    // end.
    player.RunFrame();
    WindowBase* b = Open("B");
    player.RunFrames(5);
    log->clear();
    EXPECT_EQ(Open("A"), a);
    EXPECT_EQ(Ids(manager->OpenList()), (std::vector<std::string>{"B", "A"}));
    // The last sibling is the one in front, so the transform order has to follow the order of the
    // open list.
    EXPECT_EQ(a->GetTransform()->GetSiblingIndex(), a->GetTransform()->Parent()->ChildCount() - 1);
    // 1.5 is the start of kind 1, which a template without OpenAnimation gets. The value is still
    // untouched because Open runs no frame when the answer comes at once.
    EXPECT_FLOAT_EQ(a->GetTransform()->LocalScale().x, 1.5f)
        << "animated again (a loaded template opens at once)";
    EXPECT_EQ(WindowManager::GetCurrentWindow(), a);
    player.RunFrames(5);
    // A takes the focus first, then B gives it up.
    EXPECT_EQ(Heard(), (Log{"A.OnActive", "B.OnDeactive", "A.OnOpenAnimationEnd"}));
    (void)b;
}

// Without IsSingleton the same object is returned, yet each open adds an entry. The length of the
// open list therefore counts opens, not window objects.
TEST_F(WindowOpenTest, ANonSingletonOpenedTwiceStandsTwiceInTheOpenList) {
    Template("Many", {{"IsSingleton", false}, {"IsFullWindow", false}});
    MakeScene();
    WindowBase* first = Open("Many");
    player.RunFrame();
    WindowBase* second = Open("Many");
    EXPECT_EQ(first, second) << "one instance per template";
    EXPECT_EQ(Ids(manager->OpenList()), (std::vector<std::string>{"Many", "Many"}));
}

// The windows open in the order Bottom, N1, N2, Fly, N3, Full. Going down from Full, N3 is hidden,
// Fly is passed over, N2 and N1 are hidden, and Bottom, already inactive, ends the walk.
TEST_F(WindowOpenTest, AFullWindowHidesTheNormalOnesBelowKeepsFlyOnesAndStopsAtAHiddenOne) {
    Template("Bottom", {{"IsFullWindow", false}});
    Template("N1", {{"IsFullWindow", false}});
    Template("N2", {{"IsFullWindow", false}});
    Template("Fly", {{"IsFullWindow", false}, {"SortType", "Fly"}});
    Template("N3", {{"IsFullWindow", false}});
    // IsFullWindow is left out because a window is full by default; the hiding checked below
    // relies on that.
    Template("Full");
    MakeScene();
    WindowBase* bottom = Open("Bottom");
    bottom->GetGameObject()->SetActive(false);  // covered already: the walk stops here
    // Filled in opening order: 0 is N1, 1 is N2, 2 is Fly and 3 is N3.
    std::vector<WindowBase*> shown;
    for (const char* name : {"N1", "N2", "Fly", "N3"}) {
        shown.push_back(Open(name));
        player.RunFrame();
    }
    WindowBase* full = Open("Full");
    ASSERT_NE(full, nullptr);
    EXPECT_FALSE(shown[0]->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(shown[1]->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(shown[2]->GetGameObject()->ActiveSelf()) << "a Fly window stays";
    EXPECT_FALSE(shown[3]->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(bottom->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(full->GetGameObject()->ActiveSelf());
    EXPECT_EQ(WindowManager::GetCurrentWindow(), full);
}

// A missing template must leave nothing behind: no cache entry, no open window and no busy
// indicator. Otherwise the same name could not be opened once its template exists.
TEST_F(WindowOpenTest, ALoadFailurePrintsTheNameAndAnswersNoneAndTheNextOpenLoadsAgain) {
    MakeScene();
    WindowBase* result = Open("Missing");
    EXPECT_EQ(result, nullptr);
    // The fixture's hook on Printer.PrintBlue joins the arguments of a call into one line, so this
    // also checks that exactly one line was printed.
    EXPECT_EQ(*printed, (Log{"加载窗口失败" + N("Missing")}));
    EXPECT_FALSE(WindowManager::WindowResCaches.contains(WindowManager::WindowTemplatePath(N("Missing"))))
        << "a failed handle leaves the cache";
    EXPECT_FALSE(indicator->showing);
    EXPECT_TRUE(manager->OpenList().empty());
    // Now there: the next open loads it.
    Template("Missing");
    // Just the resource component is replaced, so that it sees the file written a moment ago; the
    // scene and the manager stay as the failure left them.
    UseResource();
    EXPECT_NE(Open("Missing"), nullptr);
}

// Three requests arrive before the load has had a frame to finish. Each keeps its own callback,
// and since the window is not a singleton, each also gets its own entry in the open list.
TEST_F(WindowOpenTest, EveryRequestMadeWhileTheTemplateLoadsIsAnsweredInOrder) {
    Template("Slow", {{"IsSingleton", false}, {"IsFullWindow", false}});
    MakeScene();
    std::vector<std::string> answers;
    // The tag is captured by value because the callbacks run after the loop has ended; a null
    // window would show up as "first:none".
    for (const char* tag : {"first", "second", "third"})
        WindowManager::OpenWindowAsync(N("Slow"), [&answers, tag](WindowBase* w) {
            answers.push_back(std::string(tag) + (w ? "" : ":none"));
        });
    EXPECT_TRUE(indicator->showing) << "the busy indicator shows while it loads";
    player.RunFrames(3);
    EXPECT_EQ(answers, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_FALSE(indicator->showing);
    EXPECT_EQ(manager->OpenList().size(), 3u);
}

// The layers exist but no manager does. No frame is run, so the callback has to come from within
// the call itself, and the flag turns true only if it came with null.
TEST_F(WindowOpenTest, WithoutAManagerAnOpenAnswersNoneAtOnce) {
    MakeScene(false);
    bool answered = false;
    WindowManager::OpenWindowAsync("Any", [&answered](WindowBase* w) { answered = (w == nullptr); });
    EXPECT_TRUE(answered);
}

TEST_F(WindowOpenTest, SetUIMusicStoresOnlyAnExistingPreferenceAndPreOpenReadsIt) {
    Template("Pre", {{"IsFullWindow", false}});
    MakeScene();
    // The fixture does not reset preferences, so the key is removed here and again at the end.
    engine::PlayerPrefs::DeleteKey("UIMusic");
    manager->SetUIMusic(0);
    EXPECT_EQ(manager->mCanPlaySound, 0);
    // The manager takes the new value, but a key that was absent is not created.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("UIMusic"));
    manager->PreOpenWindow(N("Pre"));
    // PreOpenWindow replaces the 0 set above with what it reads from the preference.
    EXPECT_EQ(manager->mCanPlaySound, 1) << "1 when the preference is absent";

    engine::PlayerPrefs::SetInt("UIMusic", 1);
    manager->SetUIMusic(0);
    // The fallback of 9 tells a stored 0 from a missing key.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("UIMusic", 9), 0);
    // Loaded: the template is parked hidden and marked preloaded in the kept list.
    WindowManager::OpenWindowAsync(N("Pre"), nullptr);
    player.RunFrames(2);
    WindowManager::CloseAllWindow();
    WindowManager::mDestroyWindows[N("Pre")] = -1;
    Open("Pre");
    WindowBase* pre = manager->OpenList().front().Get();
    pre->Close(false);
    manager->PreOpenWindow(N("Pre"));
    // The stored 0 holds, where the absent key gave 1 above.
    EXPECT_EQ(manager->mCanPlaySound, 0);
    EXPECT_TRUE(pre->IsPreLoad());
    EXPECT_FALSE(pre->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Ids(manager->KeptList()), (std::vector<std::string>{"Pre"}));
    engine::PlayerPrefs::DeleteKey("UIMusic");
}

}  // namespace

namespace {

class WindowTemplateFieldsTest : public window_test::WindowFixture {};

// One template sets the fields together and reads them back; four more each carry one mistake. A
// mistake refuses the whole template instead of falling back to a default.
TEST_F(WindowTemplateFieldsTest, TheWindowFieldsReadBackAndBadOrUnknownOnesRefuseTheTemplate) {
    Template("Fields", {{"SortType", "AlwaysBottom"},
                        {"IsSingleton", false},
                        {"IsFullWindow", false},
                        {"ActiveForever", true},
                        {"ContainModel", true},
                        {"UIModelDepth", 7.5},
                        {"IsCloseByReturn", true},
                        {"OpenAnimation", 0},
                        {"CloseAfterCacheTime", 30},
                        {"IsRecycle", true}});
    // A number where a boolean is expected; it is not converted to true.
    Template("BadKind", {{"IsFullWindow", 1}});
    Template("BadName", {{"SortType", "Sideways"}});
    // 4294967296 is 2 to the power of 32: cut to 32 bits it would become 0, a valid kind, so the
    // range has to be checked before narrowing.
    Template("TooWide", {{"OpenAnimation", 4294967296LL}});
    Template("Unknown", {{"IsFullScreen", true}});
    MakeScene();
    WindowBase* w = Open("Fields");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->SortType, WindowBase::WindowSortType::AlwaysBottom);
    EXPECT_EQ(w->CatchedSortType, WindowBase::WindowSortType::AlwaysBottom);
    EXPECT_FALSE(w->IsSingleton);
    EXPECT_FALSE(w->IsFullWindow);
    EXPECT_TRUE(w->ActiveForever && w->ContainModel && w->IsCloseByReturn && w->IsRecycle);
    EXPECT_FLOAT_EQ(w->UIModelDepth, 7.5f);
    EXPECT_EQ(w->OpenAnimation, 0);
    EXPECT_EQ(w->CloseAfterCacheTime, 30);
    EXPECT_FLOAT_EQ(WindowManager::UIModelCamera->Depth(), 7.5f)
        << "a window with a model sets the camera's depth";
    EXPECT_EQ(w->GetTransform()->Parent(),
              WindowManager::parentDic[WindowBase::WindowSortType::AlwaysBottom].Get());
    for (const char* bad : {"BadKind", "BadName", "TooWide", "Unknown"}) {
        // Cleared for each template, so an AssetError found below belongs to the one just opened.
        capture.Clear();
        EXPECT_EQ(Open(bad), nullptr) << bad;
        EXPECT_TRUE(capture.Contains("AssetError")) << bad;
    }
    // The capture now holds the messages of the last template alone, so "Unknown" must stay last
    // in the list above.
    EXPECT_TRUE(capture.Contains("IsFullScreen"));
}

}  // namespace

namespace {

class TemplateGuideCollector : public engine::MonoBehaviour, public IGuideCollect {
public:
    std::string getCollectIds() const override { return "7"; }
};

class WindowTemplateListTest : public window_test::WindowFixture {};

// Both lists are written as paths from the window's root and must resolve to objects inside the
// opened instance. The pointers are compared with what Find returns under that root.
TEST_F(WindowTemplateListTest, NotifyObjectsAndGuideCollectorsPointIntoTheOpenedCopy) {
    // A static initializer, so the type is registered once even if the test is repeated in one
    // process.
    static const bool registered = [] {
        engine::ComponentTypes::Register<TemplateGuideCollector>("TemplateGuideCollector");
        return true;
    }();
    (void)registered;
    const std::string children =
        R"("children": [{"name": "Top", "children": [{"name": "Button"}]},
                        {"name": "Guide", "components": [{"type": "TemplateGuideCollector"}]}])";
    // Pastes the fields as raw JSON behind a comma, so they must not be empty. The fixture's
    // Template does not fit here because its children are fixed and include no collector.
    auto write = [&](const std::string& name, const std::string& fields) {
        dir.Write(
            WindowManager::WindowTemplatePath(N(name)),
            R"({"name": ")" + N(name) +
                R"(", "components": [{"type": "RectTransform"}, {"type": "RecordingWindow", "IsFullWindow": false, )" +
                fields + "}], " + children + "}");
    };
    write("Lists", R"("NotifyObject": ["Top/Button", "Top"], "yindaoIds": ["Guide"])");
    write("NotAPath", R"("NotifyObject": ["Top", 5])");
    // "Guide" at index 0 resolves; "Top" at index 1 exists but has no collector component, which
    // is the entry the message has to name.
    write("NoCollector", R"("yindaoIds": ["Guide", "Top"])");
    MakeScene();
    WindowBase* w = Open("Lists");
    ASSERT_NE(w, nullptr);
    engine::Transform* root = w->GetTransform();
    ASSERT_EQ(w->NotifyObject.size(), 2u);
    EXPECT_EQ(w->NotifyObject[0].Get(), root->Find("Top/Button")->GetGameObject()) << "the copy's own";
    EXPECT_EQ(w->NotifyObject[1].Get(), root->Find("Top")->GetGameObject());
    ASSERT_EQ(w->yindaoIds.size(), 1u);
    EXPECT_EQ(w->yindaoIds[0].Get(), root->Find("Guide")->GetComponent<TemplateGuideCollector>());
    for (const char* bad : {"NotAPath", "NoCollector"}) {
        capture.Clear();
        EXPECT_EQ(Open(bad), nullptr) << bad;
        EXPECT_TRUE(capture.Contains("AssetError")) << bad;
    }
    EXPECT_TRUE(capture.Contains("yindaoIds[1]"));
}

}  // namespace

namespace {

class WindowTemplateRectTest : public window_test::WindowFixture {};

// The Panel node lists no components, yet it has a RectTransform holding the values of its "rect"
// entry. In the second template the unknown key sits on a child, and that still refuses the whole
// window.
TEST_F(WindowTemplateRectTest, ANodesRectReadsBackAndAnUnknownRectKeyRefusesTheTemplate) {
    dir.Write(
        WindowManager::WindowTemplatePath(N("Rect")),
        R"({"name": "Rect", "components": [{"type": "RectTransform"}, {"type": "WindowBase", "IsFullWindow": false}],
                  "children": [{"name": "Panel", "rect": {"anchorMin": [0, 0.5], "anchorMax": [1, 0.5],
                                "pivot": [0.5, 0], "size": [-20, 300], "anchoredPosition": [4, -8]}}]})");
    dir.Write(WindowManager::WindowTemplatePath(N("BadRect")),
              R"({"name": "BadRect", "children": [{"name": "Panel", "rect": {"offset": [1, 2]}}]})");
    MakeScene();
    WindowBase* w = Open("Rect");
    ASSERT_NE(w, nullptr);
    auto* panel = w->GetTransform()->Find("Panel")->GetComponent<engine::RectTransform>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->AnchorMin(), (engine::Vector2{0.0f, 0.5f}));
    EXPECT_EQ(panel->AnchorMax(), (engine::Vector2{1.0f, 0.5f}));
    EXPECT_EQ(panel->Pivot(), (engine::Vector2{0.5f, 0.0f}));
    // "size" is read back as SizeDelta, for which a negative number is valid and must be kept.
    EXPECT_EQ(panel->SizeDelta(), (engine::Vector2{-20.0f, 300.0f}));
    EXPECT_EQ(panel->AnchoredPosition(), (engine::Vector2{4.0f, -8.0f}));
    EXPECT_EQ(Open("BadRect"), nullptr);
    EXPECT_TRUE(capture.Contains("rect has no 'offset'"));
}

}  // namespace
