// Stopping and leaving the troop flow, and what comes before the fight: the stop resets every
// started machine and with its units removed clears the formation and the enemy parent; the
// exits take the started heroes, their aiming parts, the hero slots and the wall away; the wall
// camera is fitted to the screen; the picture loading screen frames the entry; a grid asset that
// does not load still ends the grid step.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/flow/battle_array_window.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/grid_template.h"
#include "battle/flow/tests/scene_fixture.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/hero.h"
#include "battle/units/i_replay_links.h"
#include "battle/units/i_ui_controls_links.h"
#include "battle/units/replay_event_kinds.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/monster.h"
#include "config/tests/data_manager_fixture.h"
#include "foundation/mono/timer_manager.h"
#include "foundation/patch/patch_hook.h"
#include "modes/troopflow/fight_troop_flow_mgr.h"
#include "modes/troopflow/tests/troop_fixture.h"
#include "modes/troopflow/troop_enemy_manager.h"
#include "modes/troopflow/troop_flow_ctrl.h"
#include "modes/troopflow/troop_flow_gather.h"
#include "modes/troopflow/troop_flow_slot_hero.h"
#include "modes/troopflow/troop_wall_controller.h"
#include "platform/anim/animator.h"
#include "platform/base/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/nav_mesh_agent.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/render/camera.h"

namespace {

// The replay's object events as the recorder would take them.
class RecordingReplay : public IReplayLinks {
public:
    // The recorder gets a factory and not an event; a factory may return nothing, and then nothing
    // is kept. The events stay in the order they were raised, which the tests index into.
    void RecordObjectEvent(const ByteEventFactory& factory) override {
        if (auto e = factory()) events.push_back(*e);
    }
    std::vector<RecordedByteEvent> events;
};

// The loading screen keeps the picture view's callback for the test to run.
class HeldLoadingView : public IUIControlsLinks {
public:
    // The base gets null in place of the callback, so it logs the call without being able to run
    // it. The real callback waits in shown, and a test can check what has happened before it runs.
    void SceneLoadWindowShowJpgView(std::function<void()> callback, float autoCloseDelay,
                                    bool clearHpPanels) override {
        IUIControlsLinks::SceneLoadWindowShowJpgView(nullptr, autoCloseDelay, clearHpPanels);
        shown = std::move(callback);
    }
    std::function<void()> shown;
};

// A hook that records, cleared when the test ends.
template <class Sig>
class Hook {
public:
    // A name the registry does not know fails the test with "class.op" in its message, and the
    // check below then avoids using the null slot.
    Hook(const char* cls, const char* op, std::function<Sig> f)
        : m_slot(Rw::Patch::Registry::Instance().Find(cls, op)) {
        EXPECT_NE(m_slot, nullptr) << cls << "." << op;
        if (m_slot) m_slot->Set<Sig>(std::move(f));
    }
    // The functions set here capture locals of the test by reference, so the hook must not outlive
    // its scope.
    ~Hook() {
        if (m_slot) m_slot->Clear();
    }
    // Two owners would both clear the one slot, the first of them while the other still relies on
    // it.
    Hook(const Hook&) = delete;
    Hook& operator=(const Hook&) = delete;

private:
    Rw::Patch::SlotBase* m_slot;
};

// Every test begins in the middle of a fight, with an enemy parent in place and a loader that
// reports success at once, so no asset has to be loaded. SceneFixture brings the scene and the
// team helpers; the controller is made here and put into the static instance.
class TroopFlowStopTest : public flow_test::SceneFixture {
protected:
    TroopFlowStopTest() {
        // Called before the controller is made, so the timer manager is already there for whatever
        // starts a timer.
        TimerManager::GetInstance();
        ctrl = MakeCtrl();
        GameCtrl::instance = ctrl;
        ctrl->curGameStatus = GameCtrl::GameStatus::Fighting;
        ctrl->enemySpawn =
            engine::Ref<engine::Transform>(engine::GameObject::Create("EnemySpawn")->GetTransform());
        TroopEnemyManager::SetFrameLoader(
            [](const std::string&, std::function<void(bool)> done) { done(true); });
    }
    // The loader, the enemy lanes, the wall controller, the manager and the screen are global and
    // would carry over into the next test, so each is put back here.
    ~TroopFlowStopTest() override {
        TroopEnemyManager::SetFrameLoader({});
        TroopEnemyManager::GetInstance().Clear();
        TroopWallController::Instance().Reset();
        // Drops the manager together with the gather it was given, whose object belongs to this
        // test's scene.
        FightTroopFlowMgr::mIns = nullptr;
        engine::Screen::Reset();
    }

