/*
 * Connects the layout list and the grid to script functions, so that a screen's scripts supply the
 * entry count, the template, the table of each item view and its update. The no-argument Init
 * installs callbacks that forward to a LuaListFunctions member, and the four-argument Init fills
 * that member; both must have run before the list is shown. From then on a request goes from the
 * base list through a callback to the script. The last count the script gave stays in oldCount,
 * which OnShow and IsEnd read instead of asking again.
 */
#include "ui/controls/lists/lua_quix_list_view.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "script/lua/lua_stack.h"

// ---- the item ----

void LuaListItem::SetTable(lua::LuaRef table) {
    RW_PATCH(LuaListItem, SetTable, table);
    m_table = std::move(table);
}

// ---- the script functions ----

void LuaListFunctions::Set(lua::LuaRef count, lua::LuaRef object, lua::LuaRef templateFn,
                           lua::LuaRef update) {
    m_count = std::move(count);
    m_object = std::move(object);
    m_template = std::move(templateFn);
    m_update = std::move(update);
}

// oldCount changes only once the script has answered, so a missing function throws and leaves the
// previous count in place.
std::int32_t LuaListFunctions::Count() {
    if (!m_count.IsFunction()) throw QuixListViewError("script list: no count function");
    oldCount = m_count.Call<std::int32_t>();
    return oldCount;
}

engine::GameObject* LuaListFunctions::Template(std::int32_t index) const {
    if (!m_template.IsFunction()) throw QuixListViewError("script list: no template function");
    return m_template.Call<engine::GameObject*>(index);
}

void LuaListFunctions::Update(QuixListViewItem* item, std::int32_t index) const {
    // The cast also yields null for a null item, so a missing view and a view with another
    // component both end in the error below.
    auto* luaItem = dynamic_cast<LuaListItem*>(item);
    if (!luaItem) throw QuixListViewError("script list: the item view's component is not a LuaListItem");
    // A nil table marks a view that has no script table yet. The object function's result is kept
    // on the view, so a view reused for another entry goes straight to the update function.
    if (luaItem->table().IsNil()) {
        if (!m_object.IsFunction()) throw QuixListViewError("script list: no object function");
        luaItem->SetTable(m_object.Call<lua::LuaRef>(luaItem->GetGameObject()));
    }
    if (!m_update.IsFunction()) throw QuixListViewError("script list: no update function");
    m_update.Call(luaItem->table(), index);
}

// The callbacks capture this object by address and read the function references when they run. It
// must therefore stay in place for as long as the list can call them, while Set may come later or
// replace the functions without a new Install.
void LuaListFunctions::Install(QuixListViewBase& list) {
    list.onItemCount =
        QuixListViewBase::ItemCountFunc::FromCallable([this](QuixListViewBase*) { return Count(); });
    list.onGetTemplate = QuixListViewBase::GetTemplateFunc::FromCallable(
        [this](std::int32_t index) { return Template(index); });
    list.onUpdateItem = QuixListViewBase::UpdateItemAction::FromCallable(
        [this](QuixListViewItem* item, std::int32_t index) { Update(item, index); });
}

// ---- the layout-based list ----

void LuaQuixListView::Init() {
    RW_PATCH_OVERLOAD(LuaQuixListView, Init, 0);
    QuixListViewLayout::Init();
    m_functions.Install(*this);
}

void LuaQuixListView::Init(lua::LuaRef count, lua::LuaRef object, lua::LuaRef templateFn,
                           lua::LuaRef update) {
    RW_PATCH_OVERLOAD(LuaQuixListView, Init, 1, count, object, templateFn, update);
    m_functions.Set(std::move(count), std::move(object), std::move(templateFn), std::move(update));
}

void LuaQuixListView::OnShow(bool isClear) {
    RW_PATCH(LuaQuixListView, OnShow, isClear);
    Show(isClear);
    if (m_functions.oldCount > 0) UpdateItems();
}

// Runs this class's Clear before the base list shows again, and unlike OnShow requests no update
// of the item views afterwards.
void LuaQuixListView::ClearShow() {
    RW_PATCH(LuaQuixListView, ClearShow);
    Clear();
    QuixListViewLayout::Show(false);
}

void LuaQuixListView::Clear() {
    RW_PATCH(LuaQuixListView, Clear);
    QuixListViewLayout::Clear();
    m_RefreshLimit = 0;
    m_waitRemoveOffset = 0.0f;
    m_waitAddItemCount = 0;
    if (IsClearScrollViewContent) {
        ClearUnUseItems();
        if (engine::RectTransform* holder = content()) {
            // The children are gathered before the first one is destroyed, so the walk by child
            // index cannot be upset by a child leaving the content.
            std::vector<engine::GameObject*> children;
            engine::Transform* t = holder->GetTransform();
            for (int i = 0, n = t->ChildCount(); i < n; ++i)
                children.push_back(t->GetChild(i)->GetGameObject());
            for (engine::GameObject* child : children)
                engine::Destroy(child);
        }
    }
    // A false flag spares the content objects for one Clear only; a caller has to set it to false
    // again before each Clear that should keep them.
    IsClearScrollViewContent = true;
    allItemsV2.clear();
    StopViewMove();
}

