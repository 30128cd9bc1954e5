// The tornado hazard: made-up attributes from the stage, the first launch after the delay once
// the environment switch is on, one every interval at the configured yaw until the formation is
// rearranged, and the switch going off hiding it for the rest of the battle.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/skills/projectile_tornado.h"
#include "battle/units/global_data.h"
#include "battle/units/i_skills_links.h"
#include "battle/units/tests/hazards_fixture.h"
#include "platform/base/random.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"

namespace {

// The launches the factory was asked for, with the tornado's local yaw at the time.
struct Launch {
    float time = 0.0f;
    std::int32_t skillId = 0, bulletId = 0;
    ICaster* sender = nullptr;
    ICharacter* target = nullptr;
    engine::Vector3 targetPosition;
    // Degrees from the forward axis, worked out at the moment of the launch, because the tornado
    // may have turned by the time a test reads the list.
    float yaw = 0.0f;
};

// Takes the place of the bullet factory: it writes down what was asked for and creates no
// projectile, so a test sees just the requests and their timing.
class LaunchPad : public ISkillsLinks {
public:
    void SpawnBullet(std::int32_t skillId, std::int32_t bulletId, ICaster* sender, ICharacter* target,
                     engine::Vector3 targetPosition, std::int32_t, bool, bool) override {
        float yaw = 0.0f;
        // The sender arrives as a plain caster. One that is no tornado is still recorded, with yaw
        // 0.
        if (auto* tornado = dynamic_cast<Tornado*>(sender)) {
            // Turns the forward axis by the local rotation and measures the angle from z towards
            // x. A forward of (-0.87, 0, -0.5) gives -120, not 240, because atan2 answers between
            // -180 and 180; the expectations are written in that range.
            const engine::Vector3 f = tornado->GetTransform()->LocalRotation() * engine::Vector3::Forward();
            yaw = std::atan2(f.x, f.z) * engine::Mathf::Rad2Deg;
        }
        launches.push_back({engine::Time::GetTime(), skillId, bulletId, sender, target, targetPosition, yaw});
    }
    std::vector<Launch> launches;
};

class TornadoTest : public hazards_test::HazardsFixture {
protected:
    TornadoTest() { BattleLinks::SetSkills(pad); }
    // The link is global, so it is taken back here; otherwise the next test would still reach this
    // test's pad.
    ~TornadoTest() override { BattleLinks::SetSkills(nullptr); }

    // The fire point child is attached before the component is added. No test assigns the
    // tornado's firePoint, so the component has to find this child itself.
    Tornado* Place() {
        auto* go = engine::GameObject::Create("Tornado1");
        engine::GameObject::Create("firePoint")->GetTransform()->SetParent(go->GetTransform());
        return go->AddComponent<Tornado>();
    }

