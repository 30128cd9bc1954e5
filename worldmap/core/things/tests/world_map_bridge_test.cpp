// The two building bridges on a real Lua VM with the demo-like rows: the entry's preload chain and
// its messages, the adds and refreshes by slot, and the boss bridge's offset ids.

#include <gtest/gtest.h>

#include "platform/base/debug_log.h"
#include "worldmap/core/delay_callback_mgr.h"
#include "worldmap/core/map/map_game_controller.h"
#include "worldmap/core/map/scene_entity_base.h"
#include "worldmap/core/things/tests/bridge_fixture.h"
#include "worldmap/core/things/world_map_boss_bridge.h"
#include "worldmap/core/things/world_map_bridge.h"
#include "worldmap/elements/base/element_hash_id.h"
#include "worldmap/elements/base/net_element_data_base.h"
#include "worldmap/elements/monster.h"

namespace {

using bridge_test::BridgeFixture;

// The bridges and the map controller are shared objects, so every test starts from "never entered,
// not showing" and the destructor removes what the test hung on them.
class WorldMapBridgeTest : public BridgeFixture {
protected:
    WorldMapBridgeTest() {
        MapGameController::Instance().IsEnterWorldMap = false;
        MapGameController::Instance().SetIsShowing(false);
    }
    ~WorldMapBridgeTest() override {
        // The listeners capture vectors that live on the test's stack, and a later event would
        // write through dangling references if they stayed registered.
        bridge().SlotChangeEvent.RemoveAllListeners();
        WorldMapBossBridge::Init().SlotChangeEvent.RemoveAllListeners();
        WorldMapLinks::Battle().SetBattleSceneType(Game::DB::SceneType::WorldMap);
    }
    static WorldMapBridge& bridge() { return WorldMapBridge::Init(); }
    // Both arguments are Lua table literals pasted into the script text, so the entry goes through
    // the script binding just as a script's own call would.
    void Enter(const char* wall, const char* inner) {
        ZluaMgr::Instance().LuaEnv()->DoString(
            std::string("CS.WorldMapBridge.Init():ComeInWorldMap(") + wall + ", " + inner + ")", "enter");
    }
    // Null means either no element under the id or data of another type. The tests dereference the
    // result directly, so call it only for an element that was added.
    NetElementDataBase* DataOf(std::int32_t id) {
        auto* e = SceneElementRegistry::Get(id);
        return e ? dynamic_cast<NetElementDataBase*>(e->Data()) : nullptr;
    }
};

TEST_F(WorldMapBridgeTest, EmptyTablesShowTheCityAtOnceAndEnterSuccess0_7sLater) {
    UseRecordingLoader();
    // Empty tables leave nothing to preload, so the recorder sees no request.
    Enter("{}", "{}");
    EXPECT_TRUE(recorder->loads.empty());
    EXPECT_EQ(Messages(), "");  // no loading window: nothing closes; the routine waits
    // One fixture frame is long enough to run out the 0.7 s wait.
    Frames(1);
    EXPECT_EQ(Messages(), "10008 EnterMapSuccess");
    EXPECT_TRUE(MapGameController::Instance().IsShowing());
    EXPECT_TRUE(MapGameController::Instance().IsEnterWorldMap);  // the first entry zoomed in
}

TEST_F(WorldMapBridgeTest, MiniCampMapClosesTheLoadingViewByMessage) {
    WorldMapLinks::Battle().SetBattleSceneType(Game::DB::SceneType::MiniCampMap);
    UseRecordingLoader();
    Enter("{}", "{}");
    // Unlike on the world map, a message goes out at once, before any frame has run.
    EXPECT_EQ(Messages(), "10008 SC_CLOSE_LOADING_VIEW");
    Frames(1);
    // Messages() gives only what arrived since it was last asked, so the closing message does not
    // show up again.
    EXPECT_EQ(Messages(), "10008 EnterMapSuccess");
}

TEST_F(WorldMapBridgeTest, WallModelsLoadOneAfterAnotherOnceEachAndAMissingRowIsSkipped) {
    UseRecordingLoader();
    engine::LogCapture log;
    // Buildings 1001 and 1002 share one model path and 4040 has no row, so three wall entries lead
    // to one load. The inner set with 1003 is requested only after the wall set is done.
    Enter(
        "{ {buildingId = 1001, level = 1}, {buildingId = 1002, level = 1}, {buildingId = 4040, level = 3} }",
        "{ {buildingId = 1003, level = 1} }");
    EXPECT_EQ(log.CountContaining("cityBuilding表没有id:4040level:3的数据,无法进入大地图"), 1u);
    ASSERT_EQ(recorder->loads, (std::vector<std::string>{bridge_test::kWall}));  // shared path once
    EXPECT_TRUE(recorder->Answer());                        // an answer without an object still moves on
    EXPECT_EQ(recorder->loads.back(), bridge_test::kGate);  // the city shows, then the inner set
    EXPECT_EQ(log.CountContaining("++++++++++++++ShowMainCity"), 1u);
    EXPECT_TRUE(recorder->Answer());
    // Nothing is outstanding any more, so there is no request left to answer: two loads make up
    // the whole chain.
    EXPECT_FALSE(recorder->Answer());
    EXPECT_EQ(recorder->loads.size(), 2u);
}

TEST_F(WorldMapBridgeTest, ASecondEntryDuringAPreloadEndsTheFirstChain) {
    UseRecordingLoader();
    Enter("{ {buildingId = 1001, level = 1} }", "{}");
    Enter("{ {buildingId = 1003, level = 1} }", "{}");
    // The second entry sends its own request without waiting for the first one's answer, so two
    // are open at once.
    ASSERT_EQ(recorder->loads.size(), 2u);
    EXPECT_TRUE(recorder->Answer());  // the first chain's answer: it stops here
    // The list now belongs to the second entry, and the late answer to the first must leave it as
    // it is.
    EXPECT_EQ(bridge().resList.size(), 1u);
    EXPECT_TRUE(recorder->Answer());
    Frames(1);
    // If the first chain had carried on as well, the success message would appear twice.
    EXPECT_EQ(Messages(), "10008 EnterMapSuccess");  // once
}

TEST_F(WorldMapBridgeTest, TheSecondEntryRestoresTheCameraInsteadOfZooming) {
    UseRecordingLoader();
    // Setting the flag by hand takes the place of an earlier entry, which would have set it
    // itself.
    MapGameController::Instance().IsEnterWorldMap = true;
    Enter("{}", "{}");
    Frames(1);
    EXPECT_EQ(Messages(), "10008 EnterMapSuccess");
    EXPECT_TRUE(MapGameController::Instance().IsEnterWorldMap);
}

TEST_F(WorldMapBridgeTest, AddsBySlotTellListenersOnceAndRefuseAnOccupiedSlot) {
    std::vector<std::int32_t> told;
    // The listener records ids in order, so the vector shows both who was announced and how often.
    bridge().SlotChangeEvent.AddListener(engine::Unowned([&](std::int32_t id) { told.push_back(id); }));
    bridge().AddBuildingData(10001, 260, 5, 7, 1, 42, 0, 0, CampEnum::My, 0);
    ASSERT_NE(SceneElementRegistry::Get(10001), nullptr);
    EXPECT_EQ(SceneElementRegistry::Get(10001 + ElementHashId::FogCityStamp), nullptr);  // FogStampId 0
    EXPECT_EQ(told, (std::vector<std::int32_t>{10001}));
    engine::LogCapture log;
    bridge().AddBuildingData(10001, 250, 5, 7, 1, 42, 0, 0, CampEnum::My, 0);
    EXPECT_EQ(log.CountContaining("当前建筑已存在，无需重复添加：slotId = 10001 ---> buildingId = 250"), 1u);
    EXPECT_EQ(told.size(), 1u);
    // The refused add leaves the first building's data untouched: still 260, not 250.
    EXPECT_EQ(SceneElementRegistry::Get(10001)->Data()->BuildingId(), 260);
    // An entity registered under the stamp key: a second stamp does nothing.
    bridge().CreateFogCityStamp(10001, 260, 5, 7);
    // The stamp is kept under the slot id plus a fixed offset, so it can share the registry with
    // its city.
    auto* stamp = SceneElementRegistry::Get(10001 + ElementHashId::FogCityStamp);
    bridge().CreateFogCityStamp(10001, 260, 5, 7);
    EXPECT_EQ(SceneElementRegistry::Get(10001 + ElementHashId::FogCityStamp), stamp);
}

TEST_F(WorldMapBridgeTest, AScriptsAddAnswersWhetherAnElementWasMadeAndTheElement) {
    auto* env = ZluaMgr::Instance().LuaEnv();
    // In C++ the element comes back through a reference parameter; in Lua it is the second result
    // after the bool. A refused add still returns the element already in the slot. The strings are
    // stored in globals so that the later chunks can read them.
    env->DoString(R"(
        local bridge = CS.WorldMapBridge.Init()
        local made, entity = bridge:AddBuildingBase(10007, 260, 5, 7, 1, 42, 0, 0, 0, 0)
        first = tostring(made) .. " " .. entity:GetHashId()
        local again, had = bridge:AddBuildingBase(10007, 260, 5, 7, 1, 42, 0, 0, 0, 0)
        second = tostring(again) .. " " .. had:GetHashId()
    )",
                  "adds");
    EXPECT_EQ(env->DoString("return first", "f")[0].As<std::string>(), "true 10007");
    EXPECT_EQ(env->DoString("return second", "s")[0].As<std::string>(), "false 10007")
        << "the one already there";
    ASSERT_NE(SceneElementRegistry::Get(10007), nullptr);
}

