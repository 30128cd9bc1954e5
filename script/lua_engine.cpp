/*
 * Builds the shared script environment on demand and finds the files its scripts require. LuaEnv
 * calls InitEngine when the environment is absent or disposed; InitEngine registers Loader before
 * its two require calls, because they depend on it to find files under the game's own script
 * folder.
 */
#include "script/lua_engine.h"

#include <stdexcept>

#include "platform/base/application.h"
#include "platform/base/debug_log.h"
#include "script/script_path.h"

lua::LuaEnv* LuaEngine::LuaEnv() {
    RW_PATCH_STATIC(LuaEngine, LuaEnv);
    if (!luaEnv || luaEnv->IsDisposed()) InitEngine();
    return luaEnv.get();
}

void LuaEngine::InitEngine() {
    RW_PATCH_STATIC(LuaEngine, InitEngine);
    engine::Debug::Log("InitEngine");
    luaEnv = std::make_unique<lua::LuaEnv>();
    luaEnv->AddLoader(&LuaEngine::Loader);
    luaEnv->DoString("require 'Common/class'", "chunk");
    luaEnv->DoString("require 'System/UI/WorldMap/ArchitectureInteractionWindow'", "chunk");
}

std::optional<std::string> LuaEngine::Loader(std::string_view name) {
    RW_PATCH_STATIC(LuaEngine, Loader, name);
    // Only the name's dots become folders: a dot in the data path stays.
    const auto relative = ScriptRelativePath(name);
    const std::string path =
        engine::Application::DataPath() + "/Game/Lua/" + (relative ? *relative : std::string(name)) + ".lua";
    // A refused name stands in the path only for the error text; no file is read for it.
    if (relative)
        if (auto bytes = ReadScriptFile(path)) return bytes;
    throw std::runtime_error("没有找到文件:" + path);
}

void LuaEngine::OnDestroy() {
    RW_PATCH(LuaEngine, OnDestroy);
    if (luaEnv) luaEnv->Dispose();
    luaEnv.reset();
}
