// The tower-defence manager on the flow's battle fixture: the start's resets and its 1 s scene
// timer, the map build (spawners, homes, ordered points), the tables and card levels, the quit
// and the memory routine in a real Lua VM.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "assets/pool_manager_links.h"
#include "config/generated/records/TDLimited.h"
#include "config/generated/records/TDSynthesis.h"
#include "foundation/mono/coroutine_manager.h"
#include "foundation/mono/rw_single_mono.h"
#include "foundation/patch/patch_hook.h"
#include "modes/tower/td_map_config.h"
#include "modes/tower/tests/tower_fixture.h"
#include "modes/tower/tower_defense_manager.h"
#include "modes/tower/tower_hero.h"
#include "platform/base/layer_mask.h"
#include "platform/core/time.h"
#include "platform/resource/resources.h"
#include "script/script_links.h"
#include "util/game_entry.h"
#include "util/ui_widget.h"

namespace {

using TDM = TowerDefenseManager;

// 3 born nodes to one end node, 3 obstruct and 5 area nodes; the area nodes 205 and 206 have
// keys 0.5 apart (x 0.5 and 0 on one row), listed in the order that truncation would keep.
constexpr const char* kMap = R"({
  "Borns": [{"nodeId": 101, "nodePosition": [-4, 30], "endNodeId": 900},
            {"nodeId": 102, "nodePosition": [0, 30], "endNodeId": 900},
            {"nodeId": 103, "nodePosition": [4, 30], "endNodeId": 900}],
  "Obstructs": [{"nodeId": 301, "nodePosition": [0, 20]}, {"nodeId": 302, "nodePosition": [-2, 10]},
                {"nodeId": 303, "nodePosition": [2, 10]}],
  "Areas": [{"nodeId": 201, "nodePosition": [3, 15]}, {"nodeId": 202, "nodePosition": [-3, 15]},
            {"nodeId": 203, "nodePosition": [3, 5]}, {"nodeId": 205, "nodePosition": [0.5, 2]},
            {"nodeId": 206, "nodePosition": [0, 2]}],
  "EndPoints": [{"nodeId": 900, "nodePosition": [0, -2]}]})";

// Plays the part of a running merge: it sets the flag after half a second unless it is stopped
// first. The pointer is taken by value, so the coroutine keeps its own copy across the wait.
engine::Coroutine PutBackLater(std::shared_ptr<bool> done) {
    auto wait = engine::WaitForSeconds(0.5f);
    co_await wait;
    *done = true;
}

// Runs the manager against a small map held in the file. The manager's state, the script links,
// the patch registry and the time scale are shared by the whole process, so the fixture puts them
// back after each test.
class TowerDefenseManagerTest : public tower_test::TowerFixture {
protected:
    TowerDefenseManagerTest() {
        TDM::ResetState();
        InstallScriptLinks(ZluaMgr::Instance());
    }
    // Some tests set hooks directly in the registry, with no object that would take them out
    // again, and one stops the time scale; left alone, both would reach the next test.
    ~TowerDefenseManagerTest() override {
        TDM::ResetState();
        UninstallScriptLinks();
        Rw::Patch::Registry::Instance().ClearAll();
        engine::Time::SetTimeScale(1.0f);
    }

    // Reads the map anew on each call and hands it to the caller. EXPECT is used because a gtest
    // ASSERT cannot stand in a function that returns a value.
    std::unique_ptr<TDefenseMapConfig> Map() {
        std::string error;
        auto map = TDefenseMapConfig::Read(kMap, "demo.asset", error);
        EXPECT_TRUE(map) << error;
        return map;
    }
    flow_test::LogCapture errors;
    engine::GameObject* Template(const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<UIWidget>();
        return go;
    }
    // Does by hand what a loaded map would lead to. home_hp is set before BuildHomes because the
    // homes take their hp from it.
    void Build() {
        auto map = Map();
        TDM::home_hp = 3;
        TDM::BuildSpawners(*map);
        TDM::BuildHomes(*map, Template("type_shuijing"));
        TDM::BuildPoints(*map, Template("tower"));
    }
};

