/*
 * Builds a smooth path through anchors and answers distance queries along it. Init derives cubic
 * control points from the anchors, then flattens each segment into samples with the running length
 * stored beside them. The point and closest-distance lookups read those two parallel arrays
 * instead of solving the curve, so the arrays must stay equal in size and the lengths in ascending
 * order. Idle paths wait in a mutex-guarded list shared by the process.
 */
#include "platform/math/bezier_path.h"

#include <algorithm>
#include <mutex>

namespace engine {

namespace {

Vector3 BezierAt(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, float t) {
    const float u = 1.0f - t;
    return a * (u * u * u) + b * (3.0f * u * u * t) + c * (3.0f * u * t * t) + d * (t * t * t);
}

struct BezierPool {
    std::mutex lock;
    std::vector<std::unique_ptr<BezierPath>> idle;
};

BezierPool& BezierPathPool() {
    static BezierPool pool;
    return pool;
}

}  // namespace

void BezierPath::Init(std::span<const Vector3> anchors, float controlLength) {
    // A path reused from the pool still holds its previous layout, so all three arrays start over
    // here.
    m_points.clear();
    m_samples.clear();
    m_length.clear();
    std::vector<Vector3> flat;
    flat.reserve(anchors.size());
    for (const Vector3& a : anchors)
        flat.push_back({a.x, 0.0f, a.z});
    if (flat.size() < 2) {
        // One sample of length 0 keeps the lookups valid without a segment.
        m_points.push_back(flat.empty() ? Vector3{} : flat[0]);
        m_samples = m_points;
        m_length.push_back(0.0f);
        NotifyRebuilt();
        return;
    }
    const std::size_t n = flat.size();
    // Automatic handles: along the line through both neighbours, controlLength of the way to each.
    std::vector<Vector3> dir(n);
    // An end anchor stands in for its own missing neighbour, so its handle points straight along
    // its only segment.
    for (std::size_t i = 0; i < n; ++i) {
        const Vector3 prev = i > 0 ? flat[i - 1] : flat[i];
        const Vector3 next = i + 1 < n ? flat[i + 1] : flat[i];
        dir[i] = (next - prev).Normalized();
    }
    m_points.reserve(3 * (n - 1) + 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const float span = (flat[i + 1] - flat[i]).Magnitude();
        m_points.push_back(flat[i]);
        // Handles scale with their own segment: for anchors at x 0, 10 and 30 and a controlLength
        // of 0.5, the middle anchor gets handles at x 5 and x 20.
        m_points.push_back(flat[i] + dir[i] * (span * controlLength));
        m_points.push_back(flat[i + 1] - dir[i + 1] * (span * controlLength));
    }
    m_points.push_back(flat[n - 1]);
    // The flattening, with the running length.
    m_samples.push_back(m_points[0]);
    m_length.push_back(0.0f);
    // k starts at 1 because a segment's first point is already stored as the previous one's last;
    // 3 anchors give 1 + 2 * 64 = 129 samples.
    for (std::size_t s = 0; s + 3 < m_points.size(); s += 3)
        for (int k = 1; k <= kStepsPerSegment; ++k) {
            const Vector3 p = BezierAt(m_points[s], m_points[s + 1], m_points[s + 2], m_points[s + 3],
                                       static_cast<float>(k) / kStepsPerSegment);
            m_length.push_back(m_length.back() + (p - m_samples.back()).Magnitude());
            m_samples.push_back(p);
        }
    NotifyRebuilt();
}

float BezierPath::GetClosestDistanceAlongPath(Vector3 point) const {
    // Negative means no sample seen yet, as squared distances cannot be. On a tie the earlier
    // sample wins, and the result is that sample's length, without interpolation.
    float best = -1.0f;
    float distance = 0.0f;
    for (std::size_t i = 0; i < m_samples.size(); ++i) {
        const float d = (m_samples[i] - point).SqrMagnitude();
        if (best < 0.0f || d < best) {
            best = d;
            distance = m_length[i];
        }
    }
    return distance;
}

std::vector<Vector3> BezierPath::Anchors() const {
    std::vector<Vector3> anchors;
    for (std::size_t i = 0; i < m_points.size(); i += 3)
        anchors.push_back(m_points[i]);
    return anchors;
}

Vector3 BezierPath::GetPointAtDistance(float distance) const {
    if (m_samples.empty()) return {};
    if (distance <= 0.0f) return m_samples.front();
    if (distance >= Length()) return m_samples.back();
    // The early returns leave a distance above 0 and below the total, so the first longer entry
    // exists and has a predecessor. With lengths 0, 2, 5 and distance 3, i is 2 and t is 1/3.
    const auto it = std::upper_bound(m_length.begin(), m_length.end(), distance);
    const std::size_t i = static_cast<std::size_t>(it - m_length.begin());
    const float span = m_length[i] - m_length[i - 1];
    const float t = span > 0.0f ? (distance - m_length[i - 1]) / span : 0.0f;
    return m_samples[i - 1] + (m_samples[i] - m_samples[i - 1]) * t;
}

Vector3 BezierPath::GetDirectionAtDistance(float distance) const {
    if (Length() <= 0.0f) return {};
    const float step = std::min(0.01f, Length());
    // Clamping makes the window one-sided at the ends: at distance 0 on a long path it runs from 0
    // to 0.01.
    const float a = std::clamp(distance - step, 0.0f, Length());
    const float b = std::clamp(distance + step, 0.0f, Length());
    return (GetPointAtDistance(b) - GetPointAtDistance(a)).Normalized();
}

std::unique_ptr<BezierPath> BezierPath::Take() {
    BezierPool& pool = BezierPathPool();
    std::lock_guard<std::mutex> guard(pool.lock);
    if (pool.idle.empty()) return std::make_unique<BezierPath>();
    std::unique_ptr<BezierPath> path = std::move(pool.idle.back());
    pool.idle.pop_back();
    return path;
}

void BezierPath::Give(std::unique_ptr<BezierPath> path) {
    // Ignoring null here means Take can hand out pooled entries unchecked.
    if (!path) return;
    path->m_rebuilt = nullptr;  // the next user sets its own
    BezierPool& pool = BezierPathPool();
    std::lock_guard<std::mutex> guard(pool.lock);
    pool.idle.push_back(std::move(path));
}

std::size_t BezierPath::PooledCount() {
    BezierPool& pool = BezierPathPool();
    std::lock_guard<std::mutex> guard(pool.lock);
    return pool.idle.size();
}

}  // namespace engine
