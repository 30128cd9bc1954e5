// The default presenter and its click mask, clicked through the UI hit test: forced, arbitrary,
// plain and suspend-click steps, the dimmer's alpha and the highlight over an image target.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "guide/framework/default_guide_mgr.h"
#include "guide/framework/default_guide_perform.h"
#include "guide/framework/guide_exception.h"
#include "guide/framework/guide_manager.h"
#include "guide/framework/guide_tag.h"
#include "guide/framework/tests/guide_test_cfg.h"
#include "guide/framework/tests/guide_ui_fixture.h"
#include "platform/base/debug_log.h"

namespace {

using namespace VexaLib::Guide;
using guide_testing::kButton;
using guide_testing::kElsewhere;
using guide_testing::Step;
using Lines = std::vector<std::string>;

class DefaultPerformTest : public ::testing::Test {
protected:
    void Start(int isForce, int maskColol = 0) {
        GuideManager::ResetForTests();
        auto cfg = Step(101, 1, "btn", "img", isForce);
        cfg->pointId = 7;
        cfg->maskColol = maskColol;
        mgr = std::make_shared<DefaultGuideMgr>(std::vector<GuideCfgPtr>{cfg, Step(102, 1)});
        mgr->SetPerform(ui.P);
        mgr->SetCkeckHandle(check);
        GuideManager::Init(mgr);
        DefaultGuidePerform::AccomplishAction = [this](std::int32_t point) { points.push_back(point); };
        for (engine::GameObject* go : {ui.button, ui.icon})
            go->GetComponent<GuideTag>()->RegisterTag();
        ASSERT_TRUE(GuideManager::Instance().TryTrigger(101, false));
        ASSERT_TRUE(ui.guide->ActiveSelf());
        missed = 0;
        ui.eventMask->clickMissed.AddListener(engine::Unowned([this] { ++missed; }));
    }
    ~DefaultPerformTest() override {
        DefaultGuidePerform::AccomplishAction = nullptr;
        GuideManager::ResetForTests();
    }

