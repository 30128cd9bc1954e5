// Native HTTP through the host: the request record, the routing of replies between the boot's
// listeners and the script HTTP service, and a request end to end to a real server.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/serialize/json_value.h"
#include "net/host/host_native_http.h"
#include "net/host/host_texts.h"
#include "net/host/tests/bridge_fixture.h"
#include "net/http/lua_web_mgr.h"
#include "platform/testing/http_test_server.h"

namespace hosttest {
namespace {

// Collects what the boot's listeners hear in two lists, while the script service's output is read
// through Log(). Comparing the two shows which side a reply was routed to.
class NativeHttpTest : public BridgeTest {
protected:
    // LuaWebMgr is a singleton that may hold requests from an earlier test, so it is cleared
    // before Init. The failure listener is always added because Reply depends on it; the success
    // listener is left to Listen().
    NativeHttpTest() {
        SDKManager::Install();
        LuaWebMgr& web = LuaWebMgr::Instance();
        web.Clear();
        web.Init(false);
        web.InitLuaMsg(*ZluaMgr::Instance().LuaEnv());
        bridge->actionNativeRequestFailure.Add(SDKManager::TextCallback(this, &NativeHttpTest::OnFailure));
    }
    // The singleton outlives the fixture, so it is emptied again for the next test.
    ~NativeHttpTest() override { LuaWebMgr::Instance().Clear(); }

