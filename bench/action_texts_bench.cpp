// The action mode's floating texts. 60 s of 1/30 s frames with 200 damage texts a second spread
// over 20 entities: each request goes through its entity's queue and takes a pooled text object
// (made from the template only while the pool grows), then every frame animates the live texts.
// The counter "made_after_warmup" counts text objects made after the first 5 s (0: the pool
// covers the load). Against it, the same anchored-position and scale writes on the same number of
// live objects made directly.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "modes/action/act_battle_ui.h"
#include "modes/action/act_floating_text_mgr.h"
#include "modes/action/act_scene_links.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "util/ui_widget.h"

namespace {

// Measures one minute of game time for floating damage texts, stepped as fast as the machine
// allows. A fixture builds a bare battle scene, installs its own template loader in the text
// manager and counts the loads. The first benchmark sends requests to the manager singleton and
// steps it once a frame. The second takes only the template from the fixture and writes scale and
// position straight to its clones.
constexpr int kTextFrames = 60 * 30;
constexpr float kTextDt = 1.0f / 30.0f;
constexpr int kTextEntities = 20;
constexpr int kTextsPerSecond = 200;

// The bindings go in a fixed order, the label's Text first and then the root transform three
// times, so keep that order when changing the widget. The root is switched off last, so the
// template itself stays inactive.
engine::GameObject* ActBenchTextTemplate() {
    engine::GameObject* root = engine::GameObject::Create("Text");
    root->AddComponent<engine::RectTransform>();
    auto* widget = root->AddComponent<UIWidget>();
    engine::GameObject* label = engine::GameObject::Create("Label");
    label->GetTransform()->SetParent(root->GetTransform(), false);
    widget->Bind(label->AddComponent<engine::Text>());
    widget->Bind(root->GetTransform());
    widget->Bind(root->GetTransform());
    widget->Bind(root->GetTransform());
    root->SetActive(false);
    return root;
}

// The player is the first member, so it exists before the constructor body creates objects and is
// destroyed after the other members. The object pointers here are plain and own nothing.
struct ActTextBench {
    ActTextBench() {
        UIWidget::RegisterCopyRedirect();
        tmpl = ActBenchTextTemplate();
        engine::GameObject* ui = engine::GameObject::Create("ActBattleUI");
        // The object is inactive while the component is added and its container assigned, and goes
        // active only when the container is in place.
        ui->SetActive(false);
        engine::GameObject* gray = engine::GameObject::Create("Gray");
        gray->AddComponent<engine::RectTransform>();
        auto* root = ui->AddComponent<ActBattleUI>();
        root->HurtGrayTextContainer = gray->GetTransform();
        ui->SetActive(true);
        ActSceneLinks::Get().worldToUIPoint = [](engine::Vector3 w, engine::Transform*) {
            return engine::Vector2{w.x * 10.0f, w.z * 10.0f};
        };
        // The hook is static but captures this fixture, so it must not outlive it; the destructor
        // resets it. It calls back at once, inside the request, with the same template each time.
        ActBattleFloatingTextMgr::LoadTemplate = [this](const std::string&,
                                                        std::function<void(engine::Object*)> done) {
            ++made;
            done(tmpl);
        };
        for (int i = 0; i < kTextEntities; ++i) {
            engine::GameObject* e = engine::GameObject::Create("Entity");
            e->GetTransform()->SetPosition({static_cast<float>(i), 0.0f, static_cast<float>(i % 5)});
            entities.push_back(e->GetTransform());
        }
    }
    ~ActTextBench() {
        ActBattleFloatingTextMgr::Instance().Clear();
        ActBattleFloatingTextMgr::LoadTemplate = nullptr;
    }

    engine::Player player;
    engine::GameObject* tmpl = nullptr;
    std::vector<engine::Transform*> entities;
    std::int64_t made = 0;
};

void BM_FloatingTexts60s(benchmark::State& state) {
    ActTextBench bench;
    ActBattleFloatingTextMgr& mgr = ActBattleFloatingTextMgr::Instance();
    std::int64_t madeAfterWarmup = 0;
    for (auto _ : state) {
        // A fraction of a text carries over between frames. At about 6.67 a frame, the first three
        // frames create 6, 7 and 7 texts, 20 in all.
        double owed = 0.0;
        int next = 0;
        std::int64_t warm = -1;
        for (int f = 0; f < kTextFrames; ++f) {
            // Read before frame 150 creates its texts, so the warm-up is exactly frames 0 to 149.
            if (f == 5 * 30) warm = bench.made;
            owed += kTextsPerSecond * kTextDt;
            for (; owed >= 1.0; owed -= 1.0, ++next)
                mgr.Create(bench.entities[static_cast<std::size_t>(next % kTextEntities)], "12345", 1, 1.0f);
            mgr.Update(kTextDt);
        }
        madeAfterWarmup += bench.made - warm;
    }
    state.counters["made_after_warmup"] = static_cast<double>(madeAfterWarmup);
    state.SetItemsProcessed(state.iterations() * 60 * kTextsPerSecond);
}
BENCHMARK(BM_FloatingTexts60s)->Unit(benchmark::kMillisecond);

void BM_DirectTextWrites60s(benchmark::State& state) {
    ActTextBench bench;
    // As many live objects as the pooled run keeps (200 a second, 0.5 s each).
    constexpr int kLive = kTextsPerSecond / 2;
    // The components are looked up once here, which keeps GetComponent out of the timed loop.
    std::vector<engine::RectTransform*> rects;
    std::vector<engine::Transform*> transforms;
    for (int i = 0; i < kLive; ++i) {
        engine::GameObject* go = engine::Object::Instantiate(bench.tmpl);
        rects.push_back(go->GetComponent<engine::RectTransform>());
        transforms.push_back(go->GetTransform());
    }
    // Starting ages are spread evenly over the 0.5 s life, 0.005 s apart, so the clones are at
    // different points of the curve in any frame.
    std::vector<float> ages(kLive, 0.0f);
    for (std::size_t i = 0; i < ages.size(); ++i)
        ages[i] = 0.5f * static_cast<float>(i) / kLive;
    for (auto _ : state) {
        for (int f = 0; f < kTextFrames; ++f) {
            for (std::size_t i = 0; i < rects.size(); ++i) {
                float h = ages[i] + kTextDt;
                // Subtracting the life instead of setting zero keeps the spacing between clones.
                if (h >= 0.5f) h -= 0.5f;
                ages[i] = h;
                // The scale follows the age: 0.1 s gives 3, 0.25 s gives 1.5 and 0.4 s gives 1.
                const float s = h < 0.15f ? 1.0f + 20.0f * h : (h < 0.3f ? 2.0f - 10.0f * (h - 0.2f) : 1.0f);
                transforms[i]->SetLocalScale({s, s, s});
                rects[i]->SetAnchoredPosition({0.0f, 110.0f + 50.0f * h});
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * 60 * kTextsPerSecond);
}
BENCHMARK(BM_DirectTextWrites60s)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
