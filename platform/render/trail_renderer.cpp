/*
 * Adds points to a trail while it emits, and measures trails and lines as a box in their object's
 * local space by running the stored points through one shared helper.
 */
#include "platform/render/trail_renderer.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace engine {

namespace {

// The box around world points, in the object's space (zero size when there are none).
Bounds BoundsOf(const std::vector<Vector3>& points, const Transform* space) {
    if (points.empty()) return {};
    // Points are converted before they are compared, since a box built on world axes would be the
    // wrong shape for a rotated object. A null space leaves them unchanged.
    auto local = [space](Vector3 p) { return space ? space->InverseTransformPoint(p) : p; };
    Vector3 lo = local(points.front());
    Vector3 hi = lo;
    for (Vector3 p : points) {
        const Vector3 q = local(p);
        lo = Vector3::Min(lo, q);
        hi = Vector3::Max(hi, q);
    }
    return Bounds::FromMinMax(lo, hi);
}

}  // namespace

TrailRenderer::~TrailRenderer() = default;

void TrailRenderer::AddPosition(Vector3 position) {
    if (m_emitting) m_positions.push_back(position);
}

Bounds TrailRenderer::LocalBounds() const {
    GameObject* go = GetGameObject();
    return BoundsOf(m_positions, go ? go->GetTransform() : nullptr);
}

LineRenderer::~LineRenderer() = default;

Bounds LineRenderer::LocalBounds() const {
    GameObject* go = GetGameObject();
    // Positions not in world space are already local, so they skip the conversion.
    return BoundsOf(m_positions, m_useWorldSpace && go ? go->GetTransform() : nullptr);
}

}  // namespace engine
