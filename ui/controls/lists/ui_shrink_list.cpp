/*
 * Turns a table of groups and sub-cell counts into one column of stacked cells on a scroll view,
 * and lends game objects to the cells that meet the view. Init has to come first: it measures the
 * templates and the view and hooks the scroll listener. Show rebuilds the cell records; it and
 * SetSubListOpen both end in Flatten, which stacks the cells, parks the objects of dropped ones
 * and sizes the content. Flatten and the scroll listener both run VisibilityPass, which moves
 * objects between cells and the two pools.
 */
#include "ui/controls/lists/ui_shrink_list.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/math/vector3.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

void UIShrinkList::Init(Callback callBack) {
    RW_PATCH(UIShrinkList, Init, callBack);
    m_FuncCallBackFunc = std::move(callBack);
    // A later Init swaps in the new callback and stops here, because the templates are already
    // measured and hidden and the scroll listener is in place.
    if (m_sized) return;
    m_sized = true;
    GameObjectSizes.clear();
    for (const engine::Ref<GameObject>& tmpl : GameObjectTmpls) {
        GameObject* go = tmpl.Get();
        if (!go) {
            // A zero size holds the slot of a missing template, so that a cell's type indexes
            // GameObjectSizes and GameObjectTmpls alike.
            GameObjectSizes.push_back(Vector2{});
            continue;
        }
        RectTransform* rect = RectTransform::GetOrAdd(go);
        rect->SetPivot(Vector2{0.0f, 1.0f});
        rect->SetAnchoredPosition(Vector2{0.0f, 0.0f});
        const engine::Rect r = rect->GetRect();
        GameObjectSizes.push_back(Vector2{r.width, r.height});
        go->SetActive(false);
    }
    rectTrans = GetGameObject()->GetComponent<RectTransform>();
    if (rectTrans) {
        const engine::Rect r = rectTrans->GetRect();
        fixedSize = Vector2{r.width, r.height};
    }
    m_ScrollRect = GetGameObject()->GetComponent<engine::ScrollRect>();
    if (!m_ScrollRect) return;
    m_ContentRectTrans = m_ScrollRect->content;
    if (m_ContentRectTrans) {
        m_Content = m_ContentRectTrans->GetGameObject();
        m_ContentRectTrans->SetPivot(Vector2{0.0f, 1.0f});
    }
    // This also drops listeners added before by other code, for example through
    // UIWidget::AddScrollRectListener, so those have to be added after the first Init.
    m_ScrollRect->onValueChanged.RemoveAllListeners();
    engine::Ref<UIShrinkList> self(this);
    m_ScrollRect->onValueChanged.AddListener(engine::Unowned([self](Vector2) {
        if (UIShrinkList* list = self.Get()) list->VisibilityPass();
    }));
    showingCells.clear();
}

void UIShrinkList::Show(const GroupTable& t) {
    RW_PATCH(UIShrinkList, Show, t);
    std::set<int> keys;
    for (const auto& [key, value] : t)
        keys.insert(key);
    int border = 0;
    while (keys.count(border + 1))
        ++border;
    const auto height = [this](size_t type) {
        return type < GameObjectSizes.size() ? GameObjectSizes[type].y : 0.0f;
    };
    // The old records stay alive in flatCells until Flatten, which still needs them to park their
    // objects.
    m_CellInfos.assign(static_cast<size_t>(border), nullptr);
    // With the pairs (1, 3), (2, -2), (4, 1) the border is 2: group 1 opens with three sub-cells,
    // group 2 starts closed with two, and key 4 is dropped. A key given twice keeps its last
    // value.
    for (const auto& [key, value] : t) {
        if (key < 1 || key > border) continue;
        auto group = std::make_shared<CellInfo>();
        group->type = 0;
        group->cellHeight = height(0);
        if (value != 0) {
            group->childCount = std::abs(value);
            for (int i = 0; i < group->childCount; ++i) {
                auto sub = std::make_shared<CellInfo>();
                sub->type = group->type + 1;
                sub->cellHeight = height(1);
                group->childs.push_back(std::move(sub));
            }
            group->open = value > 0;
        }
        m_CellInfos[static_cast<size_t>(key - 1)] = std::move(group);
    }
    Flatten();
}

// num counts from 0, so 0 is the group with key 1. A number out of range or a group without
// sub-cells changes no state, but the list is flattened all the same.
void UIShrinkList::SetSubListOpen(int num, bool open) {
    RW_PATCH(UIShrinkList, SetSubListOpen, num, open);
    if (num >= 0 && static_cast<size_t>(num) < m_CellInfos.size()) {
        const Cell& group = m_CellInfos[static_cast<size_t>(num)];
        if (group && group->childCount > 0) group->open = !open;
    }
    Flatten();
}

