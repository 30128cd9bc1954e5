#include "platform/physics/nav_mesh.h"

#include <gtest/gtest.h>
#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <random>
#include <stdexcept>
#include <vector>

#include "platform/physics/tests/detour_tile.h"

namespace {

using engine::NavMesh;
using engine::NavMeshData;
using engine::NavMeshHit;
using engine::NavMeshPath;
using engine::NavMeshTriangulation;
using engine::Vector3;

// A 20 x 20 floor at y = 0 and a 4 x 4 ledge at y = 3 far away.
std::shared_ptr<NavMeshData> Floor() {
    const std::vector<Vector3> v{{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10},
                                 {40, 3, 40},   {40, 3, 44},  {44, 3, 44}, {44, 3, 40}};
    const std::vector<int> t{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    return NavMeshData::Build(v, t);
}

class NavMeshTest : public ::testing::Test {
protected:
    ~NavMeshTest() override { NavMesh::RemoveAllNavMeshData(); }
};

TEST_F(NavMeshTest, TheClosestPointWithinTheRadiusOnABuiltMesh) {
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 8.0f, NavMesh::AllAreas)) << "no mesh yet";
    NavMesh::AddNavMeshData(Floor());
    ASSERT_TRUE(NavMesh::SamplePosition({2, 1.5f, 3}, hit, 8.0f, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.x, 2.0f, 0.35f);
    EXPECT_NEAR(hit.position.y, 0.0f, 0.25f);
    EXPECT_NEAR(hit.position.z, 3.0f, 0.35f);
    EXPECT_NEAR(hit.distance, 1.5f, 0.3f);
    EXPECT_TRUE(hit.hit);
    EXPECT_EQ(hit.mask, 1);

    // Beyond the edge: pulled back onto it, within the radius.
    ASSERT_TRUE(NavMesh::SamplePosition({14, 0, 0}, hit, 8.0f, NavMesh::AllAreas));
    EXPECT_LE(hit.position.x, 10.0f);
    EXPECT_GE(hit.position.x, 9.0f);
    EXPECT_FALSE(NavMesh::SamplePosition({25, 0, 0}, hit, 8.0f, NavMesh::AllAreas));
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 8.0f, 0)) << "no area in the mask";
    ASSERT_TRUE(NavMesh::SamplePosition({42, 4, 42}, hit, 8.0f, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.y, 3.0f, 0.25f);
}

// A mesh answers a question it was asked before (from its recent answers) exactly as a fresh mesh
// answers it first time: samples and paths over a few hundred points, asked again in another
// order among other questions, over both areas' masks, each bit for bit as the fresh mesh's.
TEST_F(NavMeshTest, AnAnswerAskedAgainIsTheFreshMeshAnswer) {
    const std::shared_ptr<NavMeshData> used = Floor();
    std::mt19937 draw(20261229u);
    std::uniform_real_distribution<float> floor(-12.0f, 12.0f), ledge(38.0f, 46.0f), high(-1.0f, 5.0f),
        reach(0.0f, 6.0f);
    const auto where = [&](int i) {
        std::uniform_real_distribution<float>& range = i % 4 == 0 ? ledge : floor;
        return Vector3{range(draw), high(draw), range(draw)};
    };
    struct Question {
        Vector3 p;
        Vector3 q;
        float distance;
        int mask;
    };
    std::vector<Question> questions;
    for (int i = 0; i < 300; ++i)
        questions.push_back({where(i), where(i + i / 2), i % 5 == 0 ? 1.0f : reach(draw),
                             i % 7 == 0 ? 0 : NavMesh::AllAreas});
    // Every value as its bits, so that equal means bit for bit.
    const auto ask = [](const NavMeshData& mesh, const Question& q) {
        std::vector<std::uint32_t> answer;
        const auto add = [&answer](float v) {
            std::uint32_t b = 0;
            std::memcpy(&b, &v, sizeof b);
            answer.push_back(b);
        };
        NavMeshHit hit;
        const bool sampled = mesh.SamplePosition(q.p, hit, q.distance, q.mask);
        NavMeshPath path;
        const bool walked = mesh.CalculatePath(q.p, q.q, q.mask, path);
        answer.insert(answer.end(), {sampled ? 1u : 0u, walked ? 1u : 0u, path.complete ? 1u : 0u,
                                     static_cast<std::uint32_t>(hit.mask), hit.hit ? 1u : 0u});
        for (const float v : {hit.position.x, hit.position.y, hit.position.z, hit.distance})
            add(v);
        for (const Vector3& c : path.corners)
            for (const float v : {c.x, c.y, c.z})
                add(v);
        return answer;
    };
    int found = 0;
    for (int round = 0; round < 3; ++round) {
        std::shuffle(questions.begin(), questions.end(), draw);
        const std::shared_ptr<NavMeshData> fresh = Floor();
        for (const Question& q : questions) {
            const std::vector<std::uint32_t> answer = ask(*used, q);
            EXPECT_EQ(answer, ask(*fresh, q));
            found += answer[0];
        }
    }
    EXPECT_GT(found, 300);  // many questions find a floor
}

