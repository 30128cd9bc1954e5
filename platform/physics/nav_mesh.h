#pragma once
// The navigation mesh of the running game: data built from walkable triangles with Recast, queried
// with Detour. Headless there are no baked scenes: whoever needs a mesh builds it from triangles
// and adds it; without one every query misses. Main thread.

#include <cstdint>
#include <memory>
#include <span>

#include "platform/math/vector3.h"

namespace engine {

// Where a query landed (NavMesh.SamplePosition's hit).
struct NavMeshHit {
    Vector3 position{};
    float distance = 0.0f;
    int mask = 0;  // the area bit of the polygon hit
    bool hit = false;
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

// One built mesh (a Detour mesh and its query). Every polygon is in area 0 ("Walkable").
class NavMeshData {
public:
    // From world triangles (three vertex indices each, wound so that (v1 - v0) x (v2 - v0) points
    // up for a walkable face). Throws std::invalid_argument on an index out of range or a count
    // not a multiple of three, std::runtime_error when the build gives no mesh.
    static std::shared_ptr<NavMeshData> Build(std::span<const Vector3> vertices,
                                              std::span<const int> triangles,
                                              const NavMeshBuildSettings& settings = {});
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    int PolygonCount() const;
    // The closest point on this mesh to source within maxDistance (a sphere); false when none.
    bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) const;

    struct Impl;

private:
    explicit NavMeshData(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

class NavMesh {
public:
    static constexpr int AllAreas = -1;

    NavMesh() = delete;
    // The closest point on every added mesh within maxDistance of source, in the areas of the mask.
    static bool SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask);
    static void AddNavMeshData(std::shared_ptr<NavMeshData> data);
    static void RemoveAllNavMeshData();
};

}  // namespace engine
