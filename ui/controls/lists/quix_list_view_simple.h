#pragma once
// Lists without recycling. QuixListViewSimple makes one item view per entry and rebuilds them all
// on every Show (short lists). QuixListViewLimite makes an object per entry, keeps them for reuse
// by position, and sizes its scroll view so that the first maxDisplayItemCount entries are in view.

#include <cstdint>
#include <vector>

#include "foundation/base/delegate.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/scroll_rect.h"
#include "ui/controls/lists/quix_list_view_base.h"

class ScriptBinder;

class QuixListViewSimple : public QuixListViewBase {
public:
    QuixListViewSimple() = default;
    QuixListViewSimple(const QuixListViewSimple& other)
        : QuixListViewBase(other), scrollView(other.scrollView) {}

    engine::RectTransform* content() override;
    // Clears, then one item view per entry, each filled.
    void Show(bool isClear) override;
    std::vector<QuixListViewItem*> GetAllItems() const;
    void SelectAtIndex(std::int32_t index) override;
    // Destroys every item view.
    void Clear() override;
    // Puts the content at (0, index / count).
    void SetViewIndex(std::int32_t index) override;
    void UpdateItems() override;
    void UpdateItem(std::int32_t index) override;
    void Insert(std::int32_t index) override;
    void Remove(std::int32_t index) override;
    void SetViewAndSelect(std::int32_t index) override;

    engine::Ref<engine::ScrollRect> scrollView;
    std::int32_t m_dataCount = 0;
    std::vector<engine::Ref<QuixListViewItem>> mCacheItems;

protected:
    QuixListViewItem* CreateItem(std::int32_t index);
    QuixListViewItem* GetTemplate(std::int32_t index);
    void RefreshItem(QuixListViewItem* item, std::int32_t index) override;
};

class QuixListViewLimite : public engine::MonoBehaviour {
public:
    using GetTemplateFunc = Delegate<engine::GameObject*(std::int32_t)>;
    using ItemCountFunc = Delegate<std::int32_t(QuixListViewLimite*)>;
    using UpdateItemAction = Delegate<void(engine::GameObject*, std::int32_t)>;

    QuixListViewLimite() = default;
    QuixListViewLimite(const QuixListViewLimite& other)
        : engine::MonoBehaviour(other),
          scrollRect(other.scrollRect),
          maxDisplayItemCount(other.maxDisplayItemCount) {}

    // Fills an object per entry and sizes the content to all of them and the view to the first
    // maxDisplayItemCount (a vertically scrolling view only).
    void Show();
    // Deactivates every object made.
    void Hidden();

    engine::Ref<engine::ScrollRect> scrollRect;
    std::int32_t maxDisplayItemCount = 2;
    GetTemplateFunc onGetTemplate;
    ItemCountFunc onItemCount;
    UpdateItemAction onUpdateItem;
    std::vector<engine::Ref<engine::GameObject>> mCacheItems;
};
