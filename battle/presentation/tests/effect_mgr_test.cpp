// Battle effects from a real model pool: what shows nothing, where an effect is placed, how it
// is turned, scaled and recycled, the troop-flow burst, the pool's clear, and one owner per
// effect object between the delayed push and an early hide.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "assets/pool_manager_links.h"
#include "battle/presentation/camera_shake.h"
#include "battle/presentation/effect_components.h"
#include "battle/presentation/g_effect_render.h"
#include "battle/presentation/presentation_random.h"
#include "battle/presentation/tests/presentation_fixture.h"
#include "battle/units/i_replay_links.h"
#include "battle/units/units_pool_links.h"
#include "platform/base/random.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace presentation_test {
namespace {

// Shows battle effects from stocked pool objects and checks where they land, how they are turned
// and scaled, and when they return to the pool. A test sets up a table row, stocks an object, and
// shows the row on a caster and target; the object comes back through a callback. From then on it
// has one way home at a time: the delayed push counted down over frames, or an explicit hide that
// cancels it. Stocking has to come before showing, and an object that is out must be replaced by a
// new one before the next show. Further tests cover the shield pulse, unscaled-time particles and
// the pooled render handle.
class EffectMgrTest : public PresentationFixture {
protected:
    // Shows the row and returns what arrived.
    GameObject* Show(std::int32_t id, Transform* caster, Transform* target) {
        // Relies on the callback running before ShowEffect returns. Null means that the callback
        // was not called.
        GameObject* got = nullptr;
        EffectMgr::ShowEffect(id, caster, target, [&](GameObject* go) { got = go; });
        return got;
    }
};

TEST_F(EffectMgrTest, CallsThatShowNothing) {
    Row(5);
    // This row needs a target, which makes it the one that fails when the target is null.
    Row(6).target = 2;
    Stock("Eff_Hit");
    Transform* caster = Unit("caster", {});
    struct Case {
        std::int32_t id;
        Transform* target;
        const char* logged;
    };
    // Ids of 0 and below are ignored without a log line, an id with no row is an error, and row 6
    // has no target to stand on.
    const std::vector<Case> cases{
        {0, caster, nullptr}, {-1, caster, nullptr}, {77, caster, "Effect找不到:77"}, {6, nullptr, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        log.Clear();
        bool called = false;
        EffectMgr::ShowEffect(c.id, caster, c.target, [&](GameObject*) { called = true; });
        EXPECT_FALSE(called);
        // The two entry points differ on failure: ShowEffect leaves its callback uncalled, while
        // this one calls back with null, so its caller learns that nothing will come.
        bool noneBack = false;
        EffectMgr::ShowEffectNoAutoRecycle(c.id, caster, c.target,
                                           [&](GameObject* go) { noneBack = go == nullptr; });
        EXPECT_TRUE(noneBack);
        if (c.logged) {
            // One error covers both calls made with this id since the log was cleared.
            EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, c.logged), 1u);
        }
    }
    EXPECT_EQ(EffectMgr::Stats().shown, 0);
    // The stocked object is still in the pool, so a refused call takes nothing out.
    EXPECT_EQ(pool->objs[Key("Eff_Hit")].size(), 1u);
}

