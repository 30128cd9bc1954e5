/*
 * Tracks whether the filter's mesh is shared or its own, and copies a shared one the first time
 * GetMesh() is called.
 */
#include "platform/render/mesh_filter.h"

namespace engine {

MeshFilter::~MeshFilter() = default;

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    m_mesh = std::move(mesh);
    m_ownsMesh = false;
}

const std::shared_ptr<Mesh>& MeshFilter::GetMesh() {
    if (!m_ownsMesh) {
        if (m_mesh) {
            auto copy = std::make_shared<Mesh>(*m_mesh);
            copy->SetName(m_mesh->Name() + " Instance");
            // The copy replaces the shared pointer, so SharedMesh() returns it from now on too.
            m_mesh = std::move(copy);
        } else {
            m_mesh = std::make_shared<Mesh>();
        }
        m_ownsMesh = true;
    }
    return m_mesh;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
    m_mesh = std::move(mesh);
    // Null is not owned, so the next GetMesh() creates an empty mesh.
    m_ownsMesh = m_mesh != nullptr;
}

}  // namespace engine
