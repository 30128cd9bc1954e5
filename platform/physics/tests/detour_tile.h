#pragma once
// Detour's own mesh and query over the bytes of one tile, which the tests compare our searches
// with; both are freed with it.

#include <gtest/gtest.h>
#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

class DetourTile {
public:
    DetourTile() = default;
    DetourTile(const DetourTile&) = delete;
    DetourTile& operator=(const DetourTile&) = delete;
    ~DetourTile() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }

    // A mesh of a copy of the bytes, with a query of `nodes` search nodes.
    ::testing::AssertionResult Load(const std::vector<std::uint8_t>& bytes, int nodes) {
        auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(bytes.size()), DT_ALLOC_PERM));
        std::memcpy(data, bytes.data(), bytes.size());
        mesh = dtAllocNavMesh();
        if (!dtStatusSucceed(mesh->init(data, static_cast<int>(bytes.size()), DT_TILE_FREE_DATA)))
            return ::testing::AssertionFailure() << "Detour refused the tile";
        query = dtAllocNavMeshQuery();
        if (!dtStatusSucceed(query->init(mesh, nodes)))
            return ::testing::AssertionFailure() << "Detour's query did not start";
        tile = static_cast<const dtNavMesh*>(mesh)->getTile(0);
        return ::testing::AssertionSuccess();
    }

    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    const dtMeshTile* tile = nullptr;
};

// One corridor question (findPath's arguments) put to Detour's query and to one of our searches.
struct TwoCorridors {
    dtStatus wantStatus = 0;
    dtStatus gotStatus = 0;
    int wantCount = -1;
    int gotCount = -2;
    std::vector<dtPolyRef> want;
    std::vector<dtPolyRef> got;
    std::vector<unsigned int> portals;  // ours, one a step; empty when not asked for

    // Whether both answered alike: the status, the length and the polygons.
    ::testing::AssertionResult Same() const {
        if (gotStatus != wantStatus)
            return ::testing::AssertionFailure() << "status " << gotStatus << ", Detour's " << wantStatus;
        if (gotCount != wantCount)
            return ::testing::AssertionFailure() << gotCount << " polygons, Detour's " << wantCount;
        if (want != got) return ::testing::AssertionFailure() << "other polygons than Detour's";
        return ::testing::AssertionSuccess();
    }
};

template <class Search>
TwoCorridors BothCorridors(dtNavMeshQuery& query, Search& search, dtPolyRef startRef, dtPolyRef endRef,
                           const float* from, const float* end, const dtQueryFilter& filter, int maxPath,
                           bool portals = true) {
    TwoCorridors both;
    both.want.resize(static_cast<std::size_t>(maxPath));
    both.got.resize(static_cast<std::size_t>(maxPath));
    if (portals) both.portals.resize(static_cast<std::size_t>(maxPath));
    both.wantStatus =
        query.findPath(startRef, endRef, from, end, &filter, both.want.data(), &both.wantCount, maxPath);
    both.gotStatus = search.FindPath(startRef, endRef, from, end, filter, both.got.data(), &both.gotCount,
                                     maxPath, portals ? both.portals.data() : nullptr);
    both.want.resize(static_cast<std::size_t>(std::max(both.wantCount, 0)));
    both.got.resize(static_cast<std::size_t>(std::max(both.gotCount, 0)));
    if (portals) both.portals.resize(static_cast<std::size_t>(std::max(both.gotCount - 1, 0)));
    return both;
}

// One straight-path question (findStraightPath's arguments, no options) put to both.
struct TwoStraightPaths {
    dtStatus wantStatus = 0;
    dtStatus gotStatus = 0;
    int wantCount = -1;
    int gotCount = -2;
    std::vector<float> want;  // three floats a corner
    std::vector<float> got;

    // Whether both answered alike: the status, the number of corners and their bits.
    ::testing::AssertionResult Same() const {
        if (gotStatus != wantStatus)
            return ::testing::AssertionFailure() << "status " << gotStatus << ", Detour's " << wantStatus;
        if (gotCount != wantCount)
            return ::testing::AssertionFailure() << gotCount << " corners, Detour's " << wantCount;
        if (!want.empty() && std::memcmp(got.data(), want.data(), sizeof(float) * want.size()) != 0)
            return ::testing::AssertionFailure() << "other corners than Detour's";
        return ::testing::AssertionSuccess();
    }
};

template <class Search>
TwoStraightPaths BothStraightPaths(dtNavMeshQuery& query, const Search& search, const float* from,
                                   const float* end, const dtPolyRef* corridor, int count, int maxCorners,
                                   const unsigned int* portals) {
    TwoStraightPaths both;
    both.want.resize(3 * static_cast<std::size_t>(maxCorners));
    both.got.resize(3 * static_cast<std::size_t>(maxCorners));
    both.wantStatus = query.findStraightPath(from, end, corridor, count, both.want.data(), nullptr, nullptr,
                                             &both.wantCount, maxCorners);
    both.gotStatus = search.FindStraightPath(from, end, corridor, count, both.got.data(), &both.gotCount,
                                             maxCorners, false, false, portals);
    both.want.resize(3 * static_cast<std::size_t>(std::max(both.wantCount, 0)));
    both.got.resize(3 * static_cast<std::size_t>(std::max(both.gotCount, 0)));
    return both;
}
