// The projectile actions: the volley's emissions, order and slot groups, its release, the forward
// and locked ballistic shots, flights of no speed or length, the particle emission's trajectory.
#include <gtest/gtest.h>

#include "modes/action/act_formation_module.h"
#include "modes/action/act_skill_projectiles.h"
#include "modes/action/tests/skill_fixture.h"
#include "platform/core/transform.h"
#include "platform/render/particle_system.h"
#include "util/math_tool.h"

namespace {

using skill_test::Log;

// The ids from 9501 to 9701 are keys of skill rows that these tests write, and each of those rows
// names kArrow as its effect. kEmitStill has no row in the fixture: the two tests that use it
// write their own, one at speed 500 and one at speed 100.
constexpr std::int32_t kVolley = 9501;
constexpr std::int32_t kLateVolley = 9502;
constexpr std::int32_t kForward = 9601;
constexpr std::int32_t kLocked = 9602;
constexpr std::int32_t kStill = 9603;
constexpr std::int32_t kEmitStill = 9701;
constexpr std::int32_t kArrow = 40001;

// Entity 1 attacks from the origin. Server lengths and speeds are divided by 100 in the world and
// server y runs toward -z, so a target made at 300, 0 stands at x = 3 and a BallSpeed of 100 flies
// one unit a second. The expected positions and times below rest on this scale.
class ActSkillProjectilesTest : public skill_test::SkillFixture {
protected:
    ActSkillProjectilesTest() {
        auto row = [](std::int32_t id, std::int32_t release, std::int32_t speed, std::int32_t duration) {
            // Captured by value, because the returned function runs after row has returned and its
            // parameters are gone.
            return [=](::Arpg_Skill& r) {
                r.ID = id;
                r.ReleaseType = release;
                r.BallSpeed = speed;
                r.ClientDuration = duration;
                r.SkillEffcet = kArrow;
            };
        };
        // ReleaseType decides which action class runs the skill: the casts in the tests expect
        // ActSkillMoreParticleEmitAction for 208 and ActSkillBallisticAction for 201 and 206.
        Skills(
            row(kVolley, 208, 100, 5), row(kLocked, 201, 100, 9), row(kStill, 205, 0, 9),
            [](::Arpg_Skill& r) {
                r.ID = kLateVolley;
                r.ReleaseType = 208;
                r.BallSpeed = 100;
                // Holds the effect step back beyond the 1 s for which the pooled-action test runs
                // this skill, so a shot seen in that time could only be left over from the earlier
                // use.
                r.EffectDelay = 3000;
                r.ClientDuration = 5;
                r.SkillEffcet = kArrow;
            },
            [](::Arpg_Skill& r) {
                r.ID = kForward;
                r.ReleaseType = 206;
                // 10 units a second over a MaxDistance of 10 units gives a flight of 1 s.
                r.BallSpeed = 1000;
                r.ClientDuration = 9;
                r.IsForward = true;
                r.MaxDistance = 1000;
                r.SkillEffcet = kArrow;
            });
        Effects({kArrow});
        caster = Make(1, ArpgSpriteType::RoleSprite, 1);
        // The slot group a volley starts from, which is why the expected aim lines count up from
        // 2.
        FormationOf(*caster).startIndex = 2;
        Log().lines.clear();
    }
    // Keeps the aim lines of entity 1. The first number after "aim" is the slot group; the last is
    // the target entity the soldiers follow, or 0 when the volley is not a cavalry one.
    std::vector<std::string> Aims() const {
        std::vector<std::string> out;
        for (const auto& l : Log().lines)
            if (l.rfind("1 aim ", 0) == 0) out.push_back(l);
        return out;
    }
    ActEntity* caster = nullptr;
};

TEST_F(ActSkillProjectilesTest, AVolleyAtOneTargetStillFiresFourFromConsecutiveSlotGroups) {
    Make(2, ArpgSpriteType::BossSprite, 2, 300, 0);
    SkillsOf(*caster).OnSyncAttack(Create(1, kVolley, {At(2)}));
    auto* volley = dynamic_cast<ActSkillMoreParticleEmitAction*>(Running(*caster));
    ASSERT_NE(volley, nullptr);
    // Twelve frames make 0.6 s. At 0.1 s between shots the fourth is out after about 0.3 s, so the
    // remaining time shows that no fifth follows.
    for (int i = 0; i < 12; ++i)
        volley->Update(0.05f);
    EXPECT_EQ(Aims(), (std::vector<std::string>{"1 aim 2 0", "1 aim 3 0", "1 aim 4 0", "1 aim 5 0"}));
    ASSERT_EQ(volley->effects.size(), 4u);
    // Here slot group n stands at x = n, so the starts must run 2, 3, 4, 5 in the order of
    // emission, while all four shots end on the one target at x = 3.
    float x = 2.0f;
    for (const auto& [fx, item] : volley->effects) {
        EXPECT_EQ(item->startPos, (engine::Vector3{x, 0.0f, 0.0f}));
        EXPECT_EQ(item->endPos, (engine::Vector3{3.0f, 0.0f, 0.0f}));
        x += 1.0f;
    }
    EXPECT_EQ(ActSkillModule::Shown().projectiles, 4);
}

TEST_F(ActSkillProjectilesTest, SixTargetsAreFiredInBearingOrderATenthOfASecondApart) {
    // Ground targets (server units, y toward -z) at bearings 90, 0, 270, 180, 45, 225.
    std::vector<std::shared_ptr<ArgpTarget>> targets{At(0, 100, 0), At(0, 0, -100),   At(0, -100, 0),
                                                     At(0, 0, 100), At(0, 100, -100), At(0, -100, 100)};
    SkillsOf(*caster).OnSyncAttack(Create(1, kVolley, targets));
    ActSkillAction* volley = Running(*caster);
    // Pairs of frames run in total and shots fired by then. With frames of 0.03 s the second shot
    // falls on frame 4 (0.12 s) and the third on frame 7 (0.21 s), so the shots keep to the 0.1 s
    // marks; counting afresh from frame 4 would put the third on frame 8. The 40 frames check that
    // nothing follows the sixth.
    const std::vector<std::pair<int, std::size_t>> framesToCount{{1, 1}, {3, 1},  {4, 2},
                                                                 {7, 3}, {20, 6}, {40, 6}};
    int frame = 0;
    for (auto [until, count] : framesToCount) {
        // The frame count carries over from the pair before, so one running volley is sampled at
        // each total.
        for (; frame < until; ++frame)
            volley->Update(0.03f);
        EXPECT_EQ(Aims().size(), count) << "after " << frame << " frames";
    }
    std::vector<float> bearings;
    // Adding 360 before the fmod brings a negative angle into the range from 0 to 360: -90 becomes
    // 270. The order is read after firing from the response's list, which must be sorted by then.
    for (const auto& t : Running(*caster)->response->targets)
        bearings.push_back(std::fmod(WorldMapSystem::MathTool::ToAngle(t->sortPos) + 360.0f, 360.0f));
    ASSERT_EQ(bearings.size(), 6u);
    const std::vector<float> want{0, 45, 90, 180, 225, 270};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(bearings[i], want[i], 0.01f);
}

TEST_F(ActSkillProjectilesTest, ACavalryVolleyFiresOneAFrameAndItsSoldiersFollowTheTarget) {
    caster->Model->soldierId = ActGameConfig::QIBING;
    Make(2, ArpgSpriteType::BossSprite, 2, 300, 0);
    Make(3, ArpgSpriteType::BossSprite, 2, 0, 300);
    SkillsOf(*caster).OnSyncAttack(Create(1, kVolley, {At(2), At(3)}));
    ActSkillAction* volley = Running(*caster);
    // Each 0.5 s frame spans five of the ordinary 0.1 s intervals, yet only one shot may leave in
    // it. With two targets the third shot goes round to the first target again, while the slot
    // group keeps counting up.
    for (int i = 0; i < 3; ++i)
        volley->Update(0.5f);
    EXPECT_EQ(Aims(), (std::vector<std::string>{"1 aim 2 2", "1 aim 3 3", "1 aim 4 2"}))
        << "one a frame however long the frame; the target at 90 degrees before the one at 180";
}

TEST_F(ActSkillProjectilesTest, EqualBearingsKeepTheirListOrder) {
    std::vector<std::shared_ptr<ArgpTarget>> targets;
    // Indexes 11, 13 and 15 share bearing 90 at distances 1, 2 and 5, and 12 and 14 share bearing
    // 0. An unstable sort could swap them, and distance must play no part in the order.
    for (auto [index, x, z] : std::vector<std::tuple<int, float, float>>{
             {11, 1, 0}, {12, 0, 1}, {13, 2, 0}, {14, 0, 3}, {15, 5, 0}, {16, -1, 0}}) {
        targets.push_back(At(index));
        targets.back()->sortPos = {x, 0.0f, z};
    }
    ActSortByBearing(targets, {});
    std::vector<int> order;
    for (const auto& t : targets)
        order.push_back(t->index);
    EXPECT_EQ(order, (std::vector<int>{12, 14, 11, 13, 15, 16}));
}

TEST_F(ActSkillProjectilesTest, AVolleyReleasedEarlyFiresNothingIntoItsNextUse) {
    std::vector<std::shared_ptr<ArgpTarget>> targets;
    for (int i = 0; i < 6; ++i)
        targets.push_back(At(0, 100.0f * static_cast<float>(i + 1), 0));
    SkillsOf(*caster).OnSyncAttack(Create(1, kVolley, targets));
    ActSkillAction* volley = Running(*caster);
    // One of the six shots is out and five are pending when the release comes; these five, and the
    // timing that goes with them, must not survive into the next use.
    volley->Update(0.05f);
    EXPECT_EQ(Aims().size(), 1u);
    SkillsOf(*caster).OnDestorySkills();
    EXPECT_TRUE(Showing(kArrow).empty()) << "the release destroys what flies";
    SkillsOf(*caster).OnSyncAttack(Create(1, kLateVolley, targets));
    // Without the same object coming back from the pool the rest would prove nothing, and the old
    // pointer could not be used for the updates below.
    ASSERT_EQ(Running(*caster), volley) << "the pooled action again";
    for (int i = 0; i < 20; ++i)
        volley->Update(0.05f);
    EXPECT_EQ(Aims().size(), 1u) << "nothing fires before this use's own effect step";
}

TEST_F(ActSkillProjectilesTest, AForwardShotFliesItsMaximumDistanceTowardTheTarget) {
    Make(2, ArpgSpriteType::BossSprite, 2, 300, 0);
    SkillsOf(*caster).OnSyncAttack(Create(1, kForward, {At(2)}));
    auto* shot = dynamic_cast<ActSkillBallisticAction*>(Running(*caster));
    ASSERT_NE(shot, nullptr);
    shot->Update(0.25f);  // the effect step makes the projectile; it has not loaded yet
    ASSERT_EQ(shot->effects.size(), 1u);
    const auto fx = shot->effects.begin()->first;
    const BallisticItem* item = shot->effects.begin()->second;
    EXPECT_EQ(item->runTime, 0.0f) << "an effect not loaded does not fly";
    ArriveAll();
    // Four quarter seconds add up to exactly 1 s, so the shot stands at its end point but is still
    // listed; the frame after that takes it out and hides it.
    for (int i = 0; i < 4; ++i)
        shot->Update(0.25f);
    EXPECT_EQ(fx->Position, (engine::Vector3{10.0f, 0.0f, 0.0f}))
        << "10 units along the aim, past the target";
    EXPECT_EQ(shot->effects.size(), 1u);
    shot->Update(0.25f);
    EXPECT_TRUE(shot->effects.empty());
    EXPECT_FALSE(fx->isShowing);
}

// The position is the arc from the start point at the share of elapsed time over flight time, not
// a step from the last position. At 1 s of 2 s the share is 0.5, and when the target moves out to
// 4 units it is 2 s of 4 s, again 0.5, on the longer arc.
TEST_F(ActSkillProjectilesTest, ALockedShotRecomputesItsFlightFromTheStartEachFrame) {
    ActEntity* target = Make(2, ArpgSpriteType::BossSprite, 2, 200, 0);
    SkillsOf(*caster).OnSyncAttack(Create(1, kLocked, {At(2)}));
    auto* shot = dynamic_cast<ActSkillBallisticAction*>(Running(*caster));
    shot->Update(0.01f);
    ArriveAll();
    const auto fx = shot->effects.begin()->first;
    shot->Update(1.0f);  // the clock starts once the effect has loaded
    EXPECT_EQ(fx->Position, ActSkillArc(0.5f, {}, {2.0f, 0.0f, 0.0f}));
    target->SetPosition({4.0f, 0.0f, 0.0f}, false, true);
    shot->Update(1.0f);  // 2 s of a flight now 4 s long
    EXPECT_EQ(fx->Position, ActSkillArc(0.5f, {}, {4.0f, 0.0f, 0.0f}));
    // The end point stays at x = 4 once the target is gone, and the clock goes on: 3 s of 4 s is
    // 0.75.
    ActScene::EntityService->DestroyEntity(2, true);
    shot->Update(1.0f);
    EXPECT_EQ(fx->Position, ActSkillArc(0.75f, {}, {4.0f, 0.0f, 0.0f})) << "on toward its last end point";
}

TEST_F(ActSkillProjectilesTest, AFlightOfNoSpeedOrLengthLandsAtOnce) {
    Make(2, ArpgSpriteType::BossSprite, 2, 200, 0);
    // One shot has a length but no speed, the other has neither. Dividing by zero here would give
    // an infinite or undefined position, which the isfinite check would catch.
    SkillsOf(*caster).OnSyncAttack(Create(1, kStill, {At(2), At(0, 0, 0)}));
    ActSkillAction* shot = Running(*caster);
    shot->Update(0.01f);
    ArriveAll();
    // Taken before the landing, since a landed effect no longer shows and could not be found this
    // way afterwards.
    std::vector<std::shared_ptr<MapEffect>> flying = Showing(kArrow);
    ASSERT_EQ(flying.size(), 2u);
    shot->Update(0.02f);
    for (const auto& fx : flying) {
        EXPECT_FALSE(fx->isShowing);
        EXPECT_TRUE(std::isfinite(fx->Position.x));
    }
    EXPECT_EQ(flying[0]->Position, (engine::Vector3{2.0f, 0.0f, 0.0f})) << "at its end point";
    EXPECT_EQ(ActSkillFlightShare(0.5f, 0.0f), 1.0f);
    BallisticItem item;
    item.SetData(At(0, 0, 0), {}, 5.0f, 0.0f);  // a ground point where it starts
    EXPECT_EQ(item.maxTime, 0.0f);
    EXPECT_EQ(item.Tick(0.1f), engine::Vector3{});
    EXPECT_TRUE(item.IsFinish());
}

TEST_F(ActSkillProjectilesTest, AParticleEmissionLivesItsFlightTime) {
    Skills([](::Arpg_Skill& r) {
        r.ID = kEmitStill;
        r.BallSpeed = 500;
        r.ClientDuration = 5;
        r.SkillEffcet = kArrow;
    });
    ActSkillParticleEmitAction action;
    ActSkillModule& module = SkillsOf(*caster);
    // The action is driven by hand, without the module's attack call, so the loading callback can
    // be tested alone. The ground target lies at (3, 0, 4), 5 units away.
    action.InitSkill(&module, DataManager::Instance().GetArpgSkill(kEmitStill),
                     Create(1, kEmitStill, {At(0, 300, -400)}));
    auto fx = MapEffectMgr::Instance().AddWorldEffect(kArrow, {}, nullptr, 30);
    engine::GameObject* obj = engine::GameObject::Create("Arrow");
    auto* ps = obj->AddComponent<engine::ParticleSystem>();
    // The object has to be loaded before the callback, which sets up the particle system found on
    // it.
    fx->OnObjLoaded(obj);
    action.OnLoadEffectCallback(fx.get(), {3.0f, 0.0f, 4.0f});
    EXPECT_FLOAT_EQ(ps->Main().startLifetime, 1.0f) << "5 units at 5 a second";
    EXPECT_EQ(ps->EmittedParticlesAlive(), ActSkillParticleEmitAction::kEmitCount);
    // The offset (3, 0, 4) covered in 1 s gives the x and z multipliers; y is expected at 1
    // although the offset has no height.
    EXPECT_FLOAT_EQ(ps->VelocityOverLifetime().xMultiplier, 3.0f);
    EXPECT_FLOAT_EQ(ps->VelocityOverLifetime().yMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(ps->VelocityOverLifetime().zMultiplier, 4.0f);
    EXPECT_FLOAT_EQ(fx->MaxTime, 1.0f);
}

TEST_F(ActSkillProjectilesTest, AParticleEmissionAtAGoneEntityWaitsWhileTheOthersLand) {
    Skills([](::Arpg_Skill& r) {
        r.ID = kEmitStill;
        r.BallSpeed = 100;
        r.ClientDuration = 5;
        r.SkillEffcet = kArrow;
    });
    Make(2, ArpgSpriteType::BossSprite, 2, 200, 0);
    ActSkillParticleEmitAction action;
    action.InitSkill(&SkillsOf(*caster), DataManager::Instance().GetArpgSkill(kEmitStill),
                     Create(1, kEmitStill, {At(2), At(0, 0, -100)}));
    // Enters the effect step directly, which creates one effect for each of the two targets, in
    // target order.
    action.SetState(eActActionState::Effect);
    ASSERT_EQ(action.effects.size(), 2u);
    ArriveAll();
    const auto atEntity = action.effects.begin()->first;
    const auto atGround = std::next(action.effects.begin())->first;
    action.Update(0.5f);
    EXPECT_EQ(atEntity->Position, ActSkillArc(0.25f, {}, {2, 0, 0})) << "one clock for all: 0.5 s of 2 s";
    EXPECT_EQ(atGround->Position, ActSkillArc(0.5f, {}, {0, 0, 1}));
    ActScene::EntityService->DestroyEntity(2, true);
    // The clock reaches 2 s, the whole flight time of the entity's shot, yet that shot stays where
    // it was at 0.5 s. A locked ballistic shot would have flown on to its last end point.
    for (int i = 0; i < 3; ++i)
        action.Update(0.5f);
    EXPECT_EQ(action.effects.size(), 1u) << "the ground shot landed after 1 s";
    EXPECT_EQ(atEntity->Position, ActSkillArc(0.25f, {}, {2, 0, 0})) << "its entity gone, it waits";
    EXPECT_TRUE(atEntity->isShowing);
    action.OnRelease();
    EXPECT_FALSE(atEntity->isShowing) << "the release destroys what still waits";
}

TEST_F(ActSkillProjectilesTest, TheFormationModuleAnswersTheSkillCalls) {
    // Registered before the archer is made, so that the archer is built with the real module. The
    // caster already exists and is not used here.
    ActModuleRegistry::Register<ActFormationModule>();
    ActEntity* archer = Make(5, ArpgSpriteType::RoleSprite, 1, 100, 0);
    ASSERT_NE(archer->GetModule<ActFormationModule>(), nullptr);
    Make(2, ArpgSpriteType::BossSprite, 2, 300, 0);
    IActSkillFormation& calls = SkillFormationOf(*archer);
    EXPECT_EQ(dynamic_cast<skill_test::FormationStub*>(&calls), nullptr);
    EXPECT_EQ(calls.GetLatelyPosition(3), archer->GetModule<ActFormationModule>()->GetLatelyPosition(3));
    SkillsOf(*archer).OnSyncAttack(Create(5, kVolley, {At(2)}));
    ActSkillAction* volley = Running(*archer);
    ASSERT_NE(volley, nullptr);
    for (int i = 0; i < 12; ++i)
        volley->Update(0.05f);
    auto* more = dynamic_cast<ActSkillMoreParticleEmitAction*>(volley);
    ASSERT_EQ(more->effects.size(), 4u);
    // The archer stands at x = 1, and with no soldiers each slot group falls back to that point,
    // unlike the starts at 2 to 5 in the first test.
    for (const auto& [fx, item] : more->effects)
        EXPECT_EQ(item->startPos, (engine::Vector3{1.0f, 0.0f, 0.0f}))
            << "no soldiers shown: from the entity";
}

}  // namespace
