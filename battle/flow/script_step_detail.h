#pragma once
// A script function as a step of the operations the battle flow hands to the scripts.

#include <functional>

#include "script/lua/lua_ref.h"

namespace flow_detail {

// A script function as a step; nil (or any other value) gives none.
inline std::function<void()> Step(const lua::LuaRef& fn) {
    if (!fn.IsFunction()) return {};
    return [fn] { fn.Call<void>(); };
}

}  // namespace flow_detail
