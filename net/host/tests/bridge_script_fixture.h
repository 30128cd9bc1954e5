#pragma once
// Shared set-up of the bridge tests that reach the scripts: a player, the host stand-in with the
// methods a test offers, a woken SDKManager, and the script manager started on a real Lua VM whose
// message manager records every message it is fired ("id,arg1,arg2|...").

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/host/sdk_manager.h"
#include "platform/base/application.h"
#include "platform/base/settings.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/host/android_host.h"
#include "platform/resource/resource_component.h"
#include "platform/testing/scratch_dir.h"
#include "script/zlua_mgr.h"
#include "util/game_entry.h"
#include "util/host_packages.h"

namespace bridgetest {

using K = engine::HostArgKind;
using R = engine::HostResultKind;

constexpr const char* kEntry = R"(
MessageManager = { fired = {} }
function MessageManager.FireMessage(id, args)
  local parts = { id }
  for i = 1, #args do parts[#parts + 1] = tostring(args[i]) end
  MessageManager.fired[#MessageManager.fired + 1] = table.concat(parts, ",")
end
function MessageManager.CRegisterMessage(id, func) end
function MessageManager.CUnRegisterMessage(id, func) end
function Fired() return table.concat(MessageManager.fired, "|") end
function FiredCount() return #MessageManager.fired end
)";

class BridgeScriptTest : public ::testing::Test {
protected:
    BridgeScriptTest() {
        engine::Application::SetPersistentDataPath(persistent.Path().string());
        engine::Application::SetPlatform(engine::RuntimePlatform::Android);
        engine::Settings::Set("app.version", "1.0");
        assets.Write("Assets/Configs/LuaPath.txt", "Assets/Art/Lua/Common/entry.lua.txt\r\n");
        assets.Write("Assets/Art/Lua/Common/entry.lua.txt", kEntry);
        GameEntry::EnsureUpdateRunner();
        GameEntry::SetResource(
            std::make_shared<engine::ResourceComponent>(assets.Path(), engine::AssetFolder::ReadOn::Caller));
        host.Offer(Bridge(), "registVexaJavaProxy", {K::Proxy}, R::None);
        sdk = engine::GameObject::Create("SDKManager")->AddComponent<SDKManager>();
        ZluaMgr& mgr = ZluaMgr::Instance();
        mgr.StartLoad();
        for (int i = 0; i < 10 && mgr.State() == ZluaMgr::LoadState::Loading; ++i)
            player.RunFrame();
        host.ClearCalls();
    }
    ~BridgeScriptTest() override {
        GameEntry::SetResource(nullptr);
        engine::Settings::Unset("app.version");
        engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    }

    static std::string Bridge() { return HostPackages::Bridge("VexaBridgingJava"); }
    static std::string Ads() { return HostPackages::Utility("ADManager"); }

    void SetUp() override { ASSERT_TRUE(ZluaMgr::Instance().IsReady()) << ZluaMgr::Instance().FailReason(); }

    lua::LuaEnv& Env() { return *ZluaMgr::Instance().LuaEnv(); }
    std::string Fired() { return Env().DoString("return Fired()", "fired")[0].As<std::string>(); }
    int FiredCount() { return Env().DoString("return FiredCount()", "fired")[0].As<int>(); }

    // The only argument of the one recorded call of className.method, as text.
    std::string OnlyTextArg(const std::string& className, const std::string& method) {
        const auto calls = host.CallsOf(className, method);
        if (calls.size() != 1 || calls[0].args.size() != 1) {
            ADD_FAILURE() << className << "." << method << ": " << calls.size() << " calls";
            return {};
        }
        return std::get<std::string>(calls[0].args[0]);
    }

    engine::test::ScratchDir assets;
    engine::test::ScratchDir persistent;
    engine::Player player;
    engine::AndroidHost host;
    SDKManager* sdk = nullptr;
};

}  // namespace bridgetest
