/*
 * Collects ground triangles in object space and turns them into one navigation mesh at a time.
 * Each update transforms the vertices, builds, and only then swaps the result for the mesh held in
 * m_data. That pointer is also the record of what must be taken out of the navigation, so removal
 * and m_data change together.
 */
#include "platform/physics/local_nav_mesh_builder.h"

#include <fmt/format.h>

#include <exception>
#include <utility>

#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace engine {

// m_data is left out: if it were shared, destroying either builder would remove the other's mesh.
LocalNavMeshBuilder::LocalNavMeshBuilder(const LocalNavMeshBuilder& other)
    : Behaviour(other),
      settings(other.settings),
      m_vertices(other.m_vertices),
      m_triangles(other.m_triangles) {}

LocalNavMeshBuilder::~LocalNavMeshBuilder() {
    if (m_data) NavMesh::RemoveNavMeshData(m_data);
}

void LocalNavMeshBuilder::SetGround(std::span<const Vector3> vertices, std::span<const int> triangles) {
    m_vertices.assign(vertices.begin(), vertices.end());
    m_triangles.assign(triangles.begin(), triangles.end());
}

void LocalNavMeshBuilder::AddGroundRect(Vector3 centre, Vector3 size) {
    const int base = static_cast<int>(m_vertices.size());
    const float hx = size.x * 0.5f;
    const float hz = size.z * 0.5f;
    m_vertices.push_back({centre.x - hx, centre.y, centre.z - hz});
    m_vertices.push_back({centre.x - hx, centre.y, centre.z + hz});
    m_vertices.push_back({centre.x + hx, centre.y, centre.z + hz});
    m_vertices.push_back({centre.x + hx, centre.y, centre.z - hz});
    // Offset by base because earlier ground stays listed: a second rectangle adds 4, 5, 6, 4, 6,
    // 7. This corner order makes both triangles face up.
    for (int i : {0, 1, 2, 0, 2, 3})
        m_triangles.push_back(base + i);
}

bool LocalNavMeshBuilder::UpdateNavMesh(bool asyncUpdate) {
    (void)asyncUpdate;
    const Transform* t = GetTransform();
    std::vector<Vector3> world;
    world.reserve(m_vertices.size());
    for (const Vector3& v : m_vertices)
        world.push_back(t ? t->TransformPoint(v) : v);
    std::shared_ptr<NavMeshData> built;
    try {
        // Built into a local first, so a throw leaves m_data and the running navigation untouched.
        built = NavMeshData::Build(world, m_triangles, settings);
    } catch (const std::exception& e) {
        Debug::LogError(fmt::format("LocalNavMeshBuilder on '{}': no mesh from {} triangles: {}",
                                    GetGameObject() ? GetGameObject()->Name() : std::string(),
                                    m_triangles.size() / 3, e.what()));
        return false;
    }
    if (m_data) NavMesh::RemoveNavMeshData(m_data);
    m_data = std::move(built);
    NavMesh::AddNavMeshData(m_data);
    return true;
}

void LocalNavMeshBuilder::RunDestroyCallbacks() {
    if (m_data) NavMesh::RemoveNavMeshData(m_data);
    // Cleared so that the destructor does not remove the same mesh again.
    m_data.reset();
}

}  // namespace engine
