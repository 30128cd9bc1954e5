/*
 * Converts boxed values to and from Lua stack slots. Pushing goes by the value's run-time type,
 * tried in order: empty, primitive, enum, list of values, shared object of a bound class; a value
 * that fits none of them throws. PushValue and PushValues call each other, so a list inside a list
 * becomes a nested table. Reading takes only nil, booleans, numbers and strings, so a table made
 * here is not read back.
 */
#include "script/lua/lua_value.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "foundation/serialize/type_info.h"
#include "script/lua/lua_class.h"
#include "script/lua/lua_exception.h"
#include "script/lua/lua_lazy_class.h"

namespace lua {

namespace {

using Rw::Reflection::PrimitiveKind;
using Rw::Reflection::TypeInfo;

// Copies the bytes instead of casting the pointer, so data needs no particular alignment; T has to
// be trivially copyable.
template <class T>
T Load(const void* data) {
    T v;
    std::memcpy(&v, data, sizeof v);
    return v;
}

// Numbers, booleans and texts; false when the kind is not one of them.
bool PushPrimitive(lua_State* L, PrimitiveKind kind, const void* data) {
    switch (kind) {
        case PrimitiveKind::String: {
            const auto& text = *static_cast<const std::string*>(data);
            lua_pushlstring(L, text.data(), text.size());
            return true;
        }
        case PrimitiveKind::Int32:
            lua_pushinteger(L, Load<std::int32_t>(data));
            return true;
        case PrimitiveKind::UInt32:
            lua_pushinteger(L, Load<std::uint32_t>(data));
            return true;
        case PrimitiveKind::Int64:
            lua_pushinteger(L, Load<std::int64_t>(data));
            return true;
        case PrimitiveKind::UInt64:
            // Lua integers are signed 64-bit, so values from 2^63 up arrive negative with the same
            // bits: 18446744073709551615 becomes -1.
            lua_pushinteger(L, static_cast<lua_Integer>(Load<std::uint64_t>(data)));
            return true;
        case PrimitiveKind::Int16:
            lua_pushinteger(L, Load<std::int16_t>(data));
            return true;
        case PrimitiveKind::UInt16:
            lua_pushinteger(L, Load<std::uint16_t>(data));
            return true;
        case PrimitiveKind::Byte:
            lua_pushinteger(L, Load<std::uint8_t>(data));
            return true;
        case PrimitiveKind::Char:
            // A character crosses as its UTF-16 code unit, a number and not a text: u'A' becomes
            // 65.
            lua_pushinteger(L, Load<char16_t>(data));
            return true;
        case PrimitiveKind::Boolean:
            lua_pushboolean(L, Load<bool>(data));
            return true;
        case PrimitiveKind::Double:
            lua_pushnumber(L, Load<double>(data));
            return true;
        case PrimitiveKind::Single:
            lua_pushnumber(L, Load<float>(data));
            return true;
        // Nothing has been pushed at this point, so PushValue can still try its other forms.
        default:
            return false;
    }
}

}  // namespace

void PushValue(lua_State* L, const Rw::Reflection::Value& v) {
    CheckStack(L, 3);
    const TypeInfo* type = v.Type();
    if (!type) {
        lua_pushnil(L);
        return;
    }
    if (type->IsPrimitive() && PushPrimitive(L, type->primitive, v.Data())) return;
    // An enum is read with the width of its underlying type and reaches Lua as a plain integer.
    if (type->IsEnum() && type->underlying && PushPrimitive(L, type->underlying->primitive, v.Data())) return;
    if (const auto* list = v.TryGet<Rw::Reflection::ValueList>()) {
        PushValues(L, *list);
        return;
    }
    // A shared object of a class this environment binds crosses as that object.
    if (v.IsShared() && type->cppType) {
        if (ClassInfo* cls = BoundClass(L, *type->cppType)) {
            void* object = const_cast<void*>(v.Data());
            PushObject(L, *cls, object, object, v.Shared(), {}, false);
            return;
        }
    }
    throw LuaException("a " + type->fullName + " cannot be passed to the scripts");
}

Rw::Reflection::Value ReadValue(lua_State* L, int idx) {
    switch (lua_type(L, idx)) {
        case LUA_TNONE:
        case LUA_TNIL:
            return {};
        case LUA_TBOOLEAN:
            return Rw::Reflection::Value::From(lua_toboolean(L, idx) != 0);
        case LUA_TNUMBER:
            // The integer subtype decides, not the numeric value: 3 is boxed as int64, 3.0 as
            // double.
            if (lua_isinteger(L, idx))
                return Rw::Reflection::Value::From(static_cast<std::int64_t>(lua_tointeger(L, idx)));
            return Rw::Reflection::Value::From(static_cast<double>(lua_tonumber(L, idx)));
        case LUA_TSTRING: {
            std::size_t n = 0;
            // The length comes from Lua, so a string with zero bytes inside is kept whole.
            const char* s = lua_tolstring(L, idx, &n);
            return Rw::Reflection::Value::From(std::string(s, n));
        }
        default:
            throw ArgError(idx, "value", KindName(L, idx));
    }
}

void PushValues(lua_State* L, std::span<const Rw::Reflection::Value> values) {
    CheckStack(L, 3);
    lua_createtable(L, static_cast<int>(values.size()), 0);
    for (std::size_t i = 0; i < values.size(); ++i) {
        PushValue(L, values[i]);
        // Index 0 goes to slot 1, and the call pops the value. An empty value stores nil: {1,
        // empty, 3} fills slots 1 and 3 only, so the script cannot rely on # for the count.
        lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
    }
}

}  // namespace lua
