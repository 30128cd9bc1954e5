// The analytics log's builders and the scripts' team-power function, called from a real Lua VM.

#include <gtest/gtest.h>

#include <string>

#include "battle/flow/tests/flow_fixture.h"
#include "battle/targeting/fight_log.h"

namespace {

// Calls the log through its CS bindings, so each check covers both the exposed name and the text
// it returns.
class FightLogScriptsTest : public flow_test::FlowFixture {
protected:
    FightLogScriptsTest() {
        ZluaMgr::Instance().Init();
        // Loaded after Init, because the manager tables have to live in the environment that Init
        // prepares.
        ZluaMgr::Instance().LoadString(units_test::kManagers);
    }
    // The log is a singleton and the builder cases leave gametype at 2, so it is put back to 1 for
    // later tests.
    ~FightLogScriptsTest() override { TbqStatistic::FightLog::Instance().gametype = 1; }

    std::string Run(const std::string& chunk) {
        // Only the first returned value is read, as a string, so a chunk must return one; nil and
        // booleans go through tostring first.
        return ZluaMgr::Instance().LuaEnv()->DoString(chunk, "fight log")[0].As<std::string>();
    }
};

TEST_F(FightLogScriptsTest, TheBuildersAnswerTheirTexts) {
    struct Case {
        const char* chunk;
        const char* expected;
    };
    // ListToString ends each item with a bar, and DictToString orders by key, so 3 before 1 comes
    // out as 1,y;3,x;. The skill entry instead joins its damage list with bars between items only:
    // num 10 and 4 become "10|4", num2 becomes the cure text. The last two cases show that
    // gametype 1 gives nil and gametype 2 reads PVPMgr.
    const Case cases[] = {
        {"return L.ListToString({ 'a', 'b' })", "a|b|"},
        {"return L.ListToString({})", ""},
        {"return L.DictToString({ [3] = 'x', [1] = 'y' })", "1,y;3,x;"},
        {"return L.DictToString({})", ""},
        {"return log:BattleNoToJson()", R"([{"battleno":"0|0"}])"},
        {R"(
            local a, b = CS.TbqStatistic.NumInfo(), CS.TbqStatistic.NumInfo()
            a.seat, a.seat_idx, a.num, a.num2 = 1, 2, 10, 0.5
            b.seat, b.seat_idx, b.num, b.num2 = 3, 0, 4, 0
            local info = CS.TbqStatistic.HeroSkillFireInfo()
            info.team, info.hero_id, info.skill_id, info.timestamp = 1, 1001, 30, 12
            info.damageList = { a, b }
            return L.HeroSkillInfoToJson({ k = info })
        )",
         R"([{"team":1,"hero_id":1001,"skill_id":30,"timestamp":12,"seat":"1-2|3-0","damage":"10|4","cure":"0.5|0"}])"},
        {"return L.HeroSkillInfoToJson({})", "[]"},
        {"log.gametype = 1 return tostring(log:NewPVPnfoToJson())", "nil"},
        {R"(
            log.gametype = 2
            PVPMgr = { norPvpRank = 7, pvpMatchData = { userPowerValue = 900, guardUserId = 55, guardRank = 3,
                                                        guardVipLevel = 2, guardPowerValue = 800 } }
            local i = log:NewPVPnfoToJson()
            return string.format("%d %d %d %d %d %d %d", i.rank1, i.ce1, i.userid2, i.rank2, i.noblelv2, i.ce2,
                                 i.pvplevel2)
        )",
         "7 900 55 3 2 800 0"},
    };
    // The prefix ends in a space so that each chunk continues it as one Lua program with L and log
    // defined.
    for (const Case& c : cases)
        EXPECT_EQ(Run(std::string("local L = CS.TbqStatistic.FightLog local log = L.Instance ") + c.chunk),
                  c.expected)
            << c.chunk;
}

TEST_F(FightLogScriptsTest, TheTeamPowerFunctionIsTheScriptsOwnAndFollowsANewEnvironment) {
    EXPECT_EQ(Run(R"(
        CombatPowerMgr.GetMyTeamPower = function() return 4321 end
        local fn = CS.TbqStatistic.FightLog.Instance.lua_GetMyTeamPower
        return tostring(fn == CombatPowerMgr.GetMyTeamPower) .. " " .. fn()
    )"),
              "true 4321");
    // The managers are loaded again for the new environment. Getting 7 and not 4321 shows that the
    // log looks the function up afresh and keeps none from the earlier environment.
    ZluaMgr::Instance().Init();
    ZluaMgr::Instance().LoadString(units_test::kManagers);
    EXPECT_EQ(Run(R"(
        CombatPowerMgr.GetMyTeamPower = function() return 7 end
        return tostring(CS.TbqStatistic.FightLog.Instance.lua_GetMyTeamPower())
    )"),
              "7");
}

}  // namespace
