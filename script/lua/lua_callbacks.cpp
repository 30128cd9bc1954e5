/*
 * Wraps a script function in a closure holding its own LuaRef, where a std::exception from the
 * call ends.
 */
#include "script/lua/lua_callbacks.h"

#include <exception>

#include "util/p.h"

namespace lua {

std::function<void()> LoggedAction(const LuaRef& fn) {
    if (!fn.IsFunction()) return {};
    return [fn] {
        try {
            fn.Call<void>();
        } catch (const std::exception& e) {
            P::LogException(e);
        }
    };
}

}  // namespace lua
