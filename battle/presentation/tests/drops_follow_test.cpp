// Coin and item-box drops (the fall, the pools, the fight window's script in a real Lua VM, the
// box's disappearing), the bobbing, and the position follower's moves, jumps and lock-on run.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/presentation/drop_body.h"
#include "battle/presentation/follow_hero_position.h"
#include "battle/presentation/tests/presentation_fixture.h"
#include "battle/units/i_audio_links.h"
#include "battle/units/i_presentation_links.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "script/zlua_mgr.h"
#include "util/asset_utility.h"

namespace presentation_test {
namespace {

// Drives coins, item boxes, the bobbing component and the position follower frame by frame and
// checks where they end up and what they tell the script. Drop tests follow one path: Init gives
// start, target and extra data, Drop starts the fall, frames run until landing, and then flight or
// disappearance ends in the pool. A stub FightWindow table in the Lua VM records the calls it
// gets, so a test can count them, read their arguments or call a completion itself. A coin needs
// one frame after Init before Fly, because its set-up happens there. The second fixture builds
// followers that have already used up their first jump.
class DropTest : public PresentationFixture {
protected:
    DropTest() {
        BattleLinks::SetAudio(audio);
        ZluaMgr::Instance().Init();
        // Each call appends one entry, so the length of calls is the call count and calls[1] is
        // the first call, with its arguments under t and extra.
        ZluaMgr::Instance().LuaEnv()->DoString(
            "FightWindow = { calls = {}, StartDropCoinFly = function(t, extra)\n"
            "  FightWindow.calls[#FightWindow.calls + 1] = { t = t, extra = extra } end }",
            "fight window");
    }
    // The script manager is a singleton that outlives the fixture, so the global table is removed
    // here and not left behind for whatever runs next in the process.
    ~DropTest() override { ZluaMgr::Instance().LuaEnv()->DoString("FightWindow = nil", "fight window"); }

    // DoString returns the chunk's results as a list; the count is the first of them.
    int ScriptCalls() {
        return ZluaMgr::Instance().LuaEnv()->DoString("return #FightWindow.calls", "count")[0].As<int>();
    }
    // A coin model: a root with the mesh (first child) whose material is gold.
    DropCoin* Coin() {
        GameObject* go = GameObject::Create("BossDropCoin");
        GameObject* mesh = GameObject::Create("mesh");
        mesh->GetTransform()->SetParent(go->GetTransform(), false);
        auto* renderer = mesh->AddComponent<engine::MeshRenderer>();
        auto material = std::make_shared<engine::Material>(nullptr);
        // Full alpha matters here: the flight test checks that alpha goes to 0 during the flight
        // and that exactly this colour comes back.
        material->SetColor((engine::Color{1.0f, 0.8f, 0.0f, 1.0f}));
        renderer->SetSharedMaterial(material);
        return go->AddComponent<DropCoin>();
    }
    template <class T>
    void RunUntilLanded(T* body, int maxFrames = 200) {
        // Landed means closer than 0.1 to the target, compared as a squared distance under 0.01.
        // Running out of frames is not reported here, so the caller's own checks have to show that
        // the landing happened.
        for (int i = 0;
             i < maxFrames && (body->GetTransform()->Position() - body->targetPos).SqrMagnitude() >= 0.01f;
             ++i)
            player.RunFrame();
    }
    bool InPool(std::int32_t key, GameObject* go) {
        // Compares object identity, not names, because several coins share one key and one name.
        for (const auto& c : pool->objs[key])
            if (c.go.Get() == go) return true;
        return false;
    }

