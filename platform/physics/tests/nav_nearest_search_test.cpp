// The mesh's own nearest-polygon search and closest point on a polygon against Detour's on the same
// tile: every point and polygon reference bit for bit.
#include "platform/physics/nav_nearest_search.h"

#include <gtest/gtest.h>
#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "platform/physics/nav_mesh.h"
#include "platform/physics/tests/detour_tile.h"

namespace {

using engine::NavMeshData;
using engine::NavNearestSearch;
using engine::Vector3;

// A bumpy hill (detail triangles with their own vertices), flat terraces a little above and below
// each other (polygons over polygons within and beyond the climb), thin strips and an island.
std::vector<std::uint8_t> NearestSearchTile() {
    std::vector<Vector3> v;
    std::vector<int> t;
    const auto quad = [&](Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
        const int base = static_cast<int>(v.size());
        v.insert(v.end(), {a, b, c, d});
        t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    // Bumpy patches apart from each other: each a few polygons over detail triangles.
    const auto height = [](float x, float z) { return 0.9f * std::sin(x * 0.9f) * std::cos(z * 0.7f); };
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            for (int a = 0; a < 4; ++a)
                for (int b = 0; b < 4; ++b) {
                    const float x = static_cast<float>(i) * 5.0f - 16.0f + static_cast<float>(a);
                    const float z = static_cast<float>(j) * 5.0f - 16.0f + static_cast<float>(b);
                    quad({x, height(x, z), z}, {x, height(x, z + 1), z + 1},
                         {x + 1, height(x + 1, z + 1), z + 1}, {x + 1, height(x + 1, z), z});
                }
    // Terraces side by side, each a step above or below the next, with thin strips off them.
    for (int k = 0; k < 6; ++k) {
        const float x = 16.0f + static_cast<float>(k) * 3.0f;
        const float y = static_cast<float>(k % 3) * 0.7f;
        quad({x, y, -10}, {x, y, 10}, {x + 2.6f, y, 10}, {x + 2.6f, y, -10});
        quad({x + 2.6f, y, -1}, {x + 2.6f, y, 1}, {x + 3.0f, y, 1}, {x + 3.0f, y, -1});
    }
    // A field of small squares with holes.
    for (int i = 0; i < 20; ++i)
        for (int j = 0; j < 20; ++j) {
            if ((i * 5 + j * 3) % 7 == 0) continue;
            const float x = static_cast<float>(i) - 16.0f;
            const float z = static_cast<float>(j) + 16.0f;
            quad({x, 0.0f, z}, {x, 0.0f, z + 1.0f}, {x + 1.0f, 0.0f, z + 1.0f}, {x + 1.0f, 0.0f, z});
        }
    quad({40, 0.2f, 40}, {40, 0.2f, 44}, {44, 0.2f, 44}, {44, 0.2f, 40});
    return NavMeshData::BuildTile(v, t);
}

class NavNearestSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        tile = NearestSearchTile();
        ASSERT_TRUE(detour.Load(tile, 4096));
        mesh = detour.mesh;
        query = detour.query;
        only = detour.tile;
        ASSERT_TRUE(NavNearestSearch::Handles(*only));
        search = std::make_unique<NavNearestSearch>(*only, mesh->getPolyRefBase(only), *mesh->getParams());
        every.setIncludeFlags(0xffff);
        every.setExcludeFlags(0);
    }
    void TearDown() override { search.reset(); }
    // A point of the mesh: a polygon corner or a detail vertex, nudged.
    Vector3 MeshPoint(std::mt19937& draw) const {
        const int verts = only->header->vertCount;
        const int detail = only->header->detailVertCount;
        std::uniform_int_distribution<int> pick(0, verts + detail - 1);
        const int k = pick(draw);
        const float* p = k < verts ? &only->verts[k * 3] : &only->detailVerts[(k - verts) * 3];
        return {p[0], p[1], p[2]};
    }

    std::vector<std::uint8_t> tile;
    DetourTile detour;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    const dtMeshTile* only = nullptr;
    std::unique_ptr<NavNearestSearch> search;
    dtQueryFilter every;
};

