#pragma once
// Script functions handed to the core as callbacks.

#include <functional>

#include "script/lua/lua_ref.h"

namespace lua {

// A script function as a callback: none for anything that is not a function; an error the function
// raises is logged and the caller goes on.
std::function<void()> LoggedAction(const LuaRef& fn);

}  // namespace lua
