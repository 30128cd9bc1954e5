// The manager's waves: the wave text, the kill counter, counting each monster once, the end of a
// wave with and without a boss, the home's HP, the memory routine every fifth wave, and the
// types of the wave end's arguments in the scripts.
#include <gtest/gtest.h>

#include "modes/tower/tests/td_wave_fixture.h"
#include "platform/base/debug_log.h"
#include "platform/resource/resources.h"

namespace {

using td_test::TDM;

// Drives the wave manager through its static state and checks what it counts and which script
// messages it sends. Tests start a wave with OnWaveStart, register units with PushEnemy or
// PushEnemyFail, and take them out with PopEnemy, whose flag tells a kill from an escape. A wave
// ends once the units counted out and the failed spawns reach its total, and an announced boss has
// fallen too. Take returns the recorded messages and empties the record, so calling it before a
// step limits the next check to that step.
class TowerDefenseManagerWaveTest : public td_test::WaveFixture {
protected:
    TowerDefenseManagerWaveTest() {
        Spawners();
        Monster(1001);
        Monster(9009, true);
        TDM::curr_seq = 1;
        TDM::home_hp = 3;
    }
    // n monsters on the mesh, registered as spawned (positions 1..n).
    std::vector<TowerEnemy*> Spawned(int n, std::int32_t id = 1001, int first = 1) {
        std::vector<TowerEnemy*> out;
        for (int i = 0; i < n; ++i) {
            TowerEnemy* e = MakeEnemy(id, engine::Vector3{0, 0, 20}, first + i);
            TDM::PushEnemy(e);
            out.push_back(e);
        }
        return out;
    }
};

TEST_F(TowerDefenseManagerWaveTest, TheWaveTextGivesIdsIntervalsAndLevelsWithTheirDefaults) {
    // An & separates the entries and a | the fields of one entry, in the order id, interval,
    // level. The second entry gives the id alone, so it gets interval 0 and level 1.
    const TDM::WaveText wave = TDM::ParseWave("1001|2|3&1002");
    EXPECT_EQ(wave.ids, (std::vector<std::int32_t>{1001, 1002}));
    EXPECT_EQ(wave.intervals, (std::vector<float>{2.0f, 0.0f}));
    EXPECT_EQ(wave.levels, (std::vector<std::int32_t>{3, 1}));
}

TEST_F(TowerDefenseManagerWaveTest, TasksGoToTheFirstOfThreeSpawnersOnly) {
    TDM::OnWaveStart(0, "1001|2|3&1002", 1, 9, 0, 0, "");
    EXPECT_EQ(TDM::spawners[0]->tasks.size(), 1u);
    EXPECT_EQ(TDM::spawners[0]->GetTotal(), 2);
    EXPECT_TRUE(TDM::spawners[1]->tasks.empty());
    EXPECT_TRUE(TDM::spawners[2]->tasks.empty());
    EXPECT_EQ(TDM::next_wave_interval, 9);
    EXPECT_EQ(Take(), "UpdateWaveProgress(1:integer,0:integer,2:integer) UpdateKillMonster(0:integer)");
}

TEST_F(TowerDefenseManagerWaveTest, AnEmptyWaveTextWinsAtOnce) {
    TDM::OnWaveStart(0, "", 1, 9, 0, 0, "");
    EXPECT_TRUE(TDM::is_last_wave);
    EXPECT_EQ(ctrl->curGameStatus, GameCtrl::GameStatus::EndWin);
    EXPECT_TRUE(TDM::spawners[0]->tasks.empty());
}

TEST_F(TowerDefenseManagerWaveTest, TheKillCounterFollowsWaveKillsEscapesAndHp) {
    struct Case {
        std::int32_t seq, kills, escapes, hp, expected;
    };
    // Each earlier wave is worth 60 and each kill or escape 1: wave 6 with 4 kills and 1 escape
    // gives 5 * 60 + 4 + 1 = 305. In wave 11 the ten earlier waves make 600, and with the home at
    // 0 HP the expected count is one less, 599.
    for (const Case& c : {Case{1, 0, 0, 3, 0}, Case{6, 4, 1, 2, 305}, Case{11, 0, 0, 0, 599}}) {
        TDM::curr_seq = c.seq;
        TDM::curr_seq_kill.assign(static_cast<std::size_t>(c.kills), 1);
        TDM::curr_seq_escape.assign(static_cast<std::size_t>(c.escapes), 2);
        TDM::home_hp = c.hp;
        EXPECT_EQ(TDM::KillCounter(), c.expected) << c.seq;
    }
}

TEST_F(TowerDefenseManagerWaveTest, AWaveWithTwoFailedSpawnsEndsAfterTheOtherEightAreCounted) {
    TDM::OnWaveStart(0, "1001&1001&1001&1001&1001&1001&1001&1001&1001&1001", 1, 0, 0, 0, "");
    std::vector<TowerEnemy*> enemies = Spawned(8);
    // Failed spawns count towards the total of 10, so these two leave 8 units to be counted before
    // the wave can end.
    TDM::PushEnemyFail();
    TDM::PushEnemyFail();
    Take();
    // Even positions are kills and 1, 3 and 5 are escapes, which takes home_hp from 3 to 0 but not
    // below. With 7 + 2 of 10 counted the wave must still be open.
    for (int i = 0; i < 7; ++i)
        TDM::PopEnemy(enemies[static_cast<std::size_t>(i)], i % 2 == 0);
    EXPECT_EQ(Take().find("RequestWaveMonsterEnd"), std::string::npos);
    TDM::PopEnemy(enemies[7], true);
    EXPECT_NE(Take().find("RequestWaveMonsterEnd(1:integer,1:integer"), std::string::npos);
    EXPECT_TRUE(TDM::curr_seq_kill.empty());
    EXPECT_EQ(TDM::curr_spawn.size(), 8u) << "kept until the next wave";
}

TEST_F(TowerDefenseManagerWaveTest, ASpawnWithoutAnEnemyRootCountsAsFailedAndTheWaveEnds) {
    TDM::OnWaveStart(0, "1001&1001", 1, 0, 0, 0, "");
    TowerEnemy* one = Spawned(1)[0];
    // The spawner's completion for a model that has no root to join.
    engine::GameObject* model = engine::GameObject::Create("model");
    TowerSpawner::Task& task = *TDM::spawners[0]->tasks.front();
    bool called = false;
    // The completion has to run the callback with a null enemy, since the failure is counted
    // there; without that the wave would go on waiting for its second monster.
    task.OnSpawnEnemyCallback(model, Find(monsters, 1001), "m1001", nullptr, 1001, {}, 1,
                              [&called](TowerEnemy* e) {
                                  called = true;
                                  if (!e) TDM::PushEnemyFail();
                              });
    EXPECT_TRUE(called);
    EXPECT_EQ(TDM::curr_spawn_fail, 1);
    TDM::PopEnemy(one, true);
    EXPECT_NE(Take().find("RequestWaveMonsterEnd"), std::string::npos);
}

TEST_F(TowerDefenseManagerWaveTest, ABossWavePlaysTheBossEntranceAndEndsAfterTheBossIsKilled) {
    // The boss is made when the scripts ask; here its model comes at once.
    Rw::Patch::Registry::Instance()
        .Find("TowerSpawner.Task", "SpawnEnemy")
        ->Set<void(TowerSpawner::Task*, engine::Transform*, std::int32_t, engine::Vector3, std::int32_t,
                   TowerSpawner::Task::Callback)>(
            [this](TowerSpawner::Task*, engine::Transform*, std::int32_t id, engine::Vector3 at, std::int32_t,
                   TowerSpawner::Task::Callback cb) { cb(MakeEnemy(id, at, 0)); });
    TDM::OnWaveStart(0, "1001&1001&1001&1001&1001&1001&1001&1001&1001&1001", 1, 0, 9009, 2, "boss");
    std::vector<TowerEnemy*> enemies = Spawned(10);
    Take();
    for (TowerEnemy* e : enemies)
        TDM::PopEnemy(e, true);
    const std::string calls = Take();
    // The ten kills finish the ordinary monsters, but the announced boss holds the wave open: its
    // entrance is requested instead of the wave's end.
    EXPECT_NE(calls.find("PlayBossAnim(9009:integer)"), std::string::npos) << calls;
    EXPECT_EQ(calls.find("RequestWaveMonsterEnd"), std::string::npos);
    TDM::SpawnBoss();
    ASSERT_EQ(TDM::enemys.size(), 1u);
    TowerEnemy* boss = TDM::enemys[0].get();
    // The replacement above makes the boss with index 0, so 11 is given afterwards, the place
    // after the ten monsters.
    EXPECT_EQ(boss->tower_index(), 11);
    EXPECT_EQ(TDM::spawners[0]->GetBoss(), -1);
    TDM::PopEnemy(boss, true);
    EXPECT_NE(Take().find("RequestWaveMonsterEnd"), std::string::npos);
}

TEST_F(TowerDefenseManagerWaveTest, AtTheHomeABossCostsOneHpAndAnEmptyHomeGoesBelowZeroWithoutProgress) {
    TDM::OnWaveStart(0, "1001", 1, 0, 9009, 1, "");
    TowerEnemy* boss = Spawned(1, 9009, 2)[0];
    Take();
    TDM::PopEnemy(boss, false);
    EXPECT_EQ(TDM::home_hp, 2);
    // Comparing the whole string instead of searching it also proves that no other message went
    // out.
    EXPECT_EQ(Take(), "RequestHomeHp(9009:integer)") << "no progress, no wave end";

    TDM::home_hp = 0;
    TowerEnemy* last = Spawned(1)[0];
    Take();
    TDM::PopEnemy(last, false);
    EXPECT_EQ(TDM::home_hp, -1);
    EXPECT_EQ(Take(), "RequestHomeHp(1001:integer)");
    EXPECT_EQ(last->tower_index(), -1);
    // The first count left the index at -1, so a second PopEnemy for the same unit must not take
    // HP again.
    TDM::PopEnemy(last, false);
    EXPECT_EQ(TDM::home_hp, -1) << "counted once";
}

TEST_F(TowerDefenseManagerWaveTest, TheWaveEndCarriesTimeAndDamageAsIntegersAndCollectsEveryFifthWave) {
    // Seconds are sent as whole milliseconds, 2.5 becoming 2500, and damage loses its fraction,
    // 12.7 becoming 12. The running total keeps 12.7, so the cut applies to the message alone.
    TDM::time_total = 2.5f;
    TDM::damage_wave = 12.7f;
    TDM::RequestWaveEnd();
    EXPECT_EQ(Take(), "RequestWaveMonsterEnd(1:integer,1:integer,2500:integer,12:integer)");
    EXPECT_FLOAT_EQ(TDM::damage_total, 12.7f);
    EXPECT_EQ(TDM::damage_wave, 0.0f);
    for (const auto& [seq, collects] : std::vector<std::pair<int, int>>{{5, 1}, {6, 0}, {10, 1}}) {
        const int before = engine::GC::CollectionCount();
        TDM::curr_seq = seq;
        TDM::RequestWaveEnd();
        // The collection comes from a routine that runs over later frames, so time has to pass
        // before the counts are compared.
        RunUntil(engine::Time::GetTime() + 3.5f);
        EXPECT_EQ(engine::GC::CollectionCount() - before, collects) << seq;
    }
}

TEST_F(TowerDefenseManagerWaveTest, CountingStopsOutsideTheFightAndTheEndsSwitchTheUnits) {
    TowerEnemy* e = Spawned(1)[0];
    TDM::PlayGameFail();
    EXPECT_EQ(ctrl->curGameStatus, GameCtrl::GameStatus::EndFail);
    EXPECT_EQ(e->state, TowerEnemy::State::Victory);
    // The battle is already in EndFail, so the kill is ignored and the unit keeps position 1
    // instead of going to -1.
    TDM::PopEnemy(e, true);
    EXPECT_EQ(e->tower_index(), 1) << "not counted";
    EXPECT_TRUE(TDM::AllSpawnOver());
}

}  // namespace

