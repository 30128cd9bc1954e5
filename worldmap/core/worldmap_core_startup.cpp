/*
 * Publishes the map core to the scripts: slot records, map geometry, hash helpers, the node table
 * and delayed calls. Startup only queues a hook; the binding itself happens when that hook is run
 * with a script environment and its binder. Most entries forward straight to a C++ member, while
 * SetConfig and StartDelayCall first check and convert what the script passed. Reset clears the
 * bridge instance, the installed links and the node table, but leaves the hook in place.
 */
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "assets/worldmap/module_center.h"
#include "assets/worldmap/prefab_loader.h"
#include "script/lua/lua_env.h"
#include "script/lua/lua_ref.h"
#include "script/lua/script_binder.h"
#include "script/zlua_mgr.h"
#include "util/p.h"
#include "worldmap/core/db/global_setting.h"
#include "worldmap/core/db/map_records.h"
#include "worldmap/core/delay_callback_mgr.h"
#include "worldmap/core/element_config.h"
#include "worldmap/core/map_hash_util.h"
#include "worldmap/core/map_lua_net_bridge.h"
#include "worldmap/core/world_map_links.h"
#include "worldmap/core/worldmap_core.h"

namespace {

// The quoted names are what scripts use, independent of the C++ names beside them, so renaming a
// member is harmless to scripts only while its text stays.
void BindWorldMapCoreScripts(ScriptBinder& b) {
    b.Bind<MapLuaNetBridge>();
    b.Class<Game::DB::map_slot>()
        .Field("id", &Game::DB::map_slot::id)
        .Field("type", &Game::DB::map_slot::type)
        .Field("res", &Game::DB::map_slot::res)
        .Field("subtype", &Game::DB::map_slot::subtype)
        .Field("citySlotId", &Game::DB::map_slot::citySlotId)
        .Field("cx", &Game::DB::map_slot::cx)
        .Field("cy", &Game::DB::map_slot::cy)
        .Field("nameId", &Game::DB::map_slot::nameId)
        .Field("relatedSlotId", &Game::DB::map_slot::relatedSlotId)
        .Method("IsStructNull", &Game::DB::map_slot::IsStructNull);
    // The vectors are values: a script reads a copy (changing it leaves the map's geometry alone)
    // and sets a static by assigning a whole vector.
    auto vectorStatic = [&b](const char* name, auto* variable) {
        using V = std::remove_pointer_t<decltype(variable)>;
        // Both accessors capture the pointer by value, so they stay valid after the helper
        // returns; it points to a static member, which lives as long as the program.
        b.Class<ModuleCenter>().StaticProperty(
            name, [variable]() -> V { return *variable; }, [variable](V value) { *variable = value; });
    };
    vectorStatic("MapSize", &ModuleCenter::MapSize);
    vectorStatic("MapPart", &ModuleCenter::MapPart);
    vectorStatic("MapSize3D", &ModuleCenter::MapSize3D);
    vectorStatic("MapCullPart", &ModuleCenter::MapCullPart);
    vectorStatic("MapCullSize3D", &ModuleCenter::MapCullSize3D);
    // The loaders are returned by reference, so a script works on the live objects and not on
    // copies. They have a getter and no setter.
    b.Class<ModuleCenter>()
        .StaticProperty(
            "prefabLoader",
            []() -> WorldMapSystem::AssetLoad::PrefabLoader& { return ModuleCenter::prefabLoader(); })
        .StaticProperty(
            "assetLoader",
            []() -> WorldMapSystem::AssetLoad::AssetLoader& { return ModuleCenter::assetLoader(); })
        .Static("GetCullIndex", &ModuleCenter::GetCullIndex)
        .Static("GetLogicIndex", &ModuleCenter::GetLogicIndex);
    b.Class<GlobalSetting>().StaticField("IsUseComputeShader", &GlobalSetting::IsUseComputeShader);
    b.Class<MapHashUtil>()
        .Static("GetSlotCode", &MapHashUtil::GetSlotCode)
        .Static("GetCityPathHash", &MapHashUtil::GetCityPathHash)
        .Static("OldHashToNew", &MapHashUtil::OldHashToNew);
    // The scripts' node table: integer keys to node paths; other pairs are reported and skipped.
    b.Class<ElementConfig>().Static("SetConfig", [](lua::LuaRef table) {
        // Pairs are collected first and handed over in one call, so a value that is not a table
        // leaves the current configuration untouched.
        std::vector<std::pair<std::int32_t, std::string>> pairs;
        if (!table.IsTable()) {
            P::LogError("ElementConfig.SetConfig: not a table");
            return;
        }
        lua_State* L = table.State();
        table.Push(L);
        // A nil key asks lua_next for the first pair. The order of the pairs is unspecified, so
        // nothing may depend on it.
        lua_pushnil(L);
        while (lua_next(L, -2) != 0) {
            // The value's type is tested exactly, because lua_isstring also accepts numbers. For
            // {[1]="a/b", [2]=5, x="c"} only (1, "a/b") is kept and two errors are logged.
            if (lua_isinteger(L, -2) && lua_type(L, -1) == LUA_TSTRING)
                pairs.emplace_back(static_cast<std::int32_t>(lua_tointeger(L, -2)), lua_tostring(L, -1));
            else
                P::LogError("ElementConfig.SetConfig: a pair that is not (integer, text) is skipped");
            // Removes the value but leaves the key, which lua_next needs to find the following
            // pair.
            lua_pop(L, 1);
        }
        // Takes the table itself off; lua_next has already removed the last key, so the stack is
        // back at its starting height.
        lua_pop(L, 1);
        ElementConfig::SetConfig(pairs);
    });
    b.Class<DelayCallbackMgr>().Static("StartDelayCall", [](float delay, lua::LuaRef fun) {
        if (!fun.IsFunction()) {
            // Anything that is not a function still goes through as a delayed call, with a null
            // callback.
            DelayCallbackMgr::StartDelayCall(delay, nullptr);
            return;
        }
        // The lambda holds its own copy of the script reference, because the parameter is gone by
        // the time the delay ends.
        DelayCallbackMgr::StartDelayCall(delay, engine::Unowned([fun] { fun.Call<void>(); }));
    });
}

}  // namespace

namespace WorldmapCore {

void Startup() {
    // The comma expression discards the result of AddEnvSetup and stores true. The static serves
    // purely as a guard, so repeated Startup calls add the hook once.
    static const bool bound =
        (ZluaMgr::AddEnvSetup([](lua::LuaEnv& env) { BindWorldMapCoreScripts(env.Binder()); }), true);
    (void)bound;
}

void Reset() {
    MapLuaNetBridge::ResetInstance();
    // Null empties a slot, and the next getter call fills it with a base object, so the links
    // remain callable after a reset.
    WorldMapLinks::SetElements(nullptr);
    WorldMapLinks::SetBattle(nullptr);
    WorldMapLinks::SetCity(nullptr);
    WorldMapLinks::SetGame(nullptr);
    ElementConfig::Clear();
}

}  // namespace WorldmapCore
