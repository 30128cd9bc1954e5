#pragma once
// dtDistancePtSegSqr2D with the same float operations in the same order, inlined where the
// navigation's searches call it in their inner loops.

namespace engine {

// The squared distance in x and z from pt to the segment pq, and in t where on it the nearest
// point lies (0 at p, 1 at q).
[[gnu::always_inline]] inline float NavSegmentDistanceSqr(const float* pt, const float* p, const float* q,
                                                          float& t) {
    const float pqx = q[0] - p[0];
    const float pqz = q[2] - p[2];
    float dx = pt[0] - p[0];
    float dz = pt[2] - p[2];
    const float d = pqx * pqx + pqz * pqz;
    t = pqx * dx + pqz * dz;
    if (d > 0) t /= d;
    if (t < 0)
        t = 0;
    else if (t > 1)
        t = 1;
    dx = p[0] + t * pqx - pt[0];
    dz = p[2] + t * pqz - pt[2];
    return dx * dx + dz * dz;
}

}  // namespace engine
