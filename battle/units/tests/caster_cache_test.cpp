// The caster cache: typed lookups, get-or-add, registration by wake and destroy, and the sweep.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "assets/pool_manager_links.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/tests/units_fixture.h"
#include "platform/core/game_object.h"

namespace {

using units_test::OtherFighter;
using units_test::Probe;
using units_test::TestFighter;

// Exercises the table that maps a game object's instance id to the casters registered on it.
// Attaching a live unit registers it, a typed lookup returns the first registered entry that casts
// to the asked type, and destroying a unit takes out its entry but leaves the key. Keys without
// entries go only with a sweep, started directly or through the pool's link. The table is static
// and shared by the tests, and those that compare Count() need it to be empty when they start.
class CasterCacheTest : public units_test::UnitsFixture {};

TEST_F(CasterCacheTest, ATypedLookupFindsItsTypeOrASubclassAndASiblingNone) {
    auto* go = engine::GameObject::Create("unit");
    // The order of these two calls matters: the fighter is registered first, so it wins each
    // lookup below that both units could answer.
    auto* fighter = Attach<OtherFighter>(go);
    auto* bullet = Attach<FakeCaster>(go);
    EXPECT_EQ(FastCasterCacheExtend::FastGetCache<OtherFighter>(go), fighter);
    EXPECT_EQ(FastCasterCacheExtend::FastGetCache<TestFighter>(go), fighter) << "a subclass";
    EXPECT_EQ(FastCasterCacheExtend::FastGetCache<ICharacter>(go), fighter);
    EXPECT_EQ(FastCasterCacheExtend::FastGetCache<ICaster>(go), fighter) << "the first registered";
    // This asks by instance id instead of by object. The bullet is a FakeCaster too, but the
    // fighter also casts to that type and stands earlier in the list.
    EXPECT_EQ(FastCasterCacheExtend::FastGetCache<FakeCaster>(go->InstanceId()), fighter);

    auto* other = engine::GameObject::Create("other");
    Attach<TestFighter>(other);
    // The relation holds in one direction: an OtherFighter answered for TestFighter above, but the
    // plain TestFighter here is no OtherFighter.
    EXPECT_EQ(FastCasterCacheExtend::FastGetCache<OtherFighter>(other), nullptr) << "a sibling class";
    (void)bullet;
}

TEST_F(CasterCacheTest, GetOrAddAddsOnceAndRegistersOnce) {
    auto* go = engine::GameObject::Create("pooled model");
    auto* made = FastCasterCacheExtend::FastGetOrAddCaster<TestFighter>(go);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(FastCasterCacheExtend::FastGetOrAddCaster<TestFighter>(go), made);
    // One behaviour on the host shows that the second call found the first unit and attached
    // nothing.
    EXPECT_EQ(FakeBehaviourManager::GetMono(go)->behaviours.size(), 1u);
    // The unit is already listed since it was attached, so registering it by hand must not add a
    // second entry.
    FastCasterCacheExtend::FastAddCache(made);
    EXPECT_EQ(FastCasterCacheExtend::mCasterCacheMaping.at(go->InstanceId()).size(), 1u) << "held once";

    const FakeTypes::Entry& bulletClass = FakeTypes::Register<TestFighter>("TestFighter");
    auto* fresh = engine::GameObject::Create("effect");
    // The template argument sets only the type of the returned pointer; the class passed in
    // decides what is built, which the cast below confirms.
    auto* bullet = FastCasterCacheExtend::FastGetOrAddBullet<FakeCaster>(fresh, bulletClass);
    EXPECT_NE(dynamic_cast<TestFighter*>(bullet), nullptr);
    EXPECT_EQ(FastCasterCacheExtend::FastGetOrAddBullet<FakeCaster>(fresh, bulletClass), bullet);
}

TEST_F(CasterCacheTest, DeadOrGoneCastersAreNotRegistered) {
    auto* go = engine::GameObject::Create("unit");
    auto fighter = std::make_shared<TestFighter>();
    // The flag has to be set before AddToMono, because attaching is what registers a unit and a
    // dead one is turned away at that point.
    fighter->bDead = true;
    FakeBehaviourManager::AddToMono(go, fighter);
    EXPECT_EQ(FastCasterCacheExtend::FastGetCache<TestFighter>(go), nullptr);
    // A null caster is ignored; the test only has to get past this call.
    FastCasterCacheExtend::FastAddCache(nullptr);
}

TEST_F(CasterCacheTest, CountKeepsAKeyUntilThePoolClearSweepsItAndDestroyedEntriesGoToo) {
    auto* a = engine::GameObject::Create("a");
    auto* b = engine::GameObject::Create("b");
    auto* unitA = Attach<TestFighter>(a);
    auto* unitB = Attach<TestFighter>(b);
    // These references keep both units in memory after their destroy, so B's entry is swept for
    // its cleared is_alvie flag and not because its memory is gone.
    std::shared_ptr<FakeBehaviour> keepA = unitA->shared_from_this(), keepB = unitB->shared_from_this();
    EXPECT_EQ(FastCasterCacheExtend::Count(), 2);

    FakeBehaviourManager::Destroy(unitA);
    // Count() counts keys, not units: A's list is empty now, yet the result is still 2.
    EXPECT_EQ(FastCasterCacheExtend::Count(), 2) << "an emptied list keeps its key";

    // B's entry is still listed, but its unit was destroyed behind the cache's back.
    unitB->is_alvie = false;
    PoolManagerLinks::Battle().ClearMissingCasters();
    EXPECT_EQ(FastCasterCacheExtend::Count(), 0) << "destroyed entries and empty keys are swept";

    auto* c = engine::GameObject::Create("c");
    auto* unitC = Attach<TestFighter>(c);
    // A second sweep with a live unit in the table shows that sweeping removes only what is dead
    // or empty.
    PoolManagerLinks::Battle().ClearMissingCasters();
    EXPECT_EQ(FastCasterCacheExtend::FastGetCache<TestFighter>(c), unitC) << "live entries stay";
}

TEST_F(CasterCacheTest, AnEntryWhoseUnitWasDroppedReadsAsNoneAndIsSwept) {
    auto* go = engine::GameObject::Create("unit");
    {
        // The inner scope drops the test's own reference, so once the host lets go too, nothing
        // owns the unit.
        auto fighter = std::make_shared<TestFighter>();
        FakeBehaviourManager::AddToMono(go, fighter);
        // The host lets go without the unit's destroy: the cache must not keep a dangling entry.
        FakeBehaviourManager::GetMono(go)->Remove(fighter.get());
    }
    Frames(1);  // the host lets go of it at its next rebuild
    // The lookup answers null before any sweep has run. The table does not own its units, or the
    // fighter would still be alive here.
    EXPECT_EQ(FastCasterCacheExtend::FastGetCache<TestFighter>(go), nullptr);
    FastCasterCacheExtend::ClearMissing();
    EXPECT_EQ(FastCasterCacheExtend::Count(), 0);
}

TEST_F(CasterCacheTest, TypedLookupsAnswerAsACastForEveryClassAskedAgain) {
    // Each class's answer is learnt once; later lookups, on other objects of the same classes and
    // in any order, land on the same subobject a cast finds.
    std::vector<engine::GameObject*> objects;
    // Runs parallel to objects: units[i] is the one unit on objects[i], so a cast of that unit is
    // the exact answer the lookup has to give.
    std::vector<FakeBehaviour*> units;
    for (int i = 0; i < 3; ++i) {
        auto* a = engine::GameObject::Create("fighter");
        units.push_back(Attach<TestFighter>(a));
        auto* b = engine::GameObject::Create("other fighter");
        units.push_back(Attach<OtherFighter>(b));
        auto* c = engine::GameObject::Create("bullet");
        units.push_back(Attach<FakeCaster>(c));
        objects.insert(objects.end(), {a, b, c});
    }
    // The second round repeats the same questions once each class is known. Misses count as much
    // as hits: a FakeCaster asked for as TestFighter has to stay null both times.
    for (int round = 0; round < 2; ++round)
        for (std::size_t i = 0; i < objects.size(); ++i) {
            FakeBehaviour* unit = units[i];
            EXPECT_EQ(FastCasterCacheExtend::FastGetCache<OtherFighter>(objects[i]),
                      dynamic_cast<OtherFighter*>(unit));
            EXPECT_EQ(FastCasterCacheExtend::FastGetCache<TestFighter>(objects[i]),
                      dynamic_cast<TestFighter*>(unit));
            EXPECT_EQ(FastCasterCacheExtend::FastGetCache<FakeCharacter>(objects[i]),
                      dynamic_cast<FakeCharacter*>(unit));
            EXPECT_EQ(FastCasterCacheExtend::FastGetCache<FakeCaster>(objects[i]),
                      dynamic_cast<FakeCaster*>(unit));
        }
}

}  // namespace
