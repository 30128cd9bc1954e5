/*
 * Runs the manager's start-up preload, the later waits for the remaining windows and models, and
 * the preload by name, all against a small set of content files. StartLoad reads the path list,
 * loads the awaited entries and leaves the others in tables that the later waits work through, so
 * those waits come after it. Progress is read back from the calls recorded by the boot links, and
 * statistics from the calls recorded by the Android host.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "assets/pool_manager.h"
#include "battle/units/battle_links.h"
#include "battle/units/i_boot_links.h"
#include "net/host/host_methods.h"
#include "net/host/sdk_manager.h"
#include "platform/base/settings.h"
#include "platform/host/android_host.h"
#include "ui/framework/windows/tests/window_fixture.h"
#include "ui/framework/windows/window_path.h"
#include "util/host_packages.h"

namespace {

using Names = std::vector<std::string>;

class WindowPreloadTest : public window_test::WindowFixture {
protected:
    // The host member is already built when this body runs, so its methods can be offered here,
    // before a test creates a manager or an SDKManager.
    WindowPreloadTest() {
        BattleLinks::SetBoot(nullptr);
        HostMethods::OfferAll(host);
        SDKManager::Install();
    }
    ~WindowPreloadTest() override { BattleLinks::SetBoot(nullptr); }

    void Model(const std::string& file) {
        dir.Write("Assets/Art/Prefab/Models/" + file + ".prefab", R"({"name": "M"})");
    }
    // The shared templates, the entity lists and a path list (CRLF, a line without "=", models).
    void StartUpContent(bool withMapTemplate = true) {
        dir.Write("Assets/Configs/EntityPath.txt",
                  "Eff_shouji_1=Assets/Art/Effect/Prefab/Eff_shouji_1.prefab\n");
        dir.Write("Assets/Art/Effect/Prefab/Eff_shouji_1.prefab", R"({"name": "Eff"})");
        dir.Write("Assets/Art/Prefab/UITemplete/AwardItemTemplete.prefab", R"({"name": "Award"})");
        dir.Write("Assets/Art/Prefab/UITemplete/AwardItemTempleteLabel.prefab", R"({"name": "AwardLabel"})");
        if (withMapTemplate) dir.Write("Assets/Art/Prefab/PreLoad/Map_ZS.prefab", R"({"name": "Map"})");
        for (const char* m : {"AnimA", "AnimB", "Nc", "Pikeman", "Hero"})
            Model(m);
        // Two lines here and one in the next list show how the share is split: 0.05 for each of
        // these, the whole 0.1 for the single one.
        dir.Write(
            "Assets/Configs/AnimationEntityPath.txt",
            "AnimA=Assets/Art/Prefab/Models/AnimA.prefab\r\nAnimB=Assets/Art/Prefab/Models/AnimB.prefab");
        dir.Write("Assets/Configs/NotCombineEntityPath.txt", "Nc=Assets/Art/Prefab/Models/Nc.prefab");
        Template("Main");
        Template("Shop");
        // The line without an equals sign gives no entry but still counts as one of the five, so a
        // line's share is 0.2 / 5 = 0.04. Main and Pikeman are awaited at start, while Shop and
        // Hero are left for the later waits. HeroModel has to stay last, because a check on the
        // statistics depends on the list ending with a model.
        dir.Write("Assets/Configs/UIPath.txt", "MainWindow=" + WindowManager::WindowTemplatePath(N("Main")) +
                                                   "\r\n# a line without an equals sign\r\n"
                                                   "PikemanModel=Assets/Art/Prefab/Models/Pikeman.prefab\r\n"
                                                   "ShopWindow=" +
                                                   WindowManager::WindowTemplatePath(N("Shop")) +
                                                   "\r\n"
                                                   "HeroModel=Assets/Art/Prefab/Models/Hero.prefab");
    }
    // Called after MakeScene and before the load starts; the shared templates end up in this
    // component's fields.
    PoolManager* Pool() { return engine::GameObject::Create("PoolManager")->AddComponent<PoolManager>(); }
    // The progress the boot screen was given (added), by tip.
    float Progress(const std::string& tip) const {
        float sum = 0.0f;
        for (const std::string& call : BattleLinks::Boot().Calls()) {
            const std::string head = "ResLoading.fSetLoadPro ";
            // rfind from position 0 is a prefix test. stof then reads the number right behind the
            // prefix and stops at the first character that cannot belong to it.
            if (call.rfind(head, 0) != 0 || call.find(tip) == std::string::npos) continue;
            sum += std::stof(call.substr(head.size()));
        }
        return sum;
    }
    std::vector<std::string> Statistics() const {
        std::vector<std::string> out;
        // Throws, and so fails the test, if a call has no arguments or its first one is not a
        // string.
        for (const auto& call : host.CallsOf(HostPackages::Bridge("VexaBridgingJava"), "QyEventStatistics"))
            out.push_back(std::get<std::string>(call.args.at(0)));
        return out;
    }
    // Runs no frame if the manager is ready already; the default limit of 20 frames is one second
    // of game time.
    bool RunUntilReady(int frames = 20) {
        for (int i = 0; i < frames && !manager->IsReady(); ++i)
            player.RunFrame();
        return manager->IsReady();
    }

    engine::AndroidHost host;
};

TEST_F(WindowPreloadTest, StartLoadIsReadyAfterAllEightReportsAndFillsTheTables) {
    StartUpContent();
    MakeScene();
    PoolManager* pool = Pool();
    engine::GameObject::Create("SDKManager")->AddComponent<SDKManager>();
    manager->StartLoad();
    EXPECT_FALSE(manager->IsReady());
    EXPECT_EQ(manager->NeedWait(), 7) << "the un-combined routine reports once as it starts its list";
    ASSERT_TRUE(RunUntilReady());
    EXPECT_EQ(manager->PreloadReports(), 8);
    EXPECT_TRUE(manager->PendingPreloadReports().empty());
    EXPECT_NE(std::find(BattleLinks::Boot().Calls().begin(), BattleLinks::Boot().Calls().end(),
                        "ResLoading.SetVersion"),
              BattleLinks::Boot().Calls().end());
    // Progress: each entity list adds 0.1 shared by its lines; the awaited window and model
    // 0.2 / 5 each (five lines).
    EXPECT_NEAR(Progress("加载模型资源中(加载不消耗流量)..."), 0.2f, 1e-6f);
    // Main and Pikeman at 0.04 each make 0.08. The two tips are summed separately, so this does
    // not include the entity lists.
    EXPECT_NEAR(Progress("努力加载资源中(加载不消耗流量)..."), 2 * 0.2f / 5, 1e-6f);
    EXPECT_EQ(WindowManager::GetUIPathValueByKey("MainWindow"), WindowManager::WindowTemplatePath(N("Main")));
    EXPECT_EQ(WindowManager::GetUIPathKeyByValue("Assets/Art/Prefab/Models/Hero.prefab"), "HeroModel");
    // What start-up did not await is kept by name in these two tables for the later waits.
    EXPECT_EQ(manager->WaitLoadWindowsDic.count("ShopWindow"), 1u);
    EXPECT_EQ(manager->WaitLoadModelDic.count("HeroModel"), 1u);
    EXPECT_TRUE(WindowManager::WindowResCaches.contains(WindowManager::WindowTemplatePath(N("Main"))));
    EXPECT_TRUE(pool->awardItemTemplete && pool->awardItemTempleteLabel && pool->templeteMap_ZS);
}

// Readiness needs all eight reports, so a failed load has to report too, or start-up would hang.
// The second half covers a report that does not come in time: the time limit then fills in for it.
TEST_F(WindowPreloadTest, AFailedSharedTemplateCountsAsDoneAndOneNeverReportedTimesOut) {
    StartUpContent(false);
    MakeScene();
    Pool();
    manager->StartLoad();
    ASSERT_TRUE(RunUntilReady());
    EXPECT_EQ(manager->PreloadReports(), 8) << "the missing map template still counts";
    // Exactly one, since the other shared templates were written and must load.
    EXPECT_EQ(capture.CountContaining("preload of Map_ZS failed; counted as done"), 1u);
    capture.Clear();

    // Without the pool's entity config ever arriving in time: a short limit of real time.
    engine::ScopedSetting limit("ui.preloadTimeoutSeconds", "0.01");
    // A second start counts from the beginning: it ends at 8 reports again, not 16.
    manager->StartLoad();
    player.RunFrame();
    EXPECT_TRUE(manager->IsReady());
    EXPECT_EQ(manager->PreloadReports(), 8);
    EXPECT_TRUE(manager->PendingPreloadReports().empty());
    // How many loads miss the limit is not fixed, so any number above zero will do.
    EXPECT_GT(capture.CountContaining("counted as done"), 0u) << "the late ones are logged as failed";
}

TEST_F(WindowPreloadTest, TheLaterWaitsPreloadTheRestWithProgressAndTheirStatisticsPoint) {
    StartUpContent();
    MakeScene();
    Pool();
    engine::GameObject::Create("SDKManager")->AddComponent<SDKManager>();
    manager->StartLoad();
    ASSERT_TRUE(RunUntilReady());
    // Drops what start-up sent, so Statistics sees just the calls of the wait that follows.
    host.ClearCalls();
    std::vector<float> shares;
    bool windowsDone = false;
    manager->OnStartWaitResourcePreLoadWindow([&windowsDone] { windowsDone = true; },
                                              [&shares](float p) { shares.push_back(p); });
    for (int i = 0; i < 10 && !windowsDone; ++i)
        player.RunFrame();
    EXPECT_TRUE(windowsDone);
    // Main is in the cache from start-up, which leaves Shop to report: one line out of five is
    // 0.2.
    EXPECT_EQ(shares, std::vector<float>{0.2f}) << "one window of five lines";
    EXPECT_EQ(Statistics(), Names{R"({"actentryid":"510008","subactid":"","materialid":"","type":"show"})"});
    EXPECT_TRUE(WindowManager::WindowResCaches.contains(WindowManager::WindowTemplatePath(N("Shop"))));

    // All windows in the cache now: the wait calls back within the list's load; the point is
    // sent only when the entry that ends the count was done with progress (here the last line,
    // a model, was not).
    host.ClearCalls();
    windowsDone = false;
    // Also shows that the progress callback may be null.
    manager->OnStartWaitResourcePreLoadWindow([&windowsDone] { windowsDone = true; }, nullptr);
    player.RunFrame();
    EXPECT_TRUE(windowsDone);
    EXPECT_TRUE(Statistics().empty());

    // The models: the one not awaited loads with progress and sends 510010.
    host.ClearCalls();
    shares.clear();
    bool modelsDone = false;
    manager->OnStartWaitResourcePreLoadModel([&modelsDone] { modelsDone = true; },
                                             [&shares](float p) { shares.push_back(p); });
    for (int i = 0; i < 10 && !modelsDone; ++i)
        player.RunFrame();
    EXPECT_TRUE(modelsDone);
    // Pikeman was loaded at start, so Hero alone reports progress.
    EXPECT_EQ(shares.size(), 1u);
    EXPECT_EQ(Statistics(), Names{R"({"actentryid":"510010","subactid":"","materialid":"","type":"show"})"});
}

// StartLoad is not run here. The list's one model is marked as awaited by hand, which leaves the
// model wait with nothing to load; it still has to call back, or its caller would wait forever.
TEST_F(WindowPreloadTest, NothingLeftForTheModelWaitCallsBackWithoutStatisticsOrProgress) {
    Template("Main");
    dir.Write("Assets/Configs/UIPath.txt", "MainWindow=" + WindowManager::WindowTemplatePath(N("Main")) +
                                               "\nPikemanModel=Assets/Art/Prefab/Models/Pikeman.prefab");
    MakeScene();
    Pool();
    engine::GameObject::Create("SDKManager")->AddComponent<SDKManager>();
    manager->PreLoadNeedWaitModel["PikemanModel"] = "x";
    bool done = false;
    int progress = 0;
    manager->OnStartWaitResourcePreLoadModel([&done] { done = true; }, [&progress](float) { ++progress; });
    // A fixed number of frames instead of stopping at the callback, so that late progress or
    // statistics would still be caught.
    player.RunFrames(3);
    EXPECT_TRUE(done);
    EXPECT_EQ(progress, 0);
    EXPECT_TRUE(Statistics().empty());
}

// One name is cached and one has to be loaded. The callback belongs to the whole list, so it comes
// once when the last name is in, not once per name.
TEST_F(WindowPreloadTest, PreLoadWindowCallsBackOnceTheLastNameIsInAndAtOnceForNone) {
    Template("Cached");
    Template("Fresh");
    Template("UILoadingWindow");
    MakeScene();
    Open("Cached");
    int calls = 0;
    manager->PreLoadWindow([&calls] { ++calls; }, {N("Cached"), N("Fresh")});
    // Fresh is still loading, so the cached name alone must not trigger the callback.
    EXPECT_EQ(calls, 0);
    player.RunFrames(3);
    EXPECT_EQ(calls, 1);
    manager->PreLoadWindow([&calls] { ++calls; }, {});
    EXPECT_EQ(calls, 2) << "no names: at once";
    EXPECT_EQ(WindowPath::GetUIPath(WindowID::ChartsWindow), "ChartsWindow");
    // A value without a path gives nullopt rather than an empty name.
    EXPECT_EQ(WindowPath::GetUIPath(static_cast<WindowID>(99)), std::nullopt);
}

}  // namespace
