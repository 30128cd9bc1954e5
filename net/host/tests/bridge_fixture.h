#pragma once
// Shared set-up of the bridge tests: a player, the host stand-in offering every method, the
// bridge on its scene object and the scripts' environment with recording tables.

#include <gtest/gtest.h>

#include <string>

#include "net/host/host_methods.h"
#include "net/host/sdk_manager.h"
#include "platform/base/application.h"
#include "platform/base/main_thread.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/host/android_host.h"
#include "platform/testing/run_frames_until.h"
#include "platform/testing/scratch_dir.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"
#include "util/host_packages.h"

namespace hosttest {

// Every script call and message lands in `log` as name(arg,...).
constexpr const char* kEntry = R"lua(
local json = require "rapidjson"
log = {}
local function text(v)
  if type(v) == "table" then return json.encode(v) end
  return tostring(v)
end
local function rec(name)
  return function(...)
    local parts = {}
    for i = 1, select('#', ...) do parts[#parts + 1] = text((select(i, ...))) end
    log[#log + 1] = name .. "(" .. table.concat(parts, ",") .. ")"
  end
end
MessageManager = {
  FireMessage = function(id, args)
    local parts = {}
    for i = 1, #args do parts[#parts + 1] = text(args[i]) end
    log[#log + 1] = "msg " .. id .. "(" .. table.concat(parts, ",") .. ")"
  end,
  CRegisterMessage = function() end,
  CUnRegisterMessage = function() end,
}
Network = {}
for _, n in ipairs({"LoginSuccess", "LoginFailure", "GameLogout", "AccountDeleted", "OnCheckOneLoginBack",
                    "VerifyIDSuccess", "ReqArmyBookInfo", "Receive", "Failure"}) do
  Network[n] = rec("Network." .. n)
end
PayMgr = {}
for _, n in ipairs({"OnPaySuccessed", "OnPayFail", "OnPayCancel", "TipMsg", "H5Pay"}) do PayMgr[n] = rec("PayMgr." .. n) end
AwardMgr = { OnGetAward = rec("AwardMgr.OnGetAward") }
EquipManager = { OnGetEquipStr = rec("EquipManager.OnGetEquipStr") }
)lua";

class BridgeTest : public ::testing::Test {
protected:
    BridgeTest() {
        engine::Application::SetPersistentDataPath(persistent.Path().string());
        // The set-up stays registered for the process; it preloads the entry only while a bridge
        // test runs, so later tests of the process load their own entry script.
        static const bool once = [] {
            ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) {
                if (!Active()) return;
                env.DoString(std::string("package.preload['Common/entry'] = function() ") + kEntry + " end",
                             "test entry");
            });
            return true;
        }();
        (void)once;
        Active() = true;
        ZluaMgr::Instance().Init();
        HostMethods::OfferAll(host);
        bridge = engine::GameObject::Create("SDKManager")->AddComponent<SDKManager>();
        host.ClearCalls();
    }
    ~BridgeTest() override {
        engine::MainThread::Drain();
        Active() = false;
    }

    static bool& Active() {
        static bool active = false;
        return active;
    }

    // The script log so far, joined by "|", then cleared.
    std::string Log() {
        auto out = ZluaMgr::Instance().LuaEnv()->DoString(
            "local s = table.concat(log, '|'); log = {}; return s", "log");
        return out[0].As<std::string>();
    }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i)
            player.RunFrame();
    }
    bool RunUntil(const std::function<bool()>& done) { return engine::test::RunFramesUntil(player, done); }
    static std::string BridgeClass() { return HostPackages::Bridge("VexaBridgingJava"); }
    static std::string LoginClass() { return HostPackages::Bridge("LoginManager"); }

    engine::test::ScratchDir persistent;
    engine::Player player;
    engine::AndroidHost host;
    SDKManager* bridge = nullptr;
};

}  // namespace hosttest
