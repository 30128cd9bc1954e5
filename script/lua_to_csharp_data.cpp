/*
 * Ends the transfer of a node list by handing it back to its pool, and registers both classes and
 * that pool for the scripts.
 */
#include "script/lua_to_csharp_data.h"

#include "script/lua/script_binder.h"

LuaToCsharpData::LuaToCsharpData() {
    RW_PATCH_CTOR(LuaToCsharpData);
}

void LuaToCsharpData::SetData(GameMap::Core::LuaAndCsharpDataList* data) {
    RW_PATCH(LuaToCsharpData, SetData, data);
    // The list belongs to the pool again after this, so a derived class must not use the pointer
    // any more.
    GameMap::Core::LuaAndCsharpDataPool::ReleaseList(data);
}

void LuaToCsharpData::BindScript(ScriptBinder& b) {
    b.Bind<GameMap::Core::LuaAndCsharpDataPool>();
    b.Class<LuaToCsharpData>().Constructor<>().Method("SetData", &LuaToCsharpData::SetData);
}

LuaAndCsharpDataAttibute::LuaAndCsharpDataAttibute(int index) : index(index) {
    RW_PATCH_CTOR(LuaAndCsharpDataAttibute, index);
}

void LuaAndCsharpDataAttibute::BindScript(ScriptBinder& b) {
    b.Class<LuaAndCsharpDataAttibute>().Constructor<int>().Field("index", &LuaAndCsharpDataAttibute::index);
}