void UIShrinkList::SetContentSize(Vector2 v2) {
    RW_PATCH(UIShrinkList, SetContentSize, v2);
    if (!m_ContentRectTrans) return;
    m_ContentRectTrans->SetSizeDelta(v2);
    Vector2 at = m_ContentRectTrans->AnchoredPosition();
    // Back to the top of the list, with x kept. The next Flatten replaces the size set here.
    at.y = 0.0f;
    m_ContentRectTrans->SetAnchoredPosition(at);
}

void UIShrinkList::DisposeAll() {
    RW_PATCH(UIShrinkList, DisposeAll);
    m_FuncCallBackFunc = nullptr;
}

void UIShrinkList::OnDestroy() {
    RW_PATCH(UIShrinkList, OnDestroy);
    DisposeAll();
}

void UIShrinkList::OnDrag(engine::PointerEventData& eventData) {
    RW_PATCH(UIShrinkList, OnDrag, eventData);
}

void UIShrinkList::OnEndDrag(engine::PointerEventData& eventData) {
    RW_PATCH(UIShrinkList, OnEndDrag, eventData);
}

// With group height 100, sub-cell height 60 and spacing 10, an open group with two sub-cells sits
// at 0, its sub-cells at 110 and 180, and the next group at 250. The spacing after the last cell
// counts in the content height.
void UIShrinkList::Flatten() {
    std::vector<Cell> previous;
    previous.swap(flatCells);
    float s = 0.0f;
    int k = 0;
    const auto append = [this, &s, &k](const Cell& cell) {
        cell->index = k++;
        cell->localY = s;
        s += cell->cellHeight + m_Spacing;
        flatCells.push_back(cell);
    };
    for (const Cell& group : m_CellInfos) {
        if (!group) continue;
        append(group);
        if (!group->open) continue;
        for (const Cell& sub : group->childs)
            append(sub);
    }
    // Objects of cells that left the flat list (a closed group's sub-cells, an old structure)
    // are parked, not left on screen.
    std::set<const CellInfo*> kept;
    for (const Cell& cell : flatCells)
        kept.insert(cell.get());
    // Cells are matched by address, so after Show the whole previous list counts as gone. Parking
    // comes before VisibilityPass so that the new cells can take these objects.
    for (const Cell& cell : previous)
        if (!kept.count(cell.get()) && cell->display) DisActiveCell(cell);
    if (m_ContentRectTrans) m_ContentRectTrans->SetSizeDelta(Vector2{fixedSize.x, s});
    VisibilityPass();
}

void UIShrinkList::VisibilityPass() {
    showingCells.clear();
    const float y = m_ContentRectTrans ? m_ContentRectTrans->AnchoredPosition().y : 0.0f;
    for (const Cell& cell : flatCells) {
        // With a view height of 300 and the content at y 100, a cell at 0 of height 80 is out (80
        // - 100 < 0), while one at 400 just touches the lower edge and is shown.
        const bool out = cell->localY + cell->cellHeight - y < 0.0f || cell->localY - y > fixedSize.y;
        if (out) {
            if (cell->display) DisActiveCell(cell);
            continue;
        }
        showingCells.push_back(cell);
        ActiveCell(cell);
    }
}

void UIShrinkList::ActiveCell(const Cell& cell) {
    RW_PATCH(UIShrinkList, ActiveCell, cell);
    GameObject* go = cell->display.Get();
    if (!go) {
        auto& pool = cell->type == 0 ? GameObjectPool : SubGameObjectPool;
        // Parked entries whose object no longer exists are thrown away until a live one turns up;
        // failing that, the template is cloned.
        while (!go && !pool.empty()) {
            go = pool.back().Get();
            pool.pop_back();
        }
        if (!go) {
            if (cell->type < 0 || static_cast<size_t>(cell->type) >= GameObjectTmpls.size()) return;
            GameObject* tmpl = GameObjectTmpls[static_cast<size_t>(cell->type)].Get();
            if (!tmpl) return;
            go = engine::Object::Instantiate(tmpl);
        }
        if (m_Content) go->GetTransform()->SetParent(m_Content->GetTransform(), false);
        go->GetTransform()->SetLocalScale(engine::Vector3::One());
        cell->display = go;
        go->SetActive(true);
    }
    // A shown cell follows its flat place too.
    const engine::Vector3 place{0.0f, -cell->localY, 0.0f};
    const engine::Vector3 now = go->GetTransform()->LocalPosition();
    // Runs for cells that already had an object as well, so it writes the place only when it
    // differs.
    if (now.x != place.x || now.y != place.y || now.z != place.z) go->GetTransform()->SetLocalPosition(place);
    const std::string name = std::to_string(cell->index) + "(" + std::to_string(cell->type) + ")";
    if (go->Name() != name) go->SetName(name);
}

void UIShrinkList::DisActiveCell(const Cell& cell) {
    RW_PATCH(UIShrinkList, DisActiveCell, cell);
    GameObject* go = cell->display.Get();
    cell->display = nullptr;
    // The cell has let go of its object by now; if that object is already gone, there is nothing
    // to park.
    if (!go) return;
    (cell->type == 0 ? GameObjectPool : SubGameObjectPool).emplace_back(go);
    go->SetActive(false);
}
