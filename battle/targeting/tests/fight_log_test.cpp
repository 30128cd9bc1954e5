// The battle analytics log: arming, the daily counter, hits and kills, snapshots, halo-skill
// texts and the game-speed normalisation.

#include <gtest/gtest.h>

#include "battle/targeting/fight_log.h"
#include "battle/targeting/tests/fight_log_fixture.h"
#include "battle/units/i_targeting_links.h"
#include "platform/io/player_prefs.h"

namespace {

using fightlog_test::FightLogFixture;
using TbqStatistic::FightLog;
using TbqStatistic::IntToStringHelp;

// The tests drive the one FightLog instance through its life: Init arms it, StartRound takes a
// snapshot and opens recording, hits and events are booked, FinishRound closes the round and
// Report hands over a text. Time is the fixture's now value, so durations come out exact. Reports
// are handed over later than they are asked for, and Reports() waits for them. The checks read the
// log's own maps, most of them keyed by slot and index or by model and skill, and the stored
// preferences for the daily counter.
class FightLogTest : public FightLogFixture {};

TEST_F(FightLogTest, PveRoundsAbove3000StayOff) {
    // The limit is inclusive: 3000 still arms the log.
    Log().Init(1, 3000, 3, "Map1", "0", 0, 0, false);
    EXPECT_TRUE(Log().m_initAndShouldReport);
    EXPECT_EQ(Log().gameround2, 1);
    // Init takes the game id from the clock, here the fixture's now.
    EXPECT_EQ(Log().GetGameId(), std::to_string(now));
    // A refused Init also disarms a log that an earlier one had armed.
    Log().Init(1, 3001, 3, "Map1", "0", 0, 0, false);
    EXPECT_FALSE(Log().m_initAndShouldReport);
    // Nothing records and nothing is reported until the next Init.
    Log().StartRound(Own(), Enemies());
    EXPECT_FALSE(Log().m_fighting);
    Log().Report(1, 0, 2, 0);
    EXPECT_TRUE(Reports().empty());
    // Another mode above 3000 is logged.
    Log().Init(2, 3001, 3, "Map1", "0", 0, 0, true);
    EXPECT_TRUE(Log().m_initAndShouldReport);
}

TEST_F(FightLogTest, TheDailyCounterStartsAgainOnANewDay) {
    // The keys carry the user id, 77 in the fixture's flow, so each user has a counter of their
    // own.
    const std::string dateKey = "FIGHTNOD:77:1";
    const std::string countKey = "FIGHTNON:77:1";
    engine::PlayerPrefs::SetString(dateKey, "2000-01-01");
    engine::PlayerPrefs::SetInt(countKey, 7);
    // The stored count of 7 belongs to an old day, so this fight is number 1 and not 8.
    Log().Init(1, 5, 1, "Map1", "0", 0, 0, false);
    EXPECT_EQ(Log().m_todayFightNo, 1);
    // Only an end report saves it: a start report leaves the stored day alone.
    Log().StartRound(Own(), Enemies());
    Log().Report(1, 0, 2, 0);
    Reports();
    EXPECT_EQ(engine::PlayerPrefs::GetString(dateKey), "2000-01-01");
    // The end of round 1 of 1 is the end of the battle, which saves today's date and the count 1.
    // The next Init reads them back and gets 2.
    Log().Report(1, 1, 1, 0);
    Reports();
    EXPECT_EQ(engine::PlayerPrefs::GetString(dateKey), FightLog::TodayText());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(countKey), 1);
    Log().Init(1, 6, 1, "Map1", "0", 0, 0, false);
    EXPECT_EQ(Log().m_todayFightNo, 2);
    EXPECT_EQ(FightLog::TodayText().size(), 10u);  // yyyy-MM-dd
}

TEST_F(FightLogTest, TheCounterIsSavedForFailedSuccessAndPingOnly) {
    struct Case {
        std::int32_t round, isEnd, roundwin;
        bool saved;
    };
    // With three rounds, the end of round 3 saves whether roundwin is 1 or 0, but the end of round
    // 2 does not. Roundwin 4 and round -1 save although isEnd is 0, while the start of round 1
    // does not.
    for (const Case c : {Case{3, 1, 1, true}, Case{3, 1, 0, true}, Case{2, 0, 4, true}, Case{-1, 0, 2, true},
                         Case{1, 0, 2, false}, Case{2, 1, 1, false}}) {
        // Keys saved by the case before would make the check pass for the wrong reason.
        engine::PlayerPrefs::DeleteAll();
        StartPve(3);
        Log().Report(c.round, c.isEnd, c.roundwin, 0);
        // The keys are read without waiting for the reports, so the counter has to be saved before
        // Report returns.
        EXPECT_EQ(engine::PlayerPrefs::HasKey("FIGHTNOD:77:1"), c.saved) << c.round << " " << c.roundwin;
        EXPECT_EQ(engine::PlayerPrefs::HasKey("FIGHTNON:77:1"), c.saved);
    }
}

