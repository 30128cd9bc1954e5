/*
 * Fetches the scripts named in a list, from a disk cache or the resource system, then starts a Lua
 * environment on them and carries messages into it. LoadLua starts a load, OnListLoaded hands out
 * the entries, and LoadCount falls by one as an entry is settled; at zero CheckNext either retries
 * the failed paths once or goes on to CheckLoadOk, which runs Init. Init must succeed before
 * messages reach the scripts. The m_generation token ties callbacks to the load that made them, so
 * late ones from an earlier load do nothing.
 */
#include "script/zlua_mgr.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <iomanip>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>

#include "assets/resource_manager.h"
#include "net/proto/proto_helper.h"
#include "platform/base/application.h"
#include "platform/base/debug_log.h"
#include "platform/base/main_thread.h"
#include "platform/io/text_asset.h"
#include "platform/resource/resource_component.h"
#include "script/lua/lua_exception.h"
#include "script/lua/lua_modules.h"
#include "script/lua/lua_value.h"
#include "script/script_bridge_classes.h"
#include "script/script_digests.h"
#include "script/script_messages.h"
#include "util/asset_utility.h"
#include "util/game_entry.h"
#include "util/report_links.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kException = "exception";
constexpr std::string_view kLuaException = "luaexception";
constexpr const char* kDigestMismatch = "the script's SHA-256 differs from the resource list";
// Where the environment's registry keeps the message function as well (mFirMsgFuc's value, or
// nothing while the channel is closed), for the messages that bypass the references.
const char kMessageFunctionKey = 0;

// lua_rawsetp pops the pushed value, so the stack ends as it began. Storing an empty reference
// replaces the previous function, which is how Init closes the channel after a failure.
void KeepMessageFunction(lua::LuaEnv& env, const lua::LuaRef& fn) {
    lua_State* L = env.L();
    lua::CheckStack(L, 1);
    fn.Push(L);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &kMessageFunctionKey);
}

// The list is a function-local static, built on first use, so code that registers during static
// initialisation never meets an unconstructed vector. EnvSetups does the same.
std::vector<std::function<void()>>& StartupActions() {
    static std::vector<std::function<void()>> actions;
    return actions;
}

std::vector<std::function<void(lua::LuaEnv&)>>& EnvSetups() {
    static std::vector<std::function<void(lua::LuaEnv&)>> setups;
    return setups;
}

std::string FormatTime(std::time_t t, const char* format) {
    std::tm local{};
    localtime_r(&t, &local);
    std::ostringstream out;
    out << std::put_time(&local, format);
    return out.str();
}

std::string Now() {
    return FormatTime(std::time(nullptr), "%Y/%m/%d %H:%M:%S");
}

// The search resumes at the erased position because the following text has moved there. A match
// formed across the join is not found if it begins earlier: erasing "ab" from "aabb" leaves "ab".
// The text to erase must not be empty, or the loop would never end.
void EraseAll(std::string& text, std::string_view what) {
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.erase(at, what.size());
}

}  // namespace

// Recovers the path by cutting the two fixed fragments out of the message: "Can not load asset
// bundle from file '/data/a' which is not a valid asset bundle." becomes "/data/a". A message
// lacking either fragment gives an empty result, so other errors get no file details.
std::string LuaFileDiagnosis(const std::string& errorMessage) {
    constexpr std::string_view kInvalid = "' which is not a valid asset bundle.";
    constexpr std::string_view kCanNot = "Can not load asset bundle from file '";
    if (errorMessage.find(kInvalid) == std::string::npos || errorMessage.find(kCanNot) == std::string::npos)
        return {};
    std::string path = errorMessage;
    EraseAll(path, kInvalid);
    EraseAll(path, kCanNot);
    // These filesystem calls throw on error, for instance if the file vanishes after the exists
    // check. Catching here keeps a failed diagnosis from interrupting the failure handling in
    // OnScriptFailed, which still has to count the script off.
    try {
        const fs::path file(path);
        if (!fs::exists(file)) return "本地不存在该文件";
        const auto written = fs::last_write_time(file);
        // The file clock may have a different epoch from the system clock, so the time is
        // converted before to_time_t.
        const auto system = std::chrono::file_clock::to_sys(written);
        return "本地存在该文件，文件最后写入日期：" +
               FormatTime(std::chrono::system_clock::to_time_t(system), "%Y - %m - %d %I: %M:%S") +
               "  文件大小：" + std::to_string(fs::file_size(file));
    } catch (const std::exception& e) {
        return std::string("尝试获取本地文件错误：") + e.what();
    }
}