TEST_F(EffectMgrTest, NodeByLocation) {
    GameObject* cameraObject = GameObject::Create("Cam");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<engine::Camera>();
    Transform* target = Unit("target", {10, 0, 0});
    struct Case {
        std::string location;
        std::function<Transform*()> expected;
    };
    // A location may name a node under the unit's first child, a path below it, or a direct child
    // of the unit. An unknown name falls back to the unit itself, and MainCamera leads to the
    // tagged camera instead of the unit.
    const std::vector<Case> cases{
        {"eff_firepoint", [&] { return target->GetChild(0)->Find("eff_firepoint"); }},
        {"Bone001", [&] { return target->GetChild(0)->Find("Bone001"); }},
        {"Bone001/Hand", [&] { return target->GetChild(0)->Find("Bone001/Hand"); }},
        {"Top", [&] { return target->Find("Top"); }},
        {"Missing", [&] { return target; }},
        {"MainCamera", [&] { return cameraObject->GetTransform(); }},
    };
    Transform* caster = Unit("caster", {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        Row(1).location = c.location;
        // Stocked on each pass, because no frame runs here and the object from the previous pass
        // is still out.
        Stock("Eff_Hit");
        GameObject* go = Show(1, caster, target);
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(go->GetTransform()->Parent(), c.expected());
        EXPECT_EQ(go->GetTransform()->Position(), c.expected()->Position());
        EXPECT_TRUE(go->ActiveSelf());
        // The plain name has to survive, since effects are later looked up by it.
        EXPECT_EQ(go->Name(), "Eff_Hit");
    }
}

TEST_F(EffectMgrTest, PointLiftsStraightUpOnATurnedUnit) {
    ::effect& row = Row(1);
    row.target = 1;
    row.location = "";
    row.isfollow = 0;
    row.point = {0, 2, 0};
    Stock("Eff_Hit");
    // The unit stands at height 1 and is turned by 90 degrees. The row's point adds 2 straight up,
    // giving (4, 3, -3).
    Transform* caster = Unit("caster", {4, 1, -3}, 90.0f);
    GameObject* go = Show(1, caster, nullptr);
    ASSERT_NE(go, nullptr);
    // Without follow the effect is placed at the unit but not attached to it.
    EXPECT_NE(go->GetTransform()->Parent(), caster);
    const Vector3 p = go->GetTransform()->Position();
    EXPECT_NEAR(p.x, 4.0f, 1e-5f);
    EXPECT_NEAR(p.y, 3.0f, 1e-5f);
    EXPECT_NEAR(p.z, -3.0f, 1e-5f);
}

TEST_F(EffectMgrTest, Rotation) {
    Transform* caster = Unit("caster", {}, 30.0f);
    Transform* target = Unit("target", {3, 0, -3}, 200.0f);
    // Rewrites the same row and stocks a new object for each call, then reads back the yaw of what
    // was shown.
    const auto yawOf = [&](std::int32_t target2, std::int32_t rotationType) {
        ::effect& row = Row(1);
        row.target2 = target2;
        row.rotationType = rotationType;
        Stock("Eff_Hit");
        return Show(1, caster, target)->GetTransform()->EulerAngles().y;
    };
    // With rotationType 1, target2 picks the source of the yaw: 1 takes the caster's 30 degrees, 2
    // the target's 200, and 4 the direction from caster to target.
    EXPECT_NEAR(yawOf(1, 1), 30.0f, 1e-3f);
    EXPECT_NEAR(yawOf(2, 1), 200.0f, 1e-3f);
    EXPECT_NEAR(yawOf(4, 1), 135.0f, 1e-3f);  // atan2(3, -3)
    // rotationType 0 drops target2 for a whole-degree yaw drawn from the presentation's stream.
    PresentationRandom::InitState(11);
    const float first = yawOf(4, 0);
    EXPECT_NEAR(first, std::round(first), 1e-3f);
    PresentationRandom::InitState(11);
    // The same seed gives the same yaw although target2 has changed from 4 to 2, so that field has
    // no part in this mode.
    EXPECT_NEAR(yawOf(2, 0), first, 1e-3f);
}

TEST_F(EffectMgrTest, PresentationDrawsLeaveTheBattlesGeneratorAlone) {
    Transform* caster = Unit("caster", {});
    // Both streams start from known states, so a single stray draw would show up as a changed
    // state below.
    engine::Random::InitState(5);
    PresentationRandom::InitState(5);
    const engine::RandomState battle = engine::Random::State();
    const engine::RandomState presentation = PresentationRandom::State();
    ::effect& row = Row(1);
    // This mode draws a random yaw for each effect shown, so the loop really uses the random
    // stream.
    row.rotationType = 0;
    for (int i = 0; i < 3; ++i) {
        Stock("Eff_Hit");
        Show(1, caster, caster);
    }
    ShakeCamera shake;
    shake.SetShake(2, 1);
    for (int i = 0; i < 3; ++i)
        shake.TryShakeCamera();
    // A purely visual draw from the battle's stream would shift the battle's later results.
    EXPECT_EQ(engine::Random::State(), battle) << "no draw from the battle's stream";
    EXPECT_NE(PresentationRandom::State(), presentation) << "the presentation drew from its own";
}

TEST_F(EffectMgrTest, RecycleDelayAndReplayEvent) {
    Transform* caster = Unit("caster", {});
    Row(1).playTime = 2.0f;
    // The particle figures add up to 15 seconds, so the countdown of 2 seen below can only have
    // come from playTime.
    Stock("Eff_Hit", {{5, 5, 5}});
    GameObject* fixed = Show(1, caster, caster);
    // A negative playTime takes the first system's figure, not the longest.
    Row(2, "Eff_Long").playTime = -1.0f;
    // The first system gives 1 + 0.5 + 2 = 3.5 seconds; the second would give 20.
    Stock("Eff_Long", {{1, 0.5f, 2}, {10, 0, 10}});
    GameObject* byParticles = Show(2, caster, caster);
    ASSERT_NE(DelayOf(fixed), nullptr);
    ASSERT_NE(DelayOf(byParticles), nullptr);
    EXPECT_FLOAT_EQ(DelayOf(fixed)->countdown, 2.0f);
    EXPECT_FLOAT_EQ(DelayOf(byParticles)->countdown, 3.5f);
    EXPECT_TRUE(byParticles->GetComponent<engine::ParticleSystem>()->IsPlaying());
    // Each effect shown is recorded once for the replay, in the order of the shows.
    ASSERT_EQ(replay->events.size(), 2u);
    EXPECT_EQ(replay->events[0].object, fixed);
    EXPECT_EQ(replay->events[0].evt, RecordedEventKind::ParticlePlayAll);
    // The checks fall at about 1.9, 2.2 and 3.8 seconds, on either side of the first countdown of
    // 2 and past the second of 3.5.
    RunFor(1.9f);
    EXPECT_FALSE(Pooled(fixed));
    RunFor(0.3f);
    EXPECT_TRUE(Pooled(fixed));
    EXPECT_FALSE(Pooled(byParticles));
    RunFor(1.6f);
    EXPECT_TRUE(Pooled(byParticles));
    const auto stats = EffectMgr::Stats();
    EXPECT_EQ(stats.shown, 2);
    EXPECT_EQ(stats.pooled, 2);
}

TEST_F(EffectMgrTest, TroopFlowBurstAtGroundLevel) {
    flow->type = EffectMgr::kTroopFlowGameType;
    Transform* target = Unit("target", {2, 5, 2});
    Row(EffectMgr::kTroopFlowBurst);
    Stock("Eff_Hit");
    // The number set here becomes the particle count of the burst.
    EffectMgr::SetDieNum(4);
    GameObject* go = Show(EffectMgr::kTroopFlowBurst, target, target);
    ASSERT_NE(go, nullptr);
    // The unit stands at height 5, yet in this game type the burst is put on the ground.
    EXPECT_NEAR(go->GetTransform()->Position().y, 0.0f, 1e-6f);
    const auto& emission = go->GetComponent<engine::ParticleSystem>()->Emission();
    EXPECT_TRUE(emission.enabled);
    // Exactly one burst is expected, at time 0, so all the particles come out together.
    ASSERT_EQ(emission.bursts.size(), 1u);
    EXPECT_EQ(emission.bursts[0].time, 0.0f);
    EXPECT_EQ(emission.bursts[0].count, 4);
    // Outside a troop-flow battle the same id keeps its height.
    flow->type = 1;
    Stock("Eff_Hit");
    EXPECT_NEAR(Show(EffectMgr::kTroopFlowBurst, target, target)->GetTransform()->Position().y, 8.0f, 1e-5f);
}

TEST_F(EffectMgrTest, Scale) {
    Transform* caster = Unit("caster", {});
    Transform* target = Unit("target", {6, 10, 0});
    ::effect& row = Row(1);
    row.target = 1;
    row.isfollow = 0;
    row.scale = 0.5f;
    // The first argument chooses the mode, 1 for one stretch at the show and 2 for a stretch on
    // every frame. The second divides the distance to give the length along z.
    row.autoScale->arg0 = 1;
    row.autoScale->arg1 = 2.0f;
    Stock("Eff_Hit");
    // The single stretch counts the height difference: sqrt(6 * 6 + 10 * 10) = 11.66, halved to
    // 5.83.
    EXPECT_NEAR(Show(1, caster, target)->GetTransform()->LocalScale().z, std::sqrt(136.0f) / 2.0f, 1e-4f);
    // Stretched once without a target: uniform, never NaN.
    Stock("Eff_Hit");
    EXPECT_EQ(Show(1, caster, nullptr)->GetTransform()->LocalScale(), (Vector3{0.5f, 0.5f, 0.5f}));
    // Every frame, heights ignored: 6 across with ratio 2 is 3.
    row.autoScale->arg0 = 2;
    Stock("Eff_Hit");
    GameObject* go = Show(1, caster, target);
    // In this mode the component does its work on a frame, so one has to pass before the scale can
    // be read.
    player.RunFrame();
    ASSERT_NE(go->GetComponent<EffectAutoScale>(), nullptr);
    EXPECT_NEAR(go->GetTransform()->LocalScale().z, 3.0f, 1e-5f);
    // The stretch is along z alone; the width keeps the row's scale of 0.5.
    EXPECT_NEAR(go->GetTransform()->LocalScale().x, 0.5f, 1e-6f);
    // The target lies along positive x, which is a yaw of 90 degrees.
    EXPECT_NEAR(go->GetTransform()->EulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(EffectMgrTest, ShieldPulses) {
    GameObject* go = GameObject::Create("shield");
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    go->AddComponent<Effect_Shield>()->renderer = renderer;
    // Reads the value back from the renderer's property block, where the component puts it.
    const auto with = [&] {
        engine::MaterialPropertyBlock block;
        renderer->GetPropertyBlock(block);
        return block.GetFloat("_With");
    };
    const float start = engine::Time::GetTime();
    // Takes seconds since the start and runs just the time still missing, so calls must come with
    // rising values.
    const auto at = [&](float t) {
        RunFor(start + t - engine::Time::GetTime());
        return with();
    };
    EXPECT_NEAR(at(1.0f), 1.48f, 0.2f);
    EXPECT_NEAR(at(2.0f), 5.0f, 0.2f);
    EXPECT_NEAR(at(3.0f), 1.48f, 0.2f);
    // Halfway up again from 1.48 to 5: (1.48 + 5) / 2 = 3.24. The tolerance allows for frames that
    // do not fall exactly on the asked time.
    EXPECT_NEAR(at(3.5f), 3.24f, 0.2f);
}

TEST_F(EffectMgrTest, PoolClearReachesTheHook) {
    PoolManagerLinks::SetBattle(std::make_shared<UnitsPoolBattleLinks>());
    int clears = 0;
    auto* slot = Rw::Patch::Registry::Instance().Find("EffectMgr", "Clear");
    // The replacement stands in for EffectMgr's Clear, so the counter shows that clearing the pool
    // reaches it.
    slot->Set<void(EffectMgr*)>([&](EffectMgr*) { ++clears; });
    pool->ClearPool();
    // The registry outlives the test and the replacement holds a reference to a local counter, so
    // it has to be taken out before the function returns.
    slot->Clear();
    PoolManagerLinks::SetBattle(nullptr);
    EXPECT_EQ(clears, 1);
}

TEST_F(EffectMgrTest, OneOwnerBetweenClearingAndTheDelayedPush) {
    Transform* caster = Unit("caster", {});
    // With isHide set, the flow remembers the shown effect under its id so that it can be hidden
    // later.
    Row(9).isHide = 1;
    GameObject* a = Stock("Eff_Hit");
    GameObject* b = Stock("Eff_Hit");
    GameObject* first = Show(9, caster, caster);
    GameObject* second = Show(9, caster, caster);
    ASSERT_NE(first, second);
    ASSERT_EQ(flow->remembered.size(), 1u);
    // The second show under the same id replaces the first in the flow's record, so the first is
    // left to its own countdown.
    EXPECT_EQ(flow->remembered[9].Get(), second->GetTransform());
    RunFor(1.0f);
    flow->ClearEffectIds();
    EXPECT_TRUE(Pooled(second));
    // The early hide must take the countdown away together with the object, or the object would be
    // pushed again later.
    EXPECT_EQ(DelayOf(second), nullptr);
    RunFor(1.5f);
    EXPECT_TRUE(Pooled(first));
    // A hide after the delayed push has run does not push the object a second time.
    EffectMgr::HideEffect(9, first);
    EXPECT_EQ(log.CountContaining("already pooled"), 0u);
    // Each object went back once: two pops hand out two objects.
    EXPECT_EQ(pool->objs[Key("Eff_Hit")].size(), 2u);
    GameObject* x = Show(9, caster, caster);
    GameObject* y = Show(9, caster, caster);
    // Had an object been pushed twice, both of these shows could return the same one.
    EXPECT_NE(x, y);
    EXPECT_TRUE((x == a || x == b) && (y == a || y == b));
    // Four shows but two returns: the objects handed out just now are still in use.
    EXPECT_EQ(EffectMgr::Stats().pooled, 2);
    EXPECT_EQ(EffectMgr::Stats().shown, 4);
}

TEST_F(EffectMgrTest, EarlyHideCancelsTheDelayedPush) {
    Transform* caster = Unit("caster", {});
    Row(1);
    GameObject* go = Stock("Eff_Hit");
    EXPECT_EQ(Show(1, caster, caster), go);
    RunFor(0.5f);
    // Half a second in, the first owner's countdown is still running when the object goes back.
    EffectMgr::HideEffect(1, go);
    EXPECT_TRUE(Pooled(go));
    // Handed out again, it stays with its new owner past the old delay.
    Row(2).playTime = 10.0f;
    EXPECT_EQ(Show(2, caster, caster), go);
    // This passes the end of the countdown started by the first show. Had it survived, it would
    // take the object away from row 2, which is entitled to 10 seconds.
    RunFor(2.0f);
    EXPECT_TRUE(go->ActiveSelf());
    EXPECT_FALSE(Pooled(go));
    // A missing row leaves the object where it is.
    EffectMgr::HideEffect(404, go);
    EXPECT_FALSE(Pooled(go));
}

TEST_F(EffectMgrTest, NoAutoRecycleAndFinds) {
    Transform* target = Unit("target", {1, 0, 0});
    ::effect& row = Row(3);
    // The row asks for a stretch, but caster and target are the same unit. The result is the plain
    // scale of 2 on all axes, not a length of 0.
    row.autoScale->arg0 = 1;
    row.autoScale->arg1 = 2.0f;
    row.scale = 2.0f;
    Stock("Eff_Hit");
    GameObject* got = nullptr;
    EffectMgr::ShowEffectNoAutoRecycle(3, target, target, [&](GameObject* go) { got = go; });
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->GetTransform()->LocalScale(), (Vector3{2, 2, 2}));
    // No countdown is attached, so the object stays out until HideEffect is called for it.
    EXPECT_EQ(DelayOf(got), nullptr);
    EXPECT_EQ(EffectMgr::FindEffectFromTargetByName("Eff_Hit", target), got->GetTransform());
    EXPECT_EQ(EffectMgr::FindEffectFromWorldByName("Eff_Hit"), got->GetTransform());
    EXPECT_EQ(EffectMgr::FindEffectFromTargetByName("Other", target), nullptr);
    EffectMgr::HideEffect(3, got);
    EXPECT_TRUE(Pooled(got));
}

}  // namespace
}  // namespace presentation_test