TEST_F(FightLogTest, HitsKillsAndDeathsAreBookedBySide) {
    auto* healer = Put(true, 1001, 3, 0);
    auto* friendUnit = Put(true, 1002, 4, 0);
    auto* enemy = Put(false, 9001, 7, 0);
    auto* enemy2 = Put(false, 9002, 8, 1);
    StartPve();
    // An own heal: an entry of damage 0 and a skill count with the cure.
    healer->SetStatisticCurSkillId(55);
    Log().OnDamaged(healer, friendUnit, 0.0f, 0.0f, 50.0f);
    // The keys are slot and index, the own unit outside and its target inside. In an entry num
    // sums the damage and num3 counts the hits.
    const auto& dealt = Log().m_damagearray->at("3-0").at("4-0");
    EXPECT_EQ(dealt.num, 0.0f);
    EXPECT_EQ(dealt.num3, 1.0f);
    // Skill counts are keyed by model and current skill id, here 1001 and 55.
    const auto& count = Log().m_skillFireTimes->at("1001_55");
    EXPECT_EQ(count.cure, 50.0f);
    EXPECT_EQ(count.damage, 0.0f);
    EXPECT_EQ(count.cnt, 1);
    // Enemy hits on an own unit count up per pair.
    for (int i = 0; i < 3; ++i)
        Log().OnDamaged(enemy, healer, 10.0f, 1.0f, 0.0f);
    Log().OnDamaged(enemy2, healer, 5.0f, 0.0f, 0.0f);
    // This map also has the own unit outside, now as the victim, with the attackers inside. Three
    // hits of 10 give a count of 3 and a sum of 30.
    EXPECT_EQ(Log().m_damagedarray->at("3-0").at("7-0").num3, 3.0f);
    EXPECT_EQ(Log().m_damagedarray->at("3-0").at("7-0").num, 30.0f);
    EXPECT_EQ(Log().m_damagedarray->at("3-0").at("8-1").num3, 1.0f);
    // An enemy heal is not recorded.
    Log().OnDamaged(enemy, enemy2, 0.0f, 0.0f, 20.0f);
    // A heal by an enemy is left out whoever receives it, so the count for 9001 stays at the three
    // hits.
    Log().OnDamaged(enemy, healer, 0.0f, 0.0f, 20.0f);
    EXPECT_EQ(Log().m_skillFireTimes2->size(), 2u);
    EXPECT_EQ(Log().m_skillFireTimes2->at("9001_0").cnt, 3);
    // A kill of an enemy and the death of an own unit.
    now += 4000;
    // The log sees a kill from the target's state during the call, so the health has to be 0
    // before OnDamaged runs.
    enemy->SetHp(0.0f);
    Log().OnDamaged(healer, enemy, 30.0f, 5.0f, 0.0f);
    EXPECT_EQ(Log().m_killarray->at("3-0").size(), 1u);
    // The enemy in slot 7 lived for the 4000 ms that the clock moved on since StartRound.
    EXPECT_EQ(Log().m_survivaltime2->at(7).front().num, 4000.0f);
    EXPECT_EQ(Log().m_killNum->at(1001), 1);
    // The dead flag is enough for a death: this unit's health was not lowered.
    friendUnit->bDead = true;
    Log().OnDamaged(enemy2, friendUnit, 1.0f, 0.0f, 0.0f);
    // The death entry names the killer by its slot, and the kill is counted under the killer's
    // model.
    EXPECT_EQ(Log().m_deatharray->at("4-0").front().seat, 8);
    EXPECT_EQ(Log().m_killNum2->at(9002), 1);
    // No running round, no unit: nothing.
    Log().FinishRound(Own(), Enemies());
    Log().OnDamaged(healer, enemy2, 10.0f, 0.0f, 0.0f);
    Log().OnDamaged(nullptr, enemy2, 10.0f, 0.0f, 0.0f);
    EXPECT_FALSE(Log().m_damagearray->at("3-0").contains("8-1"));
}

