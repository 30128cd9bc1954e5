/*
 * Caches the script texts named in a list asset, then runs them in a Lua environment whose loader
 * reads that cache. LoadLua fetches the list and requests each script; OnScriptLoaded stores the
 * texts and counts LoadCount down until IsReady is set. Init belongs after that point, since its
 * entry script is required through Loader, which throws for a name not cached. Outgoing messages
 * use a function taken from the environment of ZluaMgr, not from the component's own.
 */
#include "script/lua_component.h"

#include <stdexcept>

#include "assets/resource_manager.h"
#include "platform/io/text_asset.h"
#include "script/lua/lua_json.h"
#include "script/lua/script_binder.h"
#include "script/script_digests.h"
#include "script/zlua_mgr.h"
#include "util/asset_utility.h"
#include "util/p.h"

LuaComponent::LuaComponent() {
    RW_PATCH_CTOR(LuaComponent);
}

LuaComponent::~LuaComponent() = default;

void LuaComponent::StartLoad() {
    RW_PATCH(LuaComponent, StartLoad);
}

void LuaComponent::LoadLua() {
    RW_PATCH(LuaComponent, LoadLua);
    // A load can finish after the component is gone. The callbacks hold this weak pointer and test
    // it before they touch any member through this.
    const std::weak_ptr<bool> alive = m_alive;
    ResourceManager::Load(AssetUtility::GetConfig("LuaPath"),
                          engine::Owned(m_alive,
                                        [this, alive](engine::Object* asset) {
                                            if (alive.expired()) return;
                                            auto* list = dynamic_cast<engine::TextAsset*>(asset);
                                            if (!list) {
                                                P::LogError("The loaded asset should be a text asset.");
                                                return;
                                            }
                                            const auto entries = SplitScriptList(list->Text());
                                            // The full count is set before the first request, so a
                                            // script that arrives at once cannot end the load
                                            // early. With three entries, one of them empty, it
                                            // goes from 3 to 2 here and the two scripts bring it
                                            // to 0.
                                            LoadCount = static_cast<int>(entries.size());
                                            for (const auto& path : entries) {
                                                if (path.empty()) {
                                                    // An empty entry starts no request, so no callback
                                                    // would ever count it off.
                                                    if (--LoadCount < 1) IsReady = true;
                                                    continue;
                                                }
                                                ResourceManager::Load(
                                                    path,
                                                    engine::Owned(m_alive,
                                                                  [this, alive](engine::Object* script) {
                                                                      if (!alive.expired())
                                                                          OnScriptLoaded(script);
                                                                  }),
                                                    eResCachePolicy::NoCache);
                                            }
                                            ResourceManager::UnLoadAsset(asset);
                                        }),
                          eResCachePolicy::NoCache);
}

// Texts are stored under the asset's name, not the path it was loaded by, so that name is what
// Loader must be asked for. With two assets of one name, try_emplace keeps the first text.
void LuaComponent::OnScriptLoaded(engine::Object* asset) {
    RW_PATCH(LuaComponent, OnScriptLoaded, asset);
    // A failed load arrives here with nothing and counts as not a text asset; it still counts
    // down, so the load completes.
    if (auto* text = dynamic_cast<engine::TextAsset*>(asset))
        m_CachedLuaScripts.try_emplace(text->Name(), text->Text());
    else
        P::LogError("The loaded asset should be a text asset.");
    if (--LoadCount < 1) IsReady = true;
    if (asset) ResourceManager::UnLoadAsset(asset);
}

// A name that was not cached throws, while a cached but empty text is logged and gives nothing.
// The entry stays in the cache, so an environment made by a later Init can load the same script
// again.
std::optional<std::string> LuaComponent::Loader(std::string_view name) {
    RW_PATCH(LuaComponent, Loader, name);
    const auto it = m_CachedLuaScripts.find(std::string(name));
    if (it == m_CachedLuaScripts.end())
        throw std::out_of_range("The given key '" + std::string(name) + "' was not present");
    if (it->second.empty()) {
        P::LogError("没有找到lua文件：" + std::string(name));
        return std::nullopt;
    }
    return it->second;  // left stored
}

void LuaComponent::Init() {
    RW_PATCH(LuaComponent, Init);
    // The message references are cleared first, so a run of Init that stops early leaves none from
    // the run before, and FirLuaMsg then does nothing.
    mFirMsgFuc = msgluaTable = {};
    if (mluaEnv) mluaEnv->Dispose();
    mluaEnv = std::make_unique<lua::LuaEnv>();
    // The loader and the JSON module must be in place before the entry script runs. The loader
    // captures this, which holds because the component owns the environment.
    mluaEnv->AddLoader([this](std::string_view name) { return Loader(name); });
    // IsStart is static, so Init on one component clears it for all of them.
    IsStart = false;
    mluaEnv->AddModule("rapidjson", lua::OpenJson);
    try {
        // If the entry script fails, the error is logged and Init stops; the new environment
        // stays, so LoadString still works, but no message function is set.
        mluaEnv->DoString("require \"Common/entry\"", "chunk");
    } catch (const std::exception& e) {
        P::LogException(e);
        return;
    }
    if (lua::LuaEnv* main = ZluaMgr::Instance().LuaEnv(); main && !main->IsDisposed()) {
        msgluaTable = main->Global("MessageManager");
        if (msgluaTable.IsTable()) mFirMsgFuc = msgluaTable.Get("FireMessage");
    }
}

void LuaComponent::FirLuaMsg(std::string_view id, std::span<const lua::LuaRef> agrs) {
    RW_PATCH(LuaComponent, FirLuaMsg, id, agrs);
    // Without a function, as before Init or when the main environment has no MessageManager table,
    // the message is dropped silently.
    if (!mFirMsgFuc.IsFunction()) return;
    FireScriptMessage(mFirMsgFuc, id, agrs);
}

void LuaComponent::LoadString(std::string_view str) {
    RW_PATCH(LuaComponent, LoadString, str);
    // Unlike Init, errors from the chunk are not caught here and reach the caller.
    if (!mluaEnv) throw std::logic_error("the script environment is not started");
    mluaEnv->DoString(str, "chunk");
}

void LuaComponent::BindScript(ScriptBinder& b) {
    b.Class<LuaComponent>()
        .Method("Init", &LuaComponent::Init)
        .Method("LoadLua", &LuaComponent::LoadLua)
        .Method("StartLoad", &LuaComponent::StartLoad)
        .Method("LoadString", &LuaComponent::LoadString)
        .Field("IsReady", &LuaComponent::IsReady)
        .Field("LoadCount", &LuaComponent::LoadCount)
        .StaticField("IsStart", &LuaComponent::IsStart);
}
