// The mesh's own path queries against Detour's on the same tile: corridors and straight paths,
// their statuses, every point bit for bit.
#include "platform/physics/nav_path_search.h"

#include <gtest/gtest.h>
#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "platform/physics/nav_mesh.h"
#include "platform/physics/tests/detour_tile.h"

namespace {

using engine::NavMeshData;
using engine::NavPathSearch;
using engine::Vector3;

// Platforms at three heights with ramps, a field of small squares with holes in it, and an island
// out of reach: corridors that turn, end partial, and meet polygons of many shapes.
std::vector<std::uint8_t> PathSearchTile() {
    std::vector<Vector3> v;
    std::vector<int> t;
    const auto quad = [&](Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
        const int base = static_cast<int>(v.size());
        v.insert(v.end(), {a, b, c, d});
        t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 7; ++j) {
            const float x = static_cast<float>(i) * 5.0f - 20.0f;
            const float z = static_cast<float>(j) * 5.0f - 20.0f;
            const float y = static_cast<float>((i + 2 * j) % 3) * 0.3f;
            quad({x, y, z}, {x, y, z + 4.2f}, {x + 4.2f, y, z + 4.2f}, {x + 4.2f, y, z});
            if (i < 6)
                quad({x + 4.2f, y, z + 1.0f}, {x + 4.2f, y, z + 2.5f}, {x + 5.0f, y, z + 2.5f},
                     {x + 5.0f, y, z + 1.0f});
            if (j < 6 && (i + j) % 2 == 0)
                quad({x + 1.5f, y, z + 4.2f}, {x + 1.5f, y, z + 5.0f}, {x + 3.0f, y, z + 5.0f},
                     {x + 3.0f, y, z + 4.2f});
        }
    for (int i = 0; i < 24; ++i)
        for (int j = 0; j < 24; ++j) {
            if ((i * 7 + j * 3) % 11 == 0) continue;
            const float x = static_cast<float>(i) + 20.0f;
            const float z = static_cast<float>(j) - 12.0f;
            quad({x, 0.0f, z}, {x, 0.0f, z + 1.0f}, {x + 1.0f, 0.0f, z + 1.0f}, {x + 1.0f, 0.0f, z});
        }
    quad({60, 0, 60}, {60, 0, 66}, {66, 0, 66}, {66, 0, 60});
    return NavMeshData::BuildTile(v, t);
}

class NavPathSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        tile = PathSearchTile();
        ASSERT_TRUE(detour.Load(tile, 4096));
        mesh = detour.mesh;
        query = detour.query;
        const dtMeshTile* only = detour.tile;
        ASSERT_TRUE(NavPathSearch::Handles(*only, mesh->getPolyRefBase(only)));
        search = std::make_unique<NavPathSearch>(*only, mesh->getPolyRefBase(only));
        polygons = only->header->polyCount;
    }
    void TearDown() override { search.reset(); }

    // A query's two ends on their nearest polygons (within two units each way).
    struct QueryEnds {
        dtPolyRef startRef = 0;
        dtPolyRef endRef = 0;
        float start[3] = {};
        float end[3] = {};
    };
    // False when either point has no polygon within reach.
    bool NearestEnds(const float* a, const float* b, const dtQueryFilter& filter, QueryEnds& ends) const {
        const float reach[3] = {2.0f, 2.0f, 2.0f};
        query->findNearestPoly(a, reach, &filter, &ends.startRef, ends.start);
        query->findNearestPoly(b, reach, &filter, &ends.endRef, ends.end);
        return ends.startRef != 0 && ends.endRef != 0;
    }

    std::vector<std::uint8_t> tile;
    DetourTile detour;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    std::unique_ptr<NavPathSearch> search;
    int polygons = 0;
};

