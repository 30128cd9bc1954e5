// The request helpers, the login records and the chat-robot alert, against the test HTTP server
// on 127.0.0.1.
#include <gmock/gmock.h>

#include <atomic>
#include <mutex>

#include "foundation/base/debug.h"
#include "net/http/dingtalk_service.h"
#include "net/http/http_gzip_request.h"
#include "net/http/login_json.h"
#include "net/http/url_request.h"
#include "platform/base/settings.h"
#include "platform/core/mono_behaviour.h"
#include "platform/testing/drain_until.h"
#include "platform/testing/http_capture.h"
#include "platform/testing/run_frames_until.h"

namespace {

using Rw::Tool::UrlRequest;

// Runs the request helpers against one test server shared by the suite and judges them by what the
// server captured and what the callback heard. For the retry loop, Factory builds a request for
// each try, Record notes the outcome, and RunAsync steps the player's frames until the coroutine
// ends. ScriptReplies sets a route's answers before a request is sent, and SetUp clears the
// captures between tests. The gzip client works on its own thread, so its tests read results only
// after the client is destroyed.
class HelpersTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_server = std::make_unique<engine::test::HttpTestServer>(); }
    static void TearDownTestSuite() { s_server.reset(); }
    void SetUp() override { engine::test::ResetCaptures(*s_server); }
    void TearDown() override { engine::test::SettleFrames(player); }

    static std::string Url(const std::string& path) { return s_server->Url(path); }
    static UrlRequest::RequestFactory Factory(std::string url) {
        // The address is captured by value because the factory is moved into the coroutine and
        // outlives this call.
        return [url] { return engine::WebRequest::Get(url); };
    }

    struct Heard {
        int calls = 0;
        bool bytes = false;
        std::string text;
    };
    static UrlRequest::Callback Record(Heard& heard) {
        // Null bytes mean the request failed, and text then keeps its old value. `heard` is held
        // by reference, so it must outlive the request loop.
        return [&heard](engine::WebRequest&, const std::vector<std::uint8_t>* bytes) {
            ++heard.calls;
            heard.bytes = bytes != nullptr;
            if (bytes) heard.text.assign(bytes->begin(), bytes->end());
        };
    }
    void RunAsync(UrlRequest::RequestFactory factory, UrlRequest::Callback callback, int retries) {
        const auto handle = player.Coroutines().Start(
            nullptr, UrlRequest::RequestLoopAsync(std::move(factory), std::move(callback), retries, 5));
        // A failed ASSERT_TRUE leaves only this helper; the calling test goes on to its own
        // checks.
        ASSERT_TRUE(engine::test::RunFramesUntil(player, [&] { return !handle.IsRunning(); }));
    }

    static inline std::unique_ptr<engine::test::HttpTestServer> s_server;
    engine::Player player;
};

TEST_F(HelpersTest, AnAlwaysFailingRequestIsTriedThreeTimesOneSecondApart) {
    // The one scripted reply answers all three tries.
    engine::test::ScriptReplies(*s_server, "/cap/500", {{{"status", 500}, {"body", "x"}}});
    Heard heard;
    RunAsync(Factory(Url("/cap/500")), Record(heard), 3);
    // The callback runs once, after the last try, and not once for each failure.
    EXPECT_EQ(heard.calls, 1);
    EXPECT_FALSE(heard.bytes);
    const auto sent = engine::test::Captured(*s_server, "/cap/500");
    ASSERT_EQ(sent.size(), 3u);
    // Game seconds in the fixed-step player; the server sees them in its own clock.
    EXPECT_GE(player.Clocks().time, 2.0);
}

TEST_F(HelpersTest, A404EndsAfterTheFirstRequest) {
    engine::test::ScriptReplies(*s_server, "/cap/404", {{{"status", 404}}});
    Heard heard;
    RunAsync(Factory(Url("/cap/404")), Record(heard), 3);
    EXPECT_EQ(heard.calls, 1);
    EXPECT_FALSE(heard.bytes);
    // Three tries were allowed, but a 404 is taken as final, unlike the 500 above.
    EXPECT_EQ(engine::test::Captured(*s_server, "/cap/404").size(), 1u);
}

