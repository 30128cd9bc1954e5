#pragma once
// The scroll view with a cell builder for the scripts: a list of Count cells cloned from one
// template under the content, CurRenderCount of them built (or refilled) a frame, each handed to
// the fill callback with its 1-based index. The content's layout places the cells; a new one goes
// last. Cells of an earlier list are parked and reused first, last parked first. In the height
// mode the scripts give each cell a height, and on every scroll change the cells that overlap a
// window of 570 units from the content's position are active, the others inactive.

#include <functional>
#include <map>
#include <vector>

#include "assets/pools/custom_stack.h"
#include "platform/core/ref.h"
#include "platform/ui/scroll_rect.h"

class UIWidget;

namespace engine {
class GameObject;
}

class UICustomScrollRect : public engine::ScrollRect {
public:
    using CellCallback = std::function<void(UIWidget*, int)>;
    // The window of the height mode, in content units.
    static constexpr float kWindow = 570.0f;

    UICustomScrollRect() = default;

    void Init(int count, CellCallback callBack, int renderCount, bool _isCustomOccupied);
    void UpData();
    void ResetCount(int count);
    void Revive();
    void RefurbishDataByIndex(int index);
    // 1-based index of a built cell (std::out_of_range otherwise); nothing unless the height
    // mode is on.
    void SetIndexItemHight(int index, int height);

    // A cell with offset s and height h overlaps the window [y, y + 570) when it starts in it,
    // ends in it, or covers it.
    static bool Overlaps(float s, float h, float y);

    void Awake() override;
    void Update() override;

    const std::vector<engine::Ref<UIWidget>>& Panels() const { return uIPanels; }
    int ParkedCount() const { return static_cast<int>(cellPool.ToArray().size()); }
    bool IsDrawing() const { return isDraw; }
    const std::map<int, float>& ItemHeights() const { return itemHeight; }

    engine::Ref<engine::GameObject> m_CellGameObject;
    int CurRenderCount = 0;
    int Count = 0;
    float m_Spacing = 10.0f;

protected:
    virtual void ScrollRectListener(engine::Vector2 value);

private:
    void BuildStep();
    void Park(const engine::Ref<UIWidget>& cell);
    void CallFill(UIWidget* cell, int index);
    // Activates the cells before `end` (of the built ones) that overlap the window.
    void WindowPass(size_t end);

    CellCallback cellInitFun;
    bool isCustomOccupied = false;
    std::map<int, float> itemHeight;
    int curIndex = 0;
    bool isDraw = false;
    GameMap::Core::CustomStack<engine::Ref<UIWidget>> cellPool;
    std::vector<engine::Ref<UIWidget>> uIPanels;
};