// More questions than the mesh keeps answers for: two of them share each place in its table, and
// each answer asked again (found there or asked anew) is still the fresh mesh's, bit for bit.
TEST_F(NavMeshTest, AnswersAskedPastTheTablesSizeAreStillTheFreshMeshAnswers) {
    const std::shared_ptr<NavMeshData> used = Floor();
    std::mt19937 draw(20261230u);
    std::uniform_real_distribution<float> floor(-12.0f, 12.0f), high(-1.0f, 3.0f);
    std::vector<Vector3> points;
    for (int i = 0; i < 70000; ++i)
        points.push_back({floor(draw), high(draw), floor(draw)});
    const auto ask = [](const NavMeshData& mesh, Vector3 p) {
        NavMeshHit hit;
        const bool sampled = mesh.SamplePosition(p, hit, 1.0f, NavMesh::AllAreas);
        std::uint32_t bits[4] = {};
        std::memcpy(bits, &hit.position, sizeof(float) * 3);
        std::memcpy(&bits[3], &hit.distance, sizeof(float));
        return std::vector<std::uint32_t>{sampled ? 1u : 0u, bits[0], bits[1], bits[2], bits[3]};
    };
    for (const Vector3& p : points)
        (void)ask(*used, p);
    std::shuffle(points.begin(), points.end(), draw);
    const std::shared_ptr<NavMeshData> fresh = Floor();
    int differing = 0;
    int found = 0;
    for (const Vector3& p : points) {
        const std::vector<std::uint32_t> answer = ask(*used, p);
        differing += answer != ask(*fresh, p);
        found += static_cast<int>(answer[0]);
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(found, 20000);
}

// The samples over every added mesh answer a question asked before from the last answers, which
// hold only while the same meshes are listed: each answer, asked in turn among others (many more
// than are kept, so that questions share their places), equals the listed meshes' own answers,
// bit for bit, across meshes added, taken out and all taken out.
TEST_F(NavMeshTest, SamplesAskedAgainAreTheListedMeshesAnswers) {
    std::mt19937 draw(20261231u);
    std::uniform_real_distribution<float> across(-14.0f, 48.0f), high(-1.0f, 5.0f), reach(0.0f, 6.0f);
    struct Question {
        Vector3 p;
        float distance;
        int mask;
    };
    std::vector<Question> questions;
    for (int i = 0; i < 400; ++i)
        questions.push_back({{across(draw), high(draw), across(draw)},
                             i % 3 == 0 ? 1.0f : reach(draw),
                             i % 11 == 0 ? 0 : NavMesh::AllAreas});
    questions.push_back({{-0.0f, 0.0f, 0.0f}, 2.0f, NavMesh::AllAreas});
    questions.push_back({{0.0f, 0.0f, 0.0f}, 2.0f, NavMesh::AllAreas});
    std::vector<std::shared_ptr<NavMeshData>> listed;
    // What the listed meshes answer, asked one by one: the nearest hit, the first of equals.
    const auto expected = [&listed](const Question& q) {
        NavMeshHit best;
        for (const auto& mesh : listed) {
            NavMeshHit h;
            if (mesh->SamplePosition(q.p, h, q.distance, q.mask) && (!best.hit || h.distance < best.distance))
                best = h;
        }
        return best;
    };
    const auto bits = [](const NavMeshHit& h, bool answered) {
        std::uint32_t b[4] = {};
        std::memcpy(b, &h.position, sizeof(float) * 3);
        std::memcpy(&b[3], &h.distance, sizeof(float));
        return std::vector<std::uint32_t>{
            answered ? 1u : 0u, h.hit ? 1u : 0u, static_cast<std::uint32_t>(h.mask), b[0], b[1], b[2], b[3]};
    };
    const std::vector<Vector3> far{{30, 0.5f, -10}, {30, 0.5f, 10}, {50, 0.5f, 10}, {50, 0.5f, -10}};
    const std::shared_ptr<NavMeshData> other = NavMeshData::Build(far, std::vector<int>{0, 1, 2, 0, 2, 3});
    int hits = 0;
    const auto askAll = [&](const char* when) {
        for (int round = 0; round < 2; ++round) {
            std::shuffle(questions.begin(), questions.end(), draw);
            for (const Question& q : questions) {
                NavMeshHit hit;
                const bool answered = NavMesh::SamplePosition(q.p, hit, q.distance, q.mask);
                const NavMeshHit want = expected(q);
                EXPECT_EQ(bits(hit, answered), bits(want, want.hit)) << when;
                hits += answered;
            }
        }
    };
    askAll("no mesh");
    EXPECT_EQ(hits, 0);
    const std::shared_ptr<NavMeshData> floor = Floor();
    NavMesh::AddNavMeshData(floor);
    listed = {floor};
    askAll("the floor");
    NavMesh::AddNavMeshData(other);
    listed = {floor, other};
    askAll("the floor and another mesh");
    NavMesh::RemoveNavMeshData(floor);
    listed = {other};
    askAll("the floor taken out");
    NavMesh::RemoveAllNavMeshData();
    listed.clear();
    const int before = hits;
    askAll("every mesh taken out");
    EXPECT_EQ(hits, before);
    EXPECT_GT(hits, 200);  // many of them find a mesh
}

// Square patches of floor at three heights with gaps between them, one of them sloped, beside a
// floor with a grid of holes (many polygons sharing edges): a mesh of many polygons.
std::vector<std::uint8_t> PatchesTile() {
    std::vector<Vector3> v;
    std::vector<int> t;
    const auto quad = [&](Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
        const int base = static_cast<int>(v.size());
        v.insert(v.end(), {a, b, c, d});
        t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j) {
            const float x = static_cast<float>(i) * 5.5f - 22.0f;
            const float z = static_cast<float>(j) * 5.5f - 22.0f;
            const float y = static_cast<float>((i * j) % 3) * 0.7f;
            const float rise = i == 3 && j == 4 ? 1.5f : 0.0f;
            quad({x, y, z}, {x, y, z + 4.0f}, {x + 4.0f, y + rise, z + 4.0f}, {x + 4.0f, y + rise, z});
        }
    for (int i = 0; i < 30; ++i)
        for (int j = 0; j < 30; ++j) {
            if (i % 6 >= 2 && i % 6 <= 3 && j % 6 >= 2 && j % 6 <= 3) continue;
            const float x = static_cast<float>(i) + 30.0f;
            const float z = static_cast<float>(j) - 15.0f;
            quad({x, 0.0f, z}, {x, 0.0f, z + 1.0f}, {x + 1.0f, 0.0f, z + 1.0f}, {x + 1.0f, 0.0f, z});
        }
    return NavMeshData::BuildTile(v, t);
}

// Detour's own path (the mesh's CalculatePath step by step): both ends' nearest polygons within
// the path-end reach, the corridor, its closest point when partial, the straight path.
std::vector<float> DetourPath(const dtNavMeshQuery& query, const dtQueryFilter& filter, Vector3 from,
                              Vector3 to) {
    const float reach[3] = {NavMesh::kPathEndDistance, NavMesh::kPathEndDistance, NavMesh::kPathEndDistance};
    const float a[3] = {from.x, from.y, from.z};
    const float b[3] = {to.x, to.y, to.z};
    float start[3] = {};
    float end[3] = {};
    dtPolyRef startRef = 0;
    dtPolyRef endRef = 0;
    query.findNearestPoly(a, reach, &filter, &startRef, start);
    query.findNearestPoly(b, reach, &filter, &endRef, end);
    if (startRef == 0 || endRef == 0 ||
        Vector3::Distance({start[0], start[1], start[2]}, from) > NavMesh::kPathEndDistance ||
        Vector3::Distance({end[0], end[1], end[2]}, to) > NavMesh::kPathEndDistance)
        return {};
    dtPolyRef polys[512];
    int count = 0;
    const dtStatus found = query.findPath(startRef, endRef, start, end, &filter, polys, &count, 512);
    if (dtStatusFailed(found) || count == 0) return {};
    if (polys[count - 1] != endRef || dtStatusDetail(found, DT_PARTIAL_RESULT))
        query.closestPointOnPoly(polys[count - 1], end, end, nullptr);
    float corners[512 * 3];
    int cornerCount = 0;
    query.findStraightPath(start, end, polys, count, corners, nullptr, nullptr, &cornerCount, 512);
    return std::vector<float>(corners, corners + cornerCount * 3);
}

// The mesh's nearest-polygon search gives Detour's own answer (dtNavMeshQuery::findNearestPoly)
// bit for bit: samples and paths from points over, between, beside and far off the polygons and
// just inside and outside a reach of their corners, reaches from none to wider than the mesh.
TEST_F(NavMeshTest, SamplesAndPathsAreDetoursBitForBit) {
    const std::vector<std::uint8_t> tile = PatchesTile();
    const std::shared_ptr<NavMeshData> mesh = NavMeshData::FromTile(tile);
    ASSERT_GT(mesh->PolygonCount(), 100);
    // Detour's own search on the same bytes.
    DetourTile detour;
    ASSERT_TRUE(detour.Load(tile, 4096));
    dtNavMeshQuery* query = detour.query;
    dtQueryFilter every;
    every.setIncludeFlags(0xffff);
    every.setExcludeFlags(0);

    const std::vector<Vector3> corners = mesh->Triangulation().vertices;
    std::mt19937 draw(20261230u);
    std::uniform_real_distribution<float> across(-30.0f, 65.0f), high(-2.0f, 4.0f), nudge(-1.0e-3f, 1.0e-3f);
    std::uniform_int_distribution<std::size_t> corner(0, corners.size() - 1);
    const float reaches[] = {0.0f, 0.05f, 0.5f, 1.0f, 2.0f, 3.0f, 7.0f, 20.0f, 60.0f};
    int differing = 0;
    int found = 0;
    int walked = 0;
    for (int i = 0; i < 20000 && differing <= 5; ++i) {
        const float reach = reaches[static_cast<std::size_t>(i) % std::size(reaches)];
        Vector3 p{across(draw), high(draw), across(draw)};
        if (i % 2 == 0) {
            // A reach off a polygon corner along one axis, give or take a little.
            p = corners[corner(draw)];
            p[i % 4 == 0 ? 0 : 2] += (i % 8 < 4 ? reach : -reach) + nudge(draw);
            p.y += nudge(draw) * 100.0f;
        }
        const float center[3] = {p.x, p.y, p.z};
        const float extents[3] = {reach, reach, reach};
        dtPolyRef ref = 0;
        float nearest[3] = {};
        ASSERT_TRUE(dtStatusSucceed(query->findNearestPoly(center, extents, &every, &ref, nearest)));
        const bool expected = ref != 0 && Vector3::Distance({nearest[0], nearest[1], nearest[2]}, p) <= reach;
        NavMeshHit hit;
        const bool sampled = mesh->SamplePosition(p, hit, reach, NavMesh::AllAreas);
        const Vector3 q = corners[corner(draw)] + Vector3{nudge(draw), 0.0f, nudge(draw)};
        NavMeshPath path;
        std::vector<float> planned;
        if (mesh->CalculatePath(p, q, NavMesh::AllAreas, path))
            for (const Vector3& c : path.corners)
                planned.insert(planned.end(), {c.x, c.y, c.z});
        const std::vector<float> detour = DetourPath(*query, every, p, q);
        const bool pathsEqual =
            planned.size() == detour.size() &&
            (planned.empty() ||  // an empty vector's data may be null, which memcmp must not get
             std::memcmp(planned.data(), detour.data(), planned.size() * sizeof(float)) == 0);
        if (sampled != expected || (sampled && std::memcmp(&hit.position, nearest, sizeof nearest) != 0) ||
            !pathsEqual) {
            ++differing;
            ADD_FAILURE() << "from (" << p.x << ", " << p.y << ", " << p.z << ") reach " << reach;
        }
        found += sampled;
        walked += !planned.empty();
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(found, 5000);
    EXPECT_GT(walked, 3000);
}

TEST_F(NavMeshTest, PathsOverTheFirstMeshThatHasBothEnds) {
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {5, 0, 5}, NavMesh::AllAreas, path)) << "no mesh yet";
    const std::vector<Vector3> v{{100, 0, 100}, {100, 0, 110}, {110, 0, 110}, {110, 0, 100}};
    NavMesh::AddNavMeshData(NavMeshData::Build(v, std::vector<int>{0, 1, 2, 0, 2, 3}));
    NavMesh::AddNavMeshData(Floor());

    ASSERT_TRUE(NavMesh::CalculatePath({-5, 0.3f, -5}, {5, 0, 5}, NavMesh::AllAreas, path));
    EXPECT_TRUE(path.complete);
    ASSERT_EQ(path.corners.size(), 2u) << "open floor: straight there";
    EXPECT_NEAR(path.corners[0].x, -5.0f, 1e-4f);
    EXPECT_NEAR(path.corners[0].y, 0.0f, 0.25f) << "the start snapped onto the floor";
    EXPECT_NEAR(path.corners[1].z, 5.0f, 1e-4f);

    // The ledge is a mesh island: the path ends at the floor's point closest to it.
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, 0}, {42, 3, 42}, NavMesh::AllAreas, path));
    EXPECT_FALSE(path.complete);
    EXPECT_GT(path.corners.back().x, 9.0f);
    EXPECT_GT(path.corners.back().z, 9.0f);
    EXPECT_NEAR(path.corners.back().y, 0.0f, 0.25f);

    struct Case {
        Vector3 from, to;
    };
    for (const Case& c :
         {Case{{0, 0, 0}, {0, 0, 12}}, Case{{0, 2, 0}, {5, 0, 5}}, Case{{0, 0, 0}, {105, 0, 105}}}) {
        EXPECT_FALSE(NavMesh::CalculatePath(c.from, c.to, NavMesh::AllAreas, path))
            << "an end beyond the search distance, or the ends on two meshes";
        EXPECT_TRUE(path.corners.empty());
    }
    ASSERT_TRUE(NavMesh::CalculatePath({102, 0, 102}, {108, 0, 108}, NavMesh::AllAreas, path))
        << "the first mesh";
    EXPECT_TRUE(path.complete);
}

