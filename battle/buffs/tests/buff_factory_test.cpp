// The buff factory: which ids and Types give a buff, that every spawn makes a new object, the
// placement of the two spawn operations that choose targets, the factory component's table and
// the buffs seam's factory parts.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "assets/pool_manager_links.h"
#include "battle/buffs/buff.h"
#include "battle/buffs/buff_factory.h"
#include "battle/buffs/tests/buffs_fixture.h"
#include "battle/units/i_buffs_links.h"
#include "config/generated/records/TDSkillCenter.h"
#include "platform/core/game_object.h"

namespace {

using buffs_test::OtherEffect;
using buffs_test::TestEffect;
using buffs_test::Units;
using engine::Vector3;
using targeting_test::Unit;

// The base fixture supplies the row, unit and spawn helpers used below; the subclass gives the
// factory tests a suite name of their own.
class BuffFactoryTest : public buffs_test::BuffsFixture {};

// Compares component by component with a tolerance, because directions such as {0.6, 0, 0.8} come
// out of a normalisation and can differ in their last bits. The checks are non-fatal, so one call
// can report several wrong components.
void ExpectNear(Vector3 got, Vector3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-5f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-5f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-5f) << what;
}

// A spawn passes three gates here: the id is positive, a row exists for it, and the row's Type is
// registered. A miss at any of the three gives a null buff instead of an exception, so a caller
// has to test the result.
TEST_F(BuffFactoryTest, OnlyAKnownTypeOfAnExistingRowGivesABuff) {
    Row(10, "TestEffect");
    Row(11, "OtherEffect");
    Row(12, "NoSuchEffect");
    EXPECT_EQ(BuffFactory::SpawnBuff(0, nullptr, nullptr, nullptr, false), nullptr);
    EXPECT_EQ(BuffFactory::SpawnBuff(-10, nullptr, nullptr, nullptr, false), nullptr);
    EXPECT_EQ(BuffFactory::SpawnBuff(13, nullptr, nullptr, nullptr, false), nullptr) << "no row";
    EXPECT_EQ(BuffFactory::SpawnBuff(12, nullptr, nullptr, nullptr, false), nullptr) << "no such class";
    EXPECT_TRUE(Spawn<TestEffect>(10, nullptr));
    EXPECT_TRUE(Spawn<OtherEffect>(11, nullptr)) << "the class the row names";
    // Row 11 stays in place and has just spawned, so the null below shows that the class is looked
    // up again for this spawn and not remembered from the earlier one.
    BuffClassRegistry::Unregister("OtherEffect");
    EXPECT_EQ(BuffFactory::SpawnBuff(11, nullptr, nullptr, nullptr, false), nullptr);
}

// The three pointers are held until the test ends, so no address can be reused and unequal
// pointers really mean separate objects.
TEST_F(BuffFactoryTest, EverySpawnMakesANewObjectAlsoAfterARecycle) {
    Row(20);
    auto first = Spawn(20, nullptr);
    auto second = Spawn(20, nullptr);
    EXPECT_NE(first, second);
    first->Recycle();
    auto third = Spawn(20, nullptr);
    EXPECT_NE(third, first) << "a recycled buff is filed under -1 and never handed out again";
    EXPECT_EQ(BuffFactory::FiledCount(20), 0u);
    EXPECT_EQ(BuffFactory::FiledCount(-1), 1u);
    EXPECT_EQ(third->GetBuffId(), 20);
}

