#pragma once
// What the source files of DataManager's script surface share (bind_data_manager*.cpp): one call
// per lookup, bound list and dictionary, each as the scripts name it, in the order they list them:
//
//   Method<&DataManager::GetSkillById>(c, "GetSkillById");       // an operation
//   Property<&DataManager::skillData>(c, "skillData");           // a bound list: its rows, in a new list
//   Map<&DataManager::techupgradeDic>(c, L, "techupgradeDic");   // a dictionary: a new table
//
// A member answering rows of a record class (a row, a list of rows, a bound list) is called
// through a small thunk that hands the rows on as a RowValue (bind_data_manager_row_ops.h); the
// thunks of one shape (parameters, kind of result) share one bound-call instantiation, and the
// record classes stay declared only. Every other member is bound as ScriptBinder binds it.

#include <lua.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "config/data_index.h"
#include "config/data_manager.h"
#include "script/bindings/bind_data_manager_row_ops.h"
#include "script/bindings/script_bindings.h"
#include "script/lua/lua_class.h"
#include "script/lua/lua_ref.h"
#include "script/lua/script_binder.h"

namespace ScriptBindings::DataManagerSurface {

using Builder = lua::ClassBuilder<DataManager>;
template <class T>
using Rows = std::vector<const T*>;

// ---- results ----------------------------------------------------------------------------------

// How a member's result crosses: rows as RowValues pushed by their record class's RowOps, with the
// converters the value rule registers for the result type; any other result as itself.
template <class R>
struct ResultRule {
    static constexpr bool kRows = false;
};
template <class T>
requires IsRow<T>::value struct ResultRule<const T*> {
    static constexpr bool kRows = true;
    static RowValue Make(const T* row) { return {RowOpsOf<T>().pushRow, row, nullptr}; }
    static void Register() { RowOpsOf<T>().registerPointer(); }
};
template <class T>
requires IsRow<T>::value struct ResultRule<const Rows<T>*> {
    static constexpr bool kRows = true;
    static RowValue Make(const Rows<T>* rows) {
        return {RowListPointerOpsOf<T>().pushListPointer, rows, nullptr};
    }
    static void Register() { RowListPointerOpsOf<T>().registerListPointer(); }
};
template <class T>
requires IsRow<T>::value struct ResultRule<const Rows<T>&> {
    static constexpr bool kRows = true;
    static RowValue Make(const Rows<T>& rows) { return {RowOpsOf<T>().pushList, &rows, nullptr}; }
    static void Register() { RowOpsOf<T>().registerList(); }
};
template <class T>
requires IsRow<T>::value struct ResultRule<Rows<T>> {
    static constexpr bool kRows = true;
    static RowValue Make(Rows<T> rows) {
        return {RowOpsOf<T>().pushOwnedList, nullptr, std::make_shared<Rows<T>>(std::move(rows))};
    }
    static void Register() { RowOpsOf<T>().registerList(); }
};
// A bound list answers its rows in a new list (nil rows included; empty while unbound).
template <class T>
requires IsRow<T>::value struct ResultRule<const DataIndex::BoundList<T>&> {
    static constexpr bool kRows = true;
    static RowValue Make(const DataIndex::BoundList<T>& list) {
        return {RowOpsOf<T>().pushBoundRows, &list, nullptr};
    }
    static void Register() { RowOpsOf<T>().registerList(); }
};

// ---- parameters -------------------------------------------------------------------------------

// Rows taken as parameters cross as RowArg / RowRefArg; every other parameter as itself.
template <class P>
struct ParamRule {
    using Type = P;
    static decltype(auto) Pass(Type& p) { return static_cast<P&&>(p); }
    static void Register() {}
};
template <class T>
requires IsRow<T>::value struct ParamRule<const T*> {
    using Type = RowArg<T>;
    static const T* Pass(Type& p) { return static_cast<const T*>(p.row); }
    static void Register() { RowOpsOf<T>().registerPointer(); }
};
template <class T>
requires IsRow<T>::value struct ParamRule<const T&> {
    using Type = RowRefArg<T>;
    static const T& Pass(Type& p) { return *static_cast<const T*>(p.row); }
    static void Register() { RowRefArgOpsOf<T>().registerObject(); }
};

// ---- callees ----------------------------------------------------------------------------------

// What a member (or a free function taking the manager first) answers and takes after the manager.
template <class F>
struct Callee;
template <class R, class... A>
struct Callee<R (DataManager::*)(A...)> {
    using Result = R;
    using Params = std::tuple<A...>;
};
template <class R, class... A>
struct Callee<R (DataManager::*)(A...) const> : Callee<R (DataManager::*)(A...)> {};
template <class R, class... A>
struct Callee<R (DataManager::*)(A...) noexcept> : Callee<R (DataManager::*)(A...)> {};
template <class R, class... A>
struct Callee<R (DataManager::*)(A...) const noexcept> : Callee<R (DataManager::*)(A...)> {};
template <class R, class... A>
struct Callee<R (*)(DataManager&, A...)> : Callee<R (DataManager::*)(A...)> {};
template <class R, class... A>
struct Callee<R (*)(const DataManager&, A...)> : Callee<R (DataManager::*)(A...)> {};
// A field, read.
template <class V>
requires(!std::is_function_v<V>) struct Callee<V DataManager::*> {
    using Result = const V&;
    using Params = std::tuple<>;
};

// The function bound for F: the manager, then F's parameters by their rules; the result by its.
template <auto F, class R = typename Callee<decltype(F)>::Result,
          class Params = typename Callee<decltype(F)>::Params>
struct Thunk;
template <auto F, class R, class... A>
struct Thunk<F, R, std::tuple<A...>> {
    using Rule = ResultRule<R>;
    using Out = std::conditional_t<Rule::kRows, RowValue, R>;

