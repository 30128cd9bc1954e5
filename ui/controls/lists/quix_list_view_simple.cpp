/*
 * Two kinds of list that keep a view object for each entry instead of recycling a few while
 * scrolling. In QuixListViewSimple, Show empties the list, reads the count, and has CreateItem
 * clone the template from GetTemplate for each index before onUpdateItem fills it; selection and
 * GetAllItems later find item views by their position in mCacheItems. QuixListViewLimite keeps its
 * objects between calls, refills them by position and measures them to size its scroll view. Both
 * depend on their callbacks being set before Show.
 */
#include "ui/controls/lists/quix_list_view_simple.h"

#include <algorithm>

#include "foundation/patch/patch_hook.h"
#include "platform/core/transform.h"
#include "platform/ui/layout_utility.h"
#include "util/p.h"

engine::RectTransform* QuixListViewSimple::content() {
    RW_PATCH(QuixListViewSimple, content);
    engine::ScrollRect* view = scrollView.Get();
    return view ? view->content.Get() : nullptr;
}

// Clearing comes before the callback check, so a Show that fails for want of onItemCount leaves an
// empty list. The old item views go whichever value isClear has. A count of 0 or less builds
// nothing.
void QuixListViewSimple::Show(bool isClear) {
    RW_PATCH(QuixListViewSimple, Show, isClear);
    Clear();
    if (!onItemCount) throw QuixListViewError("QuixListViewSimple Show onItemCount == null");
    m_dataCount = onItemCount(this);
    for (std::int32_t i = 0; i < m_dataCount; ++i) {
        QuixListViewItem* item = CreateItem(i);
        if (!onUpdateItem) throw QuixListViewError("QuixListViewSimple Show onUpdateItem == null");
        onUpdateItem(item, i);
    }
}

// The template is switched off so that it does not show beside the entries; CreateItem switches
// the clones on. A template without a QuixListViewItem gets one added. Null means a missing
// callback or template, which CreateItem turns into an exception.
QuixListViewItem* QuixListViewSimple::GetTemplate(std::int32_t index) {
    RW_PATCH(QuixListViewSimple, GetTemplate, index);
    if (!onGetTemplate) {
        P::LogError("CreateReuseItem onGetTemplate == null");
        return nullptr;
    }
    engine::GameObject* templateObject = onGetTemplate(index);
    if (!templateObject) return nullptr;
    templateObject->SetActive(false);
    auto* item = templateObject->GetComponent<QuixListViewItem>();
    return item ? item : templateObject->AddComponent<QuixListViewItem>();
}

QuixListViewItem* QuixListViewSimple::CreateItem(std::int32_t index) {
    RW_PATCH(QuixListViewSimple, CreateItem, index);
    QuixListViewItem* item = nullptr;
    // Clear has emptied the cache before Show gets here, so each index misses and its item view is
    // appended. Show's ascending order is what makes cache position equal entry index, as
    // SelectAtIndex and GetAllItems expect.
    if (index >= 0 && static_cast<std::size_t>(index) < mCacheItems.size()) item = mCacheItems[index].Get();
    if (!item) {
        QuixListViewItem* templateItem = GetTemplate(index);
        if (!templateItem) throw QuixListViewError("CreateReuseItem onGetTemplate == null");
        item = QuixListViewItem::CloneFormObject<QuixListViewItem>(templateItem);
        item->listView = this;
        item->SetIndex(index);
        if (engine::RectTransform* holder = content())
            item->GetTransform()->SetParent(holder->GetTransform(), false);
        mCacheItems.emplace_back(item);
    }
    item->GetGameObject()->SetActive(true);
    return item;
}

std::vector<QuixListViewItem*> QuixListViewSimple::GetAllItems() const {
    RW_PATCH(QuixListViewSimple, GetAllItems);
    std::vector<QuixListViewItem*> out;
    // A negative count is raised to 0 before the cast, which would otherwise make it huge. The
    // cache can be shorter than the count when a callback threw during Show: with 5 entries and no
    // template for index 3, only 3 are returned.
    const std::size_t n = std::min(static_cast<std::size_t>(std::max(0, m_dataCount)), mCacheItems.size());
    for (std::size_t i = 0; i < n; ++i)
        out.push_back(mCacheItems[i].Get());
    return out;
}

void QuixListViewSimple::SelectAtIndex(std::int32_t index) {
    RW_PATCH(QuixListViewSimple, SelectAtIndex, index);
    const std::int32_t old = SelectedIndex;
    SelectedIndex = index;
    // Indices without an item view are ignored, so -1 works as "nothing selected". The old entry
    // is told before the new one, so selecting the same index again ends with it selected.
    const auto tell = [this](std::int32_t at, bool selected) {
        if (at < 0 || static_cast<std::size_t>(at) >= mCacheItems.size() || at >= m_dataCount) return;
        if (QuixListViewItem* item = mCacheItems[static_cast<std::size_t>(at)].Get())
            item->SetSelected(selected);
    };
    tell(old, false);
    tell(index, true);
}

