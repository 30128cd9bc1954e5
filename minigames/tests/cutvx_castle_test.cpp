// The end of a level: defeat once, the door at the first search of a won fight, settlement not
// before 5 s and then by chest, walkers or the last arrival; the places on the steps and the ways
// past them; the row displays' counts, flicker and row sound.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "assets/class_obj_pool.h"
#include "battle/units/battle_links.h"
#include "battle/units/i_audio_links.h"
#include "config/data_manager.h"
#include "config/generated/records/item.h"
#include "foundation/patch/patch_hook.h"
#include "minigames/cutvx_battle_controller.h"
#include "minigames/cutvx_castle.h"
#include "minigames/cutvx_game_config.h"
#include "minigames/cutvx_game_scene.h"
#include "minigames/cutvx_player.h"
#include "minigames/cutvx_player_controller.h"
#include "minigames/cutvx_step_reward.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics_events.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/text_mesh.h"

namespace {

using CutVx::ColorCampType;
using CutVx::CutVx_Player;

// Records each settlement as a (type, count) pair. The list belongs to the fixture and is held by
// reference, so it can still be read after the manager is gone and must outlive it. In these tests
// type 2 is the defeat and type 1 the won level, with the number of walking fighters as the count.
class CutVxCastleSettlements : public ICutVxGameMgr {
public:
    explicit CutVxCastleSettlements(std::vector<std::pair<int, int>>& out) : calls(out) {}
    void gameSettlement(std::int32_t type, std::int32_t count) override { calls.emplace_back(type, count); }
    std::vector<std::pair<int, int>>& calls;
};

// Runs the battle controller in the frame, as the scene does.
class CutVxCastleDriver : public AbsComMono {
public:
    CutVxCastleDriver() = default;
    CutVxCastleDriver(const CutVxCastleDriver& other) : AbsComMono(other) {}
    // The battle controller runs before the player controller in each frame. Either may be absent,
    // since the tear-down empties both pointers while the driver still exists.
    void Update() override {
        if (CutVxGameScene::BattleController) CutVxGameScene::BattleController->DoUpdate();
        if (CutVxGameScene::PlayerController) CutVxGameScene::PlayerController->DoUpdate();
    }
};

// An eighth of a second is exact in binary, so times add up without rounding: the first search at
// 3 s falls on frame 24, and 5 s are exactly 40 frames.
engine::Player::Settings CutVxCastleFrames() {
    engine::Player::Settings s;
    s.fixedDeltaTime = 0.125;
    return s;
}

// Builds the scene's global state by hand, without a loaded scene: controllers, links, settlement
// recorder and audio. The tests then step the frames and read the results from the statics and
// from the recorder.
class CutVxCastleTest : public ::testing::Test {
protected:
    CutVxCastleTest() : player(CutVxCastleFrames()) {
        // The player controller comes first because the links keep a plain pointer to it.
        CutVxGameScene::PlayerController = std::make_unique<CutVx::CutVxPlayerController>();
        auto links = std::make_unique<CutVx::CutVxRegistryLinks>();
        links->controller = CutVxGameScene::PlayerController.get();
        CutVx::CutVxLevelLinks::Install(std::move(links));
        CutVxGameScene::GameMgr = std::make_unique<CutVxCastleSettlements>(settlements);
        CutVxGameScene::BattleController = std::make_unique<CutVxBattleController>();
        // Starts in the running fight, since searches do nothing in the None state.
        CutVxGameScene::GameState = CutVxGameState::Game;
        audio = std::make_shared<IAudioLinks>();
        BattleLinks::SetAudio(audio);
        engine::GameObject::Create("driver")->AddComponent<CutVxCastleDriver>();
    }
    ~CutVxCastleTest() override {
        // Releases the fighters while the links, the battle controller and the engine still exist,
        // and only then takes those down. All of it is static and would otherwise reach the next
        // test. The engine itself goes last, as a member destroyed after this body.
        if (CutVxGameScene::PlayerController) CutVxGameScene::PlayerController->Release();
        CutVxGameScene::PlayerController.reset();
        CutVxGameScene::BattleController.reset();
        CutVxGameScene::GameMgr.reset();
        CutVxGameScene::MapEnv = nullptr;
        CutVxGameScene::GameState = CutVxGameState::None;
        CutVx::CutVxLevelLinks::Install(nullptr);
        BattleLinks::ResetAll();
        Pool::ClassObjPool<CutVx_Player>::Clear();
        CutVxGameConfig::ResetDefaults();
    }
    // Adds one own fighter at the origin and returns it. Each set-up takes the next value of the
    // shared index counter, so the new fighter's index is known in advance, but only if it is read
    // before ClonePlayer.
    CutVx_Player* Own() {
        auto rec = std::make_shared<CutVx::DSoldierObstacle>();
        const std::int32_t index = CutVx::CutVx_UnitBase::HasCodeIndex + 1;
        CutVxGameScene::PlayerController->ClonePlayer(rec, {}, 0);
        return CutVxGameScene::PlayerController->GetPlayerById(index);
    }
    // While it stands the fight is not won, so a search that finds no own fighter ends in defeat
    // instead of opening the door.
    void EnemyGuard() {  // a win-condition enemy
        auto rec = std::make_shared<CutVx::DSoldierObstacle>();
        rec->CampType = ColorCampType::Enemy;
        rec->isWinCondition = true;
        rec->formations = {{0.0f, 0.0f, 30.0f}};
        CutVxGameScene::PlayerController->InitPlayers({rec});
    }
    // Places an object by level coordinates. The parent is set before the world position, so the
    // parent's own placement cannot shift the result.
    static engine::Transform* At(const char* name, engine::Vector3 local,
                                 engine::Transform* parent = nullptr) {
        auto* t = engine::GameObject::Create(name)->GetTransform();
        if (parent) t->SetParent(parent);
        t->SetPosition(local + CutVxGameScene::WorldPosition);
        return t;
    }
    // An environment with door, chest, steps (rows from z 10 + 4r to 12 + 4r) and trigger.
    CutVxMapEnv* Environment() {
        auto* root = engine::GameObject::Create("env");
        auto* door = engine::GameObject::Create("door");
        door->GetTransform()->SetParent(root->GetTransform());
        door->AddComponent<engine::MeshCollider>();
        door->AddComponent<engine::Animator>();
        door->AddComponent<CutVxCastleDoor>();
        auto* chest = At("chest", {0.0f, 0.0f, 40.0f}, root->GetTransform())
                          ->GetGameObject()
                          ->AddComponent<CutVxCastleChest>();
        auto* step = engine::GameObject::Create("step")->AddComponent<CutVxCastleStep>();
        step->GetTransform()->SetParent(root->GetTransform());
        // Row 1, for example, runs from z 14 to z 16.
        for (int r = 0; r < 5; ++r) {
            step->PosStartSteps.emplace_back(At("s", {0.0f, 0.0f, 10.0f + 4.0f * r}));
            step->PosEndSteps.emplace_back(At("e", {0.0f, 0.0f, 12.0f + 4.0f * r}));
        }
        // The point where fighters without a place on the rows are sent, behind the last row's end
        // at z 28.
        step->PosStart = At("start", {0.0f, 0.0f, 31.0f});
        // The gap in the left list is deliberate: it checks that an empty way point is skipped.
        // The two sides differ in length, so a path also tells by its size which side it took.
        step->LeftTransPaths = {At("l1", {-3.0f, 0.0f, 35.0f}), nullptr, At("l2", {-3.0f, 0.0f, 42.0f})};
        step->RightTransPaths = {At("r1", {3.0f, 0.0f, 35.0f})};
        auto* trigger = At("trigger", {0.0f, 0.0f, 8.0f}, root->GetTransform())->GetGameObject();
        trigger->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        trigger->AddComponent<CutVxCastleTrigger>();
        auto* env = root->AddComponent<CutVxMapEnv>();
        // This frame runs the driver too, so the battle controller's clock already stands at 0.125
        // s when a test gets the environment.
        player.RunFrame();  // the door takes its colliders and animator
        env->Init();
        // Set after Init, so the set-up frame above runs without a current environment.
        CutVxGameScene::MapEnv = env;
        (void)chest;
        return env;
    }
    // Raises the trigger event directly, as if the fighter's sphere had entered the box, so a test
    // need not walk the fighter there and decides the order of arrival itself.
    static void Enter(CutVxMapEnv* env, CutVx_Player* p) {
        engine::PhysicsEvents::TriggerEnter(
            env->Trigger->GetGameObject()->GetComponent<engine::BoxCollider>(),
            p->gameObject()->GetComponent<engine::SphereCollider>());
    }

