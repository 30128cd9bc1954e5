// The enemy spawner: stage rows, the wave grid, the done callbacks of every kind of arrival, the
// dialog placement, the records of spawned heroes, the frame-spread wave, the garrison spawns and
// the attacked town's wall with its wall monsters.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "assets/pool_manager.h"
#include "battle/flow/enemy_manager.h"
#include "battle/flow/tests/flow_fixture.h"
#include "battle/flow/tests/test_helpers.h"
#include "battle/units/enemy.h"
#include "battle/units/enemy_born_point.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_presentation_links.h"
#include "config/generated/records/fb.h"
#include "config/generated/records/monster.h"
#include "config/generated/records/tower_fb.h"
#include "config/tests/data_manager_fixture.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/random.h"

namespace {

using Rows = std::vector<std::vector<std::int32_t>>;

using flow_test::HeldPool;
using units_test::MonsterRow;

// Logs the scene calls in order, so a test can tell which of them a spawn form makes and that the
// hiding comes first.
class ScenePresentation : public IPresentationLinks {
public:
    void hideSceneThings() override { log.push_back("hide"); }
    void genSceneThings() override { log.push_back("gen"); }
    std::vector<std::string> log;
};

class EnemyManagerTest : public flow_test::FlowFixture {
protected:
    EnemyManagerTest() {
        ctrl = MakeCtrl();
        // The spawner takes the game mode from the controller, and the tests switch mGameType to
        // change where stage rows come from.
        GameCtrl::instance = ctrl;
        ctrl->mGameType = GameCtrl::GameType::PVE;
        PoolManager::Instance = engine::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        manager = engine::GameObject::Create("EnemyManager")->AddComponent<EnemyManager>();
        EXPECT_EQ(EnemyManager::Instance(), manager) << "the first spawner that wakes is the instance";
        root = engine::GameObject::Create("EnemySpawn")->GetTransform();
        // The root is moved off the origin so that local and world positions differ: a local z of
        // 9.5 is 109.5 in the world. A mix-up of the two would fail the checks.
        root->SetPosition({0.0f, 0.0f, 100.0f});
        BattleLinks::SetPresentation(presentation);
        // One monster of each kind the spawner treats differently: a soldier (type 2) with order
        // 3, a hero-like one (type 1) and a boss (isboss 1).
        Use(DataManager::Instance().monsterData,
            dmtest::ListOf<::monster>(MonsterRow(30001, "Pike", {.type = 2, .hpBase = 100.0f},
                                                 [](::monster& m) { m.soldierOrder = 3; }),
                                      MonsterRow(30005, "Hero5", {.type = 1, .hpBase = 100.0f}),
                                      MonsterRow(30009, "Boss", {.isboss = 1, .hpBase = 100.0f})));
    }
    // These pointers are static or belong to singletons, so they outlive the fixture. Left set,
    // they would hand this test's objects and tables to the next one.
    ~EnemyManagerTest() override {
        EnemyManager::instance = nullptr;
        PoolManager::Instance = nullptr;
        BattleLinks::SetPresentation(nullptr);
        DataManager::Instance().fbData = nullptr;
        DataManager::Instance().babelFbs = nullptr;
    }

    // Stage rows 101, 102, ... in order, each filled by its function.
    template <class... Fill>
    void Stages(Fill... fill) {
        Use(DataManager::Instance().fbData, dmtest::ListOf<::fb>(fill...));
    }
    // One stage row, reached as stage 1. A group is the monster id, its level, then one grid index
    // per enemy. Rounds 1 and 4 get the same groups, but dialogs are set for round 1 alone.
    void Stage(Rows combat1, std::string dialogs = "") {
        Stages([&](::fb& f) {
            f.Id = 101;
            f.combat1 = combat1;
            f.combat4 = combat1;
            f.Diaglo1 = dialogs;
        });
    }

    // The enemies come in the order of the root's children, which is the order they arrived in.
    // Tests rely on this to match an enemy with its index.
    std::vector<Enemy*> Enemies() {
        std::vector<Enemy*> out;
        for (int i = 0; i < root->ChildCount(); ++i)
            out.push_back(FastCasterCacheExtend::FastGetCache<Enemy>(root->GetChild(i)->GetGameObject()));
        return out;
    }