    // The member initialiser runs before the constructor body, so the body already has a live
    // object to hand to SetAudio.
    std::shared_ptr<IAudioLinks> audio = std::make_shared<IAudioLinks>();
};

TEST_F(DropTest, FallTimeAndApproachRate) {
    struct Case {
        Vector3 from, to;
        float fallTime, xSpeed;
    };
    // The expected fall time is the square root of a quarter of the height: 8 gives sqrt(2), 4
    // gives 1. The approach speed is half the horizontal distance over that time. In the second
    // case the horizontal distance is 3, so 3 / 1 * 0.5 = 1.5; counting the height as well would
    // make the distance 5 and the speed 2.5.
    const std::vector<Case> cases{
        {{0, 8, 0}, {6, 0, 0}, std::sqrt(2.0f), 6.0f / std::sqrt(2.0f) * 0.5f},
        {{1, 4, 1}, {1, 0, 4}, 1.0f, 1.5f},
        {{0, 0, 0}, {3, 0, 4}, 0.0f, 0.0f},  // no height: no fall time, nothing divided
        {{2, 0, 2}, {2, 0, 2}, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        DropCoin* coin = Coin();
        coin->GetTransform()->SetPosition(c.from);
        coin->Init(c.from, c.to, {});
        coin->Drop();
        EXPECT_NEAR(coin->FallTime(), c.fallTime, 1e-5f);
        EXPECT_NEAR(coin->xSpeed, c.xSpeed, 1e-5f);
        EXPECT_EQ(coin->mCoinPhase, DropCoin::CoinPhase::Drop);
    }
    // A fall of no height lands on its first frame, with no NaN in the position.
    DropCoin* flat = Coin();
    flat->Init({0, 0, 0}, {3, 0, 4}, {});
    flat->Drop();
    player.RunFrame();
    // The inner parentheses keep the commas of the braces from splitting the macro's arguments.
    EXPECT_EQ(flat->GetTransform()->Position(), (Vector3{3, 0, 4}));
    EXPECT_EQ(flat->mCoinPhase, DropCoin::CoinPhase::None);
    EXPECT_EQ(audio->PlayedSounds().back(), "ui_gold_drop");
}

TEST_F(DropTest, AReusedCoinFallsFromRestAndIsPooledUnderAParent) {
    GameObject* boss = GameObject::Create("Boss");
    DropCoin* coin = Coin();
    // Passing true keeps the world position while the parent changes.
    coin->GetTransform()->SetParent(boss->GetTransform(), true);
    coin->GetTransform()->SetPosition({0, 6, 0});
    coin->Init({0, 6, 0}, {2, 0, 0}, {});
    coin->Drop();
    RunUntilLanded(coin);
    // The speed gained in the first fall is still there after landing, which is what makes the
    // reset checked below matter.
    EXPECT_GT(coin->ySpeed, 0.0f);
    coin->Init({0, 6, 0}, {2, 0, 0}, {});
    coin->Drop();
    // Without the reset the second fall would begin at the final speed of the first and land too
    // soon.
    EXPECT_EQ(coin->ySpeed, 0.0f);
    RunUntilLanded(coin);
    // Under a parent it is not taken for pooled: it goes to the pool, once.
    coin->DestroyCoin();
    EXPECT_TRUE(coin->IsPooled());
    EXPECT_TRUE(InPool(DropCoin::PoolKey(), coin->GetGameObject()));
    // The second call must be turned away with one warning. A second entry in the list would let
    // two later takers receive the same coin.
    coin->DestroyCoin();
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "回收错误，已经在对象池，parent.name:"), 1u);
    EXPECT_EQ(pool->objs[DropCoin::PoolKey()].size(), 1u);
    // Init readies it again.
    coin->Init({0, 6, 0}, {2, 0, 0}, {});
    EXPECT_FALSE(coin->IsPooled());
}

TEST_F(DropTest, CoinFlightThroughTheScript) {
    DropCoin* coin = Coin();
    coin->Init({0, 0, 0}, {0, 0, 0}, {5, 20, 5});
    player.RunFrame();  // the set-up takes the renderer, its colour and the script function
    coin->Fly();
    // A coin already in flight ignores another Fly, so the script sees one call for the two made
    // here.
    coin->Fly();
    EXPECT_EQ(ScriptCalls(), 1);
    EXPECT_EQ(coin->mCoinPhase, DropCoin::CoinPhase::Fly);
    EXPECT_EQ(audio->PlayedSounds().back(), "ui_gold_pickup");
    auto* renderer = coin->GetTransform()->GetChild(0)->GetGameObject()->GetComponent<engine::MeshRenderer>();
    // The model is made fully transparent for the length of the script's flight.
    EXPECT_EQ(renderer->GetMaterial()->GetColor().a, 0.0f);
    // The script calls the completion at the end of its flight.
    ZluaMgr::Instance().LuaEnv()->DoString("FightWindow.calls[1].extra()", "fly done");
    EXPECT_EQ(coin->mCoinPhase, DropCoin::CoinPhase::None);
    // The colour has to be back before the coin is used again, or its next fall would be
    // invisible.
    EXPECT_EQ(renderer->GetMaterial()->GetColor(), (engine::Color{1.0f, 0.8f, 0.0f, 1.0f}));
    EXPECT_TRUE(InPool(DropCoin::PoolKey(), coin->GetGameObject()));
    // Without the script function a coin stays where it landed.
    ZluaMgr::Instance().LuaEnv()->DoString("FightWindow.StartDropCoinFly = nil", "no fly");
    // A second coin is needed because the first took the script function during its own set-up and
    // would not notice that it has gone.
    DropCoin* other = Coin();
    other->Init({0, 0, 0}, {0, 0, 0}, {});
    player.RunFrame();
    other->Fly();
    EXPECT_EQ(other->mCoinPhase, DropCoin::CoinPhase::None);
}

TEST_F(DropTest, BoxWaitsSwellsIsPooledAndTellsTheScript) {
    GameObject* go = GameObject::Create("BossDropItemBox");
    auto* box = go->AddComponent<DropItemBox>();
    go->GetTransform()->SetPosition({0, 2, 0});
    go->GetTransform()->SetLocalScale({0.2f, 0.2f, 0.2f});
    box->Init(3, {0, 2, 0}, {1, 0, 0}, "{\"item\":7}");
    box->Drop();
    RunUntilLanded(box);
    const float landed = engine::Time::GetTime();
    // The wait of 2.0 plus 0.3 and 0.5 ends 2.8 seconds after landing. This check falls at about
    // 2.65, just before the end, and the next one at about 3.05, just after it.
    RunFor(2.0f + 0.3f + 0.5f - 0.15f);
    EXPECT_FALSE(InPool(DropItemBox::PoolKey(), go));
    EXPECT_EQ(ScriptCalls(), 0);
    RunFor(0.4f);
    EXPECT_LT(engine::Time::GetTime() - landed, 3.3f);
    EXPECT_TRUE(InPool(DropItemBox::PoolKey(), go));
    EXPECT_EQ(box->mItemBoxPhase, DropItemBox::ItemBoxPhase::Disappear);
    // The box started at 0.2 and goes into the pool at its swollen size of 1.3.
    EXPECT_NEAR(go->GetTransform()->LocalScale().x, 1.3f, 1e-4f);
    // The drop index given to Init comes back through the flow as the place that is free again.
    EXPECT_EQ(flow->freed, std::vector<std::int32_t>{3});
    // This stops the test when the call is missing, since the chunk below indexes calls[1] and
    // would fail on nil.
    ASSERT_EQ(ScriptCalls(), 1);
    auto r = ZluaMgr::Instance().LuaEnv()->DoString(
        "local c = FightWindow.calls[1] return c.extra, c.t ~= nil", "box call");
    // For a box the extra argument is the string given to Init, unchanged, where a coin passes a
    // completion function.
    EXPECT_EQ(r[0].As<std::string>(), "{\"item\":7}");
    EXPECT_TRUE(r[1].As<bool>());
}

TEST_F(DropTest, UpDownBobs) {
    GameObject* go = GameObject::Create("bob");
    go->GetTransform()->SetLocalPosition({1, 5, 1});
    go->AddComponent<UpDown>();
    for (int i = 0; i < 60; ++i) {
        player.RunFrame();
        const float t = engine::Time::GetTime();
        // A triangle wave with a period of 2 seconds between -5 and 5: t = 0 gives -5, t = 0.5
        // gives 0, t = 1 gives 5, and t = 1.5 gives 0 again.
        const float expected = 5.0f - 10.0f * std::fabs(std::fmod(t, 2.0f) - 1.0f);
        ASSERT_NEAR(go->GetTransform()->LocalPosition().y, expected, 1e-3f) << t;
        const float whole = std::round(t);
        // The turning points are checked on the frames that fall within a millisecond of a whole
        // second: the top at odd seconds, the bottom at even ones.
        if (std::fabs(t - whole) < 1e-3f) {
            const bool odd = static_cast<int>(whole) % 2 == 1;
            EXPECT_NEAR(go->GetTransform()->LocalPosition().y, odd ? 5.0f : -5.0f, 2e-2f) << t;
        }
    }
}

TEST_F(DropTest, TheFlowReachesTheDropsThroughTheSeam) {
    auto& links = BattleLinks::Presentation();
    // The same 2.3 seconds is read again from the script side at the end of this test, so the two
    // views of the constants cannot drift apart unnoticed.
    EXPECT_FLOAT_EQ(links.DropCoinEndWait(), 1.5f + 0.3f + 0.5f);
    GameObject* box = GameObject::Create("BossDropItemBox");
    // The object arrives without a DropItemBox; the call adds one, initialises it and starts the
    // fall.
    links.DropItemBoxAt(box, 4, {0, 3, 0}, {2, 0, 0}, "a");
    auto* drop = box->GetComponent<DropItemBox>();
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->curDropIndex, 4);
    EXPECT_EQ(drop->mArgs, "a");
    EXPECT_EQ(drop->mItemBoxPhase, DropItemBox::ItemBoxPhase::Drop);
    // A reused box must restart on the component it has. A second component would run another fall
    // on the same transform.
    links.DropItemBoxAt(box, 5, {0, 3, 0}, {2, 0, 0}, "b");
    EXPECT_EQ(box->GetComponents<DropItemBox>().size(), 1u) << "a box keeps its one component";
    DropCoin* coin = Coin();
    coin->Init({0, 0, 0}, {0, 0, 0}, {});
    player.RunFrame();
    links.FlyDropCoin(coin->GetGameObject());
    EXPECT_EQ(ScriptCalls(), 1);
    links.DestroyDropCoin(coin->GetGameObject());
    EXPECT_TRUE(coin->IsPooled());
    // The scripts read the constants the battle's end waits by.
    auto r = ZluaMgr::Instance().LuaEnv()->DoString(
        "return CS.DropCoin.flyTime + CS.DropCoin.clickTime + CS.DropCoin.scaleTime, "
        "CS.DropItemBox.waitDisappearTime",
        "drop constants");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_FLOAT_EQ(r[0].As<float>(), 2.3f);
    EXPECT_FLOAT_EQ(r[1].As<float>(), 2.0f);
}

