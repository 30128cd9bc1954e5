#pragma once
// A collider over a mesh, as game code sees it: switched on and off (the click surfaces of the
// formation and the map), convex or not. It takes no part in the ray casts or the trigger pass
// of this stand-in; its contacts, where a scene needs them, are reported through PhysicsEvents.

#include "platform/physics/collider.h"

namespace engine {

class MeshCollider : public Collider {
public:
    MeshCollider() = default;
    MeshCollider(const MeshCollider& other) = default;

    bool Convex() const { return m_convex; }
    void SetConvex(bool convex) { m_convex = convex; }

private:
    bool m_convex = false;
};

}  // namespace engine
