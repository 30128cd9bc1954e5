// Corridors between polygons that only one chain of neighbours joins, read from the mesh's trees
// of bridges, against Detour's search on the same tile: the same polygons, statuses and portals,
// for ends on rings and on trees, and with polygons a filter leaves out.
#include "platform/physics/nav_corridor_forest.h"

#include <gtest/gtest.h>
#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/physics/nav_mesh.h"
#include "platform/physics/nav_path_search.h"
#include "platform/physics/tests/detour_tile.h"

namespace {

using engine::NavCorridorForest;
using engine::NavMeshData;
using engine::NavPathSearch;
using engine::Vector3;

struct Ground {
    std::vector<Vector3> v;
    std::vector<int> t;
    void Quad(float x0, float z0, float x1, float z1) {
        const int base = static_cast<int>(v.size());
        v.insert(v.end(), {{x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}});
        t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // A square room round a square hole: polygons in a ring.
    void Ring(float x, float z) {
        Quad(x, z, x + 12, z + 4);
        Quad(x, z + 8, x + 12, z + 12);
        Quad(x, z + 4, x + 4, z + 8);
        Quad(x + 8, z + 4, x + 12, z + 8);
    }
    // A long strip with teeth off both sides: polygons in a tree.
    void Comb(float x, float z) {
        Quad(x, z + 5, x + 18, z + 7);
        for (int i = 0; i < 4; ++i) {
            const float at = x + 2.0f + static_cast<float>(i) * 4.0f;
            if (i % 2 == 0)
                Quad(at, z + 7, at + 1.5f, z + 13);
            else
                Quad(at, z - 1, at + 1.5f, z + 5);
        }
    }
};

// Two rings joined by a comb, and a comb alone.
std::vector<std::uint8_t> RingsAndComb() {
    Ground g;
    g.Ring(0, 0);
    g.Comb(12, 0);
    g.Ring(30, 0);
    return NavMeshData::BuildTile(g.v, g.t);
}

std::vector<std::uint8_t> CombAlone() {
    Ground g;
    g.Comb(0, 0);
    return NavMeshData::BuildTile(g.v, g.t);
}

struct MeshCase {
    const char* name;
    std::vector<std::uint8_t> (*tile)();
    bool rings;  // some pairs of polygons more than one corridor joins
    friend void PrintTo(const MeshCase& c, std::ostream* out) { *out << c.name; }
};

class NavCorridorForestTest : public ::testing::TestWithParam<MeshCase> {
protected:
    void SetUp() override { ASSERT_TRUE(detour.Load(GetParam().tile(), 4096)); }
    dtPolyRef Base() const { return detour.mesh->getPolyRefBase(detour.tile); }
    int Polygons() const { return detour.tile->header->polyCount; }

    // What Compare searched: the ends' polygons and Detour's status (with room for every polygon).
    struct Searched {
        bool ends = false;
        int start = -1;
        int end = -1;
        dtStatus status = 0;
    };
    // Detour's corridor and ours from a to b (points on or near the mesh), the portals each step's
    // link to the next polygon; no ends when either point has no polygon.
    Searched Compare(const float* a, const float* b, const dtQueryFilter& filter, NavPathSearch& search,
                     int i) {
        const float reach[3] = {2.0f, 2.0f, 2.0f};
        dtPolyRef startRef = 0;
        dtPolyRef endRef = 0;
        float start[3];
        float end[3];
        dtQueryFilter every;
        detour.query->findNearestPoly(a, reach, &every, &startRef, start);
        detour.query->findNearestPoly(b, reach, &every, &endRef, end);
        Searched searched;
        if (!startRef || !endRef) return searched;
        searched = Searched{true, static_cast<int>(startRef ^ Base()), static_cast<int>(endRef ^ Base()), 0};
        const float* from = i % 3 == 0 ? a : start;  // a start off its polygon now and then
        for (const int maxPath : {512, 3}) {
            const TwoCorridors both =
                BothCorridors(*detour.query, search, startRef, endRef, from, end, filter, maxPath);
            if (maxPath == 512) searched.status = both.wantStatus;
            EXPECT_TRUE(both.Same()) << GetParam().name << " search " << i;
            if (both.gotCount != both.wantCount) return searched;
            for (int k = 0; k + 1 < both.wantCount; ++k) {
                const dtPoly& poly = detour.tile->polys[both.want[k] ^ Base()];
                unsigned int firstLink = DT_NULL_LINK;
                for (unsigned int l = poly.firstLink; l != DT_NULL_LINK && firstLink == DT_NULL_LINK;
                     l = detour.tile->links[l].next)
                    if (detour.tile->links[l].ref == both.want[k + 1]) firstLink = l;
                EXPECT_EQ(both.portals[k], firstLink) << GetParam().name << " search " << i << " step " << k;
            }
        }
        return searched;
    }