    GameCtrl* ctrl = nullptr;
    EnemyManager* manager = nullptr;
    engine::Transform* root = nullptr;
    std::shared_ptr<ScenePresentation> presentation = std::make_shared<ScenePresentation>();
    // With hold set, model requests wait until the test answers them by number, which imitates
    // slow loading. Without it the model arrives inside the request itself, and the done callback
    // then behaves differently.
    HeldPool pool;
    int calls = 0;
    std::function<void()> count = [this] { ++calls; };
};

void ExpectNear(engine::Vector3 got, engine::Vector3 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

TEST_F(EnemyManagerTest, AWavePlacesOneEnemyPerIndexOnTheGridFacingThePlayer) {
    // Monster 30001 at level 3 on the indices 1, 15, 16 and 30, which are the ends of the first
    // two grid rows.
    Stage({{30001, 3, 1, 15, 16, 30}});
    const auto* list = manager->SpawnEnemies(root, 1, 1, count);

    struct Cell {
        std::int32_t index;
        engine::Vector3 local;
    };
    // A grid row has 15 columns, 1.5 apart and centred on the eighth: index 1 gives (1 - 8) * 1.5
    // = -10.5 and index 15 gives 10.5. Index 16 starts the next row, 1.5 lower in z.
    const std::vector<Cell> cells{{1, {-10.5f, 1.02f, 9.5f}},
                                  {15, {10.5f, 1.02f, 9.5f}},
                                  {16, {-10.5f, 1.02f, 8.0f}},
                                  {30, {10.5f, 1.02f, 8.0f}}};
    const std::vector<Enemy*> enemies = Enemies();
    ASSERT_EQ(enemies.size(), cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::string what = "index " + std::to_string(cells[i].index);
        ASSERT_NE(enemies[i], nullptr) << what;
        engine::Transform* tr = root->GetChild(static_cast<int>(i));
        ExpectNear(tr->LocalPosition(), cells[i].local, what);
        ExpectNear(manager->GridLocalPosition(cells[i].index), cells[i].local, what);
        ExpectNear(tr->LocalEulerAngles(), {0.0f, 180.0f, 0.0f}, what);
        EXPECT_EQ(enemies[i]->level, 3) << what;
        EXPECT_EQ(enemies[i]->slotId, cells[i].index) << what;
        // The unit is handed its grid column (1 or 15 here), which it folds into five.
        EXPECT_EQ(enemies[i]->column, cells[i].local.x < 0.0f ? 1 : 5) << what;
        // dicPoses holds world positions, while GridLocalPosition is relative to the root.
        ExpectNear(manager->dicPoses.at(cells[i].index), tr->Position(), what);
    }
    // The requested name is the model, the soldier order and a suffix: Pike, 3, Enemy.
    EXPECT_EQ(pool.requests[0].name, "Pike3Enemy") << "a soldier of a higher order has it appended";
    // Index 1 is at local z 9.5, and the root adds 100.
    ExpectNear(manager->furthestEnemyPos, {-10.5f, 1.02f, 109.5f}, "the lowest index marks the front");
    ASSERT_NE(list, nullptr);
    // The parentheses matter: they build four copies of the pair {30001, 3}, one per enemy. Braces
    // would not mean a count here.
    EXPECT_EQ(*list, (Rows(4, {30001, 3})));
    // Each pooled model arrives before the next is requested, so arrivals equal requests after
    // every enemy and the callback runs four times. A callback passed to this form must bear being
    // called more than once.
    EXPECT_EQ(calls, 4) << "pooled models: the arrivals catch up after every enemy";
    EXPECT_EQ(presentation->log, (std::vector<std::string>{"hide", "gen"}));
}

TEST_F(EnemyManagerTest, WavesWithoutPositionsOrRoundsPlaceNothingAndAreDoneAtOnce) {
    struct Case {
        const char* what;
        Rows rows;
        std::int32_t round;
        int enemies;
    };
    // Three cases place nobody and must still call back once, or a caller waiting for the wave
    // would hang. An index listed twice is no error: two enemies stand on the same cell.
    for (const Case& c : {Case{"a group without index", {{30001, 3}}, 1, 0},
                          Case{"one index twice", {{30001, 3, 5, 5}}, 1, 2},
                          Case{"round 6", {{30001, 3, 5}}, 6, 0}, Case{"no groups", {}, 1, 0}}) {
        Stage(c.rows);
        calls = 0;
        // A marker value, so the test can see that an empty wave leaves the front where it was.
        manager->furthestEnemyPos = {7.0f, 7.0f, 7.0f};
        manager->SpawnEnemies(root, 1, c.round, count);
        // The root is shared by the cases, so this also shows that each wave clears the one before
        // it.
        EXPECT_EQ(root->ChildCount(), c.enemies) << c.what;
        EXPECT_EQ(calls, c.enemies == 0 ? 1 : c.enemies) << c.what;
        if (c.enemies == 0) {
            ExpectNear(manager->furthestEnemyPos, {7.0f, 7.0f, 7.0f}, c.what);
            EXPECT_TRUE(manager->monsterList->empty()) << c.what;
        } else {
            for (int i = 0; i < root->ChildCount(); ++i)
                ExpectNear(root->GetChild(i)->LocalPosition(), {-4.5f, 1.02f, 9.5f}, c.what);
            ExpectNear(manager->dicPoses.at(5), root->GetChild(1)->Position(), c.what);
        }
    }
}

TEST_F(EnemyManagerTest, TheDoneCallbackFollowsTheArrivalsAndEveryModelCounts) {
    Stage({{30001, 3, 1, 2, 3}});
    // With the models held back, the three requests are out before the first arrival, so the count
    // cannot catch up early.
    pool.hold = true;
    manager->SpawnEnemies(root, 1, 1, count);
    EXPECT_EQ(calls, 0);
    pool.Answer(0);
    // The failed load places nobody but still counts as an answer; otherwise the wave would never
    // be done.
    pool.Answer(1, false);  // a model that could not be had
    EXPECT_EQ(calls, 0);
    pool.Answer(2);
    EXPECT_EQ(calls, 1) << "models that load later: once, after the last";
    EXPECT_EQ(root->ChildCount(), 2);
    // Positions are recorded when a model arrives, not when it is requested, so the failed index 2
    // has none.
    EXPECT_FALSE(manager->dicPoses.contains(2));

    // A monster without a row is reported and counted as an arrival that brought nothing.
    Stage({{30001, 3, 1}, {99999, 3, 2}});
    pool.hold = false;
    calls = 0;
    flow_test::LogCapture log;
    manager->SpawnEnemies(root, 1, 1, count);
    EXPECT_EQ(log.Count("no monster row or model pool for monster 99999"), 1u);
    EXPECT_EQ(root->ChildCount(), 1);
    // Both groups count, the one without a row too, and both are settled at once, so the callback
    // runs twice for a single enemy.
    EXPECT_EQ(calls, 2);
}

TEST_F(EnemyManagerTest, AWaveWhoseRootWentAwayDestroysTheLateModelsAndStillEnds) {
    Stage({{30001, 3, 1, 2}});
    pool.hold = true;
    manager->SpawnEnemies(root, 1, 1, count);
    // The root goes while both requests are open, so the callbacks must check that it still exists
    // before they parent anything to it.
    engine::DestroyImmediate(root->GetGameObject());
    // A Ref turns false once its object is destroyed, so it can be tested afterwards where a raw
    // pointer would dangle.
    engine::Ref<engine::GameObject> late = pool.Answer(0);
    pool.Answer(1);
    // The destruction is deferred, so it takes a frame before the Ref reads as empty.
    Frames(1);
    EXPECT_FALSE(late) << "a late model of a gone root is destroyed";
    EXPECT_EQ(calls, 1) << "the wave ends once every model answered";
}

TEST_F(EnemyManagerTest, DialogsGoToRandomPositionsOfTheirMonstersGroups) {
    // In the dialog text & separates the entries, @ splits the monster from its dialogs and |
    // separates the dialog ids. The text 0 stands for no dialogs.
    const auto parsed = manager->praseDiaLog("30001@101|102&30005@103");
    ASSERT_EQ(parsed.size(), 2u);
    EXPECT_EQ(parsed[0].mId, 30001);
    EXPECT_EQ(parsed[0].mDialogIds, (std::vector<std::int32_t>{101, 102}));
    EXPECT_EQ(parsed[1].mDialogIds, (std::vector<std::int32_t>{103}));
    EXPECT_TRUE(manager->praseDiaLog("0").empty());
    // Positions use & between groups and | between numbers, and parse into the same shape as a
    // stage row's groups.
    EXPECT_EQ(manager->praseMonsterPos("30001|3|1|2|3&30002|3|8"),
              (Rows{{30001, 3, 1, 2, 3}, {30002, 3, 8}}));

    // Monster 30001 has two dialog ids for three positions, while 30005 has one id for its single
    // position.
    Stage({{30001, 3, 1, 2, 3}, {30005, 1, 9}}, "30001@101|102&30005@103");
    // The seed makes the draw repeatable. The checks do not depend on it: they compare the sorted
    // ids of the whole wave, not who holds which.
    engine::Random::InitState(11);
    manager->SpawnEnemies(root, 1, 1, nullptr);
    std::vector<std::int32_t> given;
    int without = 0;
    for (Enemy* e : Enemies()) {
        if (!e->mDialogIds) {
            ++without;
            continue;
        }
        given.insert(given.end(), e->mDialogIds->begin(), e->mDialogIds->end());
    }
    std::sort(given.begin(), given.end());
    EXPECT_EQ(given, (std::vector<std::int32_t>{101, 102, 103}));
    // Two ids can reach at most two of the three positions, so at least one enemy is left without;
    // if both fall on the same enemy, two are.
    EXPECT_GE(without, 1) << "a position that got no id gets none";

    // Round 4 has no dialog column; a tower-climb layer never has dialogs.
    manager->SpawnEnemies(root, 1, 4, nullptr);
    for (Enemy* e : Enemies())
        EXPECT_FALSE(e->mDialogIds);
    // In this mode the groups come from the tower table. The stage row with its dialogs is still
    // loaded, so their absence is due to the mode. The row has Id 1 but layer 2, which shows that
    // the lookup goes by layer.
    ctrl->mGameType = GameCtrl::GameType::Babel;
    Use(DataManager::Instance().babelFbs, dmtest::ListOf<::tower_fb>([](::tower_fb& t) {
            t.Id = 1;
            t.layer = 2;
            t.combat = {{30001, 1, 4}};
        }));
    manager->SpawnEnemies(root, 2, 1, nullptr);
    ASSERT_EQ(Enemies().size(), 1u);
    EXPECT_FALSE(Enemies()[0]->mDialogIds);
    ExpectNear(root->GetChild(0)->LocalPosition(), {-6.0f, 1.02f, 9.5f}, "layer 2's index 4");
}

TEST_F(EnemyManagerTest, TheBossAndTheRecordsOfHeroLikeMonsters) {
    FightTeam* team = MakeTeam(1);
    // The records of hero-like monsters are kept on the team, so an instance has to exist before
    // the wave is spawned.
    FightTeam::instance = team;
    Stage({{30009, 5, 7}, {30005, 2, 3}});
    manager->SpawnEnemies(root, 1, 1, nullptr);
    EXPECT_EQ(manager->monsterBossId, 30009);
    ASSERT_TRUE(manager->monsterBoss);
    EXPECT_EQ(manager->monsterBoss.Get()->slotId, 7);
    // The record is keyed by monster id, not by grid index, and is written at spawn time with
    // IsDead false.
    ASSERT_TRUE(team->EnemeyDeadHeroSoltIdList.contains(30005));
    EXPECT_FALSE(team->EnemeyDeadHeroSoltIdList.contains(30009)) << "only hero-like monsters are kept";
    const EnemeyDeadData& dead = team->EnemeyDeadHeroSoltIdList.at(30005);
    EXPECT_EQ(dead.Level, 2);
    EXPECT_EQ(dead.Breach, 1);
    EXPECT_EQ(dead.SpawnTran.Get(), root);
    EXPECT_FALSE(dead.IsDead);

    // Reporting the death updates the existing record: it sets IsDead and stores the place.
    BattleLinks::Flow().SetEnemyDeadData(30005, {1.0f, 2.0f, 3.0f});
    EXPECT_TRUE(team->EnemeyDeadHeroSoltIdList.at(30005).IsDead);
    ExpectNear(team->EnemeyDeadHeroSoltIdList.at(30005).DeadPos, {1.0f, 2.0f, 3.0f}, "death position");
    ExpectNear(BattleLinks::Flow().furthestEnemyPos(), manager->furthestEnemyPos,
               "the seam reads the spawner");

    // The next wave has no boss.
    Stage({{30001, 1, 2}});
    manager->SpawnEnemies(root, 1, 1, nullptr);
    // The boss id and reference are reset by each such wave; otherwise the recycled boss of the
    // last one would still be taken for the current boss.
    EXPECT_EQ(manager->monsterBossId, 0);
    EXPECT_FALSE(manager->monsterBoss);
}

TEST_F(EnemyManagerTest, ANewWaveRecyclesTheEnemiesAndDestroysTheOtherChildren) {
    Stage({{30001, 3, 1, 2}});
    manager->SpawnEnemies(root, 1, 1, nullptr);
    engine::Ref<engine::GameObject> old = root->GetChild(0)->GetGameObject();
    engine::Ref<engine::GameObject> rock = engine::GameObject::Create("rock");
    // The rock stands for a foreign object under the root. It has no Enemy, so it cannot go back
    // to the pool.
    rock->GetTransform()->SetParent(root, false);

    Stage({{30001, 3, 8}});
    manager->SpawnEnemies(root, 1, 1, nullptr);
    EXPECT_FALSE(rock) << "a child without an enemy is destroyed at once";
    ASSERT_TRUE(old) << "an enemy goes back to the pool";
    // A recycled enemy still exists but must have left the root, or it would be counted with the
    // new wave.
    EXPECT_NE(old->GetTransform()->Parent(), root);
    EXPECT_EQ(root->ChildCount(), 1);
    // The old entries for indices 1 and 2 are dropped, leaving the one for index 8.
    EXPECT_EQ(manager->dicPoses.size(), 1u);
}

TEST_F(EnemyManagerTest, TheScriptsFormUsesTheGivenLevelAndKeepsTheFront) {
    Stage({{30001, 3, 4, 5}});
    manager->furthestEnemyPos = {7.0f, 7.0f, 7.0f};
    // This form takes the row itself and a level. The 9 replaces the 3 of the group, both for the
    // enemies and in the returned list.
    const auto* list = manager->SpawnEnemies(root, DataManager::Instance().GetFbById(101), 1, 9);
    EXPECT_EQ(*list, (Rows{{30001, 9}, {30001, 9}}));
    for (Enemy* e : Enemies())
        EXPECT_EQ(e->level, 9);
    ExpectNear(manager->furthestEnemyPos, {7.0f, 7.0f, 7.0f}, "the scripts' form keeps the front");
    // Unlike the form with a callback, this one does not generate the scene things afterwards.
    EXPECT_EQ(presentation->log, (std::vector<std::string>{"hide"}));
}

TEST_F(EnemyManagerTest, TheOriginalWaveAddsToTheRootAndKeepsTheWaveState) {
    // A boss wave comes first, so there is a boss id and a monster list that the next call could
    // wrongly overwrite.
    Stage({{30009, 2, 3}});
    manager->SpawnEnemies(root, 1, 1, nullptr);
    // The m is not a number and parses as monster 0, which matches no group, so dialog 5 goes to
    // nobody and 7 to one of the two enemies.
    Stage({{30001, 4, 1, 2}}, "m@5&30001@7");
    manager->initMonsterOriginal(root, 1, 1);
    const std::vector<Enemy*> enemies = Enemies();
    ASSERT_EQ(enemies.size(), 3u) << "nothing is cleared";
    EXPECT_EQ(manager->monsterBossId, 30009);
    EXPECT_EQ(*manager->monsterList, (Rows{{30009, 2}}));
    int given = 0;
    // The first child is the boss from the earlier wave, so the loop covers just the two added
    // enemies.
    for (Enemy* e : {enemies[1], enemies[2]}) {
        EXPECT_EQ(e->level, 4);
        if (e->mDialogIds) given += static_cast<int>(e->mDialogIds->size());
    }
    EXPECT_EQ(given, 1) << "the entry of monster 0 is skipped";
    // The front does move with this form, although the boss and the list are kept.
    ExpectNear(manager->furthestEnemyPos, manager->dicPoses.at(1), "index 1 marks the front");
}

TEST_F(EnemyManagerTest, TheStageRowIsByPositionAndByIdInBossBattles) {
    Stages([](::fb& f) { f.Id = 101; }, [](::fb& f) { f.Id = 102; });
    // Outside boss battles the number is a position counted from 1, so stage 2 is the second row,
    // the one with Id 102.
    ASSERT_NE(manager->getTbFb(2), nullptr);
    EXPECT_EQ(manager->getTbFb(2)->Id, 102);
    flow_test::LogCapture log;
    // One past the last row gives null and a log entry, so callers have to check the result.
    EXPECT_EQ(manager->getTbFb(3), nullptr);
    EXPECT_EQ(log.Count("no stage row for stage 3"), 1u);
    // In a boss battle the same function searches by Id. 101 would be far out of range as a
    // position in this table of two rows.
    ctrl->mGameType = GameCtrl::GameType::Boss;
    ASSERT_NE(manager->getTbFb(101), nullptr);
    EXPECT_EQ(manager->getTbFb(101)->Id, 101);
}

TEST_F(EnemyManagerTest, TheFrameSpreadWaveWaitsAFrameBeforeEveryTwentiethPosition) {
    std::vector<std::int32_t> group{30001, 3};
    // Thirty positions behind the monster id and level, so the group has 32 elements and the
    // positions are elements 2 to 31.
    for (std::int32_t i = 1; i <= 30; ++i)
        group.push_back(i);
    Stage({group});
    // This form yields between batches, so it has to run as a coroutine and places nobody until
    // frames are run.
    manager->StartCoroutine(manager->SpawnEnemiesE(root, 1, 1, count));
    std::vector<int> seen;
    for (int frame = 0; frame < 12; ++frame) {
        Frames(1);
        // Records the child count when it changes, so frames in which nothing is placed leave no
        // entry and their exact number does not matter.
        if (root->ChildCount() != (seen.empty() ? 0 : seen.back())) seen.push_back(root->ChildCount());
    }
    // The wait goes by the element's place in the group, counted from 0: elements 2 to 19 are 18
    // enemies, and the wait before element 20 leaves elements 20 to 31, which are 12.
    EXPECT_EQ(seen, (std::vector<int>{18, 30})) << "positions 2 to 19, a frame, then the other 12";
    EXPECT_EQ(calls, 30);
    EXPECT_EQ(presentation->log, (std::vector<std::string>{"hide", "gen"}));
    ExpectNear(manager->furthestEnemyPos, {-10.5f, 1.02f, 109.5f}, "index 1 marks the front");
}

TEST_F(EnemyManagerTest, GarrisonSpawnsHideTheBarriersAndCallBackOnceWithTheLastArrival) {
    engine::Transform* barriers = engine::GameObject::Create("BarrierSpawn")->GetTransform();
    engine::GameObject* barrier = engine::GameObject::Create("barrier");
    barrier->GetTransform()->SetParent(barriers, false);
    ctrl->barrierSpawn = barriers;
    Stages([](::fb& f) {
        f.Id = 900;
        // Three enemies in all, since the last group has no index. Index 20 is listed before 4, so
        // the front has to come from the lowest index and not from the first.
        f.combat1 = {{30001, 1, 20, 4}, {30009, 1, 9}, {30001, 1}};
    });

    // Runs once with late models and once with immediate ones. The garrison form must call back a
    // single time in both, where SpawnEnemies calls back after each immediate arrival.
    for (const bool hold : {true, false}) {
        pool.hold = hold;
        pool.requests.clear();
        calls = 0;
        // The first pass hid the barrier, so it is shown again for the second pass to prove
        // anything.
        barrier->SetActive(true);
        manager->SpawnAtkCityEnemies(root, 900, 6, count);
        EXPECT_FALSE(barrier->ActiveSelf());
        EXPECT_EQ(manager->monsterBossId, 30009);
        if (hold) {
            EXPECT_EQ(calls, 0);
            // Answers from the last request to the first, so the end must depend on how many
            // models have arrived and not on which one. The decrement sits in the condition
            // because the index is unsigned.
            for (std::size_t i = pool.requests.size(); i-- > 0;)
                pool.Answer(i);
        }
        EXPECT_EQ(calls, 1) << "hold " << hold;
        ExpectNear(manager->furthestEnemyPos, manager->dicPoses.at(4), "index 4 marks the front");
        // The level passed in, 6, replaces the 1 written in the groups.
        for (Enemy* e : Enemies())
            EXPECT_EQ(e->level, 6);
    }

    flow_test::LogCapture log;
    manager->SpawnNeutralTownEnemies(root, 900, 4);
    EXPECT_EQ(log.Count("SpawnNeutralTownEnemies curGuan=900 modelLv=4"), 1u);
    // Still three and not six: this form clears the garrison that was standing there, as does the
    // troop-flow form below.
    EXPECT_EQ(root->ChildCount(), 3);
    ExpectNear(manager->furthestEnemyPos, manager->dicPoses.at(4), "index 4 marks the front");

    manager->SpawnTroopFlowEnemies(root, 900, 2);
    EXPECT_EQ(root->ChildCount(), 3);

    // A garrison of nobody is done at once.
    Stages([](::fb& f) { f.Id = 900; });
    calls = 0;
    manager->SpawnAtkCityEnemies(root, 900, 6, count);
    // Without a single request no arrival can trigger the callback, so the spawn has to make the
    // call itself.
    EXPECT_EQ(calls, 1);
}

}  // namespace

namespace {

TEST_F(EnemyManagerTest, TheScriptsSpawnAWaveAndReadItsEnemies) {
    // The environment again: its set-ups now include the ones the flow's start-up registered.
    ZluaMgr::Instance().Init();
    ZluaMgr::Instance().LoadString(units_test::kManagers);
    Stage({{30001, 3, 1, 2}, {30009, 4, 9}});
    // The script fetches the enemy root through the controller, so it has to be set before the
    // chunk runs.
    ctrl->enemySpawn = root;
    const auto result = ZluaMgr::Instance().LuaEnv()->DoString(R"(
        local m = CS.EnemyManager.instance
        local done = 0
        local list = m:SpawnEnemies(CS.GameCtrl.instance:getEnemySpawn(), 1, 1, function() done = done + 1 end)
        local byRow = m:SpawnEnemiesByRow(CS.GameCtrl.instance:getEnemySpawn(), 101, 1, 7)
        -- lists are 0-based
        return tostring(#list) .. "," .. tostring(done) .. "," .. tostring(m.monsterBossId) .. "," ..
               tostring(byRow[0][0]) .. "," .. tostring(m.monsterList[2][1]))",
                                                               "spawn from the scripts");
    // Three list entries, three callbacks since the models are immediate, the boss id, then the
    // first monster of the second wave. The last number is the level of its third entry: 7 from
    // the argument, not 4 from the row.
    EXPECT_EQ(result[0].As<std::string>(), "3,3,30009,30001,7");
    // Two waves of three leave three enemies, as the second call cleared the first wave.
    EXPECT_EQ(root->ChildCount(), 3);
}

}  // namespace

namespace {

TEST_F(EnemyManagerTest, AWallArcherOrSmallSpiderArrivingAfterItsRootIsGoneIsDestroyed) {
    Use(DataManager::Instance().monsterData,
        dmtest::ListOf<::monster>(MonsterRow(300103, "WallArcher", {.type = 2, .hpBase = 100.0f}),
                                  MonsterRow(30020, "SpiderMini", {.hpBase = 10.0f})));
    pool.hold = true;
    engine::Transform* wallRoot = engine::GameObject::Create("WallRoot")->GetTransform();
    // Each call requests two archers, so requests 0 and 1 belong to the wall root and 2 and 3 to
    // the live root. The spider below is request 4.
    manager->CreateWallArcher(wallRoot, {}, {}, 1);
    manager->CreateWallArcher(root, {}, {}, 2);
    ctrl->enemySpawn = root;
    manager->SpawnSpiderMini(30020, {1.0f, 0.0f, 2.0f});
    ASSERT_EQ(pool.requests.size(), 5u);

    engine::DestroyImmediate(wallRoot->GetGameObject());
    // Each archer is judged by the root its own call was given, so losing one root must not affect
    // the archers of another.
    for (std::size_t i : {0u, 1u})
        EXPECT_TRUE(pool.Answer(i)->IsMarkedForDestroy()) << "archer " << i << " of a gone root";
    for (std::size_t i : {2u, 3u, 4u}) {
        engine::GameObject* go = pool.Answer(i);
        EXPECT_FALSE(go->IsMarkedForDestroy()) << "request " << i << " of a live root";
        EXPECT_EQ(go->GetTransform()->Parent(), root);
    }

    manager->SpawnSpiderMini(30020, {});
    // The root is cleared after the request was made, which shows that the spider looks up its
    // parent on arrival.
    ctrl->enemySpawn = engine::Ref<engine::Transform>();
    EXPECT_TRUE(pool.Answer(5)->IsMarkedForDestroy()) << "a spider with no enemy root to stand under";
    // Answers the same request again without an object, so the callback has to test for null
    // before it touches or destroys anything.
    pool.Answer(5, false);  // a failed load is no object to give back
}

// A monster released at a born point: made under the enemy root at the point, at the entry's level
// (0 keeps the level the pooled unit has), and started 0.75 s later unless it has died by then.
TEST_F(EnemyManagerTest, ABornEnemyComesAtItsPointAndStartsUnlessDead) {
    ctrl->enemySpawn = root;
    engine::Transform* point = engine::GameObject::Create("born")->GetTransform();
    point->SetLocalPosition({2.0f, 0.0f, 5.0f});
    // The real start is replaced by a counter, so the delayed call can be observed without running
    // a fight.
    auto* starts = Rw::Patch::Registry::Instance().Find("Enemy", "StartFight");
    int started = 0;
    starts->Set<void(Enemy*, bool)>([&started](Enemy*, bool) { ++started; });
    struct Case {
        const char* what;
        std::int32_t id, lv;
        bool dies;
        int made, level, starts;
    };
    const Case cases[] = {
        {"no monster row", 39999, 5, false, 0, 0, 0},
        {"level 0 keeps the pooled unit's level", 30001, 0, false, 1, 9, 1},
        {"a level replaces it", 30001, 7, false, 1, 7, 1},
        {"dead before its start", 30001, 3, true, 1, 3, 0},
    };
    pool.hold = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Detaches the enemies of earlier cases so that the count of one below refers to this
        // case. They are not destroyed.
        while (root->ChildCount() > 0)
            root->GetChild(0)->SetParent(nullptr, false);
        started = 0;
        pool.requests.clear();
        EnemyBornPoint_EnemyBornModel model;
        model.id = c.id;
        model.lv = c.lv;
        manager->CreateBornEnemy(point, model);
        ASSERT_EQ(pool.requests.size(), static_cast<std::size_t>(c.made));
        // Without a monster row no model is requested, so there is no callback to run and nothing
        // further to check.
        if (c.made == 0) continue;
        // A pooled model that was a level-9 unit before.
        engine::GameObject* go = engine::GameObject::Create(pool.requests[0].name);
        // The leftover level 9 tells the cases apart: an entry level of 0 must leave 9 in place,
        // while 7 must overwrite it.
        FastCasterCacheExtend::FastGetOrAddCaster<Enemy>(go)->level = 9;
        // The callback is called directly, because the test needs to supply its own used object as
        // the model.
        pool.requests[0].callback(go);
        ASSERT_EQ(root->ChildCount(), 1);
        Enemy* e = FastCasterCacheExtend::FastGetCache<Enemy>(go);
        ASSERT_NE(e, nullptr);
        EXPECT_FLOAT_EQ(go->GetTransform()->LocalPosition().x, 2.0f);
        EXPECT_FLOAT_EQ(go->GetTransform()->LocalPosition().z, 5.0f);
        EXPECT_EQ(e->level, c.level);
        // The enemy dies after it arrived but before its start is due, so the check for death has
        // to happen when the delay ends.
        if (c.dies) e->bDead = true;
        // A frame is 0.02 s: 30 frames stay below the 0.75 s delay, and the 10 after them bring
        // the total to 0.8 s.
        Frames(30);  // 0.6 s
        EXPECT_EQ(started, 0) << "not before 0.75 s";
        Frames(10);
        EXPECT_EQ(started, c.starts);
    }
    // The registry outlives the test, and the hook refers to a local counter.
    starts->Clear();
}

}  // namespace

