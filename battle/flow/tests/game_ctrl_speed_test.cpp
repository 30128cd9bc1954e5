// The battle controller's game speed: speed levels to engine time scales, the remembered level,
// pause and resume, and the replay event each change records; the soldiers' show and hide hook.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/flow/tests/flow_fixture.h"
#include "battle/flow/tests/test_helpers.h"
#include "battle/units/i_replay_links.h"
#include "config/generated/records/fb.h"
#include "platform/core/time.h"

namespace {

using flow_test::FlowFixture;

using flow_test::RecordingReplay;

// Each test changes the speed through the controller and compares three values: the level, the
// scale the controller keeps and the engine's own time scale. The replay link is set for the whole
// test, so every speed change can be recorded.
class GameCtrlSpeedTest : public FlowFixture {
protected:
    GameCtrlSpeedTest() { BattleLinks::SetReplay(replay); }
    // The stage table, the replay link and the time scale are global. A paused or faster clock
    // left behind would change how much game time a frame gives the next test.
    ~GameCtrlSpeedTest() override {
        DataManager::Instance().fbData = nullptr;
        BattleLinks::SetReplay(nullptr);
        engine::Time::SetTimeScale(1.0f);
    }
    // This initializer runs before the constructor's body, so the link set there already holds a
    // recorder.
    std::shared_ptr<RecordingReplay> replay = std::make_shared<RecordingReplay>();
};

TEST_F(GameCtrlSpeedTest, SpeedLevelsGiveTheirTimeScales) {
    GameCtrl* ctrl = MakeCtrl();
    struct Case {
        float level, scale;
    };
    // Whole levels 1 to 5 give 1 + (level - 1) * 0.5, so level 4 gives 2.5. Other values are taken
    // as the scale itself: 0 stops time, 1.5 stays 1.5 and 6 stays 6.
    for (const Case c :
         std::vector<Case>{{1, 1}, {2, 1.5f}, {3, 2}, {4, 2.5f}, {5, 3}, {0, 0}, {1.5f, 1.5f}, {6, 6}}) {
        ctrl->SetGameSpeed(c.level, false);
        // The getter answers with the level, not with the time scale: after level 3 it gives 3
        // while the scale is 2.
        EXPECT_EQ(ctrl->GetGameSpeed(), c.level);
        EXPECT_EQ(ctrl->gameTimeScale, c.scale) << "level " << c.level;
        EXPECT_EQ(engine::Time::TimeScale(), c.scale) << "level " << c.level;
        EXPECT_EQ(ctrl->lastGameTimeScale, 1.0f);  // never asked to remember
    }
}

TEST_F(GameCtrlSpeedTest, TheRememberedLevelSurvivesAResetAndComesBack) {
    GameCtrl* ctrl = MakeCtrl();
    ctrl->SetGameSpeed(3, true);
    EXPECT_EQ(ctrl->gameSpeed, 3.0f);
    EXPECT_EQ(ctrl->gameTimeScale, 2.0f);
    // Despite its name this field holds the level, 3, and not the scale, 2.
    EXPECT_EQ(ctrl->lastGameTimeScale, 3.0f);
    ctrl->ResetGameSpeed();
    EXPECT_EQ(ctrl->gameSpeed, 1.0f);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(ctrl->lastGameTimeScale, 3.0f);
    // Applies the remembered level as a normal change, so level 3 turns into scale 2 again.
    ctrl->ResetLastSaveGameSpeed();
    EXPECT_EQ(ctrl->gameSpeed, 3.0f);
    EXPECT_EQ(engine::Time::TimeScale(), 2.0f);
}

TEST_F(GameCtrlSpeedTest, PauseStopsTimeAndResumeRestoresTheLevelsScale) {
    GameCtrl* ctrl = MakeCtrl();
    ctrl->SetGameSpeed(4, false);
    ctrl->PauseGameSpeed();
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // A pause changes the engine's scale alone. The level and its scale stay, and resuming takes
    // 2.5 from there.
    EXPECT_EQ(ctrl->gameSpeed, 4.0f);
    EXPECT_EQ(ctrl->gameTimeScale, 2.5f);
    const float before = engine::Time::GetTime();
    Frames(3);
    // Exact equality holds because frames at scale 0 add nothing to the game time.
    EXPECT_EQ(engine::Time::GetTime(), before);
    ctrl->ResumeGameSpeed();
    EXPECT_EQ(engine::Time::TimeScale(), 2.5f);
    ctrl->PauseGameSpeed();
    ctrl->SetGameSpeed(1, false);  // a new level ends the pause
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(GameCtrlSpeedTest, EachChangeRecordsTheTimeScaleEvent) {
    GameCtrl* ctrl = MakeCtrl();
    ctrl->SetGameSpeed(3, true);
    ctrl->ResetGameSpeed();
    ctrl->PauseGameSpeed();  // not a speed change
    // Two events for three calls. The ASSERT also guards the indexing below.
    ASSERT_EQ(replay->events.size(), 2u);
    for (const RecordedEvent& e : replay->events) {
        EXPECT_EQ(e.object, nullptr);
        EXPECT_EQ(e.evt, 10);
        ASSERT_EQ(e.values.size(), 1u);
    }
    // The event carries the scale, not the level: level 3 is recorded as 2. std::get throws if the
    // value holds another type, so the type is checked too.
    EXPECT_EQ(std::get<float>(replay->events[0].values[0]), 2.0f);
    EXPECT_EQ(std::get<float>(replay->events[1].values[0]), 1.0f);
}

TEST_F(GameCtrlSpeedTest, HidingTheSoldiersHidesBothSidesAndNotesTheTime) {
    GameCtrl* ctrl = MakeCtrl();
    FightTeam* team = MakeTeam(4);
    engine::GameObject* slots = engine::GameObject::Create("SlotRoot");
    team->slotPosRoot = slots->GetTransform();
    engine::GameObject* enemies = engine::GameObject::Create("EnemySpawn");
    ctrl->enemySpawn = enemies->GetTransform();
    // Moves the clock on after the objects are made, so a time noted at creation would not pass
    // for the time of hiding.
    Frames(2);
    ctrl->ShowOrHideSoldier(false);
    EXPECT_FALSE(slots->ActiveSelf());
    EXPECT_FALSE(enemies->ActiveSelf());
    // No frame runs between the call and this line, so the two times must be exactly equal.
    EXPECT_EQ(ctrl->lastHideSoldierTime, engine::Time::GetTime());
    ctrl->ShowOrHideSoldier(true);
    EXPECT_TRUE(slots->ActiveSelf());
    EXPECT_TRUE(enemies->ActiveSelf());
}

TEST_F(GameCtrlSpeedTest, DeletingTheHpPanelsShowsTheLayerAndEmptiesIt) {
    GameCtrl* ctrl = MakeCtrl();
    engine::GameObject* layer = engine::GameObject::Create("HpPanel");
    for (int i = 0; i < 3; ++i)
        engine::GameObject::Create("hp")->GetTransform()->SetParent(layer->GetTransform(), false);
    layer->SetActive(false);
    ctrl->hpPannel = layer;
    ctrl->DelAllHpPanel();
    EXPECT_TRUE(layer->ActiveSelf());
    // No frame has passed, so the panels must leave the layer during the call, not at the end of
    // the frame.
    EXPECT_EQ(layer->GetTransform()->ChildCount(), 0);
}

}  // namespace

namespace {

TEST_F(GameCtrlSpeedTest, TheScriptsReachTheSpeedByName) {
    // Made before the script runs, because the script reaches it through CS.GameCtrl.instance.
    GameCtrl* ctrl = MakeCtrl();
    // A fresh environment, so its set-ups hold the flow's bindings also when this test runs alone.
    ZluaMgr::Instance().Init();
    auto result = ZluaMgr::Instance().LuaEnv()->DoString(
        "local c = CS.GameCtrl.instance\n"
        "c:SetGameSpeed(3, true)\n"
        "c:PauseGameSpeed()\n"
        "c:ResumeGameSpeed()\n"
        "return c:GetGameSpeed(), c.lastGameTimeScale",
        "speed script");
    ASSERT_EQ(result.size(), 2u);
    // Both results are the level 3: the current one and the remembered one. The pause and resume
    // in between must change neither, and the engine ends at scale 2.
    EXPECT_EQ(result[0].As<float>(), 3.0f);
    EXPECT_EQ(result[1].As<float>(), 3.0f);
    EXPECT_EQ(engine::Time::TimeScale(), 2.0f);
    EXPECT_EQ(ctrl->gameTimeScale, 2.0f);
}

}  // namespace

namespace {

TEST_F(GameCtrlSpeedTest, TheModuleQueryAsksTheUnlockScriptAndAnswersFalseWithoutIt) {
    GameCtrl* ctrl = MakeCtrl();
    EXPECT_FALSE(ctrl->getModuleIsOpenByID(7));  // no such table yet
    ZluaMgr::Instance().LuaEnv()->DoString(
        "UnLockedData = { IsUnlockedModule = function(id) return id == 7 end }", "unlock");
    EXPECT_TRUE(ctrl->getModuleIsOpenByID(7));
    EXPECT_FALSE(ctrl->getModuleIsOpenByID(8));
    // Removes the global table again, because the first check of this test relies on its absence.
    ZluaMgr::Instance().LuaEnv()->DoString("UnLockedData = nil", "unlock");
}

TEST_F(GameCtrlSpeedTest, TheIdleBattleIsReadiedOnlyForAValidStage) {
    GameCtrl* ctrl = MakeCtrl();
    FightTeam* team = MakeTeam(4);
    engine::GameObject* enemies = engine::GameObject::Create("EnemySpawn");
    ctrl->enemySpawn = enemies->GetTransform();
    team->curGuan = 1;  // no stage rows: not valid
    ctrl->ReadyHangUp();
    // Still active, so the call with an invalid stage did nothing to the enemies.
    EXPECT_TRUE(enemies->ActiveSelf());
    auto list = std::make_shared<DataIndex::RowList<::fb>>();
    // One row with default values is enough to make stage 1 valid.
    list->push_back(std::make_unique<::fb>());
    Use(DataManager::Instance().fbData, DataIndex::BoundList<::fb>(list));
    ctrl->ReadyHangUp();
    EXPECT_FALSE(enemies->ActiveSelf());  // built and hidden
}

}  // namespace
