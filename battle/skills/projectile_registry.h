#pragma once
// The projectile classes by the row's type number: each class is registered with the light-behaviour
// registry under the name of its ProjectileType member, which is how the factory finds the class of a
// row (FastUtility::GetBulletType). Main thread.

#include <cstdint>
#include <string>

#include "battle/units/fake_types.h"
#include "foundation/serialize/type_builder.h"

// The row's `type`: the member's name is the class's name.
enum class ProjectileType : std::int32_t {
    ParabolaBullet = 1,
    StandardBullet = 2,
    CircleBullet = 3,
    ThreeBezierCurveBullet = 4,
    AroundProjectile = 5,
    AutoRotationProjectile = 6,
    ParabolaTroopFlowBullet = 101,
    JiGuanQiangBullet = 102,
};

void RwReflect(Rw::Reflection::Tag<ProjectileType>, Rw::Reflection::EnumBuilder<ProjectileType>& e);

class ProjectileClassRegistry {
public:
    ProjectileClassRegistry() = delete;

    // The member's name ("StandardBullet"); the decimal text for a number no member has (the name
    // the factory's lookup asks for).
    static std::string TypeName(ProjectileType type);
    // Registers T under the name of the type.
    template <class T>
    static const FakeTypes::Entry& Register(ProjectileType type) {
        return FakeTypes::Register<T>(TypeName(type));
    }
    // Registers the base and every projectile class of this library (battle skills' start-up).
    static void RegisterAll();
};
