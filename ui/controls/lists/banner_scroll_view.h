#pragma once
// The endless banner strip: its children are the cells, side by side along one axis; it scrolls
// under the finger, wraps (the cell that leaves at one end goes to the other), comes to rest on a
// cell after a drag, and can advance one cell every few seconds. Corrections are constant steps
// spread over mTweenStepNum frames. Nothing moves while all cells fit in the view.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/base/event.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_behaviour.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

class BannerScrollView : public engine::UIBehaviour,
                         public engine::IBeginDragHandler,
                         public engine::IInitializePotentialDragHandler,
                         public engine::IDragHandler,
                         public engine::IEndDragHandler {
public:
    enum class AxisType : std::int32_t { Horizontal = 0, Vertical = 1 };
    enum class LoopDirType : std::int32_t { RightOrUp = -1, LeftOrDown = 1 };
    enum class DragType : std::int32_t { Left = -1, Right = 1 };

    BannerScrollView() = default;

    int CurrentIndex() const { return m_index; }
    int CellCount() const;
    void RegisterIndexCb(std::function<void(int)> cb);
    void resizeChildren();
    virtual void AddChild(engine::RectTransform* t);
    virtual void MoveToIndex(int ind);

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnInitializePotentialDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    // The UI rebuild cycle: nothing to do.
    virtual void Rebuild(int executing);
    void LayoutComplete();
    void GraphicUpdateComplete();

    virtual bool EnsureListCanAdjust();
    virtual bool ContentIsLongerThanRect();
    // -1: a gap at the start edge; 1: a gap at the end edge; 0: covered.
    virtual int GetBoundaryState();
    virtual void LoopCell(int dir);
    // The local position of the child closest to the origin.
    virtual engine::Vector2 CalcCorrectDeltaPos();
    virtual void TweenToCorrect(engine::Vector2 delta);

    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    bool IsNormalizing() const { return m_IsNormalizing; }
    engine::RectTransform* Header() const { return header.Get(); }

    engine::Vector2 mCellSize{};
    engine::Vector2 mSpacing{};
    AxisType MMoveAxisType = AxisType::Horizontal;
    LoopDirType mLoopDirType = LoopDirType::LeftOrDown;
    int mTweenStepNum = 150;
    float endDragDistance = 0.0f;
    bool mAutoLoop = false;
    bool mDrag = false;
    float mLoopSpaceTime = 1.0f;
    engine::Event<int> mOnIndexChange;

private:
    float Step() const;
    engine::Vector2 AxisVector(float along) const;
    void CancelCorrection();
    // The pointer in the view's local space; false when it cannot be turned.
    bool LocalPoint(const engine::PointerEventData& eventData, engine::Vector2& point) const;
    void OnChangeIndex(int index);

    bool m_Dragging = false;
    bool m_IsNormalizing = false;
    engine::Vector2 m_CurrentPos{};
    int m_currentStep = 0;
    engine::Ref<engine::RectTransform> viewRectTran;
    engine::Vector2 m_PrePos{};
    engine::Vector2 m_StarPos{};
    DragType m_DragType = DragType::Left;
    int m_index = 0;
    int m_preIndex = 0;
    engine::Ref<engine::RectTransform> header;
    std::vector<engine::Ref<engine::Transform>> childList;
    std::function<void(int)> indexCb;
    bool contentCheckCache = true;
    float currTimeDelta = 0.0f;
    engine::ListenerId m_onChangeIndexId = 0;
};
