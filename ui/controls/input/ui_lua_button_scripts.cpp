/*
 * Gives scripts the AddClick method: the script array becomes a vector through ReadScriptArray,
 * and the function reference selects the script form of the overload.
 */
#include <vector>

#include "script/lua/script_binder.h"
#include "ui/controls/input/lua_handler.h"
#include "ui/controls/input/ui_lua_button.h"

void UILuaButton::BindScript(ScriptBinder& b) {
    // btn:AddClick(func, args): args is a script array (or nil).
    b.Class<UILuaButton>().Method("AddClick",
                                  [](UILuaButton& self, const lua::LuaRef& func, const lua::LuaRef& args) {
                                      self.AddClick(func, ReadScriptArray(args));
                                  });
}
