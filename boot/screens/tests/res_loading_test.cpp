/*
 * Checks the loading screen's progress text, its bar and its tips, as well as the permission
 * dialog and the built-in tip list. A call to fSetLoadPro changes the target and the text at once,
 * while the slider follows when a frame runs, so bar checks need RunFrame() first. The fixture
 * wires the screen while it is inactive and then runs one frame, so each test starts with the
 * first progress line already given.
 */
#include "boot/screens/res_loading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>

#include "boot/procedures/tests/boot_fixture.h"
#include "boot/screens/loading_tips.h"
#include "boot/screens/privacy_windows.h"

namespace {

using boot_test::BootTest;

class ResLoadingTest : public BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        engine::GameObject* root = engine::GameObject::Create("ResLoading");
        root->SetActive(false);
        screen = root->AddComponent<ResLoading>();
        engine::GameObject* sliderGo = engine::GameObject::Create("vSliLoadPro");
        sliderGo->GetTransform()->SetParent(root->GetTransform(), false);
        slider = sliderGo->AddComponent<engine::Slider>();
        text = engine::GameObject::Create("loadingText")->AddComponent<engine::Text>();
        screen->vSliLoadPro = slider;
        screen->loadingText = text;
        // Must be set before activation, or the first line, sent while the screen starts, would be
        // missed.
        screen->onLoadingText = [this](const std::string& line) { lines.push_back(line); };
        root->SetActive(true);
        player->RunFrame();  // Start: the first line
    }
    ResLoading* screen = nullptr;
    engine::Slider* slider = nullptr;
    engine::Text* text = nullptr;
    std::vector<std::string> lines;
};

// The target starts at 0.01, so adding 0.01 gives 0.02 and "2%". The percent is cut, not rounded:
// 0.045 shows 4 and 0.9999 shows 99. Above 1 only the text is capped, so 1.5 shows 100% while the
// target stays 1.5.
TEST_F(ResLoadingTest, LinesAddOrSetTheTargetWithTheWholePercent) {
    struct Case {
        float pro;
        bool add;
        const char* line;
        float target;
    };
    const Case cases[] = {
        {0.01f, true, "a2%", 0.02f},       {0.005f, false, "b0%", 0.005f}, {0.045f, false, "c4%", 0.045f},
        {0.9999f, false, "d99%", 0.9999f}, {1.5f, false, "e100%", 1.5f},
    };
    ASSERT_EQ(lines, (std::vector<std::string>{"开始启动...1%"}));
    const char* tips[] = {"a", "b", "c", "d", "e"};
    int i = 0;
    for (const Case& c : cases) {
        screen->fSetLoadPro(c.pro, tips[i++], c.add);
        EXPECT_EQ(lines.back(), c.line);
        EXPECT_EQ(text->text(), c.line);
        EXPECT_FLOAT_EQ(screen->SliderTargectValue, c.target);
    }
    screen->Close();
    // A closed screen ignores progress, so the last line is still the one from before Close.
    screen->fSetLoadPro(0.5f, "ignored", false);
    EXPECT_EQ(lines.back(), "e100%");
}

// A script may hand any float: one past the int range or not a number still gives a line.
TEST_F(ResLoadingTest, AnyFloatGivesALine) {
    // Not-a-number counts as 0 and large values stop at 100. Negative values have no floor at 0:
    // -0.5 gives -50, and -3e7 times 100 lies below the int range, so it stops at the smallest
    // int.
    const std::pair<float, const char*> cases[] = {
        {std::numeric_limits<float>::quiet_NaN(), "t0%"},
        {3e7f, "t100%"},
        {std::numeric_limits<float>::infinity(), "t100%"},
        {-0.5f, "t-50%"},
        {-3e7f, "t-2147483648%"},
        {-std::numeric_limits<float>::infinity(), "t-2147483648%"},
    };
    for (const auto& [pro, line] : cases) {
        screen->fSetLoadPro(pro, "t", false);
        EXPECT_EQ(lines.back(), line) << pro;
    }
}

// With targets 0.5, 0.2 and 0.995 the bar shows 0.5, 0.5 and 1.0. A target above 0.99 fills it
// completely.
TEST_F(ResLoadingTest, TheBarNeverGoesBackAndFillsAbove99) {
    screen->fSetLoadPro(0.5f, "x", false);
    player->RunFrame();
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    screen->fSetLoadPro(0.2f, "x", false);  // the target drops, the bar does not
    player->RunFrame();
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    screen->fSetLoadPro(0.995f, "x", false);
    player->RunFrame();
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

// The second call finds the dialog already open and must not send its point again, hence a count
// of exactly one.
TEST_F(ResLoadingTest, ThePermissionDialogOpensOnceWithItsPoint) {
    engine::GameObject* go = engine::GameObject::Create("PrivacyAuthorizeWindow");
    go->SetActive(false);
    screen->m_privacyAuthorizeWindow = go->AddComponent<PrivacyAuthorizeWindow>();
    ResLoading::ShowPrivacyAuthorizeWindow();
    ResLoading::ShowPrivacyAuthorizeWindow();
    EXPECT_TRUE(go->ActiveSelf());
    EXPECT_EQ(std::count(statistics->points.begin(), statistics->points.end(), "1500005:show"), 1);
    EXPECT_EQ(std::count(statistics->points.begin(), statistics->points.end(), "240028:show"),
              1);  // on waking
}

}  // namespace

namespace {

TEST(LoadingTipsTest, FiveBuiltInTipsAllDrawnAndABadListIsEmpty) {
    LoadingTips& tips = LoadingTips::Instance();
    ASSERT_EQ(tips.tips.size(), 5u);
    EXPECT_EQ(tips.tips[0].Id, 1);
    EXPECT_EQ(tips.tips[4].desc, "同名英雄碎片可用来提升对应英雄星级");
    std::set<std::string> seen;
    // If the five tips are drawn evenly, the chance that 500 draws miss one is far below one in a
    // billion, so the random choice does not make the test flaky.
    for (int i = 0; i < 500; ++i)
        seen.insert(tips.Tip());
    EXPECT_EQ(seen.size(), 5u);
    // Valid JSON that is no array gives an empty list just as broken text does, without an
    // exception.
    EXPECT_TRUE(LoadingTips::Parse("{\"Id\":1}").data.empty());
    EXPECT_TRUE(LoadingTips::Parse("not json").data.empty());
}

// A frame lasts a thirtieth of a second, so 80 frames stay under three seconds and 92 come to
// about 3.07. The text field is set after the screen has woken, which works because the screen
// looks at it as frames run.
TEST_F(ResLoadingTest, ATipEveryThreeSeconds) {
    screen->tip = engine::GameObject::Create("tip")->AddComponent<engine::Text>();
    player->RunFrames(80);  // 2.67 s: the first tip's three seconds are not over
    EXPECT_TRUE(screen->tip->text().empty());
    player->RunFrames(12);  // past 3 s
    EXPECT_FALSE(screen->tip->text().empty());
    EXPECT_GT(screen->tipTime, 2.5f);
}

}  // namespace
