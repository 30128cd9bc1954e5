// The test run's fights on real controllers: a repeated fight starts at once (no camera move, no
// start routine), the first fight and the move start follow their game types, the stage's
// sections are laid out, and the PVP variant enters its arena scene.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/grid_template.h"
#include "battle/flow/tests/fight_start_fixture.h"
#include "battle/flow/tests/mode_fixture.h"
#include "battle/units/i_audio_links.h"
#include "battle/units/i_presentation_links.h"
#include "config/generated/records/fb.h"
#include "foundation/mono/timer_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "simulation/test_run_game.h"

namespace {

using GT = GameCtrl::GameType;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The camera calls the fights make.
class TestRunCamera : public IPresentationLinks {
public:
    void SwitchView(bool bFightView) override { switches.push_back(bFightView); }
    void ClearCameraTarget() override { calls.push_back("ClearCameraTarget"); }
    void InitCameraPos() override { calls.push_back("InitCameraPos"); }
    void SwitchToFightView() override { calls.push_back("SwitchToFightView"); }
    std::vector<bool> switches;
    std::vector<std::string> calls;
};

class TestRunFightsTest : public flow_test::FightStartFixture {
protected:
    TestRunFightsTest() {
        GameCtrl::instance = ctrl;
        FightTeam::instance = team;
        BattleLinks::SetPresentation(camera);
    }
    ~TestRunFightsTest() override { BattleLinks::SetPresentation(nullptr); }
    Hero* SlotHero(std::size_t i) {
        return MakeHero(static_cast<std::int32_t>(i), team->slotTemplate[i]->modelTran.Get());
    }
    bool Played(const std::string& sound) const {
        const auto& played = BattleLinks::Audio().PlayedSounds();
        return std::find(played.begin(), played.end(), sound) != played.end();
    }

