#pragma once
// A table object's row list seen as the list of its record class, checked by the table's name:
// what binds a table's rows to a typed list without the table class's definition (the binding of
// every table would otherwise need every generated table class).

#include <memory>
#include <string_view>

#include "config/data_index.h"
#include "config/table_data.h"

// The address of the list field of `table` (a DataIndex::RowList of its record class), or null when
// the table is not the table `name`.
inline void* RowListAddressOf(TableDataBase& table, std::string_view name) {
    void* rows = table.RowListAddress();
    return rows && table.RowInfo().name == name ? rows : nullptr;
}

// The list field of `table` sharing the table's ownership, or null when the table is not the table
// `name` (whose rows are of the record class Rec: "union" holds union_ rows).
template <class Rec>
std::shared_ptr<DataIndex::RowList<Rec>> RowListOf(const std::shared_ptr<TableDataBase>& table,
                                                   std::string_view name) {
    void* rows = table ? RowListAddressOf(*table, name) : nullptr;
    if (!rows) return nullptr;
    return std::shared_ptr<DataIndex::RowList<Rec>>(table, static_cast<DataIndex::RowList<Rec>*>(rows));
}
