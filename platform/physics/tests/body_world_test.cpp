// Rigid bodies moved by the fixed step: gravity, resting, contacts, ignored pairs, kinematic
// pushes and repeatability.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/player.h"
#include "platform/physics/body_world.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_events.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh.h"

namespace engine::testing {
namespace {

// Each test builds a small scene through the helpers, runs whole frames on a Player, then reads
// the bodies' poses and speeds or the notes of a ContactLog. The frame time equals the fixed step,
// so RunFrames(n) means n physics steps of 0.02 s and expected values can be worked out by step
// count. Gravity and ignored pairs live in Physics, outside any Player, so the fixture puts them
// back after each of its tests. Cases that loop within one test destroy their own objects, since
// they share that test's Player.
Player::Settings BodyStepAFrame() {
    Player::Settings s;
    s.fixedDeltaTime = 0.02;
    s.fixedTimestep = 0.02;
    return s;
}

// Sits on an object and keeps its collision events in arrival order as text such as "Enter:floor",
// so a test can compare a whole sequence at once. The name is that of the other object: the ball's
// log names the floor and the floor's log names the ball.
class ContactLog : public MonoBehaviour, public PhysicsReceiver {
public:
    void OnCollisionEnter(const Collision& c) override { Note("Enter", c); }
    void OnCollisionStay(const Collision& c) override { Note("Stay", c); }
    void OnCollisionExit(const Collision& c) override { Note("Exit", c); }

    std::vector<std::string> notes;
    std::vector<ContactPoint> lastPoints;

private:
    void Note(const std::string& what, const Collision& c) {
        notes.push_back(what + ":" + c.GetGameObject()->Name());
        // An event without points leaves the earlier ones in place, so lastPoints can still be
        // read after such an event.
        if (c.ContactCount() > 0) lastPoints = c.Contacts();
    }
};

// The body keeps its defaults: mass 1, gravity on, no drag, discrete detection. The returned
// pointer is good until the object is destroyed.
Rigidbody* Ball(const std::string& name, Vector3 at, float radius = 0.5f) {
    GameObject* go = GameObject::Create(name);
    go->GetTransform()->SetPosition(at);
    go->AddComponent<SphereCollider>()->SetRadius(radius);
    return go->AddComponent<Rigidbody>();
}

// A box 1 high centred at y = -0.5 puts the top face at y = 0, so a ball of radius 0.5 rests with
// its centre at y = 0.5. It has no Rigidbody, so nothing moves it.
BoxCollider* Floor() {
    GameObject* go = GameObject::Create("floor");
    go->GetTransform()->SetPosition({0, -0.5f, 0});
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize({20, 1, 20});
    return box;
}

// Physics settings a test changed go back to the defaults.
class BodyWorldTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT ends a test early. Without it a test that set gravity to zero would
    // change the later ones, among them the repeat test, which is outside this fixture and relies
    // on the default.
    ~BodyWorldTest() override {
        Physics::SetGravity(Physics::kDefaultGravity);
        Physics::ClearIgnoredCollisions();
    }
    Player player{BodyStepAFrame()};
};

// The second gravity points along +z, so a fall tied to the y axis would fail.
TEST_F(BodyWorldTest, AFreeBodyFallsByTheStepwiseDistanceAlongTheGravity) {
    struct Case {
        Vector3 gravity;
        Vector3 direction;
    };
    // Expected distance for both cases: 9.81 x 0.0004 x 1275 = 5.003. The smooth formula g t^2 / 2
    // gives 4.905 after the same second, far outside the 0.01 tolerance, so the order of updating
    // speed first and position second is checked too.
    for (const Case& c : {Case{Physics::kDefaultGravity, {0, -1, 0}}, Case{{0, 0, 9.81f}, {0, 0, 1}}}) {
        Physics::SetGravity(c.gravity);
        Rigidbody* body = Ball("ball", {0, 100, 0});
        player.RunFrames(50);
        // Each step adds g x dt to the speed and then moves by it: g dt^2 n (n + 1) / 2.
        const float expected = 9.81f * 0.02f * 0.02f * 50.0f * 51.0f / 2.0f;
        const Vector3 moved = body->Position() - Vector3{0, 100, 0};
        EXPECT_NEAR(Vector3::Dot(moved, c.direction), expected, 0.01f);
        EXPECT_NEAR(Vector3::Dot(body->Velocity(), c.direction), 9.81f, 0.01f);
        // Taking away the part along the gravity leaves the sideways drift, which must be nearly
        // nothing.
        EXPECT_NEAR((moved - c.direction * Vector3::Dot(moved, c.direction)).Magnitude(), 0.0f, 1e-4f);
        GameObject::DestroyImmediate(body->GetGameObject());
    }
}

// One body has a NaN position, another an infinite speed and a NaN mass. The third must still fall
// its usual 5.003 in 50 steps, as if it were alone.
TEST_F(BodyWorldTest, ABodyAtANonFinitePlaceOrSpeedSpoilsNoOther) {
    Rigidbody* lost = Ball("lost", {std::numeric_limits<float>::quiet_NaN(), 0, 0});
    Rigidbody* fast = Ball("fast", {50, 0, 0});
    fast->SetVelocity({std::numeric_limits<float>::infinity(), 0, 0});
    fast->SetMass(std::numeric_limits<float>::quiet_NaN());
    Rigidbody* body = Ball("ball", {0, 100, 0});
    player.RunFrames(50);
    EXPECT_NEAR(body->Position().y, 100.0f - 9.81f * 0.02f * 0.02f * 50.0f * 51.0f / 2.0f, 0.01f);
    EXPECT_TRUE(std::isnan(lost->Position().x));
    // The infinite speed must not carry the body off: x stays at 50 and y stays finite.
    EXPECT_NEAR(fast->Position().x, 50.0f, 1e-4f);
    EXPECT_TRUE(std::isfinite(fast->Position().y));
}

// The ball drops 1.5 to touch the floor, which takes about 0.55 s. The 150 steps last 3 s, leaving
// the rest of the time for it to settle.
TEST_F(BodyWorldTest, ABodyComesToRestOnABox) {
    Floor();
    Rigidbody* body = Ball("ball", {0, 2, 0});
    player.RunFrames(150);
    EXPECT_NEAR(body->Position().y, 0.5f, 0.03f);
    EXPECT_LT(body->Velocity().Magnitude(), 0.05f);
}

// A unit square in the object's x-y plane.
std::shared_ptr<Mesh> BodySquare() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{-0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}});
    // The two triangles share the edge 1-2 and wind the same way, so the square has one consistent
    // facing, toward -z.
    mesh->SetTriangles({0, 1, 2, 2, 1, 3});
    return mesh;
}

