#pragma once
// The expandable two-level list: group cells, each followed by its sub-cells while open, flattened
// into one column of stacked offsets on a scroll view. Only the cells that meet the view own an
// object, popped from the parked objects of their kind (or cloned from their template) and parked
// again when they leave. After every flattening the shown objects move to their new places and
// the objects of cells that left the flat list are parked. Objects are named "{flat index}({type})".

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"
#include "platform/ui/event_handlers.h"

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
}  // namespace engine

class UIShrinkList : public engine::MonoBehaviour,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
public:
    struct CellInfo {
        engine::Ref<engine::GameObject> display;
        bool open = false;
        std::vector<std::shared_ptr<CellInfo>> childs;
        int childCount = 0;
        int type = 0;
        float cellHeight = 0.0f;
        float localY = 0.0f;
        int index = -1;
    };
    using Cell = std::shared_ptr<CellInfo>;
    using Callback = std::function<void(engine::GameObject*, int)>;
    // The scripts' table: (group number from 1, sub-cells; negative: starts closed) pairs.
    using GroupTable = std::vector<std::pair<int, int>>;

    UIShrinkList() = default;

    virtual void Init(Callback callBack);
    // Groups 1 .. n where n is the table's border (keys 1 .. n all present); other keys are
    // ignored.
    void Show(const GroupTable& t);
    // Inverted on purpose (the scripts are written for it): open false opens, true closes.
    void SetSubListOpen(int num, bool open);
    void SetContentSize(engine::Vector2 v2);
    void DisposeAll();

    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnDestroy() override;

    const std::vector<Cell>& Groups() const { return m_CellInfos; }
    const std::vector<Cell>& FlatCells() const { return flatCells; }
    const std::vector<Cell>& ShowingCells() const { return showingCells; }
    int ParkedGroups() const { return static_cast<int>(GameObjectPool.size()); }
    int ParkedSubCells() const { return static_cast<int>(SubGameObjectPool.size()); }

    float m_Spacing = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> GameObjectTmpls;

protected:
    virtual void ActiveCell(const Cell& cell);
    virtual void DisActiveCell(const Cell& cell);

private:
    void Flatten();
    void VisibilityPass();

    Callback m_FuncCallBackFunc;
    engine::Ref<engine::GameObject> m_Content;
    engine::Ref<engine::RectTransform> m_ContentRectTrans;
    engine::Ref<engine::RectTransform> rectTrans;
    engine::Vector2 fixedSize{};
    engine::Ref<engine::ScrollRect> m_ScrollRect;
    std::vector<engine::Vector2> GameObjectSizes;
    bool m_sized = false;  // GameObjectSizes was measured
    std::vector<Cell> m_CellInfos;
    std::vector<Cell> showingCells;
    std::vector<Cell> flatCells;
    std::vector<engine::Ref<engine::GameObject>> GameObjectPool;
    std::vector<engine::Ref<engine::GameObject>> SubGameObjectPool;
};
