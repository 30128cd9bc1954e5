#pragma once
// The variable-size list: one column (Vertical) or one row (Horizontal) of item views of any size,
// placed by the list itself. A size table holds each entry's size along the axis (the default until
// it has been shown, then its measured size), so the content spans every entry without item views
// for the hidden ones. After each change the content is nudged by a hundredth of a unit so that the
// scroll view reports a change and the list refreshes.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/ref.h"
#include "platform/math/vector2.h"
#include "platform/tween/tween.h"
#include "platform/ui/scroll_rect.h"
#include "ui/controls/lists/quix_list_view_base.h"

class ScriptBinder;

namespace PmQuix {

class QuixListView : public QuixListViewReuseBase {
public:
    enum class Arrangement { Horizontal = 0, Vertical = 1 };

    QuixListView() = default;
    QuixListView(const QuixListView& other)
        : QuixListViewReuseBase(other),
          IsAutoExpandViewContentSize(other.IsAutoExpandViewContentSize),
          arrangement(other.arrangement),
          spacingEdge(other.spacingEdge),
          spacingSize(other.spacingSize),
          m_defaultSize(other.m_defaultSize),
          isEnableRefreshContent(other.isEnableRefreshContent) {}

    engine::RectTransform* content() override;
    void Init() override;
    void Show(bool isClear) override;
    void UpdateItems() override;
    void UpdateItem(std::int32_t index) override;
    // Release one shown item view, refresh and nudge; the count and the size table stay.
    void Insert(std::int32_t index) override;
    void Remove(std::int32_t index) override;
    void Clear() override;
    void SetViewIndex(std::int32_t index) override;
    void SetViewAndSelect(std::int32_t index) override;
    // The recycling pass, unless one is running.
    void RefreshContent() override;
    void SetViewPosition(float percent, bool boAnimation);
    float GetViewPosition();
    // 17 and 18
    virtual void SetViewContentSize(engine::Vector2 size);
    virtual engine::Vector2 GetViewContentSize();

    void OnEnable() override;
    // Lets go of the scroll view's reports.
    void OnDestroy() override;

    bool IsRefreshing() const { return isRefreshing; }
    const std::optional<std::vector<float>>& ReadSizeList() const { return m_readSizeList; }
    std::int32_t FirstVisibleIndex();

    static void BindScript(ScriptBinder& b);

    engine::Ref<engine::ScrollRect> scrollView;
    bool IsAutoExpandViewContentSize = false;
    Arrangement arrangement = Arrangement::Vertical;
    engine::Vector2 spacingEdge{};
    engine::Vector2 spacingSize{};
    engine::Vector2 OriContentSize{};
    float m_defaultSize = 150.0f;
    bool isEnableRefreshContent = false;

protected:
    void RefreshItem(QuixListViewItem* item, std::int32_t index) override;
    void OnShowItem(QuixListViewItem* item) override;
    void OnHideItem(QuixListViewItem* item) override;
    engine::Vector2 GetItemPos(std::int32_t index) const;
    void RefreshItemPos(QuixListViewItem* item);
    // Nudges the content by mPosOffset along the axis and flips its sign.
    void OnAdjustLayout();

    std::optional<std::vector<float>> m_readSizeList;
    float m_currSpacingSize = 0.0f;
    float mPosOffset = -0.01f;
    bool isRefreshing = false;
    std::shared_ptr<engine::Tween> m_moveTweener;

private:
    // The scroll view listeners added by Init (one more at each Init).
    std::vector<engine::ListenerId> m_scrollListeners;
    void RecyclingPass();
};

}  // namespace PmQuix
