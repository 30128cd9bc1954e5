// Error reports of the script HTTP service, captured raw by the test HTTP server on 127.0.0.1.
#include <gmock/gmock.h>

#include <thread>

#include "net/http/tests/web_fixture.h"
#include "platform/base/debug_log.h"
#include "platform/base/settings.h"
#include "platform/testing/drain_until.h"
#include "util/app_const.h"
#include "util/report_links.h"

namespace webtest {
namespace {

using ::testing::HasSubstr;

// Posts error reports through the LuaWebMgr of the WebTest fixture and checks the raw bodies that
// reach the test server. In most tests a report waits in the service for a window of a tenth of a
// second, in which equal reports merge, and then goes out through a NativeHttpStandIn. Reports
// drains the main thread until the expected number has arrived and nothing is pending, then
// returns the bodies. The capture address sits in the static AppConst::logReportUrl, so SetUp
// fills it and TearDown clears it. The last test uses the singleton service instead, through
// ReportLinks.
class ReportTest : public WebTest {
protected:
    void SetUp() override {
        // The base SetUp has to run first: it creates mgr and starts the server's captures afresh.
        WebTest::SetUp();
        AppConst::logReportUrl = Url("/cap/");
        // This replaces the recording native client that the base SetUp installed, so reports
        // travel over real HTTP. The reply function holds a plain pointer and is valid only while
        // mgr lives.
        mgr->SetNativeHttp(std::make_shared<engine::NativeHttpStandIn>(
            [m = mgr.get()](const std::string& reply) { m->OnNativeReply(reply); }));
    }
    void TearDown() override {
        AppConst::logReportUrl.clear();
        WebTest::TearDown();
    }

    // The reports that arrived, once `count` have (and nothing more a moment later).
    std::vector<std::string> Reports(std::size_t count) {
        std::vector<engine::test::CapturedRequest> got;
        // The wait ends on `count` or more, so surplus reports do not stall it and still show in
        // the returned list.
        EXPECT_TRUE(engine::test::DrainUntil([&] {
            got = engine::test::Captured(*s_server, "/cap/hxvo/errorlog");
            return got.size() >= count && mgr->Reports().Pending() == 0;
        }));
        // The pause outlasts the 0.1 second window, so a surplus report has time to fall due and
        // be seen by the second capture.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        engine::MainThread::Drain();
        got = engine::test::Captured(*s_server, "/cap/hxvo/errorlog");
        std::vector<std::string> bodies;
        for (const auto& r : got)
            bodies.push_back(r.body);
        return bodies;
    }

