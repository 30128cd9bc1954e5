#pragma once
// An earlier form of the script manager as a framework component: it loads the listed scripts
// into its own map (nothing cached on disk), and runs "Common/entry" in an environment of its own;
// its messages go to the message manager of ZluaMgr's environment. The running game does not use
// it.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "foundation/patch/patch_hook.h"
#include "script/lua/lua_env.h"
#include "script/lua/lua_ref.h"

namespace engine {
class Object;
}

class ScriptBinder;

class LuaComponent {
public:
    LuaComponent();
    virtual ~LuaComponent();

    lua::LuaEnv* LuaEnv() const { return mluaEnv.get(); }
    // Makes a new environment, runs the entry script, takes "FireMessage" of ZluaMgr's
    // "MessageManager".
    void Init();
    // Loads the script list and every listed script into the map; IsReady once all answered.
    void LoadLua();
    void StartLoad();
    void FirLuaMsg(std::string_view id, std::span<const lua::LuaRef> agrs);
    void LoadString(std::string_view str);

    static void BindScript(ScriptBinder& b);

    static inline bool IsStart = false;
    bool IsReady = false;
    int LoadCount = 0;
    const std::unordered_map<std::string, std::string>& CachedScripts() const { return m_CachedLuaScripts; }

private:
    void OnScriptLoaded(engine::Object* asset);
    std::optional<std::string> Loader(std::string_view name);

    std::unique_ptr<lua::LuaEnv> mluaEnv;
    std::unordered_map<std::string, std::string> m_CachedLuaScripts;
    lua::LuaRef msgluaTable;
    lua::LuaRef mFirMsgFuc;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);  // answers after destruction are dropped
};
