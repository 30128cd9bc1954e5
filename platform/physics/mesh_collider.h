#pragma once
// A collider over a mesh, as game code sees it: switched on and off (the click surfaces of the
// formation and the map), convex or not, and the mesh it follows. Ray casts hit the front faces of
// its mesh (triangles wound clockwise as seen by the ray) under its transform; a collider without
// a mesh is never hit. It takes no part in the trigger pass; its contacts, where a scene needs
// them, are reported through PhysicsEvents.

#include <memory>
#include <vector>

#include "platform/physics/collider.h"

namespace engine {

class Mesh;

class MeshCollider : public Collider {
public:
    MeshCollider();
    MeshCollider(const MeshCollider& other);
    ~MeshCollider() override;

    bool Convex() const { return m_convex; }
    void SetConvex(bool convex) { m_convex = convex; }
    // The mesh the collider follows (shared with the filter that shows it).
    const std::shared_ptr<Mesh>& SharedMesh() const { return m_sharedMesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { m_sharedMesh = std::move(mesh); }

    // Every live mesh collider, in no particular order (ray casts order hits themselves).
    static const std::vector<MeshCollider*>& All();

private:
    void Enlist();

    bool m_convex = false;
    std::shared_ptr<Mesh> m_sharedMesh;
    std::size_t m_index = 0;  // place in All()
};

}  // namespace engine
