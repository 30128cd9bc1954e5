#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "foundation/patch/patch_hook.h"
#include "platform/base/application.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "util/fps_mgr.h"

namespace {

engine::Player::Settings QuarterSecondFrames() {
    engine::Player::Settings s;
    s.fixedDeltaTime = 0.25;  // exact in binary
    return s;
}

struct FakeBattle : IFpsBattleLinks {
    bool HasResource() const override { return hasResource; }
    void SetIsFighting(bool value) override { isFighting = value; }
    std::optional<std::int32_t> CurGameStatus() const override { return status; }

    bool hasResource = true;
    std::optional<std::int32_t> status;
    std::optional<bool> isFighting;
};

class FPSMgrTest : public ::testing::Test {
protected:
    void TearDown() override {
        FPSMgr::SetBattleLinks(nullptr);
        engine::Application::Reset();
    }
    engine::Player player{QuarterSecondFrames()};
};

TEST_F(FPSMgrTest, ThresholdsComeFromTheTargetFrameRate) {
    struct Case {
        int target;
        int half;
        int tenth;
    };
    for (const Case c : {Case{30, 15, 3}, Case{60, 30, 6}, Case{-1, 0, 0}, Case{25, 12, 2}}) {
        engine::Application::SetTargetFrameRate(c.target);
        auto* mgr = engine::GameObject::Create("m")->AddComponent<FPSMgr>();
        player.RunFrame();
        EXPECT_EQ(mgr->mLowerHalfFPS, c.half) << c.target;
        EXPECT_EQ(mgr->mLowerOneThirdFPS, c.tenth) << c.target;
    }
}

TEST_F(FPSMgrTest, AttachmentsShowAtHalfTheTargetAndTrailsAtATenth) {
    engine::Application::SetTargetFrameRate(30);
    auto* mgr = engine::GameObject::Create("m")->AddComponent<FPSMgr>();
    player.RunFrame();
    // Until the first second is measured the rate reads 0: both hold.
    EXPECT_TRUE(mgr->showAttachment());
    EXPECT_TRUE(mgr->showTrailRender());
    mgr->fps = 14.5f;
    EXPECT_TRUE(mgr->showAttachment());
    EXPECT_FALSE(mgr->showTrailRender());
    mgr->fps = 15.0f;
    EXPECT_TRUE(mgr->showAttachment());
    mgr->fps = 15.5f;
    EXPECT_FALSE(mgr->showAttachment());
}

TEST_F(FPSMgrTest, TheRateIsMeasuredOncePerSecondOfRealTime) {
    auto* mgr = engine::GameObject::Create("m")->AddComponent<FPSMgr>();
    player.RunFrames(4);  // started at 0.25 s, now 1.0 s
    EXPECT_EQ(mgr->fps, 0.0f);
    EXPECT_EQ(mgr->m_FrameUpdate, 4);
    player.RunFrame();  // 1.25 s: five frames counted over one second
    EXPECT_EQ(mgr->fps, 5.0f);
    EXPECT_EQ(mgr->m_FrameUpdate, 0);
    EXPECT_EQ(mgr->m_LastUpdateShowTime, 1.25);

    mgr->m_UpdateShowDeltaTime = 0.0f;  // measuring every frame: never over zero time
    player.RunFrame();
    EXPECT_EQ(mgr->fps, 4.0f);
}

TEST_F(FPSMgrTest, TheResourceComponentLearnsWhetherABattleRuns) {
    auto battle = std::make_shared<FakeBattle>();
    FPSMgr::SetBattleLinks(battle);
    engine::GameObject::Create("m")->AddComponent<FPSMgr>();

    player.RunFrame();  // no battle controller
    EXPECT_FALSE(battle->isFighting.has_value());
    battle->status = 1;  // fighting
    player.RunFrame();
    EXPECT_EQ(battle->isFighting, true);
    battle->status = 3;  // won
    player.RunFrame();
    EXPECT_EQ(battle->isFighting, true);
    battle->status = 0;  // menu
    player.RunFrame();
    EXPECT_EQ(battle->isFighting, false);

    battle->hasResource = false;
    battle->status = 1;
    player.RunFrame();
    EXPECT_EQ(battle->isFighting, false);
}

TEST_F(FPSMgrTest, InstanceMakesOneKeptMonitor) {
    FPSMgr* mgr = FPSMgr::instance();
    ASSERT_NE(mgr, nullptr);
    EXPECT_EQ(FPSMgr::instance(), mgr);
    EXPECT_EQ(mgr->GetGameObject()->Name(), "FPS");
    EXPECT_TRUE(mgr->GetGameObject()->KeptOnLoad());
    ASSERT_TRUE(mgr->uIStyle.has_value());
    EXPECT_EQ(mgr->uIStyle->fontSize, 50);
    EXPECT_TRUE(mgr->uIStyle->bold);
    EXPECT_EQ(mgr->uIStyle->textColor, engine::Color::Red());

    // Once its object is gone, the next use makes a new one.
    const int firstId = mgr->InstanceId();
    engine::Object::Destroy(mgr->GetGameObject());
    player.RunFrame();
    FPSMgr* again = FPSMgr::instance();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->InstanceId(), firstId);
    EXPECT_EQ(again->GetGameObject()->Name(), "FPS");
}

TEST_F(FPSMgrTest, FrameNotificationsArePatchPointsWithBaseCalls) {
    auto& registry = Rw::Patch::Registry::Instance();
    EXPECT_NE(registry.Find("FPSMgr", "Update"), nullptr);
    EXPECT_NE(registry.Find("FPSMgr", "showAttachment"), nullptr);
    EXPECT_NE(registry.FindBase("FPSMgr", "Start"), nullptr);
    EXPECT_NE(registry.FindBase("FPSMgr", "Update"), nullptr);

    auto* mgr = engine::GameObject::Create("m")->AddComponent<FPSMgr>();
    Rw::Patch::SlotBase* slot = registry.Find("FPSMgr", "showAttachment");
    slot->Set<bool(const FPSMgr*)>([](const FPSMgr*) { return false; });
    EXPECT_FALSE(mgr->showAttachment());
    slot->Clear();
    EXPECT_TRUE(mgr->showAttachment());
}

}  // namespace
