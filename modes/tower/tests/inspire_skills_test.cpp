// The inspire skills: when a choice is due, the draw of the offers, the applied and logged
// choice, and the retained skills.
#include <set>

#include "modes/tower/tests/tower_fixture.h"
#include "platform/base/random.h"

namespace {

using GT = GameCtrl::GameType;
using over_test::Hook;

// Follows the climb's inspire-skill choice from the check that one is due to the march after it.
// CheckHasInspireSkill reads the stage row's rate for the round and fills the formation's list of
// offers; AddInspireSkill and AddOneInsprireLog take an index into that list, and gained levels
// end up in the formation's owned-skill map. Tests of the check therefore set the stage row first,
// while tests of later steps write the offer list by hand.
class TowerClimbInspire : public tower_test::TowerFixture {
protected:
    // Stage 1 with these rates and offer groups (round 1 and later rounds alike).
    void Offers(std::vector<std::int32_t> rate, std::vector<std::vector<std::vector<std::int32_t>>> groups) {
        Stages({3}, [&](std::size_t, ::fb& row) {
            row.addSkill_rate = rate;
            row.addSkill1 = groups;
            row.addSkill2 = groups;
        });
    }
};

TEST_F(TowerClimbInspire, TheModeDecidesWhetherAChoiceIsDue) {
    Offers({1}, {{{0, 21}}});
    struct Case {
        GT type;
        bool due;
        const char* fired;
    };
    const Case cases[] = {
        {GT::Babel, true, "BabelCheckNeedChooseBuff"},
        {GT::PVP, false, ""},
        {GT::GridCity, false, ""},
        {GT::WorldMap_PVE, false, ""},
        {GT::SecretArea, false, ""},
        {GT::RobCity, false, ""},
        {GT::PVE, true, "ShowInspireView"},
    };
    for (const Case& c : cases) {
        // Fired names pile up across calls, so without this a row would also see the names of the
        // rows before it.
        ClearFired();
        ctrl->SetGameType(c.type, 0);
        EXPECT_EQ(Climb().CheckHasInspireSkill(false), c.due) << static_cast<int>(c.type);
        EXPECT_EQ(Names(), c.fired) << static_cast<int>(c.type);
    }
}

TEST_F(TowerClimbInspire, ARoundWithoutAChoiceLeavesTheOffersAsTheyWere) {
    Offers({0, 1}, {{{0, 21}}});
    // The 5 is in no offer group, so a check that cleared or redrew the list would show here.
    team->inspireSkillIdList = {5};
    EXPECT_FALSE(Climb().CheckHasInspireSkill(false));
    EXPECT_EQ(team->inspireSkillIdList, std::vector<std::int32_t>{5});
    // A round beyond the rates offers nothing either.
    team->SetcurRound(3);
    EXPECT_FALSE(Climb().CheckHasInspireSkill(false));
    EXPECT_EQ(team->inspireSkillIdList, std::vector<std::int32_t>{5});
    EXPECT_EQ(Names(), "");
}

TEST_F(TowerClimbInspire, ADeadHeroMakesTheSecondOfferTheReviveSkillWithoutExcludingIt) {
    // The third group holds only the revive skill: it is offered again, so it was not excluded.
    Offers({1}, {{{0, 21}}, {{0, 22}}, {{0, TowerClimb::kReviveOfferSkill}}});
    // An entry with an empty value is enough to count as a dead hero. The second group then gives
    // 111 instead of 22.
    team->HeroDeadHeroSoltIdList[4] = {};
    EXPECT_TRUE(Climb().CheckHasInspireSkill(true));
    EXPECT_EQ(team->inspireSkillIdList, (std::vector<std::int32_t>{21, 111, 111}));
    EXPECT_EQ(Names(), "");  // a revive's check shows nothing
    team->HeroDeadHeroSoltIdList.clear();
    EXPECT_TRUE(Climb().CheckHasInspireSkill(false));
    EXPECT_EQ(team->inspireSkillIdList, (std::vector<std::int32_t>{21, 22, 111}));
}

TEST_F(TowerClimbInspire, TheDrawSkipsExcludedSkillsAndOffersNothingWhenAllAre) {
    const std::vector<std::vector<std::int32_t>> group{{1, 10}, {1, 11}, {7}, {2, 12}, {1, 13}};
    std::set<std::int32_t> seen;
    // Excluding 10 and 12 leaves 11 and 13, and {7} has no second number to offer. One draw shows
    // one skill, so many seeds are needed for both to turn up.
    for (int seed = 1; seed <= 40; ++seed) {
        engine::Random::InitState(seed);
        seen.insert(Climb().GetSkillId(group, {0, 1, 2}, {10, 12}));
    }
    EXPECT_EQ(seen, (std::set<std::int32_t>{11, 13}));
    EXPECT_EQ(Climb().GetSkillId(group, {0}, {10, 11, 12, 13}), 0);
    EXPECT_EQ(Climb().GetSkillId({}, {0}, {}), 0);
    // One seed, one offer.
    engine::Random::InitState(9);
    const std::int32_t first = Climb().GetSkillId(group, {0}, {});
    engine::Random::InitState(9);
    EXPECT_EQ(Climb().GetSkillId(group, {0}, {}), first);
}

TEST_F(TowerClimbInspire, RetainedLevelsStayUnderTheCapAndABadItemIsReported) {
    team->skill_level_max = 5;
    Skills({[](::skill& s) {
        s.Id = 31;
        s.skillType = 4;
    }});
    // An item is id|level. Level 9 is cut to the cap of 5, and the 3 that follows does not pull it
    // back down.
    Climb().AddRetainInspireSkills("31|9", false);
    EXPECT_EQ(team->dictOwnInspireSkills.at(31), 5);
    Climb().AddRetainInspireSkills("31|3", false);
    EXPECT_EQ(team->dictOwnInspireSkills.at(31), 5);
    flow_test::LogCapture log;
    // Items are split at &&. The first has a level that is no number, the second has no level;
    // each is logged once by its text and skill 31 stays at 5.
    Climb().AddRetainInspireSkills("31|x&&31", false);
    EXPECT_EQ(log.Count("\"31|x\""), 1u);
    EXPECT_EQ(log.Count("\"31\""), 1u);
    EXPECT_EQ(team->dictOwnInspireSkills.size(), 1u);
    EXPECT_EQ(team->dictOwnInspireSkills.at(31), 5);
}

TEST_F(TowerClimbInspire, AllOfAnEmptyOfferMarchesAtOnceWithoutStartingTheGame) {
    std::vector<std::string> moves;
    Hook<void(FightTeam*, bool, bool, bool)> move(
        "FightTeam", "StartMove", 0, [&](FightTeam*, bool a, bool b, bool c) {
            // The flags become digits, so "011" is false, true, true; the first digit tells
            // whether the game is started.
            moves.push_back(std::to_string(a) + std::to_string(b) + std::to_string(c));
        });
    Climb().AddAllInspireSkill();
    EXPECT_EQ(moves, std::vector<std::string>{"011"});
    // An offer applied alone marches 2 s later with the game started.
    Skills({[](::skill& s) {
        s.Id = 41;
        s.skillType = 5;
    }});
    team->inspireSkillIdList = {41};
    EXPECT_TRUE(Climb().AddInspireSkill(0, true));
    // The two steps bracket the 2 s delay: nothing new at 1.9 s, the second march by 2.1 s.
    RunUntil(engine::Time::GetTime() + 1.9f);
    EXPECT_EQ(moves.size(), 1u);
    RunUntil(engine::Time::GetTime() + 0.2f);
    EXPECT_EQ(moves, (std::vector<std::string>{"011", "111"}));
}

TEST_F(TowerClimbInspire, AnIndexOutsideTheOffersChangesNothing) {
    team->inspireSkillIdList = {41};
    flow_test::LogCapture log;
    EXPECT_FALSE(Climb().AddInspireSkill(3, true));
    Climb().AddOneInsprireLog(-1);
    EXPECT_EQ(log.Count("index 3"), 1u);
    EXPECT_EQ(log.Count("index -1"), 1u);
    EXPECT_TRUE(team->dictOwnInspireSkills.empty());
    EXPECT_TRUE(miji->effects.empty());
}

TEST_F(TowerClimbInspire, TheLogListsEveryOfferOfAnotherValue) {
    team->inspireSkillIdList = {5, 6, 5, 7};
    // Index 2 holds 5, and so does index 0. Alternatives are picked by value, so both 5s drop out
    // and 6 and 7 remain.
    Climb().AddOneInsprireLog(2);
    ASSERT_EQ(miji->effects.size(), 1u);
    EXPECT_EQ(miji->effects[0], std::vector<std::int32_t>{5});
    EXPECT_EQ(miji->alternatives[0], (std::vector<std::int32_t>{6, 7}));
}

TEST_F(TowerClimbInspire, AGainedSkillGoesToTheHeroesOfItsKindAtTheHeldLevel) {
    team->skill_level_max = 5;
    Skills({[](::skill& s) {
        s.Id = 51;
        s.skillType = 3;
        s.kind = 2;
    }});
    AddKindHero("a", 1001, 2, 3);
    AddKindHero("b", 1002, 1, 4);
    team->inspireSkillIdList = {51};
    // Held at level 2, the skill rises to 3, under the cap of 5. Only hero a is of kind 2, so one
    // skill is handed out, at the new level.
    team->dictOwnInspireSkills[51] = 2;
    EXPECT_TRUE(Climb().AddInspireSkill(0, false));
    EXPECT_EQ(team->dictOwnInspireSkills.at(51), 3);
    ASSERT_EQ(skills->added.size(), 1u);
    EXPECT_EQ(skills->added[0].id, 51);
    EXPECT_EQ(skills->added[0].level, 3);
}

}  // namespace
