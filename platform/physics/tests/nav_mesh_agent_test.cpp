// Agents walking real Recast/Detour meshes built from triangles, stepped by the running player.
#include "platform/physics/nav_mesh_agent.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/physics/nav_mesh.h"

namespace engine {
namespace {

constexpr float kBoxHalf = 2.0f;  // the obstacle covers |x|, |z| < 2

// A 20 x 20 floor at y = 0 with a 4 x 4 box 1.5 high in the middle, voxelised for agents of
// radius 0.5.
std::shared_ptr<NavMeshData> FloorWithBox() {
    const float h = 1.5f;
    const float b = kBoxHalf;
    // The corners come in fours, the floor at 0 to 3, the box's bottom at 4 to 7 and its top at 8
    // to 11, and the triangle indices below rely on that order.
    const std::vector<Vector3> v{
        {-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10},  // floor
        {-b, 0, -b},   {-b, 0, b},   {b, 0, b},   {b, 0, -b},    // box bottom corners
        {-b, h, -b},   {-b, h, b},   {b, h, b},   {b, h, -b},    // box top corners
    };
    // The floor and the top are wound so that their normals point to +y, since Recast takes a
    // triangle's slope from its normal. The floor also runs on under the box, so it is the box's
    // own triangles that block the middle.
    const std::vector<int> t{
        0, 1,  2,  0, 2,  3,                        // floor
        8, 9,  10, 8, 10, 11,                       // top
        4, 8,  11, 4, 11, 7,  7, 11, 10, 7, 10, 6,  // sides
        6, 10, 9,  6, 9,  5,  5, 9,  8,  5, 8,  4,
    };
    NavMeshBuildSettings settings;
    settings.agentRadius = 0.5f;
    return NavMeshData::Build(v, t, settings);
}

// Each frame lasts a thirtieth of a second, so an agent at a speed of 3.5 covers about 0.117 units
// a frame.
Player::Settings Frames30() {
    Player::Settings s;
    s.fixedDeltaTime = 1.0 / 30.0;
    return s;
}

// Height is left out, so a difference in y between the mesh and a point asked for does not count
// as distance.
float Flat(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// The test is strict and ignores height: a point exactly on a side is outside, a point on top of
// the box is inside.
bool InBox(Vector3 p) {
    return std::fabs(p.x) < kBoxHalf && std::fabs(p.z) < kBoxHalf;
}

class NavMeshAgentTest : public ::testing::Test {
protected:
    // The player member is built before this body runs and destroyed after the destructor's body,
    // so the mesh is added and removed while a player exists.
    NavMeshAgentTest() { NavMesh::AddNavMeshData(FloorWithBox()); }
    // The listed meshes are shared by all tests in the process. Removing them here keeps one
    // test's floor from being searched by the next, including floors a test added itself.
    ~NavMeshAgentTest() override { NavMesh::RemoveAllNavMeshData(); }

    // The position is set before the component is added, so the agent starts out at the given
    // place.
    NavMeshAgent* Agent(const char* name, Vector3 at) {
        GameObject* go = GameObject::Create(name);
        go->GetTransform()->SetPosition(at);
        return go->AddComponent<NavMeshAgent>();
    }

    Player player{Frames30()};
};

// The walk from one side of the box to the other: every frame's position.
std::vector<Vector3> WalkRoundTheBox(NavMeshAgent& agent, Vector3 goal, int frames) {
    // Needs a current player, which the caller keeps alive. The check below is an EXPECT because a
    // fatal gtest assertion cannot be used in a function that returns a value.
    std::vector<Vector3> positions;
    EXPECT_TRUE(agent.SetDestination(goal));
    for (int i = 0; i < frames; ++i) {
        Player::Current()->RunFrame();
        positions.push_back(agent.GetTransform()->Position());
    }
    return positions;
}

TEST_F(NavMeshAgentTest, WalksRoundAnObstacleToItsStoppingDistance) {
    // The straight line from here to the goal passes through the origin, the middle of the box, so
    // only a detour can arrive.
    NavMeshAgent* agent = Agent("walker", {-6.0f, 0.0f, 0.5f});
    agent->SetStoppingDistance(1.0f);
    const Vector3 goal{6.0f, 0.0f, -0.5f};
    ASSERT_TRUE(agent->SetDestination(goal));
    EXPECT_FALSE(agent->PathPending());
    EXPECT_TRUE(agent->HasPath());
    EXPECT_TRUE(agent->PathComplete());
    EXPECT_GT(agent->RemainingCorners().size(), 1u) << "round the box, not through it";
    // The straight line is sqrt(12 * 12 + 1), about 12.04 units, and the way round is longer
    // still.
    EXPECT_GT(agent->RemainingDistance(), 12.0f);
    EXPECT_FALSE(agent->AtStoppingDistance());

    float fastest = 0.0f;
    int walking = 0;  // the frames that moved the agent, each one short of the stopping distance
    // Ten seconds of walking. Even the straight line less the stopping distance, 11.04 units,
    // takes about 95 frames at full speed, so 300 leave time to speed up, go round and stand
    // still.
    for (int frame = 0; frame < 300; ++frame) {
        player.RunFrame();
        const Vector3 p = agent->GetTransform()->Position();
        ASSERT_FALSE(InBox(p)) << "frame " << frame << " at " << p.x << ", " << p.z;
        fastest = std::max(fastest, agent->Velocity().Magnitude());
        if (agent->Velocity() != Vector3::Zero()) {
            ++walking;
            // The frame that brings the agent to its stopping distance also moves it, so the flag
            // alone is no error while walking. It is one only when more than the stopping distance
            // remains.
            EXPECT_FALSE(agent->AtStoppingDistance() && agent->RemainingDistance() > 1.0f + 1e-3f)
                << "frame " << frame;
        }
    }
    EXPECT_GT(walking, 100);
    const Vector3 end = agent->GetTransform()->Position();
    EXPECT_LE(Flat(end, goal), 1.0f + 0.05f);
    // A full step is about 0.117 units, so this tolerance holds only if the last step is shortened
    // to end at the stopping distance.
    EXPECT_NEAR(agent->RemainingDistance(), 1.0f, 1e-3f);
    EXPECT_TRUE(agent->AtStoppingDistance()) << "where it stands";
    EXPECT_EQ(agent->Velocity(), Vector3::Zero());
    EXPECT_LE(fastest, 3.5f + 1e-3f) << "never faster than its speed";
    // Together with the upper bound this shows that the agent reaches its speed of 3.5, which the
    // test leaves at the default.
    EXPECT_GT(fastest, 3.4f);
    player.RunFrame();
    EXPECT_EQ(agent->GetTransform()->Position(), end) << "it stands once there";
    EXPECT_EQ(agent->Destination(), goal);

    // With the path gone the remaining distance is 0, below the stopping distance of 1, yet the
    // agent must not count as arrived. Comparing the two distances is therefore not enough.
    agent->ResetPath();
    EXPECT_FALSE(agent->HasPath());
    EXPECT_EQ(agent->RemainingDistance(), 0.0f);
    EXPECT_FALSE(agent->AtStoppingDistance()) << "no path, no walk that is over";
}

TEST_F(NavMeshAgentTest, ThePathHasMoreThanTwoCornersAndStartsWhereTheAgentStands) {
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({-6.0f, 0.0f, 0.5f}, {6.0f, 0.0f, -0.5f}, NavMesh::AllAreas, path));
    EXPECT_TRUE(path.complete);
    // A straight path would have only its two ends, so a third corner means a turn round the box.
    ASSERT_GT(path.corners.size(), 2u);
    EXPECT_LT(Flat(path.corners.front(), {-6.0f, 0.0f, 0.5f}), 0.01f);
    EXPECT_LT(Flat(path.corners.back(), {6.0f, 0.0f, -0.5f}), 0.01f);
    for (Vector3 corner : path.corners)
        EXPECT_FALSE(InBox(corner)) << corner.x << ", " << corner.z;
    // The same path object is passed again while it still holds the corners found above, so the
    // empty list below shows that a failed call clears old results.
    EXPECT_FALSE(NavMesh::CalculatePath({-6.0f, 0.0f, 0.5f}, {6.0f, 0.0f, -0.5f}, 0, path)) << "no area";
    EXPECT_TRUE(path.corners.empty());
}

TEST(NavMeshAgentRuns, TwoRunsOfOneWalkGiveTheSamePositionsBitForBit) {
    // Each run builds its own player, mesh and agent, so nothing but shared state could carry over
    // from the first run to the second.
    const auto run = [] {
        Player player{Frames30()};
        NavMesh::AddNavMeshData(FloorWithBox());
        GameObject* go = GameObject::Create("walker");
        go->GetTransform()->SetPosition({-6.0f, 0.0f, 0.5f});
        auto* agent = go->AddComponent<NavMeshAgent>();
        agent->SetStoppingDistance(0.5f);
        agent->SetAcceleration(3.0f);
        std::vector<Vector3> positions = WalkRoundTheBox(*agent, {6.0f, 0.0f, -0.5f}, 200);
        std::vector<Quaternion> rotations{go->GetTransform()->Rotation()};
        // The mesh list outlives this run's player. Left in place, the floor would be listed twice
        // during the second run.
        NavMesh::RemoveAllNavMeshData();
        // Bit patterns are stricter than comparing floats, where 0.0 equals -0.0 and a NaN differs
        // from itself. There are 604 words: three for each of 200 positions and four for the final
        // rotation.
        std::vector<std::uint32_t> bits;
        for (Vector3 p : positions)
            for (float f : {p.x, p.y, p.z})
                bits.push_back(std::bit_cast<std::uint32_t>(f));
        for (Quaternion q : rotations)
            for (float f : {q.x, q.y, q.z, q.w})
                bits.push_back(std::bit_cast<std::uint32_t>(f));
        return bits;
    };
    const std::vector<std::uint32_t> first = run();
    const std::vector<std::uint32_t> second = run();
    ASSERT_EQ(first.size(), second.size());
    EXPECT_TRUE(first == second);
}

TEST_F(NavMeshAgentTest, ADestinationOffEveryMeshGivesNoPath) {
    NavMeshAgent* agent = Agent("walker", {-6.0f, 0.0f, 0.0f});
    // A good path first, so that the failing requests below have one to lose.
    ASSERT_TRUE(agent->SetDestination({-3.0f, 0.0f, 5.0f}));
    // In turn: far outside the floor, 8 units below it, and 2 units past its edge at x = 10.
    for (Vector3 off :
         {Vector3{40.0f, 0.0f, 40.0f}, Vector3{0.0f, -8.0f, 6.0f}, Vector3{12.0f, 0.0f, 0.0f}}) {
        EXPECT_FALSE(agent->SetDestination(off)) << off.x << ", " << off.y << ", " << off.z;
        EXPECT_FALSE(agent->HasPath());
        EXPECT_EQ(agent->Destination(), off) << "the destination is kept";
        const Vector3 before = agent->GetTransform()->Position();
        player.RunFrame();
        EXPECT_EQ(agent->GetTransform()->Position(), before);
        EXPECT_EQ(agent->Velocity(), Vector3::Zero());
    }
    // An agent standing off the mesh has no path either; Warp puts it back on.
    NavMeshAgent* lost = Agent("lost", {30.0f, 0.0f, 0.0f});
    EXPECT_FALSE(lost->SetDestination({0.0f, 0.0f, 6.0f}));
    // A failed Warp must leave the agent where it was, which the next check compares exactly.
    EXPECT_FALSE(lost->Warp({30.0f, 0.0f, 0.0f}));
    EXPECT_EQ(lost->GetTransform()->Position(), (Vector3{30.0f, 0.0f, 0.0f}));
    ASSERT_TRUE(lost->Warp({-7.0f, 0.5f, 7.0f}));
    EXPECT_LT(Flat(lost->GetTransform()->Position(), {-7.0f, 0.0f, 7.0f}), 0.01f);
    EXPECT_TRUE(lost->SetDestination({0.0f, 0.0f, 6.0f}));
}

// An agent asked for a path again answers as a fresh agent at its place answers the question: the
// path it kept when nothing the path depends on has changed (walked again from its first corner),
// a new one when its position, the target, its mask or the listed meshes differ, or after a reset.
TEST_F(NavMeshAgentTest, APathAskedAgainIsTheOneAFreshAgentPlans) {
    const Vector3 start{-6.0f, 0.0f, 0.5f};
    const Vector3 goal{6.0f, 0.0f, -0.5f};
    NavMeshAgent* agent = Agent("walker", start);
    Transform* t = agent->GetTransform();
    // The two flags come first, then three words a corner, so an agent without a path gives just
    // two words.
    const auto bits = [](const NavMeshAgent& a) {
        std::vector<std::uint32_t> out{a.HasPath() ? 1u : 0u, a.PathComplete() ? 1u : 0u};
        for (Vector3 c : a.RemainingCorners())
            for (float f : {c.x, c.y, c.z})
                out.push_back(std::bit_cast<std::uint32_t>(f));
        return out;
    };
    struct Case {
        const char* what;
        std::function<void()> change;
        Vector3 target;
        bool found;
    };
    // The cases run in order, each on the state the last one left: the mesh added again follows
    // its removal, and later targets and positions build on earlier ones. The two targets after
    // the high one change x alone, then z alone, so a kept path matched on only one of them would
    // be caught.
    const Case cases[] = {
        {"first question", [] {}, goal, true},
        {"the same again", [] {}, goal, true},
        {"walked past a corner and put back where it asked",
         [&] {
             for (int i = 0; i < 120; ++i)
                 player.RunFrame();
             // A failed ASSERT leaves only this lambda, not the test, so the agent would then not
             // be put back and the later cases would start from the wrong place.
             ASSERT_GT(Flat(t->Position(), start), 4.0f);
             t->SetPosition(start);
         },
         goal, true},
        {"every mesh taken out", [] { NavMesh::RemoveAllNavMeshData(); }, goal, false},
        {"a mesh added again", [] { NavMesh::AddNavMeshData(FloorWithBox()); }, goal, true},
        {"no area in its mask", [&] { agent->SetAreaMask(0); }, goal, false},
        {"every area again", [&] { agent->SetAreaMask(NavMesh::AllAreas); }, goal, true},
        {"its path reset", [&] { agent->ResetPath(); }, goal, true},
        {"moved off the floor upwards",
         [&] {
             t->SetPosition({start.x, 5.0f, start.z});
         },
         goal, false},
        {"moved back", [&] { t->SetPosition(start); }, goal, true},
        {"a target high above", [] {}, Vector3{goal.x, 5.0f, goal.z}, false},
        {"a target along x", [] {}, Vector3{-8.0f, 0.0f, goal.z}, true},
        {"a target along z", [] {}, Vector3{-8.0f, 0.0f, 8.0f}, true},
        {"moved along x",
         [&] {
             t->SetPosition({-2.5f, 0.0f, 6.0f});
         },
         Vector3{-8.0f, 0.0f, 8.0f}, true},
        {"moved along z",
         [&] {
             // No frame has run since the previous case, so only z differs from the position
             // there, 6 against -6.
             t->SetPosition({-2.5f, 0.0f, -6.0f});
         },
         Vector3{-8.0f, 0.0f, 8.0f}, true},
    };
    std::vector<std::uint32_t> last;
    for (const Case& c : cases) {
        c.change();
        const bool found = agent->SetDestination(c.target);
        EXPECT_EQ(found, c.found) << c.what;
        // The new agent has no kept path, so its answer is always planned from the current
        // position, mask and meshes. The mask has to be copied, or the case with no area would
        // compare two different questions.
        NavMeshAgent* fresh = Agent("fresh", t->Position());
        fresh->SetAreaMask(agent->AreaMask());
        EXPECT_EQ(fresh->SetDestination(c.target), found) << c.what;
        const std::vector<std::uint32_t> answer = bits(*agent);
        EXPECT_EQ(answer, bits(*fresh)) << c.what;
        // Disabled, it stays where it is when a later case runs frames.
        fresh->SetEnabled(false);
        last = answer;
    }
    // The last answer holds corners as well as flags, so the comparisons did not all match on
    // empty paths.
    EXPECT_GT(last.size(), 2u);
}

TEST_F(NavMeshAgentTest, StoppedDisabledInactiveOrPausedAgentsDoNotMove) {
    NavMeshAgent* agent = Agent("walker", {-6.0f, 0.0f, 6.0f});
    // One frame adds up to 1000 / 30, about 33, far above the speed of 3.5. Each moving frame is
    // therefore a full step, also right after a release.
    agent->SetAcceleration(1000.0f);  // at full speed within the first frame
    ASSERT_TRUE(agent->SetDestination({6.0f, 0.0f, 6.0f}));
    const float perFrame = 3.5f / 30.0f;

    struct Case {
        const char* what;
        void (*hold)(NavMeshAgent&);
        void (*release)(NavMeshAgent&);
    };
    // Every release undoes its hold, because the cases share one agent and the time scale is
    // global: left at 0, it would stop whatever runs later.
    const Case cases[] = {
        {"stopped", [](NavMeshAgent& a) { a.SetIsStopped(true); },
         [](NavMeshAgent& a) { a.SetIsStopped(false); }},
        {"disabled", [](NavMeshAgent& a) { a.SetEnabled(false); },
         [](NavMeshAgent& a) { a.SetEnabled(true); }},
        {"inactive", [](NavMeshAgent& a) { a.GetGameObject()->SetActive(false); },
         [](NavMeshAgent& a) { a.GetGameObject()->SetActive(true); }},
        {"time scale 0", [](NavMeshAgent&) { Time::SetTimeScale(0.0f); },
         [](NavMeshAgent&) { Time::SetTimeScale(1.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player.RunFrame();  // moving
        const Vector3 before = agent->GetTransform()->Position();
        c.hold(*agent);
        // Three frames at full speed would cover 0.35 units, so a hold that failed would show
        // clearly.
        for (int i = 0; i < 3; ++i)
            player.RunFrame();
        EXPECT_EQ(agent->GetTransform()->Position(), before);
        c.release(*agent);
        EXPECT_TRUE(agent->HasPath()) << "the path is kept";
        player.RunFrame();
        // Measured from the position before the hold. Time saved up during the three held frames
        // would give four steps, about 0.467 units, instead of one of 0.117. The walk along z = 6
        // is straight and clear of the box, so this distance is the whole step.
        const float moved = Flat(agent->GetTransform()->Position(), before);
        EXPECT_NEAR(moved, perFrame, 1e-4f) << "stepped once a frame again";
    }
}

TEST_F(NavMeshAgentTest, AngularSpeedLimitsTheTurnOfEachFrame) {
    NavMeshAgent* agent = Agent("turner", {6.0f, 0.0f, 6.0f});  // facing +z
    agent->SetAngularSpeed(90.0f);                              // 3 degrees a frame at 30 frames a second
    ASSERT_TRUE(agent->SetDestination({-6.0f, 0.0f, 6.0f}));    // due -x: a quarter turn left
    Transform* t = agent->GetTransform();
    Quaternion before = t->Rotation();
    // 90 degrees at 3 a frame take 30 turns. The first 29 are full ones; the last only closes what
    // is left, where rounding gathers, so its size is not checked.
    for (int frame = 0; frame < 29; ++frame) {
        player.RunFrame();
        // The angle has no sign, so a turn to the wrong side would pass here. The check of the
        // forward's x at the end tells left from right.
        EXPECT_NEAR(Quaternion::Angle(before, t->Rotation()), 3.0f, 0.01f) << "frame " << frame;
        before = t->Rotation();
    }
    player.RunFrame();  // the 30th 3-degree turn
    before = t->Rotation();
    // One frame more than the turn needs. The agent has covered at most 31 * 0.117, about 3.6 of
    // its 12 units, so it is still walking and has a direction to face.
    player.RunFrame();
    const Vector3 forward = t->Forward();
    EXPECT_NEAR(forward.x, -1.0f, 1e-4f) << "facing its motion after 90 degrees";
    EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
    EXPECT_LT(Quaternion::Angle(before, t->Rotation()), 0.1f) << "no turn once aligned";
}

}  // namespace
}  // namespace engine
