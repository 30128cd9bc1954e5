// Enemies in the fight: the HP floor that does not hold a lethal hit, damage and death in hang-up
// battles, the boss of a boss battle that levels up, the wall that dies with its units and
// collapses, the dead-enemy count of clones, the boss's attack rise, the mirrored far-hit path, and
// recycling with the hang-up coin and "NoticeDead".
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/pool_manager_links.h"
#include "assets/tests/pool_fixture.h"
#include "battle/buffs/buff_panel.h"
#include "battle/buffs/buffs_links.h"
#include "battle/units/battle_modes.h"
#include "battle/units/damage_manager.h"
#include "battle/units/enemy.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/i_audio_links.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_presentation_links.h"
#include "battle/units/i_replay_links.h"
#include "battle/units/i_targeting_links.h"
#include "battle/units/i_troop_flow_links.h"
#include "battle/units/tests/fighter_seams.h"
#include "battle/units/tests/recording_entry.h"
#include "battle/units/tests/unit_setup_fixture.h"
#include "platform/anim/animator.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace {

using A = AttrEnum;

// Puts enemies through hits, deaths, level-ups and recycling, and reads the effects from recording
// battle links. The life fixture installs its links before an enemy exists, Spawn fills a unit
// from a small monster table, and Hit sends damage straight into OnDamage. Results come from the
// unit itself, from the logs of the links and from the Lua messages that Fired() returns. All
// enemies of a test share the same links, so a log mixes what several of them caused, in call
// order. The recycling tests use the asset pool and a setup of their own.
class LifeFlow : public units_test::SetupFlow {
public:
    std::int32_t curGameStatus() const override { return status; }
    void CheckFightOverOnDead() override { log.push_back("CheckFightOverOnDead"); }
    engine::Transform* playerSpawn() override { return heroes; }
    // Harm is summed over all hits of a test, not replaced.
    void AddBossHitHarm(float harm) override { bossHitHarm += harm; }
    bool bAddBossAtk() const override { return addBossAtk; }
    void SetbAddBossAtk(bool value) override { addBossAtk = value; }
    float bossAtkAddRate() const override { return rate; }
    void SetBossMonsterLv(std::int32_t lv) override { growth.bossMonsterLv = lv; }
    ICharacter* WallEnemy() override { return wall; }
    void SetWallEnemy(ICharacter* w) override { wall = w; }
    void CityDie() override { log.push_back("CityDie"); }
    void StartAtkCityAi() override { log.push_back("StartAtkCityAi"); }
    void SetisHavWallApparatus(bool v) override { log.push_back(v ? "apparatus 1" : "apparatus 0"); }
    // Hands out the map itself, so an enemy lowers the count in place and the test reads the
    // result from cloneLive.
    std::map<std::string, std::int32_t>* EnmeyCloneLiveNum() override { return &cloneLive; }

    // Enemies are spawned into a running fight unless a test changes this first.
    std::int32_t status = kGameStatusFighting;
    float bossHitHarm = 0.0f;
    bool addBossAtk = false;
    // A rate of 2 doubles the boss's attack.
    float rate = 2.0f;
    ICharacter* wall = nullptr;
    engine::Transform* heroes = nullptr;
    std::map<std::string, std::int32_t> cloneLive;
    std::vector<std::string> log;
};

