/*
 * Brings up the script side of the client and watches it for errors. Start installs the links and
 * runs player frames until ZluaMgr has finished loading, then loads the config tables if asked.
 * Script errors arrive through a callback in a shared State, which keeps the first; RunFrames and
 * CheckFrame look at it after a frame. Stop takes the links off and disposes of the environment.
 */
#include "app/gameclient/script_startup.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <string_view>
#include <thread>

#include "app/gameclient/data_manager_summary.h"
#include "app/gameclient/table_summary.h"
#include "config/data_manager.h"
#include "foundation/mono/timer_manager.h"
#include "foundation/mono/timer_service.h"
#include "net/socket/socket_heartbeat.h"
#include "platform/base/debug_log.h"
#include "platform/base/main_thread.h"
#include "platform/core/player.h"
#include "script/bindings/script_bindings.h"
#include "script/script_links.h"
#include "script/zlua_mgr.h"
#include "util/report_links.h"

namespace gameclient {

namespace {

// Start-up frames end even if a load never calls back.
constexpr auto kStartTimeout = std::chrono::seconds(60);

// Standard output is flushed first so that the error follows the lines printed before it. The
// lengths are passed because a string_view need not end in a null character.
void PrintError(std::string_view what, std::string_view message) {
    std::fflush(stdout);
    std::fprintf(stderr, "gameclient: %.*s: %.*s\n", static_cast<int>(what.size()), what.data(),
                 static_cast<int>(message.size()), message.data());
    std::fflush(stderr);
}

}  // namespace

struct ScriptStartup::State {
    std::string error;  // the first script error, empty while none

    void OnError(const std::exception& e) {
        // Keeps the first message; errors that come after it are dropped.
        if (error.empty()) error = e.what();
    }
    // Prints and reports the first error once; true when there was one.
    bool Check(std::string_view where) {
        if (error.empty()) return false;
        PrintError(fmt::format("script error ({})", where), error);
        ReportLinks::ErrorReporter()->PostException(error, "exception", "luaexception", "");
        return true;
    }
};

ScriptStartup::ScriptStartup() : m_state(std::make_shared<State>()) {}

ScriptStartup::~ScriptStartup() {
    Stop();
}

bool ScriptStartup::Start(engine::Player& player, bool tables) {
    // The callback holds the state weakly: links that outlive this object neither keep the state
    // alive nor write to a freed one, and an error that comes too late is dropped.
    std::weak_ptr<State> weak = m_state;
    auto onError = [weak](const std::exception& e) {
        if (auto state = weak.lock()) state->OnError(e);
    };
    SocketHeartbeatFactory::Install();  // the real heartbeats, before TimerService makes its own
    TimerManager::GetInstance();
    TimerService::Inst();

    ZluaMgr& mgr = ZluaMgr::Instance();
    ScriptBindings::Install();
    InstallScriptLinks(mgr, onError);
    ZluaMgr::AddStartupAction([] {
        ZluaMgr::Instance().RegisterMessage("DemoPing", Delegate<void()>::FromCallable([] {
                                                std::fputs("[client] DemoPing reached C++\n", stdout);
                                                std::fflush(stdout);
                                            }));
    });
    const auto start = std::chrono::steady_clock::now();
    mgr.StartLoad();
    while (mgr.State() == ZluaMgr::LoadState::Loading) {
        // Measured in real time and looked at between frames, so one long frame can run past the
        // limit.
        if (std::chrono::steady_clock::now() - start > kStartTimeout) {
            PrintError("scripts", "no answer from the resource component");
            return false;
        }
        player.RunFrames(1);
    }
    std::fflush(stdout);
    // The load is over here, but it may have ended in a failure.
    if (!mgr.IsReady()) {
        PrintError("scripts did not start", mgr.FailReason());
        return false;
    }

    if (tables) {
        auto messenger = std::make_shared<ScriptMessenger>(
            mgr, [](std::string_view id) { engine::Debug::Log(fmt::format("script message: {}", id)); },
            onError);
        // Set before LoadTables, so that scripts told of the finished tables can already ask for
        // them.
        ScriptBindings::SetTableSource([](TableID id) { return DataManager::Instance().Table(id); });
        if (!LoadTables(stdout, messenger)) return false;
        PrintDataManagerSummary();
        // Loading can succeed while a script's message handler fails; that error lies in the
        // state, not in LoadTables' answer.
        if (m_state->Check("message")) return false;
    }
    return true;
}

bool RunScriptFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        PrintError("cannot read script", path);
        return false;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv();
    // Without an environment nothing is run. This failure is printed but not reported, unlike an
    // error of the script itself.
    if (!env) {
        PrintError("script error", "the script environment is not started");
        return false;
    }
    try {
        env->DoString(text, path);
    } catch (const std::exception& e) {
        // Caught here and not put into State, so a later CheckFrame does not see this error.
        PrintError("script error", e.what());
        ReportLinks::ErrorReporter()->PostException(e.what(), "exception", "luaexception", "");
        return false;
    }
    std::fflush(stdout);
    return true;
}

bool ScriptStartup::RunFrames(engine::Player& player, int frames) {
    for (int i = 0; i < frames; ++i) {
        player.RunFrames(1);
        // Looked at after each frame: an error in frame 3 of 10 ends the run with seven frames not
        // run.
        if (m_state->Check("update")) return false;
    }
    std::fflush(stdout);
    return true;
}

bool ScriptStartup::CheckFrame() {
    return !m_state->Check("update");
}

// The destructor calls this too, so after an explicit Stop each step runs a second time and has to
// bear that.
void ScriptStartup::Stop() {
    UninstallScriptLinks();
    ScriptBindings::SetTableSource({});
    // The scripts hold engine objects and delegates: they go before the scene does.
    if (lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv()) env->Dispose();
}

}  // namespace gameclient
