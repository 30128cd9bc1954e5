// The tornado through the real factory: its launch leaves from its fire point at its yaw, and the
// projectile carries the tornado's made-up attack (the spawn's damage factor is 1 without a skill).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "battle/skills/projectile_standard_bullet.h"
#include "battle/skills/projectile_tornado.h"
#include "battle/skills/tests/projectile_fixture.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/i_battle_flow_links.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"

namespace {

// Keeps the environment switch on from the first frame, so the tornado's delay starts at once, and
// reports stage 7, the factor behind the expected attack.
class StageFlow : public IBattleFlowLinks {
public:
    bool bEnvironmentTriggleEable() const override { return true; }
    std::int32_t curGuan() const override { return 7; }
};

class TornadoFactoryTest : public projectile_test::ProjectileFixture {
protected:
    // The flow member has its initializer run before this body, so the link gets a real object and
    // not null.
    TornadoFactoryTest() { BattleLinks::SetFlow(flow); }
    std::shared_ptr<StageFlow> flow = std::make_shared<StageFlow>();
};

TEST_F(TornadoFactoryTest, ItsGustLeavesFromItsFirePointWithItsAttack) {
    ::projectile& row = ProjectileRow(20311, {6.0f});
    row.type = 2;
    row.firePoint = "firePoint";
    auto* go = engine::GameObject::Create("Tornado1");
    go->GetTransform()->SetPosition({10, 0, 10});
    auto* fire = engine::GameObject::Create("firePoint")->GetTransform();
    fire->SetParent(go->GetTransform(), false);
    // With the tornado at (10, 0, 10) this local offset gives the world point (10, 2, 10) checked
    // below. Turning about the vertical axis does not move it.
    fire->SetLocalPosition({0, 2, 0});
    auto* tornado = go->AddComponent<Tornado>();
    tornado->atkValue = 100.0f;
    tornado->atkProValue = 10.0f;
    const float start = engine::Time::GetTime();
    // Stops at the first queued launch or after 6 s, so a tornado that never launches fails the
    // assertion instead of looping forever.
    while (pending.empty() && engine::Time::GetTime() - start < 6.0f)
        Frames(1);
    ASSERT_EQ(pending.size(), 1u) << "the first gust after the delay";
    EXPECT_NEAR(engine::Time::GetTime() - start, 5.0f, 0.1f);
    engine::GameObject* gust = Deliver();
    auto* bullet = FakeBehaviourManager::GetComponent<StandardBullet>(gust);
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->GetAtk(), 170.0f) << "(100 + 10 x stage 7) x 1";
    EXPECT_EQ(bullet->SecondOwner(), static_cast<ICaster*>(tornado));
    EXPECT_LT(engine::Vector3::Distance(gust->GetTransform()->Position(), {10, 2, 10}), 1e-4f);
    const engine::Vector3 forward = gust->GetTransform()->Forward();
    // The yaw is 60 - 180 = -120 degrees, so the expected forward is about (-0.87, 0, -0.5).
    EXPECT_NEAR(forward.x, std::sin(-120.0f * engine::Mathf::Deg2Rad), 1e-4f) << "at the tornado's yaw";
    EXPECT_NEAR(forward.z, std::cos(-120.0f * engine::Mathf::Deg2Rad), 1e-4f);
}

}  // namespace
