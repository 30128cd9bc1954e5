/*
 * Tests the scrolling announcement strip frame by frame, through its static Show and Close,
 * through Add and from a script. Most cases write a template, build the scene, call Show and run
 * frames until the strip exists; the queue case adds the component to a bare object and needs no
 * template. The loading flag and the instance are static, so the fixture starts and resets the UI
 * controls around each case.
 */
#include "ui/controls/screens/marquee_window.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/time.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "ui/controls/screens/ui_controls_startup.h"
#include "ui/framework/windows/tests/window_fixture.h"
#include "util/asset_utility.h"

namespace {

using Strings = std::vector<std::string>;

class MarqueeWindowTest : public window_test::WindowFixture {
protected:
    MarqueeWindowTest() { UIControls::Startup(); }
    ~MarqueeWindowTest() override { UIControls::Reset(); }

    // The strip with its label; speed, interval and maxCount from `fields` when given.
    void WriteTemplate(nlohmann::json fields = nlohmann::json::object()) {
        // The caller's object becomes the component entry itself, so its speed or interval sit
        // beside the type and the paths of the two parts.
        fields["type"] = "MarqueeWindow";
        fields["panel"] = "panel";
        fields["content"] = "panel/content";
        // The x of 400 is what the first test expects to find again as startX.
        const nlohmann::json label = {{"name", "content"},
                                      {"position", {400, 0, 0}},
                                      {"components", {{{"type", "RectTransform"}}, {{"type", "Text"}}}}};
        // In these lists, pairs that begin with a string form an object, and one more level of
        // braces makes an array of such objects; dropping a level changes the shape of the
        // template.
        const nlohmann::json t = {
            {"name", "oldMarqueeWindow"},
            {"components", {{{"type", "RectTransform"}}, fields}},
            {"children",
             {{{"name", "panel"}, {"components", {{{"type", "RectTransform"}}}}, {"children", {label}}}}}};
        // Written to the path under which Show looks for the template. A test that skips this step
        // gets a failed load.
        dir.Write(AssetUtility::GetUIPrefabAsset(MarqueeWindow::kTemplateName), t.dump());
    }

    // Runs frames until the marquee exists (at most 5).
    MarqueeWindow* Arrived() {
        // The limit lets a load that fails end in a null result, which the callers assert on,
        // instead of an endless loop.
        for (int i = 0; i < 5 && !MarqueeWindow::instance(); ++i)
            player.RunFrame();
        return MarqueeWindow::instance();
    }

