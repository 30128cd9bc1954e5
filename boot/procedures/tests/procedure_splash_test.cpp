/*
 * Runs the splash and server-host procedures against a demo server and checks how the fetched
 * address list ends up in AppConst's static fields. A test points the setting "boot.webUrl" at a
 * path with UseList, starts a procedure as the machine's entrance with Start, and waits with
 * RunUntil for the next procedure's name, a dialog or a count of attempts. The server is shared by
 * the whole suite, while AppConst is put back to known values before each test. ServerAddressList
 * is also tested directly, without a request.
 */
#include "boot/procedures/procedure_splash.h"

#include <gtest/gtest.h>

#include "boot/procedures/server_address_list.h"
#include "boot/procedures/tests/boot_fixture.h"
#include "platform/base/debug_log.h"
#include "platform/core/time.h"

namespace {

using boot_test::Arrived;
using boot_test::BootDemoServer;
using boot_test::BootTest;

class SplashTest : public BootTest {
protected:
    // One server serves all the tests, so its scripts outlast the test that set them. The tests
    // that share /boot/serverlist.json therefore never script that path.
    static void SetUpTestSuite() { server = std::make_unique<BootDemoServer>(); }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override {
        BootTest::SetUp();
        // Each test asks its own path, so the scripted replies of one never reach another.
        listPath = "/boot/serverlist.json";
        // These are statics that outlive a test. With the addresses cleared, a value found later
        // was written by the test's own run.
        AppConst::isCheckLuaFail = true;
        AppConst::useUrlDebug = false;
        for (auto* field : {&AppConst::ucenterUrl, &AppConst::gatewayUrl, &AppConst::gameUrl2,
                            &AppConst::yunyingStaticUrl, &AppConst::allUrlData})
            field->clear();
    }
    // Call this before Start, so that the procedure finds the address when it makes its request.
    // The setting is held in a member because a local one would end with this function.
    void UseList(const std::string& path) {
        listPath = path;
        setting = std::make_unique<engine::ScopedSetting>("boot.webUrl", server->Base() + path);
    }
    // Registers P as the entrance and a placeholder under the name "next", then starts the
    // machine. The reference is taken before the move and stays good, since moving a unique_ptr
    // does not move the object; the machine owns it from then on, so it must not be used after the
    // machine is gone.
    template <class P>
    P& Start(const char* next) {
        auto made = std::make_unique<P>();
        P& procedure = *made;
        machine->RegisterProcedure(std::move(made));
        machine->RegisterProcedure(std::make_unique<Arrived>(next));
        machine->SetEntranceProcedureName(procedure.TypeName());
        machine->StartProcedure();
        return procedure;
    }

