// The token manager: the formation's tokens, the two attribute passes, the battle-wide speed
// factor, the points' tokens and their sync form, and the token events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "modes/tower/tests/tower_token_fixture.h"
#include "modes/tower/tower_hero.h"
#include "modes/tower/tower_ling_pai_manager.h"

namespace {

using TLM = TowerLingPaiManager;
using Event = TowerTokenBase::Event;
using tower_test::Pairs;
using Json = nlohmann::ordered_json;

// The tests call the token manager directly. Its tokens, points and speed factors are static
// state, so each test prepares the points it needs with InitTokens before adding tokens to them.
class TowerLingPaiManagerTest : public tower_test::TokenFixture {
protected:
    // A point token of that id whose skill adds `sparam` per stack.
    void PointToken(std::int32_t id, std::initializer_list<std::pair<std::int32_t, float>> sparam,
                    const std::string& stype = "") {
        // The skill id is ten times the token id, so token 5 uses skill 50 and no two tokens share
        // a skill row. Only token level 1 gets a row.
        Level1(id, 1, id * 10);
        auto& skill = Skill(id * 10);
        skill.sparam = Pairs(sparam);
        skill.stype = stype;
    }
    // Hero id, merge level, star and point index reach UpdateTokenParam as arguments, so this hero
    // does not have to stand on a point.
    TowerHero* hero = Hero("h", TowerRow(1001));
};

TEST_F(TowerLingPaiManagerTest, OnePassSumsPerRowAndAFactorRowMultipliesElseAdds) {
    // Values of one attribute row are summed before they are applied: 10 x (1 + 0.1 + 0.2) = 13,
    // where multiplying one after the other would give 13.2.
    struct Case {
        std::int32_t attr;
        float start;
        bool present;
        float expected;
    };
    // 0.1 and 0.2 of one row in one pass: x 1.3 for a factor row (1 when absent), + 0.3 otherwise.
    const Case cases[] = {
        {kFactor, 10.0f, true, 13.0f},
        {kAdd, 10.0f, true, 10.3f},
        {kFactor, 0.0f, false, 1.3f},
        {kAdd, 0.0f, false, 0.3f},
    };
    std::int32_t id = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(id);
        TLM::InitTokens(1);
        // Each case uses a new token id, from 41 to 44, so the rows of earlier cases stay in the
        // tables without being found again.
        PointToken(++id, {{c.attr, 0.1f}, {c.attr, 0.2f}});
        ASSERT_TRUE(TLM::AddToken(0, id, 1, 1));
        GlobalData::AttrTable param;
        // The entry is left out, not set to 0, in the absent cases: a factor row then starts from
        // 1 and gives 1.3, while an adding row starts from 0 and gives 0.3.
        if (c.present) param[AttrEnum::attBase] = c.start;
        TLM::UpdateTokenParam(*hero, param, 1001, 1, 1, 0);
        EXPECT_FLOAT_EQ(param[AttrEnum::attBase], c.expected);
    }
}

TEST_F(TowerLingPaiManagerTest, TheUserTokensSkillValuesAreAPassOfTheirOwn) {
    // Skill 0.1 in the first pass; merge 0.2, star 0.3 and a point token's 2 x 0.05 in the second.
    Token(7);
    // Token level 2 matches the level in the formation slot below. Rows 3 and 4 of the second
    // table match the merge level and star passed to UpdateTokenParam, so each source supplies
    // exactly one value.
    Level1(7, 2, 70);
    Skill(70).effect = Pairs({{kFactor, 0.1f}});
    Level2(7, 3).attr = Pairs({{kFactor, 0.2f}});
    Level2(7, 4).SparamAttr = Pairs({{kFactor, 0.3f}});
    PointToken(8, {{kFactor, 0.05f}});
    TLM::LoadUserData({TowerSlotData(1001, 7, 2)});
    // Preparing the points does not drop the formation's tokens, since the result below still
    // contains their 1.1.
    TLM::InitTokens(3);
    TLM::AddToken(2, 8, 1, 2);
    GlobalData::AttrTable param{{AttrEnum::attBase, 100.0f}};
    TLM::UpdateTokenParam(*hero, param, 1001, 3, 4, 2);
    // The first pass gives 100 x 1.1 = 110, the second 110 x (1 + 0.2 + 0.3 + 0.1) = 176. Summing
    // everything in one pass would give 170.
    EXPECT_FLOAT_EQ(param[AttrEnum::attBase], 100.0f * 1.1f * 1.6f);

    // Tokens switched off change nothing; another point's tokens are not this hero's.
    GlobalData::AttrTable other{{AttrEnum::attBase, 100.0f}};
    // Hero 1002 has no formation token and point 1 has no tokens, so neither pass has anything to
    // apply.
    TLM::UpdateTokenParam(*hero, other, 1002, 3, 4, 1);
    EXPECT_FLOAT_EQ(other[AttrEnum::attBase], 100.0f);
    TLM::use_attr_fix_c = false;
    GlobalData::AttrTable off{{AttrEnum::attBase, 100.0f}};
    TLM::UpdateTokenParam(*hero, off, 1001, 3, 4, 2);
    EXPECT_FLOAT_EQ(off[AttrEnum::attBase], 100.0f);
}

