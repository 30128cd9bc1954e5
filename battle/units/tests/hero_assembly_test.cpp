// A hero's attribute assembly on a real Lua VM: the steps in order with their script calls and
// texts, the combination rules, and the cache of assembled values and its sub-caches.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/units/tests/unit_setup_fixture.h"

namespace {

using units_test::TestHero;
using A = AttrEnum;

class HeroAssemblyTest : public units_test::UnitSetupFixture {
protected:
    // The functions called, each run of calls to one function once, without the key mapping.
    std::vector<std::string> Functions() {
        std::vector<std::string> out;
        for (const std::string& call : Calls()) {
            // The text before the first bracket is the function's name. For a call without a
            // bracket, find gives npos and substr then keeps the whole text.
            const std::string name = call.substr(0, call.find('('));
            // rfind with position 0 can match at the start alone, so this is a prefix test. It
            // leaves out the key mapping, whose calls would otherwise split the runs of the
            // functions around it.
            if (name.rfind("AttrMgr.", 0) == 0) continue;
            if (out.empty() || out.back() != name) out.push_back(name);
        }
        return out;
    }
};

TEST_F(HeroAssemblyTest, AGeneralRunsTheStepsInOrder) {
    TestHero* h = SetUpHero(1001, 12, 3);
    // Setting up the hero may call scripts as well. Clearing here leaves the calls of
    // UpdateFightAttrs alone in the log.
    ClearCalls();
    units_test::TraceSteps trace;
    h->UpdateFightAttrs();
    EXPECT_EQ(trace.steps,
              (std::vector<std::string>{"Start", "SkinPercentage", "UpdateBondSkill", "GodWeapon",
                                        "updateLeaderLevAttr", "UpdateEquipAttrs", "updateBreachLevAttr",
                                        "updateSpecialNameAttr", "UpdateAllianceSkillAttr",
                                        "UpdateSkinValueAttr", "UpdateGodEquipAttr", "UpdateRuneWordAttr",
                                        "UpdateExclusiveRquipAttr", "UpdateSoldierEquipAttr", "Over"}));
    // The order follows the steps above, and the last four entries are skill lookups that come
    // after the attribute calls. A step moved elsewhere changes this list even when the final
    // values stay the same.
    EXPECT_EQ(Functions(), (std::vector<std::string>{
                               "BondSkillManager.GetAttributesAddNum",
                               "EnhanceDataMgr.GetGeneralWeaponAttribute",
                               "EquipManager.GetAttributesAddNum",
                               "EnhanceDataMgr.GetGeneralWeaponAttribute",
                               "QunyingHallMgr.GetHeroleadLv",
                               "HeroTrunkMgr.GetAttrDic",
                               "EquipManager.GetAttributesAddNum",
                               "ModifyHeadIconMgr.getSpecialNameAttMap",
                               "AllianceSkillMgr.GetAttributesAddNum",
                               "GodEquipManager.GetAddAttrToFight",
                               "TowerDefenseLingPaiManager.GetOutAllAttrWithHeroIdToFight",
                               "DataCenter.WonderModel.GetAllAttrWithHeroId",
                               "DataCenter.ActBossDungeonModel.GetSeasonHeroAttr",
                               "EquipManager.GetAttributesAddNum",
                               "ExclusiveEquipManager.GetAddAttrToFight",
                               "SoldierEquipMgr.GetAttrToFight",
                               "EnhanceDataMgr.GetHeroNewSkills",
                               "HeroTrunkMgr.GetTrunkSkillID",
                               "GodEquipManager.GetSkillIdWihtHeroId",
                               "GemMedalMgr.getGemSkillID",
                           }));
    // Arguments and texts as the managers receive them.
    const auto has = [&](const std::string& call) {
        // The calls are copied once, so that begin and end belong to the same vector. Calls() used
        // twice would give iterators of two different results.
        const auto all = Calls();
        return std::find(all.begin(), all.end(), call) != all.end();
    };
    // A call is compared as its whole text, including how numbers are written: 120.0 is a float
    // and 12 an integer. A changed argument type therefore fails here even if its value is equal.
    EXPECT_TRUE(has(
        R"(DataCenter.ActBossDungeonModel.GetSeasonHeroAttr({"heroId":1001,"heroLv":12,"heroStar":3,"breachLev":0,"isEnemy":false}))"));
    EXPECT_TRUE(has("TowerDefenseLingPaiManager.GetOutAllAttrWithHeroIdToFight(1001,12,3,false)"));
    EXPECT_TRUE(has("DataCenter.WonderModel.GetAllAttrWithHeroId(1001,12,3,false)"));
    EXPECT_TRUE(has("HeroTrunkMgr.GetAttrDic(1001,true)"));
    EXPECT_TRUE(has("GodEquipManager.GetAddAttrToFight(1001,true)"));
    EXPECT_TRUE(has("ModifyHeadIconMgr.getSpecialNameAttMap(1001)")) << "career below 1: the row id";
    // The equipment manager is given the assembled base value with each attribute. At level 12 the
    // attack base is 120 and the HP base 1200.
    EXPECT_TRUE(has("SoldierEquipMgr.GetAttrToFight(1001,120.0,51,true)"));
    EXPECT_TRUE(has("SoldierEquipMgr.GetAttrToFight(1001,1200.0,43,true)"));
    EXPECT_TRUE(has("ExclusiveEquipManager.GetAddAttrToFight(1001,0.0,90,true)"));
    EXPECT_TRUE(has("HeroTrunkMgr.GetTrunkSkillID(1001,false)")) << "the flag reaches the script negated";
    EXPECT_FLOAT_EQ(h->maxHp, 1200.0f);
    EXPECT_EQ(flow->corrections, 1);
}

TEST_F(HeroAssemblyTest, ASoldierSkipsTheGeneralOnlySteps) {
    TestHero* h = NewUnit();
    h->InitData(Row(121), "InfantryModel", 0, 3, 0, 4, 1, 1, 0, {}, nullptr, nullptr, nullptr, 1.0f,
                CharacterHpType::Soldier);
    ClearCalls();
    h->UpdateFightAttrs();
    // The entries are prefixes of call texts. "GodEquipManager.GetSkill" rules out the skill
    // lookup but leaves GetAddAttrToFight of the same manager free to run.
    for (const char* general : {"BondSkillManager.", "EnhanceDataMgr.GetGeneralWeaponAttribute",
                                "QunyingHallMgr.", "HeroTrunkMgr.GetAttrDic", "HeroTrunkMgr.GetTrunkSkillID",
                                "GodEquipManager.GetSkill", "GemMedalMgr."})
        EXPECT_TRUE(Calls(general).empty()) << general;
    // The steps shared with generals must have run. Without these two checks, an assembly that did
    // nothing at all would pass the loop above.
    EXPECT_FALSE(Calls("AllianceSkillMgr.").empty());
    EXPECT_FALSE(Calls("SoldierEquipMgr.").empty());
}

TEST_F(HeroAssemblyTest, MoraleRiseCountsTheWeaponShareTwice) {
    // Both functions answer specially for attribute 12 alone. For the rest the weapon gives 0 and
    // the equipment hands back the value it received, so no other attribute is disturbed.
    Lua(R"(
      answers['EnhanceDataMgr.GetGeneralWeaponAttribute'] = function(m, a) if a == 12 then return 0.1 end return 0 end
      answers['EquipManager.GetAttributesAddNum'] = function(m, a, v) if a == 12 then return 0.3 end return v end
    )");
    TestHero* h = SetUpHero(1001, 3);
    h->dictAttrsData.Set(A::moraleRise, 100.0f);
    h->UpdateFightAttrs();
    // 143 is 100 x 1.1 x 1.3. Adding the two shares first would give 140, so the check tells the
    // two ways of combining apart.
    EXPECT_NEAR(h->dictAttrsData.Get(A::moraleRise), 143.0f, 1e-3f);
    EXPECT_FLOAT_EQ(h->mGodAddMorale, 0.3f);
}

TEST_F(HeroAssemblyTest, TheBreakthroughStepNeedsALevelAndARow) {
    Use(DataManager::Instance().breachDetailData, dmtest::ListOf<::breachDetail>([](::breachDetail& d) {
            d.quality = 4;
            d.level = 1;
            d.breachLev = 10;
        }));
    Use(DataManager::Instance().breachAttsData, dmtest::ListOf<::breachAttribute>([](::breachAttribute& r) {
            r.heroId = 1001;
            r.level = 1;
            r.attAdd = 0.5f;
            r.levelAddPer = 0.1f;
        }));
    TestHero* none = SetUpHero(1001, 12, 1, 4, 0);
    none->UpdateFightAttrs();
    EXPECT_FLOAT_EQ(none->dictAttrsData.Get(A::attBase), 120.0f) << "breachLev 0 changes nothing";

    TestHero* one = SetUpHero(1001, 12, 1, 4, 1);
    one->UpdateFightAttrs();
    // Level 12 is 2 above the detail row's breachLev of 10, so the level term is 0.1 x 2 = 0.2.
    // With attAdd 0.5 the attack becomes 120 x 1.7 = 204.
    EXPECT_FLOAT_EQ(one->dictAttrsData.Get(A::attBase), 120.0f + 120.0f * (0.5f + 0.1f * 2.0f));
    // attAdd belongs to the attack, so HP grows by the level term alone: 1200 x 1.2 = 1440.
    EXPECT_FLOAT_EQ(one->dictAttrsData.Get(A::hpBase), 1200.0f + 1200.0f * 0.2f) << "the level term alone";

    dmtest::PrintErrors errors;
    // Breakthrough level 2 has no attribute row. The step reports this once with the hero's id and
    // the level, and it leaves the attack at 120 instead of stopping the assembly.
    TestHero* missing = SetUpHero(1001, 12, 1, 4, 2);
    missing->UpdateFightAttrs();
    EXPECT_EQ(errors.Count("突破属性表没有指定的数据 heroId=1001  breachLev=2"), 1u);
    EXPECT_FLOAT_EQ(missing->dictAttrsData.Get(A::attBase), 120.0f);
}

TEST_F(HeroAssemblyTest, AGodsTableAddsAndCreatesAndNothingElseRuns) {
    Use(DataManager::Instance().heroData, dmtest::ListOf<::hero>([](::hero& h) {
            General(h, 3001);
            // The type is set after General has filled the row, so that General's own value does
            // not replace it.
            h.type = 20;
        }));
    Lua("answers['CombatPowerMgr.GetGodHeroAllAttrToFight'] = { [1] = 5, [62] = 0.25, [0] = 9 }");
    TestHero* god = SetUpHero(3001, 3);
    ClearCalls();
    god->UpdateFightAttrs();
    EXPECT_EQ(Calls("CombatPowerMgr."),
              std::vector<std::string>{
                  R"(CombatPowerMgr.GetGodHeroAllAttrToFight({"heroId":3001,"isEnemy":false}))"});
    // The level 3 base of 30 plus the table's 5 gives 35: the table's values are added and do not
    // replace the base.
    EXPECT_FLOAT_EQ(god->dictAttrsData.Get(A::attBase), 35.0f);
    // This differs from the table steps of an ordinary hero, where a key that the unit lacks is
    // skipped and not created.
    EXPECT_FLOAT_EQ(god->dictAttrsData.Get(A::iceAtkPer), 0.25f) << "an absent attribute is created";
    EXPECT_TRUE(Calls("AllianceSkillMgr.").empty());
    EXPECT_TRUE(Calls("EquipManager.GetAttributesAddNum").empty());
}

TEST_F(HeroAssemblyTest, SpecialNamesIgnoreShareOfZeroOrLessAndAddTheRestPlainly) {
    // Positive shares scale a base, so 0.5 turns the attack of 100 into 150. The entries of 0 and
    // -0.5 would change defence or HP if they were applied, and both stay at their level 10 values
    // of 50 and 1000.
    Lua(R"(answers['ModifyHeadIconMgr.getSpecialNameAttMap'] =
           { [59] = 0.5, [60] = 0, [61] = -0.5, [53] = -0.1, [10] = 0.2, [21] = 0.3 })");
    TestHero* h = SetUpHero(1001, 10);
    h->UpdateFightAttrs();
    EXPECT_FLOAT_EQ(h->dictAttrsData.Get(A::attBase), 150.0f);
    EXPECT_FLOAT_EQ(h->dictAttrsData.Get(A::defBase), 50.0f);
    EXPECT_FLOAT_EQ(h->dictAttrsData.Get(A::hpBase), 1000.0f);
    // The hit value starts at 0.95 and loses 0.1. The rule that ignores zero and negative numbers
    // holds for shares, not for plain additions.
    EXPECT_FLOAT_EQ(h->dictAttrsData.Get(A::hitProp), 0.85f) << "negative additions count";
    EXPECT_FLOAT_EQ(h->dictAttrsData.Get(A::harmReduceProp), 1.3f)
        << "1.1 + 0.2: plain addition, kept as given";
    EXPECT_FLOAT_EQ(h->dictAttrsData.Get(A::actSkillharmReduceProp), 1.3f);
}

TEST_F(HeroAssemblyTest, TableStepsMapKeysAndCombineByTheirRules) {
    // The mapping covers the cases a table step can meet: id 500 becomes key 90, id 501 has no
    // mapping, id 502 maps to 0, and the other ids keep their number. The large values under 501
    // and 502 would stand out if they were added anywhere.
    Lua(R"(
      answers['AttrMgr.getAttrTypeByLuaKey_cs'] = function(id)
        if id == 500 then return { cskey = 90 } end
        if id == 501 then return nil end
        if id == 502 then return { cskey = 0 } end
        return { cskey = id }
      end
      answers['TowerDefenseLingPaiManager.GetOutAllAttrWithHeroIdToFight'] =
        { [10] = 0.5, [500] = 0.2, [501] = 7, [502] = 7, [1] = 10, [62] = 4 }
      answers['GodEquipManager.GetAddAttrToFight'] = { [500] = 0.1 }
    )");
    TestHero* h = SetUpHero(1001, 10);
    h->UpdateFightAttrs();
    // The reduction rule multiplies: 1.1 x 1.5 = 1.65, where plain addition would give 1.6.
    EXPECT_FLOAT_EQ(h->dictAttrsData.Get(A::harmReduceProp), 1.1f * 1.5f) << "reduction rule";
    // The order matters. God equipment adds 0.1 to 1.0 first, then the token's 0.2 takes a fifth
    // away: 1.1 x 0.8 = 0.88. Tokens first would give 0.8 + 0.1 = 0.9.
    EXPECT_FLOAT_EQ(h->dictAttrsData.Get(A::tenacity), (1.0f + 0.1f) * 0.8f)
        << "god equipment adds tenacity plainly, tokens by the tenacity rule";
    EXPECT_FLOAT_EQ(h->dictAttrsData.Get(A::attBase), 110.0f);
    EXPECT_FALSE(h->dictAttrsData.ContainsKey(A::iceAtkPer)) << "a key the unit lacks is skipped";
}

TEST_F(HeroAssemblyTest, EqualInputsShareOneRunAndEveryInputHasItsOwn) {
    TestHero* first = SetUpHero(1001, 12, 3);
    first->UpdateFightAttrs();
    const std::size_t oneRun = Calls("AllianceSkillMgr.").size();
    // The later checks count in multiples of this number, so the test stops here if one assembly
    // no longer makes six calls.
    ASSERT_EQ(oneRun, 6u);
    std::vector<std::string> keys;
    for (const auto& [k, v] : Hero::cachedAttr)
        keys.push_back(k);
    // The cache's own order is not relied on. Sorted, the whole result comes first because digits
    // sort before letters, followed by the bond skill and equipment sub-caches, which put a prefix
    // before the same key.
    std::sort(keys.begin(), keys.end());
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].rfind("1001_12_", 0), 0u) << keys[0];
    EXPECT_EQ(keys[1], "bondskill_" + keys[0]);
    EXPECT_EQ(keys[2], "equip_" + keys[0]);

    TestHero* same = SetUpHero(1001, 12, 3);
    same->UpdateFightAttrs();
    EXPECT_EQ(Calls("AllianceSkillMgr.").size(), oneRun) << "equal inputs: a copy";
    EXPECT_EQ(same->dictAttrsData.Get(A::attBase), first->dictAttrsData.Get(A::attBase));
    EXPECT_EQ(same->maxHp, first->maxHp);

    TestHero* otherStar = SetUpHero(1001, 12, 4);
    otherStar->UpdateFightAttrs();
    EXPECT_EQ(Calls("AllianceSkillMgr.").size(), 2 * oneRun) << "another star level runs its own steps";
    // The other star level adds its own whole result and two sub-caches, so three entries become
    // six and nothing of the first hero is overwritten.
    EXPECT_EQ(Hero::cachedAttr.size(), 6u);

    // The cache is shared by all heroes and lasts until it is cleaned. Without this call the next
    // hero would be given a copy and the third run of six calls would not take place.
    Hero::CleanCachedAttr();
    TestHero* again = SetUpHero(1001, 12, 3);
    again->UpdateFightAttrs();
    EXPECT_EQ(Calls("AllianceSkillMgr.").size(), 3 * oneRun) << "after the clean-up the steps run again";
}

TEST_F(HeroAssemblyTest, AScriptErrorStopsTheAssemblyAndTheUnitStays) {
    // The error is raised in the middle of the assembly: the bond skill and equipment steps have
    // already run, while the soldier equipment step is still to come.
    Lua("answers['AllianceSkillMgr.GetAttributesAddNum'] = function() error('alliance down') end");
    TestHero* h = SetUpHero(1001, 10);
    EXPECT_NO_THROW(h->UpdateFightAttrs());
    EXPECT_TRUE(Calls("SoldierEquipMgr.").empty()) << "the later steps do not run";
    // Up to two sub-caches may remain, since their steps were finished. A whole result must not:
    // the next hero with equal inputs would copy half-assembled values.
    EXPECT_TRUE(Hero::cachedAttr.empty() || Hero::cachedAttr.size() == 2u) << "no whole result is cached";
    for (const auto& [k, v] : Hero::cachedAttr)
        EXPECT_TRUE(k.rfind("bondskill_", 0) == 0 || k.rfind("equip_", 0) == 0) << k;
}

}  // namespace
