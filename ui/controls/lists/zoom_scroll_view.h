#pragma once
// The horizontal carousel: equal cells cloned from a template, laid out left to right so that the
// first and the last can each sit in the middle of the view. After a drag (or a move) it waits for
// the scroll view's inertia to fall below 500 units a second, then glides until the closest cell
// is centred. Optionally cells shrink with their distance from the centre along a curve. The cell
// closest to the centre is the selected one, reported whenever it changes. A new InitList replaces
// the clones of the earlier one.

#include <functional>
#include <memory>
#include <vector>

#include "platform/anim/animation_curve.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"
#include "platform/ui/event_handlers.h"

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
class Transform;
}  // namespace engine

class ZoomScrollView : public engine::MonoBehaviour,
                       public engine::IBeginDragHandler,
                       public engine::IDragHandler,
                       public engine::IEndDragHandler {
public:
    enum class SnapState { None = 0, Inertia = 1, Reverse = 2 };
    using CellCallback = std::function<void(engine::RectTransform*, int)>;

    static constexpr float moveTime = 0.5f;
    static constexpr float snapReverseSpeed = 500.0f;

    ZoomScrollView() = default;

    void InitList(int count, CellCallback initCellCallback, CellCallback selectCellCallback, int selectIndex,
                  bool isAnimation);
    void SetCurrentIndex(int index, bool isAnimation);
    void SnapMove(int moveOffset, bool isAnimation);

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void Update() override;

    // The scale pass and the selection pass of a frame, each with its selection check.
    void ScalePass();
    void SelectionPass();

    int CurSelectIndex() const { return curSelectIndex; }
    SnapState State() const { return snapState; }
    bool IsInited() const { return isInited; }
    const std::vector<engine::Ref<engine::RectTransform>>& GridList() const { return gridList; }
    const std::vector<engine::Vector2>& GridCenterList() const { return gridCenterList; }

    std::function<void()> OnScrollStartDrag;
    CellCallback OnInitItem;
    CellCallback OnScrollEndDrag;
    CellCallback OnSelectGridChanged;
    engine::Ref<engine::Transform> cellItem;
    float gridSpace = 20.0f;
    bool isSnap = false;
    bool isScale = false;
    engine::AnimationCurve scaleCurve{engine::Keyframe{0.0f, 1.0f}, engine::Keyframe{1.0f, 0.5f}};

private:
    void Init();
    engine::Transform* Template();
    void BreakSnap();
    void StartSnap();
    void StartGlide();
    void GlideStep();
    // The view's centre in content coordinates.
    float ViewCentre() const;
    void SelectionCheck(int candidate);

    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> contentRectTrans;
    engine::Vector2 scrollHalfSize{};
    engine::Vector2 gridSize{};
    std::vector<engine::Ref<engine::RectTransform>> gridList;
    std::vector<engine::Vector2> gridCenterList;
    float snapDecelerate = 0.0f;
    bool isInited = false;
    SnapState snapState = SnapState::None;
    int curSelectIndex = 0;
    engine::Vector2 snapTargetPos{};
    int tempIndex = -1;                                     // the last candidate
    std::vector<engine::Ref<engine::GameObject>> m_clones;  // of the last InitList
};
