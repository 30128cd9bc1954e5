// reslist: writes the resource list of an asset root with the SHA-256 of every listed script.
//   reslist --root demo --out build/dev/demo/ResourceList.json

#include <exception>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include <CLI/CLI.hpp>

#include "platform/resource/resource_list.h"
#include "script/script_digests.h"

int main(int argc, char** argv) {
    CLI::App app{
        "Writes an asset root's resource list (its ResourceList.json, if any) with the SHA-256 of "
        "every script its script list names."};
    std::string root, out, scripts = "Assets/Configs/LuaPath.txt";
    app.add_option("--root", root, "the asset root")->required();
    app.add_option("--out", out, "the resource list to write")->required();
    app.add_option("--scripts", scripts, "the script list, as an asset path of the root");
    CLI11_PARSE(app, argc, argv);

    try {
        engine::ResourceList list = engine::ResourceList::Read(root);
        const auto bytes = list.ReadAsset(root, scripts);
        AddScriptDigests(list, root,
                         std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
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
