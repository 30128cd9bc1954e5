/*
 * Runs the module binders over one environment and, through Install, has ZluaMgr do so for each
 * environment it sets up later. Install therefore has to come before the first environment is
 * made.
 */
#include "script/bindings/script_bindings.h"

#include "script/engine_object_scripts.h"
#include "script/lua/lua_env.h"
#include "script/lua/script_binder.h"
#include "script/zlua_mgr.h"

namespace ScriptBindings {

void BindAll(lua::LuaEnv& env) {
    ScriptBinder& b = env.Binder();
    b.Bind<EngineObjectScripts>();
    BindMono(b);
    BindUtil(b);
    BindSocket(b);
    BindProto(b);
    BindConfig(b);
    BindDataManager(b);
    BindAssets(b);
    BindPool(b);
    BindUiEvents(b);
}

void Install() {
    // The static's initialiser runs once, even with several threads calling, so a repeated Install
    // doesn't add the setup twice.
    static const bool once = [] {
        RegisterComponentTypes();
        ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) { BindAll(env); });
        return true;
    }();
    (void)once;
}

}  // namespace ScriptBindings