namespace {

TEST_F(TowerDefenseManagerWaveTest, AnErrorSwitchingUnitsAtTheEndIsLoggedAndABadWaveTextQueuesNothing) {
    TowerEnemy* e = Spawned(1)[0];
    // Throwing from the patched state change shows that PlayGameFail handles the error itself: the
    // status still reaches EndFail and the caller sees no exception.
    Rw::Patch::Registry::Instance()
        .Find("TowerEnemy", "ChangeStateVictory")
        ->Set<void(TowerEnemy*)>([](TowerEnemy*) { throw std::runtime_error("no win state"); });
    engine::LogCapture log;
    EXPECT_NO_THROW(TDM::PlayGameFail());
    EXPECT_EQ(ctrl->curGameStatus, GameCtrl::GameStatus::EndFail);
    EXPECT_TRUE(log.Contains("no win state"));
    EXPECT_NE(e->state, TowerEnemy::State::Victory);

    ctrl->curGameStatus = GameCtrl::GameStatus::Fighting;
    // The interval x spoils the first entry, and the valid 1002 after it is not queued either: a
    // wave text is taken whole or not at all.
    TDM::OnWaveStart(0, "1001|x&1002", 1, 0, 0, 0, "");
    EXPECT_TRUE(TDM::spawners[0]->tasks.empty());
    EXPECT_TRUE(log.Contains("'x' is not a number"));
}

}  // namespace

