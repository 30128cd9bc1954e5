// The test run's set-up over the config tables: the battle constants, the default team from the
// first level row and the new-player constants, the enemy side of a session spawned at its
// indices, and the stored team read back or replaced by the default one.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "assets/pool_manager.h"
#include "battle/flow/enemy_manager.h"
#include "battle/flow/stored_team_text.h"
#include "battle/flow/tests/flow_fixture.h"
#include "battle/flow/tests/test_helpers.h"
#include "battle/units/enemy.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "config/generated/records/monster.h"
#include "config/tests/data_manager_fixture.h"
#include "platform/io/player_prefs.h"
#include "simulation/game_run_team_config.h"
#include "simulation/test_run_game.h"
#include "simulation/test_run_startup.h"
#include "simulation/test_run_team.h"

namespace {

using Rows = std::vector<std::unique_ptr<gamerunroleinfo>>;

// {slotId, soldierId, soldierLv, teamType, session}
std::unique_ptr<GameRunTeamConfig> SetupConfig(std::initializer_list<std::array<std::int32_t, 5>> rows) {
    // Builds a config from short rows. Star level and loop count are fixed at 1 because the tests
    // using this helper check neither.
    auto list = std::make_shared<Rows>();
    for (const auto& r : rows) {
        auto row = std::make_unique<gamerunroleinfo>();
        row->slotId = r[0];
        row->soldierId = r[1];
        row->soldierLv = r[2];
        row->soldierStarLv = 1;
        row->teamType = r[3];
        row->session = r[4];
        row->loopcounttime = 1;
        list->push_back(std::move(row));
    }
    auto config = std::make_unique<GameRunTeamConfig>();
    config->Init(std::move(list));
    return config;
}

class TestRunSetupTest : public flow_test::FlowFixture {
protected:
    // Controller and formation are registered before Startup() runs. The formation gets 49 slots,
    // the size that the default team and the trimming of old teams are checked against.
    TestRunSetupTest() {
        ctrl = MakeCtrl();
        GameCtrl::instance = ctrl;
        ctrl->mGameType = GameCtrl::GameType::PVE;
        team = MakeTeam(49);
        FightTeam::instance = team;
        TestRunStartup::Startup();
    }
    // Undoes what outlives a test: the start-up's registrations, the two managers that only the
    // spawn test creates, and the stored team, which would otherwise be read back by a later test.
    ~TestRunSetupTest() override {
        TestRunStartup::Reset();
        EnemyManager::instance = nullptr;
        PoolManager::Instance = nullptr;
        engine::PlayerPrefs::DeleteKey(std::string(FightTeam::kStoredTeamKey));
    }
    // Looks the flow up on every call instead of keeping a reference. Both pointers are
    // dereferenced unchecked, so it needs a flow that has its team.
    TestRunTeam& Run() { return *TestRunGame::Current()->Team(); }

