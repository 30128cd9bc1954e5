#pragma once
// Checks the loader runs over a table's rows right after its DM hook: each offending cell is
// reported once through P.LogError, naming the table, the row's id, the column and the value. A
// check never throws and changes or drops nothing: the table loads as before.

#include <cstdint>
#include <string_view>

#include "config/table_data.h"
#include "config/table_id.h"

using RowCheck = void (*)(const TableDataBase& table);

// Null for a table without a check.
RowCheck FindRowCheck(TableID table);

// The one form of a cell report, shared by the row checks and the cell parsers of the battle:
// Config table "heroTable" row Id 7, column "frequency": 0 (why).
void ReportBadCell(std::string_view table, std::int64_t rowId, std::string_view column,
                   std::string_view value, std::string_view why);
