// The scripts' tweaked effects: a child's rotation, a single burst and the time until the effect
// goes back to its pool.
#include <gtest/gtest.h>

#include "modes/troopflow/troop_effect_mgr.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/render/particle_system.h"

namespace {

// Builds small object trees by hand and checks what the static calls of TroopEffectMgr do to the
// rotations and particle systems in them. A test makes a parent called "effect" and hangs named
// children under it with the helper, since SetRotation and SetBurst pick their target by child
// name. It then makes the call and reads the result back from the transform or the emission
// module. A name that matches no child must leave the tree as it was.
engine::GameObject* TroopEffectChild(engine::GameObject* par, const char* name) {
    engine::GameObject* child = engine::GameObject::Create(name);
    child->GetTransform()->SetParent(par->GetTransform(), false);
    return child;
}

class TroopEffectMgrTest : public ::testing::Test {
protected:
    // A fixture member, so it exists before a test body creates its first object and goes away
    // after the body ends.
    engine::Player player;
};

TEST_F(TroopEffectMgrTest, RotationReachesOnlyTheNamedChild) {
    engine::GameObject* par = engine::GameObject::Create("effect");
    engine::GameObject* arrow = TroopEffectChild(par, "arrow");
    // Tried while the arrow still has its identity rotation, so a fallback to some other child
    // would show.
    TroopEffectMgr::SetRotation(par, "missing", {0.0f, 90.0f, 0.0f});
    EXPECT_EQ(arrow->GetTransform()->LocalRotation(), engine::Quaternion::Identity());
    TroopEffectMgr::SetRotation(par, "arrow", {0.0f, 90.0f, 0.0f});
    EXPECT_NEAR(arrow->GetTransform()->LocalEulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(TroopEffectMgrTest, ABurstReplacesTheBurstsOfItsSystem) {
    engine::GameObject* par = engine::GameObject::Create("effect");
    auto* own = par->AddComponent<engine::ParticleSystem>();
    // Emission starts disabled with two bursts, so the test can tell enabling from replacing: {3,
    // 4} must become a single 7 at time 0.
    own->Emission().enabled = false;
    own->Emission().bursts = {{0.0f, 3}, {0.5f, 4}};
    auto* spark = TroopEffectChild(par, "spark")->AddComponent<engine::ParticleSystem>();
    TroopEffectMgr::SetBurst(par, 7, std::nullopt);
    EXPECT_TRUE(own->Emission().enabled);
    ASSERT_EQ(own->Emission().bursts.size(), 1u);
    EXPECT_EQ(own->Emission().bursts[0].count, 7);
    EXPECT_FLOAT_EQ(own->Emission().bursts[0].time, 0.0f);
    // With a child name the call goes to that child's system, and the parent's burst must still
    // read 7.
    TroopEffectMgr::SetBurst(par, 2, std::string("spark"));
    ASSERT_EQ(spark->Emission().bursts.size(), 1u);
    EXPECT_EQ(spark->Emission().bursts[0].count, 2);
    EXPECT_EQ(own->Emission().bursts[0].count, 7);
    TroopEffectMgr::SetBurst(par, 9, std::string("none"));  // no such child: nothing
    EXPECT_EQ(own->Emission().bursts[0].count, 7);
}

TEST_F(TroopEffectMgrTest, TheCountdownIsTheLongestActiveSystem) {
    engine::GameObject* par = engine::GameObject::Create("effect");
    EXPECT_FLOAT_EQ(TroopEffectMgr::ParticleCountdown(par), 0.0f) << "no systems: back at once";
    auto* a = TroopEffectChild(par, "a")->AddComponent<engine::ParticleSystem>();
    a->Main().startLifetime = 1.0f;
    a->Main().startDelay = 0.5f;
    a->Main().duration = 2.0f;
    engine::GameObject* off = TroopEffectChild(par, "off");
    off->AddComponent<engine::ParticleSystem>()->Main().duration = 50.0f;
    off->SetActive(false);
    // 1.0 lifetime + 0.5 delay + 2.0 duration = 3.5; the 50 of the inactive child does not count.
    EXPECT_FLOAT_EQ(TroopEffectMgr::ParticleCountdown(par), 3.5f);
}

}  // namespace