TEST_F(TowerLingPaiManagerTest, ModeAttributesLandOnTheBattleAttributesTheMapNames) {
    // TDcriDamProp feeds the crit chance, as the data owners set it up.
    EXPECT_EQ(TLM::Attr_Map.at(AttrEnum::TDcriDamProp), AttrEnum::criProp);
    // The size is fixed here too, so an entry added to or lost from the map makes this test fail.
    EXPECT_EQ(TLM::Attr_Map.size(), 9u);
    TLM::InitTokens(1);
    PointToken(5, {{kIce, 4.0f}, {kCrit, 0.25f}});
    TLM::AddToken(0, 5, 1, 1);
    GlobalData::AttrTable param;
    // The table starts empty, and both rows add, so the results are the plain values 4 and 0.25.
    // They appear under the battle attribute only; the mode's own key must not be written as well.
    TLM::UpdateTokenParam(*hero, param, 1001, 1, 1, 0);
    EXPECT_FLOAT_EQ(param[AttrEnum::iceAtk], 4.0f);
    EXPECT_FLOAT_EQ(param[AttrEnum::criProp], 0.25f);
    EXPECT_EQ(param.count(AttrEnum::criDamProp), 0u);
    EXPECT_EQ(param.count(AttrEnum::TDiceAtk), 0u);
}

TEST_F(TowerLingPaiManagerTest, PointTokensAddTheirTypedMergeAndStarValuesAndStackBySuperposition) {
    struct Case {
        std::string mergeType, starType;
        float expected;
    };
    // sparam 1 x 3 stacks, merge +10 when its type matches, star +100 when its type matches.
    const Case cases[] = {
        {"fire", "fire", 113.0f}, {"fire", "ice", 13.0f}, {"ice", "fire", 103.0f}, {"ice", "ice", 3.0f}};
    std::int32_t id = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mergeType + "/" + c.starType);
        PointToken(++id, {{kAdd, 1.0f}}, "fire");
        // Merge and star values live in one table, keyed by token id and a number: row 2 is read
        // for merge level 2, and row 5 for star 5.
        auto& merge = Level2(id, 2);
        merge.synthesisStype = c.mergeType;
        merge.synthesisSparam = Pairs({{kAdd, 10.0f}});
        auto& star = Level2(id, 5);
        star.SparamStype = c.starType;
        star.StarsSparam = Pairs({{kAdd, 100.0f}});
        TLM::InitTokens(1);
        TLM::AddToken(0, id, 1, 3);
        GlobalData::AttrTable param;
        TLM::UpdateTokenParam(*hero, param, 1001, 2, 5, 0);
        EXPECT_FLOAT_EQ(param[AttrEnum::attBase], c.expected);
    }
}