TEST_F(TowerDefenseManagerTest, StartPlayResetsTheBattleAndEntersTheSceneAfterOneSecond) {
    // Each value differs from its reset value, so a field that StartPlay forgets shows up below.
    TDM::curr_spawn_fail = 4;
    TDM::curr_seq_kill = {1, 2};
    TDM::dic_card_id[555] = 7;
    TDM::time_total = 9.0f;
    TDM::touch_state = TDM::TouchState::Drag;
    TDM::damage_wave = 12.0f;
    TDM::damage_total = 40.0f;
    Build();
    // A plain pointer to a point that towers owns; it must not survive into the next battle.
    TDM::tp_select = TDM::towers[0].get();
    ctrl->SetGameType(GameCtrl::GameType::PVE, 1);
    // A merge of the previous battle still putting its hero back.
    auto merged = std::make_shared<bool>(false);
    TDM::coroutine_merge = Rw::Mono::CoroutineManager::GetInstance()->StartCoroutine(PutBackLater(merged));
    ASSERT_TRUE(TDM::coroutine_merge.IsRunning());
    // The touch rays' layer, named by the project's settings.
    int towerLayer = 8;
    // Looks for the first unnamed layer from 8 up, so that no name already in use is overwritten.
    while (!engine::LayerMask::LayerToName(towerLayer).empty())
        ++towerLayer;
    engine::LayerMask::SetLayerName(towerLayer, "Tower");

    TDM::StartPlay({{101}, {102}}, "TD_none", "demo", 3, 5, "");
    // The old merge is stopped at once, not only when the new scene is entered.
    EXPECT_FALSE(TDM::coroutine_merge.IsRunning());
    EXPECT_EQ(TDM::curr_seq, 3);
    EXPECT_EQ(TDM::home_hp, 5);
    EXPECT_EQ(TDM::curr_spawn_fail, 0);
    EXPECT_TRUE(TDM::curr_seq_kill.empty());
    EXPECT_EQ(TDM::time_total, 0.0f);
    // The cards come from the given team, each at level 1, and 555 from the previous battle is
    // gone; its level then reads 0.
    EXPECT_EQ(TDM::dic_card_id, (std::map<std::int32_t, std::int32_t>{{101, 1}, {102, 1}}));
    EXPECT_EQ(TDM::touch_state, TDM::TouchState::Idle);
    EXPECT_EQ(TDM::tp_select, nullptr);
    EXPECT_EQ(TDM::damage_wave, 0.0f);
    EXPECT_EQ(TDM::damage_total, 0.0f);
    EXPECT_EQ(TDM::GetCardLevel(555), 0);
    RunUntil(engine::Time::GetTime() + 0.9f);
    EXPECT_EQ(ctrl->gameType(), GameCtrl::GameType::PVE);
    // The routine's half second has passed by now, so a flag still false means that it was stopped
    // and not just late.
    EXPECT_FALSE(*merged);
    RunUntil(engine::Time::GetTime() + 0.2f);
    EXPECT_EQ(ctrl->gameType(), GameCtrl::GameType::TowerDefense);
    // Layer_Tower is a bit mask, not a layer number: layer 8 would give 256.
    EXPECT_EQ(TDM::Layer_Tower, 1 << towerLayer);
    engine::LayerMask::SetLayerName(towerLayer, "");
}

