// The loader's web path: a table that arrives whole in a web response. Only a known table's own
// byte form is taken, it is stored at that table's fixed path, and only must-wait tables count.

#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "config/tests/table_load_fixture.h"
#include "platform/base/application.h"

namespace {

using loadtest::kMustWait;

// An asset store that holds every request until the test completes it.
struct ManualAssets final : ITableAssetLoader {
    // A multimap because one path can be requested more than once, for instance when a must-wait
    // table is retried.
    std::multimap<std::string, Callback> requests;
    void Load(const std::string& path, Callback callback, eResCachePolicy) override {
        requests.emplace(path, std::move(callback));
    }
    void UnLoadAsset(const std::shared_ptr<const engine::TextAsset>&) override {}
    // Completes every open request of the table with its bytes (null: a failed load).
    void Complete(std::string_view table, const std::vector<std::uint8_t>* bytes) {
        auto range = requests.equal_range(loadtest::AssetPath(table));
        std::vector<Callback> callbacks;
        for (auto it = range.first; it != range.second; ++it)
            callbacks.push_back(std::move(it->second));
        // The callbacks are moved out and their entries erased before one of them runs. A callback
        // may call Load again for the same path, as a retry does. Erasing afterwards would throw
        // that new request away, and changing the map while walking it could complete the request
        // in the same call.
        requests.erase(range.first, range.second);
        for (auto& cb : callbacks)
            cb(bytes ? std::make_shared<const engine::TextAsset>(std::string(table), *bytes) : nullptr);
    }
};

struct RequestsSpy final : IWebRequests {
    std::vector<std::pair<std::string, std::any>> added;
    std::int32_t AddWebRequest(const std::string& address, const WebForm*, std::any userData) override {
        added.emplace_back(address, std::move(userData));
        // The size after adding serves as the request id, so the first request gets 1.
        return static_cast<std::int32_t>(added.size());
    }
    float Timeout() const override { return 30.0f; }
};

// Stores the button action without running it. A test presses the button by calling an entry of
// shown, which separates showing the dialog from sending the retry.
struct WindowSpy final : INetworkWindow {
    std::vector<std::function<void()>> shown;
    void Show(std::function<void()> action) override { shown.push_back(std::move(action)); }
};

class TableMgrWebTest : public loadtest::TableLoadTest {
protected:
    // The assets member is initialised when the fixture is constructed, so it exists by the time
    // set-up asks for it. The test keeps the same object to complete requests by hand.
    std::shared_ptr<ITableAssetLoader> MakeAssets() override { return assets; }

    void SetUp() override {
        TableLoadTest::SetUp();
        // Starts from the services the base set-up installed and adds two, so the spies already in
        // place stay connected. The base SetUp must run first.
        TableLoadServices s = TableMgr::Instance().Services();
        s.webRequests = requests;
        s.networkWindow = window;
        TableMgr::Instance().SetServices(std::move(s));
        // The persistent path is shared by the whole process. It is remembered here and put back
        // in TearDown so that later tests do not write into this test's scratch folder.
        previousData = engine::Application::PersistentDataPath();
        engine::Application::SetPersistentDataPath((scratch / "persistent").string());
    }
    void TearDown() override {
        engine::Application::SetPersistentDataPath(previousData);
        TableLoadTest::TearDown();
    }

    static std::vector<std::uint8_t> Bytes(TableID id, int rows) {
        return loadtest::TableBytes(*FindTable(id), rows);
    }
    void CompleteFromAssets(TableID id) {
        const auto bytes = Bytes(id, 2);
        assets->Complete(FindTable(id)->name, &bytes);
    }
    void Respond(std::string name, std::vector<std::uint8_t> bytes) {
        // A failed assertion in a helper leaves only the helper, not the test. The handler is null
        // once a load has finished, so this helper works only while a load is running.
        ASSERT_NE(web->handler, nullptr) << "subscribed";
        WebRequestSuccessEventArgs e;
        e.userData = TablePath(name, "https://cdn.example/" + name);
        e.bytes = std::move(bytes);
        web->handler->OnWebRequestSuccess(nullptr, e);
    }
    // The stored file uses the same relative path as the asset store, placed under the persistent
    // folder.
    std::filesystem::path Stored(std::string_view table) const {
        return scratch / "persistent" / loadtest::AssetPath(table);
    }
    std::size_t FilesUnder(const std::filesystem::path& root) const {
        std::size_t n = 0;
        // With the error code form, a root that does not exist yields the end iterator, so the
        // count is 0 instead of an exception.
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
             it != std::filesystem::recursive_directory_iterator(); ++it)
            n += it->is_regular_file();
        return n;
    }