// Corridors between random points (start points both on and off their polygon, corridors cut to a
// few polygons, a corridor with a polygon left out of it) and the straight paths over them, in
// room for every point and for two: Detour's statuses, polygons and points exactly.
TEST_F(NavPathSearchTest, CorridorsAndStraightPathsAreDetoursBitForBit) {
    ASSERT_GT(polygons, 150);
    dtQueryFilter filter;
    filter.setIncludeFlags(0xffff);
    filter.setExcludeFlags(0);
    filter.setAreaCost(0, 1.7f);
    std::mt19937 draw(80u);
    std::uniform_real_distribution<float> across(-22.0f, 68.0f), high(-0.5f, 1.2f);
    int partial = 0;
    int turning = 0;
    int gaps = 0;
    for (int i = 0; i < 4000; ++i) {
        const float a[3] = {across(draw), high(draw), across(draw)};
        const float b[3] = {across(draw), high(draw), across(draw)};
        QueryEnds ends;
        if (!NearestEnds(a, b, filter, ends)) continue;
        const auto& [startRef, endRef, start, end] = ends;
        // Every third search starts where the point is, which may lie off its polygon.
        const float* from = i % 3 == 0 ? a : start;
        for (const int maxPath : {512, 3}) {
            // Every other search also gives the portals of its corridor.
            const TwoCorridors both =
                BothCorridors(*query, *search, startRef, endRef, from, end, filter, maxPath, i % 2 == 0);
            ASSERT_TRUE(both.Same()) << "search " << i;
            if (maxPath == 512 && dtStatusDetail(both.wantStatus, DT_PARTIAL_RESULT)) ++partial;

            std::vector<dtPolyRef> corridor = both.want;
            const unsigned int* given = i % 2 == 0 ? both.portals.data() : nullptr;
            if (i % 5 == 0 && corridor.size() >= 3) {
                corridor.erase(corridor.begin() + 1);  // no longer a chain of neighbours
                given = nullptr;
                ++gaps;
            }
            if (given) {
                // Each portal a link of the step's first polygon to its second.
                const dtPolyRef base = mesh->getPolyRefBase(detour.tile);
                for (int k = 0; k + 1 < both.wantCount; ++k) {
                    ASSERT_NE(given[k], DT_NULL_LINK) << "a tile with no neighbour linked twice";
                    const dtPoly& from = detour.tile->polys[both.want[k] ^ base];
                    bool listed = false;
                    for (unsigned int l = from.firstLink; l != DT_NULL_LINK; l = detour.tile->links[l].next)
                        listed = listed || l == given[k];
                    ASSERT_TRUE(listed) << "search " << i;
                    ASSERT_EQ(detour.tile->links[given[k]].ref, both.want[k + 1]) << "search " << i;
                }
            }
            for (const int maxCorners : {512, 2}) {
                const TwoStraightPaths straight =
                    BothStraightPaths(*query, *search, from, end, corridor.data(),
                                      static_cast<int>(corridor.size()), maxCorners, given);
                ASSERT_TRUE(straight.Same()) << "search " << i;
                if (maxCorners == 512 && straight.wantCount > 2) ++turning;
            }
        }
    }
    EXPECT_GT(partial, 50);
    EXPECT_GT(turning, 300);
    EXPECT_GT(gaps, 50);
}

