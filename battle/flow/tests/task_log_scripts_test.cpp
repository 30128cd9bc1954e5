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
        ZluaMgr::Instance().LoadString(units_test::kManagers);
    }
    ~TaskLogScriptsTest() override { FightTaskLog::Instance().ClearCache(); }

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
    Run(R"(
        local log = CS.FightTaskLog.Instance
        kept = log:GetFightCharacter()[0]
        keptSkill = kept:GetsKills()[0]
        return ""
    )");
    log.StartBattle(1);
    log.AddCharacterByCurrentFight(5005, 1);
    log.RegisterUserSkillData(5005, 31, 1, 1);
    EXPECT_EQ(Run(R"(
        return string.format("%d %d %g %d %d", kept.ConfigID, kept.BattleCompanyNum, kept.HitDamage,
                             keptSkill.ConfigID, keptSkill.UserNum)
    )"),
              "1001 1 25 30 1");
    EXPECT_EQ(Run(R"(
        local log = CS.FightTaskLog.Instance
        log:AddUseFightItem(9)
        return log:GetUseFightItem() .. " " .. log:GetFightCharacter()[0].ConfigID
    )"),
              "9|1& 5005");
}

}  // namespace
