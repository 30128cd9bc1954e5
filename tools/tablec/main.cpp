// tablec: config rows as JSON -> table files.
//   tablec --table hero --in hero.json --out heroSerialize.bytes
//   tablec --all --in-dir demo/tables --out-dir build/demo/Assets/Art/TableAsset

#include <exception>
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "tools/tablec/table_compiler.h"

// --all selects the folder mode, otherwise one table is compiled. No option is marked required,
// because which ones are needed depends on the mode; each branch checks its own.
int main(int argc, char** argv) {
    CLI::App app{
        "Compiles config rows written as JSON (an array of objects keyed by column name) into table files."};
    std::string table, in, out, inDir, outDir;
    bool all = false;
    app.add_option("--table", table, "table name (its schema decides the columns)");
    app.add_option("--in", in, "rows of one table as JSON");
    app.add_option("--out", out, "the table file to write");
    app.add_flag("--all", all, "compile every <name>.json of --in-dir into --out-dir/<name>Serialize.bytes");
    app.add_option("--in-dir", inDir, "folder of <name>.json files (with --all)");
    app.add_option("--out-dir", outDir, "output folder (with --all)");
    // Returns from main on --help or a parse error.
    CLI11_PARSE(app, argc, argv);

    try {
        if (all) {
            if (inDir.empty() || outDir.empty())
                throw std::runtime_error("--all needs --in-dir and --out-dir");
            // A folder without .json files gives 0 and still counts as success.
            int n = TableCompiler::CompileAll(inDir, outDir);
            std::cout << "tablec: " << n << " tables written to " << outDir << "\n";
        } else {
            if (table.empty() || in.empty() || out.empty())
                throw std::runtime_error(
                    "give --table, --in and --out (or --all with --in-dir and --out-dir)");
            // Compile runs to its end before WriteFile is entered, so a bad source leaves an
            // existing output file alone.
            TableCompiler::WriteFile(out, TableCompiler::Compile(table, in));
        }
    } catch (const std::exception& e) {
        // Failures of both modes end here as one line on stderr and exit code 1.
        std::cerr << "tablec: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
