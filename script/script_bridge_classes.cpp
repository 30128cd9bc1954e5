/*
 * Registers the bridge's types one after another on the binder it is given; it keeps no state of
 * its own, so another script environment needs its own call with its own binder before its scripts
 * can reach these types.
 */
#include "script/script_bridge_classes.h"

#include "script/hot_test.h"
#include "script/lua/script_binder.h"
#include "script/lua_and_csharp_data.h"
#include "script/lua_component.h"
#include "script/lua_mgr.h"
#include "script/lua_string.h"
#include "script/lua_to_csharp_data.h"
#include "script/lua_value_info.h"
#include "script/register_service.h"
#include "script/zlua_hotfix_flag.h"

void BindScriptBridgeClasses(ScriptBinder& b) {
    b.Bind<GameMap::Core::LuaAndCsharpDataPool>();
    b.Bind<LuaToCsharpData>();
    b.Bind<LuaAndCsharpDataAttibute>();
    b.Bind<GameMap::Core::LuaStringPool>();
    b.Bind<RegisterService>();
    b.Bind<LuaMgr>();
    b.Bind<LuaComponent>();
    b.Bind<SearchValueInfo>();
    b.Bind<ZluaHotfixFlag>();
    b.Bind<HotTest>();
    b.Bind<HotTest2>();
    b.Bind<HotTemplate1>();
}
