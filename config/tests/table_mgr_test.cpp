// The start-up load of the config tables: readiness after the ten must-wait tables, the loading
// bar, what stays with the loader and what DataManager takes, and the failures that must end the
// wait instead of hanging it.

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "config/dm_snaker.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/vip_subscribe.h"
#include "config/map_formation.h"
#include "config/tests/table_load_fixture.h"
#include "platform/base/debug_log.h"
#include "platform/base/settings.h"

namespace {

using loadtest::kMustWait;
using LoadState = TableMgr::LoadState;

// Gives the shared fixture a suite name of its own and serves as the base of TableMgrFailureTest,
// which adds parameters to it.
class TableMgrTest : public loadtest::TableLoadTest {};

TEST_F(TableMgrTest, ReadyOnceAfterTheTenthMustWaitTable) {
    TableMgr& mgr = TableMgr::Instance();
    mgr.StartLoad();
    EXPECT_FALSE(mgr.IsReady()) << "StartLoad returns before any table is in";
    EXPECT_EQ(mgr.PendingLoads(), AllTables().size() + 1) << "the tables and the map formation file";
    RunLoad();

    // Stops the test here with the loader's own message, because the lines below index into
    // recordings that a failed load would leave empty.
    ASSERT_EQ(mgr.State(), LoadState::Ready) << mgr.FailureMessage();
    EXPECT_TRUE(mgr.IsReady());
    ASSERT_EQ(scripts->Count("TableLoadFinished"), 1u);
    EXPECT_EQ(scripts->messages.size(), 1u);
    // This and the next check read values recorded when the message was sent, not the state now. A
    // script that reacts to the message may query tables at once, so readiness has to be set
    // before sending.
    EXPECT_TRUE(scripts->readyAtMessage[0]);
    EXPECT_EQ(scripts->mustWaitHeldAtMessage[0], 10) << "sent only once all ten are in";
    EXPECT_EQ(binder->initDataCalls, 1);
    EXPECT_TRUE(binder->dm.IsReady());

    // 0.03 at the start, then 0.15 shared by the ten tables, all adding, with one text.
    ASSERT_EQ(bar->moves.size(), 11u);
    EXPECT_FLOAT_EQ(bar->moves[0].progress, 0.03f);
    for (const auto& move : bar->moves) {
        EXPECT_TRUE(move.isAdd);
        EXPECT_EQ(move.tip, "加载配置文件(加载不消耗流量)...");
    }
    // Starts at 1 because move 0 is the opening 0.03. Each table then adds 0.15 / 10 = 0.015.
    for (std::size_t i = 1; i < bar->moves.size(); ++i)
        EXPECT_FLOAT_EQ(bar->moves[i].progress, 0.015f);
    // The ten steps end at 0.03 + 0.15 = 0.18. A tolerance is used because repeated float
    // additions gather rounding error.
    EXPECT_NEAR(bar->target, 0.03f + 10 * 0.015f, 1e-6f);
    EXPECT_TRUE(errors->reports.empty());

    // Later frames change nothing.
    player.RunFrames(5);
    EXPECT_EQ(scripts->Count("TableLoadFinished"), 1u);
}

TEST_F(TableMgrTest, KeepsWhatDataManagerDoesNotTake) {
    // Set before StartLoad, since the binder is asked about tables while the load runs.
    binder->takes = {TableID::SnakerFood};  // one more table DataManager takes
    TableMgr& mgr = TableMgr::Instance();
    mgr.StartLoad();
    RunLoad();
    ASSERT_TRUE(mgr.IsReady());

    // TDLimited is not in the takes list, so it shows the opposite outcome to SnakerFood on the
    // next line: refused by DataManager and therefore still held.
    EXPECT_NE(mgr.GetTableData(TableID::TDLimited), nullptr);
    EXPECT_EQ(mgr.GetTableData(TableID::SnakerFood), nullptr) << "handed to DataManager";
    // The must-wait tables stay held, and DataManager refers to the very same lists.
    for (TableID t : kMustWait) {
        auto held = mgr.GetTableData(t);
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(held->table, t);
        EXPECT_EQ(held->RowCount(), 2u);
    }
    // Compares addresses, not contents. DataManager points into the table object the loader holds,
    // so dropping or replacing that object would affect DataManager's view of the rows as well.
    EXPECT_EQ(binder->dm.heroData.get(),
              &static_cast<heroSerialize&>(*mgr.GetTableData(TableID::hero)).mheros);
    EXPECT_EQ(
        binder->dm.vipSubscribeData.get(),
        &static_cast<vip_subscribeSerialize&>(*mgr.GetTableData(TableID::vip_subscribe)).mvip_subscribes);
    // Never asked about a must-wait table; asked about every other table with a schema.
    for (TableID t : kMustWait)
        EXPECT_EQ(std::count(binder->asked.begin(), binder->asked.end(), t), 0);
    // Together with the zero counts above, this catches a table that was skipped or a surplus
    // question.
    EXPECT_EQ(binder->asked.size(), AllTables().size() - 10);
    // The form with a row id is expected to give null even for tables that are held, whatever the
    // id. Rows are reached through the table object or, for the snake tables, through the DM
    // lookups.
    for (TableID t : {TableID::TDLimited, TableID::hero, TableID::SnakerMap})
        for (std::int32_t id : {0, 100, 101, -1})
            EXPECT_EQ(mgr.GetTableData(t, id), nullptr);

    // The map formation table reached DataManager.
    ASSERT_NE(binder->dm.mapFormationData, nullptr);
    EXPECT_EQ(binder->dm.mapFormationData->Count(), 2u);
    EXPECT_EQ(binder->dm.mapFormationData->Item(2).x, 6);
    EXPECT_EQ(binder->dm.mapFormationData->Item(2).Formation,
              (std::vector<std::uint8_t>{1, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(TableMgrTest, AMissingOtherTableIsAbsentAndDoesNotDelayReadiness) {
    Remove(TableID::TDLimited);
    // Created before the load starts so that it sees the error line, which is written while the
    // frames run.
    engine::LogCapture log;
    TableMgr::Instance().StartLoad();
    RunLoad();
    EXPECT_TRUE(TableMgr::Instance().IsReady());
    EXPECT_EQ(TableMgr::Instance().GetTableData(TableID::TDLimited), nullptr);
    // Exactly one line is expected: a missing table outside the must-wait list must not be
    // reported again and again.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error,
                                  "资源加载失败  status ：NotExist   errorMessage : asset not found: "
                                  "Assets/Art/TableAsset/TDLimitedSerialize.bytes   assetName:"
                                  "Assets/Art/TableAsset/TDLimitedSerialize.bytes"),
              1u);
}

TEST_F(TableMgrTest, ATableWithABadByteIsReportedAndTheOthersStillLoad) {
    std::vector<std::uint8_t> bytes = loadtest::TableBytes(*FindTable(TableID::SnakerMap), 2);
    // A good stream closes with 0x1E. Changing only that byte leaves both rows intact and fails
    // just the end check, so the test also shows that a table is dropped whole and not kept with
    // the rows already read.
    bytes.back() = 0x1F;  // the end byte
    WriteRaw(TableID::SnakerMap, std::string(bytes.begin(), bytes.end()));
    TableMgr& mgr = TableMgr::Instance();
    mgr.StartLoad();
    RunLoad();
    EXPECT_TRUE(mgr.IsReady());
    EXPECT_EQ(mgr.GetTableData(TableID::SnakerMap), nullptr);
    EXPECT_EQ(errors->CountContaining("Config table SnakerMap could not be read: Stream Not End"), 1u);
    EXPECT_NE(mgr.GetTableData(TableID::SnakerFood), nullptr);
    EXPECT_NE(mgr.GetTableData(TableID::TDLimited), nullptr);
    const auto& records = mgr.LoadRecords();
    // A table that failed to read still gets a load record, with loaded false and the reader's
    // error text. GetTableData alone returns null and gives no reason.
    auto it = std::find_if(records.begin(), records.end(),
                           [](const auto& r) { return r.table == TableID::SnakerMap; });
    ASSERT_NE(it, records.end());
    EXPECT_FALSE(it->loaded);
    EXPECT_EQ(it->error, "Stream Not End");
}

// A must-wait table that never comes, or never reads, ends the wait with a clear failure after
// the configured retries.
struct BrokenMustWait {
    // Becomes part of the generated test name, so it may hold only letters, digits and
    // underscores.
    const char* what;
    const char* retries;  // the setting; null for the default
    // One more than the retries, since the first try is not a retry: "0" gives 1 attempt, "1"
    // gives 2, and the default case expects 4.
    int attempts;
    bool missing;  // else the file is there with a bad byte
};

// WithParamInterface adds the parameter to an existing fixture, so these cases keep the same
// services and spies as the plain tests.
class TableMgrFailureTest : public TableMgrTest, public ::testing::WithParamInterface<BrokenMustWait> {};

TEST_P(TableMgrFailureTest, RetriesThenStopsWithAClearMessage) {
    const BrokenMustWait c = GetParam();
    // Optional because a null entry must leave the setting untouched to exercise the default. It
    // is declared at test scope so the value holds through the second load too.
    std::optional<engine::ScopedSetting> retries;
    if (c.retries) retries.emplace(TableMgr::kRetriesSetting, c.retries);
    if (c.missing) {
        Remove(TableID::hero);
    } else {
        std::vector<std::uint8_t> bytes = loadtest::TableBytes(*FindTable(TableID::hero), 2);
        // The damage is at the start of the rows, so reading the rows themselves fails, unlike the
        // bad end byte used for SnakerMap.
        bytes[5] = 0x53;  // a primitive tag where the first row's marker belongs
        WriteRaw(TableID::hero, std::string(bytes.begin(), bytes.end()));
    }
    TableMgr& mgr = TableMgr::Instance();
    mgr.StartLoad();
    // The limit of 40 frames turns an endless wait into a failed expectation. A return value below
    // the limit means the load ended by itself.
    const int frames = RunLoad(40);
    EXPECT_LT(frames, 40) << "the load ended";

    EXPECT_EQ(mgr.State(), LoadState::Failed);
    EXPECT_FALSE(mgr.IsReady());
    EXPECT_EQ(scripts->Count("TableLoadFinished"), 0u);
    EXPECT_EQ(binder->initDataCalls, 0);
    const std::string expected =
        "Config table hero could not be loaded after " + std::to_string(c.attempts) + " attempts";
    EXPECT_NE(mgr.FailureMessage().find(expected), std::string::npos) << mgr.FailureMessage();
    EXPECT_NE(mgr.FailureMessage().find("heroSerialize.bytes"), std::string::npos) << mgr.FailureMessage();
    // Each failed attempt was reported, then the failure itself.
    EXPECT_EQ(errors->CountContaining("Config table hero (needed for start-up) did not load"),
              static_cast<std::size_t>(c.attempts));
    // Checks the order: the final failure is reported after the reports of the single attempts,
    // and with the same text that FailureMessage returns.
    EXPECT_EQ(errors->reports.back(), mgr.FailureMessage());
    EXPECT_EQ(web->handler, nullptr) << "the web handlers are dropped";
    // The other must-wait tables did arrive.
    EXPECT_NE(mgr.GetTableData(TableID::constant), nullptr);

    // With the file mended a new start succeeds.
    WriteTable(TableID::hero, 3);
    // StartLoad is accepted from the Failed state, whereas it does nothing while loading or once
    // ready.
    mgr.StartLoad();
    RunLoad();
    EXPECT_TRUE(mgr.IsReady());
    EXPECT_EQ(scripts->Count("TableLoadFinished"), 1u);
    // The mended file has three rows where the fixture's tables have two, so this proves the table
    // was read anew.
    EXPECT_EQ(mgr.GetTableData(TableID::hero)->RowCount(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Cases, TableMgrFailureTest,
                         ::testing::Values(BrokenMustWait{"missing", nullptr, 4, true},
                                           BrokenMustWait{"unreadable", nullptr, 4, false},
                                           BrokenMustWait{"missing_no_retry", "0", 1, true},
                                           BrokenMustWait{"unreadable_one_retry", "1", 2, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(TableMgrTest, AMissingMapFormationFileIsLoggedAndReadinessGoesOn) {
    // The map formation file counts as a pending load but is not one of the must-wait tables, so
    // losing it costs only DataManager's formation data.
    std::filesystem::remove(scratch / "Assets/Configs/map_formation.txt");
    engine::LogCapture log;
    TableMgr::Instance().StartLoad();
    RunLoad();
    EXPECT_TRUE(TableMgr::Instance().IsReady());
    EXPECT_EQ(binder->dm.mapFormationData, nullptr);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "配置表加载失败!"), 1u);
}

TEST_F(TableMgrTest, ASecondStartLoadWhileLoadingChangesNothing) {
    TableMgr& mgr = TableMgr::Instance();
    mgr.StartLoad();
    mgr.StartLoad();
    // The second call must not append the same ten tables again, which would make 20 and leave
    // readiness waiting for tables counted twice.
    EXPECT_EQ(mgr.TableIDNeedWaits().size(), 10u);
    EXPECT_EQ(mgr.PendingLoads(), AllTables().size() + 1) << "the tables and the map formation file";
    RunLoad();
    EXPECT_TRUE(mgr.IsReady());
    EXPECT_EQ(scripts->Count("TableLoadFinished"), 1u);
    EXPECT_TRUE(errors->reports.empty());
    // A call in the Ready state must not send the message again, because scripts would then start
    // up twice.
    mgr.StartLoad();  // once ready, too
    RunLoad();
    EXPECT_EQ(scripts->Count("TableLoadFinished"), 1u);
}

TEST_F(TableMgrTest, InitForgetsEverythingIncludingLoadsUnderWay) {
    TableMgr& mgr = TableMgr::Instance();
    mgr.StartLoad();
    // The requests are still open here and call back during RunLoad. Those callbacks belong to a
    // load that Init has discarded, so they must neither store a table nor move the state away
    // from Idle.
    mgr.Init();  // before any request has called back
    RunLoad();
    EXPECT_FALSE(mgr.IsReady());
    EXPECT_EQ(mgr.State(), LoadState::Idle);
    EXPECT_EQ(mgr.GetTableData(TableID::hero), nullptr);
    EXPECT_EQ(scripts->Count("TableLoadFinished"), 0u);
    EXPECT_EQ(mgr.TableIDNeedWaits().size(), 10u) << "Init leaves the must-wait list";

    mgr.StartLoad();
    RunLoad();
    EXPECT_TRUE(mgr.IsReady());
    // Init is now called on a finished load, where it has held tables to release instead of open
    // requests to disown.
    mgr.Init();
    EXPECT_FALSE(mgr.IsReady());
    EXPECT_EQ(mgr.GetTableData(TableID::hero), nullptr);
}

TEST_F(TableMgrTest, ListsEveryTableIdInValueOrder) {
    const auto& ids = TableMgr::Instance().TableIDs();
    ASSERT_EQ(ids.size(), 264u);
    // The ids run from 0 to 263 without a gap, so position i holds the id whose value is i.
    for (int i = 0; i < 264; ++i)
        EXPECT_EQ(static_cast<int>(ids[i]), i);
    EXPECT_EQ(TableMgr::VerifyTbFile("map_formation"), "Assets/Configs/map_formation.txt");
    EXPECT_EQ(TableMgr::GetTableAsset("heroSerialize"), "Assets/Art/TableAsset/heroSerialize.bytes");
}

TEST_F(TableMgrTest, SnakeTablesFillTheirIdLookupsWithTheLoadersOwnRows) {
    TableMgr& mgr = TableMgr::Instance();
    mgr.StartLoad();
    RunLoad();
    ASSERT_TRUE(mgr.IsReady());
    // The cast pointer shares ownership of the table, so the raw row pointers compared below stay
    // valid for the whole test.
    auto table = std::dynamic_pointer_cast<SnakerMapSerialize>(mgr.GetTableData(TableID::SnakerMap));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(DMSnakerMap::list().get(), &table->mSnakerMaps) << "the list itself, not a copy";
    for (const auto& row : table->mSnakerMaps)
        EXPECT_EQ(DMSnakerMap::GetByID(row->Id), row.get());
    // An id that no row has gives null, so callers must check the result before using it.
    EXPECT_EQ(DMSnakerMap::GetByID(999), nullptr);
    EXPECT_NE(DMSnakerAttr::GetByID(100), nullptr);
    EXPECT_NE(DMSnakerFood::GetByID(101), nullptr);
    EXPECT_NE(DMSnakerFuben::GetByID(100), nullptr);
}

TEST_F(TableMgrTest, WithoutAnAssetStoreTheLoadFailsClearly) {
    // An empty service set removes the spies as well as the asset store. The outcome is therefore
    // read from the manager itself, and the load has to fail without needing an error reporter.
    TableMgr::Instance().SetServices(TableLoadServices{});
    TableMgr& mgr = TableMgr::Instance();
    mgr.StartLoad();
    RunLoad();
    EXPECT_EQ(mgr.State(), LoadState::Failed);
    EXPECT_NE(mgr.FailureMessage().find("Config table constant could not be loaded"), std::string::npos)
        << mgr.FailureMessage();
}

}  // namespace