TEST_F(WorldMapBridgeTest, LevelRefreshesApplyAtOnceOrAfterTheDelayAndKeepABrokenModel) {
    Rig();
    bridge().AddBuildingData(10002, 250, 5, 7, 1, 42, 0, 0, CampEnum::My, 0);
    bridge().AddBuildingData(10003, 250, 6, 7, 1, 42, 0, 0, CampEnum::My, 0);
    // This village has the broken model 901, which takes the place of the model its building and
    // level would give.
    bridge().AddBuildingData(10004, 250, 8, 7, 1, 42, 0, 901, CampEnum::My, 0);
    ASSERT_EQ(DataOf(10002)->WorldMapResId(), chain_test::kTintedRes);
    // Building 250 uses the tinted model at level 1 and model 303 at level 2. With a delay of 0
    // the change is visible without running a frame.
    bridge().RefreshBuildingDataLevel(10002, 2, 0.0f, CampEnum::My, 0);
    EXPECT_EQ(DataOf(10002)->WorldMapResId(), 303);
    bridge().RefreshBuildingDataLevel(10003, 2, 1.5f, CampEnum::My, 0);
    // Before the 1.5 s are over the old model is still in place; three frames are enough to pass
    // them.
    EXPECT_EQ(DataOf(10003)->WorldMapResId(), chain_test::kTintedRes);
    Frames(3);
    EXPECT_EQ(DataOf(10003)->WorldMapResId(), 303);
    // The new level is recorded, but the model stays 901 instead of turning into 303.
    bridge().RefreshBuildingDataLevel(10004, 2, 0.0f, CampEnum::My, 0);
    EXPECT_EQ(DataOf(10004)->level(), 2);
    EXPECT_EQ(DataOf(10004)->WorldMapResId(), 901);
}