    GameCtrl* ctrl = nullptr;
    FightTeam* team = nullptr;
};

TEST_F(TestRunSetupTest, TheBattleConstantsAreReadByNameAndANonNumberKeepsItsField) {
    // The values are text, as in the table, and no two are equal, so a value that lands in the
    // wrong field shows. That matters for names one character apart: bossfb_attAdd1 fills
    // bossAtkAddLow with 0.25, bossfb_attAdd fills bossAtkAdd with 1.5.
    Constants({{"Advertising_fb", "12"},
               {"Advertising_cd1", "30"},
               {"Advertising_cd2", "45"},
               {"bossfb_attAdd1", "0.25"},
               {"bossfb_attAdd", "1.5"},
               {"bossfb_level", "7"},
               {"bossfb_hpAdd", "two"},
               {"bossfb_defAdd", "0.75"},
               {"bossAttAdd", "2.5"},
               {"sege_enemy_up", "0.125"},
               {"sege_enemy_up_constanct_value", "3"}});
    // Set before the read, because "two" must leave whatever was there; a parser that falls back
    // to 0 would turn 9 into 0.
    team->bossHpAdd = 9.0f;
    flow_test::LogCapture log;
    Run().initNode();
    EXPECT_EQ(team->chapingOpenGuan, 12);
    EXPECT_EQ(team->chapingInitCD, 30);
    EXPECT_EQ(team->chapingCD, 45);
    EXPECT_FLOAT_EQ(team->bossAtkAddLow, 0.25f);
    EXPECT_FLOAT_EQ(team->bossAtkAdd, 1.5f);
    EXPECT_EQ(team->bossAtkLevel, 7);
    EXPECT_FLOAT_EQ(team->bossHpAdd, 9.0f) << "\"two\" is no number: the field stays";
    EXPECT_FLOAT_EQ(team->bossDefAdd, 0.75f);
    EXPECT_FLOAT_EQ(team->bossAtkAddRate, 2.5f);
    EXPECT_FLOAT_EQ(team->sege_enemy_up, 0.125f);
    EXPECT_FLOAT_EQ(team->sege_enemy_up_constanct_value, 3.0f);
    // The bad value is reported once by its constant's name, and the checks above show that it
    // does not stop the other constants from being read.
    EXPECT_EQ(log.Count("bossfb_hpAdd"), 1u);
}

TEST_F(TestRunSetupTest, TheDefaultTeamOpensTheFirstLevelsSeatsAndPlacesTheNewPlayersHero) {
    // Seats 1 to 3 are open and the hero belongs on 2. Slot 2 gets status 2 with hero 1001 at
    // level 1, slots 1 and 3 are open but empty with status 3, and slots 4 to 49 stay at status 1.
    Seats({1, 2, 3});
    Constants({{"newPlayer_heroPosition", "2"}, {"newPlayer_heroId", "1001"}});
    Run().initDefaultTeamData();
    const std::vector<FightTeam::SlotData>& slots = team->defaultTeamData;
    ASSERT_EQ(slots.size(), 49u);
    const struct {
        std::int32_t id, status, soldier, level;
    } expected[] = {{1, 3, 0, 0}, {2, 2, 1001, 1}, {3, 3, 0, 0}, {4, 1, 0, 0}, {49, 1, 0, 0}};
    for (const auto& e : expected) {
        // Slot ids count from 1 while the vector counts from 0, so id 49 is the last element.
        const FightTeam::SlotData& s = slots[static_cast<std::size_t>(e.id - 1)];
        EXPECT_EQ(s.id, e.id);
        EXPECT_EQ(s.status, e.status) << e.id;
        EXPECT_EQ(s.soldierId(), e.soldier) << e.id;
        EXPECT_EQ(s.soldierLv(), e.level) << e.id;
        // An empty slot has level 0 but still star level 1, so the star level cannot be used to
        // tell whether a hero is there.
        EXPECT_EQ(s.soldierStarLv(), 1) << e.id;
    }
}

TEST_F(TestRunSetupTest, ASessionsEnemiesSpawnAtTheirIndicesWhateverTheRound) {
    PoolManager::Instance = engine::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    flow_test::HeldPool pool;
    EnemyManager* enemies = engine::GameObject::Create("EnemyManager")->AddComponent<EnemyManager>();
    // Both monster ids named in the session rows need a record here, as the spawn builds its
    // enemies from them.
    Use(DataManager::Instance().monsterData,
        dmtest::ListOf<::monster>(units_test::MonsterRow(30001, "Pike", {.type = 2, .hpBase = 100.0f}),
                                  units_test::MonsterRow(30002, "Bow", {.type = 2, .hpBase = 100.0f})));
    Run().SetGameRunTeamConfig(SetupConfig({
        {4, 30001, 1, 2, 1},  // session 1: not this stage's
        {9, 30002, 2, 2, 2},  // session 2's enemies, in table order
        {3, 30001, 3, 2, 2},
        {5, 1001, 1, 1, 2},  // an own row
    }));
    engine::Transform* root = engine::GameObject::Create("EnemySpawn")->GetTransform();
    // Stage 2 in round 1. If the round picked the session, session 1's single row would spawn one
    // enemy at index 4 instead of the two expected here.
    enemies->SpawnEnemiesRun(root, 2, 1);
    ASSERT_EQ(root->ChildCount(), 2);
    // Children stand in table order, not sorted by index: the row for 9 comes before the row for
    // 3.
    const std::int32_t indices[] = {9, 3};
    for (int i = 0; i < 2; ++i) {
        engine::Transform* tr = root->GetChild(i);
        // Two spaces are compared: the child's local position is the grid cell's, while dicPoses
        // holds the world position under the same index.
        EXPECT_EQ(tr->LocalPosition(), enemies->GridLocalPosition(indices[i])) << indices[i];
        EXPECT_EQ(enemies->dicPoses.at(indices[i]), tr->Position()) << indices[i];
    }
    // The first child comes from the row {9, 30002, 2, 2, 2}, so the level 2 checked below is that
    // row's soldierLv.
    Enemy* first = FastCasterCacheExtend::FastGetCache<Enemy>(root->GetChild(0)->GetGameObject());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->level, 2);
    EXPECT_EQ(enemies->furthestEnemyPos, enemies->dicPoses.at(3)) << "the smallest index";
}

