// mapdb: the world-map database and terrain grid files, from JSON and back to text.
//   mapdb build demo/worldmap/mapdb.json worldmap_clientdatas_v1.bytes
//   mapdb grid demo/worldmap/grid.json gridInfo.txt
//   mapdb dump worldmap_clientdatas_v1.bytes [--records]

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "tools/mapdb/map_json.h"
#include "worldmap/core/db/map_data.h"

namespace {

// A syntax error is rethrown with the path in front, since the parser sees only a stream and
// cannot name the file.
nlohmann::json ReadJsonFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot open " + path);
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
}

// Written beside the target and renamed over it: a failed run leaves no partial file.
void WriteWhole(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const std::string temp = path + ".part";
    {
        // The inner block closes the stream before the rename. A failed open is caught by the same
        // test as a failed write, because the stream stays in its failed state.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + path);
    }
    std::filesystem::rename(temp, path);
}

// Prints the table's name and count, then, with records set, one line a record in the table's own
// iteration order. The pointer is used unchecked, so the table must exist.
template <class Table>
void DumpTable(std::string_view name, const std::unique_ptr<Table>& table, bool records) {
    std::cout << name << " " << table->Count() << "\n";
    if (!records) return;
    for (const auto& entry : *table) {
        // Chosen at compile time: a record type without ToString must have id and Color to build
        // here. The int casts matter because a byte-sized value would be streamed as a character,
        // 65 as "A".
        if constexpr (requires { entry.second.ToString(); })
            std::cout << "  " << entry.second.ToString() << "\n";
        else
            std::cout << "  {\"id\":" << int(entry.second.id) << ",\"Color\":[" << int(entry.second.Color.r)
                      << "," << int(entry.second.Color.g) << "," << int(entry.second.Color.b) << ","
                      << int(entry.second.Color.a) << "]}\n";
    }
}

int Dump(const std::string& file, bool records) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + file);
    // The extra parentheses round the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    Game::DB::map_data data;
    data.ReadDatasNow(bytes);
    DumpTable("slots", data.slots, records);
    DumpTable("obstacles", data.obstacles, records);
    DumpTable("roads", data.roads, records);
    DumpTable("blocks", data.blocks, records);
    DumpTable("areaColors", data.areaColors, records);
    DumpTable("visions", data.visions, records);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Writes and reads the world-map database and terrain grid files."};
    // Exactly one subcommand must be given, which is why build and grid can share src and out.
    app.require_subcommand(1);
    std::string src, out, file;
    bool records = false;
    auto* build = app.add_subcommand("build", "database JSON -> the database file");
    build->add_option("SRC", src, "tables as JSON")->required();
    build->add_option("OUT", out, "the database file to write")->required();
    auto* grid = app.add_subcommand("grid", "terrain grid JSON -> the grid file");
    grid->add_option("SRC", src, "grid as JSON")->required();
    grid->add_option("OUT", out, "the grid file to write")->required();
    auto* dump = app.add_subcommand("dump", "the tables of a database file");
    dump->add_option("FILE", file, "a database file")->required();
    dump->add_flag("--records", records, "every record as JSON, one a line");
    // On a bad command line or a help request this macro returns from main with the library's exit
    // code, so nothing below runs.
    CLI11_PARSE(app, argc, argv);

    try {
        // The argument is built completely in memory before WriteWhole starts, so bad JSON throws
        // while an existing output file is still untouched.
        if (*build) WriteWhole(out, mapdb::BuildDatabase(ReadJsonFile(src)));
        if (*grid) WriteWhole(out, mapdb::BuildGrid(ReadJsonFile(src)));
        if (*dump) return Dump(file, records);
    } catch (const std::exception& e) {
        // Errors from reading, building, writing and dumping all end here as one line on the error
        // stream and exit code 1.
        std::cerr << "mapdb: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