void LuaQuixListView::AddList() {
    RW_PATCH(LuaQuixListView, AddList);
    if (QuixScrollRect* view = scrollView.Get()) view->StopMovement();
    // The old count is saved before the script is asked, because the difference is the shift for
    // the shown views: going from 20 to 25 entries moves the view at index 3 to index 8.
    const std::int32_t old = m_dataCount;
    m_dataCount = m_functions.Count();
    const std::int32_t added = m_dataCount - old;
    // Walking a copy keeps the iteration valid if showItems changes during a RefreshItem call.
    const std::vector<engine::Ref<QuixListViewItem>> shown = showItems;
    for (const engine::Ref<QuixListViewItem>& ref : shown)
        if (QuixListViewItem* item = ref.Get()) RefreshItem(item, item->Index() + added);
    m_RefreshLimit = 0;
    m_moveTargetIndex = -1;
}

std::int32_t LuaQuixListView::GetBottomIdx() {
    RW_PATCH(LuaQuixListView, GetBottomIdx);
    if (showItems.empty()) throw std::out_of_range("LuaQuixListView.GetBottomIdx: no item view is shown");
    QuixListViewItem* last = ShownAt(showItems.size() - 1);
    if (!last) throw std::out_of_range("LuaQuixListView.GetBottomIdx: the last item view is gone");
    return last->Index();
}

// Compares with the count the script last gave: with 10 entries the end is reached when the last
// view holds index 9. No view, or a last view that is gone, counts as the end, whereas
// GetBottomIdx throws in both cases.
bool LuaQuixListView::IsEnd() {
    RW_PATCH(LuaQuixListView, IsEnd);
    if (showItems.empty()) return true;
    QuixListViewItem* last = ShownAt(showItems.size() - 1);
    if (!last) return true;
    return m_functions.oldCount == last->Index() + 1;
}

bool LuaQuixListView::IsTop() {
    RW_PATCH(LuaQuixListView, IsTop);
    QuixListViewItem* first = ShownAt(0);
    return first && first->Index() == 0;
}

void LuaQuixListView::SetShowItemHVByIdx(std::int32_t idx) {
    RW_PATCH(LuaQuixListView, SetShowItemHVByIdx, idx);
    QuixListViewItem* found = nullptr;
    for (const engine::Ref<QuixListViewItem>& ref : showItems)
        if (ref && ref->Index() == idx) found = ref.Get();
    // Only an entry that has a view at this moment can be measured; otherwise the recorded sizes
    // stay as they are.
    if (!found) return;
    const engine::RectTransform* rect = found->RectTrans();
    if (!rect) return;
    const engine::Rect r = rect->GetRect();
    // Height goes first: a view 300 wide and 80 high is stored as {80, 300}.
    allItemsV2[idx] = AlldragAxis{r.height, r.width};
}

void LuaQuixListView::SetElasSticity(float v) {
    RW_PATCH(LuaQuixListView, SetElasSticity, v);
    // The scroll rect is looked up on the list's own object and cached; while none is found the
    // call changes nothing, and the next call looks again.
    if (!m_elasticScroll) m_elasticScroll = GetComponent<QuixScrollRect>();
    if (QuixScrollRect* view = m_elasticScroll.Get()) view->elasticity = v;
}

void LuaQuixListView::SetLuaRectValueChanged(ValueChangedAction onValueChanged) {
    RW_PATCH(LuaQuixListView, SetLuaRectValueChanged, onValueChanged);
    m_OnValueChanged = std::move(onValueChanged);
}

void LuaQuixListView::OnScrollValueChanged(engine::Vector2 value) {
    RW_PATCH(LuaQuixListView, OnScrollValueChanged, value);
    // The base reacts first, so the listener gets the position read after the layout has handled
    // the scroll. The raw value is passed on only when the scroll rect is gone.
    QuixListViewLayout::OnScrollValueChanged(value);
    if (m_OnValueChanged) {
        const QuixScrollRect* view = scrollView.Get();
        m_OnValueChanged(view ? view->normalizedPosition() : value);
    }
}

// ---- the grid ----

void LuaQuixMultipleListView::Init() {
    RW_PATCH_OVERLOAD(LuaQuixMultipleListView, Init, 0);
    QuixMultipleListView::Init();
    m_functions.Install(*this);
}

void LuaQuixMultipleListView::Init(lua::LuaRef count, lua::LuaRef object, lua::LuaRef templateFn,
                                   lua::LuaRef update) {
    RW_PATCH_OVERLOAD(LuaQuixMultipleListView, Init, 1, count, object, templateFn, update);
    m_functions.Set(std::move(count), std::move(object), std::move(templateFn), std::move(update));
}

void LuaQuixMultipleListView::OnShow(bool isClear) {
    RW_PATCH(LuaQuixMultipleListView, OnShow, isClear);
    Show(isClear);
    if (m_functions.oldCount > 0) UpdateItems();
}

void LuaQuixMultipleListView::ClearShow() {
    RW_PATCH(LuaQuixMultipleListView, ClearShow);
    Clear();
    QuixMultipleListView::Show(false);
}

// Makes the same comparison as the list's version, so 12 entries end at index 11, but a caller
// must know that a view is shown: an empty grid throws where the list answers true.
bool LuaQuixMultipleListView::IsEnd() {
    RW_PATCH(LuaQuixMultipleListView, IsEnd);
    if (showItems.empty()) throw std::out_of_range("LuaQuixMultipleListView.IsEnd: no item view is shown");
    QuixListViewItem* last = ShownAt(showItems.size() - 1);
    if (!last) throw std::out_of_range("LuaQuixMultipleListView.IsEnd: the last item view is gone");
    return m_functions.oldCount == last->Index() + 1;
}