// Records what the damage code reports. Amounts are cut to whole numbers in the log, so tests that
// compare the log use whole damage values.
class LifeTargeting : public ITargetingLinks {
public:
    void RegisterHurtData(std::int32_t, std::int32_t, std::int32_t, float damage,
                          std::int32_t side) override {
        log.push_back("hurt " + std::to_string(static_cast<int>(damage)) + " " + std::to_string(side));
    }
    void OnDamaged(ICharacter*, ICharacter*, float damage, float overflow, float) override {
        log.push_back("damaged " + std::to_string(static_cast<int>(damage)) + " " +
                      std::to_string(static_cast<int>(overflow)));
    }
    float GetRealHarm(float harmFactor, ICaster* caster, std::int32_t attackerKind, ICharacter* target,
                      bool& bCrit, bool& doubleCrit, float weakFactor) override {
        harmCalls.push_back({harmFactor, caster, attackerKind, target, weakFactor});
        // Both outputs are the opposite of what the calling test starts with (false and true),
        // which shows that they are really written back to the caller.
        bCrit = true;
        doubleCrit = false;
        // A fixed result that is easy to recognise when the enemy passes it on unchanged.
        return 42.0f;
    }
    struct HarmCall {
        float harmFactor;
        ICaster* caster;
        std::int32_t attackerKind;
        ICharacter* target;
        float weakFactor;
    };
    std::vector<HarmCall> harmCalls;
    std::vector<std::string> log;
};

// An enemy that keeps its deaths instead of dying.
class SubUnit : public Enemy {
public:
    // Each death is kept as two digits, isCheckOver first and isSkillRevive second, so "11" means
    // both were true. The base method is not called, so the unit stays alive and a repeated call
    // would show as a second entry.
    void GotoDie(bool isCheckOver, bool isSkillRevive) override {
        deaths.push_back(std::string(isCheckOver ? "1" : "0") + (isSkillRevive ? "1" : "0"));
    }
    std::vector<std::string> deaths;
};

class EnemyLifeTest : public units_test::UnitSetupFixture {
protected:
    // The links are members with initialisers, so they exist before this body runs. The recording
    // entry is chosen before Init, and the Lua managers are loaded after it, since they need the
    // running Lua state.
    EnemyLifeTest() {
        units_test::UseRecordingEntry();
        ZluaMgr::Instance().Init();
        ZluaMgr::Instance().LoadString(units_test::kManagers);
        BattleLinks::SetFlow(life);
        BattleLinks::SetTargeting(targeting);
        BattleLinks::SetAudio(audio);
        using units_test::MonsterRow;
        // The expected numbers in the tests come from these rows: 9001 is a soldier with 1000 HP,
        // 9002 a boss whose attack at level 1 is 100 + 10 x 1 = 110, and 9003 the wall with 5000
        // HP.
        Use(DataManager::Instance().monsterData,
            dmtest::ListOf<::monster>(
                MonsterRow(9001, "InfantryModel",
                           {.type = 2, .attBase = 100.0f, .hpBase = 1000.0f, .defBase = 50.0f}),
                MonsterRow(
                    9002, "BossModel",
                    {.isboss = 1, .attBase = 100.0f, .hpBase = 1000.0f, .defBase = 50.0f, .attPlus = 10.0f}),
                MonsterRow(9003, "WallModel", {.hpBase = 5000.0f})));
    }
    // The Lua manager is a singleton that outlives the fixture, so its message list is emptied to
    // keep these messages out of the next test.
    ~EnemyLifeTest() override { Run("MessageManager.fired = {}"); }

    static const ::monster* Monster(std::int32_t id) { return units_test::MonsterRowOf(id); }
    template <class T = Enemy>
    T* Spawn(std::int32_t monsterId, const char* name = "enemy") {
        T* e = NewUnit<T>(name);
        e->level = 1;
        e->InitData(Monster(monsterId), "Model", 0, 1, 1, {}, nullptr, nullptr, 1.0f,
                    CharacterHpType::Soldier);
        return e;
    }
    // Goes past the damage manager and leaves the crit flags at their defaults; tests that need
    // either one build the call themselves.
    void Hit(Enemy& e, float damage, ICharacter* sender = nullptr) {
        DamageEventArgs args;
        args.damage = damage;
        args.damageSender = sender;
        e.OnDamage(args);
    }
    void Run(const std::string& chunk) { ZluaMgr::Instance().LuaEnv()->DoString(chunk, "test"); }
    // Messages come back as one string: '|' separates messages, ',' separates a name from its
    // values, and an empty string means that none was sent.
    std::string Fired() {
        return ZluaMgr::Instance().LuaEnv()->DoString("return Fired()", "fired")[0].As<std::string>();
    }

