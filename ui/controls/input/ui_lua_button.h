#pragma once
// The click binding of script windows: one script function with its argument array on the click
// of the engine button beside it. Binding a handler replaces the previous one and every run-time
// listener of the click; the listeners configured on the template stay. The component owns the
// function and the script references in the array until it is replaced or destroyed.

#include <vector>

#include "foundation/base/delegate.h"
#include "foundation/serialize/value.h"
#include "platform/base/event.h"
#include "platform/core/ref.h"
#include "platform/ui/button.h"
#include "script/lua/lua_ref.h"
#include "ui/framework/windows/lua_click_binder.h"
#include "util/abs_com_mono.h"
#include "util/game_utility_ui_links.h"

class ScriptBinder;

class UILuaButton : public AbsComMono, public ILuaClickBinder, public ILuaButtonClick {
public:
    UILuaButton() = default;
    UILuaButton(const UILuaButton& other) : AbsComMono(other) {}

    static void BindScript(ScriptBinder& b);

    void Awake() override;
    void OnDestroy() override;

    // A script function with a script array (the scripts' call and the script window's).
    void AddClick(const lua::LuaRef& func, std::vector<lua::LuaRef> args) override;
    // A function the bridge hands over with argument values (GameUtility.AddButtonClick).
    void AddClick(const ScriptFunction& onClick, std::vector<Rw::Reflection::Value> args) override;

    // Whether a handler is bound (tests and the debug views).
    bool HasHandler() const { return mOnClick.IsFunction() || static_cast<bool>(mOnClickValues); }

    engine::Ref<engine::Button> mButton;
    std::vector<lua::LuaRef> mArgs;
    lua::LuaRef mOnClick;

private:
    // False when there is no button beside the component.
    bool PrepareButton();
    void Release();
    void OnButtonClick();

    ScriptFunction mOnClickValues;
    std::vector<Rw::Reflection::Value> mArgValues;
};
