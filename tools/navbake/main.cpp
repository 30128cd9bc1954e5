// navbake: the navigation mesh of every scene with ground, baked once by the build.
//   navbake --scenes demo/Assets/Scenes --out build/demo/Assets/Scenes [--stamp FILE]
// writes <name>.navmesh beside each <name>.vexa that has ground triangles (nav_mesh_file.h);
// scenes without ground get none. Exit 0, or 1 naming the scene that failed.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "platform/physics/nav_mesh_file.h"
#include "platform/scene/scene_component.h"

namespace {

std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Written beside and renamed over, so that a reader never sees half a file.
void WriteWhole(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    const std::filesystem::path partial = path.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + partial.string());
    }
    std::filesystem::rename(partial, path);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "Bakes the navigation mesh of every scene file with ground (<name>.vexa -> <name>.navmesh)."};
    std::string scenes, out, stamp;
    app.add_option("--scenes", scenes, "folder of scene files (*.vexa)")
        ->required()
        ->check(CLI::ExistingDirectory);
    app.add_option("--out", out, "folder for the baked meshes")->required();
    app.add_option("--stamp", stamp, "a file touched when every scene is baked (for the build)");
    CLI11_PARSE(app, argc, argv);

    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(scenes))
        if (entry.is_regular_file() && entry.path().extension() == ".vexa") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::filesystem::create_directories(out);
    int baked = 0;
    for (const auto& file : files) {
        try {
            const engine::SceneComponent::GroundSpec ground =
                engine::SceneComponent::ParseGround(ReadWhole(file));
            const std::filesystem::path target =
                std::filesystem::path(out) / (file.stem().string() + ".navmesh");
            if (ground.triangles.empty()) {
                std::filesystem::remove(target);
                continue;
            }
            WriteWhole(target,
                       engine::WriteNavMeshFile(engine::BakeNavMesh(ground.vertices, ground.triangles)));
            ++baked;
        } catch (const std::exception& e) {
            std::cerr << "navbake: " << file.string() << ": " << e.what() << "\n";
            return 1;
        }
    }
    if (!stamp.empty()) std::ofstream(stamp, std::ios::trunc) << baked << " meshes\n";
    std::cout << "navbake: " << baked << " meshes of " << files.size() << " scenes\n";
    return 0;
}
