#pragma once
// One record's bytes as its own Writer puts them in a table file (the row alone, no row tag).

#include <cstdint>
#include <vector>

#include "config/table_data.h"
#include "foundation/serialize/rw_binary_writer.h"

namespace configtest {

inline std::vector<std::uint8_t> RecordBytes(const TableData& row) {
    std::vector<std::uint8_t> out;
    Rw::Serialize::RwBinaryWriter w(out);
    row.GetRecordInfo().write(w, row);
    w.Flush();
    return out;
}

}  // namespace configtest
