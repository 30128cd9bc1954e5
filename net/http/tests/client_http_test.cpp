// The HTTP and WebSocket client against the test HTTP server and a python3-websockets server on
// 127.0.0.1.
#include <gmock/gmock.h>

#include "net/http/client_http_mamager.h"
#include "net/http/client_http_net_service.h"
#include "platform/base/debug_log.h"
#include "platform/base/settings.h"
#include "platform/testing/drain_until.h"
#include "platform/testing/http_capture.h"
#include "platform/testing/ws_test_server.h"
#include "script/lua/lua_env.h"
#include "script/lua/script_binder.h"

namespace {

using ::testing::ElementsAre;

// The two servers are costly to start, so the whole suite shares them; the manager is a member and
// therefore new for each test.
class ClientHttpTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_http = std::make_unique<engine::test::HttpTestServer>();
        s_ws = std::make_unique<engine::test::WsTestServer>();
    }
    static void TearDownTestSuite() {
        s_http.reset();
        s_ws.reset();
    }
    void SetUp() override {
        // The server outlives the single test, so captures are cleared here; otherwise the request
        // counts would include those of earlier tests. Paths given to the manager are relative to
        // the /cap/ base.
        engine::test::ResetCaptures(*s_http);
        manager.Init(s_http->Url("/cap/"));
    }
    void TearDown() override {
        // Close comes before the drain. The handlers set by Watch refer to an Events object of the
        // test body, which is already gone here, so a live connection must not deliver to them.
        manager.Close();
        engine::MainThread::Drain();
    }

    static inline std::unique_ptr<engine::test::HttpTestServer> s_http;
    static inline std::unique_ptr<engine::test::WsTestServer> s_ws;
    ClientHttpMamager manager;
};

TEST_F(ClientHttpTest, GetOfAnEmptyBodyAnswersNothingAfterExactlyThreeRequests) {
    // The single scripted reply serves all three requests. The query stays in the requested path,
    // although the replies are scripted for the path without it.
    engine::test::ScriptReplies(*s_http, "/cap/empty", {{{"body", ""}}});
    EXPECT_EQ(manager.Get("empty?x=1"), std::nullopt);
    const auto sent = engine::test::Captured(*s_http, "/cap/empty");
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].path, "/cap/empty?x=1");
    EXPECT_EQ(sent[0].Header("Content-Type"), "text/html;charset=UTF-8");
}

TEST_F(ClientHttpTest, GetTriesAgainUntilAnAnswerHasText) {
    // An error status and an empty body each use up one of the three tries, so the text arrives on
    // the last one.
    engine::test::ScriptReplies(*s_http, "/cap/late",
                                {{{"status", 500}}, {{"body", ""}}, {{"body", "third"}}});
    engine::LogCapture log;
    EXPECT_EQ(manager.Get("late"), std::optional<std::string>("third"));
    EXPECT_TRUE(log.Contains("Get请求失败,url" + s_http->Url("/cap/late") + ",errHTTP status 500"));
    EXPECT_TRUE(log.Contains("Get请求成功,url" + s_http->Url("/cap/late")));
}

// The header text is split at "&" into pairs and at "=" into name and value: "a=b&c=d" sends a: b
// and c: d.
TEST_F(ClientHttpTest, PostSendsTheHeadersOfItsHeaderText) {
    struct Case {
        std::string headers;
        std::vector<std::pair<std::string, std::string>> sent;
    };
    const std::vector<Case> cases = {
        {"a=b&c=d", {{"a", "b"}, {"c", "d"}}},
        {"a=b", {{"a", "b"}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.headers);
        // Each case expects exactly one captured request, so the previous case's request has to go
        // first.
        engine::test::ResetCaptures(*s_http);
        EXPECT_EQ(manager.Post("post", c.headers), "ok");
        const auto got = engine::test::Captured(*s_http, "/cap/post");
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].body, "post");
        EXPECT_EQ(got[0].Header("Content-Type"), "application/x-www-form-urlencoded");
        for (const auto& [name, value] : c.sent)
            EXPECT_EQ(got[0].Header(name), value);
        // These two checks cover the headers that must be absent. For "a=b" one pair is expected,
        // so c must be missing and a present; for the empty text both must be missing.
        EXPECT_EQ(got[0].Header("c").empty(), c.sent.size() < 2);
        EXPECT_EQ(got[0].Header("a").empty(), c.sent.empty());
    }
}

// The leading "H" marks an answer with an error status; the body follows it unchanged.
TEST_F(ClientHttpTest, PostAnsweredWithAnErrorStatusGivesHAndTheBody) {
    engine::test::ScriptReplies(*s_http, "/cap/bad", {{{"status", 403}, {"body", "denied"}}});
    EXPECT_EQ(manager.Post("bad", ""), "Hdenied");
}

TEST_F(ClientHttpTest, GetAndPostEndWithinTheirTimeOut) {
    // The reply is held back 2 seconds against a limit of 0.3. Post reports that by throwing,
    // urlGet by an empty text, so callers have to handle the two differently.
    engine::ScopedSetting timeout("http.clientTimeoutSeconds", "0.3");
    engine::test::ScriptReplies(*s_http, "/cap/slow", {{{"delay", 2}, {"body", "late"}}});
    EXPECT_THROW(manager.Post("slow", ""), std::runtime_error);
    EXPECT_EQ(manager.urlGet("slow"), "");
}

TEST_F(ClientHttpTest, AnAddressThatDoesNotParseIsRefused) {
    // SetUp has already given the manager a good address, so this is a second Init on the same
    // object.
    EXPECT_THROW(manager.Init("no address"), std::invalid_argument);
}

