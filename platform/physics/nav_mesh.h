#pragma once
// The navigation mesh of the running game: data built from walkable triangles with Recast (or read
// back from a baked file, nav_mesh_file.h), queried with Detour. Whoever needs a mesh makes it and
// adds it; without one every query misses. Main thread.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/vector3.h"

namespace engine {

// Where a query landed (NavMesh.SamplePosition's hit).
struct NavMeshHit {
    Vector3 position{};
    float distance = 0.0f;
    int mask = 0;  // the area bit of the polygon hit
    bool hit = false;
};

// A planned path: the corners of the straight path, the first at the start (both ends snapped onto
// the mesh). complete is false when the target could not be reached and the path ends at the
// closest point to it.
struct NavMeshPath {
    std::vector<Vector3> corners;
    bool complete = false;
};

// The built polygons as triangles (fans of each polygon, three indices a triangle) and the area
// of each triangle.
struct NavMeshTriangulation {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    std::vector<int> areas;
};

// How triangles are voxelised: cell size and height in world units, the agent's size and reach.
struct NavMeshBuildSettings {
    float cellSize = 0.3f;
    float cellHeight = 0.2f;
    float agentHeight = 2.0f;
    float agentRadius = 0.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;  // degrees
};

// The Detour tile checked whole, as it comes from outside: its header (magic, version, one tile
// at the origin, finite bounds in the world, a 16-bit quantisation), every count against the size,
// every index (polygon vertices, neighbours, detail meshes and triangles, the bounding-volume tree)
// against its array, and what Detour's queries take for granted: ground polygons of an area a mask
// names, convex and wound one way, no portal out of the tile, neighbours that share their edge
// back, a detail mesh with a boundary edge for each polygon. Empty when sound, else what is wrong
// and where.
std::string CheckDetourTile(std::span<const std::uint8_t> tile);

// One built mesh (a Detour mesh and its query). Every polygon is in area 0 ("Walkable").
class NavMeshData {
public:
    // From world triangles (three vertex indices each, wound so that (v1 - v0) x (v2 - v0) points
    // up for a walkable face). Throws std::invalid_argument on an index out of range or a count
    // not a multiple of three, std::runtime_error when the build gives no mesh.
    static std::shared_ptr<NavMeshData> Build(std::span<const Vector3> vertices,
                                              std::span<const int> triangles,
                                              const NavMeshBuildSettings& settings = {});
    // Build's first half: the Detour tile of those triangles (the bytes a baked mesh stores).
    static std::vector<std::uint8_t> BuildTile(std::span<const Vector3> vertices,
                                               std::span<const int> triangles,
                                               const NavMeshBuildSettings& settings = {});
    // Build's second half: the mesh over a Detour tile. The tile is checked whole first
    // (CheckDetourTile); std::invalid_argument names what is wrong.
    static std::shared_ptr<NavMeshData> FromTile(std::span<const std::uint8_t> tile);
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    int PolygonCount() const;
    // The box round every polygon (and its detail heights).
    Vector3 BoundsMin() const;
    Vector3 BoundsMax() const;
    NavMeshTriangulation Triangulation() const;

    // The closest point on this mesh to source within maxDistance (a sphere); false when none.
    // Every query finds nothing from a point not finite or more than 4,000 km from the origin.
    bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) const;
    // The straight path from source to target over polygons of the mask's areas. Both ends must lie
    // within NavMesh::kPathEndDistance of this mesh; false (and an empty path) otherwise. A target
    // in a part of the mesh source cannot reach gives an incomplete path to the closest point.
    bool CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) const;
    // The straight walk from source towards target over polygons of the mask's areas (Detour's ray
    // cast from the polygon nearest to source within kPathEndDistance). True when the walk is
    // stopped before target: hit then holds the point where it stopped; false when it gets there.
    // A source off this mesh is blocked at once.
    bool Raycast(Vector3 source, Vector3 target, NavMeshHit& hit, int areaMask) const;

    struct Impl;

private:
    explicit NavMeshData(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

class NavMesh {
public:
    static constexpr int AllAreas = -1;
    // How far a path's ends may lie from the mesh (a sphere round each end).
    static constexpr float kPathEndDistance = 1.0f;

    NavMesh() = delete;
    // The closest point on every added mesh within maxDistance of source, in the areas of the mask.
    static bool SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask);
    // The path over the first added mesh that has both ends within kPathEndDistance; false (and an
    // empty path) when none has.
    static bool CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, int areaMask,
                              NavMeshPath& path);
    // Every added mesh's triangles, in the order the meshes were added.
    static NavMeshTriangulation CalculateTriangulation();
    // The straight walk on the first added mesh that has source within kPathEndDistance: true when
    // it is stopped before target (an edge of the areas of the mask), with the stop in hit; true,
    // and the hit at source, when no mesh has source.
    static bool Raycast(Vector3 sourcePosition, Vector3 targetPosition, NavMeshHit& hit, int areaMask);
    // The area index of a named area ("Walkable" 0, "Not Walkable" 1, "Jump" 2), -1 for another name.
    static int GetAreaFromName(std::string_view areaName);
    static void AddNavMeshData(std::shared_ptr<NavMeshData> data);
    // Takes that mesh out again (nothing when it was not added).
    static void RemoveNavMeshData(const std::shared_ptr<NavMeshData>& data);
    static void RemoveAllNavMeshData();
};

}  // namespace engine