    std::shared_ptr<LifeFlow> life = std::make_shared<LifeFlow>();
    std::shared_ptr<LifeTargeting> targeting = std::make_shared<LifeTargeting>();
    std::shared_ptr<units_test::RecordingAudio> audio = std::make_shared<units_test::RecordingAudio>();
};

TEST_F(EnemyLifeTest, TheFloorHoldsWhileTheEnemyLivesButNotAfterALethalHit) {
    struct Case {
        float damage;
        float hp;
        bool dead;
    };
    // From 1000 HP, a hit of 600 would leave 400 and is held at the floor of 500. A hit of 1500 is
    // lethal, so the floor is skipped and HP goes to -500 without being cut off at 0.
    for (const Case c : {Case{600.0f, 500.0f, false}, Case{1500.0f, -500.0f, true}}) {
        Enemy* e = Spawn(9001);
        e->SetHpChangeImmuneValue(500.0f);
        ASSERT_FLOAT_EQ(e->Hp(), 1000.0f);
        Hit(*e, c.damage);
        EXPECT_FLOAT_EQ(e->Hp(), c.hp) << c.damage;
        EXPECT_EQ(e->BDead(), c.dead) << c.damage;
    }
}

TEST_F(EnemyLifeTest, TheDamageManagerReachesTheEnemyAndBooksWhatPassedTheShield) {
    Enemy* e = Spawn(9001);
    e->SetShieldValue(300.0f);
    ASSERT_NE(e->damageManager, nullptr);
    // The shield takes 300 of the 500, so 200 reach the HP: 1000 - 200 = 800. The hurt log and the
    // boss harm book those 200, while OnDamaged still gets the full 500.
    e->damageManager->GetDamage(nullptr, 500.0f, 0, false, false, false, 0, true);
    EXPECT_FLOAT_EQ(e->Hp(), 800.0f);
    EXPECT_FLOAT_EQ(life->bossHitHarm, 200.0f) << "every enemy adds to the boss harm";
    EXPECT_EQ(targeting->log, (std::vector<std::string>{"hurt 200 2", "damaged 500 0"}));
}

TEST_F(EnemyLifeTest, AnEnemysHitIsTheTeamsDamageFormulaAsForHeroes) {
    Enemy* attacker = Spawn(9001, "attacker");
    Enemy* target = Spawn(9002, "target");
    // The two flags start opposite to the values the link writes, so neither check can pass by
    // chance.
    bool crit = false, doubleCrit = true;
    EXPECT_FLOAT_EQ(attacker->GetTargetHarm(target, 1.5f, crit, doubleCrit), 42.0f);
    EXPECT_TRUE(crit);
    EXPECT_FALSE(doubleCrit);
    ASSERT_EQ(targeting->harmCalls.size(), 1u);
    const LifeTargeting::HarmCall& call = targeting->harmCalls[0];
    EXPECT_FLOAT_EQ(call.harmFactor, 1.5f);
    EXPECT_EQ(call.caster, static_cast<ICaster*>(attacker));
    EXPECT_EQ(call.attackerKind, attacker->GetCharacterKind());
    EXPECT_EQ(call.target, static_cast<ICharacter*>(target));
    EXPECT_FLOAT_EQ(call.weakFactor, 1.0f);
    // Without a target nothing is asked.
    EXPECT_FLOAT_EQ(attacker->GetTargetHarm(nullptr, 1.5f, crit, doubleCrit), 0.0f);
    // crit was still true from the first call, so the path without a target has to reset it.
    EXPECT_FALSE(crit);
    EXPECT_EQ(targeting->harmCalls.size(), 1u);
}

