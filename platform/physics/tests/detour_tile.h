#pragma once
// Detour's own mesh and query over the bytes of one tile, which the tests compare our searches
// with; both are freed with it.

#include <gtest/gtest.h>
#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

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
