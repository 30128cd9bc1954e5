// The boss stage and tower-climb entries: the boss on its row's scene (spawn where the scene has it,
// the team 40 before it, the drop set emptied or made), a missing row, and a layer's gaps with
// their defaults, or no layer row at all.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "battle/flow/tests/mode_fixture.h"
#include "config/generated/records/tower_fb.h"
#include "config/tests/data_manager_fixture.h"
#include "foundation/patch/patch_hook.h"

namespace {

using flow_test::kModeObjects;
using flow_test::ModeFixture;
using GT = GameCtrl::GameType;

// Adds the cleanup of the tower table and a look-up in the recorded interface calls to the shared
// mode fixture.
class ModeBossBabelTest : public ModeFixture {
protected:
    // The base destructor resets fbData but not babelFbs, and DataManager is a singleton, so the
    // rows these tests bind are dropped here.
    ~ModeBossBabelTest() override { DataManager::Instance().babelFbs = nullptr; }
    static bool Called(const std::string& call) { return Has(BattleLinks::UIControls().Calls(), call); }
};

TEST_F(ModeBossBabelTest, TheBossStageEntersOnItsRowsScene) {
    FbRows({{501, "Boss_1", 3}});
    WriteScene("Boss_1", kModeObjects);
    // The set must end up present and empty from either start: one holding index 4 has to be
    // emptied, a null one has to be created.
    for (const bool dropsBefore : {true, false}) {
        SCOPED_TRACE(dropsBefore ? "a drop set with an index" : "no drop set");
        ctrl->SetGameType(GT::PVE, 1);
        // The wait below ends when this becomes 501. Without the reset, the second pass would find
        // the first pass's value and check before its own scene had loaded.
        ctrl->reportGuanId = 0;
        team->bAddBossAtk = true;
        team->bossDropItemIndexs =
            dropsBefore ? std::make_unique<std::set<std::int32_t>>(std::set<std::int32_t>{4}) : nullptr;
        ctrl->EnterBossFight(501, nullptr);
        // Checked before any frame runs: the mode, the page and the attack flag change within the
        // call itself, while the positions have to wait for the scene.
        EXPECT_EQ(ctrl->gameType(), GT::Boss);
        EXPECT_EQ(ctrl->gameTypePage, 1);
        EXPECT_EQ(ctrl->lastGameType, GT::PVE);
        EXPECT_FALSE(team->bAddBossAtk);
        ASSERT_TRUE(RunUntil([this] { return ctrl->reportGuanId == 501; }));
        EXPECT_FLOAT_EQ(ctrl->enemySpawn->Position().z, 3.0f) << "where the scene has it";
        // The spawn's z of 3 less 40 gives -37.
        EXPECT_FLOAT_EQ(ctrl->teamInitPos.z, -37.0f);
        ASSERT_NE(team->bossDropItemIndexs, nullptr);
        EXPECT_TRUE(team->bossDropItemIndexs->empty());
    }
}

// The refusal has to come before the mode switch, so the game type is still PVE, and the loading
// window is closed so that it does not stay up over a stage that never loads.
TEST_F(ModeBossBabelTest, ABossStageWithoutARowIsNotEntered) {
    ctrl->SetGameType(GT::PVE, 1);
    ctrl->EnterBossFight(999, nullptr);
    EXPECT_EQ(ctrl->gameType(), GT::PVE);
    EXPECT_TRUE(Called("SceneLoadWindow.CloseView"));
    EXPECT_EQ(log.Count("EnterBossFight: no stage row 999"), 1u);
}

TEST_F(ModeBossBabelTest, ALayersGapsPlaceBothSidesAndZeroGapsTakeTheirDefaults) {
    struct Case {
        std::int32_t layer, enemyGap, bothGap;
        float spawnZ, teamZ;
    };
    // The spawn stands at enemyGap and the team bothGap before it. Layer 1 has zeros, so 25 and 30
    // apply: 25 - 30 = -5. Layer 2 gives 12 - 8 = 4. Layer 3 gives 1 - 1 = 0, which shows that a
    // gap of 1 is used as it is and only zero takes the default.
    const Case cases[] = {{1, 0, 0, 25.0f, -5.0f}, {2, 12, 8, 12.0f, 4.0f}, {3, 1, 1, 1.0f, 0.0f}};
    Use(DataManager::Instance().babelFbs,
        dmtest::ListOf<::tower_fb>([](::tower_fb& t) { t.Id = 1, t.layer = 1, t.sceneName = "Babel_1"; },
                                   [](::tower_fb& t) {
                                       t.Id = 2, t.layer = 2, t.sceneName = "Babel_1", t.enemyGap = 12,
                                       t.bothGap = 8;
                                   },
                                   [](::tower_fb& t) {
                                       t.Id = 3, t.layer = 3, t.sceneName = "Babel_1", t.enemyGap = 1,
                                       t.bothGap = 1;
                                   }));
    WriteScene("Babel_1", kModeObjects);
    for (const Case& c : cases) {
        SCOPED_TRACE("layer " + std::to_string(c.layer));
        ctrl->SetGameType(GT::PVE, 1);
        // Cleared so that the wait below sees this layer's spawn and not the one the previous
        // layer left.
        ctrl->enemySpawn = nullptr;
        ctrl->EnterBabelFight(c.layer, nullptr);
        EXPECT_EQ(ctrl->gameType(), GT::Babel);
        EXPECT_TRUE(Called("BattleArrayWindow.IsShowArrayView 0"));
        ASSERT_TRUE(RunUntil([this] { return static_cast<bool>(ctrl->enemySpawn); }));
        // The scene file has the spawn at x 0, so 1.9 comes from the entry and is the same for
        // every layer.
        EXPECT_FLOAT_EQ(ctrl->enemySpawn->Position().x, 1.9f);
        EXPECT_FLOAT_EQ(ctrl->enemySpawn->Position().z, c.spawnZ);
        EXPECT_FLOAT_EQ(ctrl->teamInitPos.z, c.teamZ);
        EXPECT_EQ(ctrl->reportGuanId, 0);
    }
}

// The only row is layer 1, so looking up 7 finds nothing. The caller still gets its callback, once
// and within the call, while the mode and the array view stay untouched.
TEST_F(ModeBossBabelTest, ALayerWithoutARowOnlyCallsBack) {
    Use(DataManager::Instance().babelFbs,
        dmtest::ListOf<::tower_fb>([](::tower_fb& t) { t.Id = 1, t.layer = 1; }));
    ctrl->SetGameType(GT::PVE, 1);
    int called = 0;
    ctrl->EnterBabelFight(7, [&called] { ++called; });
    EXPECT_EQ(called, 1);
    EXPECT_EQ(ctrl->gameType(), GT::PVE);
    EXPECT_FALSE(Called("BattleArrayWindow.IsShowArrayView 0"));
}

// The spawner may report more than once; the entry's spawn step acts on the first report only: the
// tower layer tells the skill icons and then its scene, the boss stage its scene, and each calls
// back 0.4 s after that step.
TEST_F(ModeBossBabelTest, TheSpawnStepActsOnceAndCallsBackFourTenthsLater) {
    // Holds the callback the entry hands to the spawner. The hooks store it without running it, so
    // the test decides when, and how often, the spawner reports.
    std::function<void()> step;
    auto& registry = Rw::Patch::Registry::Instance();
    Rw::Patch::SlotBase* layer = registry.Find("EnemyManager", "SpawnBabelEnemies");
    Rw::Patch::SlotBase* waves = registry.Find("EnemyManager", "SpawnEnemies", 0);
    layer->Set<void(EnemyManager*, engine::Transform*, std::int32_t, std::function<void()>)>(
        [&step](EnemyManager*, engine::Transform*, std::int32_t, std::function<void()> cb) {
            step = std::move(cb);
        });
    waves->Set<EnemyManager::WaveRows*(EnemyManager*, engine::Transform*, std::int32_t, std::int32_t,
                                       std::function<void()>)>(
        [&step](EnemyManager*, engine::Transform*, std::int32_t, std::int32_t,
                std::function<void()> cb) -> EnemyManager::WaveRows* {
            step = std::move(cb);
            return nullptr;
        });
    FbRows({{501, "Boss_1", 3}});
    WriteScene("Boss_1", kModeObjects);
    struct Case {
        const char* name;
        std::function<void(std::function<void()>)> enter;
        const char* fired;
    };
    const Case cases[] = {
        {"a tower layer", [this](std::function<void()> cb) { ctrl->CreateBabelEnemies(6, std::move(cb)); },
         "UpdateHeroSkillIcon|BabelFightSceneLoaded"},
        {"the boss stage", [this](std::function<void()> cb) { ctrl->EnterBossFight(501, std::move(cb)); },
         "BossSceneLoaded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied so that the wait below ends on this case's callback and not on the one from the
        // case before.
        step = nullptr;
        int called = 0;
        c.enter([&called] { ++called; });
        ASSERT_TRUE(RunUntil([&step] { return static_cast<bool>(step); }));
        // A copy, so both reports run the same callable even if a hook assigns step again
        // meanwhile.
        const std::function<void()> report = step;
        // Drops whatever the entry fired on its way, leaving only what the reports cause.
        ClearFired();
        report();
        report();
        EXPECT_EQ(Fired(), c.fired);
        // 18 frames stay short of the 0.4 s and 4 more go past it. A second report that was acted
        // on would show twice: as repeated names in Fired and as a called count of 2.
        Frames(18);
        EXPECT_EQ(called, 0);
        Frames(4);
        EXPECT_EQ(called, 1);
    }
    // Both hooks refer to the local step, so they have to be gone before it is.
    layer->Clear();
    waves->Clear();
}

}  // namespace
