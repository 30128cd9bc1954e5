#pragma once
// The script sides of the seams the lower layers leave to the bridge, each over ZluaMgr's
// environment: the table loader's messages (IScriptMessenger), TimerService's update tables
// (ILuaUpdateBinder: "LuaUpdate", "LuaLateUpdate", "LuaFixedUpdate"), the long connections'
// "BattleService"."LuaLogReceive" (INetScriptLink), the chunk runner (IScriptChunkRunner) and the
// model pool's runtime (IPoolScriptRuntime: the tick and "CallCollectGarbage" of its clears).
// Main thread only.

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "assets/pool_manager_links.h"
#include "config/table_load_services.h"
#include "foundation/mono/timer_service_links.h"
#include "net/socket/net_script_link.h"
#include "util/script_chunk_links.h"

class ZluaMgr;

// Hears a script error before it goes on to the caller (the frame loop only logs it).
using ScriptErrorSink = std::function<void(const std::exception&)>;

// Fires through ZluaMgr::FirLuaMsg, the values as one array; `onFire` (if set) hears each id first.
class ScriptMessenger final : public IScriptMessenger {
public:
    explicit ScriptMessenger(ZluaMgr& mgr, std::function<void(std::string_view)> onFire = {},
                             ScriptErrorSink onError = {});
    void FirLuaMsg(std::string_view id, const Rw::Reflection::ValueList& args) override;

private:
    ZluaMgr& m_mgr;
    std::function<void(std::string_view)> m_onFire;
    ScriptErrorSink m_onError;
};

// Binds a global script table; each call invokes its function of the same name (table:Update(dt)).
// After a restart of the scripts the next call binds the new environment's table of that name.
// The service asks every frame for the tables not bound yet: the names' interned strings are kept
// per environment, so a look at a missing global hashes no text.
class LuaUpdateBinder final : public ILuaUpdateBinder {
public:
    explicit LuaUpdateBinder(ZluaMgr& mgr, ScriptErrorSink onError = {});
    ~LuaUpdateBinder() override;
    std::unique_ptr<ILuaUpdate> BindLuaUpdate(std::string_view global) override;
    std::unique_ptr<ILuaLateUpdate> BindLuaLateUpdate(std::string_view global) override;
    std::unique_ptr<ILuaFixedUpdate> BindLuaFixedUpdate(std::string_view global) override;
    // One look at the global table for every missing one.
    void BindMissing(const Missing& tables) override;

    struct GlobalKeys;

private:
    ZluaMgr& m_mgr;
    ScriptErrorSink m_onError;
    std::unique_ptr<GlobalKeys> m_keys;
};

// "BattleService"."LuaLogReceive" with a copy of the commands; its list of texts is the answer.
class ScriptNetLink final : public INetScriptLink {
public:
    explicit ScriptNetLink(ZluaMgr& mgr) : m_mgr(mgr) {}
    std::vector<std::string> LuaLogReceive(std::span<const CmdData> commands) override;

private:
    ZluaMgr& m_mgr;
};

// ZluaMgr::LoadString under the given chunk name.
class ScriptChunkRunner final : public IScriptChunkRunner {
public:
    explicit ScriptChunkRunner(ZluaMgr& mgr) : m_mgr(mgr) {}
    void DoString(std::string_view chunk, std::string_view chunkName) override;

private:
    ZluaMgr& m_mgr;
};

// The model pool's view of the environment: present once started and until disposed; the tick
// is one step of the collector; functions are globals, called without arguments.
class ScriptPoolRuntime final : public IPoolScriptRuntime {
public:
    explicit ScriptPoolRuntime(ZluaMgr& mgr, ScriptErrorSink onError = {})
        : m_mgr(mgr), m_onError(std::move(onError)) {}
    bool HasRuntime() const override;
    void Tick() override;
    bool HasFunction(std::string_view name) const override;
    void CallFunction(std::string_view name) override;

private:
    ZluaMgr& m_mgr;
    ScriptErrorSink m_onError;
};

// Hands the update binder, the net link, the chunk runner and the pool's runtime to their layers
// (the messenger travels in TableLoadServices).
void InstallScriptLinks(ZluaMgr& mgr, ScriptErrorSink onError = {});
// Puts every stand-in back.
void UninstallScriptLinks();
