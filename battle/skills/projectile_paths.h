#pragma once
// The geometry the projectile paths share: Bezier points as nested interpolations, the lifted and
// rolled control points of the three-point curve and its chord length, rotation about an axis,
// the lob's pitch, the orbit's centre, the flight time of a row with a distance, and the curve
// component's binomial in wrapping 32-bit arithmetic. Pure functions in float32.

#include <cstdint>
#include <vector>

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace ProjectilePaths {

// v turned by deg degrees about axis: v cos + (k x v) sin + k (k . v)(1 - cos), k the normalised
// axis (a zero axis leaves v as it is). A positive angle about +y turns +z towards +x.
engine::Vector3 RotateAbout(engine::Vector3 v, engine::Vector3 axis, float deg);

// Seconds to fly `distance` from `speed` with `acceleration`: distance / speed without it, else
// the time an accelerating body needs.
float FlightTime(float distance, float speed, float acceleration);

// Quadratic and cubic Bezier points, each level a linear interpolation of its neighbours at t.
engine::Vector3 Bezier(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, float t);
engine::Vector3 Bezier(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3,
                       float t);
// The quadratic point of (start, m1, end) when `quadratic`, else the cubic of (start, m1, m2, end).
engine::Vector3 CurvePoint(engine::Vector3 start, engine::Vector3 end, engine::Vector3 m1, engine::Vector3 m2,
                           bool quadratic, float t);
// The sum of `chords` chords of the curve; `points` (when given) gets the chords' chords + 1 ends.
float CurveLength(engine::Vector3 start, engine::Vector3 end, engine::Vector3 m1, engine::Vector3 m2,
                  bool quadratic, std::int32_t chords, std::vector<engine::Vector3>* points);

// The control points beside the chord start -> end: feet at factor1 and factor2 of the way, lifted
// along the sender's up turned into the chord's vertical plane by the sender's forward, by height1
// and height2 on the same line (height2 takes height1's side), both rolled by -roll degrees about
// the chord.
struct BezierControls {
    engine::Vector3 foot1;
    engine::Vector3 lift1;  // V1: the first control point's offset before the roll
    engine::Vector3 middle1;
    engine::Vector3 middle2;
};
BezierControls ControlPoints(engine::Vector3 start, engine::Vector3 end, engine::Vector3 forward,
                             engine::Vector3 up, float factor1, float height1, float factor2, float height2,
                             float roll);

// The lob's pitch for distance d left of `distanceToTarget`: -(min(1, d / total) x startAngle),
// clamped to [3 - startAngle, startAngle - 3] (lo wins when the bounds cross).
float ParabolaPitch(float d, float distanceToTarget, float startAngle);

// The point midway between start and target in x and z, at the target's height.
engine::Vector3 OrbitCentre(engine::Vector3 start, engine::Vector3 target);

// Position and facing turned by deg degrees about the vertical axis through centre.
void RotateAroundUp(engine::Vector3& position, engine::Quaternion& rotation, engine::Vector3 centre,
                    float deg);

// Binomial max over index as max x C(max - 1, index - 1) / index, the products wrapping in two's
// complement 32-bit arithmetic; exact while nothing wraps (max up to 29). 0 for a negative index.
std::int32_t WrappingCombination(std::int32_t max, std::int32_t index);

}  // namespace ProjectilePaths
