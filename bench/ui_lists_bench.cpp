// The reusing lists: a refresh of the variable-size list of 10,000 entries scrolled near its end
// against one at its start (its walks over the size table are linear), and a layout-list pass per
// scroll report (a small scroll back and forth, the pass, the layout rebuild) against the layout
// rebuild alone.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/layout_utility.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "ui/controls/lists/pm_quix_list_view.h"
#include "ui/controls/lists/quix_list_view_layout.h"

namespace {

// Measures list refreshes with cells that cost nothing to fill. Both list kinds get their count,
// template and fill step from the same callbacks, set before they are shown. The variable-size
// list is scrolled to a share of its content height and refreshed in place. The layout list lives
// in a rig that has already settled at a scrolled position; one benchmark nudges, refreshes and
// rebuilds, the other leaves out the refresh, so the difference between them is the cost of the
// list's own pass.
constexpr std::int32_t kEntries = 10000;

engine::RectTransform* MakeContent(engine::GameObject* view) {
    engine::GameObject* inside = engine::GameObject::Create("Content");
    inside->GetTransform()->SetParent(view->GetTransform(), false);
    engine::RectTransform* content = engine::RectTransform::GetOrAdd(inside);
    // Anchors and pivot all sit at the top left, so a growing anchored y slides the content up and
    // brings later entries into view. With equal anchors the size delta is the size itself.
    content->SetAnchorMin(engine::Vector2{0.0f, 1.0f});
    content->SetAnchorMax(engine::Vector2{0.0f, 1.0f});
    content->SetPivot(engine::Vector2{0.0f, 1.0f});
    return content;
}

engine::GameObject* MakeCell(float height) {
    engine::GameObject* cell = engine::GameObject::Create("Cell");
    engine::RectTransform::GetOrAdd(cell)->SetSizeDelta(engine::Vector2{300.0f, height});
    return cell;
}

// kEntries entries of one template, filled with nothing.
void ServeEntries(QuixListViewBase& list, engine::GameObject* cell) {
    // The callbacks must be in place before Show. The template is captured as a bare pointer, so
    // the cell has to live as long as the list may ask for it.
    list.onItemCount =
        QuixListViewBase::ItemCountFunc::FromCallable([](QuixListViewBase*) { return kEntries; });
    list.onGetTemplate =
        QuixListViewBase::GetTemplateFunc::FromCallable([cell](std::int32_t) { return cell; });
    list.onUpdateItem =
        QuixListViewBase::UpdateItemAction::FromCallable([](QuixListViewItem*, std::int32_t) {});
}

void VariableListRefresh(benchmark::State& state, float scrolledShare) {
    engine::Player player;
    engine::GameObject* view = engine::GameObject::Create("List");
    // The view stays inactive until the scroll content, the spacing and the callbacks are set, so
    // the list is not activated half configured.
    view->SetActive(false);
    engine::RectTransform::GetOrAdd(view)->SetSizeDelta(engine::Vector2{300.0f, 800.0f});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->content = MakeContent(view);
    engine::GameObject* cell = MakeCell(100.0f);
    auto* list = view->AddComponent<PmQuix::QuixListView>();
    list->spacingSize = engine::Vector2{0.0f, 4.0f};
    ServeEntries(*list, cell);
    view->SetActive(true);
    list->Show(true);
    // The height is read after Show, when the list has its entries. For a height of 1,000,000 a
    // share of 0.98 puts the content at 980,000.
    const float length = scroll->content->SizeDelta().y;
    scroll->content->SetAnchoredPosition(engine::Vector2{0.0f, length * scrolledShare});
    // The first refresh after the jump replaces the cells shown at the start, so it is done
    // outside the timed loop.
    list->RefreshContent();
    for (auto _ : state) {
        list->RefreshContent();
        benchmark::DoNotOptimize(list->ShowItems().size());
    }
    state.counters["shown"] = static_cast<double>(list->ShowItems().size());
    // Tells where the shown window begins, which confirms that the scroll took effect. front()
    // needs at least one shown item.
    state.counters["first"] = static_cast<double>(list->ShowItems().front()->Index());
}

void BM_VariableListRefreshAtStart(benchmark::State& state) {
    VariableListRefresh(state, 0.0f);
}
BENCHMARK(BM_VariableListRefreshAtStart)->Unit(benchmark::kMicrosecond);

void BM_VariableListRefreshNearEnd(benchmark::State& state) {
    VariableListRefresh(state, 0.98f);
}
BENCHMARK(BM_VariableListRefreshNearEnd)->Unit(benchmark::kMicrosecond);

struct LayoutListRig {
    engine::Player player;
    engine::RectTransform* content = nullptr;
    QuixListViewLayout* list = nullptr;

    LayoutListRig() {
        engine::GameObject* view = engine::GameObject::Create("Layout");
        engine::RectTransform::GetOrAdd(view)->SetSizeDelta(engine::Vector2{300.0f, 800.0f});
        auto* scroll = view->AddComponent<QuixScrollRect>();
        scroll->horizontal = false;
        content = MakeContent(view);
        auto* group = content->GetGameObject()->AddComponent<engine::VerticalLayoutGroup>();
        group->spacing = 4.0f;
        // The group leaves heights alone, so cells keep the 100 of their template, and the fitter
        // then sizes the content to the group's preferred height.
        group->childControlHeight = false;
        group->childForceExpandHeight = false;
        content->GetGameObject()->AddComponent<engine::ContentSizeFitter>()->verticalFit =
            engine::ContentSizeFitter::FitMode::PreferredSize;
        scroll->content = content;
        engine::GameObject* cell = MakeCell(100.0f);
        list = view->AddComponent<QuixListViewLayout>();
        ServeEntries(*list, cell);
        list->Show(true);
        // Frames run after Show and again after the jump to 5000, so neither start-up nor the jump
        // is timed.
        player.RunFrames(5);
        content->SetAnchoredPosition(engine::Vector2{0.0f, 5000.0f});
        player.RunFrames(20);
    }
    // Adds to the present position instead of setting a fixed one, so a shift the list or the
    // layout made since the last step is kept.
    void Nudge(float dy) {
        const engine::Vector2 at = content->AnchoredPosition();
        content->SetAnchoredPosition(engine::Vector2{at.x, at.y + dy});
    }
};

void BM_LayoutListPassPerScrollReport(benchmark::State& state) {
    LayoutListRig rig;
    float dy = 30.0f;
    for (auto _ : state) {
        rig.Nudge(dy);
        // Steps alternate between +30 and -30, so the nudges cancel in pairs and the content does
        // not drift however many iterations run.
        dy = -dy;
        rig.list->RefreshContent();
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rig.content);
    }
    state.counters["shown"] = static_cast<double>(rig.list->ShowItems().size());
}
BENCHMARK(BM_LayoutListPassPerScrollReport)->Unit(benchmark::kMicrosecond);

void BM_LayoutRebuildAlone(benchmark::State& state) {
    LayoutListRig rig;
    float dy = 30.0f;
    for (auto _ : state) {
        rig.Nudge(dy);
        dy = -dy;
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rig.content);
    }
    // The same counter as in the pass benchmark; the two times compare well when both rigs show
    // the same number of cells.
    state.counters["shown"] = static_cast<double>(rig.list->ShowItems().size());
}
BENCHMARK(BM_LayoutRebuildAlone)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
