#include <vector>

#include "script/lua/script_binder.h"
#include "ui/controls/input/ui_lua_button.h"

void UILuaButton::BindScript(ScriptBinder& b) {
    // btn:AddClick(func, args): args is a script array (or nil).
    b.Class<UILuaButton>().Method("AddClick",
                                  [](UILuaButton& self, const lua::LuaRef& func, const lua::LuaRef& args) {
                                      std::vector<lua::LuaRef> elements;
                                      if (args.IsTable()) {
                                          lua_State* L = args.State();
                                          args.Push(L);
                                          const auto n = static_cast<lua_Integer>(lua_rawlen(L, -1));
                                          for (lua_Integer i = 1; i <= n; ++i) {
                                              lua_rawgeti(L, -1, i);
                                              elements.emplace_back(L, -1);
                                              lua_pop(L, 1);
                                          }
                                          lua_pop(L, 1);
                                      }
                                      self.AddClick(func, std::move(elements));
                                  });
}