    std::shared_ptr<ManualAssets> assets = std::make_shared<ManualAssets>();
    std::shared_ptr<RequestsSpy> requests = std::make_shared<RequestsSpy>();
    std::shared_ptr<WindowSpy> window = std::make_shared<WindowSpy>();
    std::string previousData;
};

TEST_F(TableMgrWebTest, AMustWaitTableMayArriveByTheWebAndIsStoredAtItsOwnPath) {
    TableMgr& mgr = TableMgr::Instance();
    mgr.StartLoad();
    // Delivers nine of the ten tables, which leaves hero's request open in the asset store.
    for (TableID t : kMustWait)
        if (t != TableID::hero) CompleteFromAssets(t);
    EXPECT_FALSE(mgr.IsReady());
    // Four rows, where CompleteFromAssets delivers two, so the row count tells which source a held
    // table came from.
    const auto hero = Bytes(TableID::hero, 4);
    Respond("hero", hero);
    EXPECT_TRUE(mgr.IsReady());
    EXPECT_EQ(scripts->Count("TableLoadFinished"), 1u);
    EXPECT_EQ(mgr.GetTableData(TableID::hero)->RowCount(), 4u);
    EXPECT_EQ(mgr.GetTableData(TableID::hero)->table, TableID::hero);
    // The stored file is the response byte for byte, not a table that was read and written again.
    EXPECT_EQ(engine::test::ScratchDir::Read(Stored("hero")), std::string(hero.begin(), hero.end()));
    EXPECT_EQ(web->handler, nullptr) << "FinishLoad drops the handlers";

    // The asset store's late copy is not taken: the held table stays.
    CompleteFromAssets(TableID::hero);
    EXPECT_EQ(mgr.GetTableData(TableID::hero)->RowCount(), 4u);
    EXPECT_EQ(scripts->Count("TableLoadFinished"), 1u);
}

TEST_F(TableMgrWebTest, RefusesUnknownNamesAndPayloadsThatAreNotTheTable) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* report;
    };
    const std::string text = "<html>not a table</html>";
    // The first four cases carry valid hero bytes, so only the name can be the reason for refusal;
    // "Hero" differs just in case. The last three use a known name with plain text, another
    // table's bytes and nothing at all, so only the payload can be the reason.
    const Case cases[] = {
        {"../../../etc/cron.d/x", Bytes(TableID::hero, 1), "is not a config table"},
        {"Hero", Bytes(TableID::hero, 1), "is not a config table"},
        {"../x", Bytes(TableID::hero, 1), "is not a config table"},
        {"", Bytes(TableID::hero, 1), "is not a config table"},
        {"hero", std::vector<std::uint8_t>(text.begin(), text.end()), "are not a hero table file"},
        {"hero", Bytes(TableID::TDLimited, 1), "are not a hero table file"},
        {"hero", {}, "are not a hero table file"},
    };
    TableMgr& mgr = TableMgr::Instance();
    mgr.StartLoad();
    for (const Case& c : cases) {
        // Cleared for each case so that the count of one belongs to this response and not to an
        // earlier one.
        errors->reports.clear();
        Respond(c.name, c.bytes);
        EXPECT_EQ(errors->CountContaining(c.report), 1u) << c.name;
        EXPECT_EQ(mgr.GetTableData(TableID::hero), nullptr) << c.name;
    }
    // Searches the whole persistent folder, because a bad name might be stored somewhere other
    // than hero's path. A folder that was never created also counts as 0.
    EXPECT_EQ(FilesUnder(scratch / "persistent"), 0u);
    // None of them counted: the ten tables still make the load ready.
    for (TableID t : kMustWait)
        CompleteFromAssets(t);
    EXPECT_TRUE(mgr.IsReady());
}

