// Scroll views: the circular view's scroll update over a 5,000-cell table (one line moved into
// view and one out each step) against a loop doing only the visibility test over the same
// table; the zoom carousel's scale pass over 50 cells against its selection pass.
#include <benchmark/benchmark.h>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "ui/controls/lists/ui_circular_scroll_view.h"
#include "ui/controls/lists/zoom_scroll_view.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// Compares scroll passes of two list controls with cheaper loops over equal cell counts. A shared
// template builds the view, the content and the cell, then hands back the control with pointers to
// its scroll view and content. The loops move the content directly and call the control's work
// themselves, since no frames run while timing. Item counts are cells examined, not cells shown,
// so the reported rates read as cost per cell.
struct ScrollBenchView {
    engine::ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

// A view of a size with a top-left content and a cell template as its first child.
template <class C>
C* ScrollBenchControl(Vector2 view, Vector2 cell, ScrollBenchView& out) {
    GameObject* go = GameObject::Create("View");
    RectTransform* rect = RectTransform::GetOrAdd(go);
    rect->SetPivot(Vector2{0.0f, 1.0f});
    rect->SetSizeDelta(view);
    out.scroll = go->AddComponent<engine::ScrollRect>();
    // Unrestricted movement lets the loops place the content anywhere, although its size starts
    // out equal to the view's.
    out.scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
    // The control is added before its content exists, so it must not be started here; callers do
    // so with Init and ShowList or with InitList once this returns.
    C* control = go->AddComponent<C>();
    GameObject* inside = GameObject::Create("Content");
    inside->GetTransform()->SetParent(go->GetTransform(), false);
    out.content = RectTransform::GetOrAdd(inside);
    out.content->SetAnchorMin(Vector2{0.0f, 1.0f});
    out.content->SetAnchorMax(Vector2{0.0f, 1.0f});
    out.content->SetPivot(Vector2{0.0f, 1.0f});
    out.content->SetSizeDelta(view);
    out.scroll->content = out.content;
    GameObject* tmpl = GameObject::Create("Cell");
    RectTransform* cellRect = RectTransform::GetOrAdd(tmpl);
    cellRect->SetAnchorMin(Vector2{0.0f, 1.0f});
    cellRect->SetAnchorMax(Vector2{0.0f, 1.0f});
    cellRect->SetSizeDelta(cell);
    tmpl->GetTransform()->SetParent(inside->GetTransform(), false);
    return control;
}

// A vertical view 400 x 800 of 5,000 cells 100 x 80, four a line, shown from the start.
struct CircularBenchRig {
    engine::Player player;
    ScrollBenchView v;
    UICircularScrollView* view = nullptr;

    CircularBenchRig() {
        view = ScrollBenchControl<UICircularScrollView>(Vector2{400.0f, 800.0f}, Vector2{100.0f, 80.0f}, v);
        view->m_Direction = UICircularScrollView::e_Direction::Vertical;
        // 5,000 cells at four a line make 1,250 lines, 100,000 units at 80 each, with ten lines
        // filling the 800 of the view.
        view->m_Row = 4;
        // The fill callback is empty, so the time is the control's own.
        view->Init([](GameObject*, int) {});
        view->ShowList(5000, false);
    }
};

void BM_CircularScrollUpdate5000(benchmark::State& state) {
    CircularBenchRig rig;
    ScrollBenchView& v = rig.v;
    float y = 0.0f;
    for (auto _ : state) {
        // y visits 0 to 90000 in steps of 80, then starts over. The end stays short of the 100,000
        // of the lines, so the view remains full. The jump back to 0 swaps all shown lines, but
        // occurs once in 1,126 steps.
        y = y >= 90000.0f ? 0.0f : y + 80.0f;  // one line in, one line out
        v.content->SetAnchoredPosition(Vector2{0.0f, y});
        // Raised by hand because no frame runs to report the move.
        v.scroll->onValueChanged.Invoke(Vector2{});
    }
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_CircularScrollUpdate5000);

void BM_CircularVisibilityOnly5000(benchmark::State& state) {
    CircularBenchRig rig;
    ScrollBenchView& v = rig.v;
    const auto& table = rig.view->CellInfos();
    float y = 0.0f;
    for (auto _ : state) {
        y = y >= 90000.0f ? 0.0f : y + 80.0f;
        v.content->SetAnchoredPosition(Vector2{0.0f, y});
        int inView = 0;
        for (const auto& info : table) {
            // The position is read again for each cell on purpose of the comparison: it is part of
            // the work counted per cell.
            const float p = v.content->AnchoredPosition().y;
            const float a = p + info.pos.y;
            const float planeHeight = 800.0f;
            // a is the cell's offset from the top of the view. Above 80, one cell height, it has
            // left at the top; below -800 it is under the bottom edge. A cell with pos.y 0 still
            // counts at y = 80 and drops out at y = 160. Both limits are inclusive.
            if (!(a > 80.0f || a < -planeHeight)) ++inView;
        }
        benchmark::DoNotOptimize(inView);
    }
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_CircularVisibilityOnly5000);

// The flag selects the timed pass and also sets isScale, so the selection run is configured
// without scaling.
template <bool kScale>
void ZoomPass(benchmark::State& state) {
    engine::Player player;
    ScrollBenchView v;
    auto* zoom = ScrollBenchControl<ZoomScrollView>(Vector2{600.0f, 300.0f}, Vector2{200.0f, 100.0f}, v);
    v.scroll->vertical = false;
    zoom->isScale = kScale;
    zoom->InitList(50, nullptr, nullptr, 0, false);
    float x = 0.0f;
    for (auto _ : state) {
        // 50 cells of 200 span 10,000, and x runs down to -10027 before it returns to 0. As 200 is
        // no multiple of 37, cells stop at varying offsets from the view instead of the same few.
        x = x <= -10000.0f ? 0.0f : x - 37.0f;
        v.content->SetAnchoredPosition(Vector2{x, 0.0f});
        if (kScale)
            zoom->ScalePass();
        else
            zoom->SelectionPass();
    }
    state.SetItemsProcessed(state.iterations() * 50);
}

void BM_ZoomScalePass50(benchmark::State& state) {
    ZoomPass<true>(state);
}
BENCHMARK(BM_ZoomScalePass50);

void BM_ZoomSelectionPass50(benchmark::State& state) {
    ZoomPass<false>(state);
}
BENCHMARK(BM_ZoomSelectionPass50);

}  // namespace

BENCHMARK_MAIN();