TEST_F(EnemyLifeTest, AHangUpEnemyLosesHpAndDiesWithoutAReport) {
    Enemy* e = Spawn(9001);
    e->SetIsHangUpMode(true);
    // With status 0 the fight is not running; a hang-up enemy takes damage all the same.
    life->status = 0;
    Hit(*e, 400.0f);
    EXPECT_FLOAT_EQ(e->Hp(), 600.0f);
    // 700 is more than the remaining 600, so this hit kills. It adds no line to the targeting log,
    // which therefore holds only the first hit.
    Hit(*e, 700.0f);
    EXPECT_TRUE(e->BDead());
    EXPECT_EQ(targeting->log, (std::vector<std::string>{"damaged 400 0"}))
        << "no hurt log, no report on death";
    EXPECT_EQ(Fired(), "");
}

TEST_F(EnemyLifeTest, TheBossOfABossBattleLevelsUpWithFullValuesInsteadOfDying) {
    // The mode is set before the spawn because a unit's base values can depend on it.
    life->type = BattleModes::Boss;
    Enemy* boss = Spawn(9002);
    ASSERT_TRUE(boss->BBoss());
    // The starting HP is read back instead of taken from the row, since the mode may have changed
    // it.
    const float before = boss->maxHp;
    Hit(*boss, 100.0f);
    EXPECT_FLOAT_EQ(boss->Hp(), before - 100.0f);
    // A hit beyond the remaining HP raises the boss from level 1 to 2 and refills it, where
    // another enemy would die.
    Hit(*boss, 5000.0f);
    EXPECT_EQ(life->growth.bossMonsterLv, 2);
    EXPECT_FALSE(boss->BDead());
    EXPECT_GT(boss->Hp(), 0.0f);
    EXPECT_FLOAT_EQ(boss->Hp(), boss->maxHp) << "full values at the next level";
    const std::string fired = Fired();
    // Position 0 means the text starts with this message; the next check finds a second one by the
    // '|' in front of it.
    EXPECT_EQ(fired.find("UpdateBossHp,"), 0u) << fired;
    EXPECT_NE(fired.find("|UpdateBossHp,"), std::string::npos) << "one report per hit: " << fired;
    EXPECT_EQ(fired.find("UpdateDeadEnemyNum"), std::string::npos);
}

TEST_F(EnemyLifeTest, AWallDiesWithItsUnitsAndCollapsesInTwoSeconds) {
    auto* host = engine::GameObject::Create("wall");
    auto* model = engine::GameObject::Create("model");
    model->GetTransform()->SetParent(host->GetTransform(), false);
    auto* ruin = engine::GameObject::Create("ruin");
    ruin->GetTransform()->SetParent(host->GetTransform(), false);
    Enemy* wall = Attach<Enemy>(host);
    wall->InitWallData(Monster(9003));
    // The flow has to know the wall beforehand, so that the null found later shows the wall
    // signing itself off.
    life->wall = wall;
    SubUnit* a = Spawn<SubUnit>(9001, "a");
    SubUnit* b = Spawn<SubUnit>(9001, "b");
    // The list holds LiveRef handles, and the test keeps the raw pointers to read each unit's
    // recorded deaths.
    wall->SubEnemy = {LiveRef<Enemy>(a), LiveRef<Enemy>(b)};
    Hit(*wall, 99999.0f);
    EXPECT_TRUE(wall->BDead());
    EXPECT_EQ(a->deaths, (std::vector<std::string>{"11"}));
    EXPECT_EQ(b->deaths, (std::vector<std::string>{"11"}));
    EXPECT_TRUE(wall->SubEnemy.empty());
    EXPECT_EQ(life->wall, nullptr);
    // Comparing the whole list also fixes the order of the calls: the city falls first, and the
    // apparatus flag is cleared last.
    EXPECT_EQ(life->log,
              (std::vector<std::string>{"CityDie", "CheckFightOverOnDead", "StartAtkCityAi", "apparatus 0"}));
    ASSERT_FALSE(audio->sounds.empty());
    EXPECT_EQ(audio->sounds.back().first, "walldie");
    EXPECT_TRUE(ruin->ActiveSelf());
    EXPECT_FALSE(model->ActiveSelf());
    Frames(90);
    EXPECT_TRUE(wall->GameObject()->ActiveSelf()) << "still collapsing after 1.8 s";
    // A frame lasts 0.02 s here, so 90 + 20 frames make 2.2 s, just past the two seconds of the
    // collapse.
    Frames(20);
    EXPECT_FALSE(wall->GameObject()->ActiveSelf());
    EXPECT_FALSE(ruin->ActiveSelf());
}