TEST_F(TableMgrWebTest, OnlyMustWaitTablesCountTowardReadiness) {
    TableMgr& mgr = TableMgr::Instance();
    mgr.StartLoad();
    // Nine must-wait tables arrive here and two others follow by the web. If those two counted,
    // the total would pass ten and the load would be ready too early.
    for (TableID t : kMustWait)
        if (t != TableID::item) CompleteFromAssets(t);
    Respond("TDLimited", Bytes(TableID::TDLimited, 3));
    Respond("SnakerFood", Bytes(TableID::SnakerFood, 1));
    EXPECT_FALSE(mgr.IsReady()) << "the last must-wait table is still out";
    // Not counting toward readiness does not mean being dropped: the table is held and stored like
    // the others.
    EXPECT_EQ(mgr.GetTableData(TableID::TDLimited)->RowCount(), 3u);
    EXPECT_TRUE(std::filesystem::exists(Stored("TDLimited")));
    Respond("item", Bytes(TableID::item, 2));
    EXPECT_TRUE(mgr.IsReady());
}

TEST_F(TableMgrWebTest, IgnoresOtherUserDataAndAnythingAfterFinishLoad) {
    TableMgr& mgr = TableMgr::Instance();
    mgr.StartLoad();
    WebRequestSuccessEventArgs other;
    // A plain string, although it names a real table, is not a TablePath. The response then
    // belongs to some other request, so it is passed over without an error report.
    other.userData = std::string("hero");
    other.bytes = Bytes(TableID::hero, 1);
    web->handler->OnWebRequestSuccess(nullptr, other);
    EXPECT_EQ(mgr.GetTableData(TableID::hero), nullptr);
    EXPECT_TRUE(errors->reports.empty());

    for (TableID t : kMustWait)
        CompleteFromAssets(t);
    ASSERT_TRUE(mgr.IsReady());
    EXPECT_EQ(web->subscribes, 1);
    EXPECT_EQ(web->unsubscribes, 1);
    // A response delivered to the loader anyway is ignored.
    WebRequestSuccessEventArgs late;
    late.userData = TablePath("TDLimited", "https://cdn.example/TDLimited");
    late.bytes = Bytes(TableID::TDLimited, 1);
    // Calls the loader directly because the spy's handler is already null. The loader has to
    // refuse late responses by itself and not rely on having unsubscribed.
    mgr.OnWebRequestSuccess(nullptr, late);
    EXPECT_EQ(mgr.GetTableData(TableID::TDLimited), nullptr);
    EXPECT_FALSE(std::filesystem::exists(Stored("TDLimited")));
}

TEST_F(TableMgrWebTest, AFailedRequestOffersARetryOfTheSameTable) {
    TableMgr& mgr = TableMgr::Instance();
    mgr.StartLoad();
    WebRequestFailureEventArgs e;
    e.userData = TablePath("hero", "https://cdn.example/hero");
    e.errorMessage = "timed out";
    web->handler->OnWebRequestFailure(nullptr, e);
    // The same failure is delivered twice to show that dialogs are not merged.
    web->handler->OnWebRequestFailure(nullptr, e);
    ASSERT_EQ(window->shown.size(), 2u) << "every failure shows the dialog";
    EXPECT_TRUE(requests->added.empty()) << "nothing is sent until the player presses the button";
    // Only the first of the two dialogs is answered, so exactly one request is expected.
    window->shown[0]();
    ASSERT_EQ(requests->added.size(), 1u);
    EXPECT_EQ(requests->added[0].first, "https://cdn.example/hero");
    // The pointer form of any_cast gives null on a type mismatch instead of throwing. The retry
    // must carry a TablePath again, otherwise the loader would ignore its response.
    const auto* copy = std::any_cast<TablePath>(&requests->added[0].second);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "hero");
    EXPECT_EQ(copy->path, "https://cdn.example/hero");

    WebRequestFailureEventArgs other;
    // An int is not a TablePath, so no third dialog appears.
    other.userData = 42;
    web->handler->OnWebRequestFailure(nullptr, other);
    EXPECT_EQ(window->shown.size(), 2u);
}

}  // namespace
