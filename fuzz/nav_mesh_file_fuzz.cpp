// The baked navigation mesh file (nav_mesh_file.h): any bytes give a mesh whose file reads back
// the same, whose tile Detour takes, and whose queries inside its bounds answer, or a
// NavMeshFileError; never a read past the bytes. Seeds: the demo scenes' grounds baked, and a
// U-shaped ground with a corridor round a hole.
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/fuzz_common.h"
#include "platform/physics/nav_mesh.h"
#include "platform/physics/nav_mesh_file.h"
#include "platform/scene/scene_component.h"

namespace {

void Seeds(const fuzz::AddSeed& add) {
    for (const auto& file :
         std::filesystem::directory_iterator(std::filesystem::path(RW_SOURCE_DIR) / "demo/Assets/Scenes")) {
        if (file.path().extension() != ".vexa") continue;
        const fuzz::Bytes text = fuzz::ReadFile(file.path());
        const auto ground = engine::SceneComponent::ParseGround(fuzz::AsText(text));
        if (ground.triangles.empty()) continue;
        add(file.path().stem().string(),
            engine::WriteNavMeshFile(engine::BakeNavMesh(ground.vertices, ground.triangles)));
    }
    const std::vector<engine::Vector3> v{{-10, 0, -10}, {-10, 0, 10}, {-4, 0, 10}, {-4, 0, -10},
                                         {4, 0, -10},   {4, 0, 10},   {10, 0, 10}, {10, 0, -10},
                                         {-4, 0, 4},    {-4, 0, 10},  {4, 0, 10},  {4, 0, 4}};
    const std::vector<int> t{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 8, 9, 10, 8, 10, 11};
    add("u_ground", engine::WriteNavMeshFile(engine::BakeNavMesh(v, t)));
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::BakedNavMesh baked;
    try {
        baked = engine::ReadNavMeshFile({data, size});
    } catch (const engine::NavMeshFileError&) {
        return 0;
    }
    const std::vector<std::uint8_t> written = engine::WriteNavMeshFile(baked);
    if (written.size() != size || !std::equal(written.begin(), written.end(), data))
        fuzz::Fail("a file read back differs from its bytes");
    std::shared_ptr<engine::NavMeshData> mesh;
    try {
        mesh = engine::NavMeshData::FromTile(baked.tile);
    } catch (const std::runtime_error&) {
        return 0;  // Detour refused it cleanly (a tile too large for its references)
    }
    const engine::Vector3 lo = mesh->BoundsMin();
    const engine::Vector3 hi = mesh->BoundsMax();
    const engine::Vector3 mid = (lo + hi) * 0.5f;
    engine::NavMeshHit hit;
    mesh->SamplePosition(mid, hit, 1.0f, engine::NavMesh::AllAreas);
    engine::NavMeshPath path;
    mesh->CalculatePath(lo, hi, engine::NavMesh::AllAreas, path);
    mesh->Raycast(lo, mid, hit, engine::NavMesh::AllAreas);
    (void)mesh->Triangulation();
    return 0;
}
