// UIAtlasMgr.GetSprite of a sprite already taken from its atlas (the registry's cache) against the
// atlas's own GetSprite (a search by name) in an atlas of 64 sprites.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/ui_atlas_mgr.h"
#include "platform/render/sprite_atlas.h"
#include "platform/render/texture.h"

namespace {

struct Atlas {
    std::shared_ptr<engine::SpriteAtlas> atlas;
    std::string name = "Assets/Art/SpriteAtlas/BenchIcons.spriteatlas";
    Atlas() {
        auto texture = std::make_shared<engine::Texture2D>(64, 64);
        std::vector<std::shared_ptr<engine::Sprite>> sprites;
        for (int i = 0; i < 64; ++i) {
            sprites.push_back(engine::Sprite::Create(
                texture, {static_cast<float>(i % 8) * 8.0f, static_cast<float>(i / 8) * 8.0f, 8.0f, 8.0f},
                {0.5f, 0.5f}));
            sprites.back()->SetName("icon_" + std::to_string(i));
        }
        atlas = std::make_shared<engine::SpriteAtlas>("BenchIcons", std::move(sprites));
        UIAtlasMgr::SetAtlas(name, atlas.get());
        UIAtlasMgr::GetSprite(name, "icon_40");  // cached from here on
    }
};

void BM_UIAtlasMgr_GetSpriteCached(benchmark::State& state) {
    Atlas a;
    for (auto _ : state)
        benchmark::DoNotOptimize(UIAtlasMgr::GetSprite(a.name, "icon_40"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UIAtlasMgr_GetSpriteCached);

void BM_UIAtlasMgr_AtlasGetSprite(benchmark::State& state) {
    Atlas a;
    for (auto _ : state)
        benchmark::DoNotOptimize(a.atlas->GetSprite("icon_40"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UIAtlasMgr_AtlasGetSprite);

}  // namespace

BENCHMARK_MAIN();
