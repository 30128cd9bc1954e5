// The form finders: the shape tests, the centre of a form, gathering from the grid, rows and
// columns, camp targets with their culled fall-back, and appointed heroes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/targeting/faster_find_target_mgr.h"
#include "battle/targeting/tests/finders_fixture.h"
#include "config/generated/records/TDAppointhero.h"

namespace {

using engine::Vector3;
using finders_test::Fighter;
using finders_test::Filter;
using finders_test::Units;
using M = FasterFindTargetMgr;

// Places fighters on the grid and checks which of them the FasterFindTargetMgr finders return, and
// in what order where that is fixed. FindRangeAndFormTargets works from a candidate list: a filled
// one is only tested against the form, while an empty one is first gathered from the grid and left
// with the caller. A list kept from one call therefore decides what the next one searches, so the
// tests clear it or start a new one. Other tests call the parts directly: the centre of a form,
// the camp search, rows and columns, the single shapes and the appointed heroes.
constexpr Vector3 kForward{0, 0, 1};
constexpr Vector3 kRight{1, 0, 0};

class FormFindersTest : public finders_test::FindersFixture {
protected:
    // A centre whose offsets are exact in float, inside the grid.
    Vector3 Origin() const { return Vector3{0.0f, 0.0f, 10.0f}; }
    // x and z are offsets from Origin, while y is taken as it is.
    Vector3 Rel(float x, float z, float y = 0.0f) const {
        const Vector3 o = Origin();
        return Vector3{o.x + x, y, o.z + z};
    }
    // The unit enters its side's cell when it is made, so the grid searches can find it from then
    // on.
    Fighter* EnemyAt(float x, float z, float y = 0.0f) { return Enemy(Rel(x, z, y)); }

