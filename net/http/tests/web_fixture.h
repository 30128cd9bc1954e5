#pragma once
// Shared set-up of the HTTP service tests: a player, a Lua VM with the scripts' "Network" table,
// the test HTTP server on 127.0.0.1 and a recorder of native requests.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "net/http/lua_web_mgr.h"
#include "platform/base/main_thread.h"
#include "platform/core/player.h"
#include "platform/http/native_http.h"
#include "platform/http/web_request_component.h"
#include "platform/testing/http_capture.h"
#include "platform/testing/http_test_server.h"
#include "platform/testing/run_frames_until.h"
#include "script/lua/lua_env.h"

namespace webtest {

struct NativeCall {
    std::string id, url, data, encryptType, method;
};

// The host's native HTTP, recorded; replies are given by the test.
struct RecordingNative final : engine::INativeHttp {
    std::vector<NativeCall> calls;
    void requestHttpServer(const std::string& id, const std::string& url, const std::string& data,
                           const std::string& encryptType, const std::string& method) override {
        calls.push_back({id, url, data, encryptType, method});
    }
    std::string QyDecryptParamsByCS(const std::string& method, const std::string& data) override {
        return method + ":" + data;
    }
    std::vector<std::string> Ids() const {
        std::vector<std::string> ids;
        for (const auto& c : calls)
            ids.push_back(c.id);
        return ids;
    }
};

// The service with its log-message listener, as the singleton has it.
struct ListeningMgr : LuaWebMgr {
    ListeningMgr() { OnAfterCreateInstance(); }
};

class WebTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_server = std::make_unique<engine::test::HttpTestServer>(); }
    static void TearDownTestSuite() { s_server.reset(); }

    void SetUp() override {
        engine::test::ResetCaptures(*s_server);
        engine::MainThread::Drain();
        env.DoString(R"(
            got = {}
            Network = {
                Receive = function(id, text) got[#got + 1] = "R:" .. id .. ":" .. text end,
                Failure = function(text) got[#got + 1] = "F:" .. text end,
            })",
                     "network");
        component = std::make_shared<engine::WebRequestComponent>();
        mgr = std::make_unique<ListeningMgr>();
        mgr->SetNativeHttp(native);
        mgr->SetWebRequests(component, component);
        mgr->Init(false);
        mgr->InitLuaMsg(env);
    }
    void TearDown() override {
        mgr.reset();
        LuaWebMgr::addWebMsgKiru = true;
        engine::test::SettleFrames(player);
    }

    // What the scripts' Receive and Failure got, joined by "|".
    std::string Got() { return env.DoString("return table.concat(got, '|')", "got")[0].As<std::string>(); }
    bool RunUntil(const std::function<bool()>& done) { return engine::test::RunFramesUntil(player, done); }
    static std::string Url(const std::string& path) { return s_server->Url(path); }

    static inline std::unique_ptr<engine::test::HttpTestServer> s_server;
    engine::Player player;
    lua::LuaEnv env;
    std::shared_ptr<RecordingNative> native = std::make_shared<RecordingNative>();
    std::shared_ptr<engine::WebRequestComponent> component;
    std::unique_ptr<LuaWebMgr> mgr;
};

}  // namespace webtest