TEST_F(EnemyLifeTest, AKilledEnemyStopsBeingOneOfTheWallsUnits) {
    Enemy* wall = NewUnit<Enemy>("wall");
    wall->InitWallData(Monster(9003));
    // This is the soldier's only path to the wall: without it, the dying unit could not find the
    // list it has to leave.
    life->wall = wall;
    Enemy* a = Spawn(9001, "a");
    Enemy* b = Spawn(9001, "b");
    wall->SubEnemy = {LiveRef<Enemy>(a), LiveRef<Enemy>(b)};
    Hit(*a, 5000.0f);
    ASSERT_EQ(wall->SubEnemy.size(), 1u);
    // The size alone would not tell which of the two units was removed.
    EXPECT_EQ(wall->SubEnemy[0].Get(), b);
}

TEST_F(EnemyLifeTest, ACloneKilledInARobberyIsNotCountedInAStageItIs) {
    struct Case {
        std::int32_t type;
        bool clone;
        bool counted;
    };
    // A clone is left out in both robbery modes but counted in PVE, and an ordinary enemy in a
    // robbery is counted. In PVP even an enemy that is no clone is not counted.
    for (const Case c :
         {Case{BattleModes::RobCity, true, false}, Case{BattleModes::WorldMap_RobCity, true, false},
          Case{BattleModes::RobCity, false, true}, Case{BattleModes::PVE, true, true},
          Case{BattleModes::PVP, false, false}}) {
        life->type = c.type;
        Enemy* e = Spawn(9001);
        // The base values of the modes are not what this test is about.
        e->maxHp = 1000.0f;
        // With maximum and current HP both at 1000, the hit of 5000 kills in each mode.
        e->SetHp(1000.0f);
        e->SetBCloned(c.clone);
        // Clears the messages of the spawn and of the previous case, so a match below can only
        // come from this hit.
        Run("MessageManager.fired = {}");
        Hit(*e, 5000.0f);
        EXPECT_EQ(Fired().find("UpdateDeadEnemyNum,2") != std::string::npos, c.counted)
            << "type " << c.type << " clone " << c.clone << ": " << Fired();
    }
}

TEST_F(EnemyLifeTest, TheBossAttackRisesOnceAfterTheLastSoldierFell) {
    auto* heroes = engine::GameObject::Create("heroes");
    life->heroes = heroes->GetTransform();
    auto* general = Attach<units_test::TestFighter>(engine::GameObject::Create("general"));
    // A general does not count as a soldier: he stays alive to the end, and the attack still
    // rises.
    general->general = true;
    auto* soldier = Attach<units_test::TestFighter>(engine::GameObject::Create("soldier"));
    general->Transform()->SetParent(life->heroes);
    soldier->Transform()->SetParent(life->heroes);
    Enemy* boss = Spawn(9002);
    const float atk = boss->dictAttrsData[A::attBase];
    boss->CheckBossAtkUp();
    EXPECT_FLOAT_EQ(boss->dictAttrsData[A::attBase], atk) << "a soldier still lives";
    EXPECT_FALSE(life->addBossAtk);
    soldier->bDead = true;
    boss->CheckBossAtkUp();
    // The repeated call finds the flag set by the first one and changes nothing; a second rise
    // would give atk x 4.
    boss->CheckBossAtkUp();
    EXPECT_FLOAT_EQ(boss->dictAttrsData[A::attBase], atk * 2.0f) << "once";
    EXPECT_TRUE(life->addBossAtk);
    // Resetting works the attack out afresh from the row, 100 + 10 x 1 = 110, so the doubled value
    // does not carry over.
    boss->ResetPos();
    EXPECT_FALSE(life->addBossAtk) << "the reset clears the rise";
    EXPECT_FLOAT_EQ(boss->dictAttrsData[A::attBase], 110.0f) << "attBase + attPlus x level";
}

