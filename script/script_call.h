#pragma once
// Named script calls: the function `function` of the global script table `table` in ZluaMgr's
// environment, called as a plain function (no self), e.g. "AttrMgr"."getAttrTypeByLuaKey_cs".
// Main thread only.

#include <string>
#include <string_view>
#include <utility>

#include "script/lua/lua_exception.h"
#include "script/lua/lua_ref.h"
#include "script/zlua_mgr.h"
#include "util/p.h"

class ScriptCall {
public:
    ScriptCall() = delete;

    // The function, or nil when the scripts have not started or the table or function is missing.
    static lua::LuaRef Find(std::string_view table, std::string_view function,
                            const ZluaMgr& mgr = ZluaMgr::Instance());
    static bool Has(std::string_view table, std::string_view function,
                    const ZluaMgr& mgr = ZluaMgr::Instance()) {
        return Find(table, function, mgr).IsFunction();
    }

    // Calls it with the arguments by the value rule; R is read back by the same rule. Throws
    // lua::LuaException naming table and function when it is missing, or the script's error.
    template <class R = void, class... A>
    static R Call(std::string_view table, std::string_view function, A&&... args) {
        return On<R>(ZluaMgr::Instance(), table, function, std::forward<A>(args)...);
    }
    template <class R = void, class... A>
    static R On(const ZluaMgr& mgr, std::string_view table, std::string_view function, A&&... args) {
        const lua::LuaRef fn = Find(table, function, mgr);
        if (!fn.IsFunction())
            throw lua::LuaException("script function " + std::string(table) + "." + std::string(function) +
                                    " not found");
        return fn.Call<R>(std::forward<A>(args)...);
    }

    // Calls it as Call does for a script the game only tells: an error, or a missing function, is
    // logged through P and the caller goes on. Answers whether the call ran to its end.
    template <class... A>
    static bool CallLogged(std::string_view table, std::string_view function, A&&... args) {
        try {
            Call(table, function, std::forward<A>(args)...);
            return true;
        } catch (const std::exception& e) {
            P::LogException(e);
            return false;
        }
    }
};
