#pragma once
// Holds the mesh a MeshRenderer shows. Meshes are shared through std::shared_ptr: the shared mesh
// may be used by many filters, while GetMesh() gives this filter a copy of its own on first use
// (named "<name> Instance"), so writing to it leaves the other users alone.

#include <memory>

#include "platform/core/component.h"
#include "platform/render/mesh.h"

namespace engine {

class MeshFilter : public Component {
public:
    MeshFilter() = default;
    // The copy shows the same mesh, as shared: a later GetMesh() on it makes its own copy.
    MeshFilter(const MeshFilter& other) : Component(other), m_mesh(other.m_mesh) {}
    ~MeshFilter() override;

    const std::shared_ptr<Mesh>& SharedMesh() const { return m_mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);

    // This filter's own mesh: a shared one is copied first; with none, a new empty one is made.
    const std::shared_ptr<Mesh>& GetMesh();
    // The mesh becomes this filter's own (GetMesh returns it as it is).
    void SetMesh(std::shared_ptr<Mesh> mesh);

private:
    std::shared_ptr<Mesh> m_mesh;
    bool m_ownsMesh = false;  // m_mesh was made by or handed to GetMesh/SetMesh of this filter
};

}  // namespace engine
