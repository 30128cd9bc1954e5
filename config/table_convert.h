#pragma once
// Column copies between records, driven by the records' column descriptions: a column is taken
// from the column of the same name and the same type word, through its bytes, so arrays and
// nested records of the result are its own (no record can change another through them).

#include <memory>
#include <vector>

#include "config/table_data.h"
#include "foundation/serialize/rw_binary_reader.h"
#include "foundation/serialize/rw_binary_writer.h"

namespace TableConvert {

// Copies one column's value from `source` (described by `from`) into `target` (described by
// `to`); both must have the same type word. `skipNullRecord`: a null nested record is not copied.
void CopyColumn(const TableColumnInfo& from, const TableData& source, const TableColumnInfo& to,
                TableData& target, std::vector<std::uint8_t>& scratch, bool skipNullRecord);

// Every column of `target` that `source` has under the same name and type word.
void CopyMatchingColumns(const TableData& source, TableData& target, bool skipNullRecords);

}  // namespace TableConvert

// A new T filled from `row`: every column of T takes the value of the column of the row's class
// with the same name and type word; the others keep the constructor's value.
template <class T, class T1>
std::unique_ptr<T> ConvertTableType(const T1& row) {
    auto result = std::make_unique<T>();
    TableConvert::CopyMatchingColumns(row, *result, false);
    return result;
}

// Copies every column of `source` onto `target`, except a null nested record, which leaves the
// target's; 0, false and empty values do overwrite. A null source does nothing.
template <class T>
void CopyTo(const T* source, T& target) {
    if (!source) return;
    TableConvert::CopyMatchingColumns(*source, target, true);
}