namespace presentation_test {
namespace {

TEST_F(EffectMgrTest, RealTimeParticlesAndTheRenderHandle) {
    GameObject* fx = GameObject::Create("fx");
    auto* ps = fx->AddComponent<engine::ParticleSystem>();
    auto* renderer = fx->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<engine::Material>(nullptr));
    fx->AddComponent<EffectNoTimeScaleMgr>();
    fx->AddComponent<NoTimeScaleParticle>();
    // At half speed the particles must play at 1 / 0.5 = 2 to keep real time.
    engine::Time::SetTimeScale(0.5f);
    RunFor(1.0f);
    EXPECT_FLOAT_EQ(ps->PlaybackSpeed(), 2.0f);
    EXPECT_EQ(renderer->GetMaterial()->GetFloat("_UseUnscaledTime"), 1.0f);
    EXPECT_FLOAT_EQ(renderer->GetMaterial()->GetFloat("_UnscaledTime"), engine::Time::UnscaledTime());
    // At a standstill the speed is left as it was.
    engine::Time::SetTimeScale(0.0f);
    // The reciprocal of a time scale of 0 is not a usable speed, so the last one stays.
    player.RunFrame();
    EXPECT_FLOAT_EQ(ps->PlaybackSpeed(), 2.0f);
    engine::Time::SetTimeScale(1.0f);

    using Assets::Game::Scripts::GRender::GEffectParams;
    using Assets::Game::Scripts::GRender::GEffectRender;
    // The pool is static, so it is emptied at the start to get a known state and again at the end
    // to leave no handle behind.
    GEffectRender::GEffectRender_Pool.clear();
    // An empty pool gives null; a handle is not made on demand.
    EXPECT_EQ(GEffectRender::CreateEffectRender("Assets/x.prefab"), nullptr);
    GEffectRender::GEffectRender_Pool.push_back(std::make_shared<GEffectRender>());
    // A pooled handle is taken and given the new path.
    auto handle = GEffectRender::CreateEffectRender("Assets/x.prefab");
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->Prebpath, "Assets/x.prefab");
    GEffectParams params;
    params.PlayTimes = 3;
    handle->Play(params);
    EXPECT_EQ(handle->EffectParams.PlayTimes, 3);
    handle->Ready();
    EXPECT_TRUE(handle->isReady);
    GEffectRender::GEffectRender_Pool.clear();
}

}  // namespace
}  // namespace presentation_test
