/*
 * Blends three points with the weights u*u, 2ut and t*t, which sum to 1: t = 0.5 gives 0.25, 0.5,
 * 0.25.
 */
#include "util/bezier_utils.h"

#include "foundation/patch/patch_hook.h"

engine::Vector3 BezierUtils::CalculateCubicBezierPoint(float t, engine::Vector3 p0, engine::Vector3 p1,
                                                       engine::Vector3 p2) {
    RW_PATCH_STATIC(BezierUtils, CalculateCubicBezierPoint, t, p0, p1, p2);
    const float u = 1.0f - t;
    return u * u * p0 + 2.0f * u * t * p1 + t * t * p2;
}
