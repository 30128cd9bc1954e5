#pragma once
// What the flight-path classes share beyond the geometry: the step their motion advances by, the
// pose written through to the behaviour's cached transform, and the row's end-point rule.

#include <optional>
#include <string>

#include "platform/math/vector3.h"

class ICaster;
class TDProjectilePoint;
class Projectile;

namespace ProjectilePaths {

// The length of the physics step being run: the motion of every path advances by it, so two
// steps in one frame fly twice as far as one, and a frame without a step not at all.
float PhysicsStep();

// The end point of the rule from the reference's pose: its forward times `offset`, turned by
// `angle` degrees about its up, added to the position of its descendant named `endHeight` (its
// own position when it has none).
engine::Vector3 EndPointFrom(ICaster& reference, const TDProjectilePoint& rule, const std::string& endHeight);

// Makes the behaviour's cached position and directions those of its engine transform again,
// after a path moved the transform itself.
void SyncPose(Projectile& projectile);

}  // namespace ProjectilePaths