    // A missing panel counts as hidden.
    static bool PanelShown(const MarqueeWindow* m) { return m->panel && m->panel->ActiveSelf(); }
};

TEST_F(MarqueeWindowTest, TextsShownWhileTheTemplateLoadsAreKeptInOrder) {
    WriteTemplate();
    MakeScene();
    MarqueeWindow::Show("", false);
    EXPECT_FALSE(MarqueeWindow::isLoading) << "an empty text is ignored";
    MarqueeWindow::Show("first", false);
    MarqueeWindow::Show("second", false);
    MarqueeWindow::Show("urgent", true);
    EXPECT_TRUE(MarqueeWindow::isLoading);
    MarqueeWindow* m = Arrived();
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(MarqueeWindow::isLoading);
    engine::Transform* top = WindowManager::parentDic[WindowBase::WindowSortType::AlwaysTop].Get();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(m->GetTransform()->Parent(), top);
    EXPECT_EQ(m->GetTransform()->GetSiblingIndex(), 0) << "drawn below the layer's windows";
    // One more frame lets the strip take the first text off the queue, which leaves two of the
    // three.
    player.RunFrame();
    EXPECT_TRUE(m->isShow);
    EXPECT_TRUE(PanelShown(m));
    EXPECT_EQ(m->content->text(), "urgent") << "the forced text went first";
    EXPECT_EQ(m->messages, (Strings{"first", "second"}));
    EXPECT_FLOAT_EQ(m->startX, 400.0f) << "taken from the label at start";
    EXPECT_FLOAT_EQ(m->width, m->content->PreferredWidth());
    // Later texts go straight to the queue.
    MarqueeWindow::Show("third", false);
    EXPECT_EQ(m->messages, (Strings{"first", "second", "third"}));
}

// No template is written at first, so the load has to fail.
TEST_F(MarqueeWindowTest, AFailedLoadDropsItsTextsWithOneLineAndTheNextShowLoadsAgain) {
    MakeScene();
    MarqueeWindow::Show("lost one", false);
    MarqueeWindow::Show("lost two", true);
    for (int i = 0; i < 5; ++i)
        player.RunFrame();
    EXPECT_FALSE(MarqueeWindow::isLoading) << "the failure ends the load";
    EXPECT_EQ(MarqueeWindow::instance(), nullptr);
    // The line names the texts in the order of the Show calls, although the second one was forced.
    EXPECT_EQ(capture.CountContaining("2 text(s) dropped: lost one | lost two"), 1u);
    // With the template now in place, a second load can succeed, provided the failed one cleared
    // the loading flag.
    WriteTemplate();
    MarqueeWindow::Show("found", false);
    MarqueeWindow* m = Arrived();
    ASSERT_NE(m, nullptr);
    player.RunFrame();
    EXPECT_EQ(m->content->text(), "found");
    EXPECT_TRUE(m->messages.empty()) << "the dropped texts do not come back";
}

TEST_F(MarqueeWindowTest, TheQueueHoldsElevenAndAFurtherTextReplacesOrDropsTheEleventh) {
    // No frame is run in this test, so nothing leaves the queue while it is being filled.
    engine::GameObject* go = engine::GameObject::Create("marquee");
    auto* m = go->AddComponent<MarqueeWindow>();
    EXPECT_EQ(MarqueeWindow::instance(), m);
    EXPECT_FLOAT_EQ(m->speed, 100.0f);
    EXPECT_FLOAT_EQ(m->interval, 20.0f);
    // With a maxCount of 10 the queue still accepts an eleventh text; the replacing begins with
    // the twelfth.
    EXPECT_EQ(m->maxCount, 10);
    // Far enough in the past that the first text does not wait: at time 0 already 999 s have gone
    // by, against an interval of 20.
    EXPECT_FLOAT_EQ(m->preTime, -999.0f);
    Strings expected;
    for (int i = 0; i < 11; ++i) {
        m->Add("t" + std::to_string(i), false);
        expected.push_back("t" + std::to_string(i));
    }
    EXPECT_EQ(m->messages, expected);
    m->Add("normal", false);
    // Index 10 is the eleventh place: "t10" gives way to "normal", which the forced text then
    // pushes out in its turn.
    expected[10] = "normal";
    EXPECT_EQ(m->messages, expected) << "the eleventh is replaced";
    m->Add("forced", true);
    expected.pop_back();
    expected.insert(expected.begin(), "forced");
    EXPECT_EQ(m->messages, expected) << "the eleventh dropped, the forced text first";
    EXPECT_EQ(m->messages.size(), 11u);
}

TEST_F(MarqueeWindowTest, ATextScrollsForItsWidthPlus800ThenTheNextWaitsTheIntervalUnlessClosed) {
    // A speed of 1000 and an interval of 2 replace the defaults of 100 and 20 to keep the number
    // of frames small.
    WriteTemplate({{"speed", 1000.0}, {"interval", 2.0}});
    MakeScene();
    MarqueeWindow::Show("a fairly long announcement", false);
    MarqueeWindow::Show("next", false);
    MarqueeWindow* m = Arrived();
    ASSERT_NE(m, nullptr);
    while (!m->isShow)
        player.RunFrame();
    const float started = engine::Time::GetTime();
    // A text 200 wide, for example, would take (200 + 800) / 1000 = 1 s.
    const float expected = (m->width + 800.0f) / 1000.0f;
    ASSERT_GT(m->width, 0.0f);
    int frames = 0;
    while (m->isShow && frames++ < 1000)
        player.RunFrame();
    EXPECT_FALSE(PanelShown(m));
    // The strip can stop at a frame boundary only, so one frame of 0.05 s, plus a little for
    // rounding, is allowed.
    EXPECT_NEAR(engine::Time::GetTime() - started, expected, 0.051f);
    EXPECT_FLOAT_EQ(m->preTime, engine::Time::GetTime());
    // The next text waits two seconds from the end of this one.
    frames = 0;
    while (!m->isShow && frames++ < 1000)
        player.RunFrame();
    EXPECT_EQ(m->content->text(), "next");
    EXPECT_NEAR(engine::Time::GetTime() - m->preTime, 2.0f, 0.051f);
    EXPECT_FLOAT_EQ(m->content->GetTransform()->LocalPosition().x, m->startX);
    // Close drops the queue, hides the strip and waives the interval.
    MarqueeWindow::Show("dropped", false);
    MarqueeWindow::Close();
    EXPECT_TRUE(m->messages.empty());
    EXPECT_FALSE(m->isShow);
    EXPECT_FALSE(PanelShown(m));
    MarqueeWindow::Show("at once", false);
    player.RunFrame();
    EXPECT_TRUE(m->isShow);
    EXPECT_EQ(m->content->text(), "at once");
}

TEST_F(MarqueeWindowTest, TheScriptsShowAndCloseThroughTheStaticOperations) {
    WriteTemplate();
    MakeScene();
    lua::LuaEnv env;
    MarqueeWindow::BindScript(env.Binder());
    env.DoString("CS.MarqueeWindow.Show('from a script', false)", "marquee");
    MarqueeWindow* m = Arrived();
    ASSERT_NE(m, nullptr);
    player.RunFrame();
    EXPECT_EQ(m->content->text(), "from a script");
    // Gives the script's Close a waiting text to clear.
    m->Add("queued", false);
    // A failing assert in Lua raises an error, so the first line checks that the script reaches
    // the live instance.
    env.DoString("assert(CS.MarqueeWindow.instance.isShow)\nCS.MarqueeWindow.Close()", "marquee");
    EXPECT_TRUE(m->messages.empty());
    EXPECT_FALSE(m->isShow);
}

}  // namespace
