// What the scripts see of the entry component, the environment and the network dialog.
#include <memory>
#include <string>
#include <vector>

#include "boot/procedures/boot_startup.h"
#include "boot/procedures/builtin_data_component.h"
#include "boot/procedures/game_environment.h"
#include "boot/procedures/network_window.h"
#include "platform/framework/localization_component.h"
#include "platform/framework/procedure_component.h"
#include "platform/http/download_component.h"
#include "platform/http/web_request_component.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_atlas.h"
#include "platform/resource/resource_component.h"
#include "platform/resource/resources.h"
#include "platform/scene/event_component.h"
#include "platform/scene/scene_component.h"
#include "platform/ui/canvas.h"
#include "script/lua/lua_bind_helpers.h"
#include "script/lua/lua_ref.h"
#include "script/lua/script_binder.h"
#include "script/lua_component.h"
#include "util/game_entry.h"

namespace Vornis {

void BootStartup::BindGameEntry(ScriptBinder& b) {
    using lua::RefProperty;
    b.Class<BaseComponent>()
        .Field("EditorResourceMode", &BaseComponent::EditorResourceMode)
        .Field("EnableLog", &BaseComponent::EnableLog);
    auto c = b.Class<GameEntry>();
    c.Base<AbsComMono>()
        .StaticProperty("Instance", [] { return GameEntry::Instance(); })
        .StaticField("IsUseZlua", &GameEntry::IsUseZlua)
        .StaticField("NotchScreenHeight", &GameEntry::NotchScreenHeight)
        // The framework's components: read only; a kind the platform lacks reads nil.
        .StaticProperty("Base", []() -> BaseComponent& { return GameEntry::Base(); })
        .StaticProperty("DataNode", []() -> GameEntry* { return nullptr; })
        .StaticProperty("DataTable", []() -> GameEntry* { return nullptr; })
        .StaticProperty("Download", [] { return GameEntry::Download(); })
        .StaticProperty("Entity", []() -> GameEntry* { return nullptr; })
        .StaticProperty("Event", [] { return GameEntry::Event(); })
        .StaticProperty("Fsm", []() -> GameEntry* { return nullptr; })
        .StaticProperty("Localization", [] { return GameEntry::Localization(); })
        .StaticProperty("Network", []() -> GameEntry* { return nullptr; })
        .StaticProperty("ObjectPool",
                        []() -> engine::ObjectPoolComponent& { return GameEntry::ObjectPool(); })
        .StaticProperty("Procedure", [] { return GameEntry::Procedure(); })
        .StaticProperty("Resource", [] { return GameEntry::Resource(); })
        .StaticProperty("Scene", [] { return GameEntry::Scene(); })
        .StaticProperty("Setting", []() -> GameEntry* { return nullptr; })
        .StaticProperty(
            "BuiltinData",
            [] { return std::static_pointer_cast<BuiltinDataComponent>(GameEntry::BuiltinData()); })
        .StaticProperty("Lua", [] { return std::static_pointer_cast<LuaComponent>(GameEntry::Lua()); })
        .StaticProperty("WebRequest", [] { return GameEntry::WebRequest(); })
        .StaticProperty("Config", []() -> GameEntry* { return nullptr; })
        .StaticProperty("Debugger", []() -> GameEntry* { return nullptr; })
        // Delegates made from one script function are equal: adding it again keeps one entry.
        .Static("AddUpdateEvent", &GameEntry::AddUpdateEvent)
        .Static("RemoveUpdateEvent", &GameEntry::RemoveUpdateEvent)
        .Static("AddLateUpdateEvent", &GameEntry::AddLateUpdateEvent)
        .Static("RemoveLateUpdateEvent", &GameEntry::RemoveLateUpdateEvent)
        .Method("RequestAtlas",
                [](GameEntry& entry, const std::string& path, const lua::LuaRef& fn) {
                    entry.RequestAtlas(path, [fn](engine::SpriteAtlas* atlas) {
                        if (fn.IsFunction()) fn.Call<void>(atlas);
                    });
                })
        .Method("OnDestroy", &GameEntry::OnDestroy)
        .Method("OnApplicationQuit", &GameEntry::OnApplicationQuit);
    RefProperty(c, "canvas", &GameEntry::canvas);
    RefProperty(c, "mainCamera", &GameEntry::mainCamera);
    RefProperty(c, "uiCamera", &GameEntry::uiCamera);
    RefProperty(c, "effectCamera", &GameEntry::effectCamera);
    RefProperty(c, "hpCamera", &GameEntry::hpCamera);
}

}  // namespace Vornis

void GameEnvironment::BindScript(ScriptBinder& b) {
    b.Class<GameEnvironment>()
        .Constructor<>()
        .StaticProperty(
            "m_CurGamePlatform", [] { return GameEnvironment::m_CurGamePlatform; },
            [](GamePlatform platform) { GameEnvironment::m_CurGamePlatform = platform; })
        .StaticProperty("CurrentGamePlatform", &GameEnvironment::CurrentGamePlatform)
        .StaticProperty("GamePlatformPath",
                        [] {
                            std::vector<std::string> byValue;
                            for (const auto& [platform, path] : GameEnvironment::GamePlatformPath()) {
                                const auto at = static_cast<std::size_t>(platform);
                                if (byValue.size() <= at) byValue.resize(at + 1);
                                byValue[at] = path;
                            }
                            return byValue;
                        })
        .StaticProperty("LuaRootPath", &GameEnvironment::LuaRootPath);
    b.Enum<GamePlatform>({{"None", GamePlatform::None},
                          {"Windows", GamePlatform::Windows},
                          {"Ios", GamePlatform::Ios},
                          {"Android", GamePlatform::Android},
                          {"OSX", GamePlatform::OSX}});
}

void NetworkWindow::BindScript(ScriptBinder& b) {
    b.Class<NetworkWindow>()
        .Base<AbsComMono>()
        .StaticProperty("Instance", [] { return NetworkWindow::Instance(); })
        .Method("Show", [](NetworkWindow& w, const lua::LuaRef& fn) { w.Show(lua::ScriptAction(fn)); })
        .Method("ShowDownLoad",
                [](NetworkWindow& w, const std::string& content, const std::string& buttontext,
                   const lua::LuaRef& fn) { w.ShowDownLoad(content, buttontext, lua::ScriptAction(fn)); })
        .Method("Close", &NetworkWindow::Close)
        .Method("OkClick", &NetworkWindow::OkClick)
        .Field("gotoDownLoad", &NetworkWindow::gotoDownLoad);
}
