#pragma once
// The byte encodings of the column types, used by the generated Readers and Writers, and the read
// and write of a whole table file. Columns are read straight from the byte reader; every count is
// checked against the bytes left before anything is allocated for it.
//
//   int32 int64 float32 float64   little-endian, as they are
//   bool                          one byte, 0 false, anything else true (written 0 or 1)
//   string                        marked text: 50 empty, else 51, 7-bit length, UTF-8 bytes
//   enumeration                   int32
//   arrays                        uint32 count, then the elements; a null array is count 0
//   vector2 / vector3             tag 5E / 5F, then the floats
//   nested value record           50 null, else a marker and the record's own columns

#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "config/table_data.h"
#include "foundation/serialize/serialize_binary.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace TableIO {

using Rw::Serialize::RwBinaryReader;
using Rw::Serialize::RwBinaryWriter;
using Rw::Serialize::SerializeBinary;
using Rw::Serialize::SerializeException;

inline constexpr std::uint8_t kTagVector2 = 0x5E;
inline constexpr std::uint8_t kTagVector3 = 0x5F;

inline bool IsPrimitiveTag(std::uint8_t tag) {
    return tag >= SerializeBinary::kTagFirstPrimitive && tag <= SerializeBinary::kTagLastPrimitive;
}

// Tag 50 (a missing value) is a null-value error, any other tag an invalid-cast error.
[[noreturn]] void ThrowBadVectorTag(std::uint8_t expected, std::uint8_t found, std::size_t offset);
[[noreturn]] void ThrowNotARecord(std::string_view record, std::uint8_t tag, std::size_t offset);

[[noreturn]] void ThrowWrongRecord(std::string_view expected, std::string_view found);

// A row handed over as a plain record, as the class X; a row of another class is an invalid-cast
// error, before anything is written.
template <class X>
const X& RecordAs(const TableData& row) {
    if (&row.GetRecordInfo() != &X::RecordInfo())
        ThrowWrongRecord(X::RecordInfo().name, row.GetRecordInfo().name);
    return static_cast<const X&>(row);
}

template <class T>
struct IsNestedPtr : std::false_type {};
template <class N>
struct IsNestedPtr<std::unique_ptr<N>> : std::is_base_of<TableData, N> {};
template <class T>
struct IsVectorOf : std::false_type {};
template <class E>
struct IsVectorOf<std::vector<E>> : std::true_type {};

// The fewest bytes one encoded value of T takes (what a count is checked against).
template <class T>
constexpr std::size_t MinBytes() {
    if constexpr (std::is_same_v<T, bool>)
        return 1;
    else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>)
        return sizeof(T);
    else if constexpr (std::is_same_v<T, engine::Vector2>)
        return 9;
    else if constexpr (std::is_same_v<T, engine::Vector3>)
        return 13;
    else if constexpr (IsVectorOf<T>::value)
        return 4;
    else
        return 1;  // strings and nested records: at least their marker
}

template <class T>
void Read(RwBinaryReader& r, T& out);
template <class T>
void Write(RwBinaryWriter& w, const T& v);

template <class E>
void ReadArray(RwBinaryReader& r, std::vector<E>& out) {
    std::uint32_t n = r.ReadUInt32();
    out.clear();
    if (n == 0) return;
    std::size_t reserve = r.CheckCount(n, MinBytes<E>());
    if constexpr ((std::is_arithmetic_v<E> || std::is_enum_v<E>)&&!std::is_same_v<E, bool>) {
        if (reserve == n) {  // the bytes are known to be there: one copy
            out.resize(n);
            r.ReadBytes(reinterpret_cast<std::uint8_t*>(out.data()), std::size_t{n} * sizeof(E));
            return;
        }
    }
    out.reserve(reserve);
    for (std::uint32_t i = 0; i < n; ++i)
        Read(r, out.emplace_back());
}

template <class T>
void Read(RwBinaryReader& r, T& out) {
    if constexpr (std::is_same_v<T, std::int32_t>) {
        out = r.ReadInt32();
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        out = r.ReadInt64();
    } else if constexpr (std::is_same_v<T, float>) {
        out = r.ReadSingle();
    } else if constexpr (std::is_same_v<T, double>) {
        out = r.ReadDouble();
    } else if constexpr (std::is_same_v<T, bool>) {
        out = r.ReadBoolean();
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(sizeof(T) == 4, "enumerations are stored as int32");
        out = static_cast<T>(r.ReadInt32());
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = r.ReadString();
    } else if constexpr (std::is_same_v<T, engine::Vector2>) {
        std::size_t at = r.Offset();
        std::uint8_t tag = r.ReadByte();
        if (tag != kTagVector2) ThrowBadVectorTag(kTagVector2, tag, at);
        out = SerializeBinary::ReadVector2(r);
    } else if constexpr (std::is_same_v<T, engine::Vector3>) {
        std::size_t at = r.Offset();
        std::uint8_t tag = r.ReadByte();
        if (tag != kTagVector3) ThrowBadVectorTag(kTagVector3, tag, at);
        out = SerializeBinary::ReadVector3(r);
    } else if constexpr (IsVectorOf<T>::value) {
        ReadArray(r, out);
    } else if constexpr (IsNestedPtr<T>::value) {
        using N = typename T::element_type;
        std::size_t at = r.Offset();
        std::uint8_t tag = r.ReadByte();
        if (tag == SerializeBinary::kTagNull) {
            out.reset();
        } else {
            if (IsPrimitiveTag(tag)) ThrowNotARecord(N::RecordInfo().name, tag, at);
            out = N::Reader(r);
        }
    } else {
        static_assert(sizeof(T) == 0, "not a column type");
    }
}

