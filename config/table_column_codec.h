#pragma once
// The codec of a column's C++ type (TableColumnCodec): the JSON and byte forms of one field,
// instantiated once for each field type rather than once for each column. The generated record
// sources describe a column as a row (name, type word, codec, field accessor); the commonest field
// types are instantiated once in config (table_column_codec.cpp).

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/table_data.h"
#include "config/table_io.h"
#include "config/table_json.h"

template <class T>
struct TableColumnCodecOf {
    static nlohmann::json Get(const void* field);
    static void Set(void* field, const nlohmann::json& value);
    static void Read(Rw::Serialize::RwBinaryReader& reader, void* field);
    static void Write(Rw::Serialize::RwBinaryWriter& writer, const void* field);
    static constexpr TableColumnCodec kCodec{&Get, &Set, &Read, &Write};
};

// Out of the class, so that the extern instantiations below keep them out of every unit.
template <class T>
nlohmann::json TableColumnCodecOf<T>::Get(const void* field) {
    return TableJson::Get(*static_cast<const T*>(field));
}
template <class T>
void TableColumnCodecOf<T>::Set(void* field, const nlohmann::json& value) {
    TableJson::Set(*static_cast<T*>(field), value);
}
template <class T>
void TableColumnCodecOf<T>::Read(Rw::Serialize::RwBinaryReader& reader, void* field) {
    TableIO::Read(reader, *static_cast<T*>(field));
}
template <class T>
void TableColumnCodecOf<T>::Write(Rw::Serialize::RwBinaryWriter& writer, const void* field) {
    TableIO::Write(writer, *static_cast<const T*>(field));
}

extern template struct TableColumnCodecOf<std::int32_t>;
extern template struct TableColumnCodecOf<std::int64_t>;
extern template struct TableColumnCodecOf<float>;
extern template struct TableColumnCodecOf<double>;
extern template struct TableColumnCodecOf<bool>;
extern template struct TableColumnCodecOf<std::string>;
extern template struct TableColumnCodecOf<std::vector<std::int32_t>>;
extern template struct TableColumnCodecOf<std::vector<std::vector<std::int32_t>>>;
extern template struct TableColumnCodecOf<std::vector<std::string>>;
