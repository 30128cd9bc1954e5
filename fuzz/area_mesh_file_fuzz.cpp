// The area mesh files of the world map (AreaMeshFile::Read: a mesh, or null with the refusal
// logged). A kept mesh indexes only its own vertices, and written back in the mesh byte form it
// reads back to the same bytes.
#include <filesystem>
#include <span>
#include <string>

#include "config/serialize_help.h"
#include "fuzz/fuzz_common.h"
#include "platform/base/debug_log.h"
#include "worldmap/core/map/area_mesh_file.h"

namespace {

void Seeds(const fuzz::AddSeed& add) {
    const auto folder = std::filesystem::path(fuzz::SourceDir()) / "demo/Assets/Art/Art_WorldMap/Mesh";
    for (const auto& file : std::filesystem::directory_iterator(folder))
        add(file.path().stem().string(), fuzz::ReadFile(file.path()));
    const std::uint8_t empty[] = {1};
    add("empty", empty);
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::LogCapture quiet;
    const std::span<const std::uint8_t> bytes(data, size);
    const auto mesh = AreaMeshFile::Read(bytes, "fuzz");
    if (!mesh) return 0;
    for (int index : mesh->Triangles())
        if (index < 0 || static_cast<std::size_t>(index) >= mesh->Vertices().size())
            fuzz::Fail("a kept mesh indexes past its vertices");
    const auto written = VexaLib::SerializeHelp::Serialize(mesh.get());
    const auto again = AreaMeshFile::Read(written, "fuzz again");
    if (!again) fuzz::Fail("a kept mesh written back is refused");
    // Compared as bytes: a NaN coordinate is kept as it was.
    fuzz::ExpectSame(written, VexaLib::SerializeHelp::Serialize(again.get()), "the mesh bytes");
    return 0;
}
