/*
 * Tests the spheres of each live group against its camera and reports the changes. The constructor
 * adds the group to a shared list and asks the current player, if there is one, for the driver
 * service that calls CullAll after LateUpdate; Dispose, also run by the destructor, takes it off
 * the list. Cull compares each sphere's new visibility and band with those stored by earlier
 * passes and invokes the callback only when one differs. Callbacks may change groups in mid-pass,
 * so both loops recheck their state as they go.
 */
#include "platform/render/culling_group.h"

#include <algorithm>

#include "platform/base/no_destructor.h"
#include "platform/core/player.h"
#include "platform/math/geometry_utility.h"

namespace engine {

namespace {

std::vector<CullingGroup*>& LiveCullingGroups() {
    static NoDestructor<std::vector<CullingGroup*>> groups;
    return groups.get();
}

// Runs the culling step of the running player after its LateUpdate pass.
class CullingGroupDriver final : public PlayerService {
public:
    void AfterLateUpdate() override { CullingGroup::CullAll(); }
};

}  // namespace

CullingGroup::CullingGroup() {
    LiveCullingGroups().push_back(this);
    if (Player* player = Player::Current()) player->GetService<CullingGroupDriver>();
}

CullingGroup::~CullingGroup() {
    Dispose();
}

void CullingGroup::SetBoundingSpheres(SphereArray spheres) {
    // The stored states stay, so the next pass compares the new spheres with what was last found
    // at the same index.
    m_spheres = std::move(spheres);
}

bool CullingGroup::IsVisible(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < m_visible.size() && m_visible[index] != 0;
}

int CullingGroup::GetDistance(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < m_band.size() ? m_band[index] : 0;
}

void CullingGroup::Dispose() {
    if (m_disposed) return;
    m_disposed = true;
    auto& groups = LiveCullingGroups();
    groups.erase(std::remove(groups.begin(), groups.end(), this), groups.end());
    onStateChanged = nullptr;
}

void CullingGroup::Cull() {
    if (m_disposed || !m_enabled || !m_spheres) return;
    Camera* camera = m_camera.Get();
    if (!camera) return;
    const auto planes = GeometryUtility::CalculateFrustumPlanes(camera->CullingMatrix());
    Transform* reference = m_reference.Get();
    const Vector3 from = reference ? reference->Position() : camera->GetComponent<Transform>()->Position();
    const int count = std::min<int>(m_count, static_cast<int>(m_spheres->size()));
    // The state arrays only grow. A new index starts invisible in band 0, so its first pass
    // reports a sphere that is visible or in a farther band and stays silent otherwise.
    if (m_visible.size() < static_cast<std::size_t>(count)) {
        m_visible.resize(count, 0);
        m_band.resize(count, 0);
    }
    for (int i = 0; i < count; ++i) {
        // The callback may replace or shrink the array: re-read it each time.
        if (m_disposed || !m_spheres || i >= static_cast<int>(m_spheres->size())) return;
        const BoundingSphere sphere = (*m_spheres)[i];
        bool visible = true;
        for (const Plane& plane : planes) {
            // A sphere is culled only when it lies wholly behind one plane: with radius 2, a
            // centre 3 behind is out, a centre 1 behind still counts as visible.
            if (plane.GetDistanceToPoint(sphere.position) < -sphere.radius) {
                visible = false;
                break;
            }
        }
        int band = 0;
        if (!m_distances.empty()) {
            // Measured to the sphere's surface, and 0 when the point is inside it. With limits 10
            // and 20 and radius 2, a centre 15 away gives 13 and band 1; a centre 30 away gives 28
            // and band 2, the band past the last limit.
            const float distance = std::max(0.0f, Vector3::Distance(from, sphere.position) - sphere.radius);
            band = static_cast<int>(m_distances.size());
            for (std::size_t b = 0; b < m_distances.size(); ++b) {
                if (distance < m_distances[b]) {
                    band = static_cast<int>(b);
                    break;
                }
            }
        }
        const bool was = m_visible[i] != 0;
        const int previousBand = m_band[i];
        if (was == visible && band == previousBand) continue;
        // Stored before the callback runs, so IsVisible and GetDistance already answer with the
        // new state inside it.
        m_visible[i] = visible ? 1 : 0;
        m_band[i] = band;
        if (onStateChanged) {
            const StateChanged callback = onStateChanged;  // survives a Dispose inside the call
            callback(CullingGroupEvent{i, visible, was, band, previousBand});
        }
    }
}

void CullingGroup::CullAll() {
    // A callback may make or dispose groups, which changes the live list, so the loop walks a
    // copy. Groups made during the pass wait for the next one.
    const std::vector<CullingGroup*> snapshot = LiveCullingGroups();
    for (CullingGroup* group : snapshot) {
        const auto& live = LiveCullingGroups();
        if (std::find(live.begin(), live.end(), group) == live.end()) continue;  // gone meanwhile
        group->Cull();
    }
}

}  // namespace engine
