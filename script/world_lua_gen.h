#pragma once
// What the binding generator reads: the system classes bound for the scripts, and the interfaces
// script tables implement for the system.

#include <array>
#include <string_view>

struct WorldLuaGen {
    static constexpr std::array<std::string_view, 2> LuaCallCSharp{"WorldMapBridge", "ProtoHelper"};
    static constexpr std::array<std::string_view, 7> CSharpCallLua{
        "IMapCsharpBridgeMgr", "IMapEventMgr",   "IElementPartsMgr", "ILuaUpdate",
        "ILuaFixedUpdate",     "ILuaLateUpdate", "IMapBattleMgr"};
};
