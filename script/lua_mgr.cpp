/*
 * Loads a patch script into a separate Lua environment and logs how long that took. The
 * constructor makes the environment when the script runtime is in use, but the patch script runs
 * only on LoadLua, which adds a file loader for the platform and then requires _mainFile. The
 * loaders turn a module name into a path through ScriptRelativePath and refuse the name when that
 * gives nothing. After Quit, LoadLua does nothing until InitLua or luaenv has made another
 * environment.
 */
#include "script/lua_mgr.h"

#include <chrono>
#include <ctime>
#include <iomanip>
#include <sstream>

#include "platform/base/application.h"
#include "platform/base/debug_log.h"
#include "platform/core/time.h"
#include "platform/resource/resource_component.h"
#include "script/lua/script_binder.h"
#include "script/script_path.h"
#include "util/game_entry.h"
#include "util/p.h"

namespace {

std::string ToLower(std::string text) {
    // Only ASCII letters change, whatever the locale, so the bytes of other UTF-8 characters stay
    // intact.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// "HH:mm:ss.fff" of the local time.
std::string ClockText() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // The remainder of whole milliseconds gives the fraction of the second: 1234567 ms leaves 567.
    // Padding to three digits below keeps 7 ms as ".007".
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::ostringstream out;
    out << std::put_time(&local, "%H:%M:%S") << '.' << std::setw(3) << std::setfill('0') << ms;
    return out.str();
}

std::optional<std::string> ReadOnlyLoader(std::string& filepath, bool lowerCase) {
    const auto relative = ScriptRelativePath(lowerCase ? ToLower(filepath) : filepath);
    engine::ResourceComponent* resource = GameEntry::Resource();
    // Both checks come before filepath is overwritten, so a refused name is left in it.
    if (!relative || !resource) return std::nullopt;
    filepath = resource->ReadOnlyPath() + "lua/" + *relative + ".lua.bytes";
    return ReadScriptFile(filepath);
}

}  // namespace

LuaMgr::LuaMgr() {
    RW_PATCH_CTOR(LuaMgr);
    _mainFile = ToLower("HotFixLuaEnter");
    if (GameEntry::IsUseZlua) InitLua();
}

LuaMgr::~LuaMgr() = default;

lua::LuaEnv& LuaMgr::luaenv() {
    RW_PATCH(LuaMgr, luaenv);
    // A replacement environment starts without the loader that LoadLua adds.
    if (!_luaenv || _luaenv->IsDisposed()) _luaenv = std::make_unique<lua::LuaEnv>();
    return *_luaenv;
}

void LuaMgr::InitLua() {
    RW_PATCH(LuaMgr, InitLua);
    luaenv();
}

void LuaMgr::LoadLua() {
    RW_PATCH(LuaMgr, LoadLua);
    if (!GameEntry::IsUseZlua || !_luaenv || _luaenv->IsDisposed()) return;
    const auto started = std::chrono::steady_clock::now();
    std::optional<std::string> (*loader)(std::string&) = nullptr;
    switch (engine::Application::Platform()) {
        case engine::RuntimePlatform::WindowsEditor:
        case engine::RuntimePlatform::WindowsPlayer:
            loader = &WinEditorLoader;
            break;
        case engine::RuntimePlatform::Android:
            loader = &AndroidLoader;
            break;
        case engine::RuntimePlatform::IPhonePlayer:
            loader = &IOSLoader;
            break;
        default:
            break;
    }
    if (loader)
        _luaenv->AddLoader([loader](std::string_view name) {
            // The loaders write the built path into their argument, so they get a copy of the
            // name.
            std::string filepath(name);
            return loader(filepath);
        });
    try {
        // For a module already in package.loaded, require returns the cached result; clearing the
        // entry makes the script run again on a repeated call.
        _luaenv->DoString("package.loaded['" + _mainFile + "'] = nil", "chunk");
        _luaenv->DoString("require '" + _mainFile + "'", "chunk");
    } catch (const std::exception& e) {
        // A failing script is logged and ends the call here, without the timing line.
        P::LogException(e);
        return;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    engine::Debug::Log(ClockText() + "]]fix lua code cost time----->" + std::to_string(seconds));
}

void LuaMgr::Quit() {
    RW_PATCH(LuaMgr, Quit);
    if (_luaenv) _luaenv->Dispose();
    _luaenv.reset();
}

std::optional<std::string> LuaMgr::AndroidLoader(std::string& filepath) {
    RW_PATCH_STATIC(LuaMgr, AndroidLoader, filepath);
    return ReadOnlyLoader(filepath, true);
}

std::optional<std::string> LuaMgr::IOSLoader(std::string& filepath) {
    RW_PATCH_STATIC(LuaMgr, IOSLoader, filepath);
    return ReadOnlyLoader(filepath, false);
}

std::optional<std::string> LuaMgr::WinEditorLoader(std::string& filepath) {
    RW_PATCH_STATIC(LuaMgr, WinEditorLoader, filepath);
    const auto relative = ScriptRelativePath(filepath);
    if (!relative) return std::nullopt;
    filepath = engine::Application::DataPath() + "/Lua/" + *relative + ".lua";
    return ReadScriptFile(filepath);
}

void LuaMgr::BindScript(ScriptBinder& b) {
    b.Class<LuaMgr>()
        .StaticProperty("Instance", []() -> LuaMgr& { return LuaMgr::Instance(); })
        .Method("InitLua", &LuaMgr::InitLua)
        .Method("LoadLua", &LuaMgr::LoadLua)
        .Method("Quit", &LuaMgr::Quit);
}
