/*
 * Keeps item views only for the entries a list shows and recycles the others. A concrete list
 * decides in its RefreshContent which indexes to show and calls CreateItem and ReleaseItem for
 * them. CreateItem takes a view from the template's pool in unUseItems or clones one, puts it into
 * showItems and has onUpdateItem fill it; ReleaseItem takes the way back. The ascending index
 * order of showItems carries both the lookup and the sibling order. Scroll reports enter through
 * OnValueChanged and lead to RefreshContent again.
 */
#include "ui/controls/lists/quix_list_view_base.h"

#include <utility>

#include "foundation/patch/patch_hook.h"
#include "platform/core/transform.h"
#include "platform/tween/shortcuts.h"
#include "util/p.h"

void QuixListViewBase::Awake() {
    RW_PATCH(QuixListViewBase, Awake);
    Init();
}

void QuixListViewBase::Init() {
    RW_PATCH(QuixListViewBase, Init);
    isInit = true;
}

engine::RectTransform* QuixListViewBase::RectTrans() {
    RW_PATCH(QuixListViewBase, RectTrans);
    // Looked up on first use, and again whenever the reference is empty.
    if (!rectTrans) rectTrans = GetComponent<engine::RectTransform>();
    return rectTrans.Get();
}

QuixListViewItem* QuixListViewReuseBase::ShownAt(std::size_t position) const {
    return position < showItems.size() ? showItems[position].Get() : nullptr;
}

std::size_t QuixListViewReuseBase::UnusedCount(QuixListViewItem* templateItem) const {
    // Uses find, so asking about an unknown template adds no empty pool.
    const auto it = unUseItems.find(templateItem);
    return it == unUseItems.end() ? 0 : it->second.size();
}

QuixListViewItem* QuixListViewReuseBase::CreateItem(std::int32_t dataIndex, bool& isNew, bool& isClone,
                                                    bool isActive) {
    RW_PATCH(QuixListViewReuseBase, CreateItem, dataIndex, isNew, isClone, isActive);
    std::int32_t position = 0;
    // An entry that already has a view is returned as it is, without a refill or OnShowItem.
    // Otherwise the lookup leaves in position the place where the index belongs in showItems.
    if (QuixListViewItem* shown = GetUsingItem(dataIndex, position)) {
        isNew = false;
        isClone = false;
        return shown;
    }
    isNew = true;
    QuixListViewItem* item = CreateItemFromTemplate(dataIndex, isClone);
    // The view is listed before it is filled, so if onUpdateItem throws, it stays shown.
    showItems.insert(showItems.begin() + position, engine::Ref<QuixListViewItem>(item));
    item->GetGameObject()->SetActive(isActive);
    // The position in showItems can serve as sibling index because ReleaseItem sends released
    // views behind the shown ones.
    item->GetTransform()->SetSiblingIndex(position);
    RefreshItem(item, dataIndex);
    OnShowItem(item);
    return item;
}

QuixListViewItem* QuixListViewReuseBase::GetTemplate(std::int32_t dataIndex) {
    RW_PATCH(QuixListViewReuseBase, GetTemplate, dataIndex);
    if (!onGetTemplate) {
        P::LogError("CreateReuseItem onGetTemplate == null");
        return nullptr;
    }
    engine::GameObject* templateObject = onGetTemplate(dataIndex);
    if (!templateObject) return nullptr;
    // The template is switched off at each request, so its clone starts inactive and shows only
    // when CreateItem activates it.
    templateObject->SetActive(false);
    QuixListViewItem* templateItem = templateObject->GetComponent<QuixListViewItem>();
    if (!templateItem) templateItem = templateObject->AddComponent<QuixListViewItem>();
    return templateItem;
}

