#include "tools/tablec/table_compiler.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "config/generated/table_registry.h"
#include "config/table_json.h"
#include "foundation/serialize/serialize_exception.h"

namespace TableCompiler {

namespace {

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

}  // namespace

std::vector<std::uint8_t> Compile(const std::string& table, const std::filesystem::path& rowsFile) {
    const TableDescriptor* d = FindTable(table);
    if (!d) throw std::runtime_error(rowsFile.string() + ": the table '" + table + "' has no schema");
    nlohmann::json rows = ReadJson(rowsFile);
    std::vector<std::uint8_t> bytes;
    try {
        bytes = d->WriteJsonRows(rows, rowsFile.string());
    } catch (const TableJsonError& e) {
        throw std::runtime_error(e.what());
    }
    // What we wrote must read back through the table's own Reader.
    try {
        d->Read(bytes);
    } catch (const Rw::Serialize::SerializeException& e) {
        throw std::runtime_error(rowsFile.string() + ": the written table does not read back: " + e.what());
    }
    return bytes;
}

void WriteFile(const std::filesystem::path& out, const std::vector<std::uint8_t>& bytes) {
    if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path());
    std::filesystem::path tmp = out;
    tmp += ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!f) throw std::runtime_error(out.string() + ": cannot be written");
    }
    std::filesystem::rename(tmp, out);
}

int CompileAll(const std::filesystem::path& inDir, const std::filesystem::path& outDir) {
    if (!std::filesystem::is_directory(inDir)) throw std::runtime_error(inDir.string() + ": not a folder");
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(inDir))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::string name = file.stem().string();
        WriteFile(outDir / (name + "Serialize.bytes"), Compile(name, file));
    }
    return static_cast<int>(files.size());
}

}  // namespace TableCompiler
