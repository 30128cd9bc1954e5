#pragma once
// Runs the patch script "hotfixluaenter" in an environment of its own, with a file loader chosen by
// platform. The running game does not use it; the scripts may.

#include <memory>
#include <optional>
#include <string>

#include "foundation/mono/singleton_cs.h"
#include "foundation/patch/patch_hook.h"
#include "script/lua/lua_env.h"

class ScriptBinder;

class LuaMgr : public SingletonCS<LuaMgr> {
public:
    LuaMgr();
    ~LuaMgr() override;

    // The environment, made when none exists.
    lua::LuaEnv& luaenv();
    // Makes the environment when the script runtime is used.
    void InitLua();
    // Adds the platform's loader (another one on every call) and runs the patch script again.
    void LoadLua();
    // Disposes the environment.
    void Quit();

    // Each replaces the name by the path it built and answers the file's bytes, or nothing when
    // the file does not exist or the name would leave the script folder.
    static std::optional<std::string> AndroidLoader(std::string& filepath);
    static std::optional<std::string> IOSLoader(std::string& filepath);
    static std::optional<std::string> WinEditorLoader(std::string& filepath);

    static void BindScript(ScriptBinder& b);

    std::string _mainFile;

private:
    std::unique_ptr<lua::LuaEnv> _luaenv;
};