// The target stands at offset (3, 0, 4) from the unit, a distance of 5. That is outside a circle
// of 2 round the unit, but at the very centre of the circle once the unit has a current target, so
// the same rows give first no target and then one.
TEST_F(BuffFactoryTest, SpawnByCharacterAimsAtTheTargetOrAlongTheUnitsOwnFacing) {
    Unit* unit = Put({1, 0, 1}, true);
    Unit* target = Put({4, 0, 5}, false);
    Row(30, "TestEffect", 1).FindTargetRange = Filter(SkillTargetCampType::Enemy, 3);
    ::skill& skillRow = SkillRow(5001);
    skillRow.Form = Circle(2);
    skillRow.CenterPoint = std::make_unique<TDSkillCenter>();
    skillRow.CenterPoint->mActionCenterType = ActionCenterType::Target;

    // No current target: the unit's own position and directions.
    auto alone =
        std::dynamic_pointer_cast<TestEffect>(BuffFactory::SpawnBuffByCharacter(&skillRow, 30, unit));
    ASSERT_TRUE(alone);
    EXPECT_EQ(alone->aimed, nullptr);
    ExpectNear(alone->placedAt, unit->Position(), "own position");
    ExpectNear(alone->placedForward, unit->Forward(), "own forward");
    ExpectNear(alone->placedRight, unit->Right(), "own right");
    EXPECT_TRUE(alone->buffTargets().empty()) << "the skill's circle of 2 round the unit holds no enemy";

    unit->SetCurTarget(target, false);
    // This overload takes the skill's id where the call above took the row itself. Both reach the
    // same row, as the comparison of form pointers confirms.
    auto aimed = std::dynamic_pointer_cast<TestEffect>(BuffFactory::SpawnBuffByCharacter(5001, 30, unit));
    ASSERT_TRUE(aimed);
    EXPECT_EQ(aimed->aimed, target);
    // The pointers themselves are compared: the buff refers to the form inside the skill row and
    // holds no copy, so the row has to outlive the buff.
    EXPECT_EQ(aimed->mBuffForm(), skillRow.Form.get()) << "the skill row's form";
    ExpectNear(aimed->placedAt, target->Position(), "the target's position");
    // (3, 0, 4) divided by its length 5 gives (0.6, 0, 0.8). The right vector is (z, 0, -x) of
    // that, hence (0.8, 0, -0.6).
    ExpectNear(aimed->placedForward, {0.6f, 0, 0.8f}, "from the unit to its target");
    ExpectNear(aimed->placedRight, {0.8f, 0, -0.6f}, "turned 90 degrees about the vertical");
    EXPECT_EQ(aimed->buffTargets(), Units{target});

    // A skill id without a row: the buff comes without form and centre and still chooses.
    auto rowless = std::dynamic_pointer_cast<TestEffect>(BuffFactory::SpawnBuffByCharacter(0, 30, unit));
    ASSERT_TRUE(rowless);
    EXPECT_EQ(rowless->placements, 1);
    EXPECT_EQ(rowless->mBuffForm(), nullptr);
    EXPECT_EQ(rowless->mBuffCenterPoint(), nullptr);
    EXPECT_EQ(rowless->buffTargets(), Units{target}) << "the default form takes the aimed unit";
}

// Position and aim come from different places: the search is centred on the given point, while the
// forward direction and the aimed unit still come from the current target.
TEST_F(BuffFactoryTest, SpawnBySpecificPositionSearchesThereAimingAtTheTarget) {
    Unit* unit = Put({0, 0, 0}, true);
    Unit* target = Put({0, 0, 10}, false);
    Unit* there = Put({10, 0, 0}, false);
    Row(40, "TestEffect", 7).Form = Circle(1);
    ::buff& row = *buffRows[40];
    // A search that followed this centre type would run round (0, 0, 10) and find the target.
    // Finding the unit at (10, 0, 0) instead shows that the given position wins over the row's
    // centre.
    row.CenterPoint = std::make_unique<TDSkillCenter>();
    row.CenterPoint->mActionCenterType = ActionCenterType::Target;
    unit->SetCurTarget(target, false);
    auto buff = std::dynamic_pointer_cast<TestEffect>(
        BuffFactory::SpawnBuffBySpecificPosition(nullptr, 40, 1.75f, unit, {10, 0, 0}));
    ASSERT_TRUE(buff);
    ExpectNear(buff->placedAt, {10, 0, 0}, "the given position");
    ExpectNear(buff->placedForward, {0, 0, 1}, "toward the target");
    EXPECT_EQ(buff->aimed, target);
    EXPECT_EQ(buff->buffTargets(), Units{there});
    EXPECT_FLOAT_EQ(buff->skillHitDamagePer(), 1.75f);
    EXPECT_EQ(BuffFactory::SpawnBuffBySpecificPosition(nullptr, 41, 1, unit, {}), nullptr);
}