TEST_F(TowerLingPaiManagerTest, PairsWithOneFieldOrWithoutAnAttributeRowAreSkipped) {
    TLM::AttrValues list;
    TLM::ParseAttrValue(Pairs({{kAdd, 1.0f}}, true), list, 1.0f);
    // Attribute 77 has no row and is dropped without stopping the rest of the list. The last
    // argument is the multiplier, so the remaining value becomes 2 x 3 = 6.
    TLM::ParseAttrValue(Pairs({{77, 1.0f}, {kAdd, 2.0f}}), list, 3.0f);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].attr->Id, kAdd);
    EXPECT_FLOAT_EQ(list[0].value, 6.0f);
}

TEST_F(TowerLingPaiManagerTest, EnemySpeedIsTheProductOfTheHeroesStoredFactors) {
    TowerHero* second = Hero("h2", TowerRow(1002));
    TLM::InitTokens(2);
    // The factors are 1 - 0.1 and 1 - 0.2, one hero each. They multiply across heroes, giving 5 x
    // 0.9 x 0.8 = 3.6, where summing the changes would give 3.5.
    PointToken(11, {{kSpeed, -0.1f}});
    PointToken(12, {{kSpeed, -0.2f}});
    TLM::AddToken(0, 11, 1, 1);
    TLM::AddToken(1, 12, 1, 1);
    GlobalData::AttrTable a, b;
    TLM::UpdateTokenParam(*hero, a, 1001, 1, 1, 0);
    TLM::UpdateTokenParam(*second, b, 1002, 1, 1, 1);
    // The speed factor is the battle's, not the heroes'.
    EXPECT_TRUE(a.empty());
    EXPECT_FLOAT_EQ(TLM::dic_global.at(hero).at(AttrEnum::TDsp), 0.9f);
    EXPECT_FLOAT_EQ(TLM::GetEnemyMoveSpeed(5.0f), 3.6f);
    // A later update replaces the hero's value; a recycled hero leaves the product.
    TLM::UpdateTokenParam(*hero, a, 1001, 1, 1, 0);
    // The stored factor is replaced, not multiplied in again, which would have given 3.24.
    EXPECT_FLOAT_EQ(TLM::GetEnemyMoveSpeed(5.0f), 3.6f);
    // The factors are keyed by hero pointer, so recycling has to take the entry out. What remains
    // is 5 x 0.9 = 4.5.
    second->Recycle();
    EXPECT_FLOAT_EQ(TLM::GetEnemyMoveSpeed(5.0f), 4.5f);
    // Removing the last hero leaves an empty product, which counts as 1 and returns the speed
    // unchanged.
    TLM::RemoveHero(*hero);
    EXPECT_FLOAT_EQ(TLM::GetEnemyMoveSpeed(5.0f), 5.0f);
}

TEST_F(TowerLingPaiManagerTest, ANewBattleStartsWithoutTheLastBattlesSpeedFactors) {
    PointToken(11, {{kSpeed, -0.5f}});
    // Either call may open a battle, so each of them has to clear the stored factors without help
    // from the other.
    for (const char* start : {"LoadUserData", "InitTokens"}) {
        SCOPED_TRACE(start);
        TLM::InitTokens(1);
        TLM::AddToken(0, 11, 1, 1);
        GlobalData::AttrTable param;
        TLM::UpdateTokenParam(*hero, param, 1001, 1, 1, 0);
        // This makes sure a factor is really stored, 4 x (1 - 0.5) = 2. Otherwise the check after
        // the restart would prove nothing.
        ASSERT_FLOAT_EQ(TLM::GetEnemyMoveSpeed(4.0f), 2.0f);
        // The hero was never recycled (the battle was left).
        if (std::string(start) == "LoadUserData")
            TLM::LoadUserData({});
        else
            TLM::InitTokens(1);
        EXPECT_FLOAT_EQ(TLM::GetEnemyMoveSpeed(4.0f), 4.0f);
        EXPECT_TRUE(TLM::dic_global.empty());
    }
}

