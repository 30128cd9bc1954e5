/*
 * Encodes JSON rows as table bytes and reads them back before they may reach the disk. Compile
 * finds the table's descriptor, parses the source, encodes it, decodes the result and checks
 * unique keys on the decoded rows; it writes nothing itself. WriteFile puts finished bytes in
 * place through a temporary file. CompileAll takes a folder through Compile completely before its
 * first WriteFile.
 */
#include "tools/tablec/table_compiler.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

#include "config/generated/table_registry.h"
#include "config/table_json.h"
#include "foundation/serialize/serialize_exception.h"

namespace TableCompiler {

namespace {

// The parser knows only the text, so its errors are thrown again with the file's path in front.
nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot be opened");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Not only parse errors: a number too large for a double is an out_of_range.
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

// Tables whose readers index the rows by one column and fail on a repeated key: a source that
// repeats one is invalid data.
struct UniqueKey {
    std::string_view table;
    std::string_view column;
};
// Names must match the schema: an unknown column raises a logic_error in CheckUniqueKey, as a
// mistake in this list and not in the data.
constexpr UniqueKey kUniqueKeys[] = {
    {"constant", "name"},
    {"languageTable", "Id"},
};

// Checks the rows as read back, so a column left out counts with its default value.
void CheckUniqueKey(const TableDataBase& table, std::string_view column,
                    const std::filesystem::path& rowsFile) {
    const TableColumnInfo* info = table.RowInfo().FindColumn(column);
    if (!info)
        throw std::logic_error("no column " + std::string(column) + " in " +
                               std::string(table.RowInfo().name));
    // Maps each key to the row that first held it. Using json as the key type lets one map serve
    // columns of any type, since json values have an ordering.
    std::map<nlohmann::json, std::size_t> firstRow;
    for (std::size_t i = 0; i < table.RowCount(); ++i) {
        const TableData* row = table.RowAt(i);
        if (!row) continue;
        // emplace leaves an existing entry alone, so the message can name the earlier row: with
        // keys 5, 7, 5 the third row is reported as row 2 repeating row 0.
        auto [it, fresh] = firstRow.emplace(info->get(*row), i);
        if (!fresh)
            throw std::runtime_error(rowsFile.string() + ": row " + std::to_string(i) + ", column \"" +
                                     std::string(column) + "\": " + it->first.dump() + " repeats row " +
                                     std::to_string(it->second) + " (" + std::string(table.RowInfo().name) +
                                     " needs each " + std::string(column) + " once)");
    }
}

}  // namespace

std::vector<std::uint8_t> Compile(const std::string& table, const std::filesystem::path& rowsFile) {
    const TableDescriptor* d = FindTable(table);
    if (!d) throw std::runtime_error(rowsFile.string() + ": the table '" + table + "' has no schema");
    nlohmann::json rows = ReadJson(rowsFile);
    std::vector<std::uint8_t> bytes;
    try {
        // The path is handed along for use in error messages, so the handler below passes the text
        // on without adding it.
        bytes = d->WriteJsonRows(rows, rowsFile.string());
    } catch (const TableJsonError& e) {
        throw std::runtime_error(e.what());
    }
    // What we wrote must read back through the table's own Reader.
    std::unique_ptr<TableDataBase> readBack;
    try {
        readBack = d->Read(bytes);
    } catch (const Rw::Serialize::SerializeException& e) {
        throw std::runtime_error(rowsFile.string() + ": the written table does not read back: " + e.what());
    }
    for (const UniqueKey& key : kUniqueKeys)
        if (key.table == table) CheckUniqueKey(*readBack, key.column, rowsFile);
    return bytes;
}

void WriteFile(const std::filesystem::path& out, const std::vector<std::uint8_t>& bytes) {
    // A bare file name has no parent, and there is no folder to create.
    if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path());
    std::filesystem::path tmp = out;
    // Appends to the file name, as in heroSerialize.bytes.tmp, so the temporary file sits beside
    // its target and the rename stays within one folder.
    tmp += ".tmp";
    {
        // The inner scope closes the stream before the rename; Windows may refuse to rename a file
        // that is still open.
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!f) throw std::runtime_error(out.string() + ": cannot be written");
    }
    std::filesystem::rename(tmp, out);
}

int CompileAll(const std::filesystem::path& inDir, const std::filesystem::path& outDir) {
    if (!std::filesystem::is_directory(inDir)) throw std::runtime_error(inDir.string() + ": not a folder");
    std::vector<std::filesystem::path> files;
    // Subfolders are not searched.
    for (const auto& entry : std::filesystem::directory_iterator(inDir))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // A fixed order means that, of several bad sources, the same one is reported each time.
    std::sort(files.begin(), files.end());
    // All compile before any is written: one bad source leaves the folder as it was.
    std::vector<std::vector<std::uint8_t>> compiled;
    for (const auto& file : files)
        compiled.push_back(Compile(file.stem().string(), file));
    // compiled[i] belongs to files[i]. The stem serves twice: as the table name for Compile and as
    // the start of the output name.
    for (std::size_t i = 0; i < files.size(); ++i)
        WriteFile(outDir / (files[i].stem().string() + "Serialize.bytes"), compiled[i]);
    return static_cast<int>(files.size());
}

}  // namespace TableCompiler