namespace {

// The same wave operations as the scripts call them through CS.TowerDefenseManager.
TEST_F(TowerDefenseManagerWaveTest, TheScriptsSendWavesBossHomeHpAndTheLostBattle) {
    Run(R"lua(
        local TDM = CS.TowerDefenseManager
        TDM.curr_seq = 2
        TDM.OnWaveStart(0, "1001|2|3&1002", 1, 9, 0, 0, "")
    )lua");
    EXPECT_EQ(TDM::spawners[0]->GetTotal(), 2);
    EXPECT_EQ(TDM::next_wave_interval, 9);
    // With curr_seq at 2 the counter starts from one earlier wave, (2 - 1) * 60 = 60.
    EXPECT_EQ(Take(), "UpdateWaveProgress(2:integer,0:integer,2:integer) UpdateKillMonster(60:integer)");
    EXPECT_FALSE(Lua("CS.TowerDefenseManager.AllSpawnOver()").As<bool>());
    Run("CS.TowerDefenseManager.OnHomeHp(2)");
    EXPECT_EQ(TDM::home_hp, 2);
    Run("CS.TowerDefenseManager.SpawnBoss()");  // no boss announced: nothing to spawn
    Run("CS.TowerDefenseManager.PlayGameFail()");
    EXPECT_EQ(ctrl->curGameStatus, GameCtrl::GameStatus::EndFail);
}

}  // namespace
