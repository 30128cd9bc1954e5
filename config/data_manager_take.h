#pragma once
// How DataManager takes a held table's rows into one of its bound lists (data_manager.cpp and the
// two halves of the binding table, data_manager_bind_1.cpp and data_manager_bind_2.cpp).

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "config/data_index.h"
#include "config/data_manager.h"
#include "config/table_id.h"

class activity_sorting;

namespace DataManagerTake {

// activity_sorting rows once bound: ascending by sortID, then Id (null rows last).
void SortIcons(DataIndex::RowList<activity_sorting>& rows);

// The row list of a table the loader holds, shared with it (the table object stays alive as long
// as the list is bound). A table not held, or holding rows of another table's record class, is an
// error naming it. Only the record class's declaration is needed here, not its definition.
std::shared_ptr<TableDataBase> Held(TableID key, std::string_view name);
void* HeldRows(const std::shared_ptr<TableDataBase>& held, std::string_view name);

template <class Rec>
std::shared_ptr<DataIndex::RowList<Rec>> Take(TableID key, std::string_view name) {
    std::shared_ptr<TableDataBase> held = Held(key, name);
    auto* rows = static_cast<DataIndex::RowList<Rec>*>(HeldRows(held, name));
    auto list = std::shared_ptr<DataIndex::RowList<Rec>>(std::move(held), rows);
    if constexpr (std::is_same_v<Rec, activity_sorting>) SortIcons(*list);
    return list;
}

// Binds the table when it is in that half of the binding table; false when it is not.
bool BindFirstHalf(DataManager& dm, TableID key);
bool BindSecondHalf(DataManager& dm, TableID key);

}  // namespace DataManagerTake

#define RW_DM_TAKE(key, rec, name) DataManagerTake::Take<::rec>(key, #name)

// One case of a binding switch: the table's rows into the field.
#define RW_DM_BIND_CASE(id, rec, name, field)          \
    case TableID::id:                                  \
        dm.field = RW_DM_TAKE(TableID::id, rec, name); \
        return true;
