/*
 * Ties each flight-path class to the key it is looked up by. The six bullets go through
 * ProjectileClassRegistry, which turns the type number into the name, so no bullet's name is
 * written here; the two components go to the engine's component registry under literal names.
 * Types 101 and 102 are not registered here.
 */
#include "battle/skills/projectile_path_classes.h"

#include "battle/skills/projectile_around.h"
#include "battle/skills/projectile_auto_rotation.h"
#include "battle/skills/projectile_circle_bullet.h"
#include "battle/skills/projectile_curve_create.h"
#include "battle/skills/projectile_parabola_bullet.h"
#include "battle/skills/projectile_registry.h"
#include "battle/skills/projectile_standard_bullet.h"
#include "battle/skills/projectile_three_bezier_curve_bullet.h"
#include "battle/skills/projectile_tornado.h"
#include "platform/types/component_types.h"

namespace BattleSkills {

void RegisterProjectilePaths() {
    ProjectileClassRegistry::Register<ParabolaBullet>(ProjectileType::ParabolaBullet);
    ProjectileClassRegistry::Register<StandardBullet>(ProjectileType::StandardBullet);
    ProjectileClassRegistry::Register<CircleBullet>(ProjectileType::CircleBullet);
    ProjectileClassRegistry::Register<ThreeBezierCurveBullet>(ProjectileType::ThreeBezierCurveBullet);
    ProjectileClassRegistry::Register<AroundProjectile>(ProjectileType::AroundProjectile);
    ProjectileClassRegistry::Register<AutoRotationProjectile>(ProjectileType::AutoRotationProjectile);
    // These two have no ProjectileType number, so the literal is their key: renaming the C++ class
    // must leave the string as the files spell it.
    engine::ComponentTypes::Register<Tornado>("Tornado");
    engine::ComponentTypes::Register<CurveCreate>("CurveCreate");
}

}  // namespace BattleSkills
