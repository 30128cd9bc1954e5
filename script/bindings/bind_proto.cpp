// ProtoHelper, GameProtoUtil, the server positions and the engine's Vector2, Vector3 and Rect as the
// scripts use them.
#include <lua.hpp>

#include <string>
#include <unordered_map>
#include <vector>

#include "net/proto/game_proto_util.h"
#include "net/proto/position_2d.h"
#include "net/proto/proto_helper.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "script/bindings/script_bindings.h"
#include "script/lua/lua_ref.h"
#include "script/lua/lua_value.h"
#include "script/lua/script_binder.h"

namespace ScriptBindings {

namespace {

// A script table of asset path -> text as the dictionary the helper takes the schema from; what
// the helper takes out leaves the table too.
template <class F>
void WithDictionary(const lua::LuaRef& table, F&& call) {
    if (!table.IsTable()) throw lua::LuaException("a table of asset path -> text expected");
    lua_State* L = table.State();
    lua::StackGuard guard(L);
    lua::CheckStack(L, 4);
    std::unordered_map<std::string, std::string> dict;
    table.Push(L);
    const int t = lua_gettop(L);
    lua_pushnil(L);
    while (lua_next(L, t)) {
        if (lua_type(L, -2) == LUA_TSTRING && lua_type(L, -1) == LUA_TSTRING) {
            std::size_t kn = 0, vn = 0;
            const char* k = lua_tolstring(L, -2, &kn);
            const char* v = lua_tolstring(L, -1, &vn);
            dict.emplace(std::string(k, kn), std::string(v, vn));
        }
        lua_pop(L, 1);
    }
    const std::size_t before = dict.size();
    call(dict);
    if (dict.size() == before) return;
    std::vector<std::string> gone;
    lua_pushnil(L);
    while (lua_next(L, t)) {
        if (lua_type(L, -2) == LUA_TSTRING && lua_type(L, -1) == LUA_TSTRING) {
            std::size_t kn = 0;
            const char* k = lua_tolstring(L, -2, &kn);
            if (!dict.contains(std::string(k, kn))) gone.emplace_back(k, kn);
        }
        lua_pop(L, 1);
    }
    for (const std::string& key : gone) {
        lua_pushlstring(L, key.data(), key.size());
        lua_pushnil(L);
        lua_rawset(L, t);
    }
}

}  // namespace

void BindProto(ScriptBinder& b) {
    b.Class<engine::Vector2>()
        .Constructor<>()
        .Constructor<float, float>()
        .Field("x", &engine::Vector2::x)
        .Field("y", &engine::Vector2::y);
    b.Class<engine::Vector3>()
        .Constructor<>()
        .Constructor<float, float, float>()
        .Field("x", &engine::Vector3::x)
        .Field("y", &engine::Vector3::y)
        .Field("z", &engine::Vector3::z);
    // Its edges move one side each, the opposite edge staying where it is.
    using R = engine::Rect;
    b.Class<R>()
        .Constructor<>()
        .Constructor<float, float, float, float>()
        .Static("MinMaxRect", &R::MinMaxRect)
        .Field("x", &R::x)
        .Field("y", &R::y)
        .Field("width", &R::width)
        .Field("height", &R::height)
        .Property("xMin", &R::XMin, &R::SetXMin)
        .Property("yMin", &R::YMin, &R::SetYMin)
        .Property("xMax", &R::XMax, &R::SetXMax)
        .Property("yMax", &R::YMax, &R::SetYMax);
    b.Class<Position2D>().Constructor<>().Field("x", &Position2D::x).Field("y", &Position2D::y);
    b.Class<ArgpPosition2D>().Constructor<>().Field("x", &ArgpPosition2D::x).Field("y", &ArgpPosition2D::y);

    b.Class<ProtoHelper>()
        .Static("Inst", &ProtoHelper::Inst)
        // The schema text once after a load of the scripts, nil afterwards.
        .Static("GetProtoConfig", &ProtoHelper::GetProtoConfig)
        .Field("protoPath", &ProtoHelper::protoPath)
        // The schema leaves the table (path -> text) for GetProtoConfig; nil: nothing happens.
        .Method("Init",
                [](ProtoHelper& h, const lua::LuaRef& scripts) {
                    if (scripts.IsNil()) return h.Init(nullptr);
                    WithDictionary(scripts, [&](auto& dict) { h.Init(&dict); });
                })
        .Method("setProtoConfig", [](ProtoHelper& h, const lua::LuaRef& dataDict) {
            WithDictionary(dataDict, [&](auto& dict) { h.setProtoConfig(dict); });
        });

    b.Class<GameProtoUtil>()
        .Static("ToVector3", static_cast<engine::Vector3 (*)(const Position2D&)>(&GameProtoUtil::ToVector3))
        .Static("ToVector3",
                static_cast<engine::Vector3 (*)(const ArgpPosition2D&)>(&GameProtoUtil::ToVector3))
        .Static("ToArgpPosition", &GameProtoUtil::ToArgpPosition);
}

}  // namespace ScriptBindings