// Each resting place is one radius from the scaled square: 1 + 0.5 above the floor, 5 - 0.5 before
// the wall.
TEST_F(BodyWorldTest, ABallStopsAgainstAMeshColliderInItsTransform) {
    struct Case {
        Vector3 gravity;
        Vector3 meshAt;
        Quaternion meshTurn;
        Vector3 restsAt;
    };
    const Case cases[] = {
        // A floor: the square turned to lie flat, scaled 10 x 10, at height 1.
        {Physics::kDefaultGravity, {0, 1, 0}, Quaternion::Euler(90, 0, 0), {0, 1.5f, 0}},
        // A wall across +z, the way a scene pulls its bodies along z.
        {{0, 0, 9.81f}, {0, 0, 5}, Quaternion::Identity(), {0, 0, 4.5f}},
    };
    for (const Case& c : cases) {
        Physics::SetGravity(c.gravity);
        GameObject* ground = GameObject::Create("ground");
        ground->GetTransform()->SetPositionAndRotation(c.meshAt, c.meshTurn);
        ground->GetTransform()->SetLocalScale({10, 10, 1});
        ground->AddComponent<MeshCollider>()->SetSharedMesh(BodySquare());
        Rigidbody* body = Ball("ball", {0, 3, 0});
        // Starts the ball two units back against the gravity, replacing the place given to Ball: y
        // = 3.5 over the floor, z = 2.5 before the wall.
        body->SetPosition(c.restsAt - c.gravity.Normalized() * 2.0f);
        player.RunFrames(150);
        EXPECT_NEAR(Vector3::Distance(body->Position(), c.restsAt), 0.0f, 0.03f);
        GameObject::DestroyImmediate(body->GetGameObject());
        GameObject::DestroyImmediate(ground);
    }
}