// Straight paths from on the corridor's first portal, at its ends, and just off it on either side
// (the funnel goes on from the next portal within a thousandth of it): Detour's points exactly.
TEST_F(NavPathSearchTest, StraightPathsFromOnTheFirstPortalAreDetoursBitForBit) {
    dtQueryFilter filter;
    filter.setIncludeFlags(0xffff);
    filter.setExcludeFlags(0);
    std::mt19937 draw(81u);
    std::uniform_real_distribution<float> across(-22.0f, 68.0f);
    const dtPolyRef base = mesh->getPolyRefBase(detour.tile);
    int onPortal = 0;
    for (int i = 0; i < 300; ++i) {
        const float a[3] = {across(draw), 0.0f, across(draw)};
        const float b[3] = {across(draw), 0.0f, across(draw)};
        QueryEnds ends;
        if (!NearestEnds(a, b, filter, ends)) continue;
        const auto& [startRef, endRef, start, end] = ends;
        dtPolyRef corridor[512];
        int count = 0;
        query->findPath(startRef, endRef, start, end, &filter, corridor, &count, 512);
        if (count < 2) continue;
        // The first portal: the edge of the first polygon's link to the second.
        const dtPoly& first = detour.tile->polys[corridor[0] ^ base];
        const float* left = nullptr;
        const float* right = nullptr;
        for (unsigned int l = first.firstLink; l != DT_NULL_LINK; l = detour.tile->links[l].next)
            if (detour.tile->links[l].ref == corridor[1]) {
                const int edge = detour.tile->links[l].edge;
                left = &detour.tile->verts[first.verts[edge] * 3];
                right = &detour.tile->verts[first.verts[(edge + 1) % first.vertCount] * 3];
                break;
            }
        ASSERT_NE(left, nullptr);
        const float ex = right[0] - left[0];
        const float ez = right[2] - left[2];
        const float length = std::sqrt(ex * ex + ez * ez);
        for (const float along : {0.0f, 0.25f, 0.5f, 1.0f})
            for (const float off : {0.0f, 0.0004f, -0.0009f, 0.00099f, 0.0011f, -0.003f}) {
                const float from[3] = {left[0] + ex * along - ez / length * off, left[1],
                                       left[2] + ez * along + ex / length * off};
                float wantCorners[512 * 3];
                float gotCorners[512 * 3];
                int wantCount = -1;
                int gotCount = -2;
                const dtStatus ws = query->findStraightPath(from, end, corridor, count, wantCorners, nullptr,
                                                            nullptr, &wantCount, 512);
                const dtStatus gs =
                    search->FindStraightPath(from, end, corridor, count, gotCorners, &gotCount, 512);
                ASSERT_EQ(gs, ws) << "search " << i;
                ASSERT_EQ(gotCount, wantCount) << "search " << i;
                ASSERT_EQ(std::memcmp(gotCorners, wantCorners,
                                      sizeof(float) * 3 * static_cast<std::size_t>(wantCount)),
                          0)
                    << "search " << i;
                if (std::fabs(off) < 0.001f) ++onPortal;
            }
    }
    EXPECT_GT(onPortal, 300);
}

// References of no polygon of the tile and points not finite are refused as Detour refuses them.
TEST_F(NavPathSearchTest, BadReferencesAndPointsAreRefusedAsDetourRefusesThem) {
    dtQueryFilter filter;
    const dtPolyRef base = mesh->getPolyRefBase(static_cast<const dtNavMesh*>(mesh)->getTile(0));
    const dtPolyRef good = base | 1u;
    const float p[3] = {0, 0, 0};
    const float nan[3] = {0, std::nanf(""), 0};
    struct Case {
        dtPolyRef from, to;
        const float* a;
        const float* b;
    };
    for (const Case& c :
         {Case{0, good, p, p}, Case{good, base | static_cast<dtPolyRef>(polygons), p, p},
          Case{good ^ (1u << 31), good, p, p}, Case{good, good, nan, p}, Case{good, base, p, nan}}) {
        dtPolyRef want[8];
        dtPolyRef got[8];
        int wantCount = -1;
        int gotCount = -2;
        EXPECT_EQ(search->FindPath(c.from, c.to, c.a, c.b, filter, got, &gotCount, 8),
                  query->findPath(c.from, c.to, c.a, c.b, &filter, want, &wantCount, 8));
        EXPECT_EQ(gotCount, wantCount);
        float wantCorners[8 * 3];
        float gotCorners[8 * 3];
        const dtPolyRef corridor[2] = {c.from, c.to};
        EXPECT_EQ(
            search->FindStraightPath(c.a, c.b, corridor, 2, gotCorners, &gotCount, 8),
            query->findStraightPath(c.a, c.b, corridor, 2, wantCorners, nullptr, nullptr, &wantCount, 8));
        EXPECT_EQ(gotCount, wantCount);
    }
}

}  // namespace