TEST_F(TowerLingPaiManagerTest, AddTokenChangesTheCountOfTheFirstOfItsIdAndKeepsItsLevel) {
    TLM::InitTokens(2);
    EXPECT_TRUE(TLM::AddToken(1, 5, 2, 1));
    // The return value says whether something changed, so repeating the same count gives false.
    // The count is set and not added: 1 followed by 3 gives 3. The level 9 in the next call is
    // ignored.
    EXPECT_FALSE(TLM::AddToken(1, 5, 2, 1));
    EXPECT_TRUE(TLM::AddToken(1, 5, 9, 3));
    const TokenList& list = *TLM::GetSPTokens(1);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->tokenLevel, 2);
    EXPECT_EQ(list[0]->superposition, 3);
    EXPECT_TRUE(TLM::AddToken(1, 6, 1, 1));
    EXPECT_EQ(TLM::GetSPTokens(1)->size(), 2u);
    EXPECT_TRUE(TLM::GetSPTokens(0)->empty());

    // RemoveToken takes the first of the id whatever its level; none left gives false.
    EXPECT_TRUE(TLM::RemoveToken(1, 5, 7));
    EXPECT_FALSE(TLM::RemoveToken(1, 5, 2));
    ASSERT_EQ(TLM::GetSPTokens(1)->size(), 1u);
    EXPECT_EQ(TLM::GetSPTokens(1)->front()->tokenId, 6);
}

TEST_F(TowerLingPaiManagerTest, AnIndexOutsideThePointsIsLoggedAndChangesNothing) {
    tower_test::ErrorLines errors;
    // Valid indices are 0 and 1, so 2 is the first one past the end. Two AddToken calls, one
    // RemoveToken and one SetTokens give the four logged lines.
    TLM::InitTokens(2);
    EXPECT_FALSE(TLM::AddToken(2, 5, 1, 1));
    EXPECT_FALSE(TLM::AddToken(-1, 5, 1, 1));
    EXPECT_FALSE(TLM::RemoveToken(7, 5, 1));
    TLM::SetTokens(2, {std::make_shared<TokenInfoSP>(1, 1, 1)});
    EXPECT_EQ(errors.Count("outside the 2 points"), 4u);
    EXPECT_EQ(TLM::GetSPTokens(2), nullptr);
    EXPECT_EQ(TLM::GetSPTokens(-1), nullptr);
    EXPECT_EQ(TLM::SyncTokens(), Json::parse("[[], []]"));
}

TEST_F(TowerLingPaiManagerTest, SyncFormListsEveryPointsTokensInOrder) {
    // Before any points are prepared the form is an empty array, which differs from prepared
    // points without tokens, where each gives an empty array of its own.
    EXPECT_EQ(TLM::SyncTokens(), Json::array());
    TLM::InitTokens(3);
    TLM::AddToken(0, 5, 2, 1);
    TLM::AddToken(0, 6, 1, 4);
    TLM::AddToken(2, 7, 3, 2);
    const Json out = TLM::SyncTokens();
    // The position in the outer array is the point index, so a point without tokens must stay as
    // an empty array, or later points would move down.
    EXPECT_EQ(out.dump(),
              R"([[{"tkId":5,"tkLevel":2,"tkSuperposition":1},{"tkId":6,"tkLevel":1,"tkSuperposition":4}],)"
              R"([],[{"tkId":7,"tkLevel":3,"tkSuperposition":2}]])");
    // Read back into fresh points, the same text.
    TLM::InitTokens(3);
    TLM::ParseTokens(out);
    EXPECT_EQ(TLM::SyncTokens(), out);
}

TEST_F(TowerLingPaiManagerTest, ParseTokenReadsTheCountWhereGivenAndSkipsBrokenObjects) {
    tower_test::ErrorLines errors;
    // Two of the eight entries survive. The others lack an id or a level, have a fractional id, an
    // id of 2^32 that does not fit 32 bits, a count given as text, or are no object at all.
    const TokenList tokens = TLM::ParseToken(Json::parse(R"([
        {"tkId": 5, "tkLevel": 2},
        {"tkLevel": 2},
        {"tkId": 6},
        {"tkId": 7, "tkLevel": 1, "tkSuperposition": 3},
        {"tkId": 8.5, "tkLevel": 1},
        {"tkId": 4294967296, "tkLevel": 1},
        {"tkId": 9, "tkLevel": 1, "tkSuperposition": "2"},
        "token"
    ])"));
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[0]->tokenId, 5);
    EXPECT_EQ(tokens[0]->tokenLevel, 2);
    // A missing count means one stack, while a count of the wrong type drops the whole token.
    EXPECT_EQ(tokens[0]->superposition, 1);
    EXPECT_EQ(tokens[1]->tokenId, 7);
    EXPECT_EQ(tokens[1]->superposition, 3);
    EXPECT_EQ(errors.Count("ParseToken: token"), 6u);
    // None, an empty list and a value that is no list give no tokens.
    for (const char* text : {"null", "[]", "{}", "3"})
        EXPECT_TRUE(TLM::ParseToken(Json::parse(text)).empty()) << text;
}