TEST_F(EnemyLifeTest, TheFarHitPathMirrorsTowardTheHeroes) {
    struct Case {
        std::int32_t column;
        float x1, x2, x3;
    };
    // The expected x values fit 2 x (column - 1) plus an offset per point: +6, +1, -4 for columns
    // 4 and 5, and -18, -13, -6 for columns 1 and 3. Column 4 gives 6 + 6 = 12, 6 + 1 = 7 and 6 -
    // 4 = 2.
    for (const Case c : {Case{4, 12.0f, 7.0f, 2.0f}, Case{3, 4.0f - 18.0f, 4.0f - 13.0f, 4.0f - 6.0f},
                         Case{1, -18.0f, -13.0f, -6.0f}, Case{5, 14.0f, 9.0f, 4.0f}}) {
        Enemy* e = Spawn(9001);
        e->SetPosition(engine::Vector3{3.0f, 1.0f, 40.0f});
        e->column = c.column;
        e->InitFarHit(engine::Vector3{0.0f, 0.0f, 5.0f});
        ASSERT_EQ(e->bazierPosList.size(), 4u);
        EXPECT_FLOAT_EQ(e->bazierPosList[1].x, c.x1) << c.column;
        EXPECT_FLOAT_EQ(e->bazierPosList[1].z, 30.0f);
        EXPECT_FLOAT_EQ(e->bazierPosList[2].x, c.x2);
        EXPECT_FLOAT_EQ(e->bazierPosList[2].z, 13.0f);
        EXPECT_FLOAT_EQ(e->bazierPosList[3].x, c.x3);
        // The path ends at the z of the given target, 5, while the final x follows the column and
        // not the target's x of 0.
        EXPECT_FLOAT_EQ(e->bazierPosList[3].z, 5.0f);
        // The distance is the straight line from the first to the last point, not the length of
        // the curve.
        EXPECT_FLOAT_EQ(e->farHitDistance, (e->bazierPosList[3] - e->bazierPosList[0]).Magnitude());
    }
}

TEST_F(EnemyLifeTest, TheFinalDeathLowersTheCloneCountOnlyWhenCounted) {
    for (const bool counted : {false, true}) {
        // Refilled for each pass, because the map belongs to the shared flow and the earlier death
        // may have changed it.
        life->cloneLive = {{"Model", 2}};
        Enemy* e = Spawn(9001);
        // Holds the unit through its death, so that BDead() can still be read afterwards.
        const auto keep = e->shared_from_this();
        e->SetStatisticsLive(counted);
        e->GotoDie(true, true);
        EXPECT_TRUE(e->BDead());
        // The key is the model name that Spawn passes to InitData; a counted death takes 2 down to
        // 1.
        EXPECT_EQ(life->cloneLive["Model"], counted ? 1 : 2);
    }
}

TEST_F(EnemyLifeTest, AStateNeverReachedEndsItsWaitAfterTheClipLength) {
    auto* host = engine::GameObject::Create("enemy");
    auto* model = engine::GameObject::Create("model");
    model->GetTransform()->SetParent(host->GetTransform(), false);
    // The animator gets no states, so "skill1" can never be entered. It is added before the Enemy
    // is attached, which lets the unit find it.
    model->AddComponent<engine::Animator>();
    Enemy* e = Attach<Enemy>(host);
    ASSERT_TRUE(e->mAnimator);
    engine::LogCapture log;
    int done = 0;
    e->SetTrigger("skill1", [&done] { ++done; });
    Frames(40);
    EXPECT_EQ(done, 0) << "0.8 s of a 1 s wait";
    // 55 frames make 1.1 s, past the wait of 1 s, so the callback runs even though the state never
    // came.
    Frames(15);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "skill1"), 1u);
    // Another 1.2 s would be enough for a second call if the wait were still active.
    Frames(60);
    EXPECT_EQ(done, 1) << "the wait has ended";
}

