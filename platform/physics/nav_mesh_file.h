#pragma once
// Baked navigation meshes: the Detour tile of a scene's ground, built once by the build (navbake)
// and read back when the scene loads, beside the ground it was built from, so that a file baked
// from other ground is never taken for this one.
//
// The file, little-endian: "RWNM", u32 format 1, u32 vertex count V, u32 index count I, V times
// x, y, z (float32), I vertex indices (int32), the six build settings (float32, in the order of
// NavMeshBuildSettings), u32 tile size T, then T bytes of Detour tile.

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

#include "platform/math/vector3.h"
#include "platform/physics/nav_mesh.h"

namespace engine {

// A baked file refused: the message says what is wrong and where.
class NavMeshFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct BakedNavMesh {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    NavMeshBuildSettings settings;
    std::vector<std::uint8_t> tile;  // the Detour tile

    // Whether it was baked from exactly this ground with these settings (bit for bit).
    bool BakedFrom(std::span<const Vector3> groundVertices, std::span<const int> groundTriangles,
                   const NavMeshBuildSettings& buildSettings) const;
};

// Builds the tile of the ground (NavMeshData::BuildTile's errors).
BakedNavMesh BakeNavMesh(std::span<const Vector3> vertices, std::span<const int> triangles,
                         const NavMeshBuildSettings& settings = {});
std::vector<std::uint8_t> WriteNavMeshFile(const BakedNavMesh& baked);
// Reads and checks a whole file, its tile included (CheckDetourTile); NavMeshFileError otherwise.
BakedNavMesh ReadNavMeshFile(std::span<const std::uint8_t> bytes);

}  // namespace engine
