// UI pointer input: one frame's pointer processing of a finger dragging a scroll view of 1,000
// buttons (the ray cast through the canvas, the hover changes and the drag dispatched to the
// scroll view, which moves its content) against EventSystem::RaycastTopmost alone at the same
// points of the same canvas.
#include <benchmark/benchmark.h>

#include "platform/base/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_input_module.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace {

constexpr int kColumns = 40;
constexpr int kRows = 25;  // 1,000 buttons
constexpr float kCell = 24.0f;

// A full-screen scroll view whose content holds a grid of image buttons.
void MakeCanvas() {
    engine::Screen::Reset();
    engine::Input::Reset();
    engine::EventSystem::Reset();
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    engine::RectTransform::GetOrAdd(canvas);
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* view = engine::GameObject::Create("View");
    view->GetTransform()->SetParent(canvas->GetTransform(), false);
    engine::RectTransform::GetOrAdd(view)->SetSizeDelta(engine::Vector2{1000.0f, 1000.0f});
    view->AddComponent<engine::Image>();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
    engine::GameObject* content = engine::GameObject::Create("Content");
    content->GetTransform()->SetParent(view->GetTransform(), false);
    engine::RectTransform* contentRect = engine::RectTransform::GetOrAdd(content);
    contentRect->SetSizeDelta(engine::Vector2{kColumns * kCell, kRows * kCell});
    scroll->content = contentRect;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            engine::GameObject* item = engine::GameObject::Create("Item");
            item->GetTransform()->SetParent(content->GetTransform(), false);
            engine::RectTransform* rect = engine::RectTransform::GetOrAdd(item);
            rect->SetSizeDelta(engine::Vector2{kCell - 2.0f, kCell - 2.0f});
            rect->SetAnchoredPosition(engine::Vector2{(static_cast<float>(column) - kColumns / 2.0f) * kCell,
                                                      (static_cast<float>(row) - kRows / 2.0f) * kCell});
            item->AddComponent<engine::Image>();
            item->AddComponent<engine::Button>();
        }
    }
}

// Back and forth across a few buttons, so the pointer moves every frame.
engine::Vector2 DragPoint(int step) {
    return engine::Vector2{540.0f + static_cast<float>(step % 2) * 37.0f,
                           960.0f + static_cast<float>(step % 2) * 29.0f};
}

void BM_PointerDragFrameOverThousandGraphics(benchmark::State& state) {
    engine::Player player;
    MakeCanvas();
    player.RunFrame();
    auto& module = player.GetService<engine::PointerInputModule>();
    engine::Input::QueueTouches({{0, DragPoint(0), {}, engine::TouchPhase::Began}});
    engine::Input::BeginFrame();
    module.ProcessPointers();
    int step = 1;
    for (auto _ : state) {
        engine::Input::QueueTouches({{0, DragPoint(step++), {}, engine::TouchPhase::Moved}});
        engine::Input::BeginFrame();
        module.ProcessPointers();
    }
    state.counters["dragging"] = module.FindPointer(0) && module.FindPointer(0)->dragging ? 1 : 0;
    engine::Input::Reset();
}
BENCHMARK(BM_PointerDragFrameOverThousandGraphics)->Unit(benchmark::kMicrosecond);

void BM_RaycastTopmostOverThousandGraphics(benchmark::State& state) {
    engine::Player player;
    MakeCanvas();
    player.RunFrame();
    int step = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::EventSystem::RaycastTopmost(DragPoint(step++)));
    engine::Input::Reset();
}
BENCHMARK(BM_RaycastTopmostOverThousandGraphics)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
