// The flying reward icon on the fixed-delta player with a seeded generator, and the new-function
// anchor's script messages.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "ui/controls/misc/fly_item.h"
#include "ui/framework/ui_links.h"
#include "ui/framework/windows/tests/lua_window_fixture.h"

namespace {

// Notes the id and then forwards to the base implementation, so the normal recycling still happens
// and the tests can check both the id and the icon's state.
struct RecordingFly : ICityItemsFly {
    void RecycelItem(std::int32_t itemId, engine::GameObject& icon) override {
        recycled.push_back(itemId);
        ICityItemsFly::RecycelItem(itemId, icon);
    }
    std::vector<std::int32_t> recycled;
};

class FlyItemTest : public ::testing::Test {
protected:
    // Members are initialised before this body runs: first fly, then player with the fixed step.
    // Settings() is static because it is called while the fixture is still being built. The fixed
    // seed makes the random flight times repeat from run to run.
    FlyItemTest() : player(Settings()) {
        engine::UiRandom::InitState(11);
        UILinks::SetCityItemsFly(fly);
    }
    // The link is static and would otherwise carry this test's recorder into the next one.
    ~FlyItemTest() override { UILinks::SetCityItemsFly(nullptr); }
    static engine::Player::Settings Settings() {
        engine::Player::Settings s;
        s.fixedDeltaTime = 0.01;
        return s;
    }
    // The icon starts at an offset of (3, 3) from its layer, so a start at the layer's origin can
    // be told from no move at all. With the layer at (1, 1, 0) it stands at (4, 4, 0) until Show
    // puts it at (1, 1, 0).
    FlyItem* Icon(engine::Vector3 layerAt) {
        engine::GameObject* layer = engine::GameObject::Create("layer");
        layer->GetTransform()->SetPosition(layerAt);
        engine::GameObject* go = engine::GameObject::Create("icon");
        go->GetTransform()->SetParent(layer->GetTransform(), false);
        go->GetTransform()->SetLocalPosition({3.0f, 3.0f, 0.0f});
        return go->AddComponent<FlyItem>();
    }
    engine::Transform* Target(engine::Vector3 at) {
        engine::Transform* t = engine::GameObject::Create("target")->GetTransform();
        t->SetPosition(at);
        return t;
    }
    std::shared_ptr<RecordingFly> fly = std::make_shared<RecordingFly>();
    engine::Player player;
};

TEST_F(FlyItemTest, AStillTargetIsReachedExactlyWhenTheFlightTimeRunsOut) {
    FlyItem* icon = Icon({1.0f, 1.0f, 0.0f});
    engine::Transform* target = Target({6.0f, 4.0f, 0.0f});
    // The point (99, 99, 0) must not influence the start: the next check expects the layer's
    // position, not this one.
    icon->Show(17, {99.0f, 99.0f, 0.0f}, target);
    EXPECT_EQ(icon->GetTransform()->Position(), (engine::Vector3{1.0f, 1.0f, 0.0f}))
        << "from the parent's origin";
    EXPECT_GE(icon->m_AllTime, 0.61f);
    EXPECT_LE(icon->m_AllTime, 1.8f);
    EXPECT_EQ(icon->m_Phase2Time, icon->m_Phase1Time);
    float farthestBurst = 0.0f;
    bool sawFlight = false;
    // The frame limit keeps a flight that never finishes from hanging the test. At 0.01 s per
    // frame, 300 frames are 3 s, well above the longest allowed flight of 1.8 s.
    while (!icon->isFlyOver && engine::Time::FrameCount() < 300) {
        player.RunFrame();
        if (icon->FlyPhase() == 1)
            farthestBurst =
                std::max(farthestBurst,
                         engine::Vector3::Distance(icon->GetTransform()->Position(), icon->positionOriginal));
        if (icon->FlyPhase() == 3) sawFlight = true;
        // Catches the frame in which the time has run out but the flight is not yet marked as
        // over. At that moment the icon must already sit on the target, so ending the flight
        // causes no visible jump.
        if (icon->m_Time >= icon->m_AllTime && !icon->isFlyOver) {
            EXPECT_LT(engine::Vector3::Distance(icon->GetTransform()->Position(), target->Position()), 1e-3f)
                << "on the target when the time runs out";
        }
    }
    EXPECT_TRUE(sawFlight);
    // The distance is sampled once per frame and may miss the exact peak, hence the wide tolerance
    // of 0.02.
    EXPECT_NEAR(farthestBurst, 0.7f, 0.02f) << "the burst point lies 0.7 from the start";
    EXPECT_EQ(fly->recycled, (std::vector<std::int32_t>{17}));
    EXPECT_FALSE(icon->GetGameObject()->ActiveSelf());
}

TEST_F(FlyItemTest, AMovingTargetIsFollowedAndAMoveDuringTheBurstDrawsANewPoint) {
    FlyItem* icon = Icon({0.0f, 0.0f, 0.0f});
    engine::Transform* target = Target({5.0f, 0.0f, 0.0f});
    icon->Show(3, {}, target);
    while (icon->FlyPhase() != 1)
        player.RunFrame();
    const engine::Vector3 firstPoint = icon->positionStep;
    // Moving the target in phase 1 must redraw the burst point, yet the new point keeps the 0.7
    // distance from positionOriginal, which the tight check below confirms.
    target->SetPosition({5.0f, 1.0f, 0.0f});
    player.RunFrame();
    EXPECT_NE(icon->positionStep, firstPoint) << "a new burst point";
    EXPECT_NEAR(engine::Vector3::Distance(icon->positionStep, icon->positionOriginal), 0.7f, 1e-4f);
    while (icon->FlyPhase() != 3)
        player.RunFrame();
    player.RunFrames(3);
    // In phase 3 positionStep is the target's position itself, so a jump to the other side has to
    // show there after a single frame.
    target->SetPosition({-4.0f, 2.0f, 0.0f});
    player.RunFrame();
    EXPECT_EQ(icon->positionStep, target->Position()) << "re-aimed at the newest position";
    while (!icon->isFlyOver) {
        // Here the check comes before the frame is run, so it looks at the state the previous
        // frame left behind.
        if (icon->m_Time >= icon->m_AllTime) {
            EXPECT_LT(engine::Vector3::Distance(icon->GetTransform()->Position(), target->Position()), 1e-3f);
        }
        player.RunFrame();
    }
    EXPECT_EQ(fly->recycled.size(), 1u);
}

TEST_F(FlyItemTest, SeededFlightsLastFrom061To18SecondsAndADestroyedTargetEndsTheFlight) {
    // A snapshot of the general generator, compared again at the end. Fifty-one Show calls and the
    // frames between must leave it unchanged, because drawing from it would shift the sequence for
    // its other users.
    const engine::RandomState battle = engine::Random::State();
    for (int i = 0; i < 50; ++i) {
        FlyItem* icon = Icon({});
        icon->Show(i, {}, Target({1.0f, 1.0f, 0.0f}));
        EXPECT_GE(icon->m_AllTime, 0.61f);
        EXPECT_LE(icon->m_AllTime, 1.8f);
        EXPECT_GE(icon->m_DelayTime, 0.01f);
        EXPECT_LE(icon->m_DelayTime, 0.5f);
    }
    // The fifty icons above share this player and go on flying during the frames below, so their
    // ids may be in the recycled list too. That is why only its last entry is compared.
    FlyItem* icon = Icon({});
    engine::Transform* target = Target({8.0f, 0.0f, 0.0f});
    icon->Show(99, {}, target);
    while (icon->FlyPhase() != 3)
        player.RunFrame();
    // Losing the target mid-flight must end the flight the normal way: marked as over, id handed
    // back and icon hidden, not left flying towards a destroyed object.
    engine::Object::Destroy(target->GetGameObject());
    player.RunFrames(2);
    EXPECT_TRUE(icon->isFlyOver);
    EXPECT_EQ(fly->recycled.back(), 99);
    EXPECT_FALSE(icon->GetGameObject()->ActiveSelf());
    EXPECT_EQ(engine::Random::State(), battle) << "flights draw from the UI's stream";
}

class NewFunctionAlertTest : public window_test::LuaWindowFixture {};

TEST_F(NewFunctionAlertTest, TheAnchorAnnouncesItselfWithItsTransform) {
    Heard();
    engine::GameObject* go = engine::GameObject::Create("badge");
    go->AddComponent<NewFunctionAlert>();
    engine::Object::Destroy(go);
    // The frame runs between Destroy and the check, so the removal message may arrive as late as
    // that frame.
    player.RunFrame();
    EXPECT_EQ(Heard(),
              (window_test::Log{"NewFunctionAlertInsert(userdata)", "NewFunctionAlertRemove(userdata)"}));
}

}  // namespace
