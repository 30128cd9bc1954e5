/*
 * Gives each item view its index, its events and its way to the selection. The selection itself is
 * kept by the owning list: SetIsSelected asks the list to change it, and the list answers through
 * SetSelected, which only raises the event.
 */
#include "ui/controls/lists/quix_list_view_item.h"

#include "foundation/patch/patch_hook.h"
#include "ui/controls/lists/quix_list_view_base.h"

void QuixListViewItem::Awake() {
    RW_PATCH(QuixListViewItem, Awake);
    rect = GetComponent<engine::RectTransform>();
}

void QuixListViewItem::SetIndex(std::int32_t index) {
    RW_PATCH(QuixListViewItem, SetIndex, index);
    m_index = index;
}

bool QuixListViewItem::IsSelected() const {
    RW_PATCH(QuixListViewItem, IsSelected);
    // An item without a list, such as a template, is never selected.
    const QuixListViewBase* list = listView.Get();
    return list && list->SelectedIndex == m_index;
}

void QuixListViewItem::SetIsSelected(bool selected) {
    RW_PATCH(QuixListViewItem, SetIsSelected, selected);
    QuixListViewBase* list = listView.Get();
    if (!list) return;
    if (selected)
        list->SelectAtIndex(m_index);
    else if (list->SelectedIndex == m_index)
        list->SelectAtIndex(-1);
}

void QuixListViewItem::SetSelected(bool isSelected) {
    RW_PATCH(QuixListViewItem, SetSelected, isSelected);
    if (OnSelectedEvent) OnSelectedEvent(isSelected);
}

void QuixListViewItem::OnAdd() {
    RW_PATCH(QuixListViewItem, OnAdd);
    if (OnAddEvent) OnAddEvent();
}

void QuixListViewItem::OnRemove() {
    RW_PATCH(QuixListViewItem, OnRemove);
    if (OnRemoveEvent) OnRemoveEvent();
}

engine::RectTransform* QuixListViewItem::RectTrans() {
    RW_PATCH(QuixListViewItem, RectTrans);
    // CreateItemFromTemplate asks for the rectangle right after cloning, when Awake may not have
    // filled it yet.
    if (!rect) rect = GetComponent<engine::RectTransform>();
    return rect.Get();
}
