/*
 * Checks the loading step that brings in the preload prefabs and the icon lookup that serves
 * sprites from two atlases. Spies stand in for the loading bar and the statistics link, recording
 * what the manager sends while frames deliver the loads. The manager is a single shared instance,
 * so the fixture resets its ready flag and detaches the spies afterwards. The icon tests create
 * their own component and query it directly and through the global link.
 */
#include "assets/pre_load_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/pre_load_icon.h"
#include "assets/tests/asset_fixture.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_atlas.h"
#include "util/game_utility_content_links.h"
#include "util/report_links.h"

namespace {

using asset_test::AssetFixture;

struct BarSpy final : ILoadingBar {
    // Each value is an increment to add to the bar, not an absolute position, which is why the
    // tests sum the steps. The tip is copied because a view need not outlive the call.
    void fSetLoadPro(float progress, std::string_view tip, bool isAdd) override {
        steps.push_back(progress);
        tips.emplace_back(tip);
        EXPECT_TRUE(isAdd);
    }
    std::vector<float> steps;
    std::vector<std::string> tips;
};

struct PointSpy final : IDotStatistics {
    void CVDotstatistics(std::string_view a, std::string_view b, std::string_view c,
                         std::string_view t) override {
        // Joins the four arguments with bars, so empty ones stay visible: "230006|||show" has two
        // empty arguments in the middle.
        points.push_back(std::string(a) + "|" + std::string(b) + "|" + std::string(c) + "|" + std::string(t));
    }
    std::vector<std::string> points;
};

class PreLoadManagerTest : public AssetFixture {
protected:
    PreLoadManagerTest() {
        // The names come from the manager's own list, so a prefab added there gets its template
        // here without a change to the fixture.
        for (const auto& name : PreLoadManager::Instance().prefabs)
            dir.Write("Assets/Art/Prefab/PreLoad/" + name + ".prefab", R"({"name": ")" + name + R"("})");
        Reopen();
        ReportLinks::SetStatistics(stats);
        PreLoadManager::Instance().SetLoadingBar(bar);
        // A ready flag left by an earlier test would make the not-ready check fail.
        PreLoadManager::Instance().isReady = false;
    }
    ~PreLoadManagerTest() override {
        ReportLinks::SetStatistics(nullptr);
        PreLoadManager::Instance().SetLoadingBar(nullptr);
    }
    std::shared_ptr<BarSpy> bar = std::make_shared<BarSpy>();
    std::shared_ptr<PointSpy> stats = std::make_shared<PointSpy>();
};

TEST_F(PreLoadManagerTest, EightTemplatesMoveTheBarByTwelveHundredthsAndEndReady) {
    auto& manager = PreLoadManager::Instance();
    manager.StartLoad();
    EXPECT_FALSE(manager.IsReady());
    player.RunFrame();
    ASSERT_TRUE(manager.IsReady());
    ASSERT_EQ(bar->steps.size(), 8u);
    float sum = 0.0f;
    for (float s : bar->steps) {
        // Each of the eight templates adds 0.015, and 8 x 0.015 = 0.12 is the whole share of this
        // step.
        EXPECT_FLOAT_EQ(s, 0.015f);
        sum += s;
    }
    EXPECT_NEAR(sum, 0.12f, 1e-6f);
    EXPECT_EQ(bar->tips.front(), "正在加载游戏预设(加载不消耗流量)...");
    EXPECT_EQ(stats->points, (std::vector<std::string>{"230006|||show"}));
    engine::GameObject* icon = engine::GameObject::Find("PreLoadIcon");
    ASSERT_NE(icon, nullptr) << "named without a copy suffix";
    EXPECT_TRUE(icon->ActiveSelf());
}

TEST_F(PreLoadManagerTest, AFailedTemplateIsLoggedAndCountedSoTheStepEnds) {
    auto& manager = PreLoadManager::Instance();
    const auto saved = manager.prefabs;
    // The ninth name has no prefab on disk. It must still move the bar and count as finished, or
    // the manager would never become ready.
    manager.prefabs.push_back("Missing");
    manager.StartLoad();
    player.RunFrame();
    // Puts the shared list back before the checks, so later tests load the usual eight.
    manager.prefabs = saved;
    EXPECT_TRUE(manager.IsReady());
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "Assets/Art/Prefab/PreLoad/Missing.prefab"), 2u)
        << "the facade's line and the preload's";
    EXPECT_EQ(bar->steps.size(), 9u);
}

class PreLoadIconTest : public AssetFixture {
protected:
    PreLoadIconTest() {
        dir.Write("Assets/Art/Atlas/Icons/i.png", asset_test::PngBytes(4, 4));
        // Two sprites share the name "head1" but have different rects, so a lookup can be checked
        // for which one it returns.
        dir.Write("Assets/Art/SpriteAtlas/ModelIcon.spriteatlas",
                  R"({"texture": "Assets/Art/Atlas/Icons/i.png", "sprites": [
                      {"name": "head1", "rect": [0, 0, 1, 1]}, {"name": "head1", "rect": [1, 1, 2, 2]},
                      {"name": "head2"}]})");
        dir.Write("Assets/Art/SpriteAtlas/Item.spriteatlas",
                  R"({"texture": "Assets/Art/Atlas/Icons/i.png", "sprites": [{"name": "gold"}]})");
        Reopen();
        InstallPreLoadIconLink();
        icons = engine::GameObject::Create("PreLoadIcon")->AddComponent<PreLoadIcon>();
    }
    // Removes the global link so that it does not outlast the component it leads to.
    ~PreLoadIconTest() override { GameUtilityContentLinks::SetPreLoadIcon(nullptr); }
    PreLoadIcon* icons = nullptr;
};

TEST_F(PreLoadIconTest, LookupsAnswerNullUntilTheAtlasesArriveThenTheFirstOfANameWins) {
    EXPECT_EQ(PreLoadIcon::Instance.Get(), icons);
    player.RunFrame();
    EXPECT_EQ(icons->GetModelIconSp("head1"), nullptr) << "before 2 s";
    for (int i = 0; i < 4; ++i)
        player.RunFrame();
    // Duplicates stay in the list, giving three entries; only the lookup by name settles on the
    // first.
    ASSERT_EQ(icons->spModelIcons.size(), 3u);
    EXPECT_EQ(icons->GetModelIconSp("head1"), icons->spModelIcons[0]);
    EXPECT_NE(icons->GetModelIconSp("head2"), nullptr);
    EXPECT_EQ(icons->GetModelIconSp("nobody"), nullptr);
    EXPECT_NE(icons->GetItemSp("gold"), nullptr);
    // Each atlas has its own lookup, so a model icon's name finds nothing among the items.
    EXPECT_EQ(icons->GetItemSp("head2"), nullptr);
    std::shared_ptr<engine::Sprite> sprite;
    EXPECT_TRUE(GameUtilityContentLinks::PreLoadIcon()->TryGetModelIcon("head2", sprite));
    EXPECT_EQ(sprite, icons->GetModelIconSp("head2"));
}

}  // namespace