TEST_F(NavMeshTest, TrianglesAndBoundsOfTheBuiltPolygons) {
    const auto floor = Floor();
    const Vector3 lo = floor->BoundsMin();
    const Vector3 hi = floor->BoundsMax();
    EXPECT_NEAR(lo.x, -10.0f, 0.35f);
    EXPECT_NEAR(lo.z, -10.0f, 0.35f);
    EXPECT_NEAR(lo.y, 0.0f, 0.25f);
    EXPECT_NEAR(hi.x, 44.0f, 0.35f);
    EXPECT_NEAR(hi.z, 44.0f, 0.35f);
    EXPECT_NEAR(hi.y, 3.0f, 0.25f);

    const auto area = [](const NavMeshTriangulation& t) {
        float sum = 0.0f;
        for (std::size_t i = 0; i + 2 < t.indices.size(); i += 3) {
            const Vector3 a = t.vertices.at(static_cast<std::size_t>(t.indices[i]));
            const Vector3 b = t.vertices.at(static_cast<std::size_t>(t.indices[i + 1]));
            const Vector3 c = t.vertices.at(static_cast<std::size_t>(t.indices[i + 2]));
            const Vector3 n = Vector3::Cross(b - a, c - a);
            EXPECT_GE(n.y, 0.0f) << "wound to face up";
            sum += 0.5f * n.Magnitude();
        }
        return sum;
    };
    const NavMeshTriangulation one = floor->Triangulation();
    ASSERT_EQ(one.indices.size() % 3, 0u);
    ASSERT_EQ(one.areas.size(), one.indices.size() / 3);
    for (int a : one.areas)
        EXPECT_EQ(a, 0);
    EXPECT_NEAR(area(one), 400.0f + 16.0f, 25.0f);

    EXPECT_TRUE(NavMesh::CalculateTriangulation().indices.empty());
    NavMesh::AddNavMeshData(floor);
    NavMesh::AddNavMeshData(Floor());
    const NavMeshTriangulation both = NavMesh::CalculateTriangulation();
    EXPECT_EQ(both.vertices.size(), 2 * one.vertices.size());
    EXPECT_EQ(both.indices.size(), 2 * one.indices.size());
    EXPECT_NEAR(area(both), 2 * area(one), 1.0f) << "each mesh's indices into its own vertices";
}