    // Sends the reply, then a marker failure; replies are routed in the order they came, so once
    // the marker is in, the reply has been routed.
    void Reply(const std::string& text) {
        // An empty id with status "0" leads to the failure listener. The rising number keeps
        // markers distinct, so an earlier one cannot end the wait too soon.
        const std::string marker = R"({"id":"","status":"0","marker":)" + std::to_string(++m_markers) + "}";
        host.SendMessage("SDKManager", "requestServerCallback", text);
        host.SendMessage("SDKManager", "requestServerCallback", marker);
        ASSERT_TRUE(RunUntil([&] { return !failure.empty() && failure.back() == marker; }));
        // Takes the marker off again, so the failure list holds only the replies under test.
        failure.pop_back();
    }
    int m_markers = 0;
    std::vector<std::string> success, failure;
    // Kept out of the constructor so that a test can first send a success while nobody listens.
    void Listen() {
        bridge->actionNativeRequestSuccess.Add(SDKManager::TextCallback(this, &NativeHttpTest::OnSuccess));
    }
    void OnSuccess(std::string data) { success.push_back(std::move(data)); }
    void OnFailure(std::string text) { failure.push_back(std::move(text)); }
};

// The parameters travel as JSON text inside a JSON string, hence the doubled escaping of
// gameparam. retryCount is the only bare number; the other values, timeOut included, are strings.
TEST_F(NativeHttpTest, TheRequestRecordHasItsTenKeysInOrder) {
    bridge->requestHttpServer("9", "http://x/y", "{\"param\":\"p\",\"apptypeid\":\"1\"}");
    const auto calls = host.CallsOf(BridgeClass(), "requestServer");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(
        std::get<std::string>(calls[0].args[0]),
        "{\"id\":\"9\",\"url\":\"http://x/y\",\"method\":\"post\",\"encryptType\":\"bpsign\","
        "\"isNeedCommonParams\":\"1\",\"isUploadJsonDirect\":\"0\",\"timeOut\":\"3000\",\"retryCount\":2,"
        "\"gameparam\":\"{\\\"param\\\":\\\"p\\\",\\\"apptypeid\\\":\\\"1\\\"}\","
        "\"callback\":\"requestServerCallback\"}");
}

// A success needs an id that is present and empty, status "1" as text, and data. "d0" is not saved
// for the listener added later, so only "d1" is heard. Failures are handed on as the whole reply
// text, and "not json" reaches neither list.
TEST_F(NativeHttpTest, RepliesWithoutIdGoToTheListenersOnly) {
    Reply(R"({"id":"","status":"1","data":"d0"})");  // no success listener: nobody
    EXPECT_EQ(Log(), "");
    Listen();
    Reply(R"({"id":"","status":"1","data":"d1"})");
    Reply(R"({"id":"","status":"1"})");            // no data: nobody
    Reply(R"({"id":"","status":1,"data":"d2"})");  // a number: logged, nobody
    Reply(R"({"status":"1","data":"d3"})");        // no id: nobody
    Reply(R"({"id":"","status":"0","data":"x"})");
    Reply("not json");
    EXPECT_EQ(success, std::vector<std::string>{"d1"});
    EXPECT_EQ(failure, std::vector<std::string>{R"({"id":"","status":"0","data":"x"})"});
    EXPECT_EQ(Log(), "");
}

// The host answers from inside requestServer, before that call has returned. The id decides the
// route: with "7" the reply goes to Network.Failure and not to the failure listener, although one
// is registered.
TEST_F(NativeHttpTest, AFailureWithAnIdReachesTheScriptServiceEvenWithListeners) {
    host.SetHandler(BridgeClass(), "requestServer", [this](const engine::HostCall&) -> engine::HostResult {
        host.SendMessage("SDKManager", "requestServerCallback", R"({"id":"7","status":"0","msg":"no"})");
        return std::monostate{};
    });
    LuaWebMgr::Instance().AddWebMsgKiru("7", "http://127.0.0.1:1/x", "", "{}", "bpsign", false, true);
    std::string log;
    // Stops on either outcome, so a reply sent to the wrong side fails the checks below instead of
    // only timing out.
    ASSERT_TRUE(RunUntil([&] {
        log += Log();
        return !log.empty() || !failure.empty();
    }));
    EXPECT_EQ(log, R"(Network.Failure({"id":"7","status":"0","msg":"no"}))");
    EXPECT_TRUE(failure.empty());
}

TEST_F(NativeHttpTest, AScriptRequestReachesNetworkReceiveThroughARealServer) {
    // Declared before hostHttp so that it is destroyed after it: the client side is gone before
    // the server shuts down.
    engine::test::HttpTestServer server;
    HostNativeHttp hostHttp(host, "SDKManager");
    LuaWebMgr::Instance().AddWebMsgKiru("e1", server.Url("/echo"), "", "{\"q\":1}", "bpsign", false, true);
    std::string log;
    ASSERT_TRUE(RunUntil([&] {
        log += Log();
        return !log.empty();
    }));
    // Tests only the start of the line, that is the function and the request id, because the rest
    // is the server's echo.
    EXPECT_EQ(log.rfind("Network.Receive(e1,", 0), 0u) << log;
    const auto calls = host.CallsOf(BridgeClass(), "requestServer");
    ASSERT_EQ(calls.size(), 1u);
}

// A missing status gives no reply at all, whereas a field of the wrong kind throws. Data must be
// text only on success: {"code":5} is accepted with status "0", but 5 is refused with status "1".
TEST(NativeReplies, FieldsMustBeText) {
    const auto read = [](const char* text) {
        const auto tree = Rw::Tool::JsonToValue(text);
        return HostTexts::ReadNativeReply(tree.Get<Rw::Reflection::ValueDictionary>());
    };
    EXPECT_EQ(read(R"({"id":"1"})"), std::nullopt);
    const auto ok = read(R"({"id":"1","status":"1","data":"d"})");
    ASSERT_TRUE(ok);
    EXPECT_TRUE(ok->success);
    EXPECT_EQ(ok->data, "d");
    const auto failed = read(R"({"id":"1","status":"0","data":{"code":5}})");  // handed on whole
    ASSERT_TRUE(failed);
    EXPECT_FALSE(failed->success);
    EXPECT_THROW(read(R"({"id":1,"status":"1"})"), std::invalid_argument);
    EXPECT_THROW(read(R"({"id":"1","status":"1","data":5})"), std::invalid_argument);
}

}  // namespace
}  // namespace hosttest