ZluaMgr::ZluaMgr() {
    RW_PATCH_CTOR(ZluaMgr);
}

ZluaMgr::~ZluaMgr() = default;

// Actions run in the order added, at the end of each Init that gets through the entry script, and
// they stay registered for later ones. One added after Init waits for the next Init; one that
// throws a std::exception makes the start fail and skips those after it.
void ZluaMgr::AddStartupAction(std::function<void()> action) {
    StartupActions().push_back(std::move(action));
}

void ZluaMgr::AddEnvSetup(std::function<void(lua::LuaEnv&)> setup) {
    EnvSetups().push_back(std::move(setup));
}

// Runs before the entry script, so that script can already use the native modules, the bound
// classes and whatever the registered setups add.
void ZluaMgr::PrepareEnv(lua::LuaEnv& env) {
    lua::AddNativeModules(env);
    BindScriptBridgeClasses(env.Binder());
    for (const auto& setup : EnvSetups())
        setup(env);
}

// Turns an asset path into the name used by require: "Assets/Art/Lua/Common/entry.lua.txt" becomes
// "Common/entry", the name Init asks for. Store and CustomLoaderMethod depend on this form
// matching.
std::string ZluaMgr::ModuleName(std::string_view assetPath) {
    std::string name(assetPath);
    EraseAll(name, "Assets/Art/Lua/");
    EraseAll(name, ".lua.txt");
    return name;
}

LuaPersistent& ZluaMgr::Persistent() {
    // Made at the first load, so the persistent path and version settings of start-up apply.
    if (!m_persistent)
        m_persistent = std::make_unique<LuaPersistent>(
            fs::path(engine::Application::PersistentDataPath()) / "LuaPersistent",
            engine::Application::Version());
    return *m_persistent;
}

bool ZluaMgr::IsReady() const {
    RW_PATCH(ZluaMgr, IsReady);
    return m_IsReady;
}

void ZluaMgr::StartLoad() {
    RW_PATCH(ZluaMgr, StartLoad);
    LoadLua();
}

void ZluaMgr::Report(const std::string& data) const {
    ReportLinks::ErrorReporter()->PostException(data, kException, kLuaException, "");
}

// Also undoes the ready state that LoadLua or CheckLoadOk sets just before calling Init.
void ZluaMgr::Fail(const std::string& reason) {
    engine::Debug::LogError(reason);
    Report(reason);
    m_IsReady = false;
    m_state = LoadState::Failed;
    m_failReason = reason;
}

void ZluaMgr::LoadLua() {
    RW_PATCH(ZluaMgr, LoadLua);
    engine::Debug::Log("LoadLua-Start=" + Now());
    // Replacing the token releases the previous one, so weak pointers held by callbacks of an
    // earlier load expire and those callbacks return without touching the counters.
    m_generation = std::make_shared<int>(0);
    m_IsReady = false;
    m_state = LoadState::Loading;
    m_failReason.clear();
    if (GameEntry::Base().EditorResourceMode) {
        // The project's own files serve the scripts: no list, no cache.
        m_IsReady = true;
        m_state = LoadState::Ready;
        ProtoHelper::Inst().Init(nullptr);
        Init();
        return;
    }
    failUrls.clear();
    std::weak_ptr<int> generation = m_generation;
    ResourceManager::Load(AssetUtility::GetConfig("LuaPath"),
                          engine::Unowned([this, generation](engine::Object* asset) {
                              if (generation.expired()) return;
                              OnListLoaded(asset);
                          }),
                          eResCachePolicy::NoCache);
}

void ZluaMgr::OnListLoaded(engine::Object* asset) {
    auto* text = dynamic_cast<engine::TextAsset*>(asset);
    if (!text) {
        // Without the list no script can be found: the load ends not ready.
        if (asset) ResourceManager::UnLoadAsset(asset);
        Fail("LuaPath 脚本列表加载失败");
        return;
    }
    ReportLinks::Statistics()->CVDotstatistics("230003", "", "", "show");
    const std::vector<std::string> entries = SplitScriptList(text->Text());
    // The full count is set before anything is requested, so a callback that arrives during the
    // loop cannot bring it to zero while entries remain. With three entries, one of them empty,
    // one cached and one fetched, the loop itself takes off one and the two callbacks take off the
    // rest.
    LoadCount = MaxLoadCount = static_cast<int>(entries.size());
    LuaPersistent& cache = Persistent();
    cache.LoadList(MaxLoadCount);
    const auto generation = m_generation;
    for (const auto& path : entries) {
        if (generation != m_generation) return;  // a callback started a new load
        if (path.empty()) {
            // No callback follows for an empty entry, so if it is the last one outstanding the
            // check has to start here.
            if (--LoadCount == 0) CheckNext();
            continue;
        }
        if (auto bytes = cache.Load(path, ExpectedSha256(path))) {
            // Handed over on the main thread's next turn, as a script read from the assets is: a
            // start takes the same frames with a warm cache as with a cold one, so the game clock
            // (and every battle timed on it) does not depend on what an earlier run cached.
            std::weak_ptr<int> alive = m_generation;
            engine::MainThread::Post(engine::Unowned([this, alive, path, script = std::move(*bytes)] {
                if (alive.expired()) return;
                Store(path, script);
                --LoadCount;
                CheckNext();
            }));
            continue;
        }
        RequestScript(path, false);
    }
    ResourceManager::UnLoadAsset(asset);
}

