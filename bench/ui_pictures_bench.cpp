// The picture of a frame: UIPicture::Frame of a 1080 x 1920 screen with a few hundred boxes and
// labels, EncodeToPNG of it against zlib level 6 on its RGBA bytes; and a URL image served from
// LoadUrlImag's memory against a plain unordered_map find.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_picture.h"
#include "ui/controls/misc/load_url_imag.h"

namespace {

// An overlay canvas with 20 x 15 boxes, every fifth a label.
struct PictureScene {
    // Constructed before the constructor's body creates objects, and still alive while the
    // destructor's body resets the screen.
    engine::Player player;
    PictureScene() {
        // The resolution is set before the canvas is made and refreshed, so the canvas is laid out
        // for this size.
        engine::Screen::SetResolution(1080, 1920);
        engine::GameObject* root = engine::GameObject::Create("Canvas");
        engine::RectTransform::GetOrAdd(root);
        // No frame is run in this scene, so the canvas is refreshed by hand.
        root->AddComponent<engine::Canvas>()->Refresh();
        for (int i = 0; i < 300; ++i) {
            engine::GameObject* go = engine::GameObject::Create("Box");
            go->GetTransform()->SetParent(root->GetTransform(), false);
            engine::RectTransform* rect = engine::RectTransform::GetOrAdd(go);
            rect->SetAnchorMin({0, 0});
            rect->SetAnchorMax({0, 0});
            rect->SetPivot({0, 0});
            rect->SetSizeDelta({50, 120});
            // The grid fills the screen exactly: 20 * 54 = 1080 and 15 * 128 = 1920, leaving gaps
            // of 4 and 8 around boxes of 50 x 120. Box 23 is in column 3, row 1, at (162, 128).
            rect->SetAnchoredPosition({static_cast<float>(i % 20) * 54, static_cast<float>(i / 20) * 128});
            const engine::Color colour{(i % 7) / 7.0f, (i % 5) / 5.0f, (i % 3) / 3.0f, 0.8f};
            if (i % 5 == 0)
                go->AddComponent<engine::Text>()->SetText("Label " + std::to_string(i));
            else
                go->AddComponent<engine::Image>()->SetColor(colour);
        }
    }
    // The resolution is global state and would otherwise carry over into the benchmarks that run
    // next.
    ~PictureScene() { engine::Screen::Reset(); }
};

void BM_Frame(benchmark::State& state) {
    PictureScene scene;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::UIPicture::Frame());
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMillisecond);

void BM_EncodeToPNG(benchmark::State& state) {
    PictureScene scene;
    // Drawn once before the loop, so the loop times the encoding alone.
    const engine::Texture2D frame = engine::UIPicture::Frame();
    std::size_t bytes = 0;
    for (auto _ : state)
        bytes = frame.EncodeToPNG().size();
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeToPNG)->Unit(benchmark::kMillisecond);

void BM_ZlibLevel6(benchmark::State& state) {
    PictureScene scene;
    const engine::Texture2D frame = engine::UIPicture::Frame();
    const std::vector<std::uint8_t>& raw = frame.Pixels();
    // compressBound gives the worst-case size, so compress2 cannot run out of room. The input is
    // 1080 * 1920 * 4 = 8,294,400 bytes.
    std::vector<std::uint8_t> out(compressBound(raw.size()));
    uLongf size = 0;
    for (auto _ : state) {
        // compress2 reads the capacity from size and writes the compressed length back to it.
        // Without this reset the second pass would be offered just the length of the first as
        // room.
        size = out.size();
        compress2(out.data(), &size, raw.data(), raw.size(), 6);
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_ZlibLevel6)->Unit(benchmark::kMillisecond);

constexpr const char* kBenchUrl = "http://127.0.0.1:8080/avatars/player-1234567.png";

void BM_UrlImageMemoryHit(benchmark::State& state) {
    engine::Player player;
    LoadUrlImag* images = engine::GameObject::Create("LoadUrlImag")->AddComponent<LoadUrlImag>();
    auto model = std::make_unique<LoadUrlImag::LoadModel>();
    model->sprite =
        engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), {0, 0, 4, 4}, {0.5f, 0.5f});
    // The model is stored with its sprite under the URL before the first LoadRes, so the timed
    // calls find it there.
    images->modelDIc.emplace(kBenchUrl, std::move(model));
    engine::Sprite* got = nullptr;
    // The callback writes through a reference to got, which therefore has to outlive the loop.
    const auto callback = LoadUrlImag::CallBack::FromCallable([&got](engine::Sprite* s) { got = s; });
    // The key string is built once, so neither this loop nor the map's pays for making it.
    const std::string url = kBenchUrl;
    for (auto _ : state) {
        images->LoadRes(url, callback);
        benchmark::DoNotOptimize(got);
    }
    // Clears the static handle while the player still exists, so it does not go on referring to
    // this run's component.
    LoadUrlImag::Instance = {};
}
BENCHMARK(BM_UrlImageMemoryHit);

void BM_UnorderedMapFind(benchmark::State& state) {
    std::unordered_map<std::string, int> map{{kBenchUrl, 1}};
    const std::string url = kBenchUrl;
    for (auto _ : state)
        benchmark::DoNotOptimize(map.find(url));
}
BENCHMARK(BM_UnorderedMapFind);

}  // namespace

BENCHMARK_MAIN();