    static inline std::unique_ptr<BootDemoServer> server;
    std::string listPath;
    std::unique_ptr<engine::ScopedSetting> setting;
};

TEST_F(SplashTest, ListFillsAppConstAndChangesToPrivacy) {
    UseList("/boot/serverlist.json");
    Start<Vornis::ProcedureSplash>("Vornis.ProcedurePrivacyPolicy");
    ASSERT_TRUE(RunUntil([&] { return machine->CurrentProcedureName() == "Vornis.ProcedurePrivacyPolicy"; }));
    EXPECT_EQ(AppConst::gatewayUrl, server->Base() + "/boot/");
    EXPECT_EQ(AppConst::gameUrl2, server->Base() + "/boot/game2/");
    EXPECT_EQ(AppConst::yunyingStaticUrl, server->Base() + "/boot/");
    EXPECT_NE(AppConst::allUrlData.find("ucenterUrl"), std::string::npos);
    EXPECT_TRUE(AppConst::isCheckLuaFail);
    EXPECT_EQ(statistics->points, (std::vector<std::string>{"600011:show"}));
    // The first step adds to the bar, the second sets it to 0.02 outright, so the bar is right
    // whatever stood there before.
    ASSERT_EQ(bar->steps.size(), 2u);
    EXPECT_EQ(bar->steps[0].tip, "获取服务器地址...");
    EXPECT_TRUE(bar->steps[0].add);
    EXPECT_EQ(bar->steps[1].tip, "获取服务器地址完成...");
    EXPECT_FALSE(bar->steps[1].add);
    EXPECT_FLOAT_EQ(bar->steps[1].value, 0.02f);
}

// Traces the retry rule. The first attempt and five retries make six failures, with five waits of
// 2 s between them, so at least 10 s pass before the first dialog. After that there are no more
// silent retries: a press makes one attempt, and its failure brings the dialog back.
TEST_F(SplashTest, FiveFailuresRetryEveryTwoSecondsThenTheDialogAtEveryFailure) {
    UseList("/boot/failing-list.json");
    const nlohmann::json failure = {{"status", 503}, {"body", "down"}};
    const nlohmann::json good = {
        {"status", 200},
        {"body",
         R"({"ucenterUrl":"u/","logReportUrl":"l/","gatewayUrl":"g/","defaultGameUrl":"d/","gameUrl2":"2/","gameUrl3":"3/","staticUrl":"s/"})"}};
    // Seven failures and one good list: six are used up before the first dialog, the seventh by
    // the first press, and the good one by the second press.
    server->Script(listPath, nlohmann::json::array(
                                 {failure, failure, failure, failure, failure, failure, failure, good}));
    engine::LogCapture log;
    auto& splash = Start<Vornis::ProcedureSplash>("Vornis.ProcedurePrivacyPolicy");
    ASSERT_TRUE(RunUntil([&] { return !dialog->actions.empty(); }));
    EXPECT_EQ(splash.connectCount, 6);
    EXPECT_EQ(server->CountOf(listPath), 6u);
    EXPECT_EQ(log.CountContaining("Server address failure."), 6u);
    // The retries waited 2 s each (real time of the player).
    EXPECT_GE(engine::Time::RealtimeSinceStartup(), 10.0);
    dialog->Press();
    // For this wait to see a second dialog, Press must already have taken the first action out of
    // the list.
    ASSERT_TRUE(RunUntil([&] { return !dialog->actions.empty(); }));  // failed again: the dialog at once
    EXPECT_EQ(splash.connectCount, 7);
    dialog->Press();  // the list answers now
    ASSERT_TRUE(RunUntil([&] { return machine->CurrentProcedureName() == "Vornis.ProcedurePrivacyPolicy"; }));
}

TEST_F(SplashTest, CheckLuaFailAndAddressForms) {
    struct Case {
        const char* list;
        bool complete;
        bool checkLuaFail;  // with true before
    };
    // The text "False" and the JSON value false both clear the flag; an unreadable word or a
    // missing key leaves it as it was. The row without gameUrl2, gameUrl3 and staticUrl is used
    // again as cases[4] after the loop, so a row put before it would change that check.
    const Case cases[] = {
        {R"({"ucenterUrl":"u","logReportUrl":"l","gatewayUrl":"g","defaultGameUrl":"d","gameUrl2":2,"gameUrl3":"3","staticUrl":"s","isCheckLuaFail":"False"})",
         true, false},
        {R"({"ucenterUrl":"u","logReportUrl":"l","gatewayUrl":"g","defaultGameUrl":"d","gameUrl2":2,"gameUrl3":"3","staticUrl":"s","isCheckLuaFail":"maybe"})",
         true, true},
        {R"({"ucenterUrl":"u","logReportUrl":"l","gatewayUrl":"g","defaultGameUrl":"d","gameUrl2":2,"gameUrl3":"3","staticUrl":"s"})",
         true, true},
        {R"({"ucenterUrl":"u","logReportUrl":"l","gatewayUrl":"g","defaultGameUrl":"d","gameUrl2":2,"gameUrl3":"3","staticUrl":"s","isCheckLuaFail":false})",
         true, false},
        {R"({"ucenterUrl":"u","logReportUrl":"l","gatewayUrl":"g","defaultGameUrl":"d"})", false, true},
        {R"([1,2])", false, true},
        {R"(not json)", false, true},
    };
    for (const Case& c : cases) {
        // Set again for each case, since the first one leaves false behind and the "maybe" case
        // has to show that true is kept.
        AppConst::isCheckLuaFail = true;
        const auto list = Vornis::ServerAddressList::Parse(c.list, true);
        EXPECT_EQ(list.has_value(), c.complete) << c.list;
        // Incomplete lists give no object to apply, so the checkLuaFail column of those rows is
        // not read.
        if (!list) continue;
        list->Apply(c.list, true);
        EXPECT_EQ(AppConst::isCheckLuaFail, c.checkLuaFail) << c.list;
        EXPECT_EQ(AppConst::gameUrl2, "2") << c.list;  // a number as its text form
    }
    // The short form reads the four addresses only.
    EXPECT_TRUE(Vornis::ServerAddressList::Parse(cases[4].list, false).has_value());
}

TEST_F(SplashTest, MalformedListRetriesAndDoesNotComplete) {
    UseList("/boot/malformed-list.json");
    // Both replies have status 200, so the failures come from the content: first an object with
    // one address only, then an array.
    server->Script(listPath, nlohmann::json::array({{{"status", 200}, {"body", "{\"ucenterUrl\": 1}"}},
                                                    {{"status", 200}, {"body", "[]"}}}));
    auto& splash = Start<Vornis::ProcedureSplash>("Vornis.ProcedurePrivacyPolicy");
    // Two malformed lists, then no file at that path: three failures under the retry rule.
    ASSERT_TRUE(RunUntil([&] { return splash.connectCount >= 3; }));
    // Three failures are still under the limit, so the procedure has to be in the splash state and
    // not complete.
    EXPECT_FALSE(splash.initComplete || machine->CurrentProcedureName() != "Vornis.ProcedureSplash");
}

TEST_F(SplashTest, GetServerHostReadsTheShortFormAndGoesToTheVersionCheck) {
    UseList("/boot/serverlist.json");
    // A marker: the short form must leave this field alone, where the splash would overwrite it.
    AppConst::gameUrl2 = "kept";
    Start<Vornis::ProcedureGetServerHost>("Vornis.ProcedureCheckVersion");
    ASSERT_TRUE(RunUntil([&] { return machine->CurrentProcedureName() == "Vornis.ProcedureCheckVersion"; }));
    EXPECT_EQ(AppConst::gatewayUrl, server->Base() + "/boot/");
    EXPECT_EQ(AppConst::gameUrl2, "kept");
    // Unlike the splash, this procedure does not keep the raw text of the list.
    EXPECT_EQ(AppConst::allUrlData, "");
    EXPECT_TRUE(statistics->points.empty());
    ASSERT_EQ(bar->steps.size(), 2u);
    EXPECT_TRUE(bar->steps[1].add);
}

TEST_F(SplashTest, OtherRequestsEventsAreIgnored) {
    UseList("/boot/serverlist.json");
    auto& splash = Start<Vornis::ProcedureSplash>("Vornis.ProcedurePrivacyPolicy");
    WebRequestSuccessEventArgs other;
    const std::string body =
        R"({"ucenterUrl":"x","logReportUrl":"x","gatewayUrl":"x","defaultGameUrl":"x","gameUrl2":"x","gameUrl3":"x","staticUrl":"x"})";
    // The body is a complete list, so the foreign userData is the only reason to refuse it. If the
    // handler went by the content alone, initComplete would become true.
    other.bytes.assign(body.begin(), body.end());
    other.userData = std::string("someone else");
    // Called directly, with no frames run by the test in between, so the procedure's own reply is
    // not what decides the flag.
    splash.OnWebRequestSuccess(nullptr, other);
    EXPECT_FALSE(splash.initComplete);
}

}  // namespace
