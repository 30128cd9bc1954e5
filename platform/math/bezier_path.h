#pragma once
// An open cubic Bezier path through anchors in the x-z plane, with automatic handles: control
// points are anchor 0, its handle, the next anchor's incoming handle, anchor 1, ... (anchors at
// 0, 3, 6, ...). Distances run along the path's length, measured on a fine flattening of each
// segment; a point past either end is the end. Paths come from and go back to a small pool.

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/math/vector3.h"

namespace engine {

class BezierPath {
public:
    // Lays the path out through the anchors (their y set to 0); fewer than 2 anchors give a path
    // of length 0 at the one anchor (or at the origin).
    void Init(std::span<const Vector3> anchors) { Init(anchors, 0.5f); }
    // The same with each handle controlLength times the distance to its neighbouring anchor; the
    // rebuilt listener runs once the path is laid out.
    void Init(std::span<const Vector3> anchors, float controlLength);

    const std::vector<Vector3>& ControlPoints() const { return m_points; }
    std::size_t AnchorCount() const { return m_points.empty() ? 0 : m_points.size() / 3 + 1; }
    // Anchors 0, 3, 6, ... of the control points.
    std::vector<Vector3> Anchors() const;
    float Length() const { return m_length.empty() ? 0.0f : m_length.back(); }
    Vector3 GetPointAtDistance(float distance) const;
    // The distance along the path of the path's point closest to `point` (on the flattening).
    float GetClosestDistanceAlongPath(Vector3 point) const;
    // Called after every Init and by NotifyRebuilt (a rebuild asked for by the path's user).
    void SetRebuiltListener(std::function<void()> listener) { m_rebuilt = std::move(listener); }
    void NotifyRebuilt() const {
        if (m_rebuilt) m_rebuilt();
    }
    // The direction of travel at that distance (zero on a path of length 0).
    Vector3 GetDirectionAtDistance(float distance) const;

    // A path from the pool (empty until Init), and back into it.
    static std::unique_ptr<BezierPath> Take();
    static void Give(std::unique_ptr<BezierPath> path);
    static std::size_t PooledCount();

private:
    static constexpr int kStepsPerSegment = 64;
    std::vector<Vector3> m_points;   // the control points
    std::vector<Vector3> m_samples;  // the flattening
    std::vector<float> m_length;     // path length at each sample
    std::function<void()> m_rebuilt;
};

}  // namespace engine
