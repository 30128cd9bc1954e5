#include "config/table_data.h"

#include <atomic>

#include "config/table_io.h"
#include "foundation/serialize/type_of.h"

void TableData::Reflect(Rw::Reflection::TypeBuilder<TableData>& t) {
    t.Name("TableData", "config");
}

const TableColumnInfo* TableRecordInfo::FindColumn(std::string_view columnName) const {
    for (const TableColumnInfo& c : columns)
        if (c.name == columnName) return &c;
    return nullptr;
}

std::unique_ptr<TableData> TableData::DepthClone() const {
    using Rw::Serialize::SerializeBinary;
    const TableRecordInfo& info = GetRecordInfo();
    std::vector<std::uint8_t> bytes;
    {
        Rw::Serialize::RwBinaryWriter w(bytes);
        w.WriteByte(SerializeBinary::kTagObject);
        info.write(w, *this);
        w.WriteByte(SerializeBinary::kEndByte);
        w.Flush();
    }
    Rw::Serialize::RwBinaryReader r(bytes);
    std::size_t at = r.Offset();
    std::uint8_t tag = r.ReadByte();
    if (tag == SerializeBinary::kTagNull) return nullptr;
    if (TableIO::IsPrimitiveTag(tag)) TableIO::ThrowNotARecord(info.name, tag, at);
    std::unique_ptr<TableData> copy = info.read(r);
    SerializeBinary::CheckEnd(r);
    return copy;
}

std::uint64_t TableData::NextRowUid() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