TEST_F(FightLogTest, SnapshotsTakeEveryUnitAndTheHaloSkillsOfFourStarGenerals) {
    auto* general = Put(true, 1001, 2, 1);
    // Index 3 is chosen so that the seat index of 1 expected below cannot come from the unit.
    Put(false, 9001, 7, 3);
    halo->ids = std::vector<std::int32_t>{101, 102};
    general->starLv = 3;
    EXPECT_EQ(Log().getStartBuffString(general), "");
    // Four stars are the threshold, and a unit whose kind is 1 gets no text even with them.
    general->starLv = 4;
    EXPECT_EQ(Log().getStartBuffString(general), "101|102");
    general->kind = 1;
    EXPECT_EQ(Log().getStartBuffString(general), "");
    general->kind = 0;
    // The skills link may give no list at all, which must read as an empty text.
    halo->ids.reset();
    EXPECT_EQ(Log().getStartBuffString(general), "");
    halo->ids = std::vector<std::int32_t>{101, 102};
    StartPve();
    ASSERT_EQ(Log().m_soldierFightData->at(2).size(), 1u);
    EXPECT_EQ(Log().m_soldierFightData->at(2).front().seat_idx, 1);
    EXPECT_EQ(Log().m_soldierFightData->at(2).front().buff, "101|102");
    // An enemy's seat index is always 1.
    EXPECT_EQ(Log().m_enemyFightData->at(7).front().seat_idx, 1);
    EXPECT_EQ(Log().m_enemyFightData->at(7).front().id, 9001);
    // The end snapshot stays empty until FinishRound takes it, so it must not be read during a
    // round.
    EXPECT_TRUE(Log().m_soldierFightEndData->empty());
    Log().FinishRound(Own(), Enemies());
    EXPECT_EQ(Log().m_soldierFightEndData->at(2).size(), 1u);
    EXPECT_FALSE(Log().m_fighting);
}

TEST_F(FightLogTest, GameSpeedIntervalsAreNormalised) {
    StartPve();
    now += 10000;
    // The change first closes the running interval at the old speed, so 10000 ms count once. The
    // 5000 ms after it count twice, which makes 20000, or 5000 more than the real time.
    Log().SetFightConfig(1, 2.0f);
    now += 5000;
    Log().FinishRound(Own(), Enemies());
    EXPECT_EQ(Log().m_nomroundduration, 20000.0f);
    EXPECT_EQ(Log().m_guiyihuaAddTimeValue, 5000.0f);
    // A speed below 1 (a pause) changes nothing.
    Log().SetFightConfig(0, 0.0f);
    EXPECT_EQ(Log().speed, 2.0f);
    EXPECT_EQ(Log().isautomatic, 1);
}

TEST_F(FightLogTest, ASpeedChangeBeforeTheFirstRoundAddsNothing) {
    Log().Init(1, 5, 3, "Map1", "0", 0, 0, false);
    // No round has started, so there is no interval to close, but the speed is kept. The later
    // round of 1000 ms counts as 3000, with 2000 of it added.
    Log().SetFightConfig(1, 3.0f);
    EXPECT_EQ(Log().m_nomroundduration, 0.0f);
    EXPECT_EQ(Log().m_guiyihuaAddTimeValue, 0.0f);
    EXPECT_EQ(Log().speed, 3.0f);
    Log().StartRound(Own(), Enemies());
    now += 1000;
    Log().FinishRound(Own(), Enemies());
    EXPECT_EQ(Log().m_nomroundduration, 3000.0f);
    EXPECT_EQ(Log().m_guiyihuaAddTimeValue, 2000.0f);
}

TEST_F(FightLogTest, ClearDisarmsAndDropsTheSideLists) {
    StartPve();
    Log().Clear();
    EXPECT_FALSE(Log().m_initAndShouldReport);
    EXPECT_FALSE(Log().soldier.has_value());
    EXPECT_FALSE(Log().m_mapbuff.has_value());
    // Recording on a cleared log does nothing, even re-armed without Init.
    Log().m_initAndShouldReport = true;
    Log().InitTeamData2(Own());
    Log().MijiEffectLog({1}, {2});
    EXPECT_FALSE(Log().soldier.has_value());
    EXPECT_FALSE(Log().m_miji.has_value());
}

