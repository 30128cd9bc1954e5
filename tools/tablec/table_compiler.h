#pragma once
// Compiles config rows written as JSON (an array of objects keyed by column name) into the table
// file of their table. Failures throw std::runtime_error naming the file, and for a bad row its
// 0-based index and the column.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace TableCompiler {

// Refuses a source that repeats a key its table must hold once (a constant name, a language text
// id), naming both rows.
std::vector<std::uint8_t> Compile(const std::string& table, const std::filesystem::path& rowsFile);

// Writes through a temporary file, so a failed run leaves no half-written table behind.
void WriteFile(const std::filesystem::path& out, const std::vector<std::uint8_t>& bytes);

// Every <name>.json of `inDir` into `outDir`/<name>Serialize.bytes, none written unless all compile;
// returns the number of tables.
int CompileAll(const std::filesystem::path& inDir, const std::filesystem::path& outDir);

}  // namespace TableCompiler
