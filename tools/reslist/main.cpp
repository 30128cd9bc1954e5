// reslist: writes the resource list of an asset root with the SHA-256 of every listed script, or
// (with --version-list) the hot update's version list of a folder with the groups of its files.
//   reslist --root demo --out build/dev/demo/ResourceList.json
//   reslist --version-list --root build/dev/demo/server/update --groups demo/server/groups.json
//           --resource-version 2 --out build/dev/demo/server/update/GafrexVersion.dat
//           --version-file build/dev/demo/server/update/version.json --prefix "{server}/update/"

#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/resource/resource_list.h"
#include "platform/resource/version_list.h"
#include "script/script_digests.h"

namespace {

// groups.json: {"Group": ["path prefix", ...], ...}; a file is in every group one of whose
// prefixes starts its path (relative, "/" separators).
engine::VersionList VersionListOf(const std::filesystem::path& root, const std::string& groupsFile,
                                  std::int32_t version, const std::filesystem::path& out) {
    // A missing or malformed groups file ends the run here, before the folder is walked and before
    // WriteVersionList opens its output. The parser reports bad JSON by throwing, like the
    // explicit checks.
    std::ifstream groupsIn(groupsFile, std::ios::binary);
    if (!groupsIn) throw std::runtime_error("cannot read " + groupsFile);
    const nlohmann::json groups = nlohmann::json::parse(groupsIn);
    // An empty object passes: the files are then listed with no group at all.
    if (!groups.is_object()) throw std::runtime_error(groupsFile + ": not an object of groups");
    std::vector<std::string> names;
    // The walk enters subfolders and keeps regular files only. The output is left out because it
    // may lie inside the root, where the list of an earlier run would otherwise describe itself in
    // the new one. Both paths are made absolute first, since one may be given relative and the
    // other not. version.json is matched by bare file name, so it is skipped at any depth.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file() &&
            std::filesystem::absolute(entry.path()) != std::filesystem::absolute(out) &&
            entry.path().filename() != "version.json")
            names.push_back(std::filesystem::relative(entry.path(), root).generic_string());
    // Directory iteration has no specified order; sorting gives the same entry order for the same
    // set of files.
    std::sort(names.begin(), names.end());
    engine::VersionList list;
    list.internalResourceVersion = version;
    for (const std::string& name : names) {
        std::vector<std::string> in;
        // Groups come in key order, because nlohmann::json keeps object keys sorted. With {"Base":
        // ["a/"], "Extra": ["a/b"]} the file a/b.txt gets Base, then Extra, while c.txt matches
        // neither and is still listed, with an empty group list.
        for (const auto& [group, prefixes] : groups.items()) {
            if (!prefixes.is_array()) throw std::runtime_error(groupsFile + ": " + group + " is not a list");
            // rfind from position 0 can match only at the start, so this is a starts-with test. It
            // compares characters, not folders: "ui" also takes in "ui_old/x", and "ui/" does not.
            // Entries that are not strings are passed over.
            for (const auto& prefix : prefixes)
                if (prefix.is_string() && name.rfind(prefix.get<std::string>(), 0) == 0) {
                    in.push_back(group);
                    // One match is enough; going on would add the group twice for a file that two
                    // of its prefixes fit.
                    break;
                }
        }
        std::ifstream file(root / name, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                              std::istreambuf_iterator<char>()};
        // `in` can be moved from because each file starts with a fresh vector.
        list.entries.push_back(engine::VersionList::Describe(name, std::move(in), bytes));
    }
    return list;
}

// The resource version file that names the list: its version, where updates come from, and the
// list's length and CRC-32 (plain and compressed alike: our lists travel uncompressed).
std::string VersionFileOf(const std::vector<std::uint8_t>& list, std::int32_t version,
                          const std::string& prefix, const std::string& zipPrefix) {
    // `list` has to be the exact bytes written to disk, since the length and hash stored here
    // describe them. The length is a signed 32-bit number, which bounds the list below 2 GiB.
    const auto length = static_cast<std::int32_t>(list.size());
    const auto hash = engine::VersionList::HashCode(list);
    // ordered_json writes the keys in the order they are assigned below; the plain json type would
    // sort them.
    nlohmann::ordered_json file;
    file["ForceUpdateGame"] = false;
    file["LatestGameVersion"] = "1.0.0";
    file["InternalGameVersion"] = 1;
    file["InternalResourceVersion"] = version;
    file["UpdatePrefixUri"] = prefix;
    file["VersionListLength"] = length;
    file["VersionListHashCode"] = hash;
    file["VersionListCompressedLength"] = length;
    file["VersionListCompressedHashCode"] = hash;
    file["ZipPrefixUri"] = zipPrefix;
    file["InitialPatchSize"] = "";
    return file.dump(1) + "\n";
}