    std::shared_ptr<LaunchPad> pad = std::make_shared<LaunchPad>();
};

TEST_F(TornadoTest, AttributesAreMadeUpFromTheStage) {
    flow->guan = 7;
    Tornado* tornado = Place();
    EXPECT_EQ(tornado->bulletId, 20311);
    EXPECT_EQ(tornado->MCasterType(), CasterType::Environmental);
    // Set after the component was added but before its first frame. The attributes are made up no
    // earlier than that frame, so these values still count.
    tornado->atkValue = 100.0f;
    tornado->atkProValue = 10.0f;
    Frames(1);
    EXPECT_EQ(tornado->GetAtk(), 0.0f) << "a component caster answers no attack of its own";
    EXPECT_EQ(tornado->dictAttrsData.Get(AttrEnum::attBase), 170.0f) << "100 + 10 x stage 7";
    EXPECT_EQ(tornado->dictAttrsData.Get(AttrEnum::hpBase), 9999999.0f);
    EXPECT_EQ(tornado->dictAttrsData.Get(AttrEnum::hitProp), 1.0f);
    EXPECT_EQ(tornado->dictAttrsData.Get(AttrEnum::harmReduceProp), 1.0f);
    EXPECT_EQ(tornado->dictAttrsData.Get(AttrEnum::doubleCritHurtProp), 0.0f);
    ASSERT_NE(tornado->firePoint.Get(), nullptr);
    EXPECT_EQ(tornado->firePoint.Get()->GetGameObject()->Name(), "firePoint");
}

TEST_F(TornadoTest, LaunchesAfterTheDelayThenEveryIntervalUntilTheFormationRearranges) {
    Tornado* tornado = Place();
    // Eight seconds is longer than the 5 s delay, so a delay counted from the placement would show
    // up here as a launch.
    RunUntil(8.0f);
    EXPECT_TRUE(pad->launches.empty()) << "switch off: nothing";
    flow->environment = true;
    // The delay is measured from this moment, when the switch goes on, and not from the placement.
    const float start = engine::Time::GetTime();
    RunUntil(start + 12.5f);
    // Set at 12.5 s, between the launch at 11 s and the one due at 14 s, so the routine meets it
    // at its next turn.
    flow->rearranging = true;
    RunUntil(start + 20.0f);
    ASSERT_EQ(pad->launches.size(), 3u) << "at 5, 8 and 11 s; the one due at 14 s ends the routine";
    for (std::size_t i = 0; i < pad->launches.size(); ++i) {
        const Launch& l = pad->launches[i];
        // Gives 5, 8 and 11 s; the tolerance leaves room for launches that fall on whole frames.
        EXPECT_NEAR(l.time - start, 5.0f + 3.0f * static_cast<float>(i), 0.1f);
        EXPECT_EQ(l.skillId, -1);
        EXPECT_EQ(l.bulletId, 20311);
        EXPECT_EQ(l.sender, static_cast<ICaster*>(tornado));
        EXPECT_EQ(l.target, nullptr);
        EXPECT_TRUE(l.targetPosition.Equals(engine::Vector3::Zero()));
        EXPECT_NEAR(l.yaw, -120.0f, 1e-3f) << "fixed 60, turned back by 180";
    }
}

TEST_F(TornadoTest, SettingsPickOneLaunchLeftOrRandomAngles) {
    struct Case {
        const char* name;
        bool left, random;
        float interval;
        std::size_t launches;
    };
    const Case cases[] = {
        {"no interval: once", false, false, 0.0f, 1},
        {"left keeps the angle", true, false, 3.0f, 3},
        {"random between the bounds", false, true, 3.0f, 3},
    };
    for (const Case& c : cases) {
        pad->launches.clear();
        flow->environment = false;
        // A fixed seed makes the random angles the same on every run.
        engine::Random::InitState(5);
        Tornado* tornado = Place();
        // The settings are changed while the switch is still off, so the routine cannot have
        // launched with the defaults.
        tornado->bLeft = c.left;
        tornado->bRandomAngle = c.random;
        tornado->minAngle = 20.0f;
        tornado->maxAngle = 40.0f;
        tornado->intervalTime = c.interval;
        Frames(1);
        flow->environment = true;
        const float start = engine::Time::GetTime();
        // Long enough for launches at 5, 8 and 11 s but not for one at 14 s: three with an
        // interval of 3 s, one without an interval.
        RunUntil(start + 11.5f);
        ASSERT_EQ(pad->launches.size(), c.launches) << c.name;
        for (const Launch& l : pad->launches) {
            if (c.random) {
                // The drawn angle is turned back by 180 like the fixed one, so 20 to 40 becomes
                // -160 to -140.
                EXPECT_GE(l.yaw, 20.0f - 180.0f - 1e-3f) << c.name;
                EXPECT_LE(l.yaw, 40.0f - 180.0f + 1e-3f) << c.name;
            } else {
                // Left keeps the fixed 60 as it is; otherwise it becomes 60 - 180 = -120.
                EXPECT_NEAR(l.yaw, c.left ? 60.0f : -120.0f, 1e-3f) << c.name;
            }
        }
        // The old tornado has to be gone before the next case, or its launches would be counted in
        // the same list.
        engine::Object::Destroy(tornado->GetGameObject());
        Frames(1);
    }
}

TEST_F(TornadoTest, SwitchingTheEnvironmentOffHidesItForGood) {
    Tornado* tornado = Place();
    flow->environment = true;
    const float start = engine::Time::GetTime();
    RunUntil(start + 6.0f);
    ASSERT_EQ(pad->launches.size(), 1u);
    // Falls between the first launch at 5 s and the one due at 8 s, so the count of 1 shows that
    // the second was prevented.
    flow->environment = false;
    Frames(1);
    EXPECT_FALSE(tornado->GetGameObject()->ActiveSelf());
    flow->environment = true;
    // The test shows the object again by hand. The 14 s that follow would be enough for a fresh 5
    // s delay and several launches if a routine started anew.
    tornado->GetGameObject()->SetActive(true);
    RunUntil(start + 20.0f);
    EXPECT_EQ(pad->launches.size(), 1u) << "reactivated, it starts no second routine";
    EXPECT_TRUE(tornado->bEnable);
}

}  // namespace
