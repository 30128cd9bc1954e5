#pragma once
// The RowOps of a record class (bind_data_manager_row_ops.h), made where the class is complete.
// Each bind_data_manager_rows_*.cpp file includes the headers of a share of the record classes
// and instantiates RowOpsOf for each of them; every record header is included by one of them only.

#include <lua.hpp>

#include <memory>
#include <type_traits>
#include <vector>

#include "config/data_index.h"
#include "config/table_data.h"
#include "script/bindings/bind_data_manager_row_ops.h"
#include "script/lua/lua_stack.h"
#include "script/lua/lua_types.h"

namespace ScriptBindings::DataManagerSurface {

// A bound list as the rows it holds (nil rows included), in list order; empty while unbound.
template <class T>
std::vector<const T*> RowsOf(const DataIndex::BoundList<T>& list) {
    std::vector<const T*> rows;
    if (!list) return rows;
    rows.reserve(list->size());
    for (const auto& row : *list)
        rows.push_back(row.get());
    return rows;
}

template <class T>
const RowOps& RowOpsOf() {
    static_assert(std::is_base_of_v<TableData, T>, "rows are records");
    using List = std::vector<const T*>;
    static constexpr RowOps ops{
        [] { lua::RegisterType<const T*>(); },
        [] { lua::RegisterType<List>(); },
        [](lua_State* L, const RowValue& v) { lua::Push(L, static_cast<const T*>(v.address)); },
        [](lua_State* L, const RowValue& v) { lua::Push(L, *static_cast<const List*>(v.address)); },
        [](lua_State* L, const RowValue& v) {
            lua::PushList(L, lua::ListOpsOf<List>(), static_cast<List*>(v.owned.get()), v.owned);
        },
        [](lua_State* L, const RowValue& v) {
            lua::Push(L, RowsOf(*static_cast<const DataIndex::BoundList<T>*>(v.address)));
        },
    };
    return ops;
}

template <class T>
const RowListPointerOps& RowListPointerOpsOf() {
    using List = std::vector<const T*>;
    static constexpr RowListPointerOps ops{
        [] { lua::RegisterType<const List*>(); },
        [](lua_State* L, const RowValue& v) { lua::Push(L, static_cast<const List*>(v.address)); },
    };
    return ops;
}

template <class T>
const RowArgOps& RowArgOpsOf() {
    static constexpr RowArgOps ops{
        [](lua_State* L, int idx) -> const void* { return lua::ToPointer<T>(L, idx); },
        [](lua_State* L, int idx) { return lua::MatchObject<T>(L, idx, true); },
    };
    return ops;
}

template <class T>
const RowRefArgOps& RowRefArgOpsOf() {
    static constexpr RowRefArgOps ops{
        [] { lua::RegisterType<T>(); },
        [](lua_State* L, int idx) -> const void* { return &lua::ToReference<T>(L, idx); },
        [](lua_State* L, int idx) { return lua::MatchObject<T>(L, idx, false); },
    };
    return ops;
}

}  // namespace ScriptBindings::DataManagerSurface
