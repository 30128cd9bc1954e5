#pragma once
// The recycling loop scroll list: a scroll view that keeps cell objects only for the items in view.
// An object source hands out a cell object for an item index and takes back the cells that leave
// the view; a data source fills a cell for its index. Cells sit one after another along the list's
// axis (vertical unless only horizontal is set), separated by spacing; the content is sized to the
// whole list. The plain form measures its first cell and gives every item that size; the vertical
// multi-template form remembers each item's own height once its cell was measured (items not
// measured yet count as the first measured one). A cell's size is its layout's preferred size
// (LayoutElement and friends) when one is asked for, else its rectangle's.

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/core/ref.h"
#include "platform/ui/scroll_rect.h"

namespace engine {

class GameObject;
class Transform;

class LoopScrollPrefabSource {
public:
    virtual ~LoopScrollPrefabSource() = default;
    // An active cell object for item index (the list parents it under its content).
    virtual GameObject* GetObject(int index) = 0;
    // Takes back a cell that left the view.
    virtual void ReturnObject(Transform* trans) = 0;
};

class LoopScrollDataSource {
public:
    virtual ~LoopScrollDataSource() = default;
    virtual void ProvideData(Transform* transform, int idx) = 0;
};

class LoopScrollRect : public ScrollRect {
public:
    LoopScrollRect() = default;

    // The sources live on a component (usually of this object): the list calls them only while
    // that component exists. Null sources detach.
    void SetSources(Component* owner, LoopScrollPrefabSource* prefabSource, LoopScrollDataSource* dataSource);

    int totalCount = 0;
    // Gap between two cells along the axis.
    float spacing = 0.0f;

    // Gives back every cell and fills the view again: from startItem at the view's start (clamped
    // so the list's end does not leave the view's end empty when it is long enough) ...
    void RefillCells(int startItem = 0);
    // ... or so that the last item ends the view (the list's start when it is shorter).
    void RefillCellsFromEnd();
    // Fills every held cell again for its index.
    void RefreshCells();
    // Gives back every cell; the count becomes 0.
    void ClearCells();
    // Moves the view so item index (clamped to the list) starts it, over time seconds of unscaled
    // time (at once for time <= 0); a drag stops the move. Nothing for a negative index or an
    // empty list.
    void ScrollToCell(int index, float time);

    // The held cells' item range [first, last]; first > last when none is held.
    int ItemTypeStart() const { return m_itemStart; }
    int ItemTypeEnd() const { return m_itemStart + static_cast<int>(m_cells.size()) - 1; }
    // The held cell of an item in view; null otherwise.
    Transform* CellAt(int index) const;
    // Where item index starts along the axis, from the content's start (sizes known so far).
    virtual float ItemOffset(int index) const;
    // How far the content is scrolled from its start along the axis.
    float ScrollOffset() const;

    void LateUpdate() override;
    void OnBeginDrag(PointerEventData& eventData) override;

protected:
    // The size an item counts with; the plain form gives every item the first measured size.
    virtual float ItemSize(int index) const;
    // True when the size changes what the list knew.
    virtual bool NoteItemSize(int index, float size);
    virtual void ForgetItemSizes();
    // The item under an offset from the content's start (clamped to the list).
    virtual int ItemAtOffset(float offset) const;
    int Axis() const { return vertical || !horizontal ? 1 : 0; }
    float m_defaultSize = -1.0f;  // the first measured cell's size; < 0 before one was measured

private:
    LoopScrollPrefabSource* PrefabSource() const;
    LoopScrollDataSource* DataSource() const;
    void ReturnAll();
    // Makes, places and gives back cells until the held range covers the view.
    void UpdateCells();
    Transform* MakeCell(int index);
    float MeasureCell(Transform* cell) const;
    void PlaceCell(Transform* cell, int index) const;
    void SizeContent();
    float ViewSize() const;
    float ContentLength() const;
    void SetScrollOffset(float offset);

    Ref<Component> m_sourceOwner;
    LoopScrollPrefabSource* m_prefabSource = nullptr;
    LoopScrollDataSource* m_dataSource = nullptr;
    std::deque<Ref<Transform>> m_cells;  // the held cells, items m_itemStart onwards
    int m_itemStart = 0;
    bool m_scrolling = false;  // a ScrollToCell move is running
    float m_scrollFrom = 0.0f;
    float m_scrollTo = 0.0f;
    float m_scrollTime = 0.0f;
    float m_scrollElapsed = 0.0f;
};

// The vertical multi-template form: items keep the height their cell was measured at.
class LoopVerticalScrollRectMulti : public LoopScrollRect {
public:
    LoopVerticalScrollRectMulti() {
        horizontal = false;
        vertical = true;
    }

    float ItemOffset(int index) const override;

protected:
    float ItemSize(int index) const override;
    bool NoteItemSize(int index, float size) override;
    void ForgetItemSizes() override;
    int ItemAtOffset(float offset) const override;

private:
    void EnsureOffsets() const;
    std::vector<float> m_sizes;             // by item index; < 0 while not measured
    mutable float m_offsetsSpacing = 0.0f;  // the spacing the offsets were built with
    mutable float m_offsetsDefault = 0.0f;  // and the first measured size
    mutable std::vector<float> m_offsets;   // starts of items 0..totalCount, rebuilt when stale
    mutable bool m_offsetsStale = true;
};

}  // namespace engine