    // As a member it is in force before SetUp creates mgr and stays so through TearDown.
    engine::ScopedSetting window{"report.windowSeconds", "0.1"};
};

TEST_F(ReportTest, AnExceptionReportHasItsMembersInOrder) {
    mgr->PostException("at Main()", "exception", "luaexception", "");
    // The whole text is compared because parsing it would hide the order of the members. The four
    // arguments land in message, type, subtype and content, in that order.
    EXPECT_THAT(Reports(1),
                ::testing::ElementsAre(R"x({"code":"10000","message":"at Main()","type":"exception",)x"
                                       R"("content":"","subtype":"luaexception","lt":"10000"})"));
}

TEST_F(ReportTest, AConfigErrorReportNamesTableFieldValueAndDescription) {
    mgr->ReportConfigError("hero", "skill", "12", "缺少技能");
    EXPECT_THAT(Reports(1),
                ::testing::ElementsAre(R"({"code":"10001","message":"hero, skill, 12, 缺少技能",)"
                                       R"("type":"0","content":"","subtype":"Cnfunexpected","lt":"10000"})"));
}

TEST_F(ReportTest, ReportsGoThroughTheNativeRouteWithBase64) {
    mgr->SetNativeHttp(native);
    mgr->PostException("trace", "exception", "csexception", "boom");
    ASSERT_TRUE(engine::test::DrainUntil([&] { return !native->calls.empty(); }));
    EXPECT_EQ(native->calls[0].id, "");
    EXPECT_EQ(native->calls[0].url, Url("/cap/hxvo/errorlog"));
    EXPECT_EQ(native->calls[0].encryptType, "base64");
    EXPECT_EQ(native->calls[0].method, "post");
}

TEST_F(ReportTest, ALongMessageIsCutTo5000UnitsWithoutSplittingACharacter) {
    // 4999 units, then a character of two units that would end past the cut.
    const std::string message = std::string(4999, 'a') + "\xF0\x9F\x98\x80" + std::string(1000, 'b');
    // The character is four UTF-8 bytes but two UTF-16 units, at positions 5000 and 5001. A plain
    // cut at 5000 would keep half of it, so the whole character goes and 4999 units remain.
    mgr->PostException(message, "exception", "luaexception", "");
    const auto got = Reports(1);
    ASSERT_EQ(got.size(), 1u);
    // The parser throws on malformed UTF-8, so a character cut in the middle of its bytes would
    // fail here as well.
    const auto report = nlohmann::json::parse(got[0]);
    EXPECT_EQ(report["message"].get<std::string>(), std::string(4999, 'a'));
}

TEST_F(ReportTest, EqualReportsWithinTheWindowArePostedOnceWithTheirCount) {
    for (int i = 0; i < 10; ++i)
        mgr->PostException("same", "exception", "luaexception", "");
    mgr->PostException("other", "exception", "luaexception", "");
    auto got = Reports(2);
    ASSERT_EQ(got.size(), 2u);
    // Both are posted in one flush; they may reach the server in either order.
    if (got[0].find(R"("message":"same")") == std::string::npos) std::swap(got[0], got[1]);
    EXPECT_THAT(got[0], HasSubstr(R"("message":"same")"));
    // The count member comes last and holds the number of equal posts, here 10.
    EXPECT_THAT(got[0], HasSubstr(R"("lt":"10000","count":"10"})"));
    EXPECT_THAT(got[1], HasSubstr(R"("message":"other")"));
    // The closing brace right after "lt" shows that a report posted once carries no count.
    EXPECT_THAT(got[1], HasSubstr(R"("lt":"10000"})"));
}

TEST_F(ReportTest, PostsOverTheRateCapAreDropped) {
    // The messages must differ, or the five would merge into one post and not reach the cap.
    engine::ScopedSetting cap("report.maxPerMinute", "3");
    for (int i = 0; i < 5; ++i)
        mgr->PostException("report " + std::to_string(i), "exception", "luaexception", "");
    // Drops are logged while Reports drains, so the capture has to exist before that call.
    engine::LogCapture log;
    EXPECT_EQ(Reports(3).size(), 3u);
    // The five may fall due over more than one flush: the drop counts add up.
    int dropped = 0;
    for (const auto& line : log.Lines()) {
        // The searched text is 11 characters long, so at + 11 is the first digit of the drop
        // count.
        const auto at = line.text.find(" a minute: ");
        if (at != std::string::npos) dropped += std::stoi(line.text.substr(at + 11));
    }
    // Five posts less the cap of three.
    EXPECT_EQ(dropped, 2);
}

TEST_F(ReportTest, AnEngineExceptionLoggedOnAnyThreadIsReportedFromTheMainThread) {
    // The join makes sure the exception is logged before Reports starts to drain. The stack trace
    // becomes the message and the exception text becomes the content.
    std::thread([] { engine::Debug::LogException("boom", "at Worker()"); }).join();
    // Neither this plain error nor the exception without a trace below adds a report, so the count
    // stays at one.
    engine::Debug::LogError("not an exception");
    engine::Debug::LogException("no trace", "");
    const auto got = Reports(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], R"x({"code":"10000","message":"at Worker()","type":"exception","content":"boom",)x"
                      R"("subtype":"csexception","lt":"10000"})");
}

TEST_F(ReportTest, WithoutALogReportAddressReportsAreOnlyLogged) {
    // SetUp has filled the address, and both it and the setting below must be empty for the
    // service to have nowhere to post.
    AppConst::logReportUrl.clear();
    engine::ScopedSetting none("app.logReportUrl", "");
    engine::LogCapture log;
    mgr->PostException("quiet", "exception", "luaexception", "");
    // Pending falls to zero without an address too: the report leaves the queue and goes to the
    // log.
    ASSERT_TRUE(engine::test::DrainUntil([&] { return mgr->Reports().Pending() == 0; }));
    EXPECT_TRUE(log.Contains("\"message\":\"quiet\""));
    EXPECT_TRUE(engine::test::Captured(*s_server, "/cap/hxvo/errorlog").empty());
}

}  // namespace
}  // namespace webtest

namespace webtest {
namespace {

TEST(ReportSeam, InstallingTheServiceFillsTheErrorReportSeam) {
    LuaWebMgr::Install();
    LuaWebMgr::Install();  // once is enough; again changes nothing
    // The singleton lives as long as the process and may already hold reports, so the test
    // compares against this starting count.
    const std::size_t before = LuaWebMgr::Instance().Reports().Pending();
    ReportLinks::ErrorReporter()->ReportError("a table failed");
    ReportLinks::ErrorReporter()->PostException("trace", "exception", "csexception", "boom");
    EXPECT_EQ(LuaWebMgr::Instance().Reports().Pending(), before + 2);
    // The seam is global; clearing it keeps later tests in this process from reporting into the
    // singleton.
    ReportLinks::SetErrorReporter(nullptr);
}

}  // namespace
}  // namespace webtest
