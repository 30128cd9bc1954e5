// The alliance-area merge (AreaManager::Composite over 500 adjacent slot squares: the lookup, the
// paths, the clip and the conversion to ground points) beside the clipping library alone on the
// same paths; and the band of a 1000-point ring (Area::SetPositions: offsets and quads into the
// mesh) beside filling the same vertex, triangle and uv arrays directly.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <polyclipping/clipper.hpp>

#include "config/area_data.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/render/mesh_filter.h"
#include "worldmap/core/map/area.h"
#include "worldmap/core/map/area_manager.h"

namespace {

constexpr int kAreaColumns = 25;
constexpr int kAreaRows = 20;
// Has to be a multiple of 4, because BenchRing emits four points per step: 1000 gives 250 steps,
// while 1002 would still produce 1000 points.
constexpr int kRingPoints = 1000;

// Builds the areas as JSON text and parses them, so the benchmark runs on data made by the regular
// parser. The ids are appended to the caller's vector without clearing it, so it should arrive
// empty.
std::shared_ptr<const AreaData> BenchAreaData(std::vector<std::int32_t>& ids) {
    std::string text = "{\"areas\": [";
    for (int r = 0; r < kAreaRows; ++r)
        for (int c = 0; c < kAreaColumns; ++c) {
            // Ids run row by row from 1. Row 1, column 2 gets id 28 and the square from (200, 100)
            // to (300, 200), which shares its edges exactly with its neighbours.
            const int id = r * kAreaColumns + c + 1;
            const int x0 = c * 100, y0 = r * 100, x1 = x0 + 100, y1 = y0 + 100;
            // The separator goes in front of every entry except the first, which keeps the array
            // valid JSON.
            if (id > 1) text += ", ";
            text += "{\"id\": " + std::to_string(id) + ", \"points\": [[" + std::to_string(x0) + ", " +
                    std::to_string(y0) + "], [" + std::to_string(x1) + ", " + std::to_string(y0) + "], [" +
                    std::to_string(x1) + ", " + std::to_string(y1) + "], [" + std::to_string(x0) + ", " +
                    std::to_string(y1) + "]]}";
            ids.push_back(id);
        }
    return AreaData::Parse(text + "]}");
}

void BM_AreaComposite(benchmark::State& state) {
    std::vector<std::int32_t> ids;
    // Parsing happens once, outside the timed loop. The shared pointer stays in scope because
    // Composite is handed the bare pointer.
    const auto data = BenchAreaData(ids);
    for (auto _ : state) {
        auto rings = AreaManager::Composite(data.get(), ids);
        benchmark::DoNotOptimize(rings);
    }
}
BENCHMARK(BM_AreaComposite);

void BM_ClipperAlone(benchmark::State& state) {
    std::vector<std::int32_t> ids;
    const auto data = BenchAreaData(ids);
    ClipperLib::Paths clips;
    // The paths are converted before timing starts, so lookup and path building are left out here,
    // whereas Composite pays for them in each iteration.
    for (std::int32_t id : ids) {
        ClipperLib::Path path;
        for (const auto& p : data->Item(id).points)
            path.emplace_back(p.x, p.y);
        clips.push_back(std::move(path));
    }
    // The subject square is far larger than the 2500 x 2000 field of areas, so the intersection
    // cuts nothing off and yields the union of the clip squares.
    const ClipperLib::Path subject{{0, 0}, {50000, 0}, {50000, 50000}, {0, 50000}};
    for (auto _ : state) {
        // A Clipper keeps the paths added to it, so each iteration needs a new one; reusing it
        // would make the input grow with every pass.
        ClipperLib::Clipper clipper;
        clipper.AddPath(subject, ClipperLib::ptSubject, true);
        clipper.AddPaths(clips, ClipperLib::ptClip, true);
        ClipperLib::Paths solution;
        // Under the even-odd rule a point covered twice counts as outside. The squares touch but
        // do not overlap, so the whole field stays filled.
        clipper.Execute(ClipperLib::ctIntersection, solution, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
        benchmark::DoNotOptimize(solution);
    }
}
BENCHMARK(BM_ClipperAlone);

// A staircase ring of axis-aligned edges with kRingPoints points.
std::vector<engine::Vector3> BenchRing() {
    std::vector<engine::Vector3> ring;
    const int steps = kRingPoints / 4;
    // The way out: (0, 0), (1, 0), (1, -1), (2, -1) and so on in x and z, ending at (250, -249).
    for (int i = 0; i < steps; ++i) {
        ring.push_back({static_cast<float>(i), 0.0f, -static_cast<float>(i)});
        ring.push_back({static_cast<float>(i + 1), 0.0f, -static_cast<float>(i)});
    }
    // The way back is shifted by 50 in z so the two staircases stay apart. It starts at (250,
    // -300) and ends at (0, -51), so both joins, including the closing edge to the first point,
    // run along z.
    for (int i = steps; i > 0; --i) {
        ring.push_back({static_cast<float>(i), 0.0f, -static_cast<float>(i) - 50.0f});
        ring.push_back({static_cast<float>(i - 1), 0.0f, -static_cast<float>(i) - 50.0f});
    }
    return ring;
}

void BM_AreaBand(benchmark::State& state) {
    engine::Player player;
    engine::GameObject* go = engine::GameObject::Create("ring");
    // The mesh filter is added before Area, so it is already on the object when the component
    // arrives.
    go->AddComponent<engine::MeshFilter>();
    Area* area = go->AddComponent<Area>();
    const std::vector<engine::Vector3> ring = BenchRing();
    for (auto _ : state) {
        area->SetPositions(ring);
        benchmark::DoNotOptimize(area->mesh()->Vertices().data());
    }
    engine::Destroy(go);
}
BENCHMARK(BM_AreaBand);

void BM_BandArraysDirect(benchmark::State& state) {
    const std::vector<engine::Vector3> ring = BenchRing();
    const std::size_t n = ring.size();
    for (auto _ : state) {
        // The arrays are created anew in each iteration, so their allocation is part of the
        // measured cost; reserving exact sizes (4000 vertices and 6000 indices for 1000 points)
        // avoids regrowth.
        std::vector<engine::Vector3> vertices;
        std::vector<engine::Vector2> uvs;
        std::vector<int> triangles;
        vertices.reserve(n * 4);
        uvs.reserve(n * 4);
        triangles.reserve(n * 6);
        for (std::size_t k = 0; k < n; ++k) {
            // The modulo closes the ring: the last point, 999, is joined to point 0.
            const engine::Vector3 a = ring[k], b = ring[(k + 1) % n];
            // A constant offset replaces the per-edge calculation, so this loop measures just the
            // filling of the arrays.
            const engine::Vector3 off{3.0f, 0.0f, 3.0f};
            const int base = static_cast<int>(k * 4);
            vertices.insert(vertices.end(), {a + off, a - off, b + off, b - off});
            uvs.insert(uvs.end(), {{0.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}});
            // Each quad has four vertices of its own, and its two triangles share the edge base +
            // 1, base + 2. For k = 2 the base is 8, giving 8, 9, 10 and 10, 9, 11.
            triangles.insert(triangles.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
        }
        benchmark::DoNotOptimize(vertices.data());
        benchmark::DoNotOptimize(triangles.data());
        benchmark::DoNotOptimize(uvs.data());
    }
}
BENCHMARK(BM_BandArraysDirect);

}  // namespace

BENCHMARK_MAIN();
