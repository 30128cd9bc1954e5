// The battle task log: members counted per config id, damage of used skills only, deaths, buffs,
// skill targets and fight items as the scripts' texts, the end of a battle, and copies for the
// scripts that outlive the pools' next round.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/targeting/fight_task_log.h"
#include "battle/targeting/tests/targeting_fixture.h"
#include "battle/units/battle_modes.h"
#include "battle/units/enemy.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/hero.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_targeting_links.h"
#include "config/generated/records/hero.h"

namespace {

// Plays short battles into the one shared FightTaskLog and reads the records and texts back for
// each side. A test starts a battle, adds characters, registers the skills they use, and then
// reports hits, buffs, kills and deaths. That order matters: a skill must have been used before
// its hits and kills count for the attacker, and StartBattle drops what the battle before it left.
// The last test sends its reports through the ITargetingLinks seam and expects them in the same
// log.
constexpr std::int32_t kFriend = 1;
constexpr std::int32_t kEnemy = 2;

class FightTaskLogTest : public targeting_test::TargetingFixture {
protected:
    // The instance outlives the fixture, so it is cleared at both ends. Records left over from
    // another test would add to the counts checked here.
    FightTaskLogTest() { Log().ClearCache(); }
    ~FightTaskLogTest() override { Log().ClearCache(); }

