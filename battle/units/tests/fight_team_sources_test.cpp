// The battle team's attribute sources: camps, skin bonuses, amendatory attributes, exclusive data
// and the negated trunk flag, against recording script managers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/units/tests/unit_setup_fixture.h"
#include "config/data_manager_links.h"
#include "config/generated/records/exclusive_skill_amendment.h"
#include "config/generated/records/runeWords_skill.h"
#include "config/generated/records/type_exclusive_skill.h"
#include "platform/core/transform.h"

namespace {

using A = AttrEnum;

// The skin rows for hero 1001: skin 1 carries fixed amounts, skins 2 and 3 carry 10 % of hp each.
// They share hero and level, so the skin id alone tells them apart.
class FightTeamSourcesTest : public units_test::UnitSetupFixture {
protected:
    FightTeamSourcesTest() {
        Use(DataManager::Instance().heroshowLevs, dmtest::ListOf<::heroshow_level>(
                                                      [](::heroshow_level& r) {
                                                          r.showid = 1;
                                                          r.Heroid = 1001;
                                                          r.level = 1;
                                                          r.hpBase = 500;
                                                          // Set beside a fixed hpBase on purpose: the skin
                                                          // test expects this 50 % to be ignored because the
                                                          // row already gives hp as an amount.
                                                          r.hpQualityAdd = 0.5f;
                                                          r.criProp = 0.02f;
                                                      },
                                                      [](::heroshow_level& r) {
                                                          r.showid = 2;
                                                          r.Heroid = 1001;
                                                          r.level = 1;
                                                          r.hpQualityAdd = 0.1f;
                                                      },
                                                      [](::heroshow_level& r) {
                                                          r.showid = 3;
                                                          r.Heroid = 1001;
                                                          r.level = 1;
                                                          r.hpQualityAdd = 0.1f;
                                                      }));
    }
    FightTeamSources& src = FightTeamSources::Instance();
};

// Ids such as 150 are settled without asking the script; a hero's id goes to the trunk manager,
// whose answer fills the camp, the aptitude and the show type.
TEST_F(FightTeamSourcesTest, CampIdsAskTheTrunkManagerOnlyAbove199) {
    Enemy* e = NewUnit<Enemy>("unit");
    // This 7 and the aptitude of 5 below are seeds: both must be overwritten, with 1 and 0, even
    // when no camp is looked up.
    e->SetShowType(7);
    std::int32_t aptitude = 5;
    EXPECT_EQ(src.GetHeroCampId(*e, 150, false, aptitude), 0);
    EXPECT_EQ(aptitude, 0);
    EXPECT_EQ(e->ShowType(), 1);
    EXPECT_TRUE(Calls("HeroTrunkMgr.").empty()) << "ordinary soldiers have no camp";

    // Script answers are set by function name, and an unlisted part of the answer reads as
    // missing.
    Lua("answers['HeroTrunkMgr.getHeroData'] = { showType = 3, trunkVo = { campId = 4, aptitudeValue = 9 } "
        "}");
    EXPECT_EQ(src.GetHeroCampId(*e, 1001, true, aptitude), 4);
    EXPECT_EQ(aptitude, 9);
    EXPECT_EQ(e->ShowType(), 3);
    EXPECT_EQ(Calls("HeroTrunkMgr."), std::vector<std::string>{"HeroTrunkMgr.getHeroData(1001,true)"});
    // An empty answer has no trunkVo either, so the camp and the aptitude fall back to 0 rather
    // than keep the 4 and 9 from before.
    Lua("answers['HeroTrunkMgr.getHeroData'] = {}");
    EXPECT_EQ(src.GetHeroCampId(*e, 1001, true, aptitude), 0);
    EXPECT_EQ(aptitude, 0);
    EXPECT_EQ(e->ShowType(), 1) << "no showType key: 1";
}

// Amounts are added and percentages multiplied, by two separate methods that each return the base
// value when they have nothing to give.
TEST_F(FightTeamSourcesTest, SkinsGiveFlatOrPercentageBonuses) {
    HeroSkinCollection flat(1001);
    flat.skinList = {HeroSkin(1, 1, true)};
    HeroSkinCollection two(1001);
    two.skinList = {HeroSkin(2, 1, true), HeroSkin(3, 1, false)};
    HeroSkinCollection one(1001);
    one.skinList = {HeroSkin(2, 1, true)};
    EXPECT_FLOAT_EQ(src.GetSkinValueAttrs(1001, A::hpBase, 1000.0f, &flat, false, false), 1500.0f);
    EXPECT_FLOAT_EQ(src.GetSkinPercentageAttrs(1001, A::hpBase, 1000.0f, &flat, false, false), 1000.0f)
        << "a flat row gives no percentage";
    EXPECT_FLOAT_EQ(src.GetSkinPercentageAttrs(1001, A::hpBase, 1000.0f, &one, false, false), 1100.0f);
    // The percentages compound: 1000 x 1.1 x 1.1 is 1210, not 1200. The second skin counts
    // although its last argument is false.
    EXPECT_FLOAT_EQ(src.GetSkinPercentageAttrs(1001, A::hpBase, 1000.0f, &two, false, false), 1210.0f);
    // The rate bonus needs the last argument: 0.1 + 0.02 with true, the plain 0.1 with false.
    EXPECT_FLOAT_EQ(src.GetSkinValueAttrs(1001, A::criProp, 0.1f, &flat, false, true), 0.12f);
    EXPECT_FLOAT_EQ(src.GetSkinValueAttrs(1001, A::criProp, 0.1f, &flat, false, false), 0.1f);
    EXPECT_FLOAT_EQ(src.GetSkinPercentageAttrs(1001, A::hpBase, 1000.0f, nullptr, false, false), 1000.0f);
    EXPECT_FLOAT_EQ(src.GetSkinPercentageAttrs(1001, A::hpBase, 1000.0f, &two, true, false), 1000.0f)
        << "the player's own heroes use the player's skins (none here)";
}

TEST_F(FightTeamSourcesTest, AmendatoryAttributesScaleBothTables) {
    Enemy* e = NewUnit<Enemy>("unit");
    e->dictAttrsData.Set(A::attBase, 200.0f);
    (*e->dictAttrsInitData)[A::attBase] = 200.0f;
    (*e->dictAttrsInitData)[A::defBase] = 100.0f;
    // Amounts are ten-thousandths of the initial value: 2500 turns 200 into 250, and -1000 turns
    // 100 into 90.
    FightTeamSources::AmendTable table{{A::attBase, 2500}, {A::defBase, -1000}, {A::hpBase, 5000}};
    FightTeamSources::SetEnemyAmendatoryAttributes(e, &table);
    EXPECT_FLOAT_EQ((*e->dictAttrsInitData)[A::attBase], 250.0f);
    EXPECT_FLOAT_EQ(e->dictAttrsData.Get(A::attBase), 250.0f);
    // Defence was set in the initial table alone, so the current value must have been written from
    // the amended initial one.
    EXPECT_FLOAT_EQ(e->dictAttrsData.Get(A::defBase), 90.0f);
    EXPECT_FALSE(e->dictAttrsInitData->contains(A::hpBase)) << "an attribute the unit lacks is skipped";

    // The refresh applies the table of each enemy's kind, then empties both.
    auto* spawn = engine::GameObject::Create("spawn");
    // The refresh finds its enemies as children of this transform. The first enemy is not parented
    // here and stays out of it.
    flow->spawn = spawn->GetTransform();
    Enemy* soldier = NewUnit<Enemy>("soldier");
    soldier->GameObject()->GetTransform()->SetParent(flow->spawn);
    (*soldier->dictAttrsInitData)[A::attBase] = 100.0f;
    // True fills the hero table and false the soldier table. The amounts differ, so the result
    // names the table used: 100 becomes 150 with 5000, where the hero table would give 110.
    src.SetAmendatoryAttribute(A::attBase, 1000, true);
    src.SetAmendatoryAttribute(A::attBase, 5000, false);
    src.RefreshEnemyAmendatoryAttribute();
    EXPECT_FLOAT_EQ((*soldier->dictAttrsInitData)[A::attBase], 150.0f)
        << "not a Hero kind: the soldier table";
    // Both tables are emptied, so a second refresh cannot apply the same amounts twice.
    EXPECT_TRUE(src.EnemyAmendatoryByHero()->empty());
    EXPECT_TRUE(src.EnemyAmendatoryBySoldier()->empty());
}

TEST_F(FightTeamSourcesTest, ExclusiveDataKeepsTheFirstOfRepeatedSkills) {
    // Hero 5, the value 9 and its skills. The repeated skill 1 makes one entry, so two remain.
    src.SetExclusiveData(5, 9, {1, 1, 2});
    const auto& hero5 = src.ExclusiveEquip().at(5);
    EXPECT_EQ(hero5.size(), 2u);
    EXPECT_EQ(hero5.at(1), 9);
    EXPECT_EQ(hero5.at(2), 9);
    src.SetExclusiveData(5, 3, {4});
    EXPECT_EQ(src.ExclusiveEquip().at(5).size(), 1u) << "a later call replaces the entry";
}

TEST_F(FightTeamSourcesTest, ScriptPassThroughsAndTheNegatedTrunkFlag) {
    Lua(R"(answers['HeroTrunkMgr.GetTrunkSkillID'] = 77
           answers['EnhanceDataMgr.GetHeroNewSkills'] = { { id = 5, level = 2 }, { id = 6, level = 1 } }
           answers['EquipManager.GetBuffList'] = { 11, 12 })");
    EXPECT_EQ(src.GetTrunkSkillID(7, true), 77);
    // Asked with true, the script is called with false. The flag is turned round on the way, and
    // callers rely on it.
    EXPECT_EQ(Calls("HeroTrunkMgr."), std::vector<std::string>{"HeroTrunkMgr.GetTrunkSkillID(7,false)"});
    EXPECT_EQ(src.GetModelAddSkill(1001, 2), (std::vector<SkillLevel>{{5, 2}, {6, 1}}));
    // The same script answer as the line before, reduced to the ids.
    EXPECT_EQ(src.GetModelAddSkillSingle(1001, 2), (std::vector<std::int32_t>{5, 6}));
    EXPECT_EQ(src.GetEquipBuffs(1001, true), (std::vector<std::int32_t>{11, 12}));
    flow->leaderLev = 4;
    EXPECT_EQ(src.GetLeaderLev(1001, false), 4);
    // With false the level comes from the battle flow, so that script manager must not be called
    // at all.
    EXPECT_TRUE(Calls("QunyingHallMgr.").empty());
}

// The equipment path goes through two tables: the script's skill 40 finds the row with addId 7,
// and amendment 7 must list the asked skill. The rune path needs one table: id 3 and its own list.
TEST_F(FightTeamSourcesTest, ExclusiveAndRuneWordSkillsFollowTheirRows) {
    DataManager& dm = DataManager::Instance();
    Use(dm.Exclusive_Skills, dmtest::ListOf<::type_exclusive_skill>([](::type_exclusive_skill& r) {
            r.skillId = 40;
            r.addId = 7;
        }));
    Use(dm.mExclusiveSkillAmendments,
        dmtest::ListOf<::exclusive_skill_amendment>([](::exclusive_skill_amendment& r) {
            r.Id = 7;
            r.skillId = {100100, 100200};
        }));
    Use(dm.runeWords_skill_list, dmtest::ListOf<::runeWords_skill>([](::runeWords_skill& r) {
            r.Id = 3;
            r.skillId = {100200};
        }));
    // No answer is set yet, so the script gives 0 and the lookup stops with -1 before it reaches
    // the rows.
    EXPECT_EQ(src.GetExclusiveEquip(1001, 100100, true), -1) << "no exclusive equipment (0)";
    Lua("answers['ExclusiveEquipManager.GetHeroSkillId'] = 40 "
        "answers['ExclusiveEquipManager.GetHeroRuneSkillId'] = 3");
    EXPECT_EQ(src.GetExclusiveEquip(1001, 100100, true), 7);
    EXPECT_EQ(src.GetExclusiveEquip(1001, 999, true), -1) << "a skill not in the amendment's list";
    ASSERT_NE(src.GetRuneWordsSkill(1001, 100200, false), nullptr);
    EXPECT_EQ(src.GetRuneWordsSkill(1001, 100200, false)->Id, 3);
    // Rune row 3 exists but does not list this skill, which gives null just as a missing row
    // would.
    EXPECT_EQ(src.GetRuneWordsSkill(1001, 100100, false), nullptr);
    EXPECT_EQ(Calls("ExclusiveEquipManager.GetHeroRuneSkillId").back(),
              "ExclusiveEquipManager.GetHeroRuneSkillId(1001,false)");
    // The data manager outlives the test, so the three lists are taken out again.
    dm.Exclusive_Skills = nullptr;
    dm.mExclusiveSkillAmendments = nullptr;
    dm.runeWords_skill_list = nullptr;
}

TEST_F(FightTeamSourcesTest, TheWeatherRefreshReachesTheUnitsOfBothSides) {
    auto* slot = engine::GameObject::Create("slot");
    auto* spawn = engine::GameObject::Create("spawn");
    flow->slots = {slot->GetTransform()};
    flow->spawn = spawn->GetTransform();
    units_test::TestHero* h = SetUpHero(1001, 3);
    // The refresh reaches heroes through the slots and enemies through the spawn point, so each
    // unit must hang under its own parent before the call.
    h->GameObject()->GetTransform()->SetParent(slot->GetTransform());
    Enemy* e = NewUnit<Enemy>("enemy");
    e->GameObject()->GetTransform()->SetParent(spawn->GetTransform());
    Use(DataManager::Instance().monsterData, dmtest::ListOf<::monster>([](::monster& m) {
            m.Id = 9001;
            m.spe = 2.0f;
        }));
    // Ties the enemy to row 9001; the refresh goes back to that row's speed.
    e->InitData(DataManager::Instance().GetMonsterById(9001), "InfantryModel", 0, 1, 1, {}, nullptr, nullptr,
                1.0f, CharacterHpType::Soldier);
    // A wrong speed on both units, so that a unit the refresh missed would still read 9.
    h->dictAttrsData.Set(A::spe, 9.0f);
    e->dictAttrsData.Set(A::spe, 9.0f);
    src.UpdateWeatherAttrs();
    EXPECT_EQ(h->dictAttrsData.Get(A::spe), 3.5f);
    // The row's 2.0 replaces the 9 outright; nothing is added to the current value.
    EXPECT_EQ(e->dictAttrsData.Get(A::spe), 2.0f);
}

}  // namespace
