// The script HTTP service: queues, reply routes, time-outs and named events, against a real Lua VM
// and the test HTTP server on 127.0.0.1.
#include <gmock/gmock.h>

#include "net/http/tests/web_fixture.h"
#include "platform/base/debug_log.h"
#include "platform/core/time.h"
#include "script/lua/script_binder.h"

namespace webtest {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

void Native(LuaWebMgr& m, const std::string& id, bool high = false) {
    m.AddWebMsgKiru(id, "http://127.0.0.1:1/" + id, "token", "{}", "base64", high, true);
}

TEST_F(WebTest, QueuedNativeRequestsGoHighPriorityFirstThenInArrivalOrder) {
    Native(*mgr, "a");
    Native(*mgr, "b");
    Native(*mgr, "c", true);
    Native(*mgr, "d");
    // An idle service sends at once, so "a" is out before the high-priority "c" is added.
    EXPECT_THAT(native->Ids(), ElementsAre("a"));
    EXPECT_EQ(native->calls[0].encryptType, "base64");
    EXPECT_EQ(native->calls[0].method, "post");
    // Each reply releases the next request: "a" lets "c" overtake "b", "c" releases "b", and "b"
    // releases "d".
    for (const char* id : {"a", "c", "b"})
        mgr->SuccessCallback(id, std::string("{\"from\":\"") + id + "\"}");
    EXPECT_THAT(native->Ids(), ElementsAre("a", "c", "b", "d"));
    EXPECT_EQ(Got(), R"(R:a:{"from":"a"}|R:c:{"from":"c"}|R:b:{"from":"b"})");
    // "d" has had no answer and is still in flight.
    EXPECT_TRUE(mgr->CheckReq());
}

TEST_F(WebTest, AFormRequestWaitsBehindEveryNativeOne) {
    engine::test::ScriptReplies(*s_server, "/cap/form", {{{"body", "{\"form\":1}"}}});
    Native(*mgr, "a");
    mgr->AddWebMsg("f", Url("/cap/form"), "tok", "p=1", "text/plain");
    Native(*mgr, "b");
    mgr->SuccessCallback("a", "{}");
    // "b" was added after "f" but goes first, and the component has not been given the form
    // request yet.
    EXPECT_THAT(native->Ids(), ElementsAre("a", "b"));
    EXPECT_EQ(component->Pending(), 0u);
    mgr->SuccessCallback("b", "{}");
    // No native request is left, so "f" now goes out through the component, which completes it as
    // frames run.
    ASSERT_TRUE(RunUntil([&] { return !mgr->CheckReq(); }));
    EXPECT_EQ(Got(), R"(R:a:{}|R:b:{}|R:f:{"form":1})");
    const auto sent = engine::test::Captured(*s_server, "/cap/form");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    // Content type, data and token are form fields; the queued one is sent with the form type.
    EXPECT_EQ(sent[0].body,
              "Content-Type=application%2Fx-www-form-urlencoded%3Bcharset%3DUTF-8&param=p%3D1&token=tok");
}

TEST_F(WebTest, WithTheNativeSwitchOffNothingIsSentOrQueued) {
    // The switch is static and so shared by all instances; the fixture's TearDown turns it on
    // again.
    LuaWebMgr::addWebMsgKiru = false;
    Native(*mgr, "a");
    Native(*mgr, "b", true);
    EXPECT_TRUE(native->calls.empty());
    EXPECT_EQ(mgr->Queued(), 0u);
    EXPECT_FALSE(mgr->CheckReq());
}

TEST_F(WebTest, AnotherCallersCompletionLeavesTheQueuesAlone) {
    // A request of the table loader on the same component.
    const std::int32_t theirs = component->AddWebRequest(Url("/hello"), std::any(std::string("table")));
    Native(*mgr, "a");
    Native(*mgr, "b");
    ASSERT_TRUE(RunUntil([&] { return component->Pending() == 0; }));
    EXPECT_GT(theirs, 0);
    // Had the service taken the foreign completion for its own, "a" would count as finished and
    // "b" would have been sent.
    EXPECT_TRUE(mgr->CheckReq());
    // Queued leaves out the request in flight, so only "b" is counted.
    EXPECT_EQ(mgr->Queued(), 1u);
    EXPECT_THAT(native->Ids(), ElementsAre("a"));
    EXPECT_EQ(Got(), "");
}

TEST_F(WebTest, FormRepliesAreCheckedBeforeTheScriptsSeeThem) {
    // One server reply, the text the scripts should get, and the log line expected with it; an
    // empty `logged` skips the log check.
    struct Case {
        nlohmann::json reply;
        std::string got;
        std::string logged;
    };
    const std::string data = R"({"id":"x","data":"q"})";
    // An empty body, "null", text that is not JSON and an HTTP error each reach Failure with the
    // request's id and data, not with the server's body. "@ok" is not JSON either, yet it reaches
    // Receive unchanged.
    const std::vector<Case> cases = {
        {{{"body", ""}}, "F:" + data, "web返回为空：x"},
        {{{"body", "null"}}, "F:" + data, "web返回为空：x"},
        {{{"body", "@ok"}}, "R:x:@ok", ""},
        {{{"body", "<html>"}}, "F:" + data, "非法Json回调：x"},
        {{{"status", 500}, {"body", "down"}},
         "F:" + data,
         "Http Send Error : url:" + Url("/cap/r") + "\terrormsg:HTTP status 500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.dump());
        // All cases share one Lua VM, so the record of the case before must be emptied.
        env.DoString("got = {}", "reset");
        engine::test::ScriptReplies(*s_server, "/cap/r", {c.reply});
        engine::LogCapture log;
        mgr->AddWebMsg("x", Url("/cap/r"), "", "q", "text/plain");
        ASSERT_TRUE(RunUntil([&] { return !mgr->CheckReq(); }));
        EXPECT_EQ(Got(), c.got);
        if (!c.logged.empty()) {
            EXPECT_TRUE(log.Contains(c.logged));
        }
    }
}

TEST_F(WebTest, AFormRequestWithoutDataIsAGet) {
    engine::test::ScriptReplies(*s_server, "/cap/g", {{{"body", "{}"}}});
    mgr->AddWebMsg("g", Url("/cap/g"), "tok", "", "text/plain");
    ASSERT_TRUE(RunUntil([&] { return !mgr->CheckReq(); }));
    const auto sent = engine::test::Captured(*s_server, "/cap/g");
    ASSERT_EQ(sent.size(), 1u);
    // Empty data selects GET; the form test above, which has data, is sent as POST.
    EXPECT_EQ(sent[0].method, "GET");
    EXPECT_EQ(Got(), "R:g:{}");
}

TEST_F(WebTest, ANativeRequestTimesOutInRealTimeAndItsLateReplyIsDropped) {
    component->SetTimeout(1.0f);
    // Game time stands still from here, so only a limit measured in real time can end the request.
    engine::Time::SetTimeScale(0.0f);
    Native(*mgr, "a");
    Native(*mgr, "b");
    // The second native call is the sign that "a" timed out and gave its place to "b".
    ASSERT_TRUE(RunUntil([&] { return native->calls.size() == 2; }));
    // The scale is global and would otherwise carry over into later tests.
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(Got(), R"(F:{"id":"a"})");
    EXPECT_TRUE(mgr->CheckReq());  // b in flight
    engine::LogCapture log;
    // This reply comes while "b" is in flight. It must not be taken for the answer to "b", so the
    // script record stays as it was and the service stays busy.
    mgr->SuccessCallback("a", "{\"late\":1}");
    EXPECT_EQ(Got(), R"(F:{"id":"a"})");
    EXPECT_TRUE(mgr->CheckReq());
    EXPECT_TRUE(log.Contains("a"));
    mgr->SuccessCallback("b", "{}");
    EXPECT_EQ(Got(), R"(F:{"id":"a"}|R:b:{})");
}

TEST_F(WebTest, ARequestWithCallbacksAlwaysGetsOneOfThem) {
    std::vector<std::string> heard;
    const auto success = WebStringCallback::FromCallable([&](std::string t) { heard.push_back("ok:" + t); });
    const auto failure =
        WebStringCallback::FromCallable([&](std::string t) { heard.push_back("fail:" + t); });
    component->SetTimeout(1.0f);
    mgr->AddWebMsgKiru("a", "u", "", "{}", "base64", success, failure);
    mgr->AddWebMsgKiru("b", "u", "", "{}", "base64", success, failure);  // queued with its own
    mgr->SuccessCallback("a", "{\"a\":1}");
    // "b" goes out after the reply to "a" but is left unanswered, so its failure callback comes
    // from the time-out.
    ASSERT_TRUE(RunUntil([&] { return heard.size() == 2; }));
    EXPECT_THAT(heard, ElementsAre(R"(ok:{"a":1})", R"(fail:{"id":"b"})"));
    // A request with its own callbacks bypasses the scripts' Receive and Failure.
    EXPECT_EQ(Got(), "");
    LuaWebMgr::addWebMsgKiru = false;
    mgr->AddWebMsgKiru("c", "u", "", "{}", "base64", success, failure);
    // With the switch off the request is refused within the call: the failure callback has already
    // run, without any frame in between.
    EXPECT_EQ(heard.back(), R"(fail:{"id":"c"})");
}

TEST_F(WebTest, NativeRequestsThroughTheStandInReachReceiveAndFailure) {
    // Replaces the recorder with a client that really sends and hands each reply to OnNativeReply.
    mgr->SetNativeHttp(std::make_shared<engine::NativeHttpStandIn>(
        [m = mgr.get()](const std::string& reply) { m->OnNativeReply(reply); }));
    engine::test::ScriptReplies(*s_server, "/cap/n",
                                {{{"body", "{\"n\":1}"}}, {{"status", 404}, {"body", "no"}}});
    Native(*mgr, "n");
    mgr->AddWebMsgKiru("m", Url("/cap/n"), "", "{\"q\":2}", "bpsign", false, true);
    Native(*mgr, "x");
    // "n" went to a dead port: its failure serves the queue.
    ASSERT_TRUE(RunUntil([&] { return !mgr->CheckReq(); }));
    const std::string got = Got();
    // Only the start is matched, as the failure text goes on after the status. "0" stands where no
    // HTTP answer came.
    EXPECT_THAT(got, HasSubstr("F:{\"id\":\"n\",\"status\":\"0\""));
    EXPECT_THAT(got, HasSubstr("R:m:{\"n\":1}"));
    const auto sent = engine::test::Captured(*s_server, "/cap/n");
    // Only "m" uses this route; "n" and "x" go to the dead port.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, "{\"q\":2}");
}

TEST_F(WebTest, NamedEventsReachEveryListenerInOrder) {
    std::vector<std::string> heard;
    const lua::LuaRef value = env.Make(std::string("v"));
    // Firing a name without listeners is allowed and has no effect.
    mgr->FireCSMessage("nobody", value);
    mgr->Subscribe("cs_game_ai_request", LuaWebMgr::EventCallback::FromCallable([&](lua::LuaRef o) {
                       heard.push_back("1" + o.As<std::string>());
                   }));
    // A second subscription to the same name is added behind the first and does not replace it.
    mgr->Subscribe("cs_game_ai_request", LuaWebMgr::EventCallback::FromCallable([&](lua::LuaRef o) {
                       heard.push_back("2" + o.As<std::string>());
                   }));
    mgr->FireCSMessage("cs_game_ai_request", value);
    EXPECT_THAT(heard, ElementsAre("1v", "2v"));
    // The opposite direction: the name and text arrive at the scripts' Network.Receive.
    mgr->FireLuaMessage("demo", "{}");
    EXPECT_EQ(Got(), "R:demo:{}");
}

TEST_F(WebTest, TheScriptsReachTheServiceByItsBoundNames) {
    env.Binder().Bind<LuaWebMgr>();
    env.SetGlobal("mgr", static_cast<LuaWebMgr*>(mgr.get()));
    // Lua functions passed as the last two arguments select the overload with callbacks and are
    // turned into its success and failure callbacks. The static switch is reached through the
    // class table under CS, not through the instance.
    env.DoString(R"(
        mgr:AddWebMsgKiru("s", "u", "t", "{}", "base64", function(t) got[#got + 1] = "cb:" .. t end,
                          function(t) got[#got + 1] = "fail:" .. t end)
        mgr:SetPort("9090")
        CS.LuaWebMgr.addWebMsgKiru = true)",
                 "bound");
    mgr->SuccessCallback("s", "{}");
    // The reply reached the Lua success function alone, so the record has neither an "R:" nor a
    // "fail:" entry.
    EXPECT_EQ(Got(), "cb:{}");
    EXPECT_EQ(mgr->port, "9090");
}

}  // namespace
}  // namespace webtest