    // A started wall machine of that kind, with a navigation agent on its object.
    Hero* StartedMachine(std::int32_t kind) {
        // The row of the machine goes into heroRows, which keeps it alive for as long as the
        // fixture.
        Hero* hero = troop_test::WallMachine(kind, heroRows);
        hero->GameObject()->AddComponent<engine::NavMeshAgent>();
        auto* slot = engine::GameObject::Create("SlotHero")->AddComponent<TroopFlowSlotHero>();
        // Parented before the start, because heroStartFight is given the hero and its slot
        // together; true keeps the machine's world position.
        hero->GameObject()->GetTransform()->SetParent(slot->GetTransform(), true);
        TroopFlowCtrl::heroStartFight(*ctrl, hero, slot);
        return hero;
    }
    // The animator sits on the first child, the model, not on the hero's own object, so the hero
    // must have that child.
    static engine::Animator* AnimatorOf(Hero* hero) {
        return hero->GameObject()
            ->GetTransform()
            ->GetChild(0)
            ->GetGameObject()
            ->GetComponent<engine::Animator>();
    }

    GameCtrl* ctrl = nullptr;
    // Holds the rows through pointers, so a row keeps its address when another machine is added.
    std::vector<std::unique_ptr<::hero>> heroRows;
};

// Stops the fight twice. The first stop, without removal, ends it as EndFail, resets both machines
// and switches off their animators, while the enemy and the map's figures stay. The second stop,
// with removal, comes on a fight already ended and still has to clear them.
TEST_F(TroopFlowStopTest, TheStopResetsEveryStartedMachineAndRemovesOnlyWhenAsked) {
    std::vector<std::string> played;
    int stopped = 0;
    Hook<void(Hero*, const std::string&, std::function<void()>, bool)> play{
        "Hero", "PlayAni",
        [&](Hero*, const std::string& name, std::function<void()>, bool) { played.push_back(name); }};
    Hook<void(FakeCharacter*)> stop{"FakeCharacter", "StopFight", [&](FakeCharacter*) { ++stopped; }};
    std::vector<Hero*> machines{StartedMachine(6), StartedMachine(7)};
    // Discards what was played while the machines started, so the list below holds the stop's
    // animations alone.
    played.clear();
    engine::GameObject* map6 = engine::GameObject::Create("Map6");
    engine::GameObject* spider = engine::GameObject::Create("Spider");
    spider->GetTransform()->SetParent(map6->GetTransform(), false);
    engine::GameObject* giant = engine::GameObject::Create("Giant");
    giant->GetTransform()->SetParent(map6->GetTransform(), false);
    engine::GameObject* enemy = engine::GameObject::Create("TroopEnemyPlane");
    enemy->GetTransform()->SetParent(ctrl->enemySpawn.Get(), false);

    TroopFlowCtrl::StopTroopFight(*ctrl, false);
    EXPECT_EQ(ctrl->curGameStatus, GameCtrl::GameStatus::EndFail);
    EXPECT_EQ(played, (std::vector<std::string>{"reset", "reset"}));
    EXPECT_EQ(stopped, 2);
    for (Hero* m : machines)
        EXPECT_FALSE(AnimatorOf(m)->Enabled());
    // Gives a deferred destruction the chance to happen; without this frame the child count would
    // still be 1 even if the enemy had been destroyed.
    Frames(1);
    EXPECT_EQ(ctrl->enemySpawn.Get()->ChildCount(), 1) << "nothing removed";
    EXPECT_TRUE(spider->ActiveSelf() && giant->ActiveSelf());

    TroopFlowCtrl::StopTroopFight(*ctrl, true);
    Frames(1);
    EXPECT_EQ(ctrl->enemySpawn.Get()->ChildCount(), 0);
    EXPECT_FALSE(spider->ActiveSelf());
    EXPECT_FALSE(giant->ActiveSelf());
}

// The units hang under the second grid's modelTran, and the removal has to find them there.
// GotoDie is hooked, so its arguments are recorded instead of the units really dying, and their
// animators can still be read afterwards.
TEST_F(TroopFlowStopTest, RemovingTheFormationHidesItAndSendsEachUnitToDie) {
    FightTeam* team = MakeTeam(4);
    auto window = engine::GameObject::Create("BattleArrayWindow")->AddComponent<BattleArrayWindow>();
    window->arrayUI = engine::GameObject::Create("arrayUI");
    auto replay = std::make_shared<RecordingReplay>();
    // Set before the removal, which reports the stopped animators to it; it is a global link and
    // is cleared at the end.
    BattleLinks::SetReplay(replay);
    std::vector<std::pair<bool, bool>> deaths;
    Hook<void(Hero*, bool, bool)> die{
        "Hero", "GotoDie", [&](Hero*, bool check, bool revive) { deaths.emplace_back(check, revive); }};
    GridTemplate* grid = team->slotTemplate[1].get();
    ASSERT_NE(grid, nullptr);
    std::vector<engine::Animator*> animators;
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* unit = engine::GameObject::Create("unit");
        engine::GameObject* model = engine::GameObject::Create("model");
        model->GetTransform()->SetParent(unit->GetTransform(), false);
        // The animator is on the child model, so it must be searched for below the unit. It starts
        // at speed 1, so that 0 can be recognised as a change.
        animators.push_back(model->AddComponent<engine::Animator>());
        animators.back()->SetSpeed(1.0f);
        FastCasterCacheExtend::FastGetOrAddCaster<Hero>(unit);
        unit->GetTransform()->SetParent(grid->modelTran.Get(), false);
    }

