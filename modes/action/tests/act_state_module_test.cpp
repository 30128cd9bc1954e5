// The entity states: the break table, requests and leaves, life times on the per-frame registry
// (a state left early keeps no timer), hiding, death's removal and the missing classes.
#include <gtest/gtest.h>

#include "assets/class_obj_pool.h"
#include "foundation/mono/map_cs_update_mgr.h"
#include "modes/action/act_state_module.h"
#include "modes/action/player_mutex.h"
#include "modes/action/tests/action_fixture.h"
#include "platform/core/time.h"

namespace {

using action_test::Log;

// An entity whose enter and leave notices are written to the journal.
class StateProbeEntity : public ActPlayerEntity {
public:
    // State changes are checked through these lines, so a request that is accepted but writes none
    // has changed nothing the entity is told about.
    void OnEnterStateCallback(eEntityState state) override {
        Log().lines.push_back("enter " + std::string(ActStateModule::StateName(state)));
    }
    void OnLeaveStateCallback(eEntityState state, bool isBreak) override {
        Log().lines.push_back("leave " + std::string(ActStateModule::StateName(state)) +
                              (isBreak ? " break" : ""));
    }
};

// Tests one state module on a probe entity, put together by hand without the entity service. Life
// times run on a registry that is shared by the whole process, which is why it is reset on both
// sides of each test.
class ActStateTest : public action_test::ActionFixture {
protected:
    ActStateTest() {
        ActModuleRegistry::Register<ActStateModule>();
        MapCsUpdateMgr::Instance().Reset();
        probe.modules = std::make_unique<ActEntity::ModuleTable>();
        auto m = std::make_unique<ActStateModule>();
        // The plain pointer is taken before the move, which leaves m empty; the table owns the
        // module from then on.
        module = m.get();
        (*probe.modules)[std::string(ActStateModule::kModuleName)] = std::move(m);
        module->OnInit(&probe);
        Log().lines.clear();
    }
    // Runs before the members are destroyed, so the registry lets go of its entries while the
    // probe and its module still exist.
    ~ActStateTest() override { MapCsUpdateMgr::Instance().Reset(); }

    // Returns whether the request was accepted. tickTime is the life time in seconds; the tests
    // leave it at 0 for states that are to last until something ends them.
    bool Enter(eEntityState s, float tickTime = 0.0f) {
        EntityStateParam p;
        p.tickTime = tickTime;
        return module->EnterState(s, p, Target{});
    }
    // Frames of the per-frame registry until `seconds` have passed; the frame's delta time is fixed.
    void Run(float seconds) {
        // The small margin absorbs rounding in the summed frame times: a sum of 0.39999 counts as
        // 0.4 and no extra frame runs, which could otherwise carry a test past a life time it
        // means to stop short of.
        for (float t = 0.0f; t + 1e-4f < seconds; t += engine::Time::DeltaTime()) {
            player.RunFrame();
            MapCsUpdateMgr::Update();
        }
    }

