#pragma once
// The engine's culling groups: bounding spheres tested against a camera's frustum once a frame,
// after the LateUpdate pass. A sphere changing visibility or distance band reports its index and
// both states through the state-change callback. The sphere array is shared with the owner, which
// may move spheres between passes; spheres at or beyond the count are not tested.

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/math/vector3.h"
#include "platform/render/camera.h"

namespace engine {

struct BoundingSphere {
    Vector3 position{};
    float radius = 0.0f;
};

struct CullingGroupEvent {
    int index = 0;
    bool isVisible = false;
    bool wasVisible = false;
    int currentDistance = 0;
    int previousDistance = 0;

    bool hasBecomeVisible() const { return isVisible && !wasVisible; }
    bool hasBecomeInvisible() const { return !isVisible && wasVisible; }
};

class CullingGroup {
public:
    using StateChanged = std::function<void(const CullingGroupEvent&)>;
    using SphereArray = std::shared_ptr<std::vector<BoundingSphere>>;

    // Joins the culling step of the running player (made a service on first use).
    CullingGroup();
    ~CullingGroup();
    CullingGroup(const CullingGroup&) = delete;
    CullingGroup& operator=(const CullingGroup&) = delete;

    StateChanged onStateChanged;

    void SetBoundingSpheres(SphereArray spheres);
    // Clamped to 0..the array's length at each pass.
    void SetBoundingSphereCount(int count) { m_count = count < 0 ? 0 : count; }
    int BoundingSphereCount() const { return m_count; }
    Camera* TargetCamera() const { return m_camera.Get(); }
    void SetTargetCamera(Camera* camera) { m_camera = Ref<Camera>(camera); }
    // Distances are measured from this point (the camera when none).
    void SetDistanceReferencePoint(Transform* point) { m_reference = Ref<Transform>(point); }
    // Ascending band limits; a sphere's band is the first limit its distance is below.
    void SetBoundingDistances(std::vector<float> distances) { m_distances = std::move(distances); }
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    // False for an index outside the tested spheres.
    bool IsVisible(int index) const;
    int GetDistance(int index) const;
    // Leaves the culling step; the group reports nothing afterwards.
    void Dispose();
    bool IsDisposed() const { return m_disposed; }

    // One pass of this group: nothing when disposed, disabled or without a live camera.
    void Cull();
    // The engine's culling step: one pass of every live group, in making order.
    static void CullAll();

private:
    SphereArray m_spheres;
    int m_count = 0;
    Ref<Camera> m_camera;
    Ref<Transform> m_reference;
    std::vector<float> m_distances;
    std::vector<unsigned char> m_visible;
    std::vector<int> m_band;
    bool m_enabled = true;
    bool m_disposed = false;
};

}  // namespace engine