    TroopFlowCtrl::OnRemoveHeros(*ctrl);
    EXPECT_FALSE(window->arrayUI.Get()->ActiveSelf());
    // Hiding covers all of the team's templates, also those that hold no units.
    for (const auto& t : team->slotTemplate)
        EXPECT_FALSE(t->gameObject.Get()->ActiveSelf());
    EXPECT_EQ(deaths, (std::vector<std::pair<bool, bool>>{{true, true}, {true, true}}));
    // One event per unit, in the same order as the animators. Each names the animator's object,
    // not the unit's, and carries the new speed 0.
    ASSERT_EQ(replay->events.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(animators[i]->Speed(), 0.0f);
        EXPECT_EQ(replay->events[i].object, animators[i]->GetGameObject());
        EXPECT_EQ(replay->events[i].evt, RecordedEventKind::AnimatorSpeed);
        EXPECT_EQ(replay->events[i].value, 0);
    }
    BattleLinks::SetReplay(nullptr);
}

// The exit has to switch the agents off, empty the controller's maps and destroy both the heroes
// and their aiming parts.
TEST_F(TroopFlowStopTest, TheExitDestroysTheStartedHeroesAndTheirPartsWithTheirAgentsOff) {
    std::vector<Hero*> machines{StartedMachine(6), StartedMachine(7)};
    // Refs read as null once their target is destroyed, so they can be asked after the frame; a
    // plain pointer could not.
    std::vector<engine::Ref<engine::GameObject>> objects;
    std::vector<engine::Ref<engine::Transform>> parts;
    std::vector<engine::NavMeshAgent*> agents;
    for (Hero* m : machines) {
        objects.emplace_back(m->GameObject());
        // The aiming part is found under the hero's gameObjectId and has to be fetched now, since
        // the exit empties the map.
        parts.push_back(ctrl->mBullets[m->gameObjectId]);
        agents.push_back(m->GameObject()->GetComponent<engine::NavMeshAgent>());
        // Switched on by hand, so that finding it off later is the work of the exit.
        agents.back()->SetEnabled(true);
    }
    // Makes this map non-empty as well, so the check that it is cleared means something.
    ctrl->mBulletTargetPos[machines[1]->gameObjectId] = engine::Vector3{1.0f, 2.0f, 3.0f};

    TroopFlowCtrl::ExitTroopFlow(*ctrl, false);
    EXPECT_EQ(ctrl->curGameStatus, GameCtrl::GameStatus::Menu);
    // Checked before the next frame, while the agents still exist; their objects are gone after
    // it.
    for (engine::NavMeshAgent* agent : agents)
        EXPECT_FALSE(agent->Enabled());
    EXPECT_TRUE(ctrl->mBullets.empty() && ctrl->mHeroBullets.empty() && ctrl->mHeroTroopFlows.empty() &&
                ctrl->mBulletTargetPos.empty());
    EXPECT_FALSE(Has(BattleLinks::UIControls().Calls(), "SceneLoadWindow.CloseView"));
    Frames(1);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        EXPECT_EQ(objects[i].Get(), nullptr) << i;
        EXPECT_EQ(parts[i].Get(), nullptr) << i;
    }
    // The second exit finds nothing left to destroy, which has to be harmless, and its true
    // argument adds the closing of the loading screen that the first exit left out.
    TroopFlowCtrl::ExitTroopFlow(*ctrl, true);
    EXPECT_TRUE(Has(BattleLinks::UIControls().Calls(), "SceneLoadWindow.CloseView"));
}

