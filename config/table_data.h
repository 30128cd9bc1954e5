#pragma once
// Bases of the config records and tables. Record and table classes are generated from the schema
// files (config/schema/); each record class carries its columns, a static Reader and Writer and
// a description of its columns (TableRecordInfo) that generic code — the table compiler, the JSON
// export, DepthClone — works through.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "config/table_id.h"
#include "foundation/serialize/rw_binary_reader.h"
#include "foundation/serialize/rw_binary_writer.h"

class TableData;

namespace Rw::Reflection {
template <class T>
class TypeBuilder;
}  // namespace Rw::Reflection

// What every column of one C++ type does with its field: one of these a field type
// (config/table_column_codec.h), shared by all the columns of that type.
struct TableColumnCodec {
    nlohmann::json (*get)(const void* field);
    void (*set)(void* field, const nlohmann::json& value);
    void (*read)(Rw::Serialize::RwBinaryReader& reader, void* field);
    void (*write)(Rw::Serialize::RwBinaryWriter& writer, const void* field);
};

// One column of a record: its name as the files and scripts know it, its type word, and its value
// as JSON (the record's default is taken where a JSON object leaves the column out). A column is a
// row of data, not code: its type's codec and where its field lies in the record.
struct TableColumnInfo {
    std::string_view name;
    std::string_view type;
    const TableColumnCodec* codec;
    void* (*field)(TableData& record);

    nlohmann::json get(const TableData& record) const;
    // Throws TableJsonError when the value has the wrong type or is out of range.
    void set(TableData& record, const nlohmann::json& value) const;
    // The column's own bytes, exactly as the record's Reader and Writer read and write them.
    void read(Rw::Serialize::RwBinaryReader& reader, TableData& record) const;
    void write(Rw::Serialize::RwBinaryWriter& writer, const TableData& record) const;
};

struct TableRecordInfo {
    std::string_view name;  // the record class's own name (a table name or a nested record)
    std::span<const TableColumnInfo> columns;
    std::unique_ptr<TableData> (*create)();
    // The columns after the row marker, as the class's Reader reads them.
    std::unique_ptr<TableData> (*read)(Rw::Serialize::RwBinaryReader& reader);
    void (*write)(Rw::Serialize::RwBinaryWriter& writer, const TableData& record);

    const TableColumnInfo* FindColumn(std::string_view columnName) const;
};

class TableData {
public:
    virtual ~TableData() = default;

    // The description of the row's own class.
    virtual const TableRecordInfo& GetRecordInfo() const = 0;

    // An independent copy made through the row's byte form: 51, the row's Writer, 1E, read back
    // with the Reader of the row's own class. Failures of the write or the read are passed on.
    std::unique_ptr<TableData> DepthClone() const;
    template <class T>
    std::unique_ptr<T> DepthCloneAs() const {
        return std::unique_ptr<T>(static_cast<T*>(DepthClone().release()));
    }

    static void Reflect(Rw::Reflection::TypeBuilder<TableData>& t);

    // A process-wide id of this row object, never reused: caches keyed by it can't mistake a new row
    // for a freed one that had the same address. Copies get ids of their own.
    std::uint64_t RowUid() const { return m_rowUid; }

protected:
    TableData() : m_rowUid(NextRowUid()) {}
    TableData(const TableData&) : m_rowUid(NextRowUid()) {}
    TableData(TableData&&) noexcept : m_rowUid(NextRowUid()) {}
    TableData& operator=(const TableData&) { return *this; }
    TableData& operator=(TableData&&) noexcept { return *this; }

private:
    static std::uint64_t NextRowUid();
    std::uint64_t m_rowUid;
};

// Base of every table class <name>Serialize, whose one list field m<name>s holds the rows.
class TableDataBase {
public:
    TableDataBase() = default;
    virtual ~TableDataBase() = default;
    TableDataBase(const TableDataBase&) = delete;
    TableDataBase& operator=(const TableDataBase&) = delete;

    virtual void InitDataBase() {}

    // Generic access to the rows of the list field (a null row is a null pointer).
    virtual std::size_t RowCount() const = 0;
    virtual const TableData* RowAt(std::size_t index) const = 0;
    virtual const TableRecordInfo& RowInfo() const = 0;
    // The address of the list field: a std::vector<std::unique_ptr<R>> of the record class R that
    // RowInfo() names, for code that knows R by name only (null: no such list).
    virtual void* RowListAddress() { return nullptr; }

    TableID table{};
    std::vector<std::unique_ptr<TableData>> Data;
    std::vector<std::int32_t> Ids;
    // The file held a null list (list marker 50 or a negative row count); the row list is empty.
    bool rowsNull = false;
};

// The user data of a table requested over the web path.
class TablePath {
public:
    TablePath(std::string name, std::string path) : name(std::move(name)), path(std::move(path)) {}

    std::string name;
    std::string path;
};
