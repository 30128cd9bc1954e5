/*
 * Supplies the names behind the projectile type numbers. RwReflect describes the enum to the
 * reflection system, while TypeName gives the string that the header's Register template uses as a
 * class key. RegisterAll adds the base class, which has no number of its own.
 */
#include "battle/skills/projectile_registry.h"

#include <string>

#include "battle/skills/projectile.h"
#include "foundation/patch/patch_hook.h"
#include "foundation/serialize/type_of.h"
#include "foundation/serialize/type_registry.h"

// This list and the switch in TypeName both repeat the enum's members, so a new member needs a
// line in each. Without its case, the class would be registered under its number as text.
void RwReflect(Rw::Reflection::Tag<ProjectileType>, Rw::Reflection::EnumBuilder<ProjectileType>& e) {
    e.Name("ProjectileType", "battle_skills");
    RW_ENUM_MEMBER(e, ParabolaBullet);
    RW_ENUM_MEMBER(e, StandardBullet);
    RW_ENUM_MEMBER(e, CircleBullet);
    RW_ENUM_MEMBER(e, ThreeBezierCurveBullet);
    RW_ENUM_MEMBER(e, AroundProjectile);
    RW_ENUM_MEMBER(e, AutoRotationProjectile);
    RW_ENUM_MEMBER(e, ParabolaTroopFlowBullet);
    RW_ENUM_MEMBER(e, JiGuanQiangBullet);
}
RW_REGISTER_TYPE(ProjectileType);

std::string ProjectileClassRegistry::TypeName(ProjectileType type) {
    RW_PATCH_STATIC(ProjectileClassRegistry, TypeName, type);
    switch (type) {
        case ProjectileType::ParabolaBullet:
            return "ParabolaBullet";
        case ProjectileType::StandardBullet:
            return "StandardBullet";
        case ProjectileType::CircleBullet:
            return "CircleBullet";
        case ProjectileType::ThreeBezierCurveBullet:
            return "ThreeBezierCurveBullet";
        case ProjectileType::AroundProjectile:
            return "AroundProjectile";
        case ProjectileType::AutoRotationProjectile:
            return "AutoRotationProjectile";
        case ProjectileType::ParabolaTroopFlowBullet:
            return "ParabolaTroopFlowBullet";
        case ProjectileType::JiGuanQiangBullet:
            return "JiGuanQiangBullet";
    }
    // Reached only by a value without a case, such as one cast from a row: 7 gives "7". No default
    // label is used, so compilers that check enum switches can report a forgotten member.
    return std::to_string(static_cast<std::int32_t>(type));
}

void ProjectileClassRegistry::RegisterAll() {
    RW_PATCH_STATIC(ProjectileClassRegistry, RegisterAll);
    // The base is abstract for the factory (no type names it) but is known by name to the scripts.
    (void)Rw::Reflection::TypeOf<ProjectileType>();
    FakeTypes::Register<Projectile>("Projectile");
    // The path classes, one line each:
}
