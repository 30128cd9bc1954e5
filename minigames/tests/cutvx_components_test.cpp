// The cut mini-game's small components: the gate swing, the gem hop, the model easing, the unit
// base's contacts and index, contacts passed on between physics objects, UI placement.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "assets/class_obj_pool.h"
#include "minigames/cutvx_collision.h"
#include "minigames/cutvx_motion.h"
#include "minigames/cutvx_smooth_position.h"
#include "minigames/cutvx_unit_base.h"
#include "minigames/cutvx_util.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"

namespace {

// Frames of 1/8 s: every time in these tests is exact in binary.
engine::Player::Settings CutVxEighthFrames() {
    engine::Player::Settings s;
    s.fixedDeltaTime = 0.125;
    return s;
}

// Builds a gate resting at (2, 0, 5); the tests vary only how far, how wide and how fast it
// swings.
std::shared_ptr<CutVx::DTrapObstacle> CutVxSwingRecord(float range, float width, float speed) {
    auto rec = std::make_shared<CutVx::DTrapObstacle>();
    rec->_Position = {2.0f, 0.0f, 5.0f};
    rec->MoveRange = range;
    rec->Width = width;
    rec->MoveSpeed = speed;
    return rec;
}

TEST(CutVxMoveTest, SwingsBetweenHalfWidthsAndOnlyWhenTheRangeExceedsTheWidth) {
    engine::Player player(CutVxEighthFrames());
    auto* still = engine::GameObject::Create("still")->AddComponent<CutVxMove>();
    // Range and width are equal, the edge case: the range has to be greater than the width for a
    // swing.
    still->SetData(CutVxSwingRecord(2.0f, 2.0f, 5.0f), nullptr);
    auto* swing = engine::GameObject::Create("swing")->AddComponent<CutVxMove>();
    swing->SetData(CutVxSwingRecord(3.0f, 2.0f, 1.0f), nullptr);
    EXPECT_TRUE(swing->IsMoveing);
    // SetData places the gate at once, before any frame has run.
    EXPECT_EQ(swing->GetTransform()->LocalPosition(), (engine::Vector3{2.0f, 0.0f, 5.0f}));

    // At speed 1 the gate goes from x 2 to 1 and turns there, so isMoveRight already names the
    // next direction.
    player.RunFrames(8);  // 1 s: the first swing goes to -x
    EXPECT_FLOAT_EQ(swing->GetTransform()->LocalPosition().x, 1.0f);
    EXPECT_TRUE(swing->isMoveRight);
    // The full way from x 1 to x 3 takes twice as long as the first half swing.
    player.RunFrames(16);  // 2 s more: across to +1
    EXPECT_FLOAT_EQ(swing->GetTransform()->LocalPosition().x, 3.0f);
    EXPECT_FALSE(swing->isMoveRight);
    player.RunFrames(8);
    EXPECT_FLOAT_EQ(swing->GetTransform()->LocalPosition().x, 2.0f);

    EXPECT_EQ(still->GetTransform()->LocalPosition(), (engine::Vector3{2.0f, 0.0f, 5.0f}));
    EXPECT_EQ(still->moveVal, 0.0f) << "MoveRange <= Width never swings";
}

TEST(CutVxSpringbackTest, FirstHopAfterTheDelayThenOneEveryHopTimePlusLoop) {
    engine::Player::Settings s;
    // Steps this fine keep the error of a measured hop time to a few times 0.008 s.
    s.fixedDeltaTime = 1.0 / 128.0;
    engine::Player player(s);
    auto* go = engine::GameObject::Create("gem");
    auto* hop = go->AddComponent<CutVxSpringback>();
    player.RunFrame();  // Start: the hop goes up
    EXPECT_EQ(hop->moveDirection, engine::Vector3::Up());
    // Set after the Start frame, so the times measured below count from here: a delay of 0.3 s, a
    // force of 4.8 and a rest of 0.4 s between hops.
    hop->SetData(0.3f, 4.8f, 0.4f);
    std::vector<double> starts;
    bool wasUp = false;
    // Watches 4 s and notes each moment the gem leaves y 0. Being below 0 at the end of a hop
    // still counts as hopping, so one hop gives one start. Expected starts are about 0.3, 1.72 and
    // 3.14 s; a fourth would come after the window.
    for (int f = 1; f <= 128 * 4; ++f) {
        player.RunFrame();
        const bool up = go->GetTransform()->Position().y != 0.0f;
        if (up && !wasUp) starts.push_back(f / 128.0);
        wasUp = up;
    }
    ASSERT_GE(starts.size(), 3u);
    const double dt = 1.0 / 128.0;
    EXPECT_NEAR(starts[0], 0.3, 2 * dt);
    // A hop with force 4.8 takes about 1.02 s from 0 to below -0.2, then rests 0.4 s.
    EXPECT_NEAR(starts[1] - starts[0], 1.02 + 0.4, 3 * dt);
    EXPECT_NEAR(starts[2] - starts[1], 1.02 + 0.4, 3 * dt);
}

TEST(CutVxSmoothPositionTest, EasesShortMovesSnapsLongOnesAndAfterReEnabling) {
    engine::Player player(CutVxEighthFrames());
    auto* go = engine::GameObject::Create("model");
    auto* ease = go->AddComponent<CutVxSmoothPosition>();
    std::vector<bool> told;
    // The callback reports true when an eased move begins and false when the model stops or is
    // placed, so the list shows the order of changes.
    ease->SetSpeed(4.0f, [&](bool moving) { told.push_back(moving); });
    player.RunFrame();

    ease->SetPosition({1.0f, 0.0f, 0.0f}, true, 1.0f);  // first move after enabling: snap
    EXPECT_EQ(go->GetTransform()->LocalPosition(), (engine::Vector3{1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(told, (std::vector<bool>{false}));

    // 0.75 s are 6 frames: after 3 the model is halfway at 1 + 1.5 = 2.5, after 5 it is still
    // moving, and the sixth ends the move exactly on the target.
    ease->SetPosition({4.0f, 0.0f, 0.0f}, true, 1.0f);  // 3 away at speed 4: 0.75 s
    EXPECT_FLOAT_EQ(ease->moveSt, 0.75f);
    EXPECT_FALSE(ease->IsMovedFinish);
    player.RunFrames(3);
    EXPECT_FLOAT_EQ(go->GetTransform()->LocalPosition().x, 2.5f);
    player.RunFrames(2);
    EXPECT_FALSE(ease->IsMovedFinish);
    player.RunFrame();
    EXPECT_TRUE(ease->IsMovedFinish);
    EXPECT_FLOAT_EQ(go->GetTransform()->LocalPosition().x, 4.0f);
    EXPECT_EQ(told, (std::vector<bool>{false, true, false}));

    // Too small a change even to call the callback, so tiny corrections do not set the model
    // walking.
    ease->SetPosition({4.002f, 0.0f, 0.0f}, true, 1.0f);  // within 0.005 of the target: nothing
    EXPECT_EQ(told.size(), 3u);

    ease->SetPosition({9.0f, 0.0f, 0.0f}, true, 1.0f);  // 5 away: snap
    EXPECT_TRUE(ease->IsMovedFinish);
    EXPECT_EQ(go->GetTransform()->LocalPosition(), (engine::Vector3{9.0f, 0.0f, 0.0f}));

    // Disabling forgets the target, and the next move after enabling jumps instead of sliding in
    // from the old place.
    ease->SetEnabled(false);
    EXPECT_EQ(ease->targetPosition, engine::Vector3{});
    ease->SetEnabled(true);
    ease->SetPosition({10.0f, 0.0f, 0.0f}, true, 1.0f);  // 1 away, but the first after enabling
    EXPECT_EQ(go->GetTransform()->LocalPosition(), (engine::Vector3{10.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(ease->IsMovedFinish);

    // The stored target stays at 10 although the model stands at 12.
    ease->SetPosition({12.0f, 0.0f, 0.0f}, false, 1.0f);  // not smooth: placed, target kept
    EXPECT_EQ(go->GetTransform()->LocalPosition(), (engine::Vector3{12.0f, 0.0f, 0.0f}));
    EXPECT_EQ(ease->targetPosition, (engine::Vector3{10.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(told.back());
}

// Logs the contacts it is told of, null ones included, so that a test can check that none arrive.
class CutVxContactProbe : public CutVx::CutVx_UnitBase {
public:
    void OnCollisionEnter(CutVx::CutVx_UnitBase* other) override { entered.push_back(other); }
    void OnCollisionExit(CutVx::CutVx_UnitBase* other) override { exited.push_back(other); }
    std::vector<CutVx::CutVx_UnitBase*> entered;
    std::vector<CutVx::CutVx_UnitBase*> exited;
};

TEST(CutVxUnitBaseTest, IndexIsNewOnEverySetUpAndContactsKeepOtherCampsOnce) {
    CutVxContactProbe a, b, c;
    EXPECT_GE(CutVx::CutVx_UnitBase::HasCodeIndex, 10000);
    // The counter is shared by all units and never starts afresh between tests, so the checks are
    // relative to its present value.
    const std::int32_t before = CutVx::CutVx_UnitBase::HasCodeIndex;
    a.SetData(std::make_shared<CutVx::DHeroObstacle>(), {});
    // A unit set up without a record still takes an index.
    b.SetData(nullptr, {});
    c.SetData(nullptr, {});
    EXPECT_EQ(a.index, before + 1);
    EXPECT_EQ(c.index, before + 3);
    a.SetData(nullptr, {});
    EXPECT_EQ(a.index, before + 4) << "a reused unit gets a new index";

    // Camps decide what is kept: b is now an enemy of a, while c still shares a's camp. Of the
    // four calls below just one entry remains, as the repeat, the ally and the null are dropped.
    b._CampType = CutVx::ColorCampType::Enemy;
    a.AddCollision(&b);
    a.AddCollision(&b);
    a.AddCollision(&c);  // same camp as a
    a.AddCollision(nullptr);
    EXPECT_EQ(a.Collisions.Count(), 1);
    // Removing a unit that was never kept changes nothing.
    a.RemoveCollision(&c);
    EXPECT_EQ(a.Collisions.Count(), 1);
    a.OnRelease();
    EXPECT_EQ(a.Collisions.Count(), 0);

    // These units have no body, so the position is held by the unit itself and can be read back
    // without a transform.
    a.Position({1.0f, 2.0f, 3.0f});
    EXPECT_EQ(a.Position(), (engine::Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(a.transform(), nullptr);
}

TEST(CutVxCollisionTest, RealContactsReachBothUnitsAndUnlinkedBodiesAreIgnored) {
    engine::Player player;
    // Gravity is global. It is switched off so that the bodies stay on their line, and restored at
    // the end for other tests.
    engine::Physics::SetGravity({0.0f, 0.0f, 0.0f});
    CutVxContactProbe ua, ub;
    // Makes a sphere of radius 0.3, so two of them touch at 0.6 between centres. Body a closes the
    // gap of 1.5 - 0.6 = 0.9 at speed 2, in 0.45 s.
    auto makeBody = [](const char* name, engine::Vector3 at, engine::Vector3 v) {
        auto* go = engine::GameObject::Create(name);
        go->GetTransform()->SetPosition(at);
        go->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        body->SetVelocity(v);
        return go;
    };
    auto* ga = makeBody("a", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 2.0f});
    auto* gb = makeBody("b", {0.0f, 0.0f, 1.5f}, {0.0f, 0.0f, 0.0f});
    auto* gc = makeBody("plain", {3.0f, 0.0f, 0.0f}, {-3.0f, 0.0f, 0.0f});
    // Only a and b are linked to units; the third body has no CutVxCollision.
    ga->AddComponent<CutVxCollision>()->SetUnit(&ua);
    gb->AddComponent<CutVxCollision>()->SetUnit(&ub);
    player.RunFrames(30);
    ASSERT_FALSE(ua.entered.empty());
    EXPECT_EQ(ua.entered.front(), &ub);
    ASSERT_FALSE(ub.entered.empty());
    EXPECT_EQ(ub.entered.front(), &ua);
    for (auto* u : ua.entered)
        EXPECT_NE(u, nullptr) << "the plain body carries no unit";

    // Starts with a non-null value to show that a failed lookup overwrites it with null.
    CutVx::CutVx_UnitBase* found = &ua;
    EXPECT_FALSE(CutVxCollision::TryGetCollision(gc->GetComponent<engine::SphereCollider>(), found));
    EXPECT_EQ(found, nullptr);
    EXPECT_TRUE(CutVxCollision::TryGetCollision(gb->GetComponent<engine::SphereCollider>(), found));
    EXPECT_EQ(found, &ub);
    engine::Physics::SetGravity(engine::Physics::kDefaultGravity);
}

TEST(CutVxCollisionTest, ABodyAnswersOnlyForTheUseOfTheUnitItWasBoundTo) {
    using Probes = Pool::ClassObjPool<CutVxContactProbe>;
    engine::Player player;
    auto* go = engine::GameObject::Create("body");
    auto* sphere = go->AddComponent<engine::SphereCollider>();
    auto* link = go->AddComponent<CutVxCollision>();
    CutVxContactProbe* unit = Probes::Get();
    link->SetUnit(unit);
    CutVx::CutVx_UnitBase* found = nullptr;
    EXPECT_TRUE(CutVxCollision::TryGetCollision(sphere, found));
    EXPECT_EQ(found, unit);
    // Given back, then handed out again for another unit: the body does not answer for it until
    // that unit binds it.
    unit->Release();
    EXPECT_FALSE(CutVxCollision::TryGetCollision(sphere, found));
    // The pool returns the very same object, so comparing addresses cannot tell the new use from
    // the old one. The link has to notice that the unit was released in between.
    ASSERT_EQ(Probes::Get(), unit);
    EXPECT_FALSE(CutVxCollision::TryGetCollision(sphere, found));
    link->SetUnit(unit);
    EXPECT_TRUE(CutVxCollision::TryGetCollision(sphere, found));
    // Given back and freed with the pool's waiting objects: nothing, not a freed unit.
    unit->Release();
    Probes::Clear();
    // The unit's memory is gone by now, so the link must reach this answer without reading through
    // its old pointer.
    EXPECT_FALSE(CutVxCollision::TryGetCollision(sphere, found));
    EXPECT_EQ(found, nullptr);
    Probes::Reset();
}

TEST(CutVxUtilTest, NoParentOrNoRectangleGivesTheOffscreenPoint) {
    engine::Player player;
    auto* plain = engine::GameObject::Create("plain");
    const engine::Vector2 off{-9999.0f, -9999.0f};
    EXPECT_EQ(CutVx::CutVxUtil::GetPosToUIPosition({1.0f, 2.0f, 3.0f}, nullptr, {}), off);
    // A parent that is a plain transform, not a rectangle, is treated like no parent.
    EXPECT_EQ(CutVx::CutVxUtil::GetPosToUIPosition({1.0f, 2.0f, 3.0f}, plain->GetTransform(), {}), off);
    auto* mark = engine::GameObject::Create("mark");
    // The off-screen point is written as the local position with z 0, so a mark that cannot be
    // placed ends up out of view.
    CutVx::CutVxUtil::SetPosToUIPosition(mark->GetTransform(), {}, nullptr, {});
    EXPECT_EQ(mark->GetTransform()->LocalPosition(), (engine::Vector3{-9999.0f, -9999.0f, 0.0f}));
    CutVx::CutVxUtil::SetPosToUIPosition(nullptr, {}, nullptr, {});  // no transform: nothing
}

}  // namespace