TEST_F(BodyWorldTest, ContactsBeginLastAndEndInOrderWithTheirPoints) {
    BoxCollider* floor = Floor();
    auto* floorLog = floor->GetGameObject()->AddComponent<ContactLog>();
    Rigidbody* body = Ball("ball", {0, 1, 0});
    auto* log = body->GetGameObject()->AddComponent<ContactLog>();
    // The ball lands after about 0.32 s of these 1.2 s, leaving many steps of resting contact. The
    // loop below then shows that the contact neither ends nor begins again while the ball settles.
    player.RunFrames(60);
    ASSERT_GE(log->notes.size(), 3u);
    EXPECT_EQ(log->notes.front(), "Enter:floor");
    for (std::size_t i = 1; i < log->notes.size(); ++i)
        EXPECT_EQ(log->notes[i], "Stay:floor");
    EXPECT_EQ(floorLog->notes.front(), "Enter:ball");
    ASSERT_FALSE(log->lastPoints.empty());
    EXPECT_NEAR(log->lastPoints[0].normal.y, 1.0f, 1e-3f);  // from the floor toward the ball
    EXPECT_NEAR(log->lastPoints[0].point.y, 0.0f, 0.03f);
    EXPECT_EQ(log->lastPoints[0].otherCollider.Get(), floor);
    ASSERT_FALSE(floorLog->lastPoints.empty());
    // The same contact seen from the floor has its normal turned round: each side gets the normal
    // pointing toward itself.
    EXPECT_NEAR(floorLog->lastPoints[0].normal.y, -1.0f, 1e-3f);

    // Lifted away: one exit, then nothing.
    body->SetUseGravity(false);
    // Gravity is off and the speed cleared so that the ball stays where it is put.
    body->SetVelocity({});
    body->SetPosition({0, 5, 0});
    log->notes.clear();
    // The first step finds the pair apart; the further ones would show a repeated exit.
    player.RunFrames(3);
    EXPECT_EQ(log->notes, (std::vector<std::string>{"Exit:floor"}));
    EXPECT_TRUE(player.GetService<BodyWorld>().Touching().empty());
}

// Both ways of switching contact off must act on a pair that already touches: one exit is heard,
// then the ball falls through.
TEST_F(BodyWorldTest, AnIgnoredPairOrABodyThatDetectsNothingNeitherTouchesNorHears) {
    for (const bool byPair : {true, false}) {
        BoxCollider* floor = Floor();
        Rigidbody* body = Ball("ball", {0, 1, 0});
        auto* log = body->GetGameObject()->AddComponent<ContactLog>();
        // Resting on the floor first, so what it already touched is dropped too.
        player.RunFrames(40);
        ASSERT_FALSE(log->notes.empty());
        log->notes.clear();
        if (byPair) {
            Physics::IgnoreCollision(body->GetComponent<SphereCollider>(), floor);
            // Asked with the colliders in the opposite order, since the pair has none.
            EXPECT_TRUE(Physics::GetIgnoreCollision(floor, body->GetComponent<SphereCollider>()));
        } else {
            body->SetDetectCollisions(false);
        }
        player.RunFrames(60);
        // Sixty free steps drop the ball about 7.2, from 0.5 to roughly -6.7, so -2 leaves ample
        // room. A ball still held by the floor would stay near 0.5.
        EXPECT_LT(body->Position().y, -2.0f) << byPair;
        EXPECT_EQ(log->notes, (std::vector<std::string>{"Exit:floor"})) << byPair;
        GameObject::DestroyImmediate(body->GetGameObject());
        GameObject::DestroyImmediate(floor->GetGameObject());
        // Steps once with both objects gone before the next case builds its own pair.
        player.RunFrame();
    }
}

