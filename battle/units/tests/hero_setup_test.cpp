// A hero's set-up: slot cells, the hang-up skill, base values from the level, star and order rows,
// tower-climb buffs, the weather step, the formation circle and retained values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/units/attr_steps.h"
#include "battle/units/battle_modes.h"
#include "battle/units/tests/unit_setup_fixture.h"
#include "platform/core/transform.h"

namespace {

using units_test::TestHero;
using A = AttrEnum;

// Adds nothing to the shared fixture; it only gives the TEST_F cases below their own suite name.
class HeroSetupTest : public units_test::UnitSetupFixture {};

// SlotToCell is static and takes the width as an argument, so a plain TEST is enough. Slots and
// cells both count from 1: slot 10 at width 5 gives column (10 - 1) % 5 + 1 = 5 and row (10 - 1) /
// 5 + 1 = 2.
TEST(SlotCellTest, SlotsFillRowsOfTheGridWidth) {
    struct Case {
        int slot, width, column, row;
    };
    // The cases sit on the row edges, where an off-by-one would show: the last slot of a row and
    // the first of the next. Slot 5 appears with both widths, closing row 1 at width 5 but opening
    // row 2 at width 4.
    for (const Case c : {Case{1, 5, 1, 1}, Case{5, 5, 5, 1}, Case{6, 5, 1, 2}, Case{10, 5, 5, 2},
                         Case{11, 5, 1, 3}, Case{5, 4, 1, 2}, Case{4, 4, 4, 1}}) {
        const auto cell = AttrSteps::SlotToCell(c.slot, c.width);
        EXPECT_EQ(cell.column, c.column) << "slot " << c.slot << " of " << c.width;
        EXPECT_EQ(cell.row, c.row) << "slot " << c.slot << " of " << c.width;
    }
}

TEST_F(HeroSetupTest, SetUpAndSlotChangeUseTheGridWidthOfTheFlow) {
    TestHero* h = SetUpHero(1001, 3);
    EXPECT_EQ(h->skillColumn, 1);
    EXPECT_EQ(h->skillRow, 1);
    h->ChangeSolt(10);
    EXPECT_EQ(h->slotId, 10);
    EXPECT_EQ(h->skillColumn, 5);
    EXPECT_EQ(h->skillRow, 2);
    // The width is changed after the unit was set up, so this checks that ChangeSolt reads it from
    // the flow at call time. With the old width 5, slot 5 would land in column 5, row 1 instead of
    // column 1, row 2.
    flow->width = 4;
    h->ChangeSolt(5);
    EXPECT_EQ(h->skillColumn, 1);
    EXPECT_EQ(h->skillRow, 2) << "a 4-wide grid";
}

TEST_F(HeroSetupTest, AHangUpGeneralFightsWithOneSkillByItsFirstSkillsRange) {
    struct Case {
        float range;
        std::vector<std::int32_t> skills;
    };
    // The two ranges straddle the switch: at 9.5 the unit gets 50001 in place of its own skills,
    // while at 10.0 it keeps its own first skill, 100100. In both cases exactly one skill is
    // handed over.
    for (const Case& c : {Case{9.5f, {50001}}, Case{10.0f, {100100}}}) {
        Use(DataManager::Instance().skillData, dmtest::ListOf<::skill>([&](::skill& s) {
                s.Id = 100100;
                s.Range = c.range;
            }));
        // The recorder collects across units, so it is emptied on each pass; otherwise the size
        // check of 1 below would fail on the second one.
        skills->inits.clear();
        TestHero* h = NewUnit();
        // The mode has to be set before InitData, because the skill list is chosen and handed over
        // during that call.
        h->SetIsHangUpMode(true);
        h->InitData(Row(1001), "Hero_1001", 0, 3, 0, 4, 1, 1, 0, {}, nullptr, nullptr, nullptr, 1.0f,
                    CharacterHpType::Character);
        ASSERT_EQ(skills->inits.size(), 1u);
        EXPECT_EQ(skills->inits[0], c.skills) << "range " << c.range;
    }
    skills->inits.clear();
    // The skill table from the last pass is still in place, so the only thing that changes the
    // outcome here is the missing hang-up flag.
    SetUpHero(1001, 3);
    ASSERT_EQ(skills->inits.size(), 1u);
    EXPECT_EQ(skills->inits[0], (std::vector<std::int32_t>{100100, 100200}))
        << "not in hang-up mode: all skills";
}

TEST_F(HeroSetupTest, BaseValuesComeFromTheLevelColumnsAndTheStarRow) {
    // One star row with a different ratio per attribute, so that a mixed-up column would change a
    // result. The ratio of 0 for defence shows the plain level value.
    Use(DataManager::Instance().heroStarupData, dmtest::ListOf<::heroStarup>([](::heroStarup& r) {
            r.heroQuality = 4;
            r.heroStar = 2;
            r.hsaAtt = 0.5f;
            r.hsaHp = 1.0f;
            r.hsaDef = 0.0f;
        }));
    TestHero* h = SetUpHero(1001, 3, 2);
    // The ratios act as 1 + ratio on the level 3 values: attack 30 x 1.5 = 45, HP 300 x 2 = 600,
    // defence 15 x 1 = 15.
    EXPECT_FLOAT_EQ(h->dictAttrsData.Get(A::attBase), 45.0f);
    EXPECT_FLOAT_EQ(h->dictAttrsData.Get(A::hpBase), 600.0f);
    EXPECT_FLOAT_EQ(h->dictAttrsData.Get(A::defBase), 15.0f);
    EXPECT_FLOAT_EQ(h->maxHp, 600.0f);
    EXPECT_FLOAT_EQ(h->Hp(), 600.0f);
    EXPECT_FLOAT_EQ(h->dictAttrsData.Get(A::harmReduceProp), 1.1f) << "1 x (1 + the row's 0.1)";
    EXPECT_EQ(h->Morale(), 300) << "heroEnergyCs";
    EXPECT_EQ((*h->dictAttrsInitData)[A::attBase], 45.0f) << "the copy follows the build";

    // Set-up must still finish when no level row matches; the three base values then come out as 0
    // rather than as those of the nearest level.
    TestHero* beyond = SetUpHero(1001, 13, 2);
    for (A k : {A::attBase, A::hpBase, A::defBase})
        EXPECT_EQ(beyond->dictAttrsData.Get(k), 0.0f) << "a level beyond the level rows";
}

TEST_F(HeroSetupTest, ATroopFlowSoldierGetsNoOrderOrCultureMultipliers) {
    // Ratios of 1 double a value, so whether the order row was applied can be read straight off
    // the attack.
    Use(DataManager::Instance().soldierOrderData, dmtest::ListOf<::soldierOrder>([](::soldierOrder& r) {
            r.soldierGrade = 4;
            r.soldiersOrder = 2;
            r.souaAtt = 1.0f;
            r.souaHp = 1.0f;
            r.souaDef = 1.0f;
            r.soldiersStar = 7;
        }));
    struct Case {
        std::int32_t type;
        float att;
        std::size_t cultureCalls;
    };
    // In PVE the level 3 attack of 30 becomes 30 x (1 + 1) = 60 and the star data is requested
    // once. In troop flow the attack stays at 30 and no request is made.
    for (const Case c : {Case{BattleModes::PVE, 60.0f, 1u}, Case{BattleModes::TroopFlow, 30.0f, 0u}}) {
        flow->type = c.type;
        // Drops the requests recorded on the previous pass, so each count belongs to one game
        // type.
        ClearCalls();
        TestHero* h = NewUnit();
        h->InitData(Row(121), "InfantryModel", 0, 3, 2, 4, 1, 1, 0, {}, nullptr, nullptr, nullptr, 1.0f,
                    CharacterHpType::Soldier);
        EXPECT_FLOAT_EQ(h->dictAttrsData.Get(A::attBase), c.att) << "game type " << c.type;
        EXPECT_EQ(Calls("EnhanceDataMgr.GetSoldierStarData").size(), c.cultureCalls)
            << "game type " << c.type;
    }
    // Troop flow ran last and the record was cleared before it, so what is left here is that pass
    // alone.
    EXPECT_EQ(Calls("EnhanceDataMgr.GetSoldierStarData"), std::vector<std::string>{})
        << "troop flow asks nothing";
}

TEST_F(HeroSetupTest, ATowerClimbBuffSetsOrRaisesAHeldAttribute) {
    // Attr1 names the attribute, as text that must match an attribute name, and Attr3 holds the
    // amount. Attr2 takes effect as "0" and "1" in these rows, while "7" is ignored.
    Use(DataManager::Instance().buffData, dmtest::ListOf<::buff>(
                                              [](::buff& b) {
                                                  b.Id = 1;
                                                  b.Attr1 = "moraleUpProp";
                                                  b.Attr2 = "1";
                                                  b.Attr3 = "0.2";
                                              },
                                              [](::buff& b) {
                                                  b.Id = 2;
                                                  b.Attr1 = "attBase";
                                                  b.Attr2 = "1";
                                                  b.Attr3 = "0.2";
                                              },
                                              [](::buff& b) {
                                                  b.Id = 3;
                                                  b.Attr1 = "attBase";
                                                  b.Attr2 = "1";
                                                  b.Attr3 = "0";
                                              },
                                              [](::buff& b) {
                                                  b.Id = 4;
                                                  b.Attr1 = "iceAtkPer";
                                                  b.Attr2 = "0";
                                                  b.Attr3 = "0.5";
                                              },
                                              [](::buff& b) {
                                                  b.Id = 5;
                                                  b.Attr1 = "attBase";
                                                  b.Attr2 = "7";
                                                  b.Attr3 = "0.5";
                                              },
                                              [](::buff& b) {
                                                  b.Id = 6;
                                                  b.Attr1 = "hpBase";
                                                  b.Attr2 = "0";
                                                  b.Attr3 = "0.5";
                                              }));
    // Level 10 is used for its round values, attack 100 and HP 1000, which make the raises below
    // easy to read.
    TestHero* h = SetUpHero(1001, 10);
    ASSERT_FLOAT_EQ(h->dictAttrsData.Get(A::attBase), 100.0f);
    // moraleUpProp is held but 0, and scaling 0 would leave it at 0; that is why the amount is
    // stored directly in this case.
    h->AddBabelBuffAttr(1);
    EXPECT_FLOAT_EQ(h->dictAttrsData.Get(A::moraleUpProp), 0.2f) << "0 becomes the buff's value";
    // A held value other than 0 is scaled: 100 x (1 + 0.2) = 120. The initial copy has to change
    // along with the live table.
    h->AddBabelBuffAttr(2);
    EXPECT_FLOAT_EQ(h->dictAttrsData.Get(A::attBase), 120.0f);
    EXPECT_FLOAT_EQ((*h->dictAttrsInitData)[A::attBase], 120.0f);
    // Four ways to have no effect on attack: an amount of 0, an attribute the unit does not hold,
    // an Attr2 of 7, and an id without a row. Each must leave the 120 from buff 2 untouched.
    for (int none : {3, 4, 5, 99}) {
        h->AddBabelBuffAttr(none);
        EXPECT_FLOAT_EQ(h->dictAttrsData.Get(A::attBase), 120.0f) << "buff " << none;
    }
    EXPECT_FALSE(h->dictAttrsData.ContainsKey(A::iceAtkPer)) << "an absent attribute is not made";
    // HP goes from 1000 to 1000 x 1.5 = 1500. Maximum and current HP are stored apart from the
    // attribute table, so they are checked separately.
    h->AddBabelBuffAttr(6);
    EXPECT_FLOAT_EQ(h->dictAttrsData.Get(A::hpBase), 1500.0f);
    EXPECT_FLOAT_EQ(h->maxHp, 1500.0f) << "raising hpBase resets the HP";
    EXPECT_FLOAT_EQ(h->Hp(), 1500.0f);
    EXPECT_FLOAT_EQ((*h->dictAttrsInitData)[A::hpBase], 1500.0f);
}

TEST_F(HeroSetupTest, TheWeatherStepPutsSixAttributesBackToTheRow) {
    TestHero* h = SetUpHero(1001, 3);
    // 42 is a marker: any attribute still holding it after UpdateAttrsData was not rewritten.
    for (A k : {A::spe, A::criProp, A::defcriProp, A::hitProp, A::evaBaseProp, A::harmReduceProp})
        h->dictAttrsData.Set(k, 42.0f);
    h->dictAttrsData.Set(A::attBase, 42.0f);
    h->UpdateAttrsData();
    const ::hero& r = *Row(1001);
    EXPECT_EQ(h->dictAttrsData.Get(A::spe), r.spe);
    EXPECT_EQ(h->dictAttrsData.Get(A::criProp), r.criProp);
    EXPECT_EQ(h->dictAttrsData.Get(A::defcriProp), r.defcriProp);
    EXPECT_EQ(h->dictAttrsData.Get(A::hitProp), r.hitProp);
    EXPECT_EQ(h->dictAttrsData.Get(A::evaBaseProp), r.evaBaseProp);
    // The one attribute of the six that is not a straight copy: the row's 0.1 goes through the
    // same 1 + value step as during set-up.
    EXPECT_FLOAT_EQ(h->dictAttrsData.Get(A::harmReduceProp), 1.1f);
    EXPECT_EQ(h->dictAttrsData.Get(A::attBase), 42.0f) << "not a weather attribute";
    EXPECT_EQ((*h->dictAttrsInitData)[A::spe], r.spe);
}

TEST_F(HeroSetupTest, TheFormationCircleKeepsOnlyTheRowsQuality) {
    auto withCircles = [&](TestHero* h) {
        for (int n = 3; n <= 5; ++n) {
            auto* c = engine::GameObject::Create("Eff_fazhen_0" + std::to_string(n));
            c->GetTransform()->SetParent(h->Transform());
        }
    };
    // The result of Find is used without a null check, so this relies on an unwanted circle being
    // switched off and still being a child of the unit, not destroyed.
    auto active = [](TestHero* h, int n) {
        return h->Transform()->Find("Eff_fazhen_0" + std::to_string(n))->GetGameObject()->ActiveSelf();
    };
    // InitData is not called on this unit, so it has no row and no quality to match; all three
    // circles must go off.
    TestHero* none = NewUnit();
    withCircles(none);
    none->SetFaZhenEffect();
    for (int n = 3; n <= 5; ++n)
        EXPECT_FALSE(active(none, n)) << "model 0: circle " << n << " removed";
    EXPECT_TRUE(none->played.empty()) << "Eff_fazhen_00 is not played";

    TestHero* h = SetUpHero(250, 3);
    EXPECT_EQ(h->played, std::vector<std::string>{"Eff_fazhen_04"}) << "played when absent";
    TestHero* kept = SetUpHero(250, 3);
    withCircles(kept);
    // Set-up already recorded a play, because the circles were added only afterwards. Clearing it
    // leaves just what the direct SetFaZhenEffect call does.
    kept->played.clear();
    kept->SetFaZhenEffect();
    EXPECT_FALSE(active(kept, 3));
    EXPECT_TRUE(active(kept, 4));
    EXPECT_FALSE(active(kept, 5));
    EXPECT_TRUE(kept->played.empty()) << "circle 4 is there already";
}

TEST_F(HeroSetupTest, RetainedValuesKeepTheirCurrentHp) {
    GlobalData::AttrTable kept;
    // 7 differs from the level 3 attack of 30, so finding it later proves that the retained value
    // won. The loop also writes hpBase, which is why the real HP figures are set after it.
    for (A k :
         {A::attBase, A::hpBase, A::defBase, A::spe, A::criProp, A::defcriProp, A::hitProp, A::evaBaseProp,
          A::harmReduceProp, A::criDamProp, A::moraleRise, A::harmUpProp, A::moraleUpProp, A::cureUpProp})
        kept[k] = 7.0f;
    kept[A::hpBase] = 1000.0f;
    kept[A::curHp] = 250.0f;
    const std::vector<SkillLevel> extra{{100300, 2}, {100400, 1}};
    // Both extra skills need a row, since their skillType decides what happens: type 2 is passed
    // on to the skills, type 4 is not.
    Use(DataManager::Instance().skillData, dmtest::ListOf<::skill>(
                                               [](::skill& s) {
                                                   s.Id = 100300;
                                                   s.skillType = 2;
                                               },
                                               [](::skill& s) {
                                                   s.Id = 100400;
                                                   s.skillType = 4;
                                               }));
    TestHero* h = NewUnit();
    // The 0.5 is a decoy: applied to the maximum of 1000 it would give 500 HP, whereas the
    // retained 250 must win. hp_percent also ends at 1 instead of 0.5.
    h->InitData(Row(1001), "Hero_1001", 0, 3, 0, 4, 1, 1, 0, {}, nullptr, &kept, &extra, 0.5f,
                CharacterHpType::Character);
    EXPECT_FLOAT_EQ(h->maxHp, 1000.0f);
    EXPECT_FLOAT_EQ(h->Hp(), 250.0f) << "the retained current HP, not a fraction";
    EXPECT_FLOAT_EQ(h->hp_percent, 1.0f);
    EXPECT_EQ(h->dictAttrsData.Get(A::attBase), 7.0f);
    // tenacity is not in the retained table, yet the unit must still end up with a value for it.
    EXPECT_EQ(h->dictAttrsData.Get(A::tenacity), 1.0f);
    // The unit remembers the full list it was given, including the type 4 skill that is left out
    // of the added ones.
    EXPECT_EQ(h->strAddSkill, extra);
    EXPECT_EQ(skills->added, (std::vector<SkillLevel>{{100300, 2}})) << "an attribute skill is not added";
    EXPECT_EQ(flow->corrections, 1);
}

TEST_F(HeroSetupTest, APartialRetainedTableTakesTheOtherValuesFromTheRow) {
    // The scripts keep only some values (an attack team's "attrs"): the rest is the row's, and
    // without a kept current HP the unit starts at full health.
    const auto full = [this] {
        // A reference unit built from the same row and level without a retained table, so the
        // checks below need no fixed numbers.
        TestHero* h = NewUnit();
        h->InitData(Row(1001), "Hero_1001", 0, 3, 0, 4, 1, 1, 0, {}, nullptr, nullptr, nullptr, 1.0f,
                    CharacterHpType::Character);
        return h;
    }();
    GlobalData::AttrTable kept;
    kept[A::attBase] = 77.0f;
    TestHero* h = NewUnit();
    // A lookup that demands every key would throw here, as the table holds attBase alone. The 0.5
    // is passed again to show that it does not reduce the starting HP.
    ASSERT_NO_THROW(h->InitData(Row(1001), "Hero_1001", 0, 3, 0, 4, 1, 1, 0, {}, nullptr, &kept, nullptr,
                                0.5f, CharacterHpType::Character));
    EXPECT_FLOAT_EQ(h->dictAttrsData.Get(A::attBase), 77.0f) << "the kept value";
    // harmReduceProp is compared with a fully built unit, so a value taken raw from the row,
    // without its 1 + value step, would be noticed.
    for (A k : {A::hpBase, A::defBase, A::spe, A::criDamProp, A::harmReduceProp})
        EXPECT_FLOAT_EQ(h->dictAttrsData.Get(k), full->dictAttrsData.Get(k)) << "from the row";
    EXPECT_FLOAT_EQ(h->maxHp, full->maxHp);
    EXPECT_FLOAT_EQ(h->Hp(), h->maxHp) << "no kept current HP: full health";
    EXPECT_FLOAT_EQ(h->hp_percent, 1.0f);
}

}  // namespace
