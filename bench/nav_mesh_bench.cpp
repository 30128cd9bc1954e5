// Raw path queries on a built navigation mesh: the cost a re-targeting fighter pays per query,
// beside the same queries through Detour's own query object on the same tile (what the mesh's
// path queries answer bit for bit).
#include <benchmark/benchmark.h>
#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "platform/math/vector3.h"
#include "platform/physics/nav_mesh.h"

namespace {

using engine::NavMesh;
using engine::NavMeshData;
using engine::NavMeshPath;
using engine::Vector3;

// A square footprint given by its centre and half its side: {-12, -10, 2.5} covers x from -14.5 to
// -9.5 and z from -12.5 to -7.5.
struct Box {
    float x, z, half;
};
constexpr Box kObstacles[] = {{-12, -10, 2.5f}, {0, 0, 3.0f}, {10, -8, 2.0f}, {-8, 12, 2.0f}, {14, 12, 3.0f}};

// Tests the footprint widened by 1 on each side, which is more than the agent radius of 0.5. For
// the box at the origin, with half 3, the point (3.5, 0) counts as inside and (4, 0) does not.
bool InObstacle(float x, float z) {
    for (const Box& b : kObstacles)
        if (std::fabs(x - b.x) < b.half + 1.0f && std::fabs(z - b.z) < b.half + 1.0f) return true;
    return false;
}

// A 50 x 50 floor with boxes 1.5 high standing on it, for agents of radius 0.5: its tile.
std::vector<std::uint8_t> FloorTile() {
    std::vector<Vector3> v{{-25, 0, -25}, {-25, 0, 25}, {25, 0, 25}, {25, 0, -25}};
    std::vector<int> t{0, 1, 2, 0, 2, 3};
    for (const Box& b : kObstacles) {
        // The faces below are numbered from 0 within a box, so they need the index of its first
        // vertex: 4 for the first box, after the floor's four corners.
        const int base = static_cast<int>(v.size());
        // Corners 0 to 3 lie at the floor and 4 to 7 above them in the same order, so corner k has
        // k + 4 over it.
        for (float y : {0.0f, 1.5f}) {
            v.push_back({b.x - b.half, y, b.z - b.half});
            v.push_back({b.x - b.half, y, b.z + b.half});
            v.push_back({b.x + b.half, y, b.z + b.half});
            v.push_back({b.x + b.half, y, b.z - b.half});
        }
        // Two triangles for the top, then two for each of the four sides; the underside is left
        // out. The top is wound like the floor, so both face the same way.
        const int faces[] = {4, 5, 6, 4, 6, 7, 0, 4, 7, 0, 7, 3, 3, 7, 6,
                             3, 6, 2, 2, 6, 5, 2, 5, 1, 1, 5, 4, 1, 4, 0};
        for (int f : faces)
            t.push_back(base + f);
    }
    engine::NavMeshBuildSettings settings;
    settings.agentRadius = 0.5f;
    return NavMeshData::BuildTile(v, t, settings);
}

std::shared_ptr<NavMeshData> Floor() {
    return NavMeshData::FromTile(FloorTile());
}

// 500 seeded pairs of floor points outside the obstacles.
std::vector<std::pair<Vector3, Vector3>> Pairs() {
    // A fixed seed, so both benchmarks ask for the same pairs on each call.
    std::mt19937 random(20261227u);
    // Stays 2 short of the floor's edge at 25, well beyond the agent radius.
    std::uniform_real_distribution<float> coordinate(-23.0f, 23.0f);
    // Draws again until a point lies clear of the boxes. x and z are drawn in separate statements,
    // which fixes their order.
    const auto point = [&] {
        for (;;) {
            const float x = coordinate(random);
            const float z = coordinate(random);
            if (!InObstacle(x, z)) return Vector3{x, 0.0f, z};
        }
    };
    std::vector<std::pair<Vector3, Vector3>> pairs;
    for (int i = 0; i < 500; ++i) {
        // Drawn in a statement of its own, because the order in which two arguments of one call
        // are evaluated is not fixed.
        const Vector3 from = point();
        pairs.emplace_back(from, point());
    }
    return pairs;
}

void BM_RawDetourPathQueries(benchmark::State& state) {
    // The mesh data is registered with the static NavMesh, so it has to be removed after the loop
    // or it would stay for whatever runs next.
    NavMesh::AddNavMeshData(Floor());
    const auto pairs = Pairs();
    // One path object serves all queries of the run.
    NavMeshPath path;
    std::int64_t corners = 0;
    std::int64_t missed = 0;
    for (auto _ : state) {
        for (const auto& [from, to] : pairs) {
            if (NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path))
                corners += static_cast<std::int64_t>(path.corners.size());
            else
                ++missed;
            benchmark::DoNotOptimize(path.corners.data());
        }
    }
    NavMesh::RemoveAllNavMeshData();
    // Missed queries count in the divisor too. "missed" itself is a total: 2 failing pairs over
    // 1,000 iterations would show 2,000.
    const double queries = static_cast<double>(state.iterations()) * static_cast<double>(pairs.size());
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pairs.size()));
    state.counters["corners/query"] = static_cast<double>(corners) / queries;
    state.counters["missed"] = static_cast<double>(missed);
}
BENCHMARK(BM_RawDetourPathQueries)->Unit(benchmark::kMicrosecond);

