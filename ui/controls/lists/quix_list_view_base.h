#pragma once
// The in-house reusing list library. QuixListViewBase is the base of every list view: the data
// callbacks, the selection and the list's own rectangle. QuixListViewReuseBase keeps item views
// only for the shown entries (showItems, in data index order) and pools the others per template:
// an item view is cloned once, then released and reused, never destroyed. A list view sits on the
// scroll view's object; its item views are children of the scroll view's content. Data indexes
// are 0-based, also for the scripts.
//
// Errors of the callbacks (the entry count, the template, the update) pass through to the caller
// of the list operation; what was done up to then stays.

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/base/delegate.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"
#include "ui/controls/lists/quix_list_view_item.h"

class ScriptBinder;

// A list operation that cannot go on (no template callback, no update callback).
class QuixListViewError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Not a scene component: the base of the list views.
class QuixListViewBase : public engine::MonoBehaviour {
public:
    using UpdateItemAction = Delegate<void(QuixListViewItem*, std::int32_t)>;
    using ItemCountFunc = Delegate<std::int32_t(QuixListViewBase*)>;
    using GetTemplateFunc = Delegate<engine::GameObject*(std::int32_t)>;

    // Runs Init.
    void Awake() override;

    engine::RectTransform* RectTrans();

    // 1
    virtual engine::RectTransform* content() = 0;
    // 2: sets isInit; each concrete list extends it.
    virtual void Init();
    // 3
    virtual void Show(bool isClear) = 0;
    // 4 to 12
    virtual void SelectAtIndex(std::int32_t index) = 0;
    virtual void UpdateItems() = 0;
    virtual void UpdateItem(std::int32_t index) = 0;
    virtual void Insert(std::int32_t index) = 0;
    virtual void Remove(std::int32_t index) = 0;
    virtual void Clear() = 0;
    virtual void SetViewIndex(std::int32_t index) = 0;
    virtual void SetViewAndSelect(std::int32_t index) = 0;

    static void BindScript(ScriptBinder& b);

    bool isInit = false;
    UpdateItemAction onUpdateItem;
    ItemCountFunc onItemCount;
    GetTemplateFunc onGetTemplate;
    std::int32_t SelectedIndex = -1;

protected:
    QuixListViewBase() = default;
    // A copy keeps the template's settings; its callbacks and its state are its own.
    QuixListViewBase(const QuixListViewBase& other) : engine::MonoBehaviour(other) {}

    virtual void RefreshItem(QuixListViewItem* item, std::int32_t index) = 0;

private:
    engine::Ref<engine::RectTransform> rectTrans;
};

// Not a scene component: the base of the reusing list views.
class QuixListViewReuseBase : public QuixListViewBase {
public:
    // The recorded size of an entry (the script lists record them).
    struct AlldragAxis {
        float vertical = 0.0f;
        float horizontal = 0.0f;
    };

    // The shown item view of the index, or a new one (from the pool or cloned), shown, placed
    // among the content's children at its place, filled and announced.
    QuixListViewItem* CreateItem(std::int32_t dataIndex, bool& isNew, bool& isClone, bool isActive);
    // Forgets the pools; their item views stay, inactive, under the content.
    void ClearUnUseItems();
    // Forgets the shown item views and the pools without touching any item view.
    void Clear() override;
    void SelectAtIndex(std::int32_t index) override;
    void UpdateItems() override;
    void UpdateItem(std::int32_t index) override;
    // The recorded heights (dragAxis 1) or widths of the entries from startIdx on.
    float GetAllItemVal(std::int32_t dragAxis, std::int32_t startIdx) const;

    const std::vector<engine::Ref<QuixListViewItem>>& ShowItems() const { return showItems; }
    std::int32_t DataCount() const { return m_dataCount; }
    // The item views pooled for a template, last released on top.
    std::size_t UnusedCount(QuixListViewItem* templateItem) const;

    // Sizes recorded per data index, in index order.
    std::map<std::int32_t, AlldragAxis> allItemsV2;

protected:
    QuixListViewReuseBase() = default;
    QuixListViewReuseBase(const QuixListViewReuseBase& other) : QuixListViewBase(other) {}

    QuixListViewItem* CreateItemFromTemplate(std::int32_t dataIndex, bool& isClone);
    QuixListViewItem* GetTemplate(std::int32_t dataIndex);
    QuixListViewItem* GetUsingItem(std::int32_t dataIndex, std::int32_t& listIndex);
    void ReleaseItem(std::int32_t listIndex);
    void RefreshItem(QuixListViewItem* item, std::int32_t index) override;
    // The scroll view's value-changed listener: a refresh, then OnScrollValueChanged.
    void OnValueChanged(engine::Vector2 value);
    // Moves the content to a view position (kept just inside 0..1) along the axis (0 horizontal,
    // 1 vertical, others nothing), at once or by a 0.5 s tween held in `tweener` (a running one is
    // killed first), then reports the position as OnValueChanged.
    void MoveContentTo(int axis, float percent, bool animate, std::shared_ptr<engine::Tween>& tweener);
    // The content's anchored position along the axis; 0 without content or for another axis.
    float ContentPosition(int axis);

    // 13
    virtual void OnScrollValueChanged(engine::Vector2 value);
    // 14 to 16
    virtual void RefreshContent() = 0;
    virtual void OnShowItem(QuixListViewItem* item) = 0;
    virtual void OnHideItem(QuixListViewItem* item) = 0;

    // The shown item view at a position of showItems (null past the end or when destroyed).
    QuixListViewItem* ShownAt(std::size_t position) const;

    std::vector<engine::Ref<QuixListViewItem>> showItems;
    std::unordered_map<const QuixListViewItem*, std::vector<engine::Ref<QuixListViewItem>>> unUseItems;
    std::int32_t m_dataCount = 0;
};