TEST_F(TowerLingPaiManagerTest, SettingAPointsTokensRemovesTheEffectsOfTheOldOnes) {
    TLM::InitTokens(1);
    TLM::AddToken(0, 5, 1, 1);
    // Holding the old token keeps it alive after the list is replaced, so its flag can still be
    // read.
    const std::shared_ptr<TokenInfoSP> old = TLM::GetSPTokens(0)->front();
    TLM::SetTokens(0, {std::make_shared<TokenInfoSP>(6, 1, 2)});
    EXPECT_TRUE(old->effect_destroyed);
    ASSERT_EQ(TLM::GetSPTokens(0)->size(), 1u);
    EXPECT_EQ(TLM::GetSPTokens(0)->front()->tokenId, 6);
    TLM::SetTokens(0, {});
    EXPECT_TRUE(TLM::GetSPTokens(0)->empty());
}

TEST_F(TowerLingPaiManagerTest, FormationTokensGiveEachHeroItsTokenAndTheMergeKindItsBehaviour) {
    tower_test::ErrorLines errors;
    // The second argument is the kind: 1 gets the merge behaviour, while 0 gets a token but no
    // behaviour.
    Token(1, 1);
    Token(2, 0);
    TLM::LoadUserData({TowerSlotData(1001, 2, 1), TowerSlotData(1002, 9, 1), TowerSlotData(1003, 1, 4),
                       TowerSlotData(1001, 1, 3), TowerSlotData(1004)});
    // A later slot of a hero replaces its token; a token without a row is logged and left out; a
    // slot without a token (id 0) asks for no row.
    ASSERT_NE(TLM::GetUserToken(1001), nullptr);
    EXPECT_EQ(TLM::GetUserToken(1001)->tokenId, 1);
    EXPECT_EQ(TLM::GetUserToken(1001)->tokenLevel, 3);
    EXPECT_EQ(TLM::GetUserToken(1002), nullptr);
    EXPECT_EQ(errors.Count("GetLingPai Error=9"), 1u);
    EXPECT_EQ(errors.Count("GetLingPai Error=0"), 0u);
    EXPECT_EQ(TLM::GetUserToken(1004), nullptr);
    // Only heroes 1001 and 1003 end up with a behaviour. For 1001 it comes from the later slot,
    // which replaced token 2 by token 1.
    ASSERT_EQ(TLM::token_actions.size(), 2u);
    EXPECT_NE(dynamic_cast<TowerTokenMerge*>(TLM::token_actions.at(1001).get()), nullptr);
    EXPECT_NE(dynamic_cast<TowerTokenMerge*>(TLM::token_actions.at(1003).get()), nullptr);

    // The merge kind lets its own hero merge with any hero once placed; nobody else.
    TowerHero* other = Hero("o", TowerRow(1003));
    // None of these four events may set the flag. NewHero below does, and so do MergeAfter and
    // SyncHero, for which the flag is reset before each event.
    for (Event evt : {Event::Swap, Event::Removed, Event::MergeBefore, Event::Intensify}) {
        TLM::FireTokenEvent(1001, evt, hero);
        EXPECT_FALSE(hero->mergeall);
    }
    TLM::FireTokenEvent(1001, Event::NewHero, hero);
    EXPECT_TRUE(hero->mergeall);
    EXPECT_FALSE(other->mergeall);
    EXPECT_FALSE(hero->swapable);
    for (Event evt : {Event::MergeAfter, Event::SyncHero}) {
        other->SetMergeAll(false);
        TLM::FireTokenEvent(1003, evt, other);
        EXPECT_TRUE(other->mergeall);
    }
}

