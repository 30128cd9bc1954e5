// The rule finders: the per-slot target cache, the collection step with its default filter and
// the last-target rule, and the selectors.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/targeting/faster_find_target_mgr.h"
#include "battle/targeting/tests/finders_fixture.h"
#include "battle/units/i_buffs_links.h"

namespace {

using engine::Vector3;
using finders_test::Fighter;
using finders_test::Filter;
using finders_test::Units;
using M = FasterFindTargetMgr;

class RuleFindersTest : public finders_test::FindersFixture {
protected:
    // The caster stands in cell (10, 5); enemies in the cell ahead, (11, 5), offset within it.
    Vector3 Ahead(float dx, float dz = 0.0f) const {
        Vector3 p = CellCentre(11, 5);
        p.x += dx;
        p.z += dz;
        return p;
    }

    // Passes the caster's own slot id as the cache key, so a caster in slot 0 searches afresh
    // while the others may get an answer stored earlier in the frame.
    ICharacter* MinHp(ICharacter* caster, ICharacter* last = nullptr, bool canChoseLast = true) {
        return M::FindMinHpTarget(anyEnemy, anyEnemy, caster, caster->Fastslotid(), last, canChoseLast, 0,
                                  false, 10);
    }
    // Uses the same filters and slot key as MinHp, so the rule itself is what tells the two
    // questions apart in the cache.
    ICharacter* MaxDistance(ICharacter* caster) {
        return M::FindMaxDistanceTarget(anyEnemy, anyEnemy, caster, caster->Fastslotid(), nullptr, true, 10,
                                        false, 10);
    }
};

// The cache belongs to a slot, not to a unit, and holds for one frame. Rule and filter are part of
// the question, so an answer is shared when all of these agree.
TEST_F(RuleFindersTest, UnitsOfOneSlotShareOneSearchAFrameForTheSameQuestionOnly) {
    Fighter* first = Hero(CellCentre(10, 5), 3);
    Fighter* second = Hero(CellCentre(10, 5), 3);
    Fighter* weak = Enemy(Ahead(-1.0f));
    Fighter* far = Enemy(Ahead(2.0f, 2.0f));
    weak->SetHp(30);
    far->SetHp(50);

    // This search fills slot 3 with the unit at 30; the other one has 50 at this moment.
    ASSERT_EQ(MinHp(first), weak);
    // Now 10 is the lowest value, so a fresh search would give this unit. Getting the other one
    // next proves that the stored answer was used.
    far->SetHp(10);
    EXPECT_EQ(MinHp(second), weak) << "the slot's answer of this frame, without a new search";
    EXPECT_EQ(MaxDistance(second), far) << "another rule asks another question: a search of its own";
    // The key 3 is the one both heroes share. Were the filter left out of the question, this call
    // would return the enemy stored above.
    EXPECT_EQ(M::FindMinHpTarget(anyFriend, anyFriend, second, 3, nullptr, true, 0, false, 10), first)
        << "another filter: a heal never gets the slot's enemy";

    Frames(1);  // a frame of the fight empties the slot answers
    // With the stored answer gone, the change to 10 made in the previous frame is seen at last,
    // and both units agree again.
    EXPECT_EQ(MinHp(first), far);
    EXPECT_EQ(MinHp(second), far);
}

// Two ways past a stored answer within one frame: a key that stores nothing, and a stored unit
// that has died since.
TEST_F(RuleFindersTest, KeyZeroNeverCachesAndADeadCachedTargetIsNotAnswered) {
    Fighter* caster = Hero(CellCentre(10, 5), 0);
    Fighter* a = Enemy(Ahead(-1.0f));
    Fighter* b = Enemy(Ahead(1.0f));
    a->SetHp(30);
    ASSERT_EQ(MinHp(caster), a);
    // Below the 30 of the first answer and in the same frame, so a cached result would show as the
    // wrong unit.
    b->SetHp(10);
    EXPECT_EQ(MinHp(caster), b) << "slot key 0 searches every time";

    Fighter* slotted = Hero(CellCentre(10, 5), 4);
    ASSERT_EQ(MinHp(slotted), b);
    // No frame passes here, so the entry is still in the slot. The lookup has to test that the
    // unit is alive and fall through to a new search.
    b->bDead = true;
    EXPECT_EQ(MinHp(slotted), a) << "the cached unit died in the frame";

    // Keys outside both sides' lists are never stored.
    M::SetCacheTargetBySlot(98, a, {});
    // The second side's keys start at 10000, so 10098 is offset 98 there, outside its list just as
    // 98 is outside the first.
    M::SetCacheTargetBySlot(10098, a, {});
    EXPECT_EQ(M::GetCacheTargetBySlot(98, {}), nullptr);
    EXPECT_EQ(M::GetCacheTargetBySlot(10098, {}), nullptr);
    // Offset 0 of the second side is an ordinary key and does store, unlike plain key 0, with
    // which the finder above searched each time.
    M::SetCacheTargetBySlot(10000, a, {});
    EXPECT_EQ(M::GetCacheTargetBySlot(10000, {}), a);
}

// When nothing passes the first filter, the default filter gets a second search, unless it is the
// same filter again, which could only fail the same way.
TEST_F(RuleFindersTest, TheDefaultFilterIsTriedOnlyWhenItComesFromAnotherSource) {
    Fighter* caster = Hero(CellCentre(10, 5), 0);
    Fighter* enemy = Enemy(Ahead(0.0f));
    // Monsters only: the soldier ahead does not pass.
    const FindTargetRangeType none(77, SkillTargetCampType::Enemy, {SkillTargetType::Monster},
                                   SkillTargetAttackType::Both, {GlobalData::SoldierKind::None});
    // Same id and same contents as the first filter, though a separate object: what counts is
    // equality, not identity.
    const FindTargetRangeType sameSource(77, SkillTargetCampType::Enemy, {SkillTargetType::Monster},
                                         SkillTargetAttackType::Both, {GlobalData::SoldierKind::None});
    const FindTargetRangeType otherSource(78, SkillTargetCampType::Enemy, {SkillTargetType::Both},
                                          SkillTargetAttackType::Both, {GlobalData::SoldierKind::None});
    // Another text whose hash code happens to be the same id: another source all the same.
    const FindTargetRangeType collidingSource(77, SkillTargetCampType::Enemy, {SkillTargetType::Both},
                                              SkillTargetAttackType::Both, {GlobalData::SoldierKind::None});
    // Slot key 0 is used in the three calls so that none of them can be answered from the result
    // of another.
    EXPECT_EQ(M::FindMinHpTarget(none, sameSource, caster, 0, nullptr, true, 0, false, 10), nullptr);
    EXPECT_EQ(M::FindMinHpTarget(none, otherSource, caster, 0, nullptr, true, 0, false, 10), enemy);
    // The ids are both 77, so comparing ids alone would skip the second search and give null. The
    // contents differ in the target type, and that has to count.
    EXPECT_EQ(M::FindMinHpTarget(none, collidingSource, caster, 0, nullptr, true, 0, false, 10), enemy);
}

TEST_F(RuleFindersTest, TheDiscreteListNeverHoldsADeadUnit) {
    Fighter* caster = Hero(CellCentre(10, 5), 0);
    // Each of the two units is alone in its cell, so the dead one is the first of its cell and
    // would be taken by a fill that looks no further.
    Fighter* dead = Enemy(CellCentre(20, 2));
    Fighter* alive = Enemy(CellCentre(25, 8));
    dead->bDead = true;
    // Monsters only: the search fills its count with the first unit of every cell, untested.
    const FindTargetRangeType monsters(79, SkillTargetCampType::Enemy, {SkillTargetType::Monster},
                                       SkillTargetAttackType::Both, {GlobalData::SoldierKind::None});
    // 6 is the number of units asked for, more than the field can give, so the fill has reason to
    // try every cell holding an enemy.
    const std::optional<Units> list =
        M::FindDiscreteMultiTarget(monsters, monsters, caster, 0, nullptr, true, 0, 6, false, 10);
    ASSERT_TRUE(list);
    // Without this check the loop below would pass on an empty list and prove nothing.
    EXPECT_FALSE(list->empty());
    for (ICharacter* unit : *list)
        EXPECT_EQ(unit, alive);
}

// A caster that must not repeat its last target still gets it when there is no other choice;
// otherwise the rule would leave it without a target.
TEST_F(RuleFindersTest, TheLastCastTargetIsDroppedOnlyWhenOthersRemain) {
    Fighter* caster = Hero(CellCentre(10, 5), 0);
    Fighter* only = Enemy(Ahead(0.0f));
    // 10 stays the lowest value through the whole test, so this unit wins wherever the last-target
    // rule does not take it out.
    only->SetHp(10);
    EXPECT_EQ(MinHp(caster, only, false), only) << "the only candidate stays";

    Fighter* b = Enemy(Ahead(1.0f));
    Fighter* c = Enemy(Ahead(-1.0f));
    b->SetHp(40);
    c->SetHp(20);
    // With the 10 taken out, 20 beats 40. The next call allows the last target and so gets the 10
    // back.
    EXPECT_EQ(MinHp(caster, only, false), c);
    EXPECT_EQ(MinHp(caster, only, true), only);
    // The working list is static and keeps the candidates of the latest search. It holds three
    // here because that search was allowed to keep the last target.
    EXPECT_EQ(M::conditionTargets.size(), 3u);
}

TEST_F(RuleFindersTest, CulledUnitsAreTheFallBackAtTheLowestLevelAndNeverDead) {
    Fighter* caster = Hero(CellCentre(10, 5), 0);
    Fighter* a = Enemy(Ahead(-1.0f));
    Fighter* b = Enemy(Ahead(0.0f));
    Fighter* c = Enemy(Ahead(1.0f));
    for (Fighter* unit : {a, b, c})
        unit->needIgnore = true;
    // Levels 3, 1 and 1: the second unit wins as the first with level 1, and the order of the
    // search decides between equals.
    a->ignoreLevel = 3;
    b->ignoreLevel = 1;
    c->ignoreLevel = 1;
    // The argument true after the 0 turns the marks on. All three units are marked here, so the
    // answer comes from the fall-back.
    EXPECT_EQ(M::FindMinHpTarget(anyEnemy, anyEnemy, caster, 0, nullptr, true, 0, true, 10), b)
        << "the first of the lowest level";
    // The same unit wins again but for another reason: it is now the one ordinary candidate, and
    // the levels of the other two are not consulted.
    b->needIgnore = false;
    b->SetHp(90);
    EXPECT_EQ(M::FindMinHpTarget(anyEnemy, anyEnemy, caster, 0, nullptr, true, 0, true, 10), b)
        << "an unmarked unit wins over every marked one";

    EXPECT_EQ(M::GetLowestIgnoreLevelICharacter(Units{}), nullptr);
    // Level 0 would be the lowest, but the unit is dead, so the live one at level 1 is chosen.
    a->ignoreLevel = 0;
    a->bDead = true;
    EXPECT_EQ(M::GetLowestIgnoreLevelICharacter(Units{a, c}), c);
}

// --- selectors

class SelectorsTest : public finders_test::FindersFixture {
protected:
    // Places an enemy by world position, not by cell, so that distances from a caster at the
    // origin can be read off the arguments. The model number matters to the special-model rule
    // alone.
    Fighter* At(float x, float z, float hp = 100.0f, std::int32_t model = 0) {
        Fighter* unit = Enemy(Vector3{x, 0.0f, z});
        unit->SetHp(hp);
        unit->model = model;
        return unit;
    }
};

// The three preferences narrow the choice before distance decides. When a preference finds no
// unit, the plain closest one is returned, so a live candidate in the list still gives an answer.
TEST_F(SelectorsTest, ClosestWithItsPreferences) {
    Fighter* self = Hero(Vector3{0, 0, 0});
    Fighter* dx3 = At(3, 0);
    Fighter* dx15 = At(1.5f, 4);
    Fighter* dx05 = At(0.5f, 6);
    // Distances from the origin are 3, about 4.27 and about 6.02, while |dx| falls from 3 to 0.5,
    // so the closest unit and the smallest |dx| are different units.
    const Units units{dx3, dx15, dx05};
    struct Case {
        const char* name;
        Units list;
        bool heroFirst, specialFirst, xRangeFirst;
        const char* value;
        ICharacter* expected;
    };
    Fighter* far0 = At(3, 1);
    Fighter* m101 = At(0, 9, 100, 101);
    Fighter* m102 = At(0, 7, 100, 102);
    Fighter* other = At(0, 2, 100, 103);
    // In the x range row 1.5 and 0.5 are within 2, and 0.5 wins although that unit is the
    // furthest. In the special row the unit at distance 2 has model 103, which is not listed, so 7
    // beats 9 among 101 and 102. The last row has the value "x", which is no number: hero first
    // wins over the x range, and the text is not parsed.
    const Case cases[] = {
        {"plain closest", units, false, false, false, "", dx3},
        {"x range 2 takes the smallest |dx| within it", units, false, false, true, "2", dx05},
        {"none within the x range: the closest", Units{dx3, far0}, false, false, true, "2", dx3},
        {"special models over a nearer other", Units{other, m101, m102}, false, true, false, "101,102", m102},
        {"no special model: the closest", Units{other, dx3}, false, true, false, "101,102", other},
        {"hero first is the closest", units, true, false, true, "x", dx3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            M::_FindMinDistanceTarget(c.list, self, c.heroFirst, c.specialFirst, c.xRangeFirst, c.value),
            c.expected)
            << c.name;
    // The closest unit dies, so the next one, at about 4.27, must come up.
    dx3->bDead = true;
    EXPECT_EQ(M::_FindMinDistanceTarget(Units{dx3, dx15}, self, false, false, false, ""), dx15)
        << "dead skipped";
    // Once its preference is in force the text has to be a number, and in the list of models one
    // bad entry spoils the whole list.
    EXPECT_THROW(M::_FindMinDistanceTarget(units, self, false, false, true, "two"), std::invalid_argument);
    EXPECT_THROW(M::_FindMinDistanceTarget(units, self, false, true, false, "101,x"), std::invalid_argument);
}

TEST_F(SelectorsTest, OrdersSkipTheDeadAndKeepTheFirstOfEquals) {
    Fighter* self = Hero(Vector3{0, 0, 0});
    Fighter* dead = At(0, 9, 50);
    Fighter* a = At(0, 3, 30);
    Fighter* b = At(0, -3, 30);
    Fighter* c = At(4, 1, 60);
    dead->bDead = true;
    // Lowest health, largest z and greatest distance from the caster belong to the dead unit, so
    // it would win several of these rules if it were not skipped.
    dead->SetHp(1);
    // Both live units have 30; the one earlier in the list is kept, so a comparison that also
    // accepts equal values would change the answer.
    EXPECT_EQ(M::_FindMinHpTarget(Units{dead, a, b}), a);
    EXPECT_EQ(M::_FindMaxDamageTarget(Units{dead, a, b, c}), a);
    // (4, 1) is about 4.12 away against 3 for the two on the z axis.
    EXPECT_EQ(M::_FindMaxDistanceTarget(Units{dead, a, b, c}, self), c);
    // The flag sets the direction: true takes the largest z, here 3, and false the smallest, here
    // -3.
    EXPECT_EQ(M::_FindMaxZValueTarget(Units{dead, a, b, c}, true), a);
    EXPECT_EQ(M::_FindMaxZValueTarget(Units{dead, a, b, c}, false), b);
    // A list of dead units is treated as empty and gives null.
    EXPECT_EQ(M::_FindMaxDistanceTarget(Units{dead}, self), nullptr);
    // |dx| x 2 + |dz| from (0, 0, 0): a 3, b 3, c 9.
    EXPECT_EQ(M::_FindMinXZValueWeightTarget(Units{dead, c, b, a}, 2.0f, Vector3{}), b);
}

// The text has three fields: the attribute, then 1 for the current value or 0 for the one at
// battle start, then 1 for the largest or 0 for the smallest.
TEST_F(SelectorsTest, AttributeByCurrentOrStartingValue) {
    Fighter* a = At(0, 1);
    Fighter* b = At(0, 2);
    Fighter* c = At(0, 3);
    // Current values are 50, 20 and 20; starting values are 10, 70 and none for the third unit.
    // The winner thus differs with both flags.
    a->DictAttrsData().Set(AttrEnum::attBase, 50);
    b->DictAttrsData().Set(AttrEnum::attBase, 20);
    c->DictAttrsData().Set(AttrEnum::attBase, 20);
    (*a->dictAttrsInitData)[AttrEnum::attBase] = 10;
    (*b->dictAttrsInitData)[AttrEnum::attBase] = 70;
    const Units units{a, b, c};
    EXPECT_EQ(M::_FindAttributeTarget(units, "attBase&1&0"), b) << "smallest current, first of equals";
    EXPECT_EQ(M::_FindAttributeTarget(units, "attBase&0&1"), b) << "largest at battle start";
    // Attribute 1 is attBase. Current and largest gives the unit with 50, where the starting
    // values would have given the one with 70.
    EXPECT_EQ(M::_FindAttributeTarget(units, "1&1&1"), a) << "the attribute by its number";
    // Starting and smallest: 10, 70 and a missing entry that counts as 0, so the unit without a
    // value wins.
    EXPECT_EQ(M::_FindAttributeTarget(units, "attBase&0&0"), c) << "missing reads 0";
    // Too few fields, an unknown attribute name and a flag that is no number are errors for the
    // caller, not reasons to fall back to some unit.
    for (const char* bad : {"attBase&1", "nosuch&1&0", "attBase&x&0", ""})
        EXPECT_THROW(M::_FindAttributeTarget(units, bad), std::invalid_argument) << bad;
}

// Buffs as the buffs library would answer them: unit -> (types, ids).
class BuffsState : public IBuffsLinks {
public:
    // Types and ids are held separately, so a test must fill both for a unit that is meant to
    // match. A unit without an entry has no buffs.
    bool HasBuffList(ICharacter& c) override { return types.count(&c) != 0; }
    bool TryGetBuffTypeByBuffList(ICharacter& c, std::int32_t type) override {
        auto it = types.find(&c);
        return it != types.end() && it->second.count(type);
    }
    bool HasBuffById(ICharacter& c, std::int32_t id) override {
        auto it = ids.find(&c);
        return it != ids.end() && it->second.count(id);
    }
    std::map<ICharacter*, std::set<std::int32_t>> types, ids;
};

TEST_F(SelectorsTest, BuffRuleTakesTheLastUnitCarryingAListedTypeAndId) {
    // The test keeps its own pointer to the object it installs, so entries written below are seen
    // by the finder.
    auto buffs = std::make_shared<BuffsState>();
    BattleLinks::SetBuffs(buffs);
    Fighter* dead = At(0, 1);
    Fighter* a = At(0, 2);
    Fighter* b = At(0, 3);
    Fighter* c = At(0, 4);
    Fighter* d = At(0, 5);
    dead->bDead = true;
    buffs->types[b] = {static_cast<int>(BuffTypeEnum::Vertigo)};
    buffs->ids[b] = {1002};
    buffs->types[c] = {static_cast<int>(BuffTypeEnum::Frozen)};
    buffs->ids[c] = {2001};
    // The type is listed but the id 9999 is not, so this unit must not match although it comes
    // last.
    buffs->types[d] = {static_cast<int>(BuffTypeEnum::Vertigo)};
    buffs->ids[d] = {9999};
    const Units units{dead, a, b, c, d};
    // Two units match, one by Vertigo with 1002 and one by Frozen with 2001. The later one in the
    // list replaces the earlier, the reverse of the selectors that keep the first of equals.
    EXPECT_EQ(M::_FindBuffIdOrBuffTypeTarget(units, "Vertigo-1001-1002&Frozen-2001"), c);
    EXPECT_EQ(M::_FindBuffIdOrBuffTypeTarget(units, "3-1002"), b) << "the type by its number";
    // When nothing matches, the first live unit is the answer, so a result from this rule does not
    // prove that the unit carries a buff.
    EXPECT_EQ(M::_FindBuffIdOrBuffTypeTarget(units, "Vertigo"), a) << "an entry without ids never matches";
    EXPECT_EQ(M::_FindBuffIdOrBuffTypeTarget(Units{}, "Vertigo-1"), nullptr);
    // Vertigo has the number 3, so the name and the number are the same type given twice, which is
    // refused instead of merged.
    EXPECT_THROW(M::_FindBuffIdOrBuffTypeTarget(units, "Vertigo-1&3-2"), std::invalid_argument)
        << "type twice";
    EXPECT_THROW(M::_FindBuffIdOrBuffTypeTarget(units, "Nosuch-1"), std::invalid_argument);
}

TEST_F(SelectorsTest, RandomNeverGivesADeadUnit) {
    Fighter* dead1 = At(0, 1);
    Fighter* alive = At(0, 2);
    Fighter* dead2 = At(0, 3);
    dead1->bDead = true;
    dead2->bDead = true;
    // One draw could hit the live unit by luck; fifty in a row make it practically certain that
    // dead units are out of the draw.
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(M::_FindRandomTarget(Units{dead1, alive, dead2}), alive);
    // Must end with null. Drawing again until a live unit comes up would not return here.
    EXPECT_EQ(M::_FindRandomTarget(Units{dead1, dead2}), nullptr);
    EXPECT_EQ(M::_FindRandomTarget(Units{}), nullptr);

    // With none dead every unit can come up, and one seed gives one sequence.
    Fighter* other = At(0, 4);
    // Seeds the shared generator anew at the start of each run, so both runs of 40 draws begin
    // from the same state.
    auto draws = [&] {
        engine::Random::InitState(5);
        std::vector<ICharacter*> seq;
        for (int i = 0; i < 40; ++i)
            seq.push_back(M::_FindRandomTarget(Units{alive, other}));
        return seq;
    };
    const auto seq = draws();
    EXPECT_EQ(seq, draws());
    // Both units have to turn up in the sequence; a selector stuck on one of them would still pass
    // the repeat check above.
    EXPECT_EQ(std::set<ICharacter*>(seq.begin(), seq.end()).size(), 2u);
}

// The answer is the unit nearest the mean position of the list. One or the other end would be
// equally near with two units, so the first is taken.
TEST_F(SelectorsTest, DensityCentre) {
    Fighter* a = At(0, 0);
    Fighter* b = At(10, 0);
    Fighter* c = At(4, 0);
    Fighter* d = At(6, 0);
    EXPECT_EQ(M::FindMaxDensityTargetCenterUnit(Units{a, b}), a) << "two: the first, whatever their mean";
    // The mean of 0, 10 and 4 is 4.67, which leaves distances of 4.67, 5.33 and 0.67.
    EXPECT_EQ(M::FindMaxDensityTargetCenterUnit(Units{a, b, c}), c) << "nearest the mean x 4.67";
    EXPECT_EQ(M::FindMaxDensityTargetCenterUnit(Units{a, b, c, d}), c) << "4 and 6 tie around 5: the first";
}

// --- list and density finders

TEST_F(RuleFindersTest, TheDiscreteListIsTheCallersOwn) {
    Fighter* caster = Hero(CellCentre(10, 5), 0);
    Fighter* a = Enemy(CellCentre(20, 2));
    Fighter* b = Enemy(CellCentre(25, 8));
    const std::optional<Units> list =
        M::FindDiscreteMultiTarget(anyEnemy, anyEnemy, caster, 0, nullptr, true, 0, 6, false, 10);
    ASSERT_TRUE(list);
    // A copy taken before the later calls, to compare with what the returned list holds after
    // them.
    const Units kept = *list;
    // Compared as sets because the order of the two units is not part of what is tested.
    EXPECT_EQ(std::set<ICharacter*>(kept.begin(), kept.end()), (std::set<ICharacter*>{a, b}));
    // The change of health and the two searches below, one per side, make the finders refill their
    // shared working lists. A result that pointed into them would change here.
    b->SetHp(5);
    MinHp(caster);
    M::FindMinHpTarget(anyFriend, anyFriend, caster, 0, nullptr, true, 0, false, 10);
    EXPECT_EQ(*list, kept) << "later finder calls leave it alone";
}

TEST_F(RuleFindersTest, ThePandaFinderWithOneDenseBlockGivesOneUnit) {
    Fighter* caster = Hero(CellCentre(10, 5), 0);
    // No enemy exists yet, and the answer is an empty optional, not a list without units, so
    // callers must test it before use.
    EXPECT_FALSE(
        M::FindMaxDensityTargetXiongMao(anyEnemy, anyEnemy, caster, 0, nullptr, true, 60, 10, false));
    Fighter* a = Enemy(CellCentre(20, 5));
    const std::optional<Units> list =
        M::FindMaxDensityTargetXiongMao(anyEnemy, anyEnemy, caster, 0, nullptr, true, 60, 10, false);
    ASSERT_TRUE(list);
    EXPECT_EQ(*list, Units{a});
}

}  // namespace