TEST_F(EnemyLifeTest, FloatingNumbersAreShownRoundedUpAndRecorded) {
    class Huds : public IPresentationLinks {
    public:
        void ShowHudCrit(engine::Transform*, std::int32_t n, const std::string&) override {
            log.push_back("crit " + std::to_string(n));
        }
        void ShowHudDoubleCrit(engine::Transform*, const std::string& text) override {
            log.push_back("double " + text);
        }
        std::vector<std::string> log;
    };
    class Values : public IReplayLinks {
    public:
        bool IsRecording() const override { return true; }
        void RecordValuesEvent(const EventFactory& factory) override {
            // A factory may return nothing, so the event is copied only when there is one.
            if (auto e = factory()) events.push_back(*e);
        }
        std::vector<RecordedEvent> events;
    };
    auto huds = std::make_shared<Huds>();
    auto values = std::make_shared<Values>();
    BattleLinks::SetPresentation(huds);
    BattleLinks::SetReplay(values);
    Enemy* e = Spawn(9001);
    DamageEventArgs crit;
    // 0.4 is rounded up to 1, so even a tiny hit shows a number; 10.2 below becomes 11.
    crit.damage = 0.4f;
    crit.bCrit = true;
    e->OnDamage(crit);
    // The copy keeps bCrit, and with bQLYJBuff added the hit is shown as a double crit. The second
    // recorded value tells the two kinds apart: false for the first hit, true for this one.
    DamageEventArgs both = crit;
    both.damage = 10.2f;
    both.bQLYJBuff = true;
    e->OnDamage(both);
    EXPECT_EQ(huds->log, (std::vector<std::string>{"crit 1", "double 11"}));
    ASSERT_EQ(values->events.size(), 2u);
    EXPECT_EQ(values->events[0].evt, RecordedEventKind::HudDamage);
    EXPECT_EQ(values->events[0].object, e->GameObject());
    EXPECT_EQ(values->events[0].values, (std::vector<RecordedValue>{1, false}));
    EXPECT_EQ(values->events[1].values, (std::vector<RecordedValue>{11, true}));

    // Drops the two damage events, so only the texture event is examined.
    values->events.clear();
    e->OnChangeTexture(20, "NvWaModel", 2);
    ASSERT_EQ(values->events.size(), 1u) << "recorded also for a type it leaves as it is";
    EXPECT_EQ(values->events[0].evt, RecordedEventKind::OnChangeTexture);
    // The three arguments are recorded as given, followed by 9001, the id of the row the enemy was
    // spawned from.
    EXPECT_EQ(values->events[0].values,
              (std::vector<RecordedValue>{20, std::string("NvWaModel"), 2, 9001, 0}));
}

// The hang-up coin and the pool push of a recycled enemy.
class EnemyRecycleTest : public asset_test::PoolFixture {
protected:
    EnemyRecycleTest() {
        // The coin prefabs are written before Reopen(), so that the reopened assets contain them.
        for (int n = 1; n <= 3; ++n)
            dir.Write("Assets/Art/Prefab/Models/HangUpCoin" + std::to_string(n) + ".prefab",
                      R"({"name": "coin)" + std::to_string(n) + R"("})");
        Reopen();
        BattleUnits::Startup();
        BattleLinks::SetTroopFlow(troop);
        units_test::UseRecordingEntry();
        ZluaMgr::Instance().Init();
        coins = engine::GameObject::Create("coins");
        // Coins are placed under this transform, which lets the tests count the drops by its
        // children.
        troop->parent = coins->GetTransform();
    }
    ~EnemyRecycleTest() override { BattleUnits::Reset(); }

    class Troop : public ITroopFlowLinks {
    public:
        engine::Transform* coinParent() override { return parent; }
        engine::Transform* parent = nullptr;
    };
    std::string Fired() {
        return ZluaMgr::Instance().LuaEnv()->DoString("return Fired()", "fired")[0].As<std::string>();
    }

    std::shared_ptr<Troop> troop = std::make_shared<Troop>();
    engine::GameObject* coins = nullptr;
};

