#pragma once
// The one Lua environment of the game: loads the listed scripts (from the persistent cache or the
// resource component), runs "Common/entry", and carries named messages to the script message
// manager ("MessageManager"). A preload step of start-up. Main thread only.

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "config/preload_inter_face.h"
#include "foundation/base/delegate.h"
#include "foundation/mono/singleton_cs.h"
#include "script/lua/lua_env.h"
#include "script/lua_persistent.h"
#include "util/app_const.h"

namespace engine {
class Object;
enum class LoadResourceStatus;
}  // namespace engine

class ZluaMgr : public SingletonCS<ZluaMgr>, public PreloadInterFace {
public:
    enum class LoadState { NotLoaded, Loading, Ready, Failed };

    ZluaMgr();
    ~ZluaMgr() override;

    // Run after the entry script, in the order registered.
    static void AddStartupAction(std::function<void()> action);
    // Run on each new environment before the entry script (bound classes, modules), in order.
    static void AddEnvSetup(std::function<void(lua::LuaEnv&)> setup);
    // Gives env what Init gives the game's environment before the entry script: the native
    // modules, the bridge classes and every setup added so far, in order.
    static void PrepareEnv(lua::LuaEnv& env);
    static inline bool IsStart = false;

    void Init() override;
    bool IsReady() const override;
    void StartLoad() override;

    // Why a load ended not ready: the list could not be read, or the entry script failed.
    LoadState State() const { return m_state; }
    const std::string& FailReason() const { return m_failReason; }

    // Empty before Init.
    lua::LuaEnv* LuaEnv() const { return mluaEnv.get(); }
    void LoadString(std::string_view str);
    void FirLuaMsg(std::string_view id, std::span<const lua::LuaRef> agrs);
    void RegisterMessage(std::string_view id, Delegate<void()> func);
    void UnRegisterMessage(std::string_view id, Delegate<void()> func);
    void ClearLuaPersistent();

    // Scripts still waiting to be required, by module name.
    const std::unordered_map<std::string, std::string>& CachedScripts() const { return m_CachedLuaScripts; }
    static std::string ModuleName(std::string_view assetPath);

private:
    void LoadLua();
    void OnListLoaded(engine::Object* asset);
    void RequestScript(const std::string& assetPath, bool second);
    void OnScriptLoaded(const std::string& assetPath, engine::Object* asset, bool second);
    void OnScriptFailed(const std::string& assetPath, engine::LoadResourceStatus status,
                        const std::string& error, bool second);
    void Store(const std::string& assetPath, std::string_view bytes);
    // The digest the resource list holds for a script, or empty.
    std::string ExpectedSha256(const std::string& assetPath) const;
    void CheckNext();
    void CheckLoadFail();
    void CheckLoadOk();
    std::optional<std::string> CustomLoaderMethod(std::string_view name);
    void Report(const std::string& data) const;
    void Fail(const std::string& reason);
    LuaPersistent& Persistent();

    std::unique_ptr<lua::LuaEnv> mluaEnv;
    std::unordered_map<std::string, std::string> m_CachedLuaScripts;
    lua::LuaRef msgluaTable;
    lua::LuaRef mFirMsgFuc;
    lua::LuaRef mRegisterMsgFuc;
    lua::LuaRef mUnRegisterMsgFuc;
    bool m_IsReady = false;
    int LoadCount = 0;
    int MaxLoadCount = 0;
    std::vector<std::string> failUrls;
    std::unique_ptr<LuaPersistent> m_persistent;
    LoadState m_state = LoadState::NotLoaded;
    std::string m_failReason;
    // Callbacks of a load that a later StartLoad replaced are dropped.
    std::shared_ptr<int> m_generation;
};

// Calls a script message function with the id and the values as one array (not spread).
void FireScriptMessage(const lua::LuaRef& fn, std::string_view id, std::span<const lua::LuaRef> agrs);

// The failure text's file diagnosis of a resource error message.
std::string LuaFileDiagnosis(const std::string& errorMessage);
