// The own heroes' active, god and team skill lists and the team-skill pause switch.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/flow/tests/flow_fixture.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/hero.h"
#include "battle/units/i_battle_flow_links.h"
#include "config/generated/records/hero.h"

namespace {

// Drives one team's skill lists through its own methods and through the flow seam, with heroes
// whose config rows are built by hand. A registered skill lands in the active list or, for a hero
// whose row has type 20, in the god list; GetActiveSkillData searches both. Entries remember the
// current holder and the one before it, and the hand-back relies on that pair. Deletion goes by
// hero id, not by skill id. The pause tests depend on two things outside the team: the static
// cached answer and the script's global Player table.
class FightTeamSkillsTest : public flow_test::FlowFixture {
protected:
    FightTeamSkillsTest() : team(MakeTeam(1, false)) {}
    // The pause answer is static and outlives the team; -1 marks it as not read yet, so the next
    // test asks the script again.
    ~FightTeamSkillsTest() override { FightTeam::mTeamSkillPause = -1; }

    // A hero of the row id; type 20 makes it a god.
    Hero* MakeHero(std::int32_t id, std::int32_t type = 1, bool teamSkillAvatar = false) {
        auto row = std::make_unique<::hero>();
        row->Id = id;
        row->type = type;
        auto* go = engine::GameObject::Create("hero" + std::to_string(id));
        Hero* h = FakeBehaviourManager::AddComponent<Hero>(go);
        // The hero holds a plain pointer to its row, so the row has to stay alive in the fixture's
        // list. Moving the unique_ptr into that list leaves the row's address unchanged.
        h->tbHero = row.get();
        h->m_IsTeamSkill = teamSkillAvatar;
        rows.push_back(std::move(row));
        return h;
    }

