#include "ui/controls/input/ui_lua_button.h"

#include <utility>

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"

void UILuaButton::Awake() {
    RW_PATCH(UILuaButton, Awake);
    mButton = GetGameObject()->GetComponent<engine::Button>();
}

void UILuaButton::OnDestroy() {
    RW_PATCH(UILuaButton, OnDestroy);
    Release();
    mButton = nullptr;
}

bool UILuaButton::PrepareButton() {
    if (!mButton) mButton = GetGameObject()->GetComponent<engine::Button>();
    if (!mButton) return false;
    Release();
    return true;
}

void UILuaButton::AddClick(const lua::LuaRef& func, std::vector<lua::LuaRef> args) {
    RW_PATCH_OVERLOAD(UILuaButton, AddClick, 0, func, args);
    if (!PrepareButton()) return;
    mArgs = std::move(args);
    mOnClick = func;
    mButton->onClick.RemoveAllListeners();
    mButton->onClick.AddListener(engine::Owned(this, [this] { OnButtonClick(); }));
}

void UILuaButton::AddClick(const ScriptFunction& onClick, std::vector<Rw::Reflection::Value> args) {
    RW_PATCH_OVERLOAD(UILuaButton, AddClick, 1, onClick, args);
    if (!PrepareButton()) return;
    mArgValues = std::move(args);
    mOnClickValues = onClick;
    mButton->onClick.RemoveAllListeners();
    mButton->onClick.AddListener(engine::Owned(this, [this] { OnButtonClick(); }));
}

// The function gets the button's object and the argument array (the value form, which cannot
// carry a scene object, gets the array only).
void UILuaButton::OnButtonClick() {
    if (mOnClick.IsFunction()) {
        lua_State* L = mOnClick.State();
        lua_createtable(L, static_cast<int>(mArgs.size()), 0);
        for (std::size_t i = 0; i < mArgs.size(); ++i) {
            mArgs[i].Push(L);
            lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
        }
        const lua::LuaRef array(L, -1);
        lua_pop(L, 1);
        const lua::LuaRef fn = mOnClick;  // the handler may replace itself
        fn.Call(mButton ? mButton->GetGameObject() : GetGameObject(), array);
    } else if (mOnClickValues) {
        const ScriptFunction fn = mOnClickValues;
        const std::vector<Rw::Reflection::Value> args = mArgValues;
        fn(args);
    }
}

// Dropping the references releases the script side: the function and every table or function in
// the array become collectable.
void UILuaButton::Release() {
    if (mButton) mButton->onClick.RemoveAllListeners();
    for (lua::LuaRef& arg : mArgs)
        arg = {};
    mArgs.clear();
    mOnClick = {};
    mArgValues.clear();
    mOnClickValues = {};
}