    // The row and column lists count only for RowAndColumn, whose tests build their FormType
    // themselves. Here they are fillers.
    static FormType Form(ActionFormType type, float a1, float a2 = 0.0f) {
        return FormType(type, a1, a2, {0}, {0});
    }
};

TEST_F(FormFindersTest, ShapeTestsInTheGroundPlane) {
    struct Case {
        const char* name;
        FormType form;
        Vector3 at;  // relative to the centre
        bool inside;
    };
    // Edges differ by shape. The sphere includes its radius (3, 4 gives exactly 5), the sector
    // does not. A sector's angle is the whole opening, so 90 allows 45 degrees to each side: (2,
    // 0, 1) lies about 63 degrees off and (0.5, 0, 1) about 27. A rectangle's second number is its
    // full width, so 4 reaches 2 to each side, with x = 2 itself out, while its far end at 10 is
    // in. The centred rectangle splits its length, 5 ahead and 5 behind.
    const Case cases[] = {
        {"sphere 5: exactly 5 is in", Form(ActionFormType::Sphere, 5), {3, 0, 4}, true},
        {"sphere 5: just beyond", Form(ActionFormType::Sphere, 5), {3, 0, 4.01f}, false},
        {"sphere: height never matters", Form(ActionFormType::Sphere, 5), {0, 40, 1}, true},
        {"sector 5: exactly 5 is out", Form(ActionFormType::Umbrella, 5, 90), {0, 0, 5}, false},
        {"sector: the apex is out", Form(ActionFormType::Umbrella, 5, 90), {0, 0, 0}, false},
        {"sector 90: (2, 0, 1) is out", Form(ActionFormType::Umbrella, 5, 90), {2, 0, 1}, false},
        {"sector 90: (0.5, 0, 1) is in", Form(ActionFormType::Umbrella, 5, 90), {0.5f, 0, 1}, true},
        {"sector 90: 44 degrees off is in",
         Form(ActionFormType::Umbrella, 5, 90),
         {4 * std::sin(0.7679449f), 0, 4 * std::cos(0.7679449f)},
         true},
        {"sector 90: 46 degrees off is out",
         Form(ActionFormType::Umbrella, 5, 90),
         {4 * std::sin(0.8028515f), 0, 4 * std::cos(0.8028515f)},
         false},
        {"sector: height never matters", Form(ActionFormType::Umbrella, 5, 90), {0, 30, 2}, true},
        {"rectangle 10 x 2: the centre is out", Form(ActionFormType::Rectangle, 10, 4), {0, 0, 0}, false},
        {"rectangle 10 x 2: (1.9, 0, 10) is in", Form(ActionFormType::Rectangle, 10, 4), {1.9f, 0, 10}, true},
        {"rectangle 10 x 2: (2, 0, 5) is out", Form(ActionFormType::Rectangle, 10, 4), {2, 0, 5}, false},
        {"rectangle: behind is out", Form(ActionFormType::Rectangle, 10, 4), {0, 0, -1}, false},
        {"centred rectangle 10: 5 behind is in",
         Form(ActionFormType::RectangleContains, 10, 4),
         {0, 0, -5},
         true},
        {"centred rectangle 10: 5.1 ahead is out",
         Form(ActionFormType::RectangleContains, 10, 4),
         {0, 0, 5.1f},
         false},
    };
    // Angle 0 and range 0 leave the centre on the caster, so each row's position is also the
    // offset from the form's centre.
    const CenterPointType self(ActionCenterType::Self, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fighter* caster = Hero(Origin());
        caster->SetForward(kForward);
        Fighter* unit = EnemyAt(c.at.x, c.at.z, c.at.y);
        // Given candidates: the shape test alone.
        Units camp{unit};
        // The hit list starts with a unit that does not belong in it. The finder must empty it
        // first, or the counts would be one too high.
        Units hit{caster};
        M::FindRangeAndFormTargets(camp, hit, nullptr, anyEnemy, c.form, self, caster, Origin(), kForward,
                                   kRight, nullptr);
        EXPECT_EQ(hit.size(), c.inside ? 1u : 0u);
        // No candidates: gathered from the grid's cells, then tested.
        Units gathered;
        // hit still holds the answer of the first call, so this also checks that the list is
        // replaced and not added to.
        M::FindRangeAndFormTargets(gathered, hit, nullptr, anyEnemy, c.form, self, caster, Origin(), kForward,
                                   kRight, nullptr);
        EXPECT_EQ(hit.size(), c.inside ? 1u : 0u) << "through the grid";
        // Both units must leave the grid before the next row, whose gathering would otherwise find
        // this row's enemy as well.
        engine::Object::DestroyImmediate(unit->GameObject());
        engine::Object::DestroyImmediate(caster->GameObject());
        // The list still points at the two destroyed objects, so it is emptied before the fixture
        // can use them.
        objects.clear();
    }
}

TEST_F(FormFindersTest, ACentredRectangleFindsAUnitBehindFromAnEmptyCampList) {
    Fighter* caster = Hero(Origin());
    // A length of 10 reaches 5 to each end, so the unit 4 behind is in and the one 6 behind is
    // out.
    Fighter* behind = EnemyAt(0, -4);
    EnemyAt(0, -6);
    Units camp;
    Units hit;
    M::FindRangeAndFormTargets(camp, hit, nullptr, anyEnemy, Form(ActionFormType::RectangleContains, 10, 2),
                               CenterPointType(ActionCenterType::None, 0, 0), caster, Origin(), kForward,
                               kRight, nullptr);
    EXPECT_EQ(hit, Units{behind});
    EXPECT_FALSE(camp.empty()) << "the gathered candidates stay with the caller";
}

TEST_F(FormFindersTest, TheCentreOfAForm) {
    Fighter* caster = Hero(Vector3{0, 0, 0});
    caster->SetForward(kForward);
    Fighter* target = Enemy(Vector3{10, 0, 10});
    // The target's place and facing differ from the position passed below and from the world
    // forward, so a wrong starting point or direction gives other numbers.
    target->SetForward(Vector3{-1, 0, 0});
    struct Case {
        const char* name;
        CenterPointType centre;
        ICharacter* curTarget;
        Vector3 expected;
    };
    // The centre is a start point plus a facing turned by the angle and scaled by the range. Self
    // starts at the caster: (0, 0, 1) turned by 90 is (1, 0, 0), times 3 gives (3, 0, 0). Target
    // starts at the position passed in, not at the target's own place: (-1, 0, 0) turned by 90 is
    // (0, 0, 1), so 20 + 2 gives z = 22. None starts at the caster and ignores both the target and
    // the position.
    const Case cases[] = {
        {"self, angle 90, range 3", CenterPointType(ActionCenterType::Self, 90, 3), nullptr, {3, 0, 0}},
        {"self, angle -90", CenterPointType(ActionCenterType::Self, -90, 3), nullptr, {-3, 0, 0}},
        {"target: its facing turned", CenterPointType(ActionCenterType::Target, 90, 2), target, {20, 0, 22}},
        {"target without one: the world forward",
         CenterPointType(ActionCenterType::Target, 0, 2),
         nullptr,
         {20, 0, 22}},
        {"none: the caster and the world forward",
         CenterPointType(ActionCenterType::None, 0, 4),
         target,
         {0, 0, 4}},
    };
    for (const Case& c : cases) {
        const Vector3 p = M::GetFormCenter(c.curTarget, c.centre, caster, Vector3{20, 5, 20});
        // Height is not compared. The tolerance allows for rounding in the turn.
        EXPECT_NEAR(p.x, c.expected.x, 1e-5f) << c.name;
        EXPECT_NEAR(p.z, c.expected.z, 1e-5f) << c.name;
    }
}

TEST_F(FormFindersTest, ExcludedUnitsAndTheSingleForm) {
    Fighter* caster = Hero(Origin());
    Fighter* a = EnemyAt(1, 1);
    Fighter* b = EnemyAt(-1, 1);
    const Units excluded{a};
    const CenterPointType none;
    // a and b mirror each other and both lie inside all four forms, so a can be missing only
    // because it is excluded.
    for (const FormType& form :
         {Form(ActionFormType::Sphere, 5), Form(ActionFormType::Umbrella, 5, 180),
          Form(ActionFormType::Rectangle, 5, 4), Form(ActionFormType::RectangleContains, 5, 4)}) {
        Units camp{a, b};
        Units hit;
        M::FindRangeAndFormTargets(camp, hit, nullptr, anyEnemy, form, none, caster, Origin(), kForward,
                                   kRight, &excluded);
        EXPECT_EQ(hit, Units{b}) << static_cast<int>(form.mActionFormType);
    }
    Units camp;
    Units hit{b};
    // A default FormType is the single form: it looks only at the current target, which is null
    // here. The b already in hit must still be removed.
    M::FindRangeAndFormTargets(camp, hit, nullptr, anyEnemy, FormType(), none, caster, Origin(), kForward,
                               kRight, nullptr);
    EXPECT_TRUE(hit.empty());
    EXPECT_TRUE(camp.empty()) << "no target: nothing hit and no list built";
    M::FindRangeAndFormTargets(camp, hit, a, anyEnemy, FormType(), none, caster, Origin(), kForward, kRight,
                               nullptr);
    EXPECT_EQ(hit, Units{a});
    // a is an enemy, so the friend filter rejects it although it is the target named by the
    // caller.
    M::FindRangeAndFormTargets(camp, hit, a, anyFriend, FormType(), none, caster, Origin(), kForward, kRight,
                               nullptr);
    EXPECT_TRUE(hit.empty()) << "the target must pass the filter";
}

TEST_F(FormFindersTest, RowsAndColumns) {
    Fighter* caster = Hero(Origin());
    // The Self cases below count from these two values, row 1 and column 2.
    caster->skillRow = 1;
    caster->skillColumn = 2;
    // The unit stands at its row and column and also stores them as skillRow and skillColumn, from
    // which the expected answers are worked out.
    auto place = [&](std::int32_t row, std::int32_t column) {
        Fighter* unit = EnemyAt(static_cast<float>(column), static_cast<float>(row));
        unit->skillRow = row;
        unit->skillColumn = column;
        return unit;
    };
    Fighter* r0c1 = place(0, 1);
    Fighter* r2c1 = place(2, 1);
    Fighter* r0c3 = place(0, 3);
    Fighter* r4c3 = place(4, 3);
    Fighter* r1c2 = place(1, 2);
    const Units camp{r0c1, r2c1, r0c3, r4c3, r1c2};
    // With 99 in the row list, units of rows 0, 2 and 4 all match, so only the column decides.
    const FormType allRowsColumn1(ActionFormType::RowAndColumn, 0, 0, {99}, {1});
    Units hit;
    // With Target the numbers are the rows and columns themselves: column 1 holds r0c1 and r2c1.
    // Hits keep the order of the camp list.
    M::_CheckRowAndColumn(caster, ActionCenterType::Target, allRowsColumn1, camp, hit, nullptr);
    EXPECT_EQ(hit, (Units{r0c1, r2c1}));
    M::_CheckRowAndColumn(caster, ActionCenterType::Self, allRowsColumn1, camp, hit, nullptr);
    EXPECT_EQ(hit, (Units{r0c3, r4c3})) << "the caster's column + 1";
    const Units excluded{r0c1, r0c3};
    M::_CheckRowAndColumn(caster, ActionCenterType::Target, allRowsColumn1, camp, hit, &excluded);
    EXPECT_EQ(hit, Units{r2c1});
    M::_CheckRowAndColumn(caster, ActionCenterType::Self, allRowsColumn1, camp, hit, &excluded);
    EXPECT_EQ(hit, (Units{r0c3, r4c3})) << "offsets from the caster ignore the excluded list";
    // Neither reading of the numbers applies to None, so nothing is hit and the previous answer is
    // cleared.
    M::_CheckRowAndColumn(caster, ActionCenterType::None, allRowsColumn1, camp, hit, nullptr);
    EXPECT_TRUE(hit.empty());
    // Row and column must both fit. r2c1 has the wanted row 2 but column 1, and r0c3 has the
    // wanted column 3 but row 0.
    const FormType offsets(ActionFormType::RowAndColumn, 0, 0, {1, 3}, {1});
    M::_CheckRowAndColumn(caster, ActionCenterType::Self, offsets, camp, hit, nullptr);
    EXPECT_EQ(hit, Units{r4c3}) << "rows 1 + 1 or 1 + 3, column 2 + 1";
}

TEST_F(FormFindersTest, RowsAndColumnsFromAnEmptyListGatherTheCamp) {
    Fighter* caster = Hero(Origin());
    Fighter* a = EnemyAt(0, 2);
    // 40 away from the caster, to show that the gathering for rows and columns takes the whole
    // camp and not only the cells nearby.
    Fighter* b = EnemyAt(0, 40);
    a->skillColumn = 1;
    b->skillColumn = 1;
    Units camp;
    Units hit;
    M::FindRangeAndFormTargets(
        camp, hit, nullptr, anyEnemy, FormType(ActionFormType::RowAndColumn, 0, 0, {99}, {1}),
        CenterPointType(ActionCenterType::Target, 0, 0), caster, Origin(), kForward, kRight, nullptr);
    EXPECT_EQ(hit, (Units{a, b}));
}

TEST_F(FormFindersTest, CampTargetsAndTheirCulledFallBack) {
    Fighter* caster = Hero(Origin());
    Fighter* friendUnit = Hero(Rel(2, 0));
    Fighter* a = EnemyAt(1, 1);
    Fighter* b = EnemyAt(1, 30);
    Fighter* c = EnemyAt(1, 60);
    Units found;
    // With the last argument false, the needIgnore marks play no part and the whole enemy camp is
    // listed.
    M::FindRangeTargets(found, anyEnemy, caster, false);
    EXPECT_EQ(found, (Units{a, b, c}));
    found.clear();
    M::FindRangeTargets(found, Filter("3&0&0"), caster, false);
    EXPECT_EQ(found, Units{friendUnit}) << "friends without the caster";
    found.clear();
    // The five are the caster, friendUnit, a, b and c. Unlike the filter that begins with 3, this
    // one keeps the caster.
    M::FindRangeTargets(found, Filter("0&0&0"), caster, false);
    EXPECT_EQ(found.size(), 5u) << "both sides, the player side first";
    EXPECT_EQ(found.front(), caster);

    // Every enemy is now marked, so a search with the last argument true has nobody left and must
    // fall back on one marked unit.
    for (Fighter* unit : {a, b, c})
        unit->needIgnore = true;
    // a comes first in the list but has the higher level, so the level decides before the order. b
    // and c tie at 1, and b was added first.
    a->ignoreLevel = 2;
    b->ignoreLevel = 1;
    c->ignoreLevel = 1;
    found.clear();
    M::FindRangeTargets(found, anyEnemy, caster, true);
    EXPECT_EQ(found, Units{b}) << "the first of the lowest level, in two runs alike";
    found.clear();
    M::FindRangeTargets(found, anyEnemy, caster, true);
    EXPECT_EQ(found, Units{b});
    // Removes the previous answer without changing its level, so the choice passes to c, the other
    // unit at level 1.
    b->bDead = true;
    found.clear();
    M::FindRangeTargets(found, anyEnemy, caster, true);
    EXPECT_EQ(found, Units{c}) << "a dead unit is never the fall-back";
    a->bDead = true;
    c->bDead = true;
    found.clear();
    M::FindRangeTargets(found, anyEnemy, caster, true);
    EXPECT_TRUE(found.empty());

    // A unit that fails the filter is no fall-back either, marked or not.
    Fighter* d = EnemyAt(2, 2);
    d->needIgnore = true;
    found.clear();
    M::FindRangeTargets(found, Filter("1&5&0"), caster, true);
    EXPECT_TRUE(found.empty()) << "monsters only: soldiers are never the answer";
    found.clear();
    // d is marked too, but it is the only living enemy and passes this filter, so it becomes the
    // fall-back.
    M::FindRangeTargets(found, anyEnemy, caster, true);
    EXPECT_EQ(found, Units{d});

    found.clear();
    M::FindRangeTargets(found, Filter("4&0&0"), caster, false);
    EXPECT_EQ(found, Units{caster}) << "only myself";
    found.clear();
    // A null caster is accepted here: with nobody to be "myself", the list stays empty.
    M::FindRangeTargets(found, Filter("4&0&0"), nullptr, false);
    EXPECT_TRUE(found.empty());
}

// An attack source owned by a hero (a projectile as the finders see it).
class OwnedCaster : public FakeCaster {
public:
    // Returns a field the test can change, so one projectile can be tried with an owner and
    // without.
    ICharacter* Owner() override { return owner; }
    ICharacter* owner = nullptr;
};

TEST_F(FormFindersTest, OnlyMyselfOnAProjectileIsItsOwner) {
    Fighter* hero = Hero(Origin());
    // Built by hand because Add would make it a Fighter, and this caster must not be one. It goes
    // into objects as Add's units do.
    auto* go = engine::GameObject::Create("projectile");
    objects.push_back(go);
    auto* projectile = FakeBehaviourManager::AddComponent<OwnedCaster>(go);
    projectile->owner = hero;
    Units found;
    M::FindRangeTargets(found, Filter("4&0&0"), projectile, false);
    EXPECT_EQ(found, Units{hero});
    Units gathered;
    // Gathering from the grid must agree with FindRangeTargets: the filter yields the owner, not
    // the projectile.
    M::_FindSphereTargetsInTable(gathered, Filter("4&0&0"), projectile, Origin(), 5, false);
    EXPECT_EQ(gathered, Units{hero});
    projectile->owner = nullptr;
    found.clear();
    M::FindRangeTargets(found, Filter("4&0&0"), projectile, false);
    EXPECT_TRUE(found.empty()) << "no owner and no fighter";
}

TEST_F(FormFindersTest, TheDirectShapeFinders) {
    Fighter* caster = Hero(Origin());
    Fighter* near = EnemyAt(0, 3);
    EnemyAt(0, 8);
    Fighter* side = EnemyAt(3, 0.5f);
    Units camp;
    Units hit;
    // near is 3 away and side about 3.04, both within 4, while the third enemy at 8 is out. The
    // order is left open, since it comes from the gathering.
    M::FindRangeAndFormTargetsSphere(camp, hit, anyEnemy, caster, Origin(), 4, nullptr);
    EXPECT_THAT(hit, ::testing::UnorderedElementsAre(side, near));
    // A filled list would be taken as the candidates, so it is cleared to make the next finder
    // gather for itself.
    camp.clear();
    // 60 degrees allow 30 to each side. near is straight ahead, while side lies about 80 degrees
    // off.
    M::FindRangeAndFormTargetsUmbrella(camp, hit, anyEnemy, caster, Origin(), 4, 60, kForward, nullptr);
    EXPECT_EQ(hit, Units{near});
    camp.clear();
    // The rectangle faces kRight, with kForward as its cross axis. side is 3 ahead and 0.5 across,
    // within length 4 and half width 1, while near is 0 ahead and 3 across. FormType takes the
    // full width instead.
    M::FindRangeAndFormTargetsRectangle(camp, hit, anyEnemy, caster, nullptr, Origin(), kRight, kForward, 4,
                                        1);
    EXPECT_EQ(hit, Units{side}) << "the half width passed as it is";
}

// --- appointed heroes

std::unique_ptr<TDAppointhero> Entry(TDAppointhero::AppointType type, std::vector<std::int32_t> args) {
    auto entry = std::make_unique<TDAppointhero>();
    entry->type = type;
    entry->args = std::move(args);
    return entry;
}

TEST_F(FormFindersTest, AppointedHeroes) {
    Fighter* mine = Hero(Rel(0, 0));
    Fighter* theirs = Enemy(Rel(0, 5));
    Fighter* soldier = Enemy(Rel(0, 6));
    Fighter* fallen = Enemy(Rel(0, 7));
    mine->tbHero = Row(1001, 1, 3, 2);
    theirs->tbHero = Row(1001, 1, 3, 2);
    soldier->tbHero = Row(1002, 2, 3, 2);
    // Shares its row values with theirs, so only bDead can keep it out of the lists below.
    fallen->tbHero = Row(1001, 1, 3, 2);
    fallen->bDead = true;

    M::Appointheroes byIdOther;
    byIdOther.push_back(Entry(TDAppointhero::AppointType::HeroOpps, {1001}));
    EXPECT_TRUE(M::IsAppointhero(mine, byIdOther));
    EXPECT_TRUE(M::IsAppointhero(theirs, byIdOther)) << "the side is not considered";
    EXPECT_FALSE(M::IsAppointhero(soldier, byIdOther));
    M::Appointheroes byCareer;
    // One matching value is enough: 9 fits nobody here, 3 is the career of mine and of soldier
    // alike.
    byCareer.push_back(Entry(TDAppointhero::AppointType::Carer, {9, 3}));
    EXPECT_TRUE(M::IsAppointhero(mine, byCareer));
    EXPECT_FALSE(M::IsAppointhero(soldier, byCareer)) << "only generals (row type 1)";
    EXPECT_FALSE(M::IsAppointhero(nullptr, byCareer));
    EXPECT_FALSE(M::IsAppointhero(mine, M::Appointheroes{}));

    Units found;
    // HeroOpps turns the flag round: false searches the enemies and true the player's side. A Hero
    // entry, used further down, searches the enemies with true.
    M::AddObjToTarget(found, byIdOther, false);
    EXPECT_EQ(found, Units{theirs}) << "types 4-6 with searchEnemy false: the enemy table alone";
    found.clear();
    M::AddObjToTarget(found, byIdOther, true);
    EXPECT_EQ(found, Units{mine});

    // Two values and two entries naming one hero: listed once; the dead one never.
    M::Appointheroes twice;
    twice.push_back(Entry(TDAppointhero::AppointType::Hero, {1001, 1001}));
    // soldier gets in through this entry alone, as its id is 1002. Its row type 2, which kept it
    // out of the career check, does not matter here.
    twice.push_back(Entry(TDAppointhero::AppointType::FiveAttr, {2}));
    found.clear();
    M::AddObjToTarget(found, twice, true);
    EXPECT_EQ(found, (Units{theirs, soldier}));
    // soldier matched only through its row, so without one there is nothing left to compare.
    soldier->tbHero = nullptr;
    found.clear();
    M::AddObjToTarget(found, twice, true);
    EXPECT_EQ(found, Units{theirs}) << "no hero row, not taken";
}

}  // namespace
