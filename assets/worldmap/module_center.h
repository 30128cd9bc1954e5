#pragma once
// The world map's geometry and shared loaders: map, part and cull-cell sizes (read and set by the
// map's start-up and by the scripts), the part and cull-cell index of a position, the terrain
// grid's size of a map, the object loader and the asset loader. Main thread.

#include <cstdint>
#include <memory>

#include "platform/math/vector2.h"
#include "platform/math/vector2_int.h"
#include "platform/math/vector3.h"

namespace WorldMapSystem::AssetLoad {
class AssetLoader;
class PrefabLoader;
}  // namespace WorldMapSystem::AssetLoad

class ModuleCenter {
public:
    ModuleCenter() = delete;

    static inline engine::Vector2 MapSize{2080.0f, 3120.0f};  // map width and depth
    static inline engine::Vector2 MapPart{40.0f, 60.0f};      // one terrain part
    static inline engine::Vector3 MapSize3D{40.0f, 0.0f, 60.0f};
    static inline engine::Vector2 MapCullPart{160.0f, 240.0f};  // one cull cell
    static inline engine::Vector3 MapCullSize3D{160.0f, 0.0f, 240.0f};

    // The loaders, each made on first use unless one was set (null: a new one on the next use).
    static WorldMapSystem::AssetLoad::PrefabLoader& prefabLoader();
    static void SetprefabLoader(std::unique_ptr<WorldMapSystem::AssetLoad::PrefabLoader> loader);
    static WorldMapSystem::AssetLoad::AssetLoader& assetLoader();
    static void SetassetLoader(std::unique_ptr<WorldMapSystem::AssetLoad::AssetLoader> loader);

    // What a map may be: sides of at most kMaxMapSide units, grids of at most kMaxGridCells cells.
    static constexpr float kMaxMapSide = 65536.0f;
    static constexpr std::int64_t kMaxGridCells = 65536;
    // (cols, rows) of cells of size cell over size (rounded up, or down when !roundUp); (0, 0) when
    // a size is not finite, the map is empty or past kMaxMapSide, a cell is below one unit, or the
    // grid would pass kMaxGridCells.
    static engine::Vector2Int GridCells(engine::Vector2 size, engine::Vector2 cell, bool roundUp);

    // (width / 20, height / 20) of the map row, (104, 156) without one.
    static engine::Vector2Int GetTerrainCount(std::int32_t mapId);
    // The 1-based row-major cull cell of (x, |z|); 0 for a negative coordinate or a cell size
    // below one unit.
    static std::int32_t GetCullIndex(std::int32_t x, std::int32_t y);
    // The part of (x, |z|) in the numbering of the parts' network data: col + (row - 1) * parts
    // a row, col and row rounded up; 0 for a negative coordinate or a part below one unit.
    static std::int32_t GetLogicIndex(std::int32_t x, std::int32_t y);
};