TEST_F(HelpersTest, WithoutALimitItTriesUntilItSucceeds) {
    engine::test::ScriptReplies(
        *s_server, "/cap/flaky",
        {{{"status", 503}}, {{"status", 500}}, {{"status", 502}}, {{"body", "done"}}});
    Heard heard;
    // A limit of -1 means no limit: 503, 500 and 502 each lead to another try, and the fourth
    // answer ends the loop.
    RunAsync(Factory(Url("/cap/flaky")), Record(heard), -1);
    EXPECT_EQ(heard.calls, 1);
    EXPECT_EQ(heard.text, "done");
    EXPECT_EQ(engine::test::Captured(*s_server, "/cap/flaky").size(), 4u);
}

TEST_F(HelpersTest, ALocalFileAddressIsTriedAgainWithoutWaiting) {
    int made = 0;
    Heard heard;
    const auto factory = [&made] {
        // No server sees a file address, so the factory counts the tries itself.
        ++made;
        return engine::WebRequest::Get("file:///nowhere/version.txt");
    };
    const double start = engine::Time::TimeAsDouble();
    RunAsync(factory, Record(heard), 5);
    EXPECT_EQ(made, 5);
    EXPECT_EQ(heard.calls, 1);
    // Waits of one second between five tries would add up to four seconds, so staying under one
    // shows there were none.
    EXPECT_LT(engine::Time::TimeAsDouble() - start, 1.0);
}

TEST_F(HelpersTest, TheBlockingFormSendsAtMostThreeBackToBack) {
    engine::test::ScriptReplies(*s_server, "/cap/sync", {{{"status", 500}}});
    Heard heard;
    // The blocking form needs no frames: the callback has run by the time the call returns.
    UrlRequest::RequestLoopSync(Factory(Url("/cap/sync")), Record(heard), 3, 5);
    EXPECT_EQ(heard.calls, 1);
    EXPECT_FALSE(heard.bytes);
    const auto sent = engine::test::Captured(*s_server, "/cap/sync");
    ASSERT_EQ(sent.size(), 3u);
    // With the one-second waits of the coroutine form, the first and third request would lie two
    // seconds apart.
    EXPECT_LT(sent[2].time - sent[0].time, 1.0);
    engine::test::ScriptReplies(*s_server, "/cap/ok", {{{"body", "fine"}}});
    Heard ok;
    UrlRequest::RequestLoopSync(Factory(Url("/cap/ok")), Record(ok), 3, 5);
    EXPECT_EQ(ok.text, "fine");
    UrlRequest::RequestLoopSync(Factory(Url("/cap/ok")), Record(ok), 0, 5);
    // A limit of 0 does not run the callback at all, so the count is still the 1 from the call
    // before.
    EXPECT_EQ(ok.calls, 1);
}

TEST_F(HelpersTest, ContentToStrJoinsEncodedEntriesInOrder) {
    HttpGZipRequest::Content content;
    EXPECT_EQ(HttpGZipRequest::ContentToStr(content), "");
    content["a"] = 1;
    content["b"] = std::string("2");
    EXPECT_EQ(HttpGZipRequest::ContentToStr(content), "a=1&b=2");
    content["c d"] = std::string("x&y=z");
    // Keys and values are both percent-encoded. The "&" and "=" inside the value become %26 and
    // %3D and cannot be mistaken for separators.
    EXPECT_EQ(HttpGZipRequest::ContentToStr(content), "a=1&b=2&c%20d=x%26y%3Dz");
}