TEST_F(BodyWorldTest, AKinematicBodyPushesADynamicOne) {
    Physics::SetGravity({0, 0, 0});
    Rigidbody* ball = Ball("ball", {2, 0, 0});
    GameObject* pusher = GameObject::Create("pusher");
    pusher->AddComponent<BoxCollider>();
    auto* driven = pusher->AddComponent<Rigidbody>();
    driven->SetIsKinematic(true);
    for (int i = 0; i < 60; ++i) {
        // Moves 0.05 a step, from 0 to 2.95, so the pusher reaches the ball waiting at x = 2
        // gradually instead of jumping past it.
        driven->MovePosition({0.05f * static_cast<float>(i), 0, 0});
        player.RunFrame();
    }
    EXPECT_EQ(driven->Position().x, 0.05f * 59.0f);  // the step never moves a kinematic body
    // The ball must end beyond 3.85, well past its start at 2, so it has been carried ahead of the
    // pusher.
    EXPECT_GT(ball->Position().x, 0.05f * 59.0f + 0.9f);
    EXPECT_GT(ball->Velocity().x, 0.0f);
}

// The impulse asks for (3, 4, 0), but the frozen y axis drops the 4 from both speed and position,
// exactly to zero.
TEST_F(BodyWorldTest, FreezesAndPendingImpulsesShapeTheMotion) {
    Physics::SetGravity({0, 0, 0});
    Rigidbody* body = Ball("ball", {0, 0, 0});
    body->SetConstraints(FreezePositionY);
    body->AddForce({3, 4, 0}, ForceMode::VelocityChange);
    player.RunFrame();
    EXPECT_NEAR(body->Velocity().x, 3.0f, 1e-5f);
    EXPECT_EQ(body->Velocity().y, 0.0f);
    EXPECT_EQ(body->Position().y, 0.0f);
    body->SetDrag(1.0f);
    player.RunFrame();
    // Drag 1 over a step of 0.02 divides 3 by 1.02, about 2.941. This also shows that the impulse
    // was used up by the first step: applied again, it would nearly double the speed.
    EXPECT_NEAR(body->Velocity().x, 3.0f / 1.02f, 1e-4f);
}

// With no dynamic body in the scene the step has nothing to move, so BodyWorld must not be
// running, and gravity leaves the kinematic ball exactly in place.
TEST_F(BodyWorldTest, KinematicBodiesAloneBuildNoWorld) {
    Floor();
    Rigidbody* body = Ball("ball", {0, 3, 0});
    body->SetIsKinematic(true);
    player.RunFrames(10);
    EXPECT_FALSE(player.GetService<BodyWorld>().Running());
    EXPECT_EQ(body->Position(), (Vector3{0, 3, 0}));
}

// A pile of balls and boxes, stepped; every pose in order.
std::vector<float> BodyPileRun() {
    // A Player of its own for each run, so the second run does not continue the first one's
    // stepping.
    Player player(BodyStepAFrame());
    Floor();
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 12; ++i) {
        const float f = static_cast<float>(i);
        // Neighbours start about 1.16 apart, more than their diameter of 1, so no two overlap at
        // the start. The sideways offsets make them land unevenly.
        bodies.push_back(Ball("ball" + std::to_string(i), {0.3f * f - 1.5f, 1.0f + 1.1f * f, 0.2f * f}));
        // Balls 0, 3, 6 and 9 start spinning, so rotations take part in the comparison as well.
        if (i % 3 == 0) bodies.back()->AddTorque({1, 2, 3}, ForceMode::Impulse);
    }
    GameObject* crate = GameObject::Create("crate");
    // Above the highest ball, which starts at y = 13.1, so the crate drops onto the pile from the
    // top.
    crate->GetTransform()->SetPosition({0.5f, 20, 0});
    crate->AddComponent<BoxCollider>()->SetSize({1, 1, 2});
    bodies.push_back(crate->AddComponent<Rigidbody>());
    player.RunFrames(200);
    std::vector<float> out;
    for (const Rigidbody* b : bodies) {
        const Vector3 p = b->Position();
        const Quaternion q = b->Rotation();
        // Seven floats a body, in creation order: index 15 is body 2's y position.
        out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return out;
}

// Comparing bits is stricter than comparing floats: 0 and -0 differ, and a NaN equals itself when
// its bits match.
TEST(BodyWorldRepeat, TheSameSceneSteppedTwiceEndsBitForBitTheSame) {
    const std::vector<float> first = BodyPileRun();
    const std::vector<float> second = BodyPileRun();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(std::bit_cast<std::uint32_t>(first[i]), std::bit_cast<std::uint32_t>(second[i])) << i;
    // They did fall and pile up.
    EXPECT_LT(first[1], 15.0f);
}

}  // namespace
}  // namespace engine::testing
