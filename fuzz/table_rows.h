#pragma once
// A read table as its JSON rows (null for a null row), the form tablec compiles.

#include <nlohmann/json.hpp>

#include "config/table_data.h"
#include "config/table_json.h"

namespace fuzz {

inline nlohmann::json TableRows(const TableDataBase& table) {
    nlohmann::json rows = nlohmann::json::array();
    for (std::size_t i = 0; i < table.RowCount(); ++i) {
        const TableData* row = table.RowAt(i);
        rows.push_back(row ? TableJson::RecordToJson(*row) : nlohmann::json());
    }
    return rows;
}

}  // namespace fuzz
