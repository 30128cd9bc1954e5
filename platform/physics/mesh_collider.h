#pragma once
// A collider over a mesh, as game code sees it: switched on and off (the click surfaces of the
// formation and the map), convex or not. It takes no part in the ray casts or the trigger pass
// of this stand-in; its contacts, where a scene needs them, are reported through PhysicsEvents.

#include <memory>

#include "platform/physics/collider.h"

namespace engine {

class Mesh;

class MeshCollider : public Collider {
public:
    MeshCollider() = default;
    MeshCollider(const MeshCollider& other) = default;

    bool Convex() const { return m_convex; }
    void SetConvex(bool convex) { m_convex = convex; }
    // The mesh the collider follows (shared with the filter that shows it).
    const std::shared_ptr<Mesh>& SharedMesh() const { return m_sharedMesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { m_sharedMesh = std::move(mesh); }

private:
    bool m_convex = false;
    std::shared_ptr<Mesh> m_sharedMesh;
};

}  // namespace engine