// Points over, under, beside and far from every polygon, on their corners and edges: the closest
// point and whether the point lies over the polygon, as Detour gives them.
TEST_F(NavNearestSearchTest, ClosestPointsOnPolygonsAreDetoursBitForBit) {
    const int polygons = only->header->polyCount;
    ASSERT_GT(polygons, 40);
    ASSERT_GT(only->header->detailVertCount, 0) << "the hill needs detail vertices";
    const dtPolyRef base = mesh->getPolyRefBase(only);
    std::mt19937 draw(7u);
    std::uniform_real_distribution<float> across(-16.0f, 46.0f), high(-3.0f, 4.0f), nudge(-0.05f, 0.05f);
    std::uniform_int_distribution<int> polygon(0, polygons - 1);
    int differing = 0;
    int over = 0;
    int beside = 0;
    for (int i = 0; i < 40000 && differing <= 5; ++i) {
        const int poly = polygon(draw);
        Vector3 p{across(draw), high(draw), across(draw)};
        if (i % 3 == 1) {
            // Near one of the polygon's own corners: over it, on its edges, just off them.
            const dtPoly& shape = only->polys[poly];
            const float* c = &only->verts[shape.verts[static_cast<std::size_t>(i) % shape.vertCount] * 3];
            p = {c[0] + nudge(draw), c[1] + high(draw) * 0.2f, c[2] + nudge(draw)};
            if (i % 6 == 1) p.x = c[0];  // exactly on a corner's line
        } else if (i % 3 == 2) {
            p = MeshPoint(draw);
            p.y += nudge(draw) * 10.0f;
        }
        const float pos[3] = {p.x, p.y, p.z};
        float expected[3] = {};
        bool expectedOver = false;
        ASSERT_TRUE(dtStatusSucceed(
            query->closestPointOnPoly(base | static_cast<dtPolyRef>(poly), pos, expected, &expectedOver)));
        float closest[3] = {};
        const bool overPoly = search->ClosestPointOnPoly(poly, pos, closest);
        if (overPoly != expectedOver || std::memcmp(closest, expected, sizeof closest) != 0) {
            ++differing;
            ADD_FAILURE() << "polygon " << poly << " from (" << p.x << ", " << p.y << ", " << p.z << ")";
        }
        over += overPoly;
        beside += !overPoly;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(over, 2000) << polygons;
    EXPECT_GT(beside, 2000);
}

// findNearestPoly from points round the hill and the terraces, in boxes from none to wider than the
// tile: the same polygon (ties go to the first in the tree's order) and the same point.
TEST_F(NavNearestSearchTest, NearestPolygonsAreDetoursBitForBit) {
    std::mt19937 draw(11u);
    std::uniform_real_distribution<float> across(-20.0f, 50.0f), high(-3.0f, 4.0f), nudge(-0.3f, 0.3f);
    const float reaches[] = {0.0f, 0.1f, 0.4f, 1.0f, 1.0f, 2.5f, 6.0f, 30.0f};
    int differing = 0;
    int found = 0;
    for (int i = 0; i < 20000 && differing <= 5; ++i) {
        const float reach = reaches[static_cast<std::size_t>(i) % std::size(reaches)];
        Vector3 p{across(draw), high(draw), across(draw)};
        if (i % 2 == 0) p = MeshPoint(draw) + Vector3{nudge(draw), nudge(draw) * 4.0f, nudge(draw)};
        const float center[3] = {p.x, p.y, p.z};
        const float half[3] = {reach, reach * (i % 3 == 0 ? 0.25f : 1.0f), reach};
        dtPolyRef expected = 0;
        float expectedPoint[3] = {};
        ASSERT_TRUE(dtStatusSucceed(query->findNearestPoly(center, half, &every, &expected, expectedPoint)));
        float nearest[3] = {};
        const dtPolyRef ref = search->Nearest(center, center, half, every, nearest);
        if (ref != expected || (ref != 0 && std::memcmp(nearest, expectedPoint, sizeof nearest) != 0)) {
            ++differing;
            ADD_FAILURE() << "from (" << p.x << ", " << p.y << ", " << p.z << ") reach " << reach;
        }
        found += ref != 0;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(found, 8000);
}

// The answer without a search, from over a flat polygon alone: wherever it answers, Detour's own
// polygon and point; it answers most points over the flat parts, none between or beside polygons.
TEST_F(NavNearestSearchTest, FlatPolygonAnswersAreDetoursBitForBit) {
    std::mt19937 draw(23u);
    std::uniform_real_distribution<float> across(-20.0f, 50.0f), high(-1.0f, 1.0f), nudge(-0.02f, 0.02f);
    const float reaches[] = {0.0f, 0.01f, 0.3f, 1.0f, 1.0f, 4.0f};
    int differing = 0;
    int answered = 0;
    int tried = 0;
    for (int i = 0; i < 40000 && differing <= 5; ++i) {
        const float reach = reaches[static_cast<std::size_t>(i) % std::size(reaches)];
        Vector3 p{across(draw), high(draw), across(draw)};
        if (i % 2 == 0) p = MeshPoint(draw) + Vector3{nudge(draw), high(draw) * 0.5f, nudge(draw)};
        if (i % 5 == 0) p.y = 0.0f;
        const float center[3] = {p.x, p.y, p.z};
        const float half[3] = {reach, reach, reach};
        float nearest[3] = {};
        const dtPolyRef ref = search->OnFlatPolygon(center, reach, every, nearest);
        if (ref == 0) continue;
        ++answered;
        dtPolyRef expected = 0;
        float expectedPoint[3] = {};
        ASSERT_TRUE(dtStatusSucceed(query->findNearestPoly(center, half, &every, &expected, expectedPoint)));
        if (ref != expected || std::memcmp(nearest, expectedPoint, sizeof nearest) != 0) {
            ++differing;
            ADD_FAILURE() << "from (" << p.x << ", " << p.y << ", " << p.z << ") reach " << reach;
        }
    }
    // Points on the terraces and the field, at their heights: answered unless near an edge.
    for (int i = 0; i < 4000; ++i) {
        std::uniform_real_distribution<float> terrace(16.0f, 34.0f), length(-10.0f, 10.0f);
        const float x = terrace(draw);
        const float y = static_cast<float>(static_cast<int>((x - 16.0f) / 3.0f) % 3) * 0.7f;
        const float center[3] = {x, y + high(draw) * 0.3f, length(draw)};
        const float half[3] = {1.0f, 1.0f, 1.0f};
        float nearest[3] = {};
        const dtPolyRef ref = search->OnFlatPolygon(center, 1.0f, every, nearest);
        ++tried;
        if (ref == 0) continue;
        ++answered;
        dtPolyRef expected = 0;
        float expectedPoint[3] = {};
        ASSERT_TRUE(dtStatusSucceed(query->findNearestPoly(center, half, &every, &expected, expectedPoint)));
        EXPECT_EQ(ref, expected);
        EXPECT_EQ(std::memcmp(nearest, expectedPoint, sizeof nearest), 0);
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(answered, 2000) << "with " << tried << " points on the terraces";
}

// Polygons of three kinds of flags (set before the search is made) and filters that take in or
// leave out each kind: an answer without a search is Detour's with the same filter, and each
// filter has answers.
TEST_F(NavNearestSearchTest, FlatAnswersLeaveOutThePolygonsTheFilterLeavesOut) {
    const dtPolyRef base = mesh->getPolyRefBase(only);
    for (int p = 0; p < only->header->polyCount; ++p)
        ASSERT_TRUE(dtStatusSucceed(mesh->setPolyFlags(base | static_cast<dtPolyRef>(p),
                                                       static_cast<unsigned short>(1u << (p % 3)))));
    const NavNearestSearch flagged(*only, base, *mesh->getParams());
    const std::pair<unsigned short, unsigned short> filters[] = {
        {0x1, 0}, {0x2, 0}, {0x4, 0}, {0x7, 0x2}, {0x6, 0}};
    std::mt19937 draw(11u);
    std::uniform_real_distribution<float> high(-0.3f, 0.3f), nudge(-0.4f, 0.4f);
    for (const auto& [include, exclude] : filters) {
        dtQueryFilter filter;
        filter.setIncludeFlags(include);
        filter.setExcludeFlags(exclude);
        int differing = 0;
        int answered = 0;
        for (int i = 0; i < 6000; ++i) {
            const Vector3 p = MeshPoint(draw) + Vector3{nudge(draw), high(draw), nudge(draw)};
            const float center[3] = {p.x, p.y, p.z};
            const float half[3] = {1.0f, 1.0f, 1.0f};
            float nearest[3] = {};
            const dtPolyRef ref = flagged.OnFlatPolygon(center, 1.0f, filter, nearest);
            if (ref == 0) continue;
            ++answered;
            dtPolyRef expected = 0;
            float expectedPoint[3] = {};
            ASSERT_TRUE(
                dtStatusSucceed(query->findNearestPoly(center, half, &filter, &expected, expectedPoint)));
            differing += ref != expected || std::memcmp(nearest, expectedPoint, sizeof nearest) != 0;
        }
        EXPECT_EQ(differing, 0) << include << " but " << exclude;
        EXPECT_GT(answered, 150) << include << " but " << exclude;
    }
}

// Two floors half a unit apart, for agents that fit between them: from between them the search
// finds either. The answer without a search stays Detour's over and beside the upper floor.
TEST(NavNearestSearchLayers, FloorsWithinTheClimbOfEachOtherAreLeftToTheSearch) {
    const std::vector<Vector3> v{{-10, 0, -10},      {-10, 0, 10},         {10, 0, 10},
                                 {10, 0, -10},       {-3.8f, 0.5f, -3.7f}, {-3.8f, 0.5f, 3.9f},
                                 {3.7f, 0.5f, 3.9f}, {3.7f, 0.5f, -3.7f}};
    const std::vector<int> t{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    engine::NavMeshBuildSettings low;
    low.agentHeight = 0.2f;
    const std::vector<std::uint8_t> bytes = NavMeshData::BuildTile(v, t, low);
    DetourTile detour;
    ASSERT_TRUE(detour.Load(bytes, 1024));
    dtNavMesh* mesh = detour.mesh;
    dtNavMeshQuery* query = detour.query;
    const dtMeshTile* only = detour.tile;
    ASSERT_TRUE(NavNearestSearch::Handles(*only));
    const NavNearestSearch search(*only, mesh->getPolyRefBase(only), *mesh->getParams());
    dtQueryFilter every;
    std::mt19937 draw(5u);
    std::uniform_real_distribution<float> across(-9.5f, 9.5f), high(-0.3f, 0.9f);
    int differing = 0;
    int answered = 0;
    int between = 0;
    for (int i = 0; i < 20000; ++i) {
        const float center[3] = {across(draw), high(draw), across(draw)};
        const float half[3] = {1.0f, 1.0f, 1.0f};
        dtPolyRef expected = 0;
        float expectedPoint[3] = {};
        ASSERT_TRUE(dtStatusSucceed(query->findNearestPoly(center, half, &every, &expected, expectedPoint)));
        between += std::fabs(center[0]) < 3.6f && std::fabs(center[2]) < 3.6f && expectedPoint[1] > 0.25f;
        float nearest[3] = {};
        const dtPolyRef ref = search.OnFlatPolygon(center, 1.0f, every, nearest);
        if (ref == 0) continue;
        ++answered;
        differing += ref != expected || std::memcmp(nearest, expectedPoint, sizeof nearest) != 0;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(answered, 2000);
    EXPECT_GT(between, 1000) << "the upper floor is found from between the floors";
}

// A mesh all at one height: from above or below a polygon beyond the climb that polygon is still
// the nearest (every other one's point is as high and farther off), as Detour finds.
TEST(NavNearestSearchLevel, PointsOffTheFloorFindThePolygonUnderThem) {
    std::vector<Vector3> v;
    std::vector<int> t;
    const auto quad = [&](float x, float z, float w, float d) {
        const int base = static_cast<int>(v.size());
        v.insert(v.end(), {{x, 0, z}, {x, 0, z + d}, {x + w, 0, z + d}, {x + w, 0, z}});
        t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    for (int i = 0; i < 16; ++i)
        for (int j = 0; j < 16; ++j)
            if ((i * 3 + j * 5) % 7 != 0)
                quad(static_cast<float>(i) * 1.2f, static_cast<float>(j) * 1.2f, 1.0f, 1.0f);
    quad(-30, -30, 25, 8);
    quad(-30, -22, 6, 20);
    const std::vector<std::uint8_t> bytes = NavMeshData::BuildTile(v, t);
    DetourTile detour;
    ASSERT_TRUE(detour.Load(bytes, 2048));
    dtNavMesh* mesh = detour.mesh;
    dtNavMeshQuery* query = detour.query;
    const dtMeshTile* only = detour.tile;
    ASSERT_TRUE(NavNearestSearch::Handles(*only));
    const NavNearestSearch search(*only, mesh->getPolyRefBase(only), *mesh->getParams());
    dtQueryFilter every;
    std::mt19937 draw(3u);
    std::uniform_real_distribution<float> across(-31.0f, 20.0f), high(-2.5f, 3.0f);
    const float reaches[] = {0.3f, 1.0f, 1.0f, 3.0f, 12.0f};
    int differing = 0;
    int answered = 0;
    int offTheFloor = 0;
    for (int i = 0; i < 30000; ++i) {
        const float reach = reaches[static_cast<std::size_t>(i) % std::size(reaches)];
        const float center[3] = {across(draw), high(draw), across(draw)};
        const float half[3] = {reach, reach, reach};
        float nearest[3] = {};
        const dtPolyRef ref = search.OnFlatPolygon(center, reach, every, nearest);
        if (ref == 0) continue;
        ++answered;
        offTheFloor += std::fabs(center[1] - nearest[1]) > only->header->walkableClimb;
        dtPolyRef expected = 0;
        float expectedPoint[3] = {};
        ASSERT_TRUE(dtStatusSucceed(query->findNearestPoly(center, half, &every, &expected, expectedPoint)));
        differing += ref != expected || std::memcmp(nearest, expectedPoint, sizeof nearest) != 0;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(answered, 1000);
    EXPECT_GT(offTheFloor, 800);
}

// A floor and a ledge beside it a step up: from over the floor at the ledge's height the ledge is
// nearer, and the answer without a search leaves such points to the search.
TEST(NavNearestSearchLevel, AHigherNeighbourBeyondTheClimbIsLeftToTheSearch) {
    const std::vector<Vector3> v{{0, 0, 0},        {0, 0, 10},        {10, 0, 10},    {10, 0, 0},
                                 {10.3f, 1.5f, 0}, {10.3f, 1.5f, 10}, {16, 1.5f, 10}, {16, 1.5f, 0}};
    const std::vector<int> t{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    const std::vector<std::uint8_t> bytes = NavMeshData::BuildTile(v, t);
    DetourTile detour;
    ASSERT_TRUE(detour.Load(bytes, 256));
    dtNavMesh* mesh = detour.mesh;
    dtNavMeshQuery* query = detour.query;
    const dtMeshTile* only = detour.tile;
    ASSERT_TRUE(NavNearestSearch::Handles(*only));
    const NavNearestSearch search(*only, mesh->getPolyRefBase(only), *mesh->getParams());
    dtQueryFilter every;
    std::mt19937 draw(9u);
    std::uniform_real_distribution<float> nearTheLedge(7.0f, 10.0f), along(0.5f, 9.5f), high(-0.5f, 2.5f);
    int differing = 0;
    int answered = 0;
    int ledge = 0;
    for (int i = 0; i < 10000; ++i) {
        const float center[3] = {nearTheLedge(draw), high(draw), along(draw)};
        const float half[3] = {2.0f, 2.0f, 2.0f};
        dtPolyRef expected = 0;
        float expectedPoint[3] = {};
        ASSERT_TRUE(dtStatusSucceed(query->findNearestPoly(center, half, &every, &expected, expectedPoint)));
        ledge += expectedPoint[1] > 1.0f;
        float nearest[3] = {};
        const dtPolyRef ref = search.OnFlatPolygon(center, 2.0f, every, nearest);
        if (ref == 0) continue;
        ++answered;
        differing += ref != expected || std::memcmp(nearest, expectedPoint, sizeof nearest) != 0;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(answered, 1000);
    EXPECT_GT(ledge, 500) << "the ledge is nearer from high over the floor's edge";
}

}  // namespace