    static Out Call(DataManager& dm, typename ParamRule<A>::Type... args) {
        if constexpr (Rule::kRows) {
            return Rule::Make(std::invoke(F, dm, ParamRule<A>::Pass(args)...));
        } else {
            return std::invoke(F, dm, ParamRule<A>::Pass(args)...);
        }
    }
    // The converters the value rule registers for the rows among F's types.
    static void Register() {
        if constexpr (Rule::kRows) Rule::Register();
        (ParamRule<A>::Register(), ...);
    }
};

// One instantiation per shape of thunk, not per member.
template <class Fn>
[[gnu::noinline]] void AddMethod(Builder& c, std::string_view name, Fn fn) {
    c.Method(name, fn);
}
template <class Fn>
[[gnu::noinline]] void AddProperty(Builder& c, std::string_view name, Fn fn) {
    c.Property(name, fn);
}

// An operation: obj:Name(args) calls F.
template <auto F>
void Method(Builder& c, std::string_view name) {
    Thunk<F>::Register();
    AddMethod(c, name, &Thunk<F>::Call);
}
// A read-only property: obj.Name is F's result.
template <auto F>
void Property(Builder& c, std::string_view name) {
    Thunk<F>::Register();
    AddProperty(c, name, &Thunk<F>::Call);
}

// ---- dictionaries -----------------------------------------------------------------------------

template <class T>
concept MapLike = requires {
    typename T::mapped_type;
};

// A dictionary as a new table of key -> value (nested dictionaries as nested tables, rows and
// lists of rows by their record class's RowOps).
template <class M>
void PushMap(lua_State* L, const M& map);

template <class V>
void PushMapValue(lua_State* L, const V& value) {
    if constexpr (MapLike<V>) {
        PushMap(L, value);
    } else {
        lua::Push(L, value);
    }
}
template <class T>
requires IsRow<T>::value void PushMapValue(lua_State* L, const T* row) {
    RowOpsOf<T>().pushRow(L, RowValue{nullptr, row, nullptr});
}
template <class T>
requires IsRow<T>::value void PushMapValue(lua_State* L, const Rows<T>& rows) {
    RowOpsOf<T>().pushList(L, RowValue{nullptr, &rows, nullptr});
}

template <class M>
void PushMap(lua_State* L, const M& map) {
    lua::CheckStack(L, 4);
    lua_createtable(L, 0, static_cast<int>(map.size()));
    for (const auto& [key, value] : map) {
        lua::Push(L, key);
        PushMapValue(L, value);
        lua_rawset(L, -3);
    }
}

// Adds the read-only property `name` whose value push(L, manager) pushes (bind_data_manager.cpp).
void AddMapProperty(lua_State* L, std::string_view name, void (*push)(lua_State* L, DataManager& dm));

template <auto F>
void PushMapOf(lua_State* L, DataManager& dm) {
    PushMap(L, std::invoke(F, dm));
}

// A read-only dictionary property: a new table of key -> value each time it is read.
template <auto F>
void Map(Builder& c, lua_State* L, std::string_view name) {
    (void)c;
    AddMapProperty(L, name, &PushMapOf<F>);
}

// ---- the members bound through functions of their own ------------------------------------------

// GetConfigByTableNameAndId: the row as JSON text (bind_data_manager.cpp).
std::string ConfigByTableNameAndId(DataManager& dm, const std::string& table, const std::string& id);

// The surface in two parts, in the order the scripts list it: most lookups (bind_data_manager.cpp),
// then the last lookups, the bound lists and the dictionaries (bind_data_manager_lists.cpp).
void BindLookups(Builder& c, lua_State* L);
void BindListsAndDictionaries(Builder& c, lua_State* L);

}  // namespace ScriptBindings::DataManagerSurface
