// The factory attaches the flight-path class that each row type names, and the scene components
// are known by their class names.
#include <gtest/gtest.h>

#include <typeinfo>

#include "battle/skills/projectile_around.h"
#include "battle/skills/projectile_auto_rotation.h"
#include "battle/skills/projectile_circle_bullet.h"
#include "battle/skills/projectile_curve_create.h"
#include "battle/skills/projectile_parabola_bullet.h"
#include "battle/skills/projectile_standard_bullet.h"
#include "battle/skills/projectile_three_bezier_curve_bullet.h"
#include "battle/skills/projectile_tornado.h"
#include "battle/skills/tests/projectile_fixture.h"
#include "battle/units/fake_behaviour_manager.h"
#include "platform/types/component_types.h"

namespace {

using projectile_test::kEnemy;
using projectile_test::kSoldier;

class PathClassesTest : public projectile_test::ProjectileFixture {};

// Spawns one bullet for each row type from 1 to 6 and compares its runtime class with the table.
// The two classes without a row type here are looked up by name at the end.
TEST_F(PathClassesTest, EachRowTypeGetsItsClass) {
    struct Case {
        std::int32_t type;
        // A reference, because std::type_info cannot be copied; what typeid refers to lives until
        // the program ends.
        const std::type_info& cls;
    };
    const Case cases[] = {
        {1, typeid(ParabolaBullet)},   {2, typeid(StandardBullet)},
        {3, typeid(CircleBullet)},     {4, typeid(ThreeBezierCurveBullet)},
        {5, typeid(AroundProjectile)}, {6, typeid(AutoRotationProjectile)},
    };
    auto* sender = Unit("sender", kSoldier, 0);
    auto* target = Unit("target", kEnemy, 8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Drops what the previous case left, so the size check below counts this spawn alone.
        pending.clear();
        ::projectile& row = ProjectileRow(100 + c.type);
        row.type = c.type;
        row.distanceTime = 5;
        ProjectileFactory::Instance().SpawnBullet(-1, 100 + c.type, sender, target, {}, 0, false, false);
        ASSERT_EQ(pending.size(), 1u);
        // SpawnBullet leaves one entry in pending; the object to inspect comes from Deliver.
        engine::GameObject* go = Deliver();
        auto* bullet = FakeBehaviourManager::GetComponent<Projectile>(go);
        ASSERT_NE(bullet, nullptr);
        // typeid on the dereferenced base pointer gives the dynamic type, so a class derived from
        // the expected one would fail too.
        EXPECT_EQ(typeid(*bullet), c.cls);
        EXPECT_EQ(bullet->target.Get(), static_cast<ICharacter*>(target));
    }
    for (const char* name : {"Tornado", "CurveCreate"})
        EXPECT_NE(engine::ComponentTypes::Find(name), nullptr) << name;
}

}  // namespace