// The current factory is whichever component woke last, and its waking empties the table that the
// one before had filled. AddComponent wakes the component at once, so the instance can be compared
// without running a frame.
TEST_F(BuffFactoryTest, TheLastFactoryThatWakesOwnsTheTableAndClearsTheOneBefore) {
    Row(50);
    auto* go = engine::GameObject::Create("factories");
    objects.push_back(go);
    auto* first = go->AddComponent<BuffFactory>();
    EXPECT_EQ(BuffFactory::instance(), first);
    Spawn(50, nullptr)->Recycle();
    EXPECT_EQ(BuffFactory::FiledCount(-1), 1u);

    auto* second = go->AddComponent<BuffFactory>();
    EXPECT_EQ(BuffFactory::instance(), second);
    EXPECT_EQ(BuffFactory::FiledCount(-1), 0u) << "the earlier instance cleared its memory";

    // Files one buff again first; with an empty table the clear that follows would leave nothing
    // to observe.
    Spawn(50, nullptr)->Recycle();
    PoolManagerLinks::Battle().ClearBuffFactory();  // the pools' automatic clear
    EXPECT_EQ(BuffFactory::FiledCount(-1), 0u);
}

// Covers two ways to apply through the seam. ApplyBuff takes its one target as given, even 30
// units away with no search, while ApplyRangeBuff filters a list of candidates by the row's form.
TEST_F(BuffFactoryTest, TheSeamSpawnsAppliesToTheOneTargetAndRecycles) {
    Unit* caster = Put({0, 0, 0}, true);
    Unit* target = Put({0, 0, 30}, false);
    Row(60);
    EXPECT_FALSE(BattleLinks::Buffs().ApplyBuff(61, *caster, nullptr, false, *target, 7, false));
    EXPECT_TRUE(BattleLinks::Buffs().ApplyBuff(60, *caster, nullptr, false, *target, 7, false));
    EXPECT_EQ(BuffFactory::FiledCount(-1), 1u) << "applied and recycled";

    // The placed form: a copy of the skill's list is searched, the list itself stays.
    Unit* near = Put({0, 0, 1}, false);
    Row(62, "TestEffect", 3).Form = Circle(2);
    // The circle of 2 admits the unit at distance 1 and drops the one at 30. The caller's list
    // must still hold both afterwards, since other buffs of the same skill may read it.
    Units skillTargets{near, target};
    IBuffsLinks::RangeBuffRequest request;
    request.buffId = 62;
    request.caster = caster;
    request.skillDamageTargets = &skillTargets;
    request.forward = {0, 0, 1};
    request.right = {1, 0, 0};
    request.recycle = true;
    EXPECT_TRUE(BattleLinks::Buffs().ApplyRangeBuff(request));
    EXPECT_EQ(skillTargets, (Units{near, target}));
    EXPECT_EQ(BuffFactory::FiledCount(-1), 2u);
}

// A buff spawned for a projectile is owned by whoever holds the returned pointer. Applying it with
// the last argument false files nothing, so the holder has to recycle it in a separate step.
TEST_F(BuffFactoryTest, TheSeamKeepsAProjectileBuffWithItsFilterUntilItIsRecycled) {
    Unit* caster = Put({0, 0, 0}, true);
    Row(70).AbsFindTargetRange = Filter(SkillTargetCampType::Friend, 2);
    IBuffsLinks& links = BattleLinks::Buffs();
    EXPECT_EQ(links.SpawnBuffWithForm(71, *caster, nullptr, nullptr, false), nullptr) << "no row";
    std::shared_ptr<Buff> plain = links.SpawnBuffWithForm(70, *caster, nullptr, nullptr, false);
    std::shared_ptr<Buff> spy = links.SpawnBuffWithForm(70, *caster, nullptr, nullptr, true);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(spy, nullptr);
    EXPECT_EQ(links.BuffFindTargetRange(*plain)->mSkillTargetCampType, SkillTargetCampType::Enemy);
    EXPECT_EQ(links.BuffFindTargetRange(*spy)->mSkillTargetCampType, SkillTargetCampType::Friend)
        << "a spy's buff takes the absolute filter";
    EXPECT_EQ(links.BuffAppointhero(*plain), plain->GetAppointhero());
    // Applied without recycling it stays the projectile's; the clear recycles it once.
    links.ApplySpawnedBuff(*plain, 7, false);
    EXPECT_EQ(BuffFactory::FiledCount(-1), 0u);
    links.RecycleBuff(*plain);
    EXPECT_EQ(BuffFactory::FiledCount(-1), 1u);
    // The shared pointer keeps the object readable after recycling, and the id of -1 marks it as
    // no longer belonging to row 70.
    EXPECT_EQ(plain->GetBuffId(), -1);
    EXPECT_EQ(links.SumDamageAdd(*caster, std::vector<std::int32_t>{1}), 0.0f) << "a manager without adds";
}