TEST_F(TroopFlowStopTest, TheTeamsExitShowsItAgainPoolsTheHeroSlotsAndTakesTheWallAway) {
    // The wall is set up with the id 7, so a monster row of that id must exist, and be indexed,
    // before initWall.
    Use(DataManager::Instance().monsterData, dmtest::ListOf<::monster>([](::monster& m) { m.Id = 7; }));
    FreshIndexes();
    FightTeam* team = MakeTeam(4);
    // Hidden first, so that the exit has to show it again.
    team->GetGameObject()->SetActive(false);
    auto* gather = engine::GameObject::Create("Grid")->AddComponent<TroopFlowGather>();
    FightTroopFlowMgr::instance()->SetTroopFlowGather(gather);
    auto* slot = engine::GameObject::Create("SlotHero")->AddComponent<TroopFlowSlotHero>();
    gather->mSlotHeros.emplace_back(slot);
    // initWall is not handed this object, so the wall has to be in the scene before the call.
    engine::GameObject* wall = engine::GameObject::Create("ChengqiangLeft");
    gather->initWall({7, 0, 0}, 100.0f);
    // Confirms that the wall was really made a unit; the checks for its absence below would pass
    // on a bare object too.
    ASSERT_NE(FastCasterCacheExtend::FastGetCache<Hero>(wall), nullptr);

    TroopFlowCtrl::TeamExitTroopFlow(*team, false);
    EXPECT_TRUE(team->GetGameObject()->ActiveSelf());
    // The slot is moved, not destroyed: it leaves the list in use, and the same object waits in
    // the queue for the next build.
    EXPECT_TRUE(gather->GetAllHeroSlot().empty());
    ASSERT_EQ(gather->mSlotHeroQueue.size(), 1u);
    EXPECT_EQ(gather->mSlotHeroQueue[0].Get(), slot) << "back in the pool";
    Frames(1);
    // The unit, the agent and the collider are gone after the frame, while the wall object itself
    // remains and can still be asked for its components.
    EXPECT_EQ(FastCasterCacheExtend::FastGetCache<Hero>(wall), nullptr);
    EXPECT_EQ(wall->GetComponent<engine::NavMeshAgent>(), nullptr);
    EXPECT_EQ(wall->GetComponent<engine::BoxCollider>(), nullptr);
}

