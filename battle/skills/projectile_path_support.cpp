/*
 * Connects the pure geometry of the paths with live engine objects: the clock, a caster's pose and
 * a projectile's cached transform.
 */
#include "battle/skills/projectile_path_support.h"

#include "battle/skills/projectile.h"
#include "battle/skills/projectile_paths.h"
#include "battle/units/fake_transform.h"
#include "battle/units/i_caster.h"
#include "config/generated/records/TDProjectilePoint.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

namespace ProjectilePaths {

float PhysicsStep() {
    return engine::Time::FixedDeltaTime();
}

// With offset 2, angle 90, forward +z and up +y, the result lies 2 units along +x from the
// reference.
engine::Vector3 EndPointFrom(ICaster& reference, const TDProjectilePoint& rule,
                             const std::string& endHeight) {
    const engine::Vector3 offset = RotateAbout(reference.Forward() * rule.offset, reference.Up(), rule.angle);
    engine::Transform* own = reference.Transform();
    // An empty name skips the search, and a failed search falls back to the reference's own
    // position.
    engine::Transform* node = own && !endHeight.empty() ? own->Find(endHeight) : nullptr;
    return offset + (node ? node->Position() : reference.Position());
}

void SyncPose(Projectile& projectile) {
    if (projectile.fake_transform) projectile.fake_transform->UpdateTransform();
}

}  // namespace ProjectilePaths
