/*
 * Copies columns by writing each value with the source's codec and reading it back with the
 * target's. CopyMatchingColumns pairs the columns and passes each pair to CopyColumn, with one
 * scratch buffer for the whole row.
 */
#include "config/table_convert.h"

#include <stdexcept>
#include <string>

#include "foundation/serialize/serialize_binary.h"

namespace TableConvert {

void CopyColumn(const TableColumnInfo& from, const TableData& source, const TableColumnInfo& to,
                TableData& target, std::vector<std::uint8_t>& scratch, bool skipNullRecord) {
    // Equal type words let the target's codec read what the source's wrote.
    if (from.type != to.type)
        throw std::invalid_argument("column " + std::string(from.name) + " is " + std::string(from.type) +
                                    ", not " + std::string(to.type));
    // The buffer still holds the previous column, and the size test below must see this one alone.
    scratch.clear();
    {
        Rw::Serialize::RwBinaryWriter writer(scratch);
        from.write(writer, source);
        writer.Flush();
    }
    // Only a null nested record and an empty string are the lone byte 50.
    if (skipNullRecord && to.type != "string" && scratch.size() == 1 &&
        scratch[0] == Rw::Serialize::SerializeBinary::kTagNull)
        return;
    Rw::Serialize::RwBinaryReader reader(scratch);
    to.read(reader, target);
}

void CopyMatchingColumns(const TableData& source, TableData& target, bool skipNullRecords) {
    const TableRecordInfo& from = source.GetRecordInfo();
    const TableRecordInfo& to = target.GetRecordInfo();
    std::vector<std::uint8_t> scratch;
    for (const TableColumnInfo& column : to.columns) {
        // Records sharing one description match column for column, which saves the search by name.
        const TableColumnInfo* match = &from == &to ? &column : from.FindColumn(column.name);
        // Skipped here, because CopyColumn would throw on differing types.
        if (!match || match->type != column.type) continue;
        CopyColumn(*match, source, column, target, scratch, skipNullRecords);
    }
}

}  // namespace TableConvert