// The follower.
struct Entity : IFollowLockTarget {
    // Reads the field at the time of the call, so a test moves the locked entity simply by
    // assigning to it.
    Vector3 Position() override { return at; }
    Vector3 at{};
};

class FollowTest : public PresentationFixture {
protected:
    // Returns a follower standing at (0, 0, 0.5) with isReset already cleared, so the next smooth
    // target within range is a real move and not the initial jump.
    FollowHeroPosition* Follower() {
        auto* f = GameObject::Create("soldier")->AddComponent<FollowHeroPosition>();
        f->SetSpeed(2.0f);
        f->SetPosition({0, 0, 0.5f}, true, 1.0f);  // the first smooth target after enabling jumps
        return f;
    }
};

TEST_F(FollowTest, SmoothWithinTwentyUnitsJumpBeyond) {
    FollowHeroPosition* f = Follower();
    EXPECT_FALSE(f->isReset);
    EXPECT_EQ(f->GetTransform()->Position(), (Vector3{0, 0, 0.5f}));
    // Exactly 20 units away still counts as within range.
    f->SetPosition({20, 0, 0.5f}, true, 2.0f);
    EXPECT_FALSE(f->IsMovedFinish());
    // Distance over speed times the rate argument: 20 / (2 * 2) = 5 seconds.
    EXPECT_FLOAT_EQ(f->moveSt, 20.0f / (2.0f * 2.0f));
    RunFor(2.5f);
    // Half of the 5 seconds has passed, so x is halfway. The tolerance of 0.21 is about a
    // twentieth of a second at 4 units per second.
    EXPECT_NEAR(f->GetTransform()->Position().x, 10.0f, 0.21f);
    // The same target again does not restart the move.
    const float elapsed = f->smoothTime;
    f->SetPosition({20, 0, 0.5f}, true, 2.0f);
    EXPECT_EQ(f->smoothTime, elapsed);
    RunFor(2.6f);
    EXPECT_TRUE(f->IsMovedFinish());
    EXPECT_EQ(f->GetTransform()->Position(), (Vector3{20, 0, 0.5f}));
    // From x = 20 this is 20.01 units, just over the limit, so it arrives within the call and no
    // frame is run.
    f->SetPosition({40.01f, 0, 0.5f}, true, 2.0f);
    EXPECT_TRUE(f->IsMovedFinish());
    EXPECT_EQ(f->GetTransform()->Position(), (Vector3{40.01f, 0, 0.5f}));
}