// Goes through the bound lambda, not the C++ method: a text must arrive as a Lua string, and three
// empty answers must compare equal to nil.
TEST_F(ClientHttpTest, TheScriptsGetThroughTheService) {
    engine::test::ScriptReplies(*s_http, "/cap/s", {{{"body", "from server"}}});
    lua::LuaEnv env;
    env.Binder().Bind<ClientHttpNetService>();
    env.SetGlobal("base", s_http->Url("/cap/"));
    engine::test::ScriptReplies(*s_http, "/cap/missing-empty", {{{"body", ""}}});
    const auto got = env.DoString(R"(
        local service = CS.ClientHttpNetService()
        service:Init(base)
        return service:Get("s"), service:Get("missing-empty") == nil)",
                                  "get");
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].As<std::string>(), "from server");
    EXPECT_TRUE(got[1].As<bool>());
}

// ---- the WebSocket

struct Events {
    // The connection events in order of arrival; received holds one entry per message.
    std::vector<std::string> seen;
    std::vector<std::string> received;
};

// The handlers keep a reference to the Events object, so it must live as long as they can run.
void Watch(ClientHttpMamager& m, Events& e) {
    m.OnConnect_Sucess = [&e] { e.seen.push_back("open"); };
    m.OnConnect_Fail = [&e] { e.seen.push_back("fail"); };
    m.OnConnect_Outtime = [&e] { e.seen.push_back("timeout"); };
    m.OnConnect_Close = [&e] { e.seen.push_back("close"); };
    m.Receive = [&e](std::vector<std::uint8_t>& buffer) {
        e.received.emplace_back(buffer.begin(), buffer.end());
        // The bytes are copied out first; the handler itself then empties the buffer it was lent.
        buffer.clear();
    };
}

TEST_F(ClientHttpTest, BytesSentBeforeTheConnectionGoFirstAsOneMessage) {
    Events e;
    Watch(manager, e);
    const auto bytes = [](std::string_view s) { return std::vector<std::uint8_t>(s.begin(), s.end()); };
    // Both sends happen before there is a connection, so their 7 bytes are held back and go out
    // together once it opens.
    manager.Send(bytes("one,"));
    manager.Send(bytes("two"));
    manager.CreateConnet(s_ws->Url("/echo"));
    // Without this wait "three" could still join the waiting bytes, and the echo would not come
    // back as two messages.
    ASSERT_TRUE(engine::test::DrainUntil([&] { return manager.IsConnected(); }));
    manager.Send(bytes("three"));
    ASSERT_TRUE(engine::test::DrainUntil([&] { return e.received.size() == 2; }));
    EXPECT_THAT(e.received, ElementsAre("one,two", "three"));
    EXPECT_THAT(e.seen, ElementsAre("open"));
    EXPECT_TRUE(manager.netSendBuffer.empty());
}

TEST_F(ClientHttpTest, AClosedPortFails) {
    Events e;
    Watch(manager, e);
    // Nothing is expected to listen on port 1, so the connection is refused at once and reports
    // "fail", not "timeout".
    manager.CreateConnet("ws://127.0.0.1:1/");
    ASSERT_TRUE(engine::test::DrainUntil([&] { return !e.seen.empty(); }));
    EXPECT_THAT(e.seen, ElementsAre("fail"));
}

TEST_F(ClientHttpTest, AServerThatNeverAnswersTheHandshakeTimesOut) {
    engine::ScopedSetting timeout("ws.connectTimeoutSeconds", "0.5");
    Events e;
    Watch(manager, e);
    engine::LogCapture log;
    // This address takes the connection but stays silent in the handshake, so only the 0.5 second
    // limit can end the attempt. It must report "timeout" alone, without a "fail" beside it.
    manager.CreateConnet(s_ws->SilentUrl());
    ASSERT_TRUE(engine::test::DrainUntil([&] { return !e.seen.empty(); }));
    EXPECT_THAT(e.seen, ElementsAre("timeout"));
    EXPECT_TRUE(log.Contains("连接超时"));
}

TEST_F(ClientHttpTest, TheServerClosingEndsTheConnectionAndResetConnectOpensItAgain) {
    Events e;
    Watch(manager, e);
    manager.CreateConnet(s_ws->Url("/close"));
    ASSERT_TRUE(engine::test::DrainUntil([&] { return e.seen.size() == 2; }));
    EXPECT_THAT(e.seen, ElementsAre("open", "close"));
    EXPECT_FALSE(manager.IsConnected());
    // ResetConnect takes no address and reuses the one given to CreateConnet. That route closes
    // again, hence two more events.
    manager.ResetConnect();
    ASSERT_TRUE(engine::test::DrainUntil([&] { return e.seen.size() == 4; }));
    EXPECT_THAT(e.seen, ElementsAre("open", "close", "open", "close"));
}

TEST_F(ClientHttpTest, CloseEndsAnOpenConnectionWithoutLaterEvents) {
    Events e;
    Watch(manager, e);
    manager.CreateConnet(s_ws->Url("/echo"));
    ASSERT_TRUE(engine::test::DrainUntil([&] { return manager.IsConnected(); }));
    manager.Close();
    EXPECT_FALSE(manager.IsConnected());
    // Gives a close event that may still be queued its chance to run, so its absence below means
    // something.
    engine::MainThread::Drain();
    EXPECT_THAT(e.seen, ElementsAre("open"));
}

}  // namespace