template <class T>
void Write(RwBinaryWriter& w, const T& v) {
    if constexpr (std::is_same_v<T, std::int32_t>) {
        w.WriteInt32(v);
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        w.WriteInt64(v);
    } else if constexpr (std::is_same_v<T, float>) {
        w.WriteSingle(v);
    } else if constexpr (std::is_same_v<T, double>) {
        w.WriteDouble(v);
    } else if constexpr (std::is_same_v<T, bool>) {
        w.WriteBoolean(v);
    } else if constexpr (std::is_enum_v<T>) {
        w.WriteInt32(static_cast<std::int32_t>(v));
    } else if constexpr (std::is_same_v<T, std::string>) {
        w.WriteString(v);
    } else if constexpr (std::is_same_v<T, engine::Vector2>) {
        w.WriteByte(kTagVector2);
        SerializeBinary::WriteVector2(w, v);
    } else if constexpr (std::is_same_v<T, engine::Vector3>) {
        w.WriteByte(kTagVector3);
        SerializeBinary::WriteVector3(w, v);
    } else if constexpr (IsVectorOf<T>::value) {
        using E = typename T::value_type;
        w.WriteUInt32(static_cast<std::uint32_t>(v.size()));
        if constexpr ((std::is_arithmetic_v<E> || std::is_enum_v<E>)&&!std::is_same_v<E, bool>) {
            w.WriteBytes({reinterpret_cast<const std::uint8_t*>(v.data()), v.size() * sizeof(E)});
        } else {
            for (const auto& e : v)
                Write(w, e);
        }
    } else if constexpr (IsNestedPtr<T>::value) {
        using N = typename T::element_type;
        if (!v) {
            w.WriteByte(SerializeBinary::kTagNull);
        } else {
            w.WriteByte(SerializeBinary::kTagObject);
            N::Writer(w, *v);
        }
    } else {
        static_assert(sizeof(T) == 0, "not a column type");
    }
}

// Adds the column to a failure inside a record's columns (the generated readers call it).
[[noreturn]] void RethrowInColumn(const SerializeException& e, std::string_view column);

// Adds the table and row to a failure inside a table file; "Stream Not End" stays as it is.
[[noreturn]] void RethrowInTable(const SerializeException& e, std::string_view table, std::int64_t row);

// Reads a whole table file into `rows` (a null list leaves it empty and sets `rowsNull`). The end
// byte is checked only when bytes remain after the rows.
template <class X>
void ReadTableFile(std::span<const std::uint8_t> bytes, std::vector<std::unique_ptr<X>>& rows,
                   bool& rowsNull) {
    RwBinaryReader r(bytes);
    std::int64_t row = -1;
    try {
        std::size_t at = r.Offset();
        std::uint8_t tag = r.ReadByte();
        if (tag == SerializeBinary::kTagNull) {
            rowsNull = true;
        } else {
            if (IsPrimitiveTag(tag)) ThrowNotARecord("list", tag, at);
            std::int32_t n = r.ReadInt32();
            if (n < 0) {
                rowsNull = true;
            } else {
                rows.reserve(r.CheckCount(n, 1));
                for (row = 0; row < n; ++row) {
                    at = r.Offset();
                    tag = r.ReadByte();
                    if (tag == SerializeBinary::kTagNull) {
                        rows.emplace_back();
                        continue;
                    }
                    if (IsPrimitiveTag(tag)) ThrowNotARecord(X::RecordInfo().name, tag, at);
                    rows.push_back(X::Reader(r));
                }
                row = -1;
            }
        }
        SerializeBinary::CheckEnd(r);
    } catch (const SerializeException& e) {
        rows.clear();
        RethrowInTable(e, X::RecordInfo().name, row);
    }
}

// The table file of `rows`: 51, the row count (-1 for a null list), per row 50 or 51 and the
// row's Writer, then 1E.
std::vector<std::uint8_t> WriteTableFile(const TableRecordInfo& info, std::span<const TableData* const> rows,
                                         bool rowsNull = false);
std::vector<std::uint8_t> WriteTableFile(const TableDataBase& table);

}  // namespace TableIO
