// The widget binder: SetText by key against Text::SetText on the same label (10^5 a run), and a
// Lua loop of widget:SetText(3, s) against the same loop calling a bound no-op method.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/ui/text.h"
#include "script/lua/lua_env.h"
#include "script/lua/script_binder.h"
#include "util/ui_widget.h"

namespace {

constexpr int kSetTexts = 100000;

// A widget whose key 3 is a label.
struct WidgetWithLabel {
    engine::Player player;
    engine::GameObject* go = engine::GameObject::Create("Item");
    UIWidget* widget = go->AddComponent<UIWidget>();
    engine::Text* label = go->AddComponent<engine::Text>();

    WidgetWithLabel() {
        for (int i = 0; i < 3; ++i)
            widget->Bind(nullptr);
        widget->Bind(label);
    }
};

// The method the Lua loop calls for comparison: the same call path, no work.
struct NoOpTarget {
    void Nothing(int, const std::string&) {}
};

void BM_WidgetSetTextByKey(benchmark::State& state) {
    WidgetWithLabel w;
    const std::string text = "12345";
    for (auto _ : state)
        for (int i = 0; i < kSetTexts; ++i)
            w.widget->SetText(3, text);
    state.SetItemsProcessed(state.iterations() * kSetTexts);
}
BENCHMARK(BM_WidgetSetTextByKey)->Unit(benchmark::kMillisecond);

void BM_TextSetTextDirect(benchmark::State& state) {
    WidgetWithLabel w;
    const std::string text = "12345";
    for (auto _ : state)
        for (int i = 0; i < kSetTexts; ++i)
            w.label->SetText(text);
    state.SetItemsProcessed(state.iterations() * kSetTexts);
}
BENCHMARK(BM_TextSetTextDirect)->Unit(benchmark::kMillisecond);

void BM_LuaWidgetSetText(benchmark::State& state) {
    WidgetWithLabel w;
    lua::LuaEnv env;
    UIWidget::BindScript(env.Binder());
    env.SetGlobal("widget", w.widget);
    env.DoString("function Run(n) local s = '12345' for i = 1, n do widget:SetText(3, s) end end", "bench");
    const lua::LuaRef run = env.Global("Run");
    for (auto _ : state)
        run.Call(kSetTexts);
    state.SetItemsProcessed(state.iterations() * kSetTexts);
}
BENCHMARK(BM_LuaWidgetSetText)->Unit(benchmark::kMillisecond);

void BM_LuaBoundNoOp(benchmark::State& state) {
    lua::LuaEnv env;
    env.Binder().Class<NoOpTarget>().Method("SetText", &NoOpTarget::Nothing);
    NoOpTarget target;
    env.SetGlobal("widget", &target);
    env.DoString("function Run(n) local s = '12345' for i = 1, n do widget:SetText(3, s) end end", "bench");
    const lua::LuaRef run = env.Global("Run");
    for (auto _ : state)
        run.Call(kSetTexts);
    state.SetItemsProcessed(state.iterations() * kSetTexts);
}
BENCHMARK(BM_LuaBoundNoOp)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