TEST_F(FollowTest, ZeroLengthAndZeroSpeedArriveAtOnce) {
    // With time stopped no frame can carry a move to its end, so arrival has to come from
    // SetPosition itself.
    engine::Time::SetTimeScale(0.0f);
    FollowHeroPosition* f = Follower();
    // A forced move leaves the target where it was, so the same point is a new smooth target of
    // no length.
    f->SetPosition({7, 0, 0}, false, 1.0f);
    EXPECT_EQ(f->targetPosition, (Vector3{0, 0, 0.5f}));
    // The follower already stands at this point, so distance and duration are both 0; taking a
    // fraction of that duration would be 0 / 0, which is the NaN looked for below.
    f->SetPosition({7, 0, 0}, true, 1.0f);
    EXPECT_TRUE(f->IsMovedFinish());
    player.RunFrame();
    const Vector3 p = f->GetTransform()->Position();
    EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z));
    EXPECT_EQ(p, (Vector3{7, 0, 0}));
    engine::Time::SetTimeScale(1.0f);
    // Two units at speed 0 would take forever, so the follower has to be put at the target
    // directly.
    f->SetSpeed(0.0f);
    f->SetPosition({9, 0, 0}, true, 1.0f);
    EXPECT_TRUE(f->IsMovedFinish());
    EXPECT_EQ(f->GetTransform()->Position(), (Vector3{9, 0, 0}));
}