    DetourTile detour;
};

// The trees hold every pair of the comb and no pair of polygons of one ring.
TEST_P(NavCorridorForestTest, TreesJoinOnlyPolygonsOneCorridorJoins) {
    const NavCorridorForest forest(*detour.tile, Base());
    int joined = 0;
    int apart = 0;
    for (int a = 0; a < Polygons(); ++a)
        for (int b = 0; b < Polygons(); ++b) {
            if (a == b) continue;
            ASSERT_EQ(forest.Joins(a, b), forest.Joins(b, a));
            (forest.Joins(a, b) ? joined : apart) += 1;
        }
    EXPECT_GT(joined, 30) << GetParam().name;
    if (GetParam().rings)
        EXPECT_GT(apart, 30) << GetParam().name;
    else
        EXPECT_EQ(apart, 0) << GetParam().name;
}

// Random ends over the whole mesh, with Detour's costs and with another cost: Detour's corridors.
TEST_P(NavCorridorForestTest, CorridorsAreDetoursBitForBit) {
    NavPathSearch search(*detour.tile, Base());
    const NavCorridorForest forest(*detour.tile, Base());
    std::mt19937 draw(90u);
    std::uniform_real_distribution<float> across(-2.0f, 44.0f), deep(-3.0f, 15.0f);
    int treePaths = 0;
    for (const float cost : {1.0f, 1.7f}) {
        dtQueryFilter filter;
        filter.setAreaCost(0, cost);
        for (int i = 0; i < 1500; ++i) {
            const float a[3] = {across(draw), 0.0f, deep(draw)};
            const float b[3] = {across(draw), 0.0f, deep(draw)};
            const Searched searched = Compare(a, b, filter, search, i);
            if (HasFailure()) return;
            if (searched.ends && forest.Joins(searched.start, searched.end)) ++treePaths;
        }
    }
    EXPECT_GT(treePaths, 300) << GetParam().name;
}

// Polygons of the comb's strip a filter leaves out (excluded, or not included): the search ends
// partial as Detour's does, and corridors round them are still Detour's.
TEST_P(NavCorridorForestTest, PolygonsTheFilterLeavesOutEndTheCorridorAsDetoursDoes) {
    // Every third polygon gets a second flag.
    for (int p = 0; p < Polygons(); p += 3)
        ASSERT_TRUE(dtStatusSucceed(detour.mesh->setPolyFlags(Base() | static_cast<dtPolyRef>(p), 0x3)));
    NavPathSearch search(*detour.tile, Base());
    dtQueryFilter excluding;
    excluding.setExcludeFlags(0x2);
    dtQueryFilter including;
    including.setIncludeFlags(0x2);
    std::mt19937 draw(91u);
    std::uniform_real_distribution<float> across(-2.0f, 44.0f), deep(-3.0f, 15.0f);
    int partial = 0;
    for (const dtQueryFilter* filter : {&excluding, &including})
        for (int i = 0; i < 800; ++i) {
            const float a[3] = {across(draw), 0.0f, deep(draw)};
            const float b[3] = {across(draw), 0.0f, deep(draw)};
            const Searched searched = Compare(a, b, *filter, search, i);
            if (HasFailure()) return;
            if (searched.ends && dtStatusDetail(searched.status, DT_PARTIAL_RESULT)) ++partial;
        }
    EXPECT_GT(partial, 100) << GetParam().name;
}

// Every pair of polygons asked with every polygon's filter, one that leaves some out, and every
// polygon's again, in turn and pair after pair, by searches that keep two answers and the usual
// number: each answer Detour's, so a corridor kept for one pair or one filter never answers another.
TEST_P(NavCorridorForestTest, KeptCorridorsAnswerOnlyTheirOwnPairAndFilter) {
    for (int p = 0; p < Polygons(); p += 3)
        ASSERT_TRUE(dtStatusSucceed(detour.mesh->setPolyFlags(Base() | static_cast<dtPolyRef>(p), 0x3)));
    NavPathSearch two(*detour.tile, Base(), 1);
    NavPathSearch usual(*detour.tile, Base());
    std::vector<std::array<float, 3>> centres;
    for (int p = 0; p < Polygons(); ++p) {
        const dtPoly& poly = detour.tile->polys[p];
        std::array<float, 3> c{};
        for (int k = 0; k < poly.vertCount; ++k)
            for (int axis = 0; axis < 3; ++axis)
                c[static_cast<std::size_t>(axis)] +=
                    detour.tile->verts[poly.verts[k] * 3 + axis] / poly.vertCount;
        centres.push_back(c);
    }
    dtQueryFilter every;
    dtQueryFilter excluding;
    excluding.setExcludeFlags(0x2);
    int partial = 0;
    int i = 0;
    for (NavPathSearch* search : {&two, &usual})
        for (int pass = 0; pass < 2; ++pass)
            for (const auto& a : centres)
                for (const auto& b : centres)
                    for (const dtQueryFilter* filter : {&every, &excluding, &every}) {
                        // The second pass asks each pair's filters the other way round.
                        const dtQueryFilter& asked = pass == 0          ? *filter
                                                     : filter == &every ? excluding
                                                                        : every;
                        const Searched searched = Compare(a.data(), b.data(), asked, *search, ++i * 3 + 1);
                        if (HasFailure()) return;
                        if (searched.ends && dtStatusDetail(searched.status, DT_PARTIAL_RESULT)) ++partial;
                    }
    EXPECT_GT(partial, Polygons()) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Meshes, NavCorridorForestTest,
                         ::testing::Values(MeshCase{"rings and comb", &RingsAndComb, true},
                                           MeshCase{"comb alone", &CombAlone, false}),
                         [](const ::testing::TestParamInfo<MeshCase>& info) {
                             return info.index == 0 ? std::string("RingsAndComb") : std::string("CombAlone");
                         });

// Three polygons in a row, the first two sharing two edges (a corner halfway along their common
// side): the first links twice to the second. Wound as Recast winds its polygons.
std::vector<std::uint8_t> TwiceLinkedRow() {
    // Recast's winding, read from a square it built.
    Ground square;
    square.Quad(0, 0, 4, 4);
    DetourTile built;
    if (!built.Load(NavMeshData::BuildTile(square.v, square.t), 64)) return {};
    const dtPoly& first = built.tile->polys[0];
    double area = 0.0;
    for (int i = 0, j = first.vertCount - 1; i < first.vertCount; j = i++) {
        const float* a = &built.tile->verts[first.verts[j] * 3];
        const float* b = &built.tile->verts[first.verts[i] * 3];
        area += static_cast<double>(a[0]) * b[2] - static_cast<double>(b[0]) * a[2];
    }
    // Corners in cells of half a unit: the row is 6 units long and 2 deep.
    const std::vector<unsigned short> verts{0, 0, 0, 0, 0, 4, 4, 0,  4, 4, 0,  2, 4, 0,
                                            0, 8, 0, 4, 8, 0, 0, 12, 0, 4, 12, 0, 0};
    std::vector<std::vector<unsigned short>> rings{{0, 1, 2, 3, 4}, {4, 3, 2, 5, 6}, {6, 5, 7, 8}};
    double own = 0.0;
    for (std::size_t i = 0, j = rings[0].size() - 1; i < rings[0].size(); j = i++)
        own += static_cast<double>(verts[rings[0][j] * 3u]) * verts[rings[0][i] * 3u + 2] -
               static_cast<double>(verts[rings[0][i] * 3u]) * verts[rings[0][j] * 3u + 2];
    if ((own > 0.0) != (area > 0.0))
        for (auto& ring : rings)
            std::reverse(ring.begin(), ring.end());
    constexpr int nvp = 6;
    std::vector<unsigned short> polys(rings.size() * 2 * nvp, 0xffff);
    for (std::size_t p = 0; p < rings.size(); ++p)
        for (std::size_t k = 0; k < rings[p].size(); ++k) {
            polys[p * 2 * nvp + k] = rings[p][k];
            // The edge from this corner to the next: a neighbour's when it has both corners.
            const unsigned short a = rings[p][k];
            const unsigned short b = rings[p][(k + 1) % rings[p].size()];
            for (std::size_t q = 0; q < rings.size(); ++q) {
                if (q == p) continue;
                const auto& other = rings[q];
                const bool both = std::find(other.begin(), other.end(), a) != other.end() &&
                                  std::find(other.begin(), other.end(), b) != other.end();
                if (both) polys[p * 2 * nvp + nvp + k] = static_cast<unsigned short>(q);
            }
        }
    const std::vector<unsigned short> flags(rings.size(), 1);
    const std::vector<unsigned char> areas(rings.size(), 0);
    dtNavMeshCreateParams params{};
    params.verts = verts.data();
    params.vertCount = static_cast<int>(verts.size() / 3);
    params.polys = polys.data();
    params.polyFlags = flags.data();
    params.polyAreas = areas.data();
    params.polyCount = static_cast<int>(rings.size());
    params.nvp = nvp;
    params.walkableHeight = 2.0f;
    params.walkableRadius = 0.0f;
    params.walkableClimb = 0.4f;
    params.bmin[0] = params.bmin[1] = params.bmin[2] = 0.0f;
    params.bmax[0] = 6.0f;
    params.bmax[1] = 1.0f;
    params.bmax[2] = 2.0f;
    params.cs = 0.5f;
    params.ch = 0.5f;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return {};
    std::vector<std::uint8_t> tile(data, data + size);
    dtFree(data);
    return tile;
}

// Corridors along the row from the forest, their portals left to be looked up (Detour takes the
// first of the two links), and the straight paths over them: Detour's, bit for bit.
TEST(NavCorridorForestTwiceLinked, CorridorsAndStraightPathsOverATwiceLinkedStepAreDetours) {
    const std::vector<std::uint8_t> bytes = TwiceLinkedRow();
    ASSERT_FALSE(bytes.empty());
    DetourTile detour;
    ASSERT_TRUE(detour.Load(bytes, 64));
    const dtPolyRef base = detour.mesh->getPolyRefBase(detour.tile);
    ASSERT_EQ(detour.tile->header->polyCount, 3);
    int links = 0;
    for (unsigned int l = detour.tile->polys[0].firstLink; l != DT_NULL_LINK; l = detour.tile->links[l].next)
        links += detour.tile->links[l].ref == (base | 1u);
    ASSERT_EQ(links, 2) << "the first polygon links twice to the second";
    ASSERT_TRUE(NavPathSearch::Handles(*detour.tile, base));
    ASSERT_TRUE(NavCorridorForest(*detour.tile, base).Joins(0, 2));
    NavPathSearch search(*detour.tile, base);
    dtQueryFilter filter;
    std::mt19937 draw(92u);
    std::uniform_real_distribution<float> along(0.05f, 5.95f), across(0.05f, 1.95f);
    int turning = 0;
    for (int i = 0; i < 2000; ++i) {
        const float a[3] = {along(draw), 0.0f, across(draw)};
        const float b[3] = {along(draw), 0.0f, across(draw)};
        const float reach[3] = {1.0f, 1.0f, 1.0f};
        dtPolyRef startRef = 0;
        dtPolyRef endRef = 0;
        float start[3];
        float end[3];
        detour.query->findNearestPoly(a, reach, &filter, &startRef, start);
        detour.query->findNearestPoly(b, reach, &filter, &endRef, end);
        ASSERT_NE(startRef, 0u);
        ASSERT_NE(endRef, 0u);
        const TwoCorridors both =
            BothCorridors(*detour.query, search, startRef, endRef, start, end, filter, 8);
        ASSERT_TRUE(both.Same()) << "search " << i;
        for (const unsigned int portal : both.portals)
            ASSERT_EQ(portal, DT_NULL_LINK) << "search " << i;
        const TwoStraightPaths straight = BothStraightPaths(
            *detour.query, search, start, end, both.want.data(), both.wantCount, 8, both.portals.data());
        ASSERT_TRUE(straight.Same()) << "search " << i;
        turning += straight.wantCount > 2;
    }
    EXPECT_GT(turning, 0);
}

}  // namespace
