// A cache hit of SpriteMerizer with 1k and with 10k cached URLs: every hit sweeps every entry, so
// the cost grows with the size of the cache.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/sprite_merizer.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace {

void BM_SpriteMerizer_Hit(benchmark::State& state) {
    const auto sprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(1, 1),
                                               engine::Rect{0.0f, 0.0f, 1.0f, 1.0f}, engine::Vector2{});
    SpriteMerizer cache;
    std::vector<std::string> urls;
    for (int i = 0; i < state.range(0); ++i) {
        urls.push_back("https://cdn.example.com/heads/" + std::to_string(i) + ".png");
        cache.OnSaveSpriteInfo(urls.back(), sprite);
    }
    std::size_t next = 0;
    for (auto _ : state) {
        const bool hit = cache.TryGetValue(urls[next], nullptr);
        benchmark::DoNotOptimize(hit);
        next = next + 1 == urls.size() ? 0 : next + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpriteMerizer_Hit)->Arg(1000)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
