// The terrain tiles' cell values of the default map (52 x 52 tiles of 2 x 3 cells over the
// 104 x 156 cell table) against writing the same seven floats per cell straight into arrays; and
// the ground grid of the default map (169 cull cells, then 2704 tiles, each wrapped as a map part)
// against making the same cells and tiles bare.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "worldmap/core/db/grid_info.h"
#include "worldmap/core/map_net_data.h"
#include "worldmap/core/map_pos_tramsform.h"
#include "worldmap/core/things/map_grid.h"
#include "worldmap/core/things/scene_map_data.h"

namespace {

using GameMap::Things::MapGrid;

// Times two pairs of loops: tile cell values read through the grid table against raw array writes,
// and the ground grid built by SceneMapData against bare construction of its cells and tiles. The
// first pair decodes the same generated bytes, prepared before timing starts. The second pair
// builds its objects inside the timed loop, and destroys the MapCullCells there as well.
constexpr int kGridBenchCols = 104, kGridBenchRows = 156;
constexpr int kGridBenchTilesX = kGridBenchCols / MapGrid::SIZE_X,
              kGridBenchTilesY = kGridBenchRows / MapGrid::SIZE_Y;

// Each record takes 11 bytes: the cell id in the first four, in native byte order, then seven
// one-byte values from 0 to 12. For id 3, byte 4 is (21 + 4) % 13 = 12 and byte 5 is 26 % 13 = 0.
std::vector<std::uint8_t> GridBenchBytes() {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(kGridBenchCols * kGridBenchRows) * 11);
    for (std::int32_t id = 0; id < kGridBenchCols * kGridBenchRows; ++id) {
        std::uint8_t* t = &out[static_cast<std::size_t>(id) * 11];
        std::memcpy(t, &id, 4);
        for (int i = 4; i < 11; ++i)
            t[i] = static_cast<std::uint8_t>((id * 7 + i) % 13);
    }
    return out;
}

void BM_MapGridCellValues(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = GridBenchBytes();
    const Game::DB::gridInfo_tb table(bytes, Game::DB::gridInfo_tb::DefaultSize, 0, bytes.size());
    for (auto _ : state) {
        // Tile rows run towards negative y, from 0 down to -51, hence the -y in the tile position.
        for (int y = 0; y < kGridBenchTilesY; ++y)
            for (int x = 0; x < kGridBenchTilesX; ++x)
                benchmark::DoNotOptimize(MapGrid::CellValuesOf(table, {x, -y}, true));
    }
    state.SetItemsProcessed(state.iterations() * kGridBenchTilesX * kGridBenchTilesY);
}
BENCHMARK(BM_MapGridCellValues);

void BM_MapGridBareArrays(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = GridBenchBytes();
    std::vector<float> values(static_cast<std::size_t>(kGridBenchCols * kGridBenchRows) * 7);
    for (auto _ : state) {
        for (std::size_t cell = 0; cell < values.size() / 7; ++cell) {
            const std::uint8_t* t = &bytes[cell * 11];
            float* v = &values[cell * 7];
            // Bytes 0 to 3 hold the id and are skipped. Bytes 5 and 7 count in quarters, so a
            // stored 12 becomes 3.0; the other five are converted unscaled.
            v[0] = t[4], v[1] = t[5] * 0.25f, v[2] = t[6], v[3] = t[7] * 0.25f;
            v[4] = t[8], v[5] = t[9], v[6] = t[10];
        }
        benchmark::DoNotOptimize(values.data());
    }
    // Counts tiles although the loop runs over cells, so the rate compares directly with
    // BM_MapGridCellValues.
    state.SetItemsProcessed(state.iterations() * kGridBenchTilesX * kGridBenchTilesY);
}
BENCHMARK(BM_MapGridBareArrays);

void BM_SceneMapDataInit(benchmark::State& state) {
    // Kept across iterations while the cells are new in each, so Init runs again on an object it
    // has already filled.
    SceneMapData data;
    for (auto _ : state) {
        MapCullCells cells;
        data.Init(cells);
        benchmark::DoNotOptimize(data.MapGridList.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(data.MapGridList.size()));
}
BENCHMARK(BM_SceneMapDataInit);

void BM_SceneMapDataBare(benchmark::State& state) {
    constexpr int kBareCells = 13 * 13, kBareTiles = 52 * 52;
    for (auto _ : state) {
        MapCullCells cells;
        // All cull cells are given one transform and all tiles another, while each tile gets a
        // MapNetData of its own.
        auto cullTransform = std::make_shared<MapCullPosTramsform>();
        auto tileTransform = std::make_shared<MapPosTramsform>();
        for (int i = 0; i < kBareCells; ++i)
            cells.grids.push_back(std::make_unique<MapCullGrid>(cullTransform));
        for (int i = 0; i < kBareTiles; ++i)
            cells.others.push_back(std::make_unique<MapGrid>(std::make_shared<MapNetData>(), tileTransform));
        benchmark::DoNotOptimize(cells.others.data());
    }
    state.SetItemsProcessed(state.iterations() * (kBareCells + kBareTiles));
}
BENCHMARK(BM_SceneMapDataBare);

}  // namespace

BENCHMARK_MAIN();