// Slot 10005 holds building 250 of role 42, and each call below is one the bridge must turn down:
// a slot that does not exist, a value that is already set, a level without a model, or a broken
// model id below 1.
TEST_F(WorldMapBridgeTest, RefusalsLogAtInformationLevel) {
    bridge().AddBuildingData(10005, 250, 5, 7, 1, 42, 0, 0, CampEnum::My, 0);
    struct Case {
        std::function<void()> call;
        const char* line;
    };
    // bridge() is static, so the lambdas need no capture.
    const Case cases[] = {
        {[] { bridge().RefreshBuildingDataRoleId(9, 1, CampEnum::My, 0); },
         "当前建筑不存在，无法刷新数据：slotId = 9"},
        {[] { bridge().RefreshBuildingDataRoleId(10005, 42, CampEnum::My, 0); },
         "当前建筑数据的RoleID与之前一致，无需刷新数据：slotId = 10005，roleId = 42"},
        {[] { bridge().RefreshBuildingDataBuildingId(10005, 250, CampEnum::My, 0); },
         "当前建筑数据的建筑ID与之前一致，无需刷新数据：slotId = 10005，buildingId = 250"},
        {[] { bridge().RefreshBuildingDataLevel(10005, 9, 0.0f, CampEnum::My, 0); },
         "未找到当前建筑模型资源，无法刷新数据：slotId = 10005，buildingId = 250，level = 9"},
        {[] { bridge().RefreshBuildingDataBrokenVillage(10005, 0); },
         "破损资源ID小于1，无法刷新数据：slotId = 10005， brokenVillageResId = 0"},
        {[] { bridge().RemoveBuildingData(77); }, "当前建筑不存在，无法删除：slotId = 77"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps a line logged by an earlier one out of the count.
        engine::LogCapture log;
        c.call();
        EXPECT_EQ(log.CountContaining(c.line), 1u) << c.line;
    }
    bridge().RemoveBuildingData(10005);
    EXPECT_EQ(SceneElementRegistry::Get(10005), nullptr);
}

TEST_F(WorldMapBridgeTest, ABuildingIdRefreshRemakesTheElementWithTheNewCampAndResIdx) {
    bridge().AddBuildingData(10006, 250, 5, 7, 1, 42, 0, 0, CampEnum::My, 0);
    auto* old = SceneElementRegistry::Get(10006);
    bridge().RefreshBuildingDataBuildingId(10006, 251, CampEnum::Enemy, 0);
    auto* made = SceneElementRegistry::Get(10006);
    ASSERT_NE(made, nullptr);
    // The old pointer is only compared, never followed, since its element has been replaced.
    EXPECT_NE(made, old);
    EXPECT_EQ(DataOf(10006)->BuildingId(), 251);
    EXPECT_EQ(DataOf(10006)->camp, CampEnum::Enemy);
    EXPECT_EQ(DataOf(10006)->roleId, 42);
    // The row was given as 7 and the grid holds -7. The remake must turn the sign once more from
    // the stored value, not end up at +7.
    EXPECT_EQ(made->GridPos(), (engine::Vector2Int{5, -7}));
}

TEST_F(WorldMapBridgeTest, BossesLiveUnderTheOffsetAndARemadeBossKeepsItsModel) {
    WorldMapBossBridge& boss = WorldMapBossBridge::Init();
    boss.AddBuildingData(5, 700, 3, 4, 1, 0, 66);  // no listener yet
    std::vector<std::int32_t> told;
    boss.SlotChangeEvent.AddListener(engine::Unowned([&](std::int32_t id) { told.push_back(id); }));
    boss.AddBuildingData(6, 700, 3, 5, 1, 0, 77);
    // Listeners receive the registry key, 10000000 plus the id, not the 6 that the caller passed.
    EXPECT_EQ(told, (std::vector<std::int32_t>{10000006}));
    ASSERT_NE(SceneElementRegistry::Get(10000005), nullptr);
    engine::LogCapture log;
    boss.AddBuildingData(5, 700, 3, 4, 1, 0, 66);
    EXPECT_EQ(log.CountContaining("当前建筑已存在，无需重复添加：slotId = 10000005 ---> buildingId = 700"),
              1u);
    boss.RemoveBuildingData(9);
    EXPECT_EQ(log.CountContaining("当前建筑不存在，无法删除：slotId = 10000009"), 1u);
    // Boss 5 remade after boss 6 was added: it keeps model 66.
    boss.RefreshBuildingDataBuildingId(5, 701);
    auto* remade = SceneElementRegistry::Get(10000005);
    ASSERT_NE(remade, nullptr);
    // The data is fetched again from the registry because the remake built a new element with new
    // data.
    auto* data = dynamic_cast<WorldMapBossData*>(remade->Data());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->resId, 66);
    EXPECT_EQ(data->BuildingId(), 701);
    EXPECT_EQ(told.size(), 1u);               // the refresh tells nobody
    boss.RefreshBuildingDataRoleId(5, 8, 0);  // hidden: recorded, nobody told
    EXPECT_EQ(data->roleId, 8);
    EXPECT_EQ(told.size(), 1u);
}