TEST_F(TowerDefenseManagerTest, TheMapGivesSpawnersHomesAndPointsInKeyOrder) {
    Build();
    ASSERT_EQ(TDM::spawners.size(), 3u);
    // The map's two numbers are x and z, with y at 0: [4, 30] becomes (4, 0, 30). Spawners keep
    // the order of the list, so number 2 is node 103.
    EXPECT_EQ(TDM::spawners[2]->start_point, (engine::Vector3{4, 0, 30}));
    EXPECT_EQ(TDM::spawners[2]->end_point, (engine::Vector3{0, 0, -2}));
    // Three born nodes lead to end node 900, but it gets only one home.
    ASSERT_EQ(TDM::endpoints.size(), 1u);
    EXPECT_EQ(TDM::endpoints[0]->hp, 3);
    EXPECT_EQ(TDM::endpoints[0]->gameObject->GetTransform()->Position(), (engine::Vector3{0, 0.07f, -2}));
    // Obstruct and area nodes both become points: 3 + 5.
    ASSERT_EQ(TDM::towers.size(), 8u);
    // The keys of the other nodes: 203 has 3 + 500 = 503, 302 has 998, 303 has 1002, 202 has 1497,
    // 201 has 1503 and 301 has 2000.
    std::vector<std::int32_t> ids;
    for (std::size_t i = 0; i < TDM::towers.size(); ++i) {
        EXPECT_EQ(TDM::towers[i]->index, static_cast<std::int32_t>(i));
        ids.push_back(TDM::towers[i]->nodeId);
    }
    // x + 100 z ascending; 206 (key 200) before 205 (key 200.5) although listed after it.
    EXPECT_EQ(ids, (std::vector<std::int32_t>{206, 205, 203, 302, 303, 202, 201, 301}));
    // Every point starts out free.
    EXPECT_EQ(TDM::tp_empty, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    // Built again, the numbering is the same.
    Build();
    for (std::size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(TDM::towers[i]->nodeId, ids[i]);
    // A template that did not load keeps the points; before any points were built it is said.
    TDM::BuildPoints(*Map(), nullptr);
    EXPECT_EQ(TDM::towers.size(), 8u);
    EXPECT_EQ(errors.Count("point template"), 0u);
    // With the old points gone, the same missing template now has to be reported.
    TDM::ResetState();
    TDM::BuildPoints(*Map(), nullptr);
    EXPECT_TRUE(TDM::towers.empty());
    EXPECT_TRUE(TDM::tp_empty.empty());
    EXPECT_EQ(
        errors.Count("the point template Assets/Art/Art_Towerdefense/Prefabs/tower.prefab did not load"), 1u);
}

TEST_F(TowerDefenseManagerTest, TheTablesKeyRowsByLevelAndType) {
    TDSynthesisSerialize synthesis;
    for (int type : {1, 2})
        for (int level = 1; level <= 5; ++level) {
            auto row = std::make_unique<TDSynthesis>();
            // The id spells out type and level, so 204 below can only be the row of type 2 and
            // level 4.
            row->id = type * 100 + level;
            row->type = type;
            row->level = level;
            synthesis.mTDSynthesiss.push_back(std::move(row));
        }
    TDLimitedSerialize limited;
    limited.mTDLimiteds.push_back(std::make_unique<TDLimited>());
    limited.mTDLimiteds.back()->id = 3;
    TDM::LoadTables(&synthesis, &limited);
    // The highest level, not the number of rows, which is ten.
    EXPECT_EQ(TDM::Max_Level_Merge, 5);
    EXPECT_EQ(TDM::GetAttr(4)->id, 104);
    EXPECT_EQ(TDM::GetAttr2(4)->id, 204);
    // Level 6 is one past the table and gives null.
    EXPECT_EQ(TDM::GetAttr(6), nullptr);
    TDM::dic_card_id = {{101, 1}};
    // Card 101 has level 1, and card rows have type 2, so the key is 2 * 10 + 1.
    EXPECT_EQ(TDM::GetCardAttr(101)->id, 201);  // key 21
    EXPECT_EQ(TDM::GetNextCardAttr(101)->id, 202);
    // A card without a level has no row either.
    EXPECT_EQ(TDM::GetCardAttr(999), nullptr);
    EXPECT_EQ(TDM::GetLimited(3)->id, 3);
    EXPECT_EQ(TDM::GetLimited(4), nullptr);
}

TEST_F(TowerDefenseManagerTest, QuittingTwiceAndAFailingStepStillClearAndCollect) {
    Build();
    auto* hero = FakeBehaviourManager::AddComponent<TowerHero>(engine::GameObject::Create("hero55"));
    auto row = std::make_unique<::hero>();
    row->Id = 55;
    hero->tbHero = row.get();
    // Moving the unique_ptr leaves the row where it is, so the pointer stored in tbHero stays
    // valid while the fixture keeps rows.
    rows.push_back(std::move(row));
    TDM::towers[0]->PlaceHero(hero, false, false);
    EXPECT_TRUE(TDM::TeamIsContentHero(55));
    EXPECT_EQ(TDM::GetCurrFightHeros(), (std::vector<std::int32_t>{55}));
    TDM::enemys.push_back(std::make_shared<TowerEnemy>());
    // The exception must stay inside OnChallengeQuit, and the points and homes must be cleared in
    // spite of it.
    TDM::quitStepHook = [] { throw std::runtime_error("broken enemy"); };
    const int collections = engine::GC::CollectionCount();
    TDM::OnChallengeQuit();
    EXPECT_EQ(ctrl->curGameStatus, GameCtrl::GameStatus::EndFail);
    EXPECT_FALSE(TDM::towers[0]->HasHero());
    EXPECT_TRUE(TDM::endpoints.empty());
    TDM::quitStepHook = nullptr;
    TDM::OnChallengeQuit();
    EXPECT_TRUE(TDM::enemys.empty());
    RunUntil(engine::Time::GetTime() + 3.5f);
    // Both quits lead to a collection of their own. The memory routine tested below collects about
    // 3 s after its start, so 3.5 s leaves room for it.
    EXPECT_EQ(engine::GC::CollectionCount(), collections + 2);
}

TEST_F(TowerDefenseManagerTest, StartFightRunsTouchAndSpawnEachFrameUntilInputIsDisabled) {
    auto calls = std::make_shared<std::vector<std::string>>();
    Rw::Patch::Registry& registry = Rw::Patch::Registry::Instance();
    // The lambda shares ownership of the list, because the hook stays registered after the test
    // body has ended.
    registry.Find("TowerDefenseManager", "UpdateTouch", 0)->Set<void(TDM*)>([calls](TDM*) {
        calls->push_back("touch");
    });
    registry.Find("TowerDefenseManager", "UpdateSpawn", 0)->Set<void(TDM*)>([calls](TDM*) {
        calls->push_back("spawn");
    });
    TDM::StartFight();
    player.RunFrame();
    // Registered touch first; the registry runs the latest registered of priority 0 first.
    EXPECT_EQ(*calls, (std::vector<std::string>{"spawn", "touch"}));
    TDM::StartFight();  // held once
    player.RunFrame();
    // Two calls per frame make 4 after the second frame; an update registered twice would give 6.
    EXPECT_EQ(calls->size(), 4u);
    // Spawning stops together with touch, not touch alone.
    TDM::DisableInput();
    player.RunFrame();
    EXPECT_EQ(calls->size(), 4u);
}

TEST_F(TowerDefenseManagerTest, TheMemoryRoutineRunsItsStepsOneRealSecondApartAlsoWhenPaused) {
    Run("gcCalls = 0; function CallCollectGarbage() gcCalls = gcCalls + 1 end");
    // With game time standing still, only waits on real time can bring the routine forward.
    engine::Time::SetTimeScale(0.0f);
    // These counters may already have run up in earlier tests, so only the difference to their
    // starting values is compared.
    const int released = GameEntry::ObjectPool().ReleaseAllUnusedCount();
    const int unloaded = engine::Resources::UnloadUnusedAssetsCount();
    const int collected = engine::GC::CollectionCount();
    const double start = engine::Time::RealtimeSinceStartup();
    Rw::Mono::CoroutineManager::GetInstance()->StartCoroutine(TDM::DoGC());
    // The Lua step runs inside StartCoroutine, before any frame.
    EXPECT_EQ(Lua("gcCalls").As<int>(), 1);
    // Targets count from the common start. The small allowance keeps rounding in the clock from
    // costing an extra frame.
    const auto runReal = [&](double until) {
        while (engine::Time::RealtimeSinceStartup() < start + until - 1e-4)
            player.RunFrame();
    };
    // Checks at 0.95 and 1.05 s enclose the one second mark, so a step that came early would be
    // seen as well.
    runReal(0.95);
    EXPECT_EQ(GameEntry::ObjectPool().ReleaseAllUnusedCount(), released);
    runReal(1.05);
    EXPECT_EQ(GameEntry::ObjectPool().ReleaseAllUnusedCount(), released + 1);
    // One step at a time: the pool is released at 1 s, unused assets at 2 s and the collection
    // comes at 3 s.
    EXPECT_EQ(engine::Resources::UnloadUnusedAssetsCount(), unloaded);
    runReal(2.05);
    EXPECT_EQ(engine::Resources::UnloadUnusedAssetsCount(), unloaded + 1);
    EXPECT_EQ(engine::GC::CollectionCount(), collected);
    runReal(3.05);
    EXPECT_EQ(engine::GC::CollectionCount(), collected + 1);
}

}  // namespace