    static FightTaskLog& Log() { return FightTaskLog::Instance(); }
    // at() looks up without adding, so the id must already be registered on that side. The
    // reference goes to the log's own record and shows later changes to it.
    static FightCharacterData& Character(std::int32_t side, std::int32_t id) {
        return *Log().GetFightTaskLogInfoByTeam(side)->TaskCharacters.at(id);
    }
};

TEST_F(FightTaskLogTest, TwoHeroesOfOneIdAreOneRecordOfTwo) {
    Log().StartBattle(BattleModes::PVE);
    Log().AddCharacterByCurrentFight(1001, kFriend);
    Log().AddCharacterByCurrentFight(1001, kFriend);
    Log().AddCharacterByCurrentFight(1001, kEnemy);
    EXPECT_EQ(Log().GetFightTaskLogInfoByTeam(kFriend)->TaskCharacters.size(), 1u);
    EXPECT_EQ(Character(kFriend, 1001).BattleCompanyNum, 2.0f);
    EXPECT_EQ(Character(kEnemy, 1001).BattleCompanyNum, 1.0f);
}

TEST_F(FightTaskLogTest, AHitCountsForTheAttackerOnlyWithASkillItHasUsed) {
    Log().StartBattle(BattleModes::PVE);
    Log().AddCharacterByCurrentFight(1001, kFriend);  // the attacker
    Log().AddCharacterByCurrentFight(2001, kEnemy);   // the target
    // The arguments are the target, the attacker, the skill, the damage and the target's side. The
    // target's total rises at once, whether or not the attacker has used the skill.
    Log().RegisterHurtData(2001, 1001, 30, 50.0f, kEnemy);
    EXPECT_EQ(Character(kEnemy, 2001).HurtDamage, 50.0f);
    EXPECT_EQ(Character(kFriend, 1001).HitDamage, 0.0f) << "skill 30 not used yet";

    Log().RegisterUserSkillData(1001, 30, kFriend, 2);
    Log().RegisterHurtData(2001, 1001, 30, 20.0f, kEnemy);
    // The target keeps both hits, 50 + 20 = 70, while the attacker is credited only with the 20
    // dealt after skill 30 was used.
    EXPECT_EQ(Character(kEnemy, 2001).HurtDamage, 70.0f);
    EXPECT_EQ(Character(kFriend, 1001).HitDamage, 20.0f);
    FightSkillData& skill = *Character(kFriend, 1001).mSkills.at(30);
    EXPECT_EQ(skill.HitDamage, 20.0f);
    EXPECT_EQ(skill.SkillType, 2);
    // The fields are target, count and buff code. The count is 1 because the first hit came before
    // the use, and 0 is the code of OngoingDamage.
    EXPECT_EQ(skill.GetBuffStr(), "2001|1|0,") << "the hit is an ongoing-damage entry";
    // The battle's total follows the credited damage, so the first 50 is missing here too.
    EXPECT_EQ(Log().GetFightAllDamage(), 20.0f);
    // A character never registered is passed over.
    Log().RegisterHurtData(2001, 555, 30, 9.0f, kEnemy);
    Log().RegisterThornsDamagCharacter(555, 1.0f, kFriend);
    Log().RegisterThornsDamagCharacter(1001, 4.0f, kFriend);
    EXPECT_EQ(Character(kFriend, 1001).ThornsDamage, 4.0f);
}

TEST_F(FightTaskLogTest, ACloneDyingCountsOnlyOutsidePvpAndRecordedBattles) {
    struct Case {
        std::int32_t battleType;
        std::int32_t gameType;
        bool counted;
    };
    // Lets each row choose the game type that the log sees through BattleLinks. The local flow
    // below hides the fixture's member of the same name, so the type has to be set on this one.
    struct Flow : targeting_test::FlowState {
        std::int32_t gameType() const override { return type; }
        std::int32_t type = 0;
    };
    auto flow = std::make_shared<Flow>();
    BattleLinks::SetFlow(flow);
    // The last two rows have the same battle type and differ only in game type, which shows that
    // Record alone is enough to stop a clone's death from counting.
    for (const Case c :
         {Case{BattleModes::PVP, 2, false}, Case{BattleModes::SuperPVP, 15, false},
          Case{BattleModes::PVE, BattleModes::Record, false}, Case{BattleModes::PVE, 1, true}}) {
        flow->type = c.gameType;
        // Starting again also resets the deaths, so each row counts from 0 although the id is the
        // same.
        Log().StartBattle(c.battleType);
        Log().AddCharacterByCurrentFight(1001, kFriend);
        // The last argument marks the dead unit as a clone.
        Log().RegisterDiedCharacter(1001, kFriend, true);
        EXPECT_EQ(Character(kFriend, 1001).DiedNum, c.counted ? 1.0f : 0.0f)
            << c.battleType << " " << c.gameType;
        Log().RegisterDiedCharacter(1001, kFriend, false);
        EXPECT_EQ(Character(kFriend, 1001).DiedNum, c.counted ? 2.0f : 1.0f) << "a real death always counts";
    }
}

TEST_F(FightTaskLogTest, TheTextsTheScriptsRead) {
    Log().StartBattle(BattleModes::PVE);
    Log().AddCharacterByCurrentFight(1001, kFriend);
    Log().AddCharacterByCurrentFight(1002, kFriend);
    Log().RegisterDiedCharacter(1001, kFriend, false);
    Log().RegisterDiedCharacter(1001, kFriend, false);
    EXPECT_EQ(Character(kFriend, 1001).DiedNum, 2.0f);
    // The second field is 1 although DiedNum is 2, so this text does not carry the number of
    // deaths. 1002 has not died and is left out.
    EXPECT_EQ(Log().GetDiedByFriend(), "1001|1,");

    // Skill 40 froze 2001 twice and stunned it once, freezing first.
    Log().RegisterUserSkillData(1002, 40, kFriend, 2);
    Log().RegisterBuffDataByTeam(40, 9, 1002, 2001, BuffTypeEnum::Frozen, kFriend);
    Log().RegisterBuffDataByTeam(40, 9, 1002, 2001, BuffTypeEnum::Vertigo, kFriend);
    Log().RegisterBuffDataByTeam(40, 9, 1002, 2001, BuffTypeEnum::Frozen, kFriend);
    FightSkillData& freeze = *Character(kFriend, 1002).mSkills.at(40);
    // Buffs are grouped by target and kind, in the order in which each kind first came. Frozen has
    // code 1 and was applied twice, giving 2001|2|1. Vertigo has code 2 and was applied once,
    // giving 2001|1|2.
    EXPECT_EQ(freeze.GetBuffStr(), "2001|2|1,2001|1|2,");

    // Skill 41 used twice: 3001 and 3002 on the first use, 3001 on the second.
    Log().RegisterUserSkillData(1001, 41, kFriend, 2);
    Log().RegisterHurtData(3001, 1001, 41, 1.0f, kEnemy);
    Log().RegisterHurtData(3002, 1001, 41, 1.0f, kEnemy);
    // Each use opens a new list of targets. Without this second call the next hit on 3001 would
    // fall under the first use.
    Log().RegisterUserSkillData(1001, 41, kFriend, 2);
    Log().RegisterHurtData(3001, 1001, 41, 1.0f, kEnemy);
    FightSkillData& hits = *Character(kFriend, 1001).mSkills.at(41);
    EXPECT_EQ(hits.UserNum, 2);
    // There is one text per use, holding the ids hit during it. 3001 appears in both because the
    // uses are kept apart.
    EXPECT_EQ(hits.GetSkillAttack(), (std::vector<std::string>{"3001|3002|", "3001|"}));

    Log().RegisterKillsTarget(1001, 3001, 41, kFriend);
    Log().RegisterKillsTarget(1001, 3001, 41, kFriend);
    Log().RegisterKillsTarget(1001, 3002, 77, kFriend);  // a skill not used: nothing
    // 3002 is absent because its kill was reported under skill 77, which 1001 has not used.
    EXPECT_EQ(hits.GetKillStr(), "3001|2,");
    EXPECT_EQ(Log().GetFightTaskLogInfoByTeam(kFriend)->GetKillNum().at(3001), 2);

    for (std::int32_t item : {7, 9, 7})
        Log().AddUseFightItem(item);
    // Items stand in the order of their first use as id and count, each closed by an ampersand.
    // The later 7 raises the first entry to 2 instead of adding a third.
    EXPECT_EQ(Log().GetUseFightItem(), "7|2&9|1&");

    Log().StartBattle(BattleModes::PVE);
    EXPECT_EQ(Log().GetDiedByFriend(), "");
    EXPECT_EQ(Log().GetUseFightItem(), "");
}

TEST_F(FightTaskLogTest, BuffKindsReportTheirCodes) {
    // Several kinds share the code 99999, so a code cannot be turned back into one kind.
    const std::vector<std::pair<BuffTypeEnum, std::int32_t>> codes = {
        {BuffTypeEnum::OngoingDamage, 0},
        {BuffTypeEnum::Stay, 6},
        {BuffTypeEnum::Frozen, 1},
        {BuffTypeEnum::Cure, 4},
        {BuffTypeEnum::ImmuneAssignIdBuff, 29},
        {BuffTypeEnum::StageExecution, 99999},
        {BuffTypeEnum::ChgNudityAttribs, 31},
        {BuffTypeEnum::Weakness, 99999},
        {BuffTypeEnum::DamagePercentAttribs, 32},
        {BuffTypeEnum::Morale, 99999},
        {BuffTypeEnum::ModelScale, 99999},
        {BuffTypeEnum::NewRelive, 39},
        {BuffTypeEnum::Spy, 99999}};
    for (auto [kind, code] : codes)
        EXPECT_EQ(FightSkillData::ConvertBufffType(kind), code) << static_cast<int>(kind);
}

TEST_F(FightTaskLogTest, ABossBattleLostIsRecordedAsLostThenShownAsWon) {
    flow->status = 2;  // EndFail
    Log().StartBattle(BattleModes::Boss, 0, "3005");
    EXPECT_EQ(Log().GetBattlePlayerId(), "3005");
    // The duration runs from this moment, so the frames must pass between here and EndBattle for
    // it to be above 0.
    Log().RefreshStartFightTime();
    Frames(50);
    Log().EndBattle(BattleModes::Boss);
    EXPECT_EQ(Log().BattleResults, TaskLogBattleResults::Loser);
    EXPECT_EQ(Log().GetFightWiner(), 0.0f);
    EXPECT_GT(Log().GetFightDuration(), 0.0f);
    // Replaces the stored result after the battle has ended. GetFightWiner follows it from 0 to 1.
    Log().UpdateBattleResultsWin(TaskLogBattleResults::Win);
    EXPECT_EQ(Log().GetFightWiner(), 1.0f);
}

TEST_F(FightTaskLogTest, AnEndThatDoesNotFitTheBattleChangesNothing) {
    Log().StartBattle(BattleModes::PVE);
    const float endTime = Log().EndTime;
    // Moves the clock on, so an EndBattle that wrote the time when it should not would show in the
    // EndTime comparison below.
    Frames(5);
    flow->status = 3;  // EndWin
    // The status already says the battle is won, so only the battle type, PVP against the PVE it
    // was started with, can hold this call back.
    Log().EndBattle(BattleModes::PVP);
    EXPECT_EQ(Log().BattleResults, TaskLogBattleResults::Default) << "another battle type";
    flow->status = kGameStatusFighting;
    Log().EndBattle(BattleModes::PVE);
    EXPECT_EQ(Log().BattleResults, TaskLogBattleResults::Default) << "still fighting";
    EXPECT_EQ(Log().EndTime, endTime);
    // Now the type and the status both fit, and the same call that was passed over above takes
    // effect.
    flow->status = 3;
    Log().EndBattle(BattleModes::PVE);
    EXPECT_EQ(Log().BattleResults, TaskLogBattleResults::Win);
}

TEST_F(FightTaskLogTest, TheStageNumberOnlyForStageBossAndTowerBattles) {
    // Each source gives a different number, 12, 4 or 7, so the text shows which one the log read
    // for the battle type.
    struct Flow : targeting_test::FlowState {
        bool HasFightTeam() const override { return true; }
        std::int32_t curGuan() const override { return 12; }
        std::int32_t curBossGuan() const override { return 4; }
        EnemyGrowth Growth() const override {
            EnemyGrowth g;
            g.curBabelGuan = 7;
            return g;
        }
    };
    BattleLinks::SetFlow(std::make_shared<Flow>());
    const std::vector<std::pair<std::int32_t, std::string>> cases = {{BattleModes::PVE, "12"},
                                                                     {BattleModes::Boss, "4"},
                                                                     {BattleModes::Babel, "7"},
                                                                     {BattleModes::PVP, ""}};
    for (const auto& [type, text] : cases) {
        Log().StartBattle(type);
        EXPECT_EQ(Log().GetFightAttributes(), text) << type;
    }
}

TEST_F(FightTaskLogTest, AScriptsCopySurvivesTheNextBattle) {
    Log().StartBattle(BattleModes::PVE);
    Log().AddCharacterByCurrentFight(1001, kFriend);
    Log().RegisterUserSkillData(1001, 30, kFriend, 2);
    // 2001 was never registered on the enemy side, yet the attacker is still credited with the 25.
    Log().RegisterHurtData(2001, 1001, 30, 25.0f, kEnemy);
    // The copy must be taken before the next StartBattle, since a reference from Character() would
    // point into the pool.
    auto copies = Log().CopyFightCharacter();

    // The next battle hands the pooled records out again.
    Log().StartBattle(BattleModes::PVE);
    // A new id and a new skill, so that anything still shared with the pool would show up in the
    // copy as 5005 or 31.
    Log().AddCharacterByCurrentFight(5005, kFriend);
    Log().RegisterUserSkillData(5005, 31, kFriend, 1);

    ASSERT_EQ(copies.size(), 1u);
    const FightCharacterData& kept = *copies.at(1001);
    EXPECT_EQ(kept.ConfigID, 1001);
    EXPECT_EQ(kept.HitDamage, 25.0f);
    // The skills must be copied as well as the character. A copied map that still pointed at
    // pooled skill records would fail the checks below.
    ASSERT_EQ(kept.mSkills.size(), 1u);
    EXPECT_EQ(kept.mSkills.at(30)->ConfigID, 30);
    EXPECT_EQ(kept.mSkills.at(30)->UserNum, 1);
    EXPECT_EQ(Character(kFriend, 5005).ConfigID, 5005) << "the pool's record is reused";
}

TEST_F(FightTaskLogTest, TheTeamsComeFromTheUnitsUnderTheSpawnPoints) {
    std::vector<std::unique_ptr<::hero>> rows;
    std::vector<engine::GameObject*> made;  // children go before their parents
    // T appears in no parameter and cannot be deduced, which is why the calls name it through
    // operator().
    auto unit = [&]<class T>(std::int32_t id, engine::Transform* parent) {
        engine::GameObject* go = engine::GameObject::Create("unit");
        made.push_back(go);
        go->GetTransform()->SetParent(parent, false);
        T* u = FakeBehaviourManager::AddComponent<T>(go);
        // The unit holds only a raw pointer to its row, so rows owns it and must outlive the
        // units.
        rows.push_back(std::make_unique<::hero>());
        rows.back()->Id = id;
        u->tbHero = rows.back().get();
        return u;
    };
    engine::GameObject* own = engine::GameObject::Create("playerSpawn");
    engine::GameObject* enemies = engine::GameObject::Create("enemySpawn");
    unit.operator()<Hero>(1001, own->GetTransform());
    unit.operator()<Hero>(1001, own->GetTransform());
    unit.operator()<Enemy>(3001, own->GetTransform());  // not a hero: passed over
    unit.operator()<Enemy>(2001, enemies->GetTransform());
    engine::GameObject* empty = engine::GameObject::Create("empty");  // a child without a unit
    made.push_back(empty);
    empty->GetTransform()->SetParent(enemies->GetTransform(), false);

    Log().StartBattle(BattleModes::PVE);
    // The first parent's children become the friend side and the second's the enemy side. Heroes
    // are counted under the first, enemies under the second.
    Log().InitTeam(own->GetTransform(), enemies->GetTransform());
    const auto& friends = Log().GetFightTaskLogInfoByTeam(kFriend)->TaskCharacters;
    ASSERT_EQ(friends.size(), 1u);
    EXPECT_EQ(Character(kFriend, 1001).BattleCompanyNum, 2.0f);
    const auto& foes = Log().GetFightTaskLogInfoByTeam(kEnemy)->TaskCharacters;
    ASSERT_EQ(foes.size(), 1u);
    EXPECT_EQ(Character(kEnemy, 2001).BattleCompanyNum, 1.0f);

    for (engine::GameObject* go : made)
        engine::Object::DestroyImmediate(go);
    engine::Object::DestroyImmediate(own);
    engine::Object::DestroyImmediate(enemies);
}

TEST_F(FightTaskLogTest, TheTargetingSeamReachesTheLog) {
    Log().StartBattle(BattleModes::PVE);
    Log().AddCharacterByCurrentFight(1001, kFriend);
    Log().AddCharacterByCurrentFight(2001, kEnemy);
    // The skill must be used first here too, or the hit and the kill sent through the seam would
    // not reach 1001's skill record.
    Log().RegisterUserSkillData(1001, 30, kFriend, 2);
    ITargetingLinks& seam = BattleLinks::Targeting();
    seam.RegisterHurtData(2001, 1001, 30, 8.0f, kEnemy);
    seam.RegisterKillsTarget(1001, 2001, 30, kFriend);
    seam.RegisterDiedCharacter(2001, kEnemy, false);
    seam.RegisterThornsDamagCharacter(2001, 3.0f, kEnemy);
    EXPECT_EQ(Character(kEnemy, 2001).HurtDamage, 8.0f);
    EXPECT_EQ(Character(kEnemy, 2001).DiedNum, 1.0f);
    EXPECT_EQ(Character(kEnemy, 2001).ThornsDamage, 3.0f);
    EXPECT_EQ(Character(kFriend, 1001).HitDamage, 8.0f);
    EXPECT_EQ(Character(kFriend, 1001).mSkills.at(30)->GetKillStr(), "2001|1,");
}

}  // namespace
