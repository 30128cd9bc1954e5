#pragma once
// Operations that answer several results, as the scripts read an out parameter after the call's own
// result: `local ok, x, z = controller:GetCameraLastPointAanZoom()`. Fn is a plain function
// (T& self, args...) -> std::tuple<...>; its arguments are read and its results pushed by the value
// rule, and a C++ exception becomes a Lua error once the call's C++ frames are gone.

#include <lua.hpp>

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "script/lua/script_binder.h"

namespace WorldMapScripts {

namespace detail {

template <auto Fn, class T, class Tuple, class... A, std::size_t... I>
int CallMultiResult(lua_State* L, std::index_sequence<I...>) {
    T& self = lua::ToReference<T>(L, 1);
    Tuple results = Fn(self, lua::Read<std::remove_cvref_t<A>>(L, 2 + static_cast<int>(I))...);
    constexpr int n = static_cast<int>(std::tuple_size_v<Tuple>);
    lua::CheckStack(L, n);
    std::apply([L](auto&... v) { (lua::Push(L, std::move(v)), ...); }, results);
    return n;
}

template <auto Fn, class T, class Tuple, class... A>
int CallMultiResultOf(lua_State* L, Tuple (*)(T&, A...)) {
    return CallMultiResult<Fn, T, Tuple, A...>(L, std::index_sequence_for<A...>{});
}

template <auto Fn>
int MultiResultEntry(lua_State* L) {
    int n = -1;
    {
        std::string error;
        try {
            n = CallMultiResultOf<Fn>(L, Fn);
        } catch (const std::exception& e) {
            error = e.what();
        } catch (...) {
            error = "unknown C++ exception";
        }
        if (n < 0) lua_pushlstring(L, error.data(), error.size());
    }
    return n < 0 ? lua_error(L) : n;
}

}  // namespace detail

// Binds name on T's class (called as obj:name(args)).
template <auto Fn, class T>
void BindMultiResult(ScriptBinder& b, std::string_view name) {
    b.Class<T>();
    lua_State* L = b.L();
    lua::CheckStack(L, 3);
    lua_rawgeti(L, LUA_REGISTRYINDEX, lua::ClassOf<T>(L).table);
    lua_pushlstring(L, name.data(), name.size());
    lua_pushcfunction(L, &detail::MultiResultEntry<Fn>);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

}  // namespace WorldMapScripts
