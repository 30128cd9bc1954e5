#pragma once
// The navigation-mesh obstacle component: a cylinder of a radius and a height standing on its
// object's position. Headless it carves nothing: the meshes keep their polygons, paths go through
// obstacles and agents do not steer round them. Obstacles enabled on active objects are listed,
// in the order they were enabled, so that what a scene put up can be read back.

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/math/vector3.h"

namespace engine {

class NavMeshObstacle : public Behaviour {
public:
    NavMeshObstacle() = default;
    // The copy has the original's size and is listed on its own once enabled.
    NavMeshObstacle(const NavMeshObstacle& other);
    ~NavMeshObstacle() override;

    float Radius() const { return m_radius; }
    void SetRadius(float v) { m_radius = v; }
    float Height() const { return m_height; }
    void SetHeight(float v) { m_height = v; }
    // Where the obstacle stands: its object's world position.
    Vector3 Position() const;

    // The enabled obstacles on active objects of the running player's scene, in enabling order.
    static std::vector<NavMeshObstacle*> Listed();

protected:
    void SyncLifecycle() override;

private:
    float m_radius = 0.5f;
    float m_height = 2.0f;
    bool m_listed = false;
};

}  // namespace engine