void QuixListViewSimple::Clear() {
    RW_PATCH(QuixListViewSimple, Clear);
    m_dataCount = 0;
    for (const engine::Ref<QuixListViewItem>& item : mCacheItems)
        if (item) engine::Destroy(item->GetGameObject());
    mCacheItems.clear();
    SelectedIndex = -1;
}

void QuixListViewSimple::SetViewIndex(std::int32_t index) {
    RW_PATCH(QuixListViewSimple, SetViewIndex, index);
    if (m_dataCount <= 0) return;
    if (engine::RectTransform* holder = content())
        holder->SetAnchoredPosition(
            engine::Vector2{0.0f, static_cast<float>(index) / static_cast<float>(m_dataCount)});
}

// Beyond the patch hook this does nothing, like the other empty overrides below; changed data
// appears at the next Show.
void QuixListViewSimple::UpdateItems() {
    RW_PATCH(QuixListViewSimple, UpdateItems);
}

void QuixListViewSimple::UpdateItem(std::int32_t index) {
    RW_PATCH(QuixListViewSimple, UpdateItem, index);
}

void QuixListViewSimple::Insert(std::int32_t index) {
    RW_PATCH(QuixListViewSimple, Insert, index);
}

void QuixListViewSimple::Remove(std::int32_t index) {
    RW_PATCH(QuixListViewSimple, Remove, index);
}

void QuixListViewSimple::SetViewAndSelect(std::int32_t index) {
    RW_PATCH(QuixListViewSimple, SetViewAndSelect, index);
}

void QuixListViewSimple::RefreshItem(QuixListViewItem* item, std::int32_t index) {
    RW_PATCH(QuixListViewSimple, RefreshItem, item, index);
}

void QuixListViewLimite::Show() {
    RW_PATCH(QuixListViewLimite, Show);
    if (!onGetTemplate || !onItemCount || !onUpdateItem)
        throw QuixListViewError("QuixListViewLimite Show: a callback is not set");
    engine::GameObject* templateObject = onGetTemplate(0);
    const std::int32_t count = onItemCount(this);
    float W = 0.0f;
    float H = 0.0f;
    float VW = 0.0f;
    float VH = 0.0f;
    engine::ScrollRect* view = scrollRect.Get();
    const bool vertical = view && view->vertical;
    for (std::int32_t i = 0; i < count; ++i) {
        engine::GameObject* object = nullptr;
        if (static_cast<std::size_t>(i) < mCacheItems.size())
            object = mCacheItems[static_cast<std::size_t>(i)].Get();
        if (!object) {
            if (!templateObject) throw QuixListViewError("QuixListViewLimite Show: no template");
            // The template itself serves as entry 0, and the clones join it under its parent. On a
            // first Show they are copied after entry 0 was filled, so onUpdateItem must set
            // everything that differs between entries.
            if (i == 0) {
                object = templateObject;
            } else {
                object = engine::Instantiate(templateObject);
                object->GetTransform()->SetParent(templateObject->GetTransform()->Parent(), false);
            }
            if (static_cast<std::size_t>(i) < mCacheItems.size())
                mCacheItems[static_cast<std::size_t>(i)] = object;
            else
                mCacheItems.emplace_back(object);
        }
        onUpdateItem(object, i);
        object->SetActive(true);
        engine::RectTransform* rect = object->GetComponent<engine::RectTransform>();
        // The layout is rebuilt at once because the size read below depends on what onUpdateItem
        // has just put in.
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
        if (vertical && rect) {
            const engine::Rect r = rect->GetRect();
            W = std::max(W, r.width);
            H += r.height;
        }
        // The view's size stops growing after the first maxDisplayItemCount entries while the
        // content's goes on. With a limit of 2 and heights 30, 40 and 50, VH ends at 70 and H at
        // 120.
        if (i < maxDisplayItemCount) {
            VW = W;
            VH = H;
        }
    }
    if (view) {
        if (engine::RectTransform* holder = view->content.Get()) holder->SetSizeDelta(engine::Vector2{W, H});
        if (auto* own = view->GetComponent<engine::RectTransform>())
            own->SetSizeDelta(engine::Vector2{VW, VH});
    }
}

// The objects stay in the cache, so the next Show can refill them and switch them on again.
void QuixListViewLimite::Hidden() {
    RW_PATCH(QuixListViewLimite, Hidden);
    for (const engine::Ref<engine::GameObject>& object : mCacheItems)
        if (object) object->SetActive(false);
}
