// tablec's JSON rows: the compiler of every table with a schema (the first byte picks the table)
// over a rows file. Failures are a std::runtime_error naming the file; a compiled table read back
// and written again as JSON rows compiles to the same bytes.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "config/generated/table_registry.h"
#include "fuzz/fuzz_common.h"
#include "fuzz/table_rows.h"
#include "tools/tablec/table_compiler.h"

namespace {

void Seeds(const fuzz::AddSeed& add) {
    const auto tables = AllTables();
    const std::filesystem::path folder = std::filesystem::path(fuzz::SourceDir()) / "demo/tables";
    for (std::size_t i = 0; i < tables.size(); ++i) {
        std::ifstream in(folder / (std::string(tables[i].name) + ".json"), std::ios::binary);
        if (!in) continue;
        const fuzz::Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        add(std::string(tables[i].name), fuzz::WithSelector(static_cast<std::uint8_t>(i), bytes));
    }
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto tables = AllTables();
    if (tables.empty()) return 0;
    const auto [selector, rest] = fuzz::SplitSelector(data, size);
    const TableDescriptor& table = tables[selector % tables.size()];
    const auto file = fuzz::ScratchFolder() / "rows.json";
    fuzz::WriteFile(file, rest);
    std::vector<std::uint8_t> bytes;
    try {
        bytes = TableCompiler::Compile(std::string(table.name), file);
    } catch (const std::runtime_error& e) {
        if (typeid(e) != typeid(std::runtime_error)) throw;  // only the compiler's own report
        return 0;
    }
    const auto read = table.Read(bytes);
    const nlohmann::json rows = fuzz::TableRows(*read);
    if (table.WriteJsonRows(rows, "again") != bytes) fuzz::Fail("compiled rows do not compile back the same");
    return 0;
}
