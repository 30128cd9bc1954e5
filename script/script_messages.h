#pragma once
// Script messages with plain values: ZluaMgr.FirLuaMsg's call of the message function with the id
// and the values as one array. The values go from the stack straight into the array, with no
// registry reference each; while ZluaMgr::FirLuaMsg carries a patch hook they go through it as
// references, so the hook sees every message as it always did. Main thread only.

#include <lua.hpp>

#include <string_view>

#include "foundation/serialize/value.h"
#include "script/lua/lua_core.h"
#include "script/lua/lua_env.h"
#include "script/lua/lua_ref.h"
#include "script/lua/lua_stack.h"
#include "script/zlua_mgr.h"

namespace ScriptMessages {

// Whether ZluaMgr::FirLuaMsg has a patch hook set.
bool FirLuaMsgPatched();
// Pushes the message function of mgr's environment (L is its state), the id and an empty array
// for count values; false (nothing pushed) while the channel is closed, as ZluaMgr::FirLuaMsg then
// does nothing.
bool PushMessageCall(const ZluaMgr& mgr, lua_State* L, std::string_view id, int count);

// mgr.FirLuaMsg(id, values...) with each value by the value rule. Nothing happens while the scripts
// are not started; a script error is thrown as a LuaException.
template <class... T>
void Fire(ZluaMgr& mgr, std::string_view id, const T&... values) {
    lua::LuaEnv* env = mgr.LuaEnv();
    if (!env || env->IsDisposed()) return;
    if (FirLuaMsgPatched()) {
        if constexpr (sizeof...(T) == 0) {
            mgr.FirLuaMsg(id, std::span<const lua::LuaRef>{});
        } else {
            const lua::LuaRef refs[] = {env->Make(values)...};
            mgr.FirLuaMsg(id, refs);
        }
        return;
    }
    lua_State* L = env->L();
    lua::StackGuard guard(L);
    if (!PushMessageCall(mgr, L, id, static_cast<int>(sizeof...(T)))) return;
    [[maybe_unused]] lua_Integer i = 0;
    ((lua::Push(L, values), lua_rawseti(L, -2, ++i)), ...);
    lua::ProtectedCall(L, 2, 0);
}

// The same with values of the reflection layer (by lua::PushValue).
void FireValues(ZluaMgr& mgr, std::string_view id, const Rw::Reflection::ValueList& values);

}  // namespace ScriptMessages