TEST_F(FightLogTest, EventsFightItemsAndMapBuffs) {
    auto* unit = Put(true, 1001, 3, 2);
    logFlow->rules = {{{1, 2}, {3}}, {{4}}};
    StartPve();
    Log().OnDamagedMagic(unit, 8001, 12.5f);
    // The second effect on the same unit joins the entry under 3-2. That entry keeps the first
    // skill id, 8001, and its damage list grows to two.
    Log().OnDamagedMagic(unit, 8002, 2.5f);
    ASSERT_EQ(Log().m_magic->size(), 1u);
    EXPECT_EQ(Log().m_magic->at("3-2").skill_id, 8001);
    EXPECT_EQ(Log().m_magic->at("3-2").damageList.size(), 2u);
    Log().BuffFired(unit, 66);
    const auto& buffs = Log().m_mapbuff->at("66-" + std::to_string(now));
    // The nested rules become one text: & joins numbers, | joins the lists of a group and @ joins
    // the groups.
    EXPECT_EQ(buffs.front().skill_id, "1&2|3@4");
    EXPECT_EQ(buffs.front().team, 1);
    Log().MijiEffectLog({1, 2}, {3});
    EXPECT_EQ(Log().m_miji->size(), 1u);
}

// The values include zero, a negative and the largest 32-bit number, since a text must read the
// same whether it is stored or made.
TEST_F(FightLogTest, IntTextsComeFromTheTableOrAreMadeEachTime) {
    for (const std::int32_t v : {0, 7, 999, 1000, -1, 2147483647})
        EXPECT_EQ(IntToStringHelp::ToStr(v), std::to_string(v));
}

TEST_F(FightLogTest, RevengeAndTheSuperPvpBatchComeFromTheScripts) {
    Lua("Player = { PVP_RevengeID = 5, robCityRevengeStatus = 0 }");
    Log().Init(2, 1, 1, "Map1", "9", 0, 2, false);
    EXPECT_EQ(Log().m_isRevenge, 1);
    // The same script values give 0 for type 5, so the revenge id that marks type 2 does not count
    // there.
    Log().Init(5, 1, 1, "Map1", "9", 0, 2, false);
    EXPECT_EQ(Log().m_isRevenge, 0);
    Log().Init(15, 1, 1, "Map1", "9", 0, 2, false);
    EXPECT_EQ(Log().superpvpbatch, Log().GetGameId());
    // Without the Player table Init must still work and fall back to no revenge.
    Lua("Player = nil");
    Log().Init(2, 1, 1, "Map1", "9", 0, 2, false);
    EXPECT_EQ(Log().m_isRevenge, 0);
}

}  // namespace

namespace {

TEST_F(FightLogTest, TheScriptsReachTheLog) {
    Log().Init(4, 5, 1, "Map1", "0", 0, 0, false);
    // The script has to reach the same instance as the test: game type 4 comes from the Init
    // above, and the scores 7 and 9 come back as one text through a global.
    Lua(R"(
        local log = CS.TbqStatistic.FightLog.Instance
        log:OnUserRankLog(5)
        log:OnCityScoreLog(7, 9)
        log:AttackTownDifficulty("hard")
        Seen = log.gametype .. ":" .. log:CityDataScoreToJson()
    )");
    EXPECT_EQ(Log().UserDataRankToJson(), 5);
    EXPECT_EQ(Log().mAttackTownDifficulty, "hard");
    EXPECT_EQ(ZluaMgr::Instance().LuaEnv()->Global("Seen").As<std::string>(), "4:7|9");
}

TEST_F(FightLogTest, TheSeamSetsTheReportsGameIdThatAnEntryKeepsThroughItsInit) {
    BattleLinks::Targeting().FightLogSetGameId("peak-7");
    EXPECT_EQ(Log().GetGameId(), "peak-7");
    // In the first test Init replaced the id with a timestamp; here it must leave the one set
    // beforehand.
    Log().Init(15, 1, 1, "Map11", "9", 1, 2, true);  // the peak-PVP entry keeps the id it set
    EXPECT_EQ(Log().GetGameId(), "peak-7");
    BattleLinks::Targeting().FightLogSetGameId("0");  // the tower-defence entry's
    EXPECT_EQ(Log().GetGameId(), "0");
}

}  // namespace