    // Declared first, so the engine exists before the constructor body creates objects and is
    // destroyed after the other members.
    engine::Player player;
    std::vector<std::pair<int, int>> settlements;
    std::shared_ptr<IAudioLinks> audio;
};

TEST_F(CutVxCastleTest, NoOwnFighterLeftLosesOnceAtTheFirstSearch) {
    EnemyGuard();
    player.RunFrames(23);  // 2.875 s: no search yet
    EXPECT_TRUE(settlements.empty());
    player.RunFrame();  // 3 s
    EXPECT_EQ(settlements, (std::vector<std::pair<int, int>>{{2, 0}}));
    EXPECT_EQ(CutVxGameScene::GameState, CutVxGameState::Over);
    // Another 5 s, long enough for further searches and for the settlement delay.
    player.RunFrames(40);
    EXPECT_EQ(settlements.size(), 1u) << "later searches do nothing";
}

TEST_F(CutVxCastleTest, SearchesActOnlyWhileTheGameRuns) {
    // There is no own fighter here, yet 5 s pass without a defeat, because the state holds the
    // searches back.
    CutVxGameScene::GameState = CutVxGameState::None;  // built, not started
    player.RunFrames(40);
    EXPECT_TRUE(settlements.empty());
    CutVxGameScene::GameState = CutVxGameState::Game;
    // One second is enough: the 3 s before the first search are not waited for again once the game
    // starts.
    player.RunFrames(8);
    EXPECT_EQ(CutVxGameScene::GameState, CutVxGameState::Footstep) << "no win condition: the door opens";
}

TEST_F(CutVxCastleTest, WonFightOpensTheDoorAndSettlesAtFiveSecondsWithNobodyWalking) {
    CutVxMapEnv* env = Environment();
    auto* door = env->Door.Get();
    // Init leaves the door shut: its collider blocks and the close trigger is set.
    EXPECT_TRUE(door->doorColliders.at(0)->Enabled());
    EXPECT_TRUE(door->doorAnim->GetTrigger("close"));
    Own();
    player.RunFrames(22);  // with the set-up frame: 2.875 s
    EXPECT_EQ(CutVxGameScene::GameState, CutVxGameState::Game);
    // Frame 24, counting the set-up frame: the search finds no win condition left and one own
    // fighter alive. Opening clears the close trigger, so the two cannot both be pending.
    player.RunFrame();
    EXPECT_EQ(CutVxGameScene::GameState, CutVxGameState::Footstep);
    EXPECT_FALSE(door->doorColliders.at(0)->Enabled());
    EXPECT_TRUE(door->doorAnim->GetTrigger("open"));
    EXPECT_FALSE(door->doorAnim->GetTrigger("close"));
    // The door's frame already counts toward the 5 s: 0.125 + 38 x 0.125 = 4.875 s.
    player.RunFrames(38);
    EXPECT_TRUE(settlements.empty());
    player.RunFrame();
    // A win with count 0, because the fighter never set foot on the steps.
    EXPECT_EQ(settlements, (std::vector<std::pair<int, int>>{{1, 0}}));
    player.RunFrames(16);
    EXPECT_EQ(settlements.size(), 1u);
}

TEST_F(CutVxCastleTest, WalkersHoldTheSettlementUntilFiveSecondsAfterTheLastArrivalOrTheChest) {
    Environment();
    CutVx_Player* walker = Own();
    // Goes straight to the steps phase without waiting for a search. The fighter is put into
    // GoStep by hand and stays there, so it holds the settlement back throughout.
    CutVxGameScene::GameState = CutVxGameState::Footstep;
    walker->PlayerState = CutVx::CVPlayerState::GoStep;
    player.RunFrames(24);                              // 3 s
    CutVxGameScene::BattleController->ResetOutTime();  // an arrival 3 s in: ends at 8 s
    // 24 + 32 frames are 7 s. The plain 5 s limit has passed, but the reset at 3 s moved the end
    // to 3 + 5 = 8 s.
    player.RunFrames(32);                              // 7 s
    EXPECT_TRUE(settlements.empty());
    player.RunFrames(8);  // 8 s
    EXPECT_EQ(settlements, (std::vector<std::pair<int, int>>{{1, 1}})) << "walking fighters count";

    settlements.clear();
    // The old controller has settled and does so only once; a new one starts its clock at zero.
    // The same fighter is still walking.
    CutVxGameScene::BattleController = std::make_unique<CutVxBattleController>();
    CutVxGameScene::GameState = CutVxGameState::Footstep;
    player.RunFrames(8);
    CutVxGameScene::BattleController->ResetOutTime();  // ends at 6 s
    CutVxGameScene::MapEnv->Chest->OpenChest();
    EXPECT_EQ(audio->PlayedIds().back(), CutVxGameConfig::ChestSoundId);
    // 8 + 31 frames are 4.875 s. With the chest open the next frame settles at 5 s from the start
    // of the phase, although the reset at 1 s would have put the end at 6 s.
    player.RunFrames(31);
    EXPECT_EQ(settlements.size(), 0u);
    player.RunFrame();  // 5 s: the open chest settles it
    EXPECT_EQ(settlements.size(), 1u);
}

TEST_F(CutVxCastleTest, PlacesFormWedgesAndTheOverflowAlternatesLeftAndRight) {
    CutVxMapEnv* env = Environment();
    const CutVxCastleStep* step = env->Step.Get();
    struct Place {
        int index;
        engine::Vector3 at;
    };
    // Ten places to a row: index 13 is place 3 of row 1. The values fit ranks of 4, 3, 2 and 1
    // fighters, 0.35 apart in x and 0.5 in z. Index 49, the last place of row 4, lies at 26 + 1.5
    // = 27.5; from 50 on, the answer is the common start point at z 31.
    const Place places[] = {
        {13, {-0.525f, 0.0f, 14.0f}},  // row 1 starts at z 14
        {14, {0.35f, 0.0f, 14.5f}},   {19, {0.0f, 0.0f, 15.5f}}, {0, {0.525f, 0.0f, 10.0f}},
        {49, {0.0f, 0.0f, 27.5f}},    {50, {0.0f, 0.0f, 31.0f}}, {77, {0.0f, 0.0f, 31.0f}},
    };
    for (const Place& p : places) {
        const engine::Vector3 got = step->GetStepPos(p.index);
        EXPECT_NEAR(got.x, p.at.x, 1e-4f) << p.index;
        EXPECT_NEAR(got.z, p.at.z, 1e-4f) << p.index;
    }
    EXPECT_EQ(env->Step->LeftPaths.size(), 2u) << "missing way points are skipped";

    // A static that outlives a level and is not reset by the fixture, so the side of the first
    // overflow has to be fixed here.
    CutVxCastleStep::isLeft = true;  // the first overflow of the first level
    std::vector<CutVx_Player*> fighters;
    // 50 fighters fill the five rows; the last two, at list positions 50 and 51, have to take the
    // side ways.
    for (int i = 0; i < 52; ++i) {
        fighters.push_back(Own());
        Enter(env, fighters.back());
    }
    EXPECT_EQ(env->Trigger->TriggerIndex, 52);
    CutVx_Player* p51 = fighters[50];
    CutVx_Player* p52 = fighters[51];
    EXPECT_EQ(p51->PlayerState, CutVx::CVPlayerState::GoStep);
    // The first point is the fighter's own target, here the common start point, followed by the
    // way points of its side: 1 + 2 on the left, 1 + 1 on the right.
    ASSERT_EQ(p51->MoveCurvePaths.size(), 3u);
    EXPECT_NEAR(p51->MoveCurvePaths[1].x, -3.0f, 1e-4f) << "the 51st goes left";
    ASSERT_EQ(p52->MoveCurvePaths.size(), 2u);
    EXPECT_NEAR(p52->MoveCurvePaths[1].x, 3.0f, 1e-4f) << "the 52nd goes right";
    // Places are given in order of entry, counted from 0, so this fighter has place 13 from the
    // table above.
    const engine::Vector3 p13 = fighters[13]->MoveCurvePaths.at(0);
    EXPECT_NEAR(p13.x, -0.525f, 1e-4f);
}

TEST_F(CutVxCastleTest, ArrivalsFlickerTheirRowOnceAndTheRowSoundPlaysOncePerItem) {
    CutVxGameConfig::RewardSpeed = 1.0f;  // several frames on the last stretch
    CutVxMapEnv* env = Environment();
    auto* display = engine::GameObject::Create("row0")->AddComponent<CutVxStepReward>();
    auto* flash = engine::GameObject::Create("flash");
    display->flicker = flash->GetTransform();
    // A single display is enough: both fighters get places 0 and 1, which belong to row 0.
    env->Trigger->Rewards = {display};
    CutVx_Player* a = Own();
    CutVx_Player* b = Own();
    Enter(env, a);
    Enter(env, b);
    // Stops at the first flicker, or after 12.5 s, so that a fighter who never arrives fails the
    // check below instead of hanging the test.
    for (int i = 0; i < 100 && !display->IsFlicker; ++i)
        player.RunFrame();
    ASSERT_TRUE(display->IsFlicker);
    EXPECT_TRUE(flash->ActiveSelf());
    // PlayedIds is the whole history of sounds, so the same count can be taken again after the
    // second arrival.
    int rowSounds = 0;
    for (std::int32_t id : audio->PlayedIds())
        rowSounds += id == CutVxGameConfig::StepSounds[0];
    EXPECT_EQ(rowSounds, 1);
    // 5 s more: both fighters finish their walk and the flicker runs out.
    player.RunFrames(40);
    EXPECT_EQ(a->PlayerState, CutVx::CVPlayerState::InCastle);
    EXPECT_EQ(b->PlayerState, CutVx::CVPlayerState::InCastle);
    rowSounds = 0;
    for (std::int32_t id : audio->PlayedIds())
        rowSounds += id == CutVxGameConfig::StepSounds[0];
    EXPECT_EQ(rowSounds, 1) << "the second arrival does not play the row sound again";
    EXPECT_FALSE(display->IsFlicker);
    EXPECT_FALSE(flash->ActiveSelf());
}

TEST_F(CutVxCastleTest, TheEnvironmentShowsTheLevelsRewardsRowByRowAndHidesTheRest) {
    // Static, so that the lambda below can reach it without a capture.
    static ::item icon;
    icon.icon = "item_5";
    // Replaces the item lookup for this test: id 5 gives the icon above, every other id gives
    // null, whatever the real table holds.
    auto* items = Rw::Patch::Registry::Instance().Find("DataManager", "GetItemById");
    ASSERT_NE(items, nullptr);
    items->Set<const ::item*(DataManager*, std::int32_t)>(
        [](DataManager*, std::int32_t id) -> const ::item* { return id == 5 ? &icon : nullptr; });
    auto* sceneGo = engine::GameObject::Create("CutVx");
    auto* scene = sceneGo->AddComponent<CutVxGameScene>();
    scene->rewards = {{5, 25000}, {404, 1}};  // the second item is not in the table
    CutVxMapEnv* env = Environment();
    std::vector<CutVxStepReward*> rows;
    // Three rows against two rewards cover the three cases: a known item, an unknown item and a
    // row without a reward.
    for (int i = 0; i < 3; ++i) {
        rows.push_back(engine::GameObject::Create("row")->AddComponent<CutVxStepReward>());
        rows.back()->nameText = engine::GameObject::Create("count")->AddComponent<engine::TextMesh>();
        env->Trigger->Rewards.emplace_back(rows.back());
    }
    // Environment has already run Init once, but without rows. This second run fills them, and it
    // has to happen before the replaced lookup is removed.
    env->Init();
    items->Clear();
    EXPECT_TRUE(rows[0]->GetGameObject()->ActiveSelf());
    EXPECT_EQ(rows[0]->nameText->Text(), "2万");
    EXPECT_FALSE(rows[1]->GetGameObject()->ActiveSelf()) << "a missing item stays hidden";
    EXPECT_FALSE(rows[2]->GetGameObject()->ActiveSelf()) << "no reward for the row";
    // Init also puts the arrival count and the chest back to their starting state.
    EXPECT_EQ(env->Trigger->TriggerIndex, 0);
    EXPECT_FALSE(env->Chest->IsOpenChest);
}

TEST(CutVxStepRewardTest, CountsAboveNineThousandNineHundredNinetyNineShowTenThousands) {
    // Whole ten thousands only, the rest is dropped: 25000 / 10000 gives 2. The switch comes
    // exactly at 10000; 9999 is still written out.
    EXPECT_EQ(CutVxStepReward::CountText(25000), "2万");
    EXPECT_EQ(CutVxStepReward::CountText(9999), "9999");
    EXPECT_EQ(CutVxStepReward::CountText(10000), "1万");
    EXPECT_EQ(CutVxStepReward::CountText(0), "0");
}

TEST(CutVxStepRewardTest, FlickerDoesNotRestartWhileItRunsAndAMissingItemHides) {
    engine::Player player(CutVxCastleFrames());
    auto* display = engine::GameObject::Create("row")->AddComponent<CutVxStepReward>();
    auto* flash = engine::GameObject::Create("flash");
    // Hidden at first, as the flicker is what shows it.
    flash->SetActive(false);
    display->flicker = flash->GetTransform();
    display->SetFlicker();
    // Marks the row sound as used. It stays set until a new item arrives, which is why a second
    // arrival in the row is silent.
    EXPECT_TRUE(display->IsPlaySound);
    player.RunFrame();
    const float t = display->flickerTime;
    // A second call in mid-flicker must leave the time alone; otherwise steady arrivals would keep
    // the row flashing.
    display->SetFlicker();
    EXPECT_EQ(display->flickerTime, t) << "not restarted";
    // Two frames, 0.25 s, are enough to end the flicker.
    player.RunFrame();
    EXPECT_FALSE(display->IsFlicker);
    EXPECT_FALSE(flash->ActiveSelf());
    // An id with no item hides the whole display and also clears the sound mark.
    display->SetItem(-424242, 3);
    EXPECT_FALSE(display->IsPlaySound);
    EXPECT_FALSE(display->GetGameObject()->ActiveSelf());
}

}  // namespace