TEST_F(NavMeshTest, BadTrianglesAreRefused) {
    const std::vector<Vector3> v{{0, 0, 0}, {0, 0, 1}, {1, 0, 1}};
    EXPECT_THROW(NavMeshData::Build(v, std::vector<int>{0, 1}), std::invalid_argument);
    EXPECT_THROW(NavMeshData::Build(v, std::vector<int>{0, 1, 3}), std::invalid_argument);
    EXPECT_THROW(NavMeshData::Build(v, std::vector<int>{}), std::runtime_error);
}

}  // namespace

namespace {

TEST_F(NavMeshTest, AStraightWalkStopsAtTheEdgeOfTheMaskedAreasAndReachesAPointInside) {
    NavMesh::AddNavMeshData(Floor());
    const int walkable = 1 << NavMesh::GetAreaFromName("Walkable");
    EXPECT_EQ(walkable, 1);
    EXPECT_EQ(NavMesh::GetAreaFromName("Lava"), -1);
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::Raycast({0, 0, 0}, {5, 0, 5}, hit, walkable)) << "inside the floor";
    EXPECT_FALSE(hit.hit);
    // Out through the edge at x = 10 (less the build's border).
    ASSERT_TRUE(NavMesh::Raycast({0, 0, 0}, {30, 0, 0}, hit, walkable));
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.x, 10.0f, 0.6f);
    EXPECT_NEAR(hit.position.z, 0.0f, 0.01f);
    // An area the mask leaves out blocks at once; so does a start off every mesh.
    EXPECT_TRUE(NavMesh::Raycast({0, 0, 0}, {5, 0, 5}, hit, 1 << 3));
    EXPECT_TRUE(NavMesh::Raycast({25, 0, 25}, {26, 0, 25}, hit, walkable));
    EXPECT_FLOAT_EQ(hit.position.x, 25.0f);
}

// Paths and straight walks asked with masks in turn each use their own mask's filter, whichever mask
// the query before used (a filter kept from the last mask would answer for that one).
TEST_F(NavMeshTest, QueriesWithMasksInTurnEachUseTheirOwnMask) {
    NavMesh::AddNavMeshData(Floor());
    const int walkable = 1 << NavMesh::GetAreaFromName("Walkable");
    for (const int mask : {walkable, 1 << 3, NavMesh::AllAreas, 0, walkable, 1 << 3, walkable}) {
        SCOPED_TRACE(mask);
        const bool takesFloor = (mask & walkable) != 0;
        NavMeshPath path;
        EXPECT_EQ(NavMesh::CalculatePath({0, 0, 0}, {5, 0, 5}, mask, path), takesFloor);
        EXPECT_EQ(path.corners.empty(), !takesFloor);
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::Raycast({0, 0, 0}, {5, 0, 5}, hit, mask), !takesFloor)
            << "blocked at once when left out";
    }
}

}  // namespace