// The second flag marks the retry round and travels with the callbacks, since the two rounds end
// differently. Without a resource component the failure is handled before this returns, so callers
// must have LoadCount set beforehand.
void ZluaMgr::RequestScript(const std::string& assetPath, bool second) {
    engine::ResourceComponent* resource = GameEntry::Resource();
    if (!resource) {
        OnScriptFailed(assetPath, engine::LoadResourceStatus::NotReady, "no resource component", second);
        return;
    }
    std::weak_ptr<int> generation = m_generation;
    engine::LoadAssetCallbacks callbacks;
    callbacks.success = [this, generation, second](const std::string& name, engine::Object* asset, float,
                                                   const std::any&) {
        if (generation.expired()) return;
        OnScriptLoaded(name, asset, second);
    };
    callbacks.failure = [this, generation, second](const std::string& name, engine::LoadResourceStatus status,
                                                   const std::string& message, const std::any&) {
        if (generation.expired()) return;
        OnScriptFailed(name, status, message, second);
    };
    resource->LoadAsset(assetPath, callbacks);
}

// An empty result means no digest is known; OnScriptLoaded then skips the comparison and keeps no
// disk copy.
std::string ZluaMgr::ExpectedSha256(const std::string& assetPath) const {
    RW_PATCH(ZluaMgr, ExpectedSha256, assetPath);
    engine::ResourceComponent* resource = GameEntry::Resource();
    if (!resource) return {};
    return resource->AssetSha256(assetPath).value_or(std::string());
}

// try_emplace leaves an existing entry alone, so when two paths give the same module name the
// first one stored wins.
void ZluaMgr::Store(const std::string& assetPath, std::string_view bytes) {
    m_CachedLuaScripts.try_emplace(ModuleName(assetPath), bytes);
}

// LoadCount must drop exactly once per request. The rejecting branches leave that to
// OnScriptFailed and return before the decrement below.
void ZluaMgr::OnScriptLoaded(const std::string& assetPath, engine::Object* asset, bool second) {
    auto* text = dynamic_cast<engine::TextAsset*>(asset);
    if (!text) {
        // A non-text asset is a failed request, so the retry and the reports see it.
        engine::Debug::LogError("The loaded asset should be a text asset.");
        if (auto* resource = GameEntry::Resource(); resource && asset) resource->UnloadAsset(asset);
        OnScriptFailed(assetPath, engine::LoadResourceStatus::TypeError,
                       "The loaded asset should be a text asset.", second);
        return;
    }
    // A fetched script that differs from the build's digest never runs.
    const std::string expected = ExpectedSha256(assetPath);
    if (!expected.empty() && !ScriptBytesMatch(text->Text(), expected)) {
        if (auto* resource = GameEntry::Resource()) resource->UnloadAsset(asset);
        OnScriptFailed(assetPath, engine::LoadResourceStatus::AssetError, kDigestMismatch, second);
        return;
    }
    Store(assetPath, text->Text());
    // Without a digest a cached copy could never be checked, so none is kept.
    if (!expected.empty() && !Persistent().Save(assetPath, text->Text()))
        engine::Debug::LogWarning("script not cached: " + assetPath);
    if (second) Report("尝试加载 Lua文件成功 " + assetPath);
    // This comes after Store because the check that follows may run Init at once, and the loader
    // must then find this last script.
    --LoadCount;
    if (second)
        CheckLoadOk();
    else
        CheckNext();
    if (auto* resource = GameEntry::Resource()) resource->UnloadAsset(asset);
}