TEST_F(HelpersTest, GzipAndDeflateAnswersAreReadOnTheWorkerThread) {
    for (const char* encoding : {"gzip", "deflate"}) {
        SCOPED_TRACE(encoding);
        // Both rounds use the same path, and each expects exactly one captured request.
        engine::test::ResetCaptures(*s_server);
        engine::test::ScriptReplies(*s_server, "/cap/z",
                                    {{{"body", "packed answer"}, {"encoding", encoding}}});
        std::mutex mutex;
        std::string text;
        std::atomic<bool> done{false};
        // Starts as true, so the check below passes only if the callback ran and found itself off
        // the main thread.
        std::atomic<bool> onMain{true};
        {
            // The inner block matters: the destructor waits for the worker, so the locals captured
            // by reference outlive the callback and text can be read afterwards without the lock.
            HttpGZipRequest request;
            request.onFinished = [&](const std::string& t) {
                onMain = engine::MainThread::IsMainThread();
                std::lock_guard lock(mutex);
                text = t;
                done = true;
            };
            HttpGZipRequest::Content content;
            content["k"] = std::string("v");
            request.Post(Url("/cap/z"), content);
        }  // waits for its worker
        EXPECT_TRUE(done);
        EXPECT_FALSE(onMain);
        EXPECT_EQ(text, "packed answer");
        const auto sent = engine::test::Captured(*s_server, "/cap/z");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].body, "k=v");
    }
}

TEST_F(HelpersTest, AFailedGzipPostFinishesWithTheEmptyText) {
    // A value the helper would not produce, so that an empty text proves the callback ran.
    std::string text = "unset";
    {
        HttpGZipRequest request;
        request.onFinished = [&](const std::string& t) { text = t; };
        request.Post("http://127.0.0.1:1/", {});
    }
    EXPECT_EQ(text, "");
}

TEST_F(HelpersTest, LoginRecordsUseTheirFieldNames) {
    EXPECT_EQ(ToJson(ReqLoginJson{"k", "p"}), R"({"kid":"k","pwd":"p"})");
    EXPECT_EQ(ToJson(ReqRegistJson{"k", "n", "p"}), R"({"kid":"k","nn":"n","pwd":"p"})");
    const ResLoginJson login = ResLoginJsonFrom(
        R"({"loginTime":1700000000000,"nickName":"N","result":1,"sessionId":"s","userId":"u","userName":"n"})");
    EXPECT_EQ(login.loginTime, 1700000000000);
    // A missing member stays an empty optional and is left out again on writing, so the record
    // comes back as the same text.
    EXPECT_FALSE(login.registerDate.has_value());
    EXPECT_EQ(login.result, 1);
    EXPECT_EQ(
        ToJson(login),
        R"({"loginTime":1700000000000,"nickName":"N","result":1,"sessionId":"s","userId":"u","userName":"n"})");
    const ResRegistJson regist = ResRegistJsonFrom(R"({"nickName":"N","result":"bad","userId":"u"})");
    // A result that is not a number reads as 0, and the other members are still taken over.
    EXPECT_EQ(regist.result, 0);
    EXPECT_EQ(regist.userId, "u");
    // A document that is not an object throws instead of giving a record of defaults.
    EXPECT_THROW(ResRegistJsonFrom("[1]"), std::invalid_argument);
}

TEST_F(HelpersTest, AnAlertPostsTheRobotMessageToTheWebhook) {
    engine::ScopedSetting webhook("dingtalk.webhook", Url("/cap/robot/send?access_token=t"));
    // The text is put after "Error:", so an empty one leaves just that prefix.
    DingtalkService::SnedText("");
    std::vector<engine::test::CapturedRequest> sent;
    ASSERT_TRUE(engine::test::DrainUntil([&] {
        // Captures are looked up by path alone, without the query of the webhook address.
        sent = engine::test::Captured(*s_server, "/cap/robot/send");
        return !sent.empty();
    }));
    EXPECT_EQ(sent[0].body,
              R"({"msgtype":"text","text":{"content":"Error:"},"at":{"isAtAll":true,"atMobiles":[]}})");
    EXPECT_EQ(sent[0].Header("Content-Type"), "application/json");
}

TEST_F(HelpersTest, WithoutAWebhookNoAlertIsSent) {
    engine::ScopedSetting webhook("dingtalk.webhook", "");
    engine::LogCapture log;
    DingtalkService::SnedText("x");
    // The log is checked with no draining in between, so the missing setting is reported within
    // the call itself.
    EXPECT_TRUE(log.Contains("dingtalk.webhook"));
}

}  // namespace
