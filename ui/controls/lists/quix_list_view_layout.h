#pragma once
// The layout-group list: a reusing list whose item views the layout group on the scroll view's
// content places, so they may have any size. A pass trims item views far outside the view (more
// than PostponeCreateOffset plus spacing) and adds at most one entry before the first and one after
// the last shown entry (within AdvanceCreateOffset of the view); a refresh repeats passes up to a
// limit. Entries added or removed before the visible ones move the content by their extent once
// the content has been laid out again, so the visible item views stay where they are. It can also
// travel to an index, a view length a frame at most.
//
// Axis conventions (m_dragAxis 1 vertical, 0 horizontal): the scroll offset pos is the content's
// anchored y or minus its anchored x; an item's axis position q is its anchored y or minus its
// anchored x; V and C are the sizes of the view and the content along the axis; g is the layout
// group's spacing along it.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/base/delegate.h"
#include "platform/base/event.h"
#include "platform/math/rect_offset.h"
#include "platform/math/vector2.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/ui_behaviour.h"
#include "ui/controls/lists/quix_list_view_base.h"
#include "ui/controls/lists/quix_scroll_rect.h"

class ScriptBinder;

// On the content: the padding and spacing of its layout group, and a report of every change of
// its size.
class QuixListViewLayoutContentCtrl : public engine::UIBehaviour {
public:
    using Action = Delegate<void()>;

    QuixListViewLayoutContentCtrl() = default;
    QuixListViewLayoutContentCtrl(const QuixListViewLayoutContentCtrl& other) : engine::UIBehaviour(other) {}

    // Finds the rectangle and the layout group, and the spacing of the group's kind.
    void Awake() override;
    void Start() override;
    void OnRectTransformDimensionsChange() override;

    // The layout group's padding; without a layout group it fails, naming the missing group.
    engine::RectOffset padding() const;
    engine::Vector2 spacing() const { return m_Spacing; }

    Action OnContentDimensionsChangeEvent;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Vector2 m_Spacing{};
    engine::Ref<engine::LayoutGroup> layoutGroup;
};

class QuixListViewLayout : public QuixListViewReuseBase,
                           public engine::IPointerDownHandler,
                           public engine::IBeginDragHandler {
public:
    using ClickAction = Delegate<void()>;

    static constexpr float AdvanceCreateOffset = 50.0f;
    static constexpr float PostponeCreateOffset = 100.0f;
    static constexpr engine::Vector2 StartNormalizedPosition{0.0f, 1.0f};
    static constexpr engine::Vector2 EndNormalizedPosition{1.0f, 0.0f};

    QuixListViewLayout() = default;
    QuixListViewLayout(const QuixListViewLayout& other)
        : QuixListViewReuseBase(other),
          ShowRefreshLimit(other.ShowRefreshLimit),
          UpdateRefreshLimit(other.UpdateRefreshLimit),
          MainShowLast(other.MainShowLast) {}

    engine::RectTransform* content() override;
    void Init() override;
    void Show(bool isClear) override;
    void Insert(std::int32_t index) override;
    void Remove(std::int32_t index) override;
    void Clear() override;
    void SetViewIndex(std::int32_t index) override;
    void SetViewAndSelect(std::int32_t index) override;
    void RefreshContent() override;
    // One refresh with the passes still allowed.
    void RefreshContent_imp();

    // The travel, once a frame.
    void Update() override;
    // Lets go of the scroll view's reports.
    void OnDestroy() override;
    void StopViewMove();
    // 17 and 18: a press calls ClickCallBack; any drag ends a travel.
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;

    void SetClickCallBack(ClickAction clickCallBack);
    void SetStartState(bool b);
    // Releases the first shown item view while more than 10 are shown.
    void ClearTopShow();
    void MoveToStart();
    void MoveToEnd();

    std::int32_t DragAxis() const { return m_dragAxis; }
    std::int32_t MoveTargetIndex() const { return m_moveTargetIndex; }
    bool IsStartState() const { return IsStart; }

    static void BindScript(ScriptBinder& b);

    std::int32_t ShowRefreshLimit = 20;
    std::int32_t UpdateRefreshLimit = 10;
    engine::Ref<QuixScrollRect> scrollView;
    bool MainShowLast = false;
    ClickAction ClickCallBack;

protected:
    void OnShowItem(QuixListViewItem* item) override;
    void OnHideItem(QuixListViewItem* item) override;
    bool IsNormalizedPositionOutOfEnd(engine::Vector2 normalizedPosition, std::int32_t dragAxis) const;

    // The head correction, when the content reports a new size.
    void OnContentDimensionsChange();

    engine::Ref<QuixListViewLayoutContentCtrl> m_contentCtrl;
    std::int32_t m_dragAxis = 1;
    std::int32_t m_RefreshLimit = 0;
    bool IsStart = false;
    float m_waitRemoveOffset = 0.0f;
    std::int32_t m_waitAddItemCount = 0;
    std::int32_t m_moveTargetIndex = -1;

private:
    // The scroll view listeners added by Init (one more at each Init).
    std::vector<engine::ListenerId> m_scrollListeners;
    // One pass: true when an item view came or went.
    bool RefreshPass();
    float ScrollOffset() const;
    float AxisPosition(QuixListViewItem* item) const;
    float AxisSize(engine::RectTransform* rect) const;
    float ViewSize();
    float ContentSize();
    float Gap() const;
    float TopPadding() const;
    // Moves the content by m along the axis (the travel's step) and stops the glide.
    void MoveBy(float m);
    void StopTravel() { m_moveTargetIndex = -1; }
    void TravelStep();
};