// On a 9:16 screen the wall camera takes the fitted field of view, the before-fight pose and then
// its local depth; the fog layer its depth.
TEST_F(TroopFlowStopTest, TheWallCameraAndTheFogAreFittedToTheScreen) {
    engine::Screen::SetResolution(1080, 1920);
    engine::GameObject* rig = engine::GameObject::Create("Rig");
    // The rig is off the origin so that world and local values differ. The local height of 77
    // corresponds to 82 in the world, while the depth of -3.94 is a local one; as a world depth it
    // would read -13.94 here.
    rig->GetTransform()->SetPosition(engine::Vector3{0.0f, 5.0f, 10.0f});
    engine::GameObject* wallCamera = engine::GameObject::Create("Wall Camera");
    wallCamera->GetTransform()->SetParent(rig->GetTransform(), false);
    auto* camera = wallCamera->AddComponent<engine::Camera>();
    engine::GameObject* troop = engine::GameObject::Create("Troop");
    engine::GameObject* fog = engine::GameObject::Create("miwu");
    fog->GetTransform()->SetParent(troop->GetTransform(), false);

    // The pose has to come first and the depth after it: written the other way round, the pose
    // would overwrite the fitted depth.
    TroopFlowCtrl::OnAdjustCamera(*ctrl);
    EXPECT_NEAR(ctrl->mBeforeFightCameraForward.x, 70.33f, 0.01f);
    EXPECT_NEAR(ctrl->mFieldOfView, 74.93f, 0.01f);
    EXPECT_NEAR(camera->FieldOfView(), 74.93f, 0.01f);
    const engine::Vector3 local = wallCamera->GetTransform()->LocalPosition();
    EXPECT_NEAR(local.x, 0.0f, 1e-4f);
    EXPECT_NEAR(local.y, 77.0f, 1e-3f) << "the before-fight position, under the rig";
    EXPECT_NEAR(local.z, -3.94f, 0.01f) << "then the fitted depth";
    EXPECT_NEAR(wallCamera->GetTransform()->LocalEulerAngles().x, 70.33f, 0.01f);
    EXPECT_NEAR(fog->GetTransform()->LocalPosition().z, -521.19f, 0.01f);
}

// The scripts' entry: the troop-flow type on page 1 behind the picture loading screen, which the
// entry closes when it ends.
TEST_F(TroopFlowStopTest, LoadingTheTroopFlowFramesTheEntryWithThePictureView) {
    // The entry loads this scene, so it has to exist before the entry runs.
    WriteScene(TroopFlowCtrl::kBattleScene);
    auto view = std::make_shared<HeldLoadingView>();
    // Must be in place before LoadTroopFlow, which asks for the picture view at once.
    BattleLinks::SetUIControls(view);
    FightTeam* team = MakeTeam(4);
    TroopFlowCtrl::LoadTroopFlow(*team, 0);
    EXPECT_EQ(team->sceneType, 0);
    EXPECT_EQ(ctrl->gameType(), GameCtrl::GameType::TroopFlow);
    EXPECT_EQ(ctrl->gameTypePage, 1);
    EXPECT_TRUE(Has(view->Calls(), "SceneLoadWindow.ShowJpgView 0 0")) << "no automatic close, HP bars kept";
    // The type and page are already set here, but the entry itself has not begun: it waits for the
    // view to report that the picture is shown.
    ASSERT_TRUE(view->shown);
    EXPECT_FALSE(Has(view->Calls(), "SceneLoadWindow.CloseView"));
    view->shown();
    EXPECT_EQ(team->curTroopFlowGuan, TroopFlowCtrl::kTroopStage);
    // The entry takes several steps over time, so the closing is waited for and not expected right
    // after the callback.
    EXPECT_TRUE(RunUntil([&] { return Has(view->Calls(), "SceneLoadWindow.CloseView"); }));
    // The link is global, so it is put back before the view goes.
    BattleLinks::SetUIControls(nullptr);
}

// The step's callback has to come even though the grid fails to load, or whatever waits for it
// would never go on. No gather is set then, so code after this step must accept a null one.
TEST_F(TroopFlowStopTest, AGridAssetThatDoesNotLoadEndsTheGridStepOnceWithoutSlots) {
    int done = 0;
    FightTroopFlowMgr::instance()->BuildPlayerGrid(3521, [&] { ++done; });
    EXPECT_TRUE(RunUntil([&] { return done > 0; }));
    // Further frames in which a second callback would show; done is compared with 1 just after
    // them.
    Frames(10);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(FightTroopFlowMgr::instance()->troopFlowGather(), nullptr);
}

}  // namespace