    StateProbeEntity probe;
    ActStateModule* module = nullptr;
};

TEST(PlayerMutexTest, BreakTableRows) {
    using S = eEntityState;
    // The columns are the requested states by enum value, 0 to 4. In the Idle row only column 0 is
    // false, Idle refusing itself; in the Born row only column 3 is, Born refusing Born.
    const std::vector<std::pair<S, std::array<bool, 5>>> rows = {
        {S::Idle, {false, true, true, true, true}},       {S::Death, {false, false, false, false, true}},
        {S::Move, {true, true, true, true, true}},        {S::Born, {true, true, true, false, true}},
        {S::Revive, {false, false, false, false, false}},
    };
    for (const auto& [cur, row] : rows)
        for (int req = 0; req < 5; ++req)
            EXPECT_EQ(PlayerMutex::CanBreak(cur, static_cast<S>(req)), row[req])
                << static_cast<int>(cur) << " <- " << req;
    EXPECT_TRUE(PlayerMutex::CanBreak(S::Revive, S::Skill)) << "Skill and later always break";
    EXPECT_TRUE(PlayerMutex::CanBreak(S::Skill, S::Idle)) << "no row: anything breaks";
}

TEST_F(ActStateTest, RequestsAgainstTheCurrentState) {
    EXPECT_EQ(module->CurState(), eEntityState::Idle);
    // CurState already reads Idle although nothing has been entered; the None here tells the two
    // apart, and it is why the first Idle request is accepted and the second is not.
    EXPECT_EQ(module->GetCurStateType(), eStateType::None);
    EXPECT_TRUE(Enter(eEntityState::Idle));
    EXPECT_FALSE(Enter(eEntityState::Idle)) << "Idle twice is refused";
    EXPECT_TRUE(Enter(eEntityState::Move));
    EXPECT_TRUE(Enter(eEntityState::Move)) << "Move again replays";
    // The second Move returned true but wrote neither a leave nor an enter, so a replay is not a
    // change of state.
    EXPECT_EQ(Log().lines, (std::vector<std::string>{"enter Idle", "leave Idle break", "enter Move"}));
    EXPECT_EQ(module->GetCurStateType(), eStateType::EnterState);

    EXPECT_TRUE(Enter(eEntityState::Born));
    EXPECT_FALSE(Enter(eEntityState::Born)) << "Born refuses Born";
    EXPECT_TRUE(Enter(eEntityState::Revive));
    // None of the first five states can break Revive, itself included, so the way out is an
    // explicit LeaveState, as the next test shows.
    for (int s = 0; s < 5; ++s)
        EXPECT_FALSE(Enter(static_cast<eEntityState>(s))) << "Revive refuses " << s;
    EXPECT_EQ(module->CurState(), eEntityState::Revive);
}

TEST_F(ActStateTest, ReviveEntersIdleRefusedAndClearsDeath) {
    // Only the flag is set, without entering Death, and the flag alone does not block Revive. Once
    // the Death state has been entered, the same request is refused.
    probe.IsDead = true;
    EXPECT_TRUE(Enter(eEntityState::Revive));
    EXPECT_FALSE(probe.IsDead);
    EXPECT_EQ(module->CurState(), eEntityState::Revive);
    EXPECT_TRUE(module->LeaveState(eEntityState::Revive, false));
    EXPECT_TRUE(Enter(eEntityState::Idle));
    EXPECT_EQ(module->CurState(), eEntityState::Idle);
}

// A renewal is accepted either way, but it counts only if its time is longer than the full time
// now running, not than what is left of it. At 0.4 s of 0.5 s just 0.1 s remains, yet a request
// for 0.3 s changes nothing and the state is gone by 0.6 s.
TEST_F(ActStateTest, AttachedStatesRenewOnlyWithALongerTime) {
    ASSERT_TRUE(Enter(eEntityState::Imprison, 0.5f));
    EXPECT_TRUE(probe.States.count(eEntityState::Imprison));
    Run(0.4f);
    EXPECT_TRUE(Enter(eEntityState::Imprison, 0.3f));
    Run(0.2f);
    EXPECT_FALSE(module->IsEnterState(eEntityState::Imprison)) << "0.3 does not extend 0.5";
    EXPECT_FALSE(probe.States.count(eEntityState::Imprison));

    ASSERT_TRUE(Enter(eEntityState::Imprison, 0.5f));
    Run(0.4f);
    // This one replaces the timer: it now ends 0.6 s from here, 1.0 s after the first entry. The
    // state is therefore still on at 0.9 s and gone at 1.1 s.
    EXPECT_TRUE(Enter(eEntityState::Imprison, 0.6f));
    Run(0.5f);
    EXPECT_TRUE(module->IsEnterState(eEntityState::Imprison)) << "0.6 counts from the renewal";
    Run(0.2f);
    EXPECT_FALSE(module->IsEnterState(eEntityState::Imprison));
    // Four requests were accepted but just two enters were reported, since the renewals are
    // silent.
    EXPECT_EQ(Log().Count("enter Imprison"), 2u);
    EXPECT_EQ(Log().Count("leave Imprison"), 2u) << "a run-out attached state is reported as left";
    EXPECT_TRUE(module->attachStates.empty());
}

TEST_F(ActStateTest, BornRunsOutIntoIdle) {
    ASSERT_TRUE(Enter(eEntityState::Born, 1.0f));
    Run(1.1f);
    EXPECT_EQ(module->CurState(), eEntityState::Idle);
    // Idle is really entered when the time runs out; the module does not merely fall back to the
    // Idle it reports at the start.
    EXPECT_EQ(module->GetCurStateType(), eStateType::EnterState);
    EXPECT_FALSE(module->IsEnterState(eEntityState::Born));
}

TEST_F(ActStateTest, ABornBrokenEarlyNoLongerLeavesLater) {
    ASSERT_TRUE(Enter(eEntityState::Born, 1.0f));
    Run(0.3f);
    ASSERT_TRUE(Enter(eEntityState::Move));
    EXPECT_FALSE(module->GetState(eEntityState::Born)->IsTiming());
    // Takes the total to 1.3 s, past the moment at which Born would have run out.
    Run(1.0f);
    EXPECT_EQ(module->CurState(), eEntityState::Move) << "a stale timer would request Idle and break Move";
}

TEST_F(ActStateTest, HideLeavesEverythingAsBreaks) {
    ASSERT_TRUE(Enter(eEntityState::Move));
    // Imprison and Ghost are attached beside Move and do not break it, so all three are on at once
    // when Hide comes.
    ASSERT_TRUE(Enter(eEntityState::Imprison, 2.0f));
    ASSERT_TRUE(Enter(eEntityState::Ghost));
    Log().lines.clear();
    module->Hide();
    // The current state leaves first, then the attached ones in the order they were entered.
    EXPECT_EQ(Log().lines,
              (std::vector<std::string>{"leave Move break", "leave Imprison break", "leave Ghost break"}));
    EXPECT_TRUE(module->attachStates.empty());
    EXPECT_EQ(module->GetCurStateType(), eStateType::None);
    EXPECT_TRUE(probe.States.empty());
    // The 2 s timer had barely begun, so Hide has to stop it; otherwise it would still fire on a
    // hidden entity.
    EXPECT_FALSE(module->GetState(eEntityState::Imprison)->IsTiming());
}

TEST_F(ActStateTest, StatesWithoutAClassAreRefused) {
    for (eEntityState s : {eEntityState::Vertigo, eEntityState::Taunt, eEntityState::LimitMove})
        EXPECT_FALSE(Enter(s));
    EXPECT_EQ(module->GetState(eEntityState::Vertigo), nullptr);
    EXPECT_TRUE(Enter(eEntityState::Skill)) << "Skill has a class";
    // Asking for a state under the wrong class throws; a null is what the untyped call returns for
    // a state that has no class.
    EXPECT_THROW(module->GetState<MoveEntityState>(eEntityState::Skill), std::bad_cast);
    EXPECT_NE(module->GetState<SkillEntityState>(eEntityState::Skill), nullptr);
}

TEST_F(ActStateTest, NothingEntersWhileDead) {
    ASSERT_TRUE(Enter(eEntityState::Death));
    // Death shuts out current and attached states alike, and LeaveState is refused as well.
    EXPECT_FALSE(Enter(eEntityState::Revive)) << "a dead entity takes no request";
    EXPECT_FALSE(Enter(eEntityState::Imprison));
    EXPECT_FALSE(module->LeaveState(eEntityState::Move, false));
}

// Through the entity service: deaths remove monsters and keep players and the boss.
class ActStateDeathTest : public action_test::ActionFixture {
protected:
    // The module is registered before any entity is created, so each one made by the service
    // carries it and a drop to 0 HP can lead into Death.
    ActStateDeathTest() {
        ActModuleRegistry::Register<ActStateModule>();
        MapCsUpdateMgr::Instance().Reset();
        ActScene::EntityService = std::make_unique<EntityService>();
        ActScene::ActLuaMgr = std::make_unique<action_test::RecordingMgr>();
        LoadAllTemplates();
    }
    ~ActStateDeathTest() override {
        // The entities are released while the service and the manager they report to still exist;
        // only then are both destroyed and the registry emptied.
        ActScene::EntityService->OnRelease();
        ActScene::EntityService.reset();
        ActScene::ActLuaMgr.reset();
        MapCsUpdateMgr::Instance().Reset();
    }
    void Run(float seconds) {
        for (float t = 0.0f; t + 1e-4f < seconds; t += engine::Time::DeltaTime()) {
            player.RunFrame();
            MapCsUpdateMgr::Update();
        }
    }
};

TEST_F(ActStateDeathTest, DeathRemovesMonstersKeepsPlayersAndTheBoss) {
    EntityService& s = *ActScene::EntityService;
    ActEntity* monster =
        s.CreateHero(ArpgSpriteType::BaseSprite, Object(5, ArpgSpriteType::BaseSprite, 2), 1);
    ActEntity* role = s.CreateHero(ArpgSpriteType::RoleSprite, Object(6, ArpgSpriteType::RoleSprite, 1), 1);
    ActEntity* boss = s.CreateHero(ArpgSpriteType::BossSprite, Object(7, ArpgSpriteType::BossSprite, 2), 1);
    ASSERT_TRUE(monster && role && boss);
    for (ActEntity* e : {monster, role, boss})
        e->SetEntityHP(0);
    EXPECT_EQ(Log().Count("mgr NotifyDeath 5"), 1u);
    // The monster stays listed through its dying time: still there at 0.5 s, removed by 1.2 s.
    Run(0.5f);
    EXPECT_NE(s.GetEntityById(5), nullptr) << "still dying";
    Run(0.7f);
    EXPECT_EQ(s.GetEntityById(5), nullptr);
    EXPECT_NE(s.GetEntityById(6), nullptr);
    EXPECT_NE(s.GetEntityById(7), nullptr);
    // The role stays in the service, but its Death has ended and no other state has taken its
    // place.
    EXPECT_EQ(role->GetModule<ActStateModule>()->GetCurrState(), nullptr);
}

// Mended: releasing every entity while a monster is dying gave it back to its pool twice.
TEST_F(ActStateDeathTest, ReleasingADyingMonsterGivesItBackOnce) {
    EntityService& s = *ActScene::EntityService;
    ActEntity* monster =
        s.CreateHero(ArpgSpriteType::BaseSprite, Object(5, ArpgSpriteType::BaseSprite, 2), 1);
    ASSERT_NE(monster, nullptr);
    monster->SetEntityHP(0);
    // No frame has run since the HP fell to 0, so the removal is still pending when everything is
    // released.
    s.OnRelease();
    EXPECT_EQ(s.GetEntityById(5), nullptr);
    // Two creations in a row draw on the pool twice; an entity put back twice would come out as
    // both.
    ActEntity* again = s.CreateHero(ArpgSpriteType::BaseSprite, Object(8, ArpgSpriteType::BaseSprite, 2), 1);
    ActEntity* other = s.CreateHero(ArpgSpriteType::BaseSprite, Object(9, ArpgSpriteType::BaseSprite, 2), 1);
    EXPECT_NE(again, other) << "one entity handed out twice";
}

}  // namespace
