// Copies and forms of tower-defence heroes: the copy or form is related to the tower hero it
// stands for, and a transformed tower hero keeps its form, through the tower seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/buffs/tests/made_units_fixture.h"
#include "battle/units/i_tower_links.h"

namespace buffs_test {
namespace {

// Tower heroes are the units the test names and, when madeAreTower, every unit made so far.
class RecordingTower : public ITowerLinks {
public:
    // One call to the seam with its two units in argument order. Comparing whole lists of these
    // checks the order of the calls as well as who was passed.
    struct Link {
        std::string line;
        ICharacter* unit;
        ICharacter* other;
        bool operator==(const Link&) const = default;
    };
    bool IsTowerHero(ICharacter& unit) override {
        auto* u = dynamic_cast<targeting_test::Unit*>(&unit);
        // Units named by the test count as tower heroes whatever madeAreTower says; that switch
        // governs only the units made during the test.
        if (std::find(towers.begin(), towers.end(), u) != towers.end()) return true;
        return madeAreTower && made && std::find(made->begin(), made->end(), u) != made->end();
    }
    void SetReleation(ICharacter& unit, ICharacter& towerHero) override {
        links.push_back({"relate", &unit, &towerHero});
    }
    void SetDeformer(ICharacter& towerHero, ICharacter& form) override {
        // The tower hero comes first here, while SetReleation takes it second, so the two lines
        // list the same pair in opposite order.
        links.push_back({"deformer", &towerHero, &form});
    }
    std::vector<targeting_test::Unit*> towers;
    // Points at the fixture's own list instead of copying it, so units that arrive later are
    // recognised too.
    const std::vector<targeting_test::Unit*>* made = nullptr;
    bool madeAreTower = true;
    std::vector<Link> links;
};

class MadeTowerUnitsTest : public MadeFixture {
protected:
    MadeTowerUnitsTest() {
        // Has to be set before any unit is delivered; while it is null, no made unit is taken for
        // a tower hero.
        towerSeam->made = &made;
        BattleLinks::SetTower(towerSeam);
    }
    // Kept by its concrete type, since the tests need its lists and switches while the battle code
    // sees only the interface.
    std::shared_ptr<RecordingTower> towerSeam = std::make_shared<RecordingTower>();
};

using Link = RecordingTower::Link;

TEST_F(MadeTowerUnitsTest, ACloneOfATowerHeroIsRelatedToItsCaster) {
    Unit* caster = Fighter({0, 0, 0}, true);
    // Caster and copy are both tower heroes here. The second half leaves the caster as it is and
    // changes only the copy, so the copy's own kind must matter too.
    towerSeam->towers = {caster};
    ::buff& row = Row(3404, "Clone");
    row.Attr1 = "2|0|2|0";
    row.Attr4 = "5";
    row.Attr6 = "Copy";
    Unit* target = Fighter({4, 0, 0}, false);
    Apply(3404, caster, {target});
    EXPECT_TRUE(towerSeam->links.empty()) << "related when the copy stands, not when requested";
    Deliver();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(towerSeam->links, (std::vector<Link>{{"relate", made[0], caster}}));

    // A copy that is no tower hero is related to nobody.
    towerSeam->links.clear();
    towerSeam->madeAreTower = false;
    Apply(3404, caster, {target});
    Deliver();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_TRUE(towerSeam->links.empty());
}

TEST_F(MadeTowerUnitsTest, ACopyCharacterIsRelatedOnlyWhenItsOwnerIsATowerHero) {
    ::hero record;
    record.model = "General";
    Unit* owner = Fighter({0, 0, 0}, true);
    Unit* general = Fighter({2, 0, 0}, true, 70);
    general->wuJiang = true;
    general->tbHero = &record;
    ::buff& row = Row(3407, "CloneCharacter");
    row.Attr1 = "2|0|0|0|1|5";
    row.Attr4 = "0";
    struct Case {
        bool ownerIsTower;
        bool related;
    };
    // Made units count as tower heroes in both rounds, so the owner alone decides whether the link
    // is made.
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        towerSeam->links.clear();
        towerSeam->towers = c.ownerIsTower ? std::vector<Unit*>{owner} : std::vector<Unit*>{};
        Apply(3407, owner, {general});
        Deliver();
        ASSERT_FALSE(made.empty());
        // The list of made units grows over the rounds, so the newest copy is its last entry and
        // not its first.
        const std::vector<Link> expected =
            c.related ? std::vector<Link>{{"relate", made.back(), owner}} : std::vector<Link>{};
        EXPECT_EQ(towerSeam->links, expected) << c.ownerIsTower;
    }
}

TEST_F(MadeTowerUnitsTest, ATransformedTowerHeroKeepsItsFormAndTheFormIsRelatedToIt) {
    HeroRow(61, "Form61");
    ::buff& row = Row(3402, "Deformers");
    row.Attr1 = "61";
    row.Attr2 = "8";
    row.Attr4 = "0";
    Unit* caster = Fighter({1, 0, 2}, true);
    towerSeam->towers = {caster};
    Apply(3402, caster, {caster});
    EXPECT_TRUE(towerSeam->links.empty());
    Deliver();
    ASSERT_EQ(made.size(), 1u);
    // Both links wait for the form to arrive, and come in this order: the form is related to its
    // caster first, then the caster is given its form.
    EXPECT_EQ(towerSeam->links,
              (std::vector<Link>{{"relate", made[0], caster}, {"deformer", caster, made[0]}}));
    EXPECT_TRUE(caster->IsDeformersSelf());

    // Any other caster: neither line.
    Unit* plain = Fighter({3, 0, 2}, true);
    towerSeam->links.clear();
    // Neither the caster nor its form is a tower hero now, so no link may be made, yet the
    // transformation itself must still go through.
    towerSeam->madeAreTower = false;
    Apply(3402, plain, {plain});
    Deliver();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_TRUE(towerSeam->links.empty());
    EXPECT_TRUE(plain->IsDeformersSelf());
}

}  // namespace
}  // namespace buffs_test
