#pragma once
// The navigation mesh of a small local area (an idle battle's ground): the component lists its
// ground triangles in its object's space and builds them with Recast at once on each
// UpdateNavMesh, in world space where the object stands then. The built mesh is added to the
// running navigation and replaces what this builder added before; it is taken out again when the
// component is destroyed. Main thread.

#include <memory>
#include <span>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/math/vector3.h"
#include "platform/physics/nav_mesh.h"

namespace engine {

class LocalNavMeshBuilder : public Behaviour {
public:
    LocalNavMeshBuilder() = default;
    // The copy lists the same ground but has built nothing yet.
    LocalNavMeshBuilder(const LocalNavMeshBuilder& other);
    ~LocalNavMeshBuilder() override;

    // The ground: vertices in the object's space and three vertex indices a triangle, wound so
    // that (v1 - v0) x (v2 - v0) points up.
    void SetGround(std::span<const Vector3> vertices, std::span<const int> triangles);
    // A flat rectangle of size.x by size.z centred on centre (object space), as two triangles.
    void AddGroundRect(Vector3 centre, Vector3 size);
    const std::vector<Vector3>& GroundVertices() const { return m_vertices; }
    const std::vector<int>& GroundTriangles() const { return m_triangles; }

    // Builds the listed ground now (asyncUpdate is accepted for callers that ask for a background
    // build; the build is always synchronous) and swaps it in for the previous one. False, with
    // the previous mesh kept and the reason logged, when the ground gives no mesh.
    bool UpdateNavMesh(bool asyncUpdate = false);
    // The mesh this builder added last; null before the first build.
    const std::shared_ptr<NavMeshData>& Data() const { return m_data; }

    NavMeshBuildSettings settings;

protected:
    void RunDestroyCallbacks() override;

private:
    std::vector<Vector3> m_vertices;
    std::vector<int> m_triangles;
    std::shared_ptr<NavMeshData> m_data;
};

}  // namespace engine
