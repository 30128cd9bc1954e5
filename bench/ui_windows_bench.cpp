// The window manager: open and close of a cached (kept) singleton window against a SetActive
// pair of its object; IsWindowOpen over 30 open windows against a plain name-compare loop.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assets/res_cache_manager.h"
#include "assets/res_cache_policy_mgr.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/resource/resource_component.h"
#include "platform/testing/scratch_dir.h"
#include "platform/types/component_types.h"
#include "ui/framework/windows/window_manager.h"
#include "ui/framework/windows/window_template_fields.h"
#include "util/game_entry.h"

namespace {

// Each fixture-based benchmark builds its own OpenWindows before its timed loop: the constructor
// writes the window templates to a scratch folder, points the resource component at it, builds the
// layered UI root and the manager, then opens the windows. The manager's state is static and
// outlives the fixture, so the destructor has to empty it before the next benchmark builds
// another. The name-compare loop needs none of this and works on plain strings.
constexpr int kWindows = 30;

std::string BenchWindowName(int i) {
    return "BenchWindow" + std::to_string(i);
}

// A player, the UI root with its layers, a manager and `count` windows opened (not full, kept on
// close).
struct OpenWindows {
    engine::test::ScratchDir dir;
    engine::Player player;
    WindowManager* manager = nullptr;

    explicit OpenWindows(int count) {
        // The fixture is built again for each benchmark run, but these registrations are
        // process-wide, so a function-local static runs them just once.
        static const bool registered = [] {
            engine::ComponentTypes::Register<WindowBase>("WindowBase");
            RegisterWindowTemplateFields();
            return true;
        }();
        (void)registered;
        for (int i = 0; i < count; ++i)
            dir.Write(
                WindowManager::WindowTemplatePath(BenchWindowName(i)),
                R"({"name": ")" + BenchWindowName(i) +
                    R"(", "components": [{"type": "RectTransform"}, {"type": "WindowBase", "IsFullWindow": false, "OpenAnimation": 0}]})");
        GameEntry::SetResource(
            std::make_shared<engine::ResourceComponent>(dir.Path(), engine::AssetFolder::ReadOn::Caller));
        GameEntry::EnsureUpdateRunner();
        ResCachePolicyMgr::Instance();
        engine::GameObject* root = engine::GameObject::Create("UIRoot");
        root->SetTag("UIRoot");
        for (const char* layer : {"Normal", "Fly", "AlwaysTop", "AlwaysBottom"})
            engine::GameObject::Create(layer)->GetTransform()->SetParent(root->GetTransform(), false);
        manager = engine::GameObject::Create("WindowManager")->AddComponent<WindowManager>();
        for (int i = 0; i < count; ++i) {
            // The entry goes in before the window opens, so it is already there when a benchmark
            // first closes that window.
            WindowManager::mDestroyWindows[BenchWindowName(i)] = -1;
            WindowManager::OpenWindow(BenchWindowName(i));
        }
        // Runs a few frames so that work the opening leaves for later frames does not fall into
        // the timed loop.
        for (int f = 0; f < 5; ++f)
            player.RunFrame();
    }
    // The order matters: windows close first, then the cached handles are recycled, and only then
    // is the map cleared, since clearing it first would lose the handles. The body runs before the
    // members are destroyed, so the player and its scene still exist here.
    ~OpenWindows() {
        WindowManager::CloseAllWindow();
        for (auto& [path, handle] : WindowManager::WindowResCaches)
            if (handle) ResCacheManager::Recycle(handle, true);
        WindowManager::WindowResCaches.clear();
        WindowManager::mDestroyWindows.clear();
        WindowManager::parentDic.clear();
        GameEntry::SetResource(nullptr);
    }
};

void BM_UIWindows_OpenCloseCachedSingleton(benchmark::State& state) {
    // With two windows, BenchWindow0 stays open while BenchWindow1 is closed and reopened.
    OpenWindows open(2);
    // The pointer is fetched once and reused in each iteration, which relies on the closed window
    // being kept and the same object coming back on the next open.
    WindowBase* window = WindowManager::GetWindow(BenchWindowName(1));
    for (auto _ : state) {
        window->Close(false);
        WindowManager::OpenWindow(BenchWindowName(1));
    }
    benchmark::DoNotOptimize(WindowManager::GetCurrentWindow());
}
BENCHMARK(BM_UIWindows_OpenCloseCachedSingleton);

void BM_UIWindows_SetActivePair(benchmark::State& state) {
    OpenWindows open(2);
    engine::GameObject* go = WindowManager::GetWindow(BenchWindowName(1))->GetGameObject();
    for (auto _ : state) {
        go->SetActive(false);
        go->SetActive(true);
    }
}
BENCHMARK(BM_UIWindows_SetActivePair);

void BM_UIWindows_IsWindowOpenOf30(benchmark::State& state) {
    OpenWindows open(kWindows);
    // This is BenchWindow29, the window opened last.
    const std::string last = BenchWindowName(kWindows - 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(WindowManager::IsWindowOpen(last));
}
BENCHMARK(BM_UIWindows_IsWindowOpenOf30);

void BM_UIWindows_NameCompareLoopOf30(benchmark::State& state) {
    std::vector<std::string> names;
    for (int i = 0; i < kWindows; ++i)
        names.push_back(BenchWindowName(i) + "(Clone)");
    const std::string last = BenchWindowName(kWindows - 1);
    for (auto _ : state) {
        bool found = false;
        // The names look like "BenchWindow29(Clone)", so a prefix test is needed rather than
        // equality. The wanted name is at index 29, so the loop makes 30 compares before it
        // breaks.
        for (const std::string& name : names)
            if (std::string_view(name).starts_with(last)) {
                found = true;
                break;
            }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_UIWindows_NameCompareLoopOf30);

}  // namespace

BENCHMARK_MAIN();
