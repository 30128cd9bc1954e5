// The tower enemy on a real Detour mesh: its arrival counted by walking time, the boss skill points
// and the scripts' answers, tenacity, walking to the home whatever it is told, no agent, counting
// once, and skill lists of its own.
#include <gtest/gtest.h>

#include "battle/units/i_tower_links.h"
#include "modes/tower/tests/td_wave_fixture.h"
#include "platform/base/debug_log.h"

namespace {

using engine::Vector3;
using td_test::TDM;

// Walks tower enemies over the mesh and checks how each one ends up counted. Walker registers a
// unit with the manager, gives it the origin as its goal and starts it moving; Seconds or single
// frames then let it arrive, stop at a skill point or die. The outcomes are read from the
// manager's static lists and home_hp, and the boss's requests from the recorded messages.
class TowerEnemyTest : public td_test::WaveFixture {
protected:
    TowerEnemyTest() {
        Monster(1001);
        TDM::curr_seq = 1;
        TDM::home_hp = 3;
        // Three monsters are announced while the tests count out two at most, so the wave does not
        // end and empty the kill list before it is read.
        TDM::OnWaveStart(0, "1001&1001&1001", 1, 0, 0, 0, "");
        Take();
    }
    TowerEnemy* Walker(Vector3 at, std::int32_t index = 1, float speed = 5.0f, std::int32_t id = 1001) {
        TowerEnemy* e = MakeEnemy(id, at, index, speed);
        TDM::PushEnemy(e);
        e->end_point = Vector3{0, 0, 0};
        e->seq = 1;
        e->ChangeStateMove();
        return e;
    }
    void Seconds(float s) { RunUntil(engine::Time::GetTime() + s); }
};

TEST_F(TowerEnemyTest, AnArrivalWithinFiveSecondsOfWalkingIsAKillAndLaterAnEscape) {
    struct Case {
        float walked;
        bool killed;
    };
    std::int32_t index = 1;
    for (const Case& c : {Case{4.86f, true}, Case{5.0f, false}}) {
        const std::int32_t hp = TDM::home_hp;
        const std::int32_t at = index++;
        TowerEnemy* e = Walker(Vector3{0, 0, 1.5f}, at);
        // In state None the unit gets its first frames without walking; move_time is then set by
        // hand so that a single frame decides. From 4.86 s the arrival is still under the 5 s
        // limit and is a kill, from 5.0 s it is an escape and costs one HP.
        e->state = TowerEnemy::State::None;
        player.RunFrames(2);  // started
        e->state = TowerEnemy::State::Move;
        e->move_time = c.walked;  // one frame of walking left
        player.RunFrame();
        EXPECT_EQ(e->tower_index(), -1) << c.walked;
        const auto& list = c.killed ? TDM::curr_seq_kill : TDM::curr_seq_escape;
        EXPECT_NE(std::find(list.begin(), list.end(), at), list.end()) << c.walked;
        EXPECT_EQ(TDM::home_hp, c.killed ? hp : hp - 1) << c.walked;
        EXPECT_TRUE(e->BDead());
    }
}

TEST_F(TowerEnemyTest, AFastWalkerIsCountedKilledAndASlowOneEscapes) {
    // The fast unit needs about 12 / 5 = 2.4 s and stays under the limit; the slow one needs about
    // 12 s, over the limit but within the 14 s run.
    TowerEnemy* fast = Walker(Vector3{0, 0, 12}, 1, 5.0f);
    TowerEnemy* slow = Walker(Vector3{2, 0, 12}, 2, 1.0f);
    Seconds(14.0f);
    EXPECT_EQ(fast->tower_index(), -1);
    EXPECT_EQ(slow->tower_index(), -1);
    EXPECT_EQ(TDM::curr_seq_kill, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(TDM::curr_seq_escape, (std::vector<std::int32_t>{2}));
    EXPECT_EQ(TDM::home_hp, 2);
}

TEST_F(TowerEnemyTest, ABossStopsAtEachSkillPointOnceInOrderThenOnlyWalks) {
    Monster(9009, true, 5);
    // The list order is the order of visits. From z = 26 at speed 5 the first point is about 6 / 5
    // = 1.2 s away, so the check at 1.5 s finds the boss waiting there.
    TDM::point_skills = {Vector3{0, 0, 20}, Vector3{0, 0, 10}};
    TowerEnemy* boss = Walker(Vector3{0, 0, 26}, 4, 5.0f, 9009);
    Seconds(1.5f);
    EXPECT_EQ(boss->state, TowerEnemy::State::Skill);
    EXPECT_EQ(boss->boss_skill_index, 1);
    EXPECT_EQ(Take(), "RequestBossSkill(unit:userdata,9009:integer)");
    Seconds(3.0f);  // no answer: after 3 s it walks on
    EXPECT_EQ(boss->state, TowerEnemy::State::Move);
    Seconds(2.5f);
    EXPECT_EQ(boss->boss_skill_index, 2);
    EXPECT_EQ(Take(), "RequestBossSkill(unit:userdata,9009:integer)");
    Seconds(6.0f);
    EXPECT_EQ(boss->boss_skill_index, 2) << "each point once";
    EXPECT_EQ(boss->tower_index(), -1) << "it reached the home";
    EXPECT_EQ(Take().find("RequestBossSkill("), std::string::npos);
}

TEST_F(TowerEnemyTest, ASkillAnswerAfterTheFallbackStillPlaysAndPushes) {
    Monster(9009, true, 5);
    TDM::point_skills = {Vector3{0, 0, 20}};
    TowerEnemy* boss = Walker(Vector3{0, 0, 22}, 4, 5.0f, 9009);
    // The point is about 0.4 s away and the 3 s wait then ends near 3.4 s, so at 4 s the boss is
    // walking again but not yet home.
    Seconds(4.0f);
    ASSERT_EQ(boss->state, TowerEnemy::State::Move) << "the 3 s wait sent it on";
    boss->PlayBossSkill(Lua("{ killReqId = 'k7', indexes = {} }"));
    EXPECT_EQ(boss->state, TowerEnemy::State::Skill);
    Take();
    Seconds(1.1f);
    EXPECT_NE(Take().find("RequestBossSkillPush(k7:string)"), std::string::npos);
    EXPECT_NE(boss->state, TowerEnemy::State::Skill) << "the animation routine ended it";
}

TEST_F(TowerEnemyTest, TenacityRisesByTheRowAndNeverBelowZeroThroughTheBuffsSeam) {
    struct Case {
        float start, step, expected;
    };
    for (const Case& c : {Case{0.5f, 0.25f, 0.75f}, Case{0.5f, -1.0f, 0.0f}, Case{0.0f, -0.1f, 0.0f}}) {
        TowerEnemy* e = MakeEnemy(1001, Vector3{5, 0, 5});
        // The step is changed on the row after the enemy is made, so it has to be read at the time
        // of the call.
        monsters[1001]->Incrementaltenacity = c.step;
        e->dictAttrsData.Set(AttrEnum::tenacity, c.start);
        BattleLinks::Tower().IncreaseTenacity(*e);
        EXPECT_FLOAT_EQ(e->dictAttrsData.Get(AttrEnum::tenacity), c.expected) << c.step;
    }
}

TEST_F(TowerEnemyTest, MoveToWhileWalkingHeadsForTheHomeAndWithoutAnAgentWarns) {
    TowerEnemy* e = Walker(Vector3{0, 0, 12});
    e->MoveTo(Vector3{6, 0, 6});
    EXPECT_EQ(e->lastMovtoPos, (Vector3{0, 0, 0}));
    EXPECT_EQ(e->Agent()->StoppingDistance(), 1.0f);
    EXPECT_EQ(e->Agent()->AngularSpeed(), 99999.0f);
    EXPECT_EQ(e->Agent()->AreaMask(), -1) << "the mask is set by InitData";

    engine::GameObject* go = engine::GameObject::Create("bare");
    auto* bare = FakeBehaviourManager::AddComponent<TowerEnemy>(go);
    engine::LogCapture log;
    bare->MoveTo2(Vector3{1, 0, 1});
    EXPECT_TRUE(log.Contains("agent 不存在:"));
}

TEST_F(TowerEnemyTest, ADeathAndADestructionCountOnce) {
    TowerEnemy* e = Walker(Vector3{0, 0, 12});
    e->AnylaticDamage(40.0f);
    e->AnylaticDamage(25.0f);
    EXPECT_FLOAT_EQ(TDM::damage_wave, 65.0f);
    // The death counts the unit; the destruction after it must find it already counted and add
    // neither a list entry nor a message.
    e->AnylaticDead(nullptr);
    engine::Destroy(e->GameObject());
    player.RunFrame();
    EXPECT_EQ(TDM::curr_seq_kill, (std::vector<std::int32_t>{1}));
    const std::string calls = Take();
    EXPECT_NE(calls.find("RequestWaveMonsterKilled(1:integer,1001:integer,0:integer,40:integer)"),
              std::string::npos)
        << calls;
    // The search starts one character after the first hit to find a second message. It relies on
    // the check above: with no first hit, npos + 1 wraps to 0 and this check would pass.
    EXPECT_EQ(calls.find("RequestWaveMonsterKilled", calls.find("RequestWaveMonsterKilled") + 1),
              std::string::npos);
}

TEST_F(TowerEnemyTest, TwoEnemiesSkillListsStayApart) {
    TowerEnemySkillReleaser a, b;
    a.TowerSkillReleaseDisable();
    b.TowerSkillReleaseEnable(true);
    Skill* some = reinterpret_cast<Skill*>(&a);  // only its address is kept
    // The entries are added after the disable call, so a list shared by the two releasers, or the
    // static empty one, would show them.
    a.NomalAttackSkillList.push_back(some);
    a.ActiveSkillList.push_back(some);
    EXPECT_TRUE(b.NomalAttackSkillList.empty());
    EXPECT_TRUE(b.ActiveSkillList.empty());
    EXPECT_TRUE(TowerEnemySkillReleaser::NormalSkillEmpty.empty());
}

}  // namespace
