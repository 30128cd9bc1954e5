// The tutorial guide's hot paths. A frame of the presenter while a world step (style 3) waits for
// its element: the search over 20,000 registered world elements, none of which matches, against a
// plain loop of the same predicate over the registry. And 10^5 hit tests of the circular guide
// mask (40 segments): the point into the mask's space and the ring-crossing count of both rings.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "config/generated/records/worldMapGuide.h"
#include "guide/guide_cfg.h"
#include "guide/lua_guide_perform.h"
#include "guide/yindao_mask_component.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "worldmap/core/map/scene_element_registry.h"
#include "worldmap/core/map/scene_entity_base.h"
#include "worldmap/elements/base/element_data_base.h"

namespace {

constexpr int kGuideElements = 20000;

// 20,000 registered elements, data ids 1..20000; the step looks for id 0 (none).
struct GuideWorld {
    GuideWorld() {
        for (int i = 1; i <= kGuideElements; ++i) {
            auto e = std::make_unique<WorldMapSystem::SceneEntityBase>(nullptr);
            auto data = std::make_shared<ElementDataBase>();
            data->SetId(i);
            e->Init(data);
            // The registry gets a raw pointer while the vector owns the entity. Growing the vector
            // moves only the unique_ptrs, so registered addresses stay valid.
            SceneElementRegistry::Register(i, e.get());
            elements.push_back(std::move(e));
        }
    }
    // The destructor body runs before the members are destroyed, so the registry is emptied while
    // the entities it points to are still alive.
    ~GuideWorld() { SceneElementRegistry::Clear(); }
    std::vector<std::unique_ptr<WorldMapSystem::SceneEntityBase>> elements;
};

void BM_GuideWorldSearchFrame(benchmark::State& state) {
    engine::Player player;
    GuideWorld world;
    worldMapGuide row;
    row.Id = 1;
    // One past the last registered id, 20001, so no element matches and the step keeps waiting on
    // every frame.
    row.clickBuild = kGuideElements + 1;
    row.styleType = 3;
    auto* perform = engine::GameObject::Create("GuideCanvas")->AddComponent<Game::Guide::LuaGuidePerform>();
    perform->currenCfg = std::make_shared<Game::Guide::GuideCfg>(row);
    for (auto _ : state) {
        // Called directly instead of through player frames, so the timing covers this component's
        // update and not the rest of a frame.
        perform->Update();
        benchmark::DoNotOptimize(perform->build.Get());
    }
    // Items are elements rather than frames: each update counts as 20,000, as does each pass of
    // the plain loop.
    state.SetItemsProcessed(state.iterations() * kGuideElements);
}
BENCHMARK(BM_GuideWorldSearchFrame);

void BM_GuideWorldSearchPlainLoop(benchmark::State& state) {
    GuideWorld world;
    const std::int32_t wanted = kGuideElements + 1;
    for (auto _ : state) {
        WorldMapSystem::SceneEntityBase* found = nullptr;
        for (const auto& [id, e] : SceneElementRegistry::dict.ElementDict) {
            // The null tests must precede the id comparison. As no id equals 20001, the break is
            // never taken and each pass walks the whole registry.
            if (e && e->Data() && e->Data()->Id() == wanted) {
                found = e;
                break;
            }
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kGuideElements);
}
BENCHMARK(BM_GuideWorldSearchPlainLoop);

void BM_GuideRingMaskHitTests(benchmark::State& state) {
    engine::Player player;
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    engine::RectTransform::GetOrAdd(canvas);
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* go = engine::GameObject::Create("Mask");
    // Mask and target share the canvas as parent; passing false keeps their local placement
    // instead of preserving the world one.
    go->GetTransform()->SetParent(canvas->GetTransform(), false);
    engine::RectTransform::GetOrAdd(go)->SetSizeDelta({1080.0f, 1920.0f});
    auto* mask = go->AddComponent<YindaoMaskComponent>();
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->GetTransform()->SetParent(canvas->GetTransform(), false);
    engine::RectTransform* rect = engine::RectTransform::GetOrAdd(target);
    rect->SetSizeDelta({200.0f, 200.0f});
    mask->SetTarget(rect, 2, "0|0", "0|0");
    mask->Mesh();
    int taken = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100000; ++i) {
            // Spreads points over the 1080 x 1920 area without random calls: i = 1000 gives (1000,
            // 1240). The pairs repeat after 17,280 values of i, so each iteration covers the same
            // set nearly six times.
            const engine::Vector2 p{static_cast<float>(i % 1080), static_cast<float>((i * 7) % 1920)};
            taken += mask->IsRaycastLocationValid(p, nullptr) ? 1 : 0;
        }
        benchmark::DoNotOptimize(taken);
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_GuideRingMaskHitTests);

// The ring count alone over the same rings and points (no coordinate conversion).
void BM_GuideRingCrossingsAlone(benchmark::State& state) {
    std::vector<engine::Vector3> inner, outer;
    for (int k = 0; k < 40; ++k) {
        // Steps of 9 degrees: k = 0 gives the inner point (100, 0) and k = 10 gives (0, 100), up
        // to rounding. The last point is not a repeat of the first.
        const float a = static_cast<float>(k) * 6.2831853f / 40.0f;
        inner.push_back({100.0f * std::cos(a), 100.0f * std::sin(a), 0.0f});
        // An ellipse twice as large as the screen's half extents, clamped to them, puts every
        // point on the screen's border. At k = 5 (45 degrees) the raw point is about (764, 1358),
        // which clamps to the corner (540, 960).
        outer.push_back({std::clamp(1080.0f * std::cos(a), -540.0f, 540.0f),
                         std::clamp(1920.0f * std::sin(a), -960.0f, 960.0f), 0.0f});
    }
    int taken = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100000; ++i) {
            // Subtracting half the size centres the points on the rings' origin, so screen point
            // (0, 0) becomes (-540, -960).
            const engine::Vector2 p{static_cast<float>(i % 1080) - 540.0f,
                                    static_cast<float>((i * 7) % 1920) - 960.0f};
            // Odd-even rule over both rings: a point between them crosses only the outer one, 0 +
            // 1, and counts as taken; a point in the hole crosses both, 1 + 1, and gives 0.
            taken += (YindaoRingCrossings(inner, p) + YindaoRingCrossings(outer, p)) % 2;
        }
        benchmark::DoNotOptimize(taken);
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_GuideRingCrossingsAlone);

}  // namespace

BENCHMARK_MAIN();
