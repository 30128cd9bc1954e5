/*
 * Registers the fields of both inspector types with the script binder, so that scripts can create,
 * read and fill them.
 */
#include "script/lua_value_info.h"

#include "script/lua/script_binder.h"

void LuaValueInfo::BindScript(ScriptBinder& b) {
    b.Class<LuaValueInfo>()
        .Constructor<>()
        .Field("name", &LuaValueInfo::name)
        .Field("valueType", &LuaValueInfo::valueType)
        .Field("valueStr", &LuaValueInfo::valueStr)
        .Field("isValue", &LuaValueInfo::isValue);
}

void SearchValueInfo::BindScript(ScriptBinder& b) {
    // Binds the nested type too, as luaValueInfo is exposed with it; its getter gives the member
    // itself, and its setter copies into it.
    b.Bind<LuaValueInfo>();
    b.Class<SearchValueInfo>()
        .Constructor<>()
        .Field("value", &SearchValueInfo::value)
        .Field("key", &SearchValueInfo::key)
        .Property(
            "luaValueInfo", [](SearchValueInfo& self) -> LuaValueInfo& { return self.luaValueInfo; },
            [](SearchValueInfo& self, const LuaValueInfo& info) { self.luaValueInfo = info; });
}