TEST_F(EnemyRecycleTest, AHangUpEnemyDropsACoinUnlessItIsABoss) {
    // An object with exactly this name has to exist for coins to drop; the next test leaves it out
    // and gets none.
    engine::GameObject::Create("HangUpManger");
    ::monster soldier;
    ::monster boss;
    boss.isboss = 1;
    for (const ::monster* row : {&soldier, &boss}) {
        auto* go = engine::GameObject::Create("enemy");
        go->GetTransform()->SetPosition(engine::Vector3{4.0f, 2.0f, 9.0f});
        Enemy* e = FakeBehaviourManager::AddComponent<Enemy>(go);
        e->tbMonster = row;
        // The hash names the pool that takes the object back. Both enemies use the same one, so it
        // holds two objects at the end.
        e->modelPoolHash = PoolManager::KeyHash("EnemyModel");
        e->SetIsHangUpMode(true);
        // Recycling is not finished when this call returns; the three frames that follow let the
        // object be parked and the component removed.
        e->Recycle();
        for (int i = 0; i < 3; ++i)
            player.RunFrame();
        EXPECT_FALSE(go->ActiveSelf()) << "parked in the pool";
        EXPECT_EQ(FakeBehaviourManager::GetComponent<Enemy>(go), nullptr);
    }
    EXPECT_EQ(pool->PooledCount(PoolManager::KeyHash("EnemyModel")), 2u);
    ASSERT_EQ(coins->GetTransform()->ChildCount(), 1) << "the boss drops none";
    engine::GameObject* coin = coins->GetTransform()->GetChild(0)->GetGameObject();
    // Only the start of the name is checked, because any of the three coin prefabs may have been
    // chosen.
    EXPECT_EQ(coin->Name().rfind("coin", 0), 0u) << coin->Name();
    EXPECT_TRUE(coin->ActiveSelf());
    const engine::Vector3 at = coin->GetTransform()->Position();
    EXPECT_FLOAT_EQ(at.x, 4.0f);
    // x and z are the enemy's own, but the height is not: the enemy stood at 2 and the coin lies
    // at -0.5.
    EXPECT_FLOAT_EQ(at.y, -0.5f);
    EXPECT_FLOAT_EQ(at.z, 9.0f);
    // Both enemies announce their end, including the boss that left no coin.
    EXPECT_EQ(Fired(), "NoticeDead,0|NoticeDead,0");
}

TEST_F(EnemyRecycleTest, WithoutTheHangUpManagerNoCoinIsDropped) {
    auto* go = engine::GameObject::Create("enemy");
    Enemy* e = FakeBehaviourManager::AddComponent<Enemy>(go);
    e->SetIsHangUpMode(true);
    e->buffPanel = BuffsLinks().CreateBuffPanel(*e);
    // A weak reference watches the panel without keeping it alive, so it expires as soon as the
    // enemy gives up its own.
    const std::weak_ptr<BuffPanel> watched = e->buffPanel;
    ASSERT_FALSE(watched.expired());
    e->Recycle();
    EXPECT_TRUE(watched.expired()) << "the buff panel goes with the recycling";
    for (int i = 0; i < 3; ++i)
        player.RunFrame();
    EXPECT_EQ(coins->GetTransform()->ChildCount(), 0);
}

TEST_F(EnemyRecycleTest, ThePoolsClearRecyclesAnEnemyAndTakesItsComponents) {
    auto* go = engine::GameObject::Create("enemy");
    FakeBehaviourManager::AddComponent<Enemy>(go);
    ASSERT_NE(FastCasterCacheExtend::FastGetCache<Enemy>(go), nullptr);
    // Takes the component off at once, without waiting for a frame. The message checked last shows
    // that the enemy was recycled and not merely removed.
    PoolManagerLinks::Battle().ClearCacheComponents(*go);
    EXPECT_EQ(FakeBehaviourManager::GetComponent<Enemy>(go), nullptr);
    EXPECT_EQ(Fired(), "NoticeDead,0");
}

}  // namespace