TEST_F(WorldMapBridgeTest, BossLevelRefreshWaitsForItsDelayAndSkipsASkinnedBoss) {
    Rig();
    WorldMapBossBridge& boss = WorldMapBossBridge::Init();
    boss.AddBuildingData(7, 700, 3, 4, 1, 0, 66);
    auto* data = dynamic_cast<NetElementDataBase*>(SceneElementRegistry::Get(10000007)->Data());
    ASSERT_NE(data, nullptr);
    // The value 1 differs from the row's model, so the refresh has something to change. With the
    // model already equal it would return early and the test would show nothing.
    data->SetWorldMapResId(1);
    boss.RefreshBuildingDataLevel(7, 2, 0.0f, 0, 0);
    EXPECT_EQ(data->WorldMapResId(), chain_test::kTintedRes);  // the buildings row's model
    data->SetWorldMapResId(1);
    boss.RefreshBuildingDataLevel(7, 3, 1.5f, 0, 0);
    EXPECT_EQ(data->WorldMapResId(), 1);
    Frames(3);
    EXPECT_EQ(data->WorldMapResId(), chain_test::kTintedRes);
    data->SetWorldMapResId(1);
    // A skin id above 1 protects the model: level 4 and camp 2 are still written, but the model
    // stays at 1.
    data->skinId = 2;
    boss.RefreshBuildingDataLevel(7, 4, 0.0f, 2, 0);
    EXPECT_EQ(data->level(), 4);
    EXPECT_EQ(data->camp, CampEnum::Enemy);
    EXPECT_EQ(data->WorldMapResId(), 1);
}

}  // namespace