TEST_F(TestRunSetupTest, TheStoredTeamOrTheDefaultAndOldTeamsTrimmedTo49) {
    Seats({1});
    Constants({{"newPlayer_heroPosition", "1"}, {"newPlayer_heroId", "1001"}});
    Run().initDefaultTeamData();
    // Without the stored key: the default team.
    engine::PlayerPrefs::DeleteKey(std::string(FightTeam::kStoredTeamKey));
    // With no key present the team is a full copy of the default, so initDefaultTeamData() has to
    // run first or there would be nothing to fall back on.
    Run().getLocalTeamData();
    EXPECT_EQ(team->teamData, team->defaultTeamData);
    // With it: the stored slots.
    std::vector<FightTeam::SlotData> stored(3);
    // Ids 7, 8 and 9 in three slots cannot be confused with the default team, which has 49 slots
    // starting at id 1.
    for (std::size_t i = 0; i < stored.size(); ++i) {
        stored[i].id = static_cast<std::int32_t>(i + 7);
        stored[i].SetsoldierId(121);
    }
    engine::PlayerPrefs::SetString(std::string(FightTeam::kStoredTeamKey), StoredTeamText(stored));
    Run().getLocalTeamData();
    // The stored team is taken at its own length and not filled up to 49.
    ASSERT_EQ(team->teamData.size(), 3u);
    EXPECT_EQ(team->teamData[0].id, 7);
    EXPECT_EQ(team->teamData[2].soldierId(), 121);
    // An old team of more slots than the formation has loses the surplus from the end.
    team->teamData.assign(52, FightTeam::SlotData{});
    // The two marks sit on either side of the cut: index 48 is the last slot kept and index 49 the
    // first one dropped. Of 52 slots three go, and id 49 must end up last.
    team->teamData[48].id = 49;
    team->teamData[49].id = 50;
    Run().adapterOldData();
    ASSERT_EQ(team->teamData.size(), 49u);
    EXPECT_EQ(team->teamData.back().id, 49);
}

TEST_F(TestRunSetupTest, ASessionSetUpAfterTheFormationIsGoneTouchesNothing) {
    Seats({1});
    Constants({{"newPlayer_heroPosition", "1"}, {"newPlayer_heroId", "1001"}, {"Advertising_fb", "12"}});
    const std::shared_ptr<TestRunGame> flow = TestRunGame::Current();
    flow->InitFightGame(1);
    // Proves that the first set-up really reached the formation. Otherwise the calls after the
    // destruction could do nothing simply because the constants were never found.
    ASSERT_EQ(team->chapingOpenGuan, 12);
    // The formation goes with the scene while the controller stays; the flow the repeat loop and
    // the scripts hold sets up its next session on nothing.
    engine::Object::DestroyImmediate(team->GetGameObject());
    // The fixture's raw pointer now refers to a destroyed component; clearing it keeps anything
    // from following it.
    team = nullptr;
    // The flow is not rebuilt when the formation goes, so the holder's old pointer and a new
    // lookup mean the same object.
    EXPECT_EQ(TestRunGame::Current(), flow);
    flow->ResetTeam(2);
    flow->InitFightGame(2);
    flow->Team()->getLocalTeamData();
    flow->Team()->adapterOldData();
    // The four calls return nothing to compare; getting here without a crash is the main result.
    // The check adds that none of them brought a formation back.
    EXPECT_EQ(FightTeam::Instance(), nullptr);
}

}  // namespace
