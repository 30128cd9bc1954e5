#pragma once
// The click binding of script windows, implemented by the controls' script click button
// (UILuaButton): the window gets or adds the component by its registered name and hands over the
// script function with its argument array.

#include <vector>

#include "script/lua/lua_ref.h"

class ILuaClickBinder {
public:
    virtual ~ILuaClickBinder() = default;
    // Replaces the click handler: func is called with the button's object and the array.
    virtual void AddClick(const lua::LuaRef& func, std::vector<lua::LuaRef> args) = 0;

protected:
    ILuaClickBinder() = default;
    ILuaClickBinder(const ILuaClickBinder&) = default;
    ILuaClickBinder& operator=(const ILuaClickBinder&) = default;
};