namespace {

// The spawner's four enhancement queries reach "EnhanceDataMgr" with their arguments in order and
// hand its answers back unchanged (through the units' one copy of them).
TEST_F(EnemyManagerTest, TheEnhancementQueriesPassTheirArgumentsAndAnswersThrough) {
    Lua(R"(
        seen = {}
        local function note(text) seen[#seen + 1] = text end
        EnhanceDataMgr = {
            ReadWeaponData = function(id, lv, up) note("read " .. id .. "," .. lv .. "," .. up) return { id = 1 } end,
            GenerateAIWeapon = function(model, lv, n, entry)
                note("ai " .. model .. "," .. lv .. "," .. n .. "," .. entry) return { id = 2 } end,
            GetEnemyWeaponAttribute = function(model, attr, data)
                note("attr " .. model .. "," .. attr .. "," .. tostring(data and data.id)) return 0.25 end,
            GetEnemyNewSkills = function(ids, data)
                note("skills " .. ids[0] .. "," .. ids[1] .. "," .. ids[2] .. "," .. ids[3] .. "," .. tostring(data))
                return { { id = 31, level = 2 }, { id = 32, level = 1 } } end,
        }
    )");
    const lua::LuaRef player = manager->GetEnemyPlayerGodWeaponData(5, 3, "up");
    const lua::LuaRef ai = manager->GetEnemyAIGodWeaponData(1001, "4", 2, "7|8");
    EXPECT_EQ(player.Get("id").As<int>(), 1);
    EXPECT_EQ(ai.Get("id").As<int>(), 2);
    // The table returned by the first query is passed on as the data, so the note ends in its id,
    // 1. The attribute reaches the script as its number, 10.
    EXPECT_FLOAT_EQ(manager->GetEnemyGodWeaponAttrs(1001, AttrEnum::harmReduceProp, player), 0.25f);
    // The argument order changes on the way: 1001, 3, 4 and the last number, 9, are packed into
    // one list, and the weapon data follows it. The empty reference arrives as nil.
    const auto skills = manager->GetEnemyAddSkill(1001, 3, 4, lua::LuaRef(), 9);
    ASSERT_TRUE(skills);
    ASSERT_EQ(skills->size(), 2u);
    EXPECT_EQ((*skills)[0].id, 31);
    EXPECT_EQ((*skills)[0].level, 2);
    EXPECT_EQ((*skills)[1].id, 32);
    std::vector<std::string> seen;
    for (const lua::LuaRef& v : Global("seen").Values())
        seen.push_back(v.As<std::string>());
    EXPECT_EQ(seen, (std::vector<std::string>{"read 5,3,up", "ai 1001,4,2,7|8", "attr 1001,10,1",
                                              "skills 1001,3,4,9,nil"}));
}

}  // namespace

namespace {

// The attacked town's wall: the wall object becomes a wall unit of its stage's monster under the
// enemy root, the root goes 25 beyond it, and with its wall monsters loaded each monster of the
// stage's list stands at its place on the wall as one of the wall's sub-enemies.
TEST_F(EnemyManagerTest, TheTownWallBecomesAUnitWithItsWallMonstersAtTheirPlaces) {
    Use(DataManager::Instance().monsterData, dmtest::ListOf<::monster>(
                                                 [](::monster& m) {
                                                     m.Id = 50001;
                                                     m.model = "Wall";
                                                     m.hpBase = 1000.0f;
                                                 },
                                                 [](::monster& m) {
                                                     m.Id = 501;
                                                     m.model = "WallMan";
                                                     m.type = 2;
                                                     m.hpBase = 100.0f;
                                                 }));
    Stages([](::fb& f) {
        f.Id = 101;
        f.monsterId = 50001;
        // Entries are separated by a semicolon, each a monster id and its place on the wall:
        // monster 501 at places 1 and 5.
        f.attackCityWallweapon = "501-1;501-5";
    });
    ctrl->enemySpawn = root;
    pool.hold = true;
    for (const bool loadWallMonster : {true, false}) {
        SCOPED_TRACE(loadWallMonster ? "with its wall monsters" : "without");
        engine::Transform* city = engine::GameObject::Create("city")->GetTransform();
        engine::GameObject* wall = engine::GameObject::Create("chengqiang01");
        // The spawner is handed the city and has to find the wall among its children. The wall
        // starts inactive so that switching it on can be checked.
        wall->GetTransform()->SetParent(city, false);
        wall->GetTransform()->SetLocalPosition({1.0f, 0.0f, 40.0f});
        wall->SetActive(false);
        // The flag, the positions and the requests are reset, so that what the checks find comes
        // from this pass and not from the one before.
        ctrl->isHavWallApparatus = false;
        manager->dicPoses.clear();
        pool.requests.clear();
        manager->SpawnAtkCityWallEnemies(root, city, 4, 101, loadWallMonster);
        EXPECT_TRUE(wall->ActiveSelf());
        EXPECT_EQ(ctrl->curWallTran.Get(), wall->GetTransform());
        EXPECT_EQ(wall->GetTransform()->Parent(), root);
        // The root takes the wall's position with 25 added to z: 40 + 25 = 65.
        ExpectNear(root->Position(), {1.0f, 0.0f, 65.0f}, "the root 25 beyond the wall");
        // The wall becomes a child of a root that is moved as well, so its world position has to
        // be preserved through both steps.
        ExpectNear(wall->GetTransform()->Position(), {1.0f, 0.0f, 40.0f}, "the wall stays where it was");
        Enemy* unit = FastCasterCacheExtend::FastGetCache<Enemy>(wall);
        ASSERT_NE(unit, nullptr);
        EXPECT_TRUE(unit->IsWall());
        EXPECT_EQ(unit->level, 4);
        ASSERT_EQ(pool.requests.size(), loadWallMonster ? 2u : 0u);
        EXPECT_EQ(ctrl->isHavWallApparatus, loadWallMonster);
        if (!loadWallMonster) {
            EXPECT_TRUE(unit->SubEnemy.empty());
            continue;
        }
        // Places 1 and 5, relative to the root. With the root at z 65, -26 puts the monsters at
        // world z 39, one unit from the wall at 40.
        const engine::Vector3 places[] = {{-14.5f, 7.0f, -26.0f}, {12.0f, 7.0f, -26.0f}};
        for (std::size_t i : {0u, 1u}) {
            engine::GameObject* go = pool.Answer(i);
            EXPECT_EQ(go->GetTransform()->Parent(), root);
            ExpectNear(go->GetTransform()->LocalPosition(), places[i], "wall monster " + std::to_string(i));
        }
        // The wall monsters join the wall's list when their models arrive, and they take the
        // wall's level, 4.
        ASSERT_EQ(unit->SubEnemy.size(), 2u);
        EXPECT_TRUE(unit->SubEnemy[0].Get()->IsWallUpMonster());
        EXPECT_EQ(unit->SubEnemy[1].Get()->level, 4);
        // Their positions are stored under the place numbers from the stage text, 1 and 5, and not
        // under their order in the list.
        EXPECT_TRUE(manager->dicPoses.count(1) && manager->dicPoses.count(5));
    }
}

}  // namespace
