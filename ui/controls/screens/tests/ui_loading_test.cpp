#include "ui/controls/screens/ui_loading.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/time.h"
#include "ui/controls/screens/ui_controls_startup.h"
#include "ui/framework/ui_links.h"

namespace {

engine::Player::Settings TenthSecondFrames() {
    engine::Player::Settings s;
    s.fixedDeltaTime = 0.1;
    s.maximumDeltaTime = 0.1;
    return s;
}

class UILoadingTest : public ::testing::Test {
protected:
    UILoadingTest() : player(TenthSecondFrames()) {
        engine::GameObject* root = engine::GameObject::Create("UILoading");
        engine::GameObject* bgObject = engine::GameObject::Create("bg");
        bgObject->GetTransform()->SetParent(root->GetTransform(), false);
        engine::GameObject* animObject = engine::GameObject::Create("anim");
        animObject->GetTransform()->SetParent(root->GetTransform(), false);
        engine::GameObject* circleObject = engine::GameObject::Create("circle");
        circleObject->GetTransform()->SetParent(animObject->GetTransform(), false);
        loading = root->AddComponent<UILoading>();
        player.RunFrame();  // its start hides both parts
    }
    ~UILoadingTest() override { UIControls::Reset(); }

    bool BgShown() const { return loading->bg->ActiveSelf(); }
    bool AnimShown() const { return loading->anim->ActiveSelf(); }

    engine::Player player;
    UILoading* loading = nullptr;
};

TEST_F(UILoadingTest, AShortWaitShowsOnlyTheBackdropALongerOneTheTurningCircle) {
    EXPECT_EQ(UILoading::Instance(), loading);
    EXPECT_FALSE(BgShown());
    EXPECT_FALSE(AnimShown());
    loading->Show();
    player.RunFrames(4);  // 0.4 s
    EXPECT_TRUE(BgShown());
    EXPECT_FALSE(AnimShown());
    loading->Hide();
    EXPECT_FALSE(BgShown());
    EXPECT_FALSE(loading->IsShowing());

    loading->Show();
    player.RunFrames(6);  // over 0.5 s
    EXPECT_FALSE(BgShown());
    EXPECT_TRUE(AnimShown());
    const float before = loading->circle->LocalEulerAngles().z;
    player.RunFrames(1);
    const float turned = std::fmod(loading->circle->LocalEulerAngles().z - before + 360.0f, 360.0f);
    EXPECT_NEAR(turned, 360.0f - 18.0f, 0.01f) << "clockwise, half a turn a second";
    // Show while animating brings the backdrop back beside the animation.
    loading->Show();
    EXPECT_TRUE(BgShown() && AnimShown());
    EXPECT_TRUE(loading->isAnim);
}

TEST_F(UILoadingTest, ShowAgainRestartsTheDelayAndHideThenShowStartsAFreshOne) {
    loading->Show();
    player.RunFrames(4);
    loading->Show();
    player.RunFrames(4);
    EXPECT_FALSE(AnimShown()) << "the count restarted";
    loading->Hide();
    loading->Show();
    player.RunFrames(5);
    EXPECT_FALSE(AnimShown()) << "0.5 s is not more than 0.5 s";
    player.RunFrames(1);
    EXPECT_TRUE(AnimShown());
}

TEST_F(UILoadingTest, TheFrameworksBusyIndicatorIsTheInstance) {
    UIControls::Startup();
    IBusyIndicator& indicator = UILinks::BusyIndicator();
    indicator.Show();
    EXPECT_TRUE(indicator.IsShowing());
    EXPECT_TRUE(loading->IsShowing());
    indicator.Hide();
    EXPECT_FALSE(loading->IsShowing());
    UILoading::SetInstance(nullptr);
    indicator.Show();
    EXPECT_FALSE(indicator.IsShowing()) << "nothing without an instance";
}

}  // namespace
