// Units that buffs make of tower units, with the real tower classes: a clone of a tower hero is a
// tower hero standing for its caster, a unit of the caster's class replaces what a pooled model
// still carries, and a plain caster still gets a plain unit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "battle/buffs/buff_factory.h"
#include "battle/buffs/made_unit_buffs.h"
#include "battle/buffs/made_units.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/hero.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/monster.h"
#include "modes/tower/tests/tower_hero_fixture.h"
#include "modes/tower/tower_enemy.h"
#include "modes/tower/tower_hero.h"

namespace {

// Drives real buff and made-unit code but supplies the models itself: the hook on InstantiateObj
// builds an object and hands it straight to the callback, so a clone's unit exists as soon as
// CloneEntity returns and no frames have to run first.
class TowerMadeUnitsTest : public tower_test::TowerHeroFixture {
protected:
    TowerMadeUnitsTest() {
        ModesTower::Startup();
        Rw::Patch::Registry::Instance()
            .Find("BuffFactory", "InstantiateObj")
            ->Set<void(BuffFactory*, const std::string&, const std::string&,
                       BuffFactory::InstantiateCallback)>([this](BuffFactory*, const std::string&,
                                                                 const std::string&,
                                                                 BuffFactory::InstantiateCallback c) {
                engine::GameObject* go = engine::GameObject::Create("made");
                // The delivered object gets a child named model, so set-up code finds a small
                // hierarchy and not a bare object.
                engine::GameObject::Create("model")->GetTransform()->SetParent(go->GetTransform(), false);
                // Recorded before the callback runs, so the object is in the list for clean-up and
                // for the test even if the callback does nothing with it.
                delivered.push_back(go);
                c(go);
            });
    }
    ~TowerMadeUnitsTest() override {
        Rw::Patch::Registry::Instance().Find("TowerHero", "InitHpPanel")->Clear();
        // The hook's lambda captures this and the registry is a singleton that outlives the test,
        // so leaving it set would let a later test call into a destroyed fixture.
        Rw::Patch::Registry::Instance().Find("BuffFactory", "InstantiateObj")->Clear();
        MadeUnits::Clear();
        // Destroys only what is still listed. A test that destroys the models itself must clear
        // delivered, or they would be destroyed twice here.
        for (engine::GameObject* go : delivered)
            engine::Object::DestroyImmediate(go);
    }
    // The unit on a delivered model, of any battle class.
    static FakeCharacter* UnitOn(engine::GameObject* go) {
        // Looks the unit up by the base class, which leaves the concrete class for the test to
        // find out.
        return FastCasterCacheExtend::FastGetCache<FakeCharacter>(go);
    }

    std::vector<engine::GameObject*> delivered;
};

TEST_F(TowerMadeUnitsTest, ACloneOfATowerHeroIsATowerHeroStandingForItsCaster) {
    TowerHero* caster = Hero("caster", TowerRow(1001));
    auto parse = std::make_shared<Clone::Parse>();
    parse->clonedTime = 5.0f;
    auto clone = std::make_shared<Clone>();
    clone->CloneEntity(caster, parse, "Clone_Test", ActionForwardType::None, "", 0.0f,
                       Clone::enCloneMoveType::Nomal, {1, 0, 2}, {0, 0, 0}, 1, nullptr);
    ASSERT_EQ(delivered.size(), 1u);
    FakeCharacter* made = UnitOn(delivered[0]);
    ASSERT_NE(made, nullptr);
    const FakeCharacter& madeRef = *made;
    // typeid on a reference to a polymorphic object gives its dynamic class, so this demands
    // exactly TowerHero. The dynamic_cast below would also accept a subclass.
    EXPECT_EQ(typeid(madeRef), typeid(TowerHero)) << "of its caster's class";
    auto* copy = dynamic_cast<TowerHero*>(made);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->releation_hero.Get(), caster) << "related to the tower hero it stands for";
    EXPECT_TRUE(copy->BCloned());
    EXPECT_EQ(copy->RealitySelf(), caster);
    // The copy goes before the battle does: its recycling runs while the formation exists.
    for (engine::GameObject* go : delivered)
        engine::Object::DestroyImmediate(go);
    // Emptied because the destructor walks the same list; the frames after it let work left by the
    // recycling run inside the test.
    delivered.clear();
    Frames(5);
}

TEST_F(TowerMadeUnitsTest, AUnitOfTheCastersClassReplacesTheOneAPooledModelStillCarries) {
    TowerHero* caster = Hero("caster", TowerRow(1001));
    // The flag picks the side asked about: true for a hero class, false for an enemy class. A
    // tower hero therefore answers null to false and an entry to true, and the enemy test below
    // shows the reverse.
    ASSERT_EQ(MadeUnitRules::UnitClassOf(*caster, false), nullptr) << "a tower hero is no enemy";
    const FakeTypes::Entry* heroClass = MadeUnitRules::UnitClassOf(*caster, true);
    ASSERT_NE(heroClass, nullptr);

    engine::GameObject* pooled = engine::GameObject::Create("pooled");
    ::Hero* old = FakeBehaviourManager::AddComponent<::Hero>(pooled);
    ::hero row;
    // setUp keeps only a pointer to this local row, so the row has to outlive the SetUp calls that
    // read it.
    row.Id = 1001;
    row.model = "Hero_Test";
    MadeUnitSetUp setUp;
    setUp.heroRow = &row;
    setUp.modelName = "Hero_Test";
    setUp.unitClass = heroClass;
    // The object already carries a plain Hero, which is not of the class asked for, so SetUp has
    // to remove it and add a TowerHero. The second call finds the right class and returns the same
    // unit, so repeating the set-up is harmless.
    ICharacter* made = MadeUnits::SetUp(pooled, setUp);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<TowerHero*>(made), nullptr);
    EXPECT_TRUE(old->IsNull()) << "the plain unit of the model's last use is gone";
    EXPECT_EQ(MadeUnits::SetUp(pooled, setUp), made) << "one of the class is kept";

    // A plain class asks for nothing of its own: the model's unit is kept.
    engine::GameObject* plain = engine::GameObject::Create("plain");
    ::Hero* kept = FakeBehaviourManager::AddComponent<::Hero>(plain);
    setUp.unitClass = nullptr;
    EXPECT_EQ(MadeUnits::SetUp(plain, setUp), kept);
    engine::Object::DestroyImmediate(pooled);
    // These objects were created by the test and not delivered through the hook, so the fixture's
    // destructor does not know them.
    engine::Object::DestroyImmediate(plain);
}

TEST_F(TowerMadeUnitsTest, AnEnemyCopyOfATowerEnemyIsATowerEnemy) {
    TowerEnemy* caster = AddEnemy(0.0f, 5.0f);
    const FakeTypes::Entry* enemyClass = MadeUnitRules::UnitClassOf(*caster, false);
    ASSERT_NE(enemyClass, nullptr);
    EXPECT_EQ(MadeUnitRules::UnitClassOf(*caster, true), nullptr);
    ::monster row;
    row.Id = 77;
    engine::GameObject* go = engine::GameObject::Create("enemy copy");
    MadeUnitSetUp setUp;
    // An enemy is described by form and monsterRow together; the hero test leaves form at its
    // default and fills heroRow instead.
    setUp.form = MadeUnitSetUp::Form::EnemyMonster;
    setUp.monsterRow = &row;
    setUp.modelName = "Enemy_Test";
    setUp.unitClass = enemyClass;
    ICharacter* made = MadeUnits::SetUp(go, setUp);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<TowerEnemy*>(made), nullptr);
    engine::Object::DestroyImmediate(go);
}

}  // namespace