void ZluaMgr::OnScriptFailed(const std::string& assetPath, engine::LoadResourceStatus status,
                             const std::string& error, bool second) {
    const std::string text = "资源加载失败  status ：" + std::string(engine::LoadResourceStatusName(status)) +
                             "   errorMessage : " + error + "   assetName:" + assetPath +
                             "  fileErrorDest:" + LuaFileDiagnosis(error);
    --LoadCount;
    if (second) {
        Report("第二次加载 Lua文件" + text);
        CheckLoadOk();
        return;
    }
    // Recorded before CheckNext, which may start the retry round from this list straight away. A
    // second failure is only reported and not added again, so there is no third attempt.
    failUrls.push_back(assetPath);
    Report("Lua文件" + text);
    CheckNext();
}

void ZluaMgr::CheckNext() {
    if (AppConst::isCheckLuaFail)
        CheckLoadFail();
    else
        CheckLoadOk();
}

// Reached after each first-round result, but acts only once none are outstanding. Retry results go
// directly to CheckLoadOk; coming back here would find failUrls still filled and start another
// round.
void ZluaMgr::CheckLoadFail() {
    RW_PATCH(ZluaMgr, CheckLoadFail);
    if (LoadCount > 0) return;
    if (failUrls.empty()) {
        CheckLoadOk();
        return;
    }
    LoadCount = static_cast<int>(failUrls.size());
    // Iterates over a copy, because a request can finish inside the loop and lead to a new load,
    // which clears failUrls.
    const auto urls = failUrls;
    for (const auto& url : urls) {
        if (url.empty()) {
            --LoadCount;
            continue;
        }
        RequestScript(url, true);
    }
    // Every retried path was empty.
    if (LoadCount <= 0) CheckLoadOk();
}

// The state test lets only one call per load through, so extra calls with LoadCount already at
// zero do nothing.
void ZluaMgr::CheckLoadOk() {
    RW_PATCH(ZluaMgr, CheckLoadOk);
    if (LoadCount > 0 || m_state != LoadState::Loading) return;
    Persistent().SaveList();
    engine::Debug::Log("LoadLua-Init=" + Now());
    // Set before Init so that startup actions already see IsReady as true; Fail takes it back if
    // the scripts do not start.
    m_IsReady = true;
    m_state = LoadState::Ready;
    // Given the script map before Init, while it is still whole: the loader removes entries as
    // scripts are required.
    ProtoHelper::Inst().Init(&m_CachedLuaScripts);
    Init();
    engine::Debug::Log("LoadLua-Over=" + Now());
}

void ZluaMgr::Init() {
    RW_PATCH(ZluaMgr, Init);
    // References into the old environment are dropped before the environment itself is destroyed.
    msgluaTable = {};
    mFirMsgFuc = mRegisterMsgFuc = mUnRegisterMsgFuc = {};
    mluaEnv.reset();
    mluaEnv = std::make_unique<lua::LuaEnv>();
    mluaEnv->AddLoader([this](std::string_view name) { return CustomLoaderMethod(name); });
    IsStart = false;
    try {
        PrepareEnv(*mluaEnv);
        mluaEnv->DoString("require \"Common/entry\"", "chunk");
        msgluaTable = mluaEnv->Global("MessageManager");
        if (msgluaTable.IsTable()) {
            mFirMsgFuc = mluaEnv->Global("MessageManager.FireMessage");
            mRegisterMsgFuc = mluaEnv->Global("MessageManager.CRegisterMessage");
            mUnRegisterMsgFuc = mluaEnv->Global("MessageManager.CUnRegisterMessage");
        }
        // Done before the startup actions, so they can already send messages by either route.
        KeepMessageFunction(*mluaEnv, mFirMsgFuc);
        for (const auto& action : StartupActions())
            action();
    } catch (const std::exception& e) {
        // The scripts did not start: not ready, and the channel stays closed.
        mFirMsgFuc = mRegisterMsgFuc = mUnRegisterMsgFuc = {};
        if (mluaEnv && !mluaEnv->IsDisposed()) KeepMessageFunction(*mluaEnv, mFirMsgFuc);
        Fail(std::string("入口脚本执行失败：") + e.what());
    }
}

std::optional<std::string> ZluaMgr::CustomLoaderMethod(std::string_view name) {
    RW_PATCH(ZluaMgr, CustomLoaderMethod, name);
    const auto it = m_CachedLuaScripts.find(std::string(name));
    if (it != m_CachedLuaScripts.end()) {
        // The text is moved out and its entry erased, so a name can be served only once. Lua's
        // require remembers loaded modules and normally asks once per environment.
        std::string bytes = std::move(it->second);
        m_CachedLuaScripts.erase(it);
        return bytes;
    }
    const std::string message = "没有找到lua文件：" + std::string(name);
    engine::Debug::LogError(message);
    Report(message);
    return std::string();
}

