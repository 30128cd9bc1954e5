#include "config/table_data.h"

#include <atomic>

#include <nlohmann/json.hpp>

#include "config/table_io.h"
#include "foundation/serialize/type_of.h"

void TableData::Reflect(Rw::Reflection::TypeBuilder<TableData>& t) {
    t.Name("TableData", "config");
}

// The field is only read through the const forms: the accessor is one for both.
nlohmann::json TableColumnInfo::get(const TableData& record) const {
    return codec->get(field(const_cast<TableData&>(record)));
}
void TableColumnInfo::set(TableData& record, const nlohmann::json& value) const {
    codec->set(field(record), value);
}
void TableColumnInfo::read(Rw::Serialize::RwBinaryReader& reader, TableData& record) const {
    codec->read(reader, field(record));
}
void TableColumnInfo::write(Rw::Serialize::RwBinaryWriter& writer, const TableData& record) const {
    codec->write(writer, field(const_cast<TableData&>(record)));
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
    // Each thread takes its ids from the shared counter a block at a time: a row read costs no
    // locked instruction, and an id is still never handed out twice.
    constexpr std::uint64_t kBlock = 4096;
    static std::atomic<std::uint64_t> next{1};
    thread_local std::uint64_t cur = 0;
    thread_local std::uint64_t end = 0;
    if (cur == end) {
        cur = next.fetch_add(kBlock, std::memory_order_relaxed);
        end = cur + kBlock;
    }
    return cur++;
}
