// The task log as the scripts read it, in a real Lua VM: the texts, and records that are copies.

#include <gtest/gtest.h>

#include <string>

#include "battle/flow/tests/flow_fixture.h"
#include "battle/targeting/fight_task_log.h"

namespace {

class TaskLogScriptsTest : public flow_test::FlowFixture {
protected:
    // The environment again: its set-ups now include the ones targeting's start-up registered.
    TaskLogScriptsTest() {
        ZluaMgr::Instance().Init();
        // Loaded after Init, because the chunk has to go into the environment that Init has just
        // set up.
        ZluaMgr::Instance().LoadString(units_test::kManagers);
    }
    // The log is a shared instance, so its records would otherwise outlive the test that made
    // them.
    ~TaskLogScriptsTest() override { FightTaskLog::Instance().ClearCache(); }

    // Reads the chunk's first result as a string, so a chunk has to return something; one that
    // merely sets globals ends with an empty string for that reason.
    std::string Run(const std::string& chunk) {
        return ZluaMgr::Instance().LuaEnv()->DoString(chunk, "task log")[0].As<std::string>();
    }
};

TEST_F(TaskLogScriptsTest, AScriptsRecordSurvivesTheNextBattle) {
    FightTaskLog& log = FightTaskLog::Instance();
    log.StartBattle(1);
    log.AddCharacterByCurrentFight(1001, 1);
    log.RegisterUserSkillData(1001, 30, 1, 2);
    log.RegisterHurtData(2001, 1001, 30, 25.0f, 2);
    log.AddUseFightItem(7);
    // kept and keptSkill have no local before them, so they are Lua globals and a later Run can
    // still read them after this chunk has ended.
    Run(R"(
        local log = CS.FightTaskLog.Instance
        kept = log:GetFightCharacter()[0]
        keptSkill = kept:GetsKills()[0]
        return ""
    )");
    log.StartBattle(1);
    log.AddCharacterByCurrentFight(5005, 1);
    log.RegisterUserSkillData(5005, 31, 1, 1);
    // The new battle holds 5005 and skill 31, so a record that still pointed into the log could
    // not give these numbers. The copies keep 1001 with damage 25, and skill 30 with a UserNum of
    // 1.
    EXPECT_EQ(Run(R"(
        return string.format("%d %d %g %d %d", kept.ConfigID, kept.BattleCompanyNum, kept.HitDamage,
                             keptSkill.ConfigID, keptSkill.UserNum)
    )"),
              "1001 1 25 30 1");
    // Item 9 comes back as 9|1& with no trace of item 7 from the battle before, and index 0 now
    // holds 5005.
    EXPECT_EQ(Run(R"(
        local log = CS.FightTaskLog.Instance
        log:AddUseFightItem(9)
        return log:GetUseFightItem() .. " " .. log:GetFightCharacter()[0].ConfigID
    )"),
              "9|1& 5005");
}

}  // namespace

namespace {

// Adds nothing to the fixture; the name of its own puts these tests in a separate suite.
class TaskLogSideScriptsTest : public TaskLogScriptsTest {};

// A side of the log as the scripts read it: totals, kills and deaths by id as tables, and the
// characters as copies that outlive the next battle.
TEST_F(TaskLogSideScriptsTest, ASidesReadersAnswerTablesAndCopies) {
    FightTaskLog& log = FightTaskLog::Instance();
    log.StartBattle(1);
    log.AddCharacterByCurrentFight(1001, 1);
    log.AddCharacterByCurrentFight(1002, 1);
    log.RegisterUserSkillData(1001, 30, 1, 1);
    log.RegisterUserSkillData(1002, 31, 1, 1);
    // The side's damage is the sum over both characters, 25 + 5.5 = 30.5. Target 2001 is
    // registered as killed by each of them and so counts 2, while 2002 counts 1.
    log.RegisterHurtData(2001, 1001, 30, 25.0f, 2);
    log.RegisterHurtData(2001, 1002, 31, 5.5f, 2);
    log.RegisterKillsTarget(1001, 2001, 30, 1);
    log.RegisterKillsTarget(1002, 2001, 31, 1);
    log.RegisterKillsTarget(1002, 2002, 31, 1);
    log.RegisterDiedCharacter(1002, 1, false);
    // These tables are keyed by id, so a character is read as chars[1001], unlike the list of
    // GetFightCharacter, which is read from index 0.
    EXPECT_EQ(Run(R"(
        local side = CS.FightTaskLog.Instance:GetFightTaskLogInfoByTeam(1)
        local kills = side:GetKillNum()
        local died = side:GetDieds()
        local chars = side:GetCharacters()
        kept = chars[1001]
        return string.format("%g k2001=%d k2002=%d died1002=%s chars=%d,%d", side:GetDamages(), kills[2001],
                             kills[2002], tostring(died[1002]), chars[1001].ConfigID, chars[1002].ConfigID)
    )"),
              "30.5 k2001=2 k2002=1 died1002=1 chars=1001,1002");
    log.StartBattle(1);
    log.AddCharacterByCurrentFight(5005, 1);
    log.RegisterHurtData(2001, 5005, 30, 1.0f, 2);
    EXPECT_EQ(Run("return string.format('%d %g', kept.ConfigID, kept.HitDamage)"), "1001 25");
}

TEST_F(TaskLogSideScriptsTest, NoSideBeforeTheFirstBattle) {
    // With both sides reset, the reader has no object to hand out. The script wraps the answer in
    // tostring because Run expects a string.
    FightTaskLog::Instance().mFriendTaskInfo.reset();
    FightTaskLog::Instance().mEmemyTaskInfo.reset();
    EXPECT_EQ(Run("return tostring(CS.FightTaskLog.Instance:GetFightTaskLogInfoByTeam(1))"), "nil");
}

}  // namespace