TEST_F(TowerLingPaiManagerTest, AnEventReachesTheOwnBehaviourFirstThenEveryOtherInOrder) {
    std::vector<std::string> calls;
    // Each behaviour records its name and which of its two handlers ran. The name is captured by
    // value because the handlers outlive this function's parameter.
    const auto behaviour = [&calls](const std::string& name) {
        auto b = std::make_unique<TowerTokenBase>();
        b->RegistSelf(Event::Swap, [&calls, name](const TowerTokenBase::Args& ps) -> std::any {
            calls.push_back(name + " self " + std::to_string(ps.size()));
            return {};
        });
        b->RegistOther(Event::Swap, [&calls, name](const TowerTokenBase::Args&) -> std::any {
            calls.push_back(name + " other");
            return 1;
        });
        return b;
    };
    // The ids go in as 3, 1, 2 to tell insertion order from key order: after the hero's own "a",
    // the others are reached as "c", then "b". The single hero passed arrives as one argument.
    TLM::token_actions.insert_or_assign(3, behaviour("c"));
    TLM::token_actions.insert_or_assign(1, behaviour("a"));
    TLM::token_actions.insert_or_assign(2, behaviour("b"));
    TLM::FireTokenEvent(1, Event::Swap, hero);
    EXPECT_EQ(calls, (std::vector<std::string>{"a self 1", "c other", "b other"}));
    // A hero without a behaviour still reaches the others; no handler gives none.
    calls.clear();
    TLM::FireTokenEvent(9, Event::Swap, TowerTokenBase::Args{});
    EXPECT_EQ(calls, (std::vector<std::string>{"c other", "a other", "b other"}));
    // An event without a handler gives an empty value, so a caller has to test has_value before
    // casting. With a handler, its return value is passed through.
    EXPECT_FALSE(TLM::token_actions.at(1)->ProcessOther(Event::NewHero, {}).has_value());
    EXPECT_EQ(std::any_cast<int>(TLM::token_actions.at(1)->ProcessOther(Event::Swap, {})), 1);
    // The merge kind answers nothing for other heroes.
    TowerTokenMerge merge;
    EXPECT_TRUE(merge.dic_regist_other.empty());
}

TEST_F(TowerLingPaiManagerTest, MissingRowsAreLoggedWithTheirTexts) {
    tower_test::ErrorLines errors;
    Level1(4, 1, 44);  // no skill row 44: none, without a line
    EXPECT_EQ(TLM::GetLingPai(3), nullptr);
    EXPECT_EQ(TLM::GetLingPaiLevel1(3, 2), nullptr);
    EXPECT_EQ(TLM::GetLingPaiMerge(3, 4), nullptr);
    EXPECT_EQ(TLM::GetLingPaiStar(3, 5), nullptr);
    EXPECT_EQ(TLM::GetLingPaiSkill(3, 6), nullptr);
    EXPECT_EQ(TLM::GetLingPaiSkill(4, 1), nullptr);
    // The whole list is compared, so nothing more may be logged: the missing skill row of token 4
    // stays silent, and a failed skill lookup writes its own line only.
    EXPECT_EQ(errors.lines, (std::vector<std::string>{"GetLingPai Error=3", "GetLingPaiLevel1 Error=3,2",
                                                      "GetLingPaiMerge Error=3,4", "GetLingPaiStar Error=3,5",
                                                      "GetLingPaiSkill Error=3,6"}));
}

TEST_F(TowerLingPaiManagerTest, TheFirstRowOfARepeatedKeyIsTheOneFound) {
    Token(5).icon = "first";
    // Both rows stay in the table, and the lookup returns the earlier one, so a row appended later
    // does not override an existing key. The same holds for the two-part key below.
    Token(5).icon = "second";
    Level2(5, 1).desc = "first";
    Level2(5, 1).desc = "second";
    EXPECT_EQ(TLM::GetLingPai(5)->icon, "first");
    EXPECT_EQ(TLM::GetLingPaiMerge(5, 1)->desc, "first");
}

}  // namespace