// Returns the exit code of the process: 0, or 1 after printing the reason. The list is written
// first and the version file second, so a list that cannot be written stops the run before the
// version file is touched.
int WriteVersionList(const std::string& root, const std::string& groups, std::int32_t version,
                     const std::string& out, const std::string& versionFile, const std::string& prefix,
                     const std::string& zipPrefix) {
    try {
        // The whole list is built in memory before the output is opened with trunc, so a failure
        // while reading leaves an earlier list as it was.
        const auto bytes = VersionListOf(root, groups, version, out).Write();
        std::ofstream file(out, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Streams do not throw by default. A failed open or write leaves the stream in a failed
        // state that flush does not clear, so this one test covers opening, writing and flushing.
        if (!file.flush()) throw std::runtime_error("cannot write " + out);
        // An empty name means --version-file was not given; --prefix and --zip-prefix then have no
        // effect.
        if (!versionFile.empty()) {
            std::ofstream text(versionFile, std::ios::binary | std::ios::trunc);
            text << VersionFileOf(bytes, version, prefix, zipPrefix);
            if (!text.flush()) throw std::runtime_error("cannot write " + versionFile);
        }
    } catch (const std::exception& e) {
        std::cerr << "reslist: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

// Both modes share --root and --out. With --version-list the work goes to WriteVersionList;
// otherwise the root's resource list is read, given its script digests and written out as JSON.
int main(int argc, char** argv) {
    CLI::App app{
        "Writes an asset root's resource list (its ResourceList.json, if any) with the SHA-256 of "
        "every script its script list names."};
    // Used only without --version-list; the value set here stands when --scripts is not given.
    std::string root, out, scripts = "Assets/Configs/LuaPath.txt";
    app.add_option("--root", root, "the asset root")->required();
    app.add_option("--out", out, "the resource list to write")->required();
    app.add_option("--scripts", scripts, "the script list, as an asset path of the root");
    bool versionList = false;
    std::string groups;
    std::int32_t version = 0;
    app.add_flag("--version-list", versionList, "write the hot update's version list of the root instead");
    app.add_option("--groups", groups, "with --version-list: the groups file (group -> path prefixes)");
    app.add_option("--resource-version", version, "with --version-list: its InternalResourceVersion");
    std::string versionFile, prefix, zipPrefix;
    app.add_option("--version-file", versionFile,
                   "with --version-list: also write the resource version file");
    app.add_option("--prefix", prefix, "with --version-file: its UpdatePrefixUri");
    app.add_option("--zip-prefix", zipPrefix,
                   "with --version-file: its ZipPrefixUri (where update packs are)");
    // The options are bound to the variables above and filled in here, so their initial values are
    // the defaults. On --help or a bad command line the macro returns from main with CLI11's exit
    // code.
    CLI11_PARSE(app, argc, argv);
    if (versionList) return WriteVersionList(root, groups, version, out, versionFile, prefix, zipPrefix);

    try {
        // The list comes first because the script list is then read through it.
        engine::ResourceList list = engine::ResourceList::Read(root);
        const auto bytes = list.ReadAsset(root, scripts);
        // The view only borrows `bytes`, so that buffer must outlive the call; keep it a named
        // local.
        AddScriptDigests(list, root,
                         std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        // The JSON is complete before the output is truncated. That order matters when --out is
        // the root's own ResourceList.json, which has been read by then.
        const std::string json = list.ToJson();
        std::ofstream file(out, std::ios::binary | std::ios::trunc);
        file << json;
        if (!file.flush()) throw std::runtime_error("cannot write " + out);
    } catch (const std::exception& e) {
        std::cerr << "reslist: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
