// The baked navigation mesh file (nav_mesh_file.h): any bytes give a mesh whose file reads back
// the same, whose tile Detour takes, and whose queries inside its bounds answer, or a
// NavMeshFileError; never a read past the bytes, whatever the point or reach of a query. Seeds:
// the demo scenes' grounds baked, a U-shaped ground with a corridor round a hole, and damaged
// tiles that once got past the check or nearly do.
#include <recastnavigation/DetourNavMesh.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "fuzz/fuzz_common.h"
#include "platform/physics/nav_mesh.h"
#include "platform/physics/nav_mesh_file.h"
#include "platform/scene/scene_component.h"

namespace {

// Where the arrays of a Detour tile start (as Detour's addTile places them; every size here is a
// multiple of 4).
struct NavSeedLayout {
    std::size_t polys, detailMeshes, detailTris;
};

NavSeedLayout NavSeedLayoutOf(const dtMeshHeader& h) {
    NavSeedLayout l{};
    l.polys = sizeof(dtMeshHeader) + 12 * static_cast<std::size_t>(h.vertCount);
    l.detailMeshes = l.polys + sizeof(dtPoly) * static_cast<std::size_t>(h.polyCount) +
                     sizeof(dtLink) * static_cast<std::size_t>(h.maxLinkCount);
    l.detailTris = l.detailMeshes + sizeof(dtPolyDetail) * static_cast<std::size_t>(h.detailMeshCount) +
                   12 * static_cast<std::size_t>(h.detailVertCount);
    return l;
}

// A baked file whose tile is changed in place: the inputs that once got past the tile check.
fuzz::Bytes DamagedNavFile(engine::BakedNavMesh baked,
                           const std::function<void(std::vector<std::uint8_t>&, const dtMeshHeader&,
                                                    const NavSeedLayout&)>& damage) {
    dtMeshHeader h;
    std::memcpy(&h, baked.tile.data(), sizeof h);
    damage(baked.tile, h, NavSeedLayoutOf(h));
    return engine::WriteNavMeshFile(baked);
}

void EditNavSeedPoly(std::vector<std::uint8_t>& tile, const NavSeedLayout& l, int index,
                     const std::function<void(dtPoly&)>& edit) {
    const std::size_t at = l.polys + sizeof(dtPoly) * static_cast<std::size_t>(index);
    dtPoly poly;
    std::memcpy(&poly, &tile[at], sizeof poly);
    edit(poly);
    std::memcpy(&tile[at], &poly, sizeof poly);
}

void Seeds(const fuzz::AddSeed& add) {
    for (const auto& file : std::filesystem::directory_iterator(std::filesystem::path(fuzz::SourceDir()) /
                                                                "demo/Assets/Scenes")) {
        if (file.path().extension() != ".vexa") continue;
        const fuzz::Bytes text = fuzz::ReadFile(file.path());
        const auto ground = engine::SceneComponent::ParseGround(fuzz::AsText(text));
        if (ground.triangles.empty()) continue;
        const engine::BakedNavMesh baked = engine::BakeNavMesh(ground.vertices, ground.triangles);
        add(file.path().stem().string(), engine::WriteNavMeshFile(baked));
        if (file.path().stem() != "Battle_Plain") continue;
        // The detail triangles of the second half of the polygons zeroed: none has a boundary edge
        // left, and Detour's closest point on such a polygon read through a null pointer.
        add("Battle_Plain_detail_zeroed",
            DamagedNavFile(baked, [](auto& tile, const dtMeshHeader& h, const NavSeedLayout& l) {
                dtPolyDetail d;
                std::memcpy(&d, &tile[l.detailMeshes + sizeof d * static_cast<std::size_t>(h.polyCount / 2)],
                            sizeof d);
                const std::size_t from = l.detailTris + 4 * std::size_t{d.triBase};
                std::memset(&tile[from], 0,
                            l.detailTris + 4 * static_cast<std::size_t>(h.detailTriCount) - from);
            }));
    }
    const std::vector<engine::Vector3> v{{-10, 0, -10}, {-10, 0, 10}, {-4, 0, 10}, {-4, 0, -10},
                                         {4, 0, -10},   {4, 0, 10},   {10, 0, 10}, {10, 0, -10},
                                         {-4, 0, 4},    {-4, 0, 10},  {4, 0, 10},  {4, 0, 4}};
    const std::vector<int> t{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 8, 9, 10, 8, 10, 11};
    const engine::BakedNavMesh u = engine::BakeNavMesh(v, t);
    add("u_ground", engine::WriteNavMeshFile(u));
    // Near misses the check refuses: an area past the masks' 32 bits, a portal out of the one
    // tile, a polygon turned round, and a quantisation that overflows 16 bits.
    add("u_ground_area_40", DamagedNavFile(u, [](auto& tile, const dtMeshHeader&, const NavSeedLayout& l) {
            EditNavSeedPoly(tile, l, 0, [](dtPoly& p) { p.setArea(40); });
        }));
    add("u_ground_portal", DamagedNavFile(u, [](auto& tile, const dtMeshHeader&, const NavSeedLayout& l) {
            EditNavSeedPoly(tile, l, 0, [](dtPoly& p) { p.neis[1] = DT_EXT_LINK | 4; });
        }));
    add("u_ground_turned", DamagedNavFile(u, [](auto& tile, const dtMeshHeader&, const NavSeedLayout& l) {
            EditNavSeedPoly(tile, l, 0, [](dtPoly& p) { std::reverse(p.verts, p.verts + p.vertCount); });
        }));
    // A vertex 839 km down: the mesh's box that deep made a sample of the widest reach walk the
    // cells of a box as wide, for ever.
    add("u_ground_deep_vertex", DamagedNavFile(u, [](auto& tile, const dtMeshHeader&, const NavSeedLayout&) {
            const float deep = -838860.8f;
            std::memcpy(&tile[sizeof(dtMeshHeader) + 12 * 4 + 4], &deep, sizeof deep);
        }));
    add("u_ground_quantisation",
        DamagedNavFile(u, [](auto& tile, const dtMeshHeader& h, const NavSeedLayout&) {
            dtMeshHeader changed = h;
            changed.bvQuantFactor = 1.0e4f;
            std::memcpy(tile.data(), &changed, sizeof changed);
        }));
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
    mesh->SamplePosition(lo, hit, std::numeric_limits<float>::max(), engine::NavMesh::AllAreas);
    mesh->SamplePosition({1e30f, 0, 0}, hit, 1e30f, engine::NavMesh::AllAreas);
    engine::NavMeshPath path;
    mesh->CalculatePath(lo, hi, engine::NavMesh::AllAreas, path);
    mesh->Raycast(lo, mid, hit, engine::NavMesh::AllAreas);
    (void)mesh->Triangulation();
    return 0;
}
