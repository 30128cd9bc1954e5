/*
 * Builds the errors of the table readers and writes whole table files. A read failure is wrapped
 * from the inside out: RethrowInColumn puts the column before the message, then RethrowInTable the
 * table and row, and both keep the kind, parameter name and offset. For writing, the overload
 * taking a table only gathers row pointers for the one taking a TableRecordInfo, whose write
 * function encodes the columns.
 */
#include "config/table_io.h"

#include <cstdio>

namespace TableIO {

namespace {

std::string Hex(std::uint8_t b) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%02X", b);
    return buf;
}

}  // namespace

// offset is the position of the tag itself; Read notes it before taking the byte.
void ThrowBadVectorTag(std::uint8_t expected, std::uint8_t found, std::size_t offset) {
    if (found == SerializeBinary::kTagNull)
        throw SerializeException(SerializeException::Kind::NullValue,
                                 "Expected the vector tag " + Hex(expected) + " at offset " +
                                     std::to_string(offset) + ", found a missing value (0x50)",
                                 {}, offset);
    throw SerializeException(SerializeException::Kind::InvalidCast,
                             "Expected the vector tag " + Hex(expected) + " at offset " +
                                 std::to_string(offset) + ", found " + Hex(found),
                             {}, offset);
}

// Carries no offset, since the mismatch is found while writing and not at a place in some input.
void ThrowWrongRecord(std::string_view expected, std::string_view found) {
    throw SerializeException(SerializeException::Kind::InvalidCast,
                             "Specified cast is not valid: a " + std::string(found) + " row where a " +
                                 std::string(expected) + " row is written");
}

void ThrowNotARecord(std::string_view record, std::uint8_t tag, std::size_t offset) {
    throw SerializeException(SerializeException::Kind::InvalidCast,
                             "Expected " + std::string(record) + " at offset " + std::to_string(offset) +
                                 ", found the primitive tag " + Hex(tag),
                             {}, offset);
}

void RethrowInColumn(const SerializeException& e, std::string_view column) {
    throw SerializeException(e.GetKind(), "column " + std::string(column) + ": " + e.what(), e.ParamName(),
                             e.Offset());
}

// row is -1 while ReadTableFile is outside the row loop (list marker, count, end byte); the
// message then names the table alone. Row 0 is the first row.
void RethrowInTable(const SerializeException& e, std::string_view table, std::int64_t row) {
    if (e.GetKind() == SerializeException::Kind::StreamNotEnd) throw e;
    std::string where = "Table " + std::string(table);
    if (row >= 0) where += ", row " + std::to_string(row);
    throw SerializeException(e.GetKind(), where + ": " + e.what(), e.ParamName(), e.Offset());
}

std::vector<std::uint8_t> WriteTableFile(const TableRecordInfo& info, std::span<const TableData* const> rows,
                                         bool rowsNull) {
    std::vector<std::uint8_t> out;
    {
        RwBinaryWriter w(out);
        w.WriteByte(SerializeBinary::kTagObject);
        // rows is ignored here. A null list becomes 51 FF FF FF FF 1E, while an empty one has the
        // count 0, so reading tells them apart.
        if (rowsNull) {
            w.WriteInt32(-1);
        } else {
            w.WriteInt32(static_cast<std::int32_t>(rows.size()));
            for (const TableData* row : rows) {
                // A null row still takes its place in the count, so later rows keep their index.
                if (!row) {
                    w.WriteByte(SerializeBinary::kTagNull);
                    continue;
                }
                w.WriteByte(SerializeBinary::kTagObject);
                info.write(w, *row);
            }
        }
        w.WriteByte(SerializeBinary::kEndByte);
        w.Flush();
    }
    return out;
}

std::vector<std::uint8_t> WriteTableFile(const TableDataBase& table) {
    std::vector<const TableData*> rows;
    rows.reserve(table.RowCount());
    for (std::size_t i = 0; i < table.RowCount(); ++i)
        rows.push_back(table.RowAt(i));
    return WriteTableFile(table.RowInfo(), rows, table.rowsNull);
}

}  // namespace TableIO
