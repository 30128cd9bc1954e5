#pragma once
// The grid list: equal cells (the size of entry 0's template) in rows of a fixed number of columns
// scrolling down (Vertical), or in columns of a fixed number of rows scrolling right
// (Horizontal). Only the visible rows (or columns) plus one have item views, and a pass makes at
// most FrameRefreshCount new item views: the rest follow on the next frames (or when the list is
// next enabled). The grid's measures are taken once per Show or SetViewContentSize.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/coroutine.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"
#include "platform/tween/tween.h"
#include "platform/ui/scroll_rect.h"
#include "ui/controls/lists/quix_list_view_base.h"

class ScriptBinder;

class QuixMultipleListView : public QuixListViewReuseBase {
public:
    enum class Arrangement { Horizontal = 0, Vertical = 1 };

    QuixMultipleListView() = default;
    QuixMultipleListView(const QuixMultipleListView& other)
        : QuixListViewReuseBase(other),
          IsAutoExpandViewContentSize(other.IsAutoExpandViewContentSize),
          arrangement(other.arrangement),
          spacingEdge(other.spacingEdge),
          spacingSize(other.spacingSize),
          FrameRefreshCount(other.FrameRefreshCount) {}

    engine::RectTransform* content() override;
    void Init() override;
    void Show(bool isClear) override;
    void RefreshContent() override;
    // Release a cell, then refresh; the count stays (the scripts call Show to change it).
    void Insert(std::int32_t index) override;
    void Remove(std::int32_t index) override;
    void Clear() override;
    void SetViewIndex(std::int32_t index) override;
    void SetViewAndSelect(std::int32_t index) override;
    void SetViewContentSize(engine::Vector2 size);
    engine::Vector2 GetViewContentSize();
    // 0..1 of the scrollable length, tweened over 0.5 s or set at once; then a refresh.
    void SetViewPosition(float percent, bool boAnimation);
    float GetViewPosition();

    void OnEnable() override;
    // Lets go of the scroll view's reports.
    void OnDestroy() override;
    void OnDisable() override;

    bool IsRefreshing() const { return isRefreshing; }
    bool IsRefreshPending() const { return m_refreshPending; }
    std::int32_t MaxNumX() const { return m_maxNumX; }
    std::int32_t MaxNumY() const { return m_maxNumY; }
    // The first visible index: the start of the first visible row (or column).
    std::int32_t FirstVisibleIndex();

    static void BindScript(ScriptBinder& b);

    engine::Ref<engine::ScrollRect> scrollView;
    bool IsAutoExpandViewContentSize = false;
    Arrangement arrangement = Arrangement::Vertical;
    engine::Vector2 spacingEdge{};
    engine::Vector2 spacingSize{};
    std::int32_t FrameRefreshCount = 5;
    engine::Vector2 OriContentSize{};

protected:
    void OnShowItem(QuixListViewItem* item) override;
    void OnHideItem(QuixListViewItem* item) override;

    // One pass; refreshAll also updates the cells already shown.
    void RefreshPass(bool refreshAll);
    void InitSize();
    engine::Vector2 GetItemPos(std::int32_t index) const;
    void RequestDeferredRefresh();

    bool m_isInitSize = false;
    std::int32_t m_maxNumX = 5;
    std::int32_t m_maxNumY = 5;
    engine::Vector2 m_defaultSize{150.0f, 150.0f};
    bool isRefreshing = false;
    std::shared_ptr<engine::Tween> m_moveTweener;

private:
    // The scroll view listeners added by Init (one more at each Init).
    std::vector<engine::ListenerId> m_scrollListeners;
    engine::Coroutine DeferredRefresh();

    bool m_refreshPending = false;
    engine::CoroutineHandle m_refreshRoutine;
};