QuixListViewItem* QuixListViewReuseBase::CreateItemFromTemplate(std::int32_t dataIndex, bool& isClone) {
    RW_PATCH(QuixListViewReuseBase, CreateItemFromTemplate, dataIndex, isClone);
    QuixListViewItem* templateItem = GetTemplate(dataIndex);
    if (!templateItem) throw QuixListViewError("CreateReuseItem onGetTemplate == null");
    // A template met for the first time gets an empty pool here and falls through to the clone
    // below.
    std::vector<engine::Ref<QuixListViewItem>>& pool = unUseItems[templateItem];
    while (!pool.empty()) {
        QuixListViewItem* pooled = pool.back().Get();
        pool.pop_back();
        if (!pooled) continue;  // destroyed by its users meanwhile
        isClone = false;
        return pooled;
    }
    isClone = true;
    auto* item = QuixListViewItem::CloneFormObject<QuixListViewItem>(templateItem);
    item->listView = this;
    engine::RectTransform* itemRect = item->RectTrans();
    if (!itemRect) itemRect = engine::RectTransform::GetOrAdd(item->GetGameObject());
    // With pivot and anchors at the top left corner, the anchored position is the offset between
    // the top left corners of content and view, y being negative downwards. Pooled views were set
    // up like this when cloned.
    itemRect->SetPivot(engine::Vector2{0.0f, 1.0f});
    itemRect->SetAnchorMin(engine::Vector2{0.0f, 1.0f});
    itemRect->SetAnchorMax(engine::Vector2{0.0f, 1.0f});
    if (engine::RectTransform* holder = content())
        item->GetTransform()->SetParent(holder->GetTransform(), false);
    return item;
}

// Stops at the first larger index, which is right only while showItems ascends. Without a match,
// listIndex is the insertion place: with 3, 4 and 6 shown, asking for 5 gives null and 2, asking
// for 7 gives null and 3. Destroyed views are skipped.
QuixListViewItem* QuixListViewReuseBase::GetUsingItem(std::int32_t dataIndex, std::int32_t& listIndex) {
    RW_PATCH(QuixListViewReuseBase, GetUsingItem, dataIndex, listIndex);
    for (std::size_t i = 0; i < showItems.size(); ++i) {
        QuixListViewItem* item = showItems[i].Get();
        if (!item) continue;
        if (item->Index() == dataIndex) {
            listIndex = static_cast<std::int32_t>(i);
            return item;
        }
        if (item->Index() > dataIndex) {
            listIndex = static_cast<std::int32_t>(i);
            return nullptr;
        }
    }
    listIndex = static_cast<std::int32_t>(showItems.size());
    return nullptr;
}

void QuixListViewReuseBase::ReleaseItem(std::int32_t listIndex) {
    RW_PATCH(QuixListViewReuseBase, ReleaseItem, listIndex);
    if (listIndex < 0 || static_cast<std::size_t>(listIndex) >= showItems.size()) return;
    QuixListViewItem* item = showItems[listIndex].Get();
    // Taken out of showItems first, so the handlers run by OnRemove and OnHideItem no longer find
    // the view there. A destroyed view is only dropped from the list and never reaches a pool.
    showItems.erase(showItems.begin() + listIndex);
    if (!item) return;
    unUseItems[item->TemplateObj()].emplace_back(item);
    item->GetGameObject()->SetActive(false);
    item->GetTransform()->SetAsLastSibling();
    item->OnRemove();
    OnHideItem(item);
}

void QuixListViewReuseBase::ClearUnUseItems() {
    RW_PATCH(QuixListViewReuseBase, ClearUnUseItems);
    unUseItems.clear();
}

void QuixListViewReuseBase::Clear() {
    RW_PATCH(QuixListViewReuseBase, Clear);
    showItems.clear();
    unUseItems.clear();
}

// SelectedIndex changes before the events go out, so a handler asking IsSelected gets the new
// state. Only shown entries hear of the change. An index of -1 matches no entry, so it just
// deselects the old one. Selecting the same index again raises false and then true.
void QuixListViewReuseBase::SelectAtIndex(std::int32_t index) {
    RW_PATCH(QuixListViewReuseBase, SelectAtIndex, index);
    const std::int32_t old = SelectedIndex;
    SelectedIndex = index;
    std::int32_t position = 0;
    if (QuixListViewItem* before = GetUsingItem(old, position)) before->SetSelected(false);
    if (QuixListViewItem* now = GetUsingItem(index, position)) now->SetSelected(true);
    RefreshContent();
}

void QuixListViewReuseBase::UpdateItems() {
    RW_PATCH(QuixListViewReuseBase, UpdateItems);
    // A copy: an update callback may change the list.
    const std::vector<engine::Ref<QuixListViewItem>> shown = showItems;
    for (const engine::Ref<QuixListViewItem>& ref : shown)
        if (QuixListViewItem* item = ref.Get()) RefreshItem(item, item->Index());
}

