#pragma once
// The script table of a script-driven city widget: the global table named after the widget's
// object with "(Clone)" removed. Its functions are read once, by name; a missing one is skipped
// and one that throws is logged, so a script fault never reaches the frame.

#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "script/lua/lua_ref.h"
#include "script/lua/lua_stack.h"
#include "util/p.h"

class CityScriptTable {
public:
    // Looks the table up in the running scripts; false, with "没有找到Lua UI脚本！" and the object's
    // name logged, when there is none (or no script runtime).
    bool Find(const std::string& objectName);
    bool Found() const { return m_table.IsTable(); }
    // The function of that name, or nil.
    lua::LuaRef Function(std::string_view name) const;

    // Calls fn when it is a function; an error is logged. Whether it ran to its end.
    template <class... A>
    static bool Call(const lua::LuaRef& fn, A&&... args) {
        if (!fn.IsFunction()) return false;
        try {
            fn.Call(std::forward<A>(args)...);
            return true;
        } catch (const std::exception& e) {
            P::LogException(e);
            return false;
        }
    }

private:
    lua::LuaRef m_table;
};
