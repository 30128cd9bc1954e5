#pragma once
// How DataManager's script surface hands rows of record classes to Lua without seeing the classes:
// a lookup's row (or list of rows) leaves its call as a RowValue, and the record class's RowOps
// pushes it by the value rule of script/lua, exactly as a bound call answering the row itself
// would. So the files that bind the lookups (bind_data_manager*.cpp) only declare the record
// classes, and each shape of lookup (its parameters, a row result) is instantiated once instead
// of once per member. The RowOps of each record class is made once, beside the class's header,
// in one of the bind_data_manager_rows_*.cpp files (bind_data_manager_rows.h).

#include <lua.hpp>

#include <memory>
#include <type_traits>
#include <vector>

#include "script/lua/lua_stack.h"
#include "script/lua/lua_types.h"

// The record classes of DataManager's row lists (config/data_manager.h declares the same).
#define RW_DM_BIND(id, rec, name, field) class rec;
#include "config/data_manager_bindings.inc"
#undef RW_DM_BIND
class constant;
class fb;
class level;
class hero;
class summoner;
class skill;
class buff;
class item;
class exclusive_skill_amendment;

namespace ScriptBindings::DataManagerSurface {

// The record classes whose rows cross through RowOps: those of the bound row lists.
template <class T>
struct IsRow : std::false_type {};
#define RW_DM_BIND(id, rec, name, field) \
    template <>                          \
    struct IsRow<::rec> : std::true_type {};
#include "config/data_manager_bindings.inc"
#undef RW_DM_BIND
template <>
struct IsRow<::constant> : std::true_type {};
template <>
struct IsRow<::fb> : std::true_type {};
template <>
struct IsRow<::level> : std::true_type {};
template <>
struct IsRow<::hero> : std::true_type {};
template <>
struct IsRow<::summoner> : std::true_type {};
template <>
struct IsRow<::skill> : std::true_type {};
template <>
struct IsRow<::buff> : std::true_type {};
template <>
struct IsRow<::item> : std::true_type {};
template <>
struct IsRow<::exclusive_skill_amendment> : std::true_type {};

// A result standing for a row or a list of rows of one record class: what `push` puts on the
// stack is what the value rule gives for the value it stands for.
struct RowValue {
    void (*push)(lua_State* L, const RowValue& value) = nullptr;
    const void* address = nullptr;  // the row, the list or the bound list (null: nil)
    std::shared_ptr<void> owned;    // a list made for this result, kept by the Lua value
};

// The conversions of one record class T, by the value rule.
struct RowOps {
    // The converters a bound call registers for its types (lua_types.h), for the patch hooks.
    void (*registerPointer)();  // const T*
    void (*registerList)();     // std::vector<const T*>
    // RowValue::push for each kind of result: the row (a const T*); the list (a
    // std::vector<const T*>, pushed by reference); the list in `owned`; a new list of the rows of
    // the bound list (DataIndex::BoundList<T>).
    void (*pushRow)(lua_State* L, const RowValue& value);
    void (*pushList)(lua_State* L, const RowValue& value);
    void (*pushOwnedList)(lua_State* L, const RowValue& value);
    void (*pushBoundRows)(lua_State* L, const RowValue& value);
};

// What only a few lookups need of their record class: a pointer to a list of rows as a result
// (registering const std::vector<const T*>*; pushing nil when null), a const T* parameter (nil
// gives null) and a const T& parameter (registering T), with how well idx fits each.
struct RowListPointerOps {
    void (*registerListPointer)();
    void (*pushListPointer)(lua_State* L, const RowValue& value);
};
struct RowArgOps {
    const void* (*read)(lua_State* L, int idx);
    int (*match)(lua_State* L, int idx);
};
struct RowRefArgOps {
    void (*registerObject)();
    const void* (*read)(lua_State* L, int idx);
    int (*match)(lua_State* L, int idx);
};

// Defined in bind_data_manager_rows.h; instantiated by the bind_data_manager_rows_*.cpp files,
// RowOpsOf for each record class, the others for the classes whose lookups need them.
template <class T>
const RowOps& RowOpsOf();
template <class T>
const RowListPointerOps& RowListPointerOpsOf();
template <class T>
const RowArgOps& RowArgOpsOf();
template <class T>
const RowRefArgOps& RowRefArgOpsOf();

// Parameters of a record class: a const T* and a const T&.
template <class T>
struct RowArg {
    const void* row = nullptr;
};
template <class T>
struct RowRefArg {
    const void* row = nullptr;
};

}  // namespace ScriptBindings::DataManagerSurface

namespace lua {

template <>
struct OwnStack<ScriptBindings::DataManagerSurface::RowValue> : std::true_type {};
template <>
struct StandIn<ScriptBindings::DataManagerSurface::RowValue> : std::true_type {};
template <>
struct Stack<ScriptBindings::DataManagerSurface::RowValue> {
    static void Push(lua_State* L, const ScriptBindings::DataManagerSurface::RowValue& v) { v.push(L, v); }
};

template <class T>
struct OwnStack<ScriptBindings::DataManagerSurface::RowArg<T>> : std::true_type {};
template <class T>
struct StandIn<ScriptBindings::DataManagerSurface::RowArg<T>> : std::true_type {};
template <class T>
struct Stack<ScriptBindings::DataManagerSurface::RowArg<T>> {
    static ScriptBindings::DataManagerSurface::RowArg<T> Get(lua_State* L, int idx) {
        return {ScriptBindings::DataManagerSurface::RowArgOpsOf<T>().read(L, idx)};
    }
    static int Match(lua_State* L, int idx) {
        return ScriptBindings::DataManagerSurface::RowArgOpsOf<T>().match(L, idx);
    }
};

template <class T>
struct OwnStack<ScriptBindings::DataManagerSurface::RowRefArg<T>> : std::true_type {};
template <class T>
struct StandIn<ScriptBindings::DataManagerSurface::RowRefArg<T>> : std::true_type {};
template <class T>
struct Stack<ScriptBindings::DataManagerSurface::RowRefArg<T>> {
    static ScriptBindings::DataManagerSurface::RowRefArg<T> Get(lua_State* L, int idx) {
        return {ScriptBindings::DataManagerSurface::RowRefArgOpsOf<T>().read(L, idx)};
    }
    static int Match(lua_State* L, int idx) {
        return ScriptBindings::DataManagerSurface::RowRefArgOpsOf<T>().match(L, idx);
    }
};

}  // namespace lua