    FightTeam* team;
    std::vector<std::unique_ptr<::hero>> rows;
};

TEST_F(FightTeamSkillsTest, OneEntryPerSkillIdMovesToTheHeroThatRegisteredItLast) {
    Hero* first = MakeHero(101);
    Hero* second = MakeHero(102);
    team->AddActiveSkill(5001, first);
    team->AddActiveSkill(5001, second);
    ASSERT_EQ(team->activeSkillList.size(), 1u);
    const auto& entry = team->activeSkillList[0];
    EXPECT_EQ(entry.heroJs.Get(), second);
    // The earlier holder is kept beside the new one; without it ReturnActiveSkill could not tell
    // whom to give the skill back to.
    EXPECT_EQ(entry.preHeroJs.Get(), first);
    // Comparing addresses shows that the lookup hands out the list's own entry, not a copy, so the
    // pointer is good only while that entry stays in place.
    EXPECT_EQ(team->GetActiveSkillData(5001), &team->activeSkillList[0]);
}

TEST_F(FightTeamSkillsTest, AFormsEndHandsTheFirstSkillItTookOverBackToTheGeneral) {
    Hero* general = MakeHero(101);
    Hero* form = MakeHero(102);
    Hero* other = MakeHero(103);
    // The form casts two skills the general held, and another hero's skill changed hands.
    const auto entry = [](std::int32_t skillId, Hero* now, Hero* before) {
        FightTeam::ActiveSkillData data;
        data.skillId = skillId;
        data.heroJs = LiveRef<Hero>(now);
        data.preHeroJs = LiveRef<Hero>(before);
        return data;
    };
    // The first entry names the form as previous holder, not the general, so the search must pass
    // over it. The second and third both came from the general, which shows that the search stops
    // at its first match.
    team->activeSkillList = {entry(5003, other, form), entry(5001, form, general),
                             entry(5002, form, general)};

    BattleLinks::Flow().ReturnActiveSkill(*general);
    EXPECT_EQ(team->activeSkillList[0].heroJs.Get(), other);
    EXPECT_EQ(team->activeSkillList[1].heroJs.Get(), general);
    EXPECT_EQ(team->activeSkillList[2].heroJs.Get(), form) << "only the first entry";

    // A unit no entry came from changes nothing.
    BattleLinks::Flow().ReturnActiveSkill(*MakeHero(104));
    EXPECT_EQ(team->activeSkillList[0].heroJs.Get(), other);
    EXPECT_EQ(team->activeSkillList[2].heroJs.Get(), form);
}

TEST_F(FightTeamSkillsTest, AnUpgradedSkillReplacesTheIdOfTheHerosEntry) {
    Hero* hero = MakeHero(101);
    team->AddActiveSkill(5001, hero);
    team->AddActiveSkill(5002, hero);
    // The entry is matched by hero as well as by skill id: 5002 overwrites 5001 in place instead
    // of adding a second entry.
    ASSERT_EQ(team->activeSkillList.size(), 1u);
    EXPECT_EQ(team->activeSkillList[0].skillId, 5002);
    // The hero takes over from itself here, so the previous holder is the same hero and not null.
    EXPECT_EQ(team->activeSkillList[0].preHeroJs.Get(), hero);
    EXPECT_EQ(team->GetActiveSkillData(5001), nullptr);
}

TEST_F(FightTeamSkillsTest, GodSkillsHaveTheirOwnListFoundAfterTheActiveOnes) {
    Hero* god = MakeHero(900, 20);
    Hero* hero = MakeHero(101);
    team->AddActiveSkill(7001, god);
    team->AddActiveSkill(5001, hero);
    EXPECT_EQ(team->activeSkillList.size(), 1u);
    ASSERT_EQ(team->imageryGodSkillList.size(), 1u);
    ASSERT_NE(team->GetActiveSkillData(7001), nullptr);
    EXPECT_EQ(team->GetActiveSkillData(7001)->heroJs.Get(), god);
    team->TryAddImageryGodSkill(7002, hero);  // not a god: nothing
    EXPECT_EQ(team->imageryGodSkillList.size(), 1u);
    // The argument is the id of the hero's row: 900 removes the god's skill 7001 and leaves hero
    // 101's entry alone.
    team->DelActiveSkill(900);
    EXPECT_TRUE(team->imageryGodSkillList.empty());
    EXPECT_EQ(team->activeSkillList.size(), 1u);
    team->DelActiveSkill(101);
    EXPECT_TRUE(team->activeSkillList.empty());
}

TEST_F(FightTeamSkillsTest, TeamSkillsSurviveClearingAndAnAvatarsReleaseIsImmediate) {
    // The third argument sets m_IsTeamSkill, which decides bImmediateRelease when the skill is
    // added.
    Hero* avatar = MakeHero(101, 1, true);
    Hero* hero = MakeHero(102);
    team->AddTeamSkill(8001, avatar);
    team->AddTeamSkill(8002, hero);
    team->AddActiveSkill(5001, hero);
    ASSERT_NE(team->GetTeamSkillData(8001), nullptr);
    EXPECT_TRUE(team->GetTeamSkillData(8001)->bImmediateRelease);
    EXPECT_FALSE(team->GetTeamSkillData(8002)->bImmediateRelease);
    team->ClearActiveSkill();
    EXPECT_EQ(team->GetActiveSkillData(5001), nullptr);
    EXPECT_EQ(team->teamSkillList.size(), 2u);
    // Hero id 101 again, which takes skill 8001 with it; 8002 belongs to hero 102 and stays.
    team->DelTeamSkill(101);
    EXPECT_EQ(team->GetTeamSkillData(8001), nullptr);
    EXPECT_NE(team->GetTeamSkillData(8002), nullptr);
}

TEST_F(FightTeamSkillsTest, TeamSkillsPauseWithoutThePlayerTableAndTheFirstAnswerStays) {
    FightTeam::mTeamSkillPause = -1;
    EXPECT_TRUE(team->TeamSkillPause());
    ZluaMgr::Instance().LoadString("Player = { controlData = { wuShenJiPause = 0 } }");
    // The script now says 0, yet the cached answer still holds. GetTeamSkillPauseState below goes
    // past the cache and sees the 0.
    EXPECT_TRUE(team->TeamSkillPause()) << "read once";
    EXPECT_EQ(team->GetTeamSkillPauseState(), 0);
}

TEST_F(FightTeamSkillsTest, ThePauseSwitchIsTheScriptsField) {
    struct Case {
        const char* script;
        std::int32_t state;
    };
    // Without controlData the state is 1, so the skills pause; with controlData but no field it is
    // 0. A number is taken as it stands, except that 1e300 does not fit a 32-bit integer and reads
    // as 0.
    for (const Case c : {Case{"Player = {}", 1}, Case{"Player = { controlData = {} }", 0},
                         Case{"Player = { controlData = { wuShenJiPause = 2 } }", 2},
                         Case{"Player = { controlData = { wuShenJiPause = 1e300 } }", 0}}) {
        // Each script assigns a whole new Player table, so no field is left over from the case
        // before.
        ZluaMgr::Instance().LoadString(c.script);
        EXPECT_EQ(team->GetTeamSkillPauseState(), c.state) << c.script;
    }
    // The last script left the state at 0. Dropping the cached answer makes TeamSkillPause read
    // that state, and 0 means not paused.
    FightTeam::mTeamSkillPause = -1;
    EXPECT_FALSE(team->TeamSkillPause()) << "a 0 switch";
}

}  // namespace
