// The terrain tiles' cell values of the default map (52 x 52 tiles of 2 x 3 cells over the
// 104 x 156 cell table) against writing the same seven floats per cell straight into arrays.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "worldmap/core/db/grid_info.h"
#include "worldmap/core/things/map_grid.h"

namespace {

using GameMap::Things::MapGrid;

constexpr int kGridBenchCols = 104, kGridBenchRows = 156;
constexpr int kGridBenchTilesX = kGridBenchCols / MapGrid::SIZE_X,
              kGridBenchTilesY = kGridBenchRows / MapGrid::SIZE_Y;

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
            v[0] = t[4], v[1] = t[5] * 0.25f, v[2] = t[6], v[3] = t[7] * 0.25f;
            v[4] = t[8], v[5] = t[9], v[6] = t[10];
        }
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * kGridBenchTilesX * kGridBenchTilesY);
}
BENCHMARK(BM_MapGridBareArrays);

}  // namespace

BENCHMARK_MAIN();
