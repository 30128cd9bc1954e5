#pragma once
// Declarations that describe tables and their columns, for tools that build table files from
// spreadsheets; nothing in the game reads them. TableException is the table library's error.

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/base/argument_exception.h"

namespace Rw::Reflection {
struct TypeInfo;
}  // namespace Rw::Reflection

namespace VexaLib::Data {

class TableException : public std::runtime_error {
public:
    explicit TableException(const std::string& message) : std::runtime_error(message) {}
};

// The record type is a table row type.
class TableTag {};

// The spreadsheet file, sheet and folder of a table.
class ExcelAttribute {
public:
    const std::string& FileName() const { return m_fileName; }
    void SetFileName(std::string v) { m_fileName = std::move(v); }
    const std::string& SheetName() const { return m_sheetName; }
    void SetSheetName(std::string v) { m_sheetName = std::move(v); }
    const std::string& Directory() const { return m_directory; }
    void SetDirectory(std::string v) { m_directory = std::move(v); }

private:
    std::string m_fileName;
    std::string m_sheetName;
    std::string m_directory;
};

// The column name of a field. An empty name is an ArgumentNullException naming "mapName".
class NameMapAttribute {
public:
    explicit NameMapAttribute(std::string_view mapName) : m_name(mapName) {
        if (m_name.empty()) throw Rw::ArgumentNullException("mapName");
    }
    const std::string& Name() const { return m_name; }

private:
    std::string m_name;
};

// The field is not read from the table source.
class NoReadAttribute {};

// The separators that split a cell into the elements of an array field, and the element type.
// Absent separators are an ArgumentNullException naming "args".
class SplitAttribute {
public:
    explicit SplitAttribute(std::optional<std::vector<char>> args) {
        if (!args) throw Rw::ArgumentNullException("args");
        m_split = std::move(*args);
    }
    const std::vector<char>& SplitArray() const { return m_split; }
    const Rw::Reflection::TypeInfo* Type() const { return m_type; }
    void SetType(const Rw::Reflection::TypeInfo* type) { m_type = type; }

private:
    std::vector<char> m_split;
    const Rw::Reflection::TypeInfo* m_type = nullptr;
};

// The declarations on the world-map records: a TableTag on a type, or a NameMap or Split on one of
// its fields.
struct ColumnDeclaration {
    enum class Kind { TableTag, NameMap, Split };

    std::string_view recordType;  // "Game.DB.map_slot"
    std::string_view field;       // empty for a declaration on the type
    Kind kind;
    std::string_view value;  // the NameMap name, or the Split separators
};

std::span<const ColumnDeclaration> WorldMapColumnDeclarations();

}  // namespace VexaLib::Data
