// The framework's web-request component and the native-HTTP stand-in against the test HTTP
// server on 127.0.0.1.
#include "platform/http/web_request_component.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/http/native_http.h"
#include "platform/http/web_request.h"
#include "platform/testing/drain_until.h"
#include "platform/testing/http_capture.h"

namespace engine {
namespace {

// Each event is flattened to one string, such as "ok 1 post body", so a test can compare id, user
// data and outcome together. The any_cast throws unless userData holds a std::string, which is why
// the tests wrap their literals in std::string before std::any.
struct Recorder final : IWebRequestHandler {
    std::vector<std::string> heard;
    void OnWebRequestSuccess(const void*, const WebRequestSuccessEventArgs& e) override {
        heard.push_back("ok " + std::to_string(e.serialId) + " " + std::any_cast<std::string>(e.userData) +
                        " " + std::string(e.bytes.begin(), e.bytes.end()));
    }
    void OnWebRequestFailure(const void*, const WebRequestFailureEventArgs& e) override {
        heard.push_back("fail " + std::to_string(e.serialId) + " " + std::any_cast<std::string>(e.userData) +
                        " " + e.errorMessage);
    }
};

class WebRequestComponentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_server = std::make_unique<test::HttpTestServer>(); }
    static void TearDownTestSuite() { s_server.reset(); }
    void SetUp() override { test::ResetCaptures(*s_server); }
    static inline std::unique_ptr<test::HttpTestServer> s_server;
};

TEST_F(WebRequestComponentTest, EveryRequestEndsInOneEventForEverySubscriber) {
    WebRequestComponent component;
    Recorder a, b;
    component.Subscribe(a);
    component.Subscribe(a);  // one subscription
    component.Subscribe(b);
    EXPECT_TRUE(component.Check(a));
    test::ScriptReplies(*s_server, "/cap/x", {{{"body", "body"}}});
    const WebForm form{{"k", "v w"}};
    const auto first = component.AddWebRequest(s_server->Url("/cap/x"), &form, std::any(std::string("post")));
    const auto second = component.AddWebRequest(s_server->Url("/status/500"), std::any(std::string("get")));
    EXPECT_NE(first, second);
    // The two requests run side by side, so the wait is for both to end, and the match below
    // accepts either order.
    ASSERT_TRUE(test::DrainUntil([&] { return component.Pending() == 0; }));
    EXPECT_THAT(a.heard,
                ::testing::UnorderedElementsAre("ok " + std::to_string(first) + " post body",
                                                "fail " + std::to_string(second) + " get HTTP status 500"));
    // Two requests give two events. Had the repeated Subscribe(a) counted, there would be four
    // here.
    EXPECT_EQ(a.heard.size(), 2u);
    EXPECT_EQ(b.heard.size(), 2u);
    const auto sent = test::Captured(*s_server, "/cap/x");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    // The form turned the request into a POST, and the space in "v w" travels as %20 rather than
    // as a plus sign.
    EXPECT_EQ(sent[0].body, "k=v%20w");
    component.Unsubscribe(a);
    EXPECT_FALSE(component.Check(a));
}

TEST_F(WebRequestComponentTest, ARequestOverItsTimeOutFails) {
    WebRequestComponent component;
    component.SetTimeout(0.3f);
    Recorder r;
    component.Subscribe(r);
    component.AddWebRequest(s_server->Url("/slow?seconds=3"), std::any(std::string("slow")));
    ASSERT_TRUE(test::DrainUntil([&] { return !r.heard.empty(); }));
    // A new component's first request has serial id 1. Just the prefix is compared, which leaves
    // the wording of the time-out error free.
    EXPECT_THAT(r.heard[0], ::testing::StartsWith("fail 1 slow"));
}

TEST_F(WebRequestComponentTest, TheStandInAnswersWithIdStatusAndData) {
    std::vector<std::string> replies;
    NativeHttpStandIn native([&](const std::string& reply) { replies.push_back(reply); });
    test::ScriptReplies(*s_server, "/cap/n", {{{"body", "{\"a\":1}"}}, {{"status", 404}}});
    native.requestHttpServer("one", s_server->Url("/cap/n"), "{\"q\":1}", "base64", "post");
    // The second request goes out after the first reply is in. That pairs "one" with the scripted
    // body and "two" with the 404, and fixes the order of replies.
    ASSERT_TRUE(test::DrainUntil([&] { return replies.size() == 1; }));
    native.requestHttpServer("two", s_server->Url("/cap/n"), "{}", "base64", "post");
    ASSERT_TRUE(test::DrainUntil([&] { return replies.size() == 2; }));
    EXPECT_EQ(replies[0], R"({"id":"one","status":"1","data":"{\"a\":1}"})");
    // A failure has status "0" and carries the error text in data, where a success has "1" and the
    // body as an escaped string.
    EXPECT_EQ(replies[1], R"({"id":"two","status":"0","data":"HTTP status 404"})");
    EXPECT_EQ(test::Captured(*s_server, "/cap/n")[0].body, "{\"q\":1}");
    // "text" is itself well-formed base64, so decoding it would give three other bytes; getting it
    // back unchanged shows that none took place.
    EXPECT_EQ(native.QyDecryptParamsByCS("base64", "text"), "text");
}

TEST_F(WebRequestComponentTest, AWebRequestWithoutADownloadHandlerKeepsNoBytes) {
    WebRequest kept(HttpRequest::Get(s_server->Url("/hello")));
    WebRequest dropped(HttpRequest::Get(s_server->Url("/hello")), false);
    kept.Send();
    dropped.SendWebRequest();
    // Send has already blocked until its answer came, so the wait is for the asynchronous request
    // alone.
    ASSERT_TRUE(test::DrainUntil([&] { return dropped.IsDone(); }));
    EXPECT_EQ(std::string(kept.DownloadedBytes().begin(), kept.DownloadedBytes().end()), "hello, world");
    EXPECT_TRUE(dropped.DownloadedBytes().empty());
    EXPECT_EQ(dropped.ResponseCode(), 200);
    // WebRequest can't be copied or moved; this compiles because the temporary is built directly
    // in place.
    WebRequest none = WebRequest(HttpRequest::Get("file:///x"));
    none.Send();
    // A file address yields no HTTP status, so the request is done with status 0 and counts as a
    // network error.
    EXPECT_TRUE(none.IsNetworkError());
}

}  // namespace
}  // namespace engine