// Throws when there is no environment, whereas the message methods quietly return.
void ZluaMgr::LoadString(std::string_view str) {
    RW_PATCH(ZluaMgr, LoadString, str);
    if (!mluaEnv) throw lua::LuaException("the script environment is not started");
    mluaEnv->DoString(str, "chunk");
}

void FireScriptMessage(const lua::LuaRef& fn, std::string_view id, std::span<const lua::LuaRef> agrs) {
    // fn(id, {args...}), the array built in place on the stack (no reference is made to it).
    lua_State* L = fn.State();
    // Room for the function, the id, the array and the one element being added.
    lua::CheckStack(L, 4);
    fn.Push(L);
    lua::Push(L, id);
    lua_createtable(L, static_cast<int>(agrs.size()), 0);
    for (std::size_t i = 0; i < agrs.size(); ++i) {
        agrs[i].Push(L);
        // Lua arrays start at 1, so argument 0 goes to index 1; lua_rawseti also pops the value. A
        // nil argument leaves a hole, and the length operator is then unreliable on the script
        // side.
        lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
    }
    lua::ProtectedCall(L, 2, 0);
}

namespace ScriptMessages {

// The slot is looked up once and kept, but IsSet is asked on each call, so a patch set or removed
// later is noticed.
bool FirLuaMsgPatched() {
    static const Rw::Patch::SlotBase* const slot =
        Rw::Patch::Registry::Instance().Find("ZluaMgr", "FirLuaMsg");
    return slot && slot->IsSet();
}

// On true, the function, the id and an empty array are left on the stack for the caller to fill
// and call with two arguments. On false, nothing is left. The count only presizes the array.
bool PushMessageCall(const ZluaMgr& mgr, lua_State* L, std::string_view id, int count) {
    if (!mgr.LuaEnv()) return false;
    lua::CheckStack(L, 5);
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kMessageFunctionKey) != LUA_TFUNCTION) {
        lua_pop(L, 1);
        return false;
    }
    lua::Push(L, id);
    lua_createtable(L, count, 0);
    return true;
}

void FireValues(ZluaMgr& mgr, std::string_view id, const Rw::Reflection::ValueList& values) {
    lua::LuaEnv* env = mgr.LuaEnv();
    if (!env || env->IsDisposed()) return;
    // A patched FirLuaMsg has to see these messages too, so the values are turned into references
    // and sent through it. Otherwise they are written directly to the stack, with no reference
    // made per value.
    if (FirLuaMsgPatched()) {
        lua_State* L = env->L();
        std::vector<lua::LuaRef> refs;
        refs.reserve(values.size());
        for (const auto& value : values) {
            lua::StackGuard guard(L);
            lua::PushValue(L, value);
            refs.emplace_back(L, -1);
        }
        mgr.FirLuaMsg(id, refs);
        return;
    }
    lua_State* L = env->L();
    // Restores the stack height on every way out, including an exception thrown while a value is
    // being pushed.
    lua::StackGuard guard(L);
    if (!PushMessageCall(mgr, L, id, static_cast<int>(values.size()))) return;
    for (std::size_t i = 0; i < values.size(); ++i) {
        lua::PushValue(L, values[i]);
        lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
    }
    lua::ProtectedCall(L, 2, 0);
}

}  // namespace ScriptMessages

// A message sent while the channel is closed is dropped, not queued.
void ZluaMgr::FirLuaMsg(std::string_view id, std::span<const lua::LuaRef> agrs) {
    RW_PATCH(ZluaMgr, FirLuaMsg, id, agrs);
    if (!mluaEnv || !mFirMsgFuc.IsFunction()) return;
    FireScriptMessage(mFirMsgFuc, id, agrs);
}

// Does nothing until Init has found the register function. Registrations live in the Lua
// environment, so a later Init, which builds a new one, loses them and they must be made again.
void ZluaMgr::RegisterMessage(std::string_view id, Delegate<void()> func) {
    RW_PATCH(ZluaMgr, RegisterMessage, id, func);
    if (mluaEnv && mRegisterMsgFuc.IsFunction()) mRegisterMsgFuc.Call(id, func);
}

void ZluaMgr::UnRegisterMessage(std::string_view id, Delegate<void()> func) {
    RW_PATCH(ZluaMgr, UnRegisterMessage, id, func);
    if (mluaEnv && mUnRegisterMsgFuc.IsFunction()) mUnRegisterMsgFuc.Call(id, func);
}

// Clears only the disk cache; scripts already held in memory for the loader stay.
void ZluaMgr::ClearLuaPersistent() {
    RW_PATCH(ZluaMgr, ClearLuaPersistent);
    Persistent().Clear();
}
