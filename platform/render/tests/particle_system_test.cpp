// Particle systems as playback state over the player's game time.

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/time.h"
#include "platform/render/particle_system.h"

namespace {

using engine::GameObject;
using engine::ParticleSystem;

engine::Player::Settings QuarterSecondFrames() {
    engine::Player::Settings s;
    s.fixedDeltaTime = 0.25;  // exact in binary: times compare exactly
    return s;
}

class ParticleSystemTest : public ::testing::Test {
protected:
    engine::Player player{QuarterSecondFrames()};
    GameObject* root = GameObject::Create("effect");
    GameObject* child = GameObject::Create("sparks");
    GameObject* grandchild = GameObject::Create("smoke");
    ParticleSystem* rootPs = nullptr;
    ParticleSystem* childPs = nullptr;
    ParticleSystem* grandchildPs = nullptr;

    void SetUp() override {
        child->GetTransform()->SetParent(root->GetTransform());
        grandchild->GetTransform()->SetParent(child->GetTransform());
        rootPs = root->AddComponent<ParticleSystem>();
        childPs = child->AddComponent<ParticleSystem>();
        grandchildPs = grandchild->AddComponent<ParticleSystem>();
    }
};

TEST_F(ParticleSystemTest, PlayPauseAndStopReachTheChildSystems) {
    // playOnAwake: each started when added to the active object.
    EXPECT_TRUE(rootPs->IsPlaying());
    EXPECT_TRUE(grandchildPs->IsPlaying());

    rootPs->Pause();
    for (auto* ps : {rootPs, childPs, grandchildPs}) {
        EXPECT_FALSE(ps->IsPlaying());
        EXPECT_TRUE(ps->IsPaused());
    }
    childPs->Play();  // the child and its own child only
    EXPECT_TRUE(rootPs->IsPaused());
    EXPECT_TRUE(childPs->IsPlaying());
    EXPECT_TRUE(grandchildPs->IsPlaying());

    rootPs->Stop();
    for (auto* ps : {rootPs, childPs, grandchildPs}) {
        EXPECT_TRUE(ps->IsStopped());
        EXPECT_FALSE(ps->IsPaused());
    }
    // Pausing a stopped system leaves it stopped.
    rootPs->Pause();
    EXPECT_TRUE(rootPs->IsStopped());

    rootPs->Play(false);
    EXPECT_TRUE(rootPs->IsPlaying());
    EXPECT_TRUE(childPs->IsStopped());
}

TEST_F(ParticleSystemTest, TimeFollowsGameTimeAndHoldsWhilePaused) {
    rootPs->Stop(false);
    rootPs->Main().duration = 10.0f;
    rootPs->Play(false);
    player.RunFrames(4);
    EXPECT_EQ(rootPs->Time(), 1.0f);

    rootPs->Pause(false);
    player.RunFrames(4);
    EXPECT_EQ(rootPs->Time(), 1.0f);
    rootPs->Play(false);  // resumes, not restarts
    player.RunFrames(2);
    EXPECT_EQ(rootPs->Time(), 1.5f);

    rootPs->Pause(false);
    rootPs->Main().simulationSpeed = 2.0f;
    rootPs->Play(false);
    engine::Time::SetTimeScale(0.5f);
    player.RunFrames(2);  // 0.25 s of game time at double speed
    EXPECT_EQ(rootPs->Time(), 2.0f);

    rootPs->Pause(false);
    rootPs->Main().useUnscaledTime = true;
    rootPs->Play(false);
    player.RunFrames(2);  // 0.5 s of real time at double speed
    EXPECT_EQ(rootPs->Time(), 3.0f);
}

TEST_F(ParticleSystemTest, ALoopWrapsAndAOneShotStopsAfterItsLastParticle) {
    childPs->Stop();
    auto& loop = rootPs->Main();
    rootPs->Stop(false);
    loop.duration = 1.0f;
    loop.startDelay = 0.5f;
    rootPs->Play(false);

    auto& once = childPs->Main();
    once.loop = false;
    once.duration = 1.0f;
    once.startDelay = 0.5f;
    once.startLifetime = 0.5f;
    childPs->Play(false);

    player.RunFrames(1);
    EXPECT_EQ(rootPs->Time(), 0.0f);  // still in the start delay
    player.RunFrames(5);              // 1.5 s
    EXPECT_EQ(rootPs->Time(), 0.0f);  // wrapped at the end of its duration
    EXPECT_EQ(childPs->Time(), 1.0f);
    EXPECT_TRUE(childPs->IsPlaying());  // its particles still live
    player.RunFrames(2);                // 2.0 s = delay + duration + lifetime
    EXPECT_TRUE(rootPs->IsPlaying());
    EXPECT_FALSE(childPs->IsPlaying());
    EXPECT_TRUE(childPs->IsStopped());

    childPs->Play(false);  // a finished system starts over
    EXPECT_TRUE(childPs->IsPlaying());
    EXPECT_EQ(childPs->Time(), 0.0f);
}

TEST_F(ParticleSystemTest, DeactivationStopsAndActivationPlaysOnAwake) {
    childPs->Main().playOnAwake = false;
    root->SetActive(false);
    for (auto* ps : {rootPs, childPs, grandchildPs})
        EXPECT_TRUE(ps->IsStopped());
    rootPs->Play();  // an inactive object's systems do not start
    EXPECT_TRUE(rootPs->IsStopped());

    root->SetActive(true);
    EXPECT_TRUE(rootPs->IsPlaying());
    EXPECT_TRUE(childPs->IsStopped());
    EXPECT_TRUE(grandchildPs->IsPlaying());
}

TEST_F(ParticleSystemTest, EmittedParticlesLiveTheirStartLifetimeAndStopEndsThem) {
    childPs->Stop();
    rootPs->Stop(false);
    rootPs->Main().startLifetime = 1.0f;
    rootPs->Emit(150);  // stopped systems emit too
    rootPs->Main().startLifetime = 0.5f;
    rootPs->Emit(30);
    rootPs->Emit(0);
    rootPs->Emit(-4);
    EXPECT_EQ(rootPs->EmittedParticlesAlive(), 180);
    player.RunFrames(2);  // 0.5 s: the second call's life is over
    EXPECT_EQ(rootPs->EmittedParticlesAlive(), 150);
    player.RunFrames(2);
    EXPECT_EQ(rootPs->EmittedParticlesAlive(), 0);
    EXPECT_EQ(rootPs->EmittedParticlesTotal(), 180);

    rootPs->Emit(10);
    rootPs->Stop(false);
    EXPECT_EQ(rootPs->EmittedParticlesAlive(), 0);
    EXPECT_EQ(rootPs->EmittedParticlesTotal(), 190);

    auto& velocity = rootPs->VelocityOverLifetime();
    velocity.enabled = true;
    velocity.xMultiplier = 3.0f;
    ParticleSystem copy(*rootPs);
    EXPECT_TRUE(copy.VelocityOverLifetime().enabled);
    EXPECT_EQ(copy.VelocityOverLifetime().xMultiplier, 3.0f);
    EXPECT_EQ(copy.EmittedParticlesTotal(), 0);
}

}  // namespace