// The same queries as the mesh's path planning asks them, through Detour's query object alone: the
// corridor, its closest point when partial, the straight path. The ends' nearest polygons are found
// once beforehand, as the mesh's table of nearest answers holds them after the first round.
void BM_DetourQueryObjectPaths(benchmark::State& state) {
    const std::vector<std::uint8_t> tile = FloorTile();
    // DT_TILE_FREE_DATA makes the Detour mesh own the tile and free it with Detour's allocator, so
    // it needs a copy from dtAlloc and not the vector's memory.
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
    std::memcpy(data, tile.data(), tile.size());
    dtNavMesh* mesh = dtAllocNavMesh();
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    if (!dtStatusSucceed(mesh->init(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA)) ||
        !dtStatusSucceed(query->init(mesh, 4096))) {
        state.SkipWithError("Detour refused the tile");
        return;
    }
    // Lets through polygons with at least one flag set and excludes none.
    dtQueryFilter filter;
    filter.setIncludeFlags(0xffff);
    filter.setExcludeFlags(0);
    struct Ends {
        dtPolyRef startRef = 0;
        dtPolyRef endRef = 0;
        float start[3] = {};
        float end[3] = {};
    };
    std::vector<Ends> ends;
    // Half-extents of the box searched round each end, equal on the three axes.
    const float reach[3] = {NavMesh::kPathEndDistance, NavMesh::kPathEndDistance, NavMesh::kPathEndDistance};
    for (const auto& [from, to] : Pairs()) {
        const float a[3] = {from.x, from.y, from.z};
        const float b[3] = {to.x, to.y, to.z};
        // The references start at 0 and stay so when no polygon is found, which the timed loop
        // checks.
        Ends e;
        query->findNearestPoly(a, reach, &filter, &e.startRef, e.start);
        query->findNearestPoly(b, reach, &filter, &e.endRef, e.end);
        ends.push_back(e);
    }
    std::int64_t corners = 0;
    std::int64_t missed = 0;
    dtPolyRef polys[512];
    float straight[512 * 3];
    for (auto _ : state) {
        for (const Ends& e : ends) {
            int count = 0;
            int cornerCount = 0;
            // A copy, since a partial path overwrites it below and the next iteration needs the
            // original end.
            float end[3] = {e.end[0], e.end[1], e.end[2]};
            // The order matters: a zero reference is caught before findPath is called with it.
            if (e.startRef == 0 || e.endRef == 0 ||
                dtStatusFailed(
                    query->findPath(e.startRef, e.endRef, e.start, end, &filter, polys, &count, 512)) ||
                count == 0) {
                ++missed;
                continue;
            }
            // A corridor that stops short of the end's polygon is partial. The target then moves
            // to the nearest point on the last polygon reached, so the straight path ends inside
            // the corridor.
            if (polys[count - 1] != e.endRef) query->closestPointOnPoly(polys[count - 1], end, end, nullptr);
            // Flags and polygon references are not asked for, as only the corners are counted.
            query->findStraightPath(e.start, end, polys, count, straight, nullptr, nullptr, &cornerCount,
                                    512);
            corners += cornerCount;
            benchmark::DoNotOptimize(straight);
        }
    }
    // The query goes first because it refers to the mesh; freeing the mesh also frees the tile.
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
    const double queries = static_cast<double>(state.iterations()) * static_cast<double>(ends.size());
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(ends.size()));
    state.counters["corners/query"] = static_cast<double>(corners) / queries;
    state.counters["missed"] = static_cast<double>(missed);
}
BENCHMARK(BM_DetourQueryObjectPaths)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
