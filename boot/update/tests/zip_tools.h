#pragma once
// Zips made by the real tools for the update tests: Python's zipfile (any entry name, stored or
// deflated) and Info-ZIP's zip; unzip as the oracle of what an archive holds.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace ziptest {

// Standard output of a shell command; empty when it failed to start.
inline std::string Shell(const std::string& command, int* status = nullptr) {
    std::string out;
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return out;
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, p)) > 0;)
        out.append(chunk, n);
    const int rc = ::pclose(p);
    if (status) *status = rc;
    return out;
}

// A zip by Python's zipfile: entries (name, bytes) in order, names as given (a name ending in "/"
// is a folder).
inline void PythonZip(const std::filesystem::path& zip,
                      const std::vector<std::pair<std::string, std::string>>& entries, bool deflate = true) {
    nlohmann::json list = nlohmann::json::array();
    static constexpr char kHex[] = "0123456789abcdef";
    for (const auto& [name, bytes] : entries) {
        std::string hex;
        for (unsigned char c : bytes) {
            hex += kHex[c >> 4];
            hex += kHex[c & 15];
        }
        list.push_back({name, hex});
    }
    std::filesystem::create_directories(zip.parent_path());
    const auto json = zip.string() + ".json";
    std::ofstream(json) << list.dump();
    Shell(std::string("python3 -c \"import sys, json, zipfile\n"
                      "z = zipfile.ZipFile(sys.argv[1], 'w', zipfile.") +
          (deflate ? "ZIP_DEFLATED" : "ZIP_STORED") +
          ")\nfor n, h in json.load(open(sys.argv[2])): z.writestr(zipfile.ZipInfo(n), bytes.fromhex(h))\n"
          "z.close()\" '" +
          zip.string() + "' '" + json + "'");
}

inline std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace ziptest