// What the last skill-event buffs did, kept past the buffs themselves (they are not recycled).
struct SkillEventBuffSeen {
    std::vector<buffs_test::Applied> applied;
    float hitDamagePer = 0.0f;
};
// A function-local static gives one record for the whole process, built on first use. It outlives
// the tests, so a test has to reset it before relying on its content.
SkillEventBuffSeen& SeenSkillEventBuffs() {
    static SkillEventBuffSeen seen;
    return seen;
}
class SkillEventEffect : public TestEffect {
public:
    // The base call has to come first: it fills the applied list that is copied next. Each
    // application overwrites the record, so it shows the latest one.
    void OnApplyBuff(std::int32_t skillId) override {
        TestEffect::OnApplyBuff(skillId);
        SeenSkillEventBuffs().applied = applied;
        SeenSkillEventBuffs().hitDamagePer = skillHitDamagePer();
    }
};

// The row's Type string has to equal the registered name, so the class is registered before the
// spawn. Skill row 900 and the skill id argument 9 differ on purpose of the check: the effect must
// receive the 9 that was passed.
TEST_F(BuffFactoryTest, TheSeamPlacesASkillEventsBuffByTheSkillsFormAndKeepsIt) {
    BuffClassRegistry::Register<SkillEventEffect>("SkillEventEffect");
    SeenSkillEventBuffs() = {};
    Unit* caster = Put({0, 0, 0}, true);
    Unit* near = Put({0, 0, 1}, false);
    Unit* far = Put({0, 0, 30}, false);
    Row(63, "SkillEventEffect", 3);
    ::skill& skillRow = SkillRow(900);
    skillRow.Form = Circle(2);
    // The unit out of reach is listed first, so finding the near one proves that the list was
    // filtered and not just cut after its first entry.
    Units skillTargets{far, near};
    IBuffsLinks::SkillEventBuffPlacement placement;
    placement.forward = {0, 0, 1};
    placement.right = {1, 0, 0};
    IBuffsLinks& links = BattleLinks::Buffs();
    EXPECT_FALSE(links.ApplySkillEventBuff(64, *caster, skillRow, 1.0f, nullptr, placement, 9)) << "no row";
    ASSERT_TRUE(links.ApplySkillEventBuff(63, *caster, skillRow, 0.5f, &skillTargets, placement, 9));

    const SkillEventBuffSeen& seen = SeenSkillEventBuffs();
    // Fatal on a wrong size, because the next lines index the first element.
    ASSERT_EQ(seen.applied.size(), 1u) << "the skill's circle of 2 around the centre";
    EXPECT_EQ(seen.applied[0].unit, near);
    EXPECT_EQ(seen.applied[0].skillId, 9);
    EXPECT_FLOAT_EQ(seen.hitDamagePer, 0.5f);
    EXPECT_EQ(skillTargets, (Units{far, near})) << "the skill's list is searched as a copy";
    EXPECT_EQ(BuffFactory::FiledCount(-1), 0u) << "not recycled";
}

TEST_F(BuffFactoryTest, InstantiateWithoutAPoolStillCallsBack) {
    int calls = 0;
    // Starts as a non-null marker that is never dereferenced. Ending as null therefore proves that
    // the callback delivered null, not that the variable was left alone.
    engine::GameObject* got = reinterpret_cast<engine::GameObject*>(1);
    BuffFactory::InstantiateObj("hero_01", "Soldier", [&](engine::GameObject* go) {
        ++calls;
        got = go;
    });
    // No frame has run since the request, so without a pool the callback comes before
    // InstantiateObj returns.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got, nullptr);
}

}  // namespace