TEST_F(FollowTest, LockOnHeadsAndRunsTowardTheEntity) {
    FollowHeroPosition* f = Follower();
    f->GetTransform()->SetLocalPosition({0, 0, 0});
    // The follower keeps a pointer to this local and reads it on later frames, so the lock is
    // released at the end of the test, before the entity goes out of scope.
    Entity e;
    e.at = {3, 0, 3};
    f->SetLockEnemy(&e, 2.0f);
    // Locking on does not start the run by itself; the next frame does.
    EXPECT_FALSE(f->IsMove);
    player.RunFrame();
    EXPECT_TRUE(f->IsMove);
    // 90 - atan2(dz, dx) = 45 degrees.
    EXPECT_NEAR(f->GetTransform()->LocalEulerAngles().y, 45.0f, 1e-3f);
    RunFor(0.5f);
    const Vector3 p = f->GetTransform()->LocalPosition();
    // A heading of 45 degrees means equal progress along x and z.
    EXPECT_NEAR(p.x, p.z, 1e-4f);
    EXPECT_GT(p.x, 0.5f);
    // It keeps turning toward where the entity is now.
    e.at = {-3, 0, 0};
    // Taken before the frame, because the heading is worked out from where the follower stood when
    // the frame began.
    const Vector3 before = f->GetTransform()->LocalPosition();
    player.RunFrame();
    float heading = 90.0f - std::atan2(e.at.z - before.z, e.at.x - before.x) * 57.29578f;
    // Euler angles are compared in the range from 0 to 360. A target at 135 degrees by atan2 gives
    // 90 - 135 = -45, which becomes 315.
    if (heading < 0.0f) heading += 360.0f;
    EXPECT_NEAR(f->GetTransform()->LocalEulerAngles().y, heading, 1e-2f);
    f->SetLockEnemy(nullptr, 0.0f);
    // Releasing the lock makes the current place the target, so the follower does not run back to
    // an older one.
    EXPECT_EQ(f->targetPosition, f->GetTransform()->LocalPosition());
}

}  // namespace
}  // namespace presentation_test