    guide_testing::GuideCanvas<DefaultGuidePerform> ui;
    std::shared_ptr<DefaultGuideTriggerCkeck> check = std::make_shared<DefaultGuideTriggerCkeck>();
    std::shared_ptr<DefaultGuideMgr> mgr;
    std::vector<std::int32_t> points;
    int missed = 0;
};

TEST_F(DefaultPerformTest, AForcedStepIgnoresClicksOutsideTheHoleAndTheTargetAccomplishesIt) {
    Start(1);
    ui.eventMask->clip_rectTransform = ui.button->GetComponent<engine::RectTransform>();
    ui.Tap(kElsewhere);
    EXPECT_EQ(ui.clicks, Lines{}) << "nothing below the mask hears it";
    EXPECT_EQ(missed, 1);
    EXPECT_TRUE(ui.P->isExecute);

    engine::LogCapture log;
    ui.Tap(kButton);
    EXPECT_EQ(ui.clicks, Lines{"Button"}) << "the click goes on to the target";
    EXPECT_TRUE(log.Contains("Guide Accomplish"));
    EXPECT_TRUE(mgr->ContainsAccomplish(101));
    EXPECT_EQ(points, std::vector<std::int32_t>{7});
    EXPECT_FALSE(ui.P->isExecute);
    EXPECT_FALSE(ui.guide->ActiveSelf());
    EXPECT_EQ(ui.P->currenCfg->ID(), 101) << "the step stays after End";
    ui.player.RunFrame();
    EXPECT_EQ(ui.button->GetComponent<ClickObservable>(), nullptr) << "the click hook is gone";
}

TEST_F(DefaultPerformTest, AnArbitraryStepPassesTheClickThenAccomplishesAndReportsAMiss) {
    Start(2);
    ui.Tap(kElsewhere);
    EXPECT_EQ(ui.clicks, Lines{"Below"});
    EXPECT_TRUE(mgr->ContainsAccomplish(101));
    EXPECT_EQ(missed, 1) << "the accomplishment cleared onOtherRectClick";
    EXPECT_TRUE(ui.tips->ActiveSelf());
}

TEST_F(DefaultPerformTest, APlainStepIsSuspendedByAClickElsewhere) {
    Start(0);
    ui.Tap(kElsewhere);
    EXPECT_FALSE(mgr->ContainsAccomplish(101));
    EXPECT_FALSE(ui.P->isExecute);
    EXPECT_FALSE(ui.tips->ActiveSelf());
    EXPECT_EQ(ui.clicks, Lines{"Below"}) << "IsPassEvent is true for a step without force";
}

TEST_F(DefaultPerformTest, ASuspendClickStepHidesTheMaskAndShowsTheTip) {
    Start(5);
    EXPECT_FALSE(ui.mask->ActiveSelf());
    EXPECT_TRUE(ui.tips->ActiveSelf());
}

TEST_F(DefaultPerformTest, ABannedStepTakesNoClickAnywhere) {
    Start(4);
    ui.Tap(kButton);
    EXPECT_EQ(ui.clicks, Lines{});
    EXPECT_TRUE(ui.P->isExecute);
    EXPECT_EQ(ui.eventMask->Target(), nullptr);
    EXPECT_TRUE(ui.eventMask->IsPassEvent);
}

TEST_F(DefaultPerformTest, TheDimmerTakesTheStepsAlphaAndTheHighlightFollowsAnImageTarget) {
    Start(1, 255);
    EXPECT_FLOAT_EQ(ui.mask->GetComponent<engine::Image>()->GetColor().a, 1.0f);
    EXPECT_EQ(ui.P->imgtarget.Get(), ui.icon->GetComponent<engine::Image>());
    ui.player.RunFrame();
    const engine::Vector3 at = ui.clip->GetTransform()->LocalPosition();
    EXPECT_FLOAT_EQ(at.x, 150.0f);
    EXPECT_FLOAT_EQ(at.y, 0.0f);
    EXPECT_FLOAT_EQ(ui.clip->GetComponent<engine::RectTransform>()->GetRect().width, 100.0f);
    GuideManager::Instance().StopExecute();
    EXPECT_EQ(ui.P->imgtarget.Get(), nullptr);

    Start(1, 0);
    EXPECT_FLOAT_EQ(ui.mask->GetComponent<engine::Image>()->GetColor().a, 0.0f);
}

TEST_F(DefaultPerformTest, ABeginWithoutItsTagsFailsAndLeavesThePresenterIdle) {
    Start(1);
    GuideManager::Instance().StopExecute();
    auto lost = Step(301, 3, "nowhere", "img");
    EXPECT_THROW(ui.P->Begin(lost), GuideException);
    EXPECT_FALSE(ui.P->isExecute) << "a later step still begins";
    ASSERT_TRUE(GuideManager::Instance().TryTrigger(101, false));
    EXPECT_TRUE(ui.P->isExecute);
}

TEST_F(DefaultPerformTest, AClickInTheHoleThatMissesTheTargetStopsTheStepUnrecorded) {
    Start(1);  // the hole lies over the icon (the mask tag), the click target is the button
    ui.player.RunFrame();
    engine::LogCapture log;
    ui.Tap(guide_testing::kIcon);
    EXPECT_TRUE(log.Contains("did not reach its target"));
    EXPECT_FALSE(ui.P->isExecute);
    EXPECT_FALSE(mgr->ContainsAccomplish(101));
    EXPECT_EQ(ui.clicks, Lines{});
}

// The hook sits on the target, which may outlive the presenter: a presenter destroyed mid-step
// takes its hook along, and a later click on the target reaches only the target.
TEST_F(DefaultPerformTest, APresenterDestroyedMidStepLeavesNoHookOnItsTarget) {
    Start(1);
    ASSERT_NE(ui.button->GetComponent<ClickObservable>(), nullptr);
    engine::Object::DestroyImmediate(ui.guide);
    ui.player.RunFrame();
    EXPECT_EQ(ui.button->GetComponent<ClickObservable>(), nullptr);
    ui.Tap(kButton);
    EXPECT_EQ(ui.clicks, Lines{"Button"});
    EXPECT_FALSE(mgr->ContainsAccomplish(101));
    EXPECT_TRUE(points.empty());
}

}  // namespace
