#pragma once
// The per-table hooks the loader calls right after it has read a table: the class "DM" + the
// table's name with its static Load, found here by TableID instead of by name.

#include <memory>

#include "config/table_data.h"
#include "config/table_id.h"

// Hands the table's own row list to its hook; throws what the hook throws. The table object is
// shared so the hook can keep the list alive.
using DMLoadHook = void (*)(const std::shared_ptr<TableDataBase>& table);

// Null for a table without a hook.
DMLoadHook FindDMHook(TableID table);
