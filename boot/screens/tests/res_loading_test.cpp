#include "boot/screens/res_loading.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "boot/procedures/tests/boot_fixture.h"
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
        screen->onLoadingText = [this](const std::string& line) { lines.push_back(line); };
        root->SetActive(true);
        player->RunFrame();  // Start: the first line
    }
    ResLoading* screen = nullptr;
    engine::Slider* slider = nullptr;
    engine::Text* text = nullptr;
    std::vector<std::string> lines;
};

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
    screen->fSetLoadPro(0.5f, "ignored", false);
    EXPECT_EQ(lines.back(), "e100%");
}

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
