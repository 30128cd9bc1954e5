// The cut mini-game's hot paths. A 6 × 60 ground cut by two fingers moving 3 units a frame (up and
// down the ground, 600 frames): one iteration is one frame's cut with the meshes rebuilt (clip,
// triangulate, mesh), against Clipper's differences alone on the same stamps. Then the
// scratch-off brush (50 pixels) on a 1024² picture against a plain loop clearing the same pixels.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "assets/class_obj_pool.h"
#include "minigames/clip_shapes.h"
#include "minigames/erase_container.h"
#include "minigames/erase_finger.h"
#include "minigames/erase_mask.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/render/texture.h"

namespace {

// 600 frames are 15 whole sweeps of 40, so going from the last frame back to 0 carries on into a
// new sweep.
constexpr int kGroundFrames = 600;

// The stamps of every frame: two fingers at x = ±1.5 sweeping z between 1 and 59.
std::vector<Erase::ClipPaths> GroundStamps() {
    EraseFinger finger;
    std::vector<Erase::ClipPaths> frames;
    for (int f = 0; f < kGroundFrames; ++f) {
        const int step = f % 40;  // 20 frames up, 20 down
        // Step 0 gives z = 1, step 19 gives 58, and step 20 turns back at 56.5. Taking off 1.5 on
        // the way back puts those stamps halfway between the ones left on the way up instead of on
        // top of them.
        const float z =
            1.0f + 3.0f * static_cast<float>(step < 20 ? step : 39 - step) - (step >= 20 ? 1.5f : 0.0f);
        finger.SetFinger(0, engine::Vector3{-1.5f, 0.0f, z}, f == 0);
        // Runs against the first finger: when z is 1 this one is at 58, so the two pass each other
        // midway.
        finger.SetFinger(1, engine::Vector3{1.5f, 0.0f, 59.0f - z}, f == 0);
        frames.push_back(finger.fingerPosList);
        // The list has been copied into frames; emptying it keeps the next entry to that frame's
        // stamps alone.
        finger.fingerPosList.clear();
    }
    return frames;
}

// Sets the size and leaves Calculation() to the caller: BM_GroundFrameClipperOnly runs it before
// asking for Clip(), while the other benchmark hands the terrain to InitTerrain.
Erase::EraseGrassTerrain Ground() {
    Erase::EraseGrassTerrain grass;
    grass.width = 6.0f;
    grass.height = 60.0f;
    return grass;
}

void BM_GroundFrameWithMeshes(benchmark::State& state) {
    // Declared before the container, so the engine is up when the container is made and still up
    // when it is destroyed.
    engine::Player player;
    engine::GameObject::Create("EraseContainer");
    const auto frames = GroundStamps();
    auto grass = Ground();
    Erase::EraseContainer container(nullptr, nullptr, nullptr, nullptr);
    int f = 0;
    for (auto _ : state) {
        // Cuts pile up over the 600 frames, so the cost of an iteration depends on where it falls
        // in the cycle. Iterations 0, 600, 1200 and so on start from a whole ground, laid outside
        // the timing.
        if (f == 0) {
            state.PauseTiming();
            container.InitTerrain(grass, {});
            state.ResumeTiming();
        }
        container.AddClipFinger(frames[f]);
        benchmark::DoNotOptimize(container.MeshDatas().data());
        f = (f + 1) % kGroundFrames;
    }
    // The pool is reached through its class, not through a local, so its state would outlast this
    // function. It is reset after the container has been cleared and while the player still
    // exists.
    container.ClearContainer();
    Pool::ClassObjPool<Erase::EraseFillObject>::Reset();
}
BENCHMARK(BM_GroundFrameWithMeshes)->Unit(benchmark::kMillisecond);

void BM_GroundFrameClipperOnly(benchmark::State& state) {
    const auto frames = GroundStamps();
    auto grass = Ground();
    grass.Calculation();
    ClipperLib::Clipper clipper;
    ClipperLib::PolyTree tree;
    Erase::ClipPaths ground;
    int f = 0;
    for (auto _ : state) {
        // Back to one uncut path. This happens inside the timing, but is a single small copy in
        // 600 frames.
        if (f == 0) ground.assign(1, grass.Clip());
        // Stamps are subtracted one by one, and the result of each difference is the subject of
        // the next.
        for (const auto& stamp : frames[f]) {
            // Clipper keeps its paths after Execute; without Clear the earlier ground and stamps
            // would join the next difference.
            clipper.Clear();
            clipper.AddPaths(ground, ClipperLib::ptSubject, true);
            clipper.AddPath(stamp, ClipperLib::ptClip, true);
            clipper.Execute(ClipperLib::ctDifference, tree, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
            // Flattens outlines and holes into one list. Even-odd filling still reads a path
            // inside another as a hole, so the list can go straight back in as the subject.
            ClipperLib::PolyTreeToPaths(tree, ground);
        }
        benchmark::DoNotOptimize(ground.data());
        f = (f + 1) % kGroundFrames;
    }
}
BENCHMARK(BM_GroundFrameClipperOnly)->Unit(benchmark::kMillisecond);

constexpr int kMaskSide = 1024;
constexpr int kMaskBrush = 50;

// Brush centres walking over the picture, so most strokes find pixels to clear.
engine::Vector2 MaskPoint(int i) {
    // Coordinates count from the picture's centre and run from -450 to 449. With a radius of 50
    // the brush stays within the ±512 of the picture. Stroke 1, for example, lands at (-413,
    // -397).
    return engine::Vector2{static_cast<float>((i * 37) % 900 - 450),
                           static_cast<float>((i * 53) % 900 - 450)};
}

void FillOpaque(engine::Texture2D& tex) {
    for (int y = 0; y < tex.Height(); ++y)
        for (int x = 0; x < tex.Width(); ++x)
            tex.SetPixel(x, y, engine::Color32{200, 100, 50, 255});
}

void BM_MaskBrush(benchmark::State& state) {
    engine::Texture2D tex(kMaskSide, kMaskSide);
    FillOpaque(tex);
    int i = 0;
    for (auto _ : state) {
        // Refilled every 256 strokes, untimed, so later strokes don't find an ever emptier
        // picture. BM_MaskPlainLoop refills at the same interval and so meets the same mix of
        // opaque and cleared pixels.
        if (i % 256 == 0) {
            state.PauseTiming();
            FillOpaque(tex);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(EraseMask::ClearBrush(tex, MaskPoint(i++), kMaskBrush));
    }
}
BENCHMARK(BM_MaskBrush)->Unit(benchmark::kMicrosecond);

// The same pixels cleared straight in an RGBA8 array.
void BM_MaskPlainLoop(benchmark::State& state) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kMaskSide) * kMaskSide * 4, 255);
    int i = 0;
    for (auto _ : state) {
        if (i % 256 == 0) {
            state.PauseTiming();
            std::fill(pixels.begin(), pixels.end(), std::uint8_t{255});
            state.ResumeTiming();
        }
        const engine::Vector2 l = MaskPoint(i++);
        const int cx = static_cast<int>(l.x);
        const int cy = static_cast<int>(l.y);
        // Squared radius, 2500, which saves a square root per pixel: an offset of (30, 40) gives
        // exactly 2500 and is cleared, (31, 40) gives 2561 and is skipped.
        const float limit = static_cast<float>(kMaskBrush * kMaskBrush);
        int cleared = 0;
        for (int x = cx - kMaskBrush; x < cx + kMaskBrush; ++x)
            for (int y = cy - kMaskBrush; y < cy + kMaskBrush; ++y) {
                const float dx = static_cast<float>(x) - l.x;
                const float dy = static_cast<float>(y) - l.y;
                // Moves the origin from the centre to the corner: x = -450 becomes column 62.
                const int px = x + kMaskSide / 2;
                const int py = y + kMaskSide / 2;
                if (dx * dx + dy * dy > limit || px < 0 || py < 0 || px >= kMaskSide || py >= kMaskSide)
                    continue;
                // Byte 3 of a pixel is its alpha. Testing it first makes the count cover newly
                // cleared pixels, not those an earlier stroke already took.
                std::uint8_t& a = pixels[(static_cast<std::size_t>(py) * kMaskSide + px) * 4 + 3];
                if (a != 0) {
                    a = 0;
                    ++cleared;
                }
            }
        benchmark::DoNotOptimize(cleared);
    }
}
BENCHMARK(BM_MaskPlainLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
