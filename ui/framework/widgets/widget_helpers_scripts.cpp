/*
 * Binds the widget helper classes to Lua and registers their component types by name.
 * RegisterWidgetHelpers is the way in: its first call registers the types and leaves a setup
 * function with ZluaMgr, which runs BindWidgetHelperScripts on the binder of the environment it is
 * given.
 */
#include "ui/framework/widgets/widget_helpers_scripts.h"

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/types/component_types.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "script/lua/lua_ref.h"
#include "script/lua/script_binder.h"
#include "script/zlua_mgr.h"
#include "ui/framework/widgets/language_script.h"
#include "ui/framework/widgets/mono_extends.h"
#include "ui/framework/widgets/widget_spawn.h"

// WidgetSpawn's Get is bound in both forms: without arguments it returns a widget at once, with a
// path and a callback it returns nothing and delivers through the callback.
void BindWidgetHelperScripts(ScriptBinder& b) {
    b.Class<WidgetSpawn>()
        .Method("Get", static_cast<UIWidget* (WidgetSpawn::*)()>(&WidgetSpawn::Get))
        .Method("Get", static_cast<void (WidgetSpawn::*)(const std::string&, WidgetSpawn::SpawnCallback)>(
                           &WidgetSpawn::Get))
        .Method("Return", &WidgetSpawn::Return);
    // The indexer under its accessor's name.
    b.Class<WidgetGroup>()
        .Method("get_Item", &WidgetGroup::get_Item)
        .Method("ClearData", &WidgetGroup::ClearData);
    b.Class<MonoExtends>()
        .Static("rectTransform", [](engine::GameObject* obj) { return MonoExtends::rectTransform(obj); })
        .Static("rectTransform", [](engine::Component* obj) { return MonoExtends::rectTransform(obj); })
        .Static("ForceRebuildLayoutImmediate", &MonoExtends::ForceRebuildLayoutImmediate)
        // The script's function gets the event data.
        .Static("AddListerner",
                [](engine::Graphic* graphic, std::int32_t eventType, const lua::LuaRef& eventCall) {
                    MonoExtends::AddListerner(graphic, static_cast<engine::EventTriggerType>(eventType),
                                              [eventCall](engine::BaseEventData& data) {
                                                  // The listener holds its own copy of eventCall, as
                                                  // it outlives the binding call. The test runs at
                                                  // each event, so a value that is no function can be
                                                  // added and is then ignored.
                                                  if (eventCall.IsFunction()) eventCall.Call<void>(&data);
                                              });
                })
        .Static("RemoveListerner", &MonoExtends::RemoveListerner);
    b.Class<LanguageScript>().Field("text", &LanguageScript::text);
    b.Class<RedDot>();
}

void RegisterWidgetHelpers() {
    // The initialiser of a function-local static runs once, even with several threads calling, so
    // later calls register nothing again.
    static const bool once = [] {
        // These names are also what a "path:Type" entry in a UIWidget's array is looked up by, so
        // registration has to come before templates that use them are read.
        engine::ComponentTypes::Register<WidgetSpawn>("WidgetSpawn");
        engine::ComponentTypes::Register<WidgetGroup>("WidgetGroup");
        engine::ComponentTypes::Register<LanguageScript>("LanguageScript");
        engine::ComponentTypes::Register<RedDot>("RedDot");
        ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) { BindWidgetHelperScripts(env.Binder()); });
        return true;
    }();
    (void)once;
}