    std::shared_ptr<TestRunCamera> camera = std::make_shared<TestRunCamera>();
};

TEST_F(TestRunFightsTest, ARepeatedFightStartsAtOnceWithoutTheCameraMoveOrTheStartRoutine) {
    Hero* a = SlotHero(0);
    Hero* b = SlotHero(3);
    MakeEnemy(180);                                      // on the front row: it starts inside the call
    ctrl->curGameStatus = GameCtrl::GameStatus::EndWin;  // the last fight is over
    TestRunGame::Current()->ResetStartFight();
    EXPECT_EQ(ctrl->curGameStatus, GameCtrl::GameStatus::Fighting);
    EXPECT_EQ(a->Transform()->Parent(), team->playerSpawn.Get());
    EXPECT_EQ(b->Transform()->Parent(), team->playerSpawn.Get());
    EXPECT_FALSE(team->slotTemplate[0]->gameObject->ActiveSelf());
    EXPECT_THAT(recomputed, ElementsAre("h0", "h3"));
    EXPECT_THAT(Started(), ElementsAre("h0", "h3", "e180")) << "the units move at once";
    EXPECT_TRUE(Played("battle_start"));
    Frames(150);  // past the stage start's delayed second view switch
    EXPECT_THAT(camera->switches, IsEmpty());
}

TEST_F(TestRunFightsTest, TownAndGridCityRepeatsKeepTheirAttributes) {
    for (GT type : {GT::AtkCity, GT::GridCity}) {
        ctrl->mGameType = type;
        recomputed.clear();
        SlotHero(1);
        TestRunGame::Current()->ResetStartFight();
        EXPECT_THAT(recomputed, IsEmpty()) << static_cast<int>(type);
    }
}

// The first fight (the formation's stage start) takes revival away and the move start fires
// "StartFightDJS" in the game types that have them, and only there.
TEST_F(TestRunFightsTest, TheFirstFightAndTheMoveStartFollowTheirGameTypes) {
    const struct {
        GT type;
        bool noRevive, djs;
    } cases[] = {
        {GT::PVE, false, false},
        {GT::Boss, true, true},
        {GT::AtkCity, true, true},
        {GT::RobCity, true, false},
        {GT::WorldMap_RobCity, true, false},
        {GT::NeutralCity_PVE, true, true},
        {GT::NeutralCity_PVP, true, true},
        {GT::GridCity, true, false},
        {GT::SecretArea, true, false},
        {GT::PVP, false, true},
        {GT::SuperPVP, false, true},
        {GT::Record, false, true},
    };
    const std::shared_ptr<TestRunGame> flow = TestRunGame::Current();
    for (const auto& c : cases) {
        ctrl->mGameType = c.type;
        team->bCanRevive = true;
        flow->StartFightRun();
        EXPECT_EQ(team->bCanRevive, !c.noRevive) << static_cast<int>(c.type);
        ClearFired();
        ctrl->curGameStatus = GameCtrl::GameStatus::Fighting;
        flow->StartMoveRun(true);
        EXPECT_EQ(Fired().find("StartFightDJS") != std::string::npos, c.djs) << static_cast<int>(c.type);
        ctrl->curGameStatus = GameCtrl::GameStatus::Menu;
    }
}

TEST_F(TestRunFightsTest, TheStagesSectionsAreLaidOutAlongZ) {
    engine::Transform* map = engine::GameObject::Create("Map")->GetTransform();
    for (const char* name : {"Map1", "Map2", "Map3", "Map4", "Map5", "MapFinal"}) {
        engine::Transform* t = engine::GameObject::Create(name)->GetTransform();
        t->SetParent(map, false);
        t->SetLocalPosition({2.0f, 1.0f, 999.0f});
    }
    ::fb stage;
    stage.combatNum = 3;
    TestRunGame::Current()->initScene(&stage);
    for (int n = 1; n <= 5; ++n) {
        engine::Transform* section = map->Find("Map" + std::to_string(n));
        EXPECT_EQ(section->GetGameObject()->ActiveSelf(), n <= 3) << n;
        if (n <= 3) {
            EXPECT_FLOAT_EQ(section->LocalPosition().z, (n - 1) * 105.55f) << n;
        }
        EXPECT_FLOAT_EQ(section->LocalPosition().x, 2.0f) << n;
    }
    EXPECT_FLOAT_EQ(map->Find("MapFinal")->LocalPosition().z, 2 * 105.55f);
    engine::Object::Destroy(map->GetGameObject());
}

// The PVP variant over the arena's scene file: entered in the current game type, no revival, the
// camera reset and on the fight view at once, the formation on the battlefield.
class TestRunPvpTest : public flow_test::ModeFixture {
protected:
    TestRunPvpTest() {
        WriteScene("Map10", flow_test::kModeObjects);
        TimerManager::GetInstance();
        Lua("PVPMgr = { pvpMatchData = { guardBattle = {} } }");
        GameCtrl::instance = ctrl;
        FightTeam::instance = team;
        BattleLinks::SetPresentation(camera);
    }
    ~TestRunPvpTest() override {
        for (const auto& timer : TimerManager::TimerList())
            TimerManager::StopTimer(timer.get());
        for (const auto& timer : TimerManager::AddList())
            TimerManager::StopTimer(timer.get());
        BattleLinks::ResetAll();
    }
    std::shared_ptr<TestRunCamera> camera = std::make_shared<TestRunCamera>();
};

TEST_F(TestRunPvpTest, TheArenaIsEnteredAndItsFightStartsOnTheFightView) {
    ctrl->SetGameType(GT::PVP, 1);
    team->bCanRevive = true;
    const std::shared_ptr<TestRunGame> flow = TestRunGame::Current();
    flow->LoadPVPRun();
    ASSERT_TRUE(RunUntil([this] { return !team->bCanRevive; }, 600));
    EXPECT_EQ(ctrl->sceneName(), "Map10");
    EXPECT_THAT(camera->calls, ElementsAre("ClearCameraTarget", "InitCameraPos", "SwitchToFightView"));
    EXPECT_THAT(camera->switches, IsEmpty()) << "no animated move";
    flow->StartPVPRun();
    EXPECT_EQ(ctrl->curGameStatus, GameCtrl::GameStatus::Fighting);
    EXPECT_EQ(BattleLinks::Audio().PlayedIds().back(), TestRunGame::kBattleSound);
}

}  // namespace
