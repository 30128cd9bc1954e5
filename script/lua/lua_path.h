#pragma once
// Reading a dotted global path ("a.b.c") the way LuaEnv::Global does: raw reads from the global
// table, no metamethods.

#include <string_view>

struct lua_State;

namespace lua {

// Pushes the value at the dotted path of the global table, read raw part by part: nil where a part
// is missing or a value on the way is not a table. Needs three free stack slots (CheckStack).
void PushRawPath(lua_State* L, std::string_view path);

}  // namespace lua