void QuixListViewReuseBase::UpdateItem(std::int32_t index) {
    RW_PATCH(QuixListViewReuseBase, UpdateItem, index);
    const std::vector<engine::Ref<QuixListViewItem>> shown = showItems;
    for (const engine::Ref<QuixListViewItem>& ref : shown)
        if (QuixListViewItem* item = ref.Get(); item && item->Index() == index) RefreshItem(item, index);
}

void QuixListViewReuseBase::RefreshItem(QuixListViewItem* item, std::int32_t index) {
    RW_PATCH(QuixListViewReuseBase, RefreshItem, item, index);
    // The index is set first because onUpdateItem may ask the item for Index or IsSelected.
    item->SetIndex(index);
    if (!onUpdateItem) throw QuixListViewError("QuixListView onUpdateItem == null");
    onUpdateItem(item, index);
}

void QuixListViewReuseBase::OnValueChanged(engine::Vector2 value) {
    RW_PATCH(QuixListViewReuseBase, OnValueChanged, value);
    RefreshContent();
    OnScrollValueChanged(value);
}

void QuixListViewReuseBase::OnScrollValueChanged(engine::Vector2 value) {
    RW_PATCH(QuixListViewReuseBase, OnScrollValueChanged, value);
}

float QuixListViewReuseBase::GetAllItemVal(std::int32_t dragAxis, std::int32_t startIdx) const {
    RW_PATCH(QuixListViewReuseBase, GetAllItemVal, dragAxis, startIdx);
    float sum = 0.0f;
    // Starts at the first recorded index not below startIdx: with records for 0, 1 and 3, a
    // startIdx of 2 adds only entry 3.
    for (auto it = allItemsV2.lower_bound(startIdx); it != allItemsV2.end(); ++it)
        sum += dragAxis == 1 ? it->second.vertical : it->second.horizontal;
    return sum;
}

void QuixListViewReuseBase::MoveContentTo(int axis, float percent, bool animate,
                                          std::shared_ptr<engine::Tween>& tweener) {
    // A running tween is killed even if the checks below then end the call; otherwise it would go
    // on pulling the content elsewhere.
    if (tweener) {
        tweener->Kill(false);
        tweener.reset();
    }
    if (percent <= 0.0f) percent = 0.000001f;
    if (percent >= 1.0f) percent = 0.99999f;
    engine::RectTransform* holder = content();
    engine::RectTransform* own = RectTrans();
    if (!holder || !own) return;
    engine::Vector2 target{};
    if (axis == 1) {
        const float L = holder->SizeDelta().y - own->SizeDelta().y;
        // percent runs from 0 at the top to 1 at the bottom. A content of 1000 in a list of 400
        // gives L = 600, so 0.5 leads to y = 299. Near 0, or when the content is shorter than the
        // list, the result is not positive and becomes 0.01.
        float y = percent * L - 1.0f;
        if (y <= 0.0f) y = 0.01f;
        target = engine::Vector2{holder->AnchoredPosition().x, y};
    } else if (axis == 0) {
        const float L = holder->SizeDelta().x - own->SizeDelta().x;
        const float v = percent * L - 1.0f;
        // The content moves left to show later entries, so the same 299 becomes x = -299.
        target = engine::Vector2{v < 0.0f ? 0.01f : -v, holder->AnchoredPosition().y};
    } else {
        return;
    }
    if (animate)
        tweener = engine::DOAnchorPos(holder, target, 0.5f);
    else
        holder->SetAnchoredPosition(target);
    // Reported at once in both cases; with a tween this does not wait for the content to arrive.
    OnValueChanged(axis == 1 ? engine::Vector2{0.0f, percent} : engine::Vector2{percent, 0.0f});
}

// The raw coordinate, which for axis 0 falls as the list scrolls towards its end.
float QuixListViewReuseBase::ContentPosition(int axis) {
    engine::RectTransform* holder = content();
    if (!holder) return 0.0f;
    if (axis == 1) return holder->AnchoredPosition().y;
    if (axis == 0) return holder->AnchoredPosition().x;
    return 0.0f;
}
