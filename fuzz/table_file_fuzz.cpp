// Table files of every table with a schema (the generated registry, so a table added later is
// covered without a change here): TableMgr's load and the web path's read. The first byte picks
// the table. Only SerializeException may come out, and from TableMgr's load the
// std::invalid_argument of a DataManager hook given a null row list; the rows read, written back
// as JSON rows and compiled again, read as the same rows.
#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "config/generated/table_registry.h"
#include "config/table_mgr.h"
#include "foundation/serialize/serialize_exception.h"
#include "fuzz/fuzz_common.h"
#include "fuzz/table_rows.h"
#include "platform/io/text_asset.h"

namespace {

using Rw::Serialize::SerializeException;

// NaN and the infinities have no JSON form: such rows are not written back.
bool HasNonFinite(const nlohmann::json& j) {
    if (j.is_number_float()) return !std::isfinite(j.get<double>());
    if (j.is_structured())
        for (const auto& e : j)
            if (HasNonFinite(e)) return true;
    return false;
}

void CheckRoundTrip(const TableDescriptor& table, const TableDataBase& read) {
    const nlohmann::json rows = fuzz::TableRows(read);
    if (HasNonFinite(rows)) return;
    std::vector<std::uint8_t> again;
    try {
        again = table.WriteJsonRows(rows, "fuzz");
    } catch (const TableJsonError& e) {
        fuzz::Fail(std::string("rows read from a table file do not write back: ") + e.what());
    }
    if (fuzz::TableRows(*table.Read(again)) != rows)
        fuzz::Fail("a table file's rows do not read back the same");
}

void Seeds(const fuzz::AddSeed& add) {
    const auto tables = AllTables();
    const std::filesystem::path folder =
        std::filesystem::path(fuzz::BinaryDir()) / "demo/Assets/Art/TableAsset";
    for (std::size_t i = 0; i < tables.size(); ++i) {
        std::ifstream in(folder / (std::string(tables[i].name) + "Serialize.bytes"), std::ios::binary);
        if (!in) continue;
        const fuzz::Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        add(std::string(tables[i].name), fuzz::WithSelector(static_cast<std::uint8_t>(i), bytes));
        add(std::string(tables[i].name) + "_web",
            fuzz::WithSelector(static_cast<std::uint8_t>(i + 128), bytes));
    }
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = (TableAssetSerialize::Regist(), true);
    (void)registered;
    const auto tables = AllTables();
    if (tables.empty()) return 0;
    const auto [selector, rest] = fuzz::SplitSelector(data, size);
    const TableDescriptor& table = tables[(selector & 0x7F) % tables.size()];
    const bool web = (selector & 0x80) != 0;
    std::shared_ptr<TableDataBase> read;
    try {
        if (web) {
            // What the web path does with a table that arrives whole.
            read = table.Read(rest);
            read->InitDataBase();
        } else {
            const engine::TextAsset asset(std::string(table.name), fuzz::Bytes(rest.begin(), rest.end()));
            read = TableMgr::Instance().LoadTable(asset, table.id);
        }
    } catch (const SerializeException&) {
        return 0;
    } catch (const std::invalid_argument& e) {
        if (web) throw;
        return 0;
    }
    CheckRoundTrip(table, *read);
    return 0;
}
