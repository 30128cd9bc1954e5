// The fog's buffer pass: 500 revealers over the world map's 2080 × 3120 cells, against clearing
// both matrices and filling the same rectangles with memset; and the hand-over (DeepCopy of both
// matrices) against a plain memcpy of their words.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "worldmap/elements/fog/fow_revealer.h"
#include "worldmap/elements/fog/fow_system.h"

namespace {

// Builds one fog world with 500 seeded revealers and times two pairs of loops over it. The
// constructor adds the revealers and records each one's rectangle. The fog pass then marks a
// change and runs UpdateBuffer, while its counterpart clears the matrices and fills the recorded
// rectangles in a byte buffer. All four loops share the world from World(), so the matrices one of
// them clears are those the copy loops read.
struct FogBenchWorld {
    FogBenchWorld() {
        go = engine::GameObject::Create("FOW");
        system = go->AddComponent<FOWSystem>();
        system->Init(2080, 3120);
        system->OnCreateGridContainer();
        engine::RandomGenerator random;
        random.InitState(1);
        for (std::int32_t id = 1; id <= 500; ++id) {
            auto* r = FogOfWar::FOWCharactorRevealer::Get();
            r->InitInfo(id);
            r->SetFogLevel(eFOWLayer::Fog | eFOWLayer::Vision);
            r->SetPosition({random.Range(0, 2080), 0, random.Range(0, 3120)});
            const std::int32_t side = random.Range(20, 120);
            r->SetSize(side, side);
            FOWSystem::AddRevealer(r);
            // Read back after position and size are set, so the memset loop fills the bounds the
            // revealer itself reports.
            rects.push_back({r->xmin(), r->ymin(), r->xmax(), r->ymax()});
        }
    }
    ~FogBenchWorld() {
        system->Dispose();
        engine::Object::DestroyImmediate(go);
    }
    engine::Player player;
    engine::GameObject* go = nullptr;
    FOWSystem* system = nullptr;
    struct Rect {
        std::int32_t x0, z0, x1, z1;
    };
    std::vector<Rect> rects;
};

// Built on the first call and reused by every benchmark here, which keeps the creation of the 500
// revealers out of the timed loops.
FogBenchWorld& World() {
    static FogBenchWorld* world = new FogBenchWorld();  // lives for the program
    return *world;
}

void BM_FogPass500Revealers(benchmark::State& state) {
    FogBenchWorld& w = World();
    for (auto _ : state) {
        // Repeated before each pass, so that every iteration has a fresh change to process and not
        // just the first.
        FOWSystem::MarkChanged();
        w.system->UpdateBuffer();
        benchmark::DoNotOptimize(w.system->gridFogMatrix->matrix.data());
    }
}
BENCHMARK(BM_FogPass500Revealers)->Unit(benchmark::kMillisecond);

void BM_FogClearAndMemsetRectangles(benchmark::State& state) {
    FogBenchWorld& w = World();
    std::vector<std::uint8_t> cells(2080u * 3120u);
    for (auto _ : state) {
        w.system->gridFogMatrix->Clear();
        w.system->gridVisionMatrix->Clear();
        // x1 and z1 are exclusive. With x0 = 10, x1 = 60 and z = 3 the row starts at byte 3 * 2080
        // + 10 = 6250 and 50 bytes are set. Overlapping rectangles write their shared cells again.
        for (const auto& r : w.rects)
            for (std::int32_t z = r.z0; z < r.z1; ++z)
                std::memset(cells.data() + static_cast<std::size_t>(z) * 2080 + r.x0, 255,
                            static_cast<std::size_t>(r.x1 - r.x0));
        benchmark::DoNotOptimize(cells.data());
    }
}
BENCHMARK(BM_FogClearAndMemsetRectangles)->Unit(benchmark::kMillisecond);

void BM_FogHandOverDeepCopy(benchmark::State& state) {
    FogBenchWorld& w = World();
    std::unique_ptr<BinaryMatrix> fog, vision;
    for (auto _ : state) {
        // The first iteration passes a null pointer; later ones hand the previous copy back to
        // DeepCopy, which is why both pointers live outside the loop.
        fog = w.system->gridFogMatrix->DeepCopy(std::move(fog));
        vision = w.system->gridVisionMatrix->DeepCopy(std::move(vision));
        benchmark::DoNotOptimize(fog->matrix.data());
    }
}
BENCHMARK(BM_FogHandOverDeepCopy)->Unit(benchmark::kMicrosecond);

void BM_FogHandOverMemcpy(benchmark::State& state) {
    FogBenchWorld& w = World();
    const auto& words = w.system->gridFogMatrix->matrix;
    std::vector<std::int32_t> a(words.size()), b(words.size());
    for (auto _ : state) {
        std::memcpy(a.data(), words.data(), words.size() * sizeof(std::int32_t));
        // Uses the fog matrix's word count for the vision matrix too, so both must hold the same
        // number of words.
        std::memcpy(b.data(), w.system->gridVisionMatrix->matrix.data(), words.size() * sizeof(std::int32_t));
        benchmark::DoNotOptimize(a.data());
        benchmark::DoNotOptimize(b.data());
    }
}
BENCHMARK(BM_FogHandOverMemcpy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
