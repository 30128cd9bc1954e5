#pragma once
// The script-filled recycling list on a scroll view: only the cells that meet the view exist, as
// clones of a template parked in free-cell stacks when they leave. A regular list lays equal cells
// of one template in lines of m_Row; an irregular list lays cells of several templates one a line.
// The fill callback gets the cell and its 1-based index each time a cell object is placed for an
// index; a throwing fill is logged and the list goes on. Around it: entry animations, snapping
// to lines after a drag, start and end callbacks, the line-index callback, drag sounds, end
// arrows, instant and tweened moves, and the one-by-one reveal of a fresh show's cells.
//
// Coordinates: the view's and the content's pivots are their top-left corners; scrolling a
// vertical list towards its end makes the content's anchored y positive, a horizontal one's x
// negative. A placed cell is named with its 0-based index, which the fill reads back.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/ui/event_handlers.h"

class ScriptBinder;
class UIWidget;

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
class Tween;
}  // namespace engine

class UICircularScrollView : public engine::MonoBehaviour,
                             public engine::IBeginDragHandler,
                             public engine::IDragHandler,
                             public engine::IEndDragHandler {
public:
    enum class e_Direction : std::int32_t { Horizontal = 0, Vertical = 1 };
    enum class e_CellAnimType : std::int32_t { Null = 0, Scale = 1, Fade = 2 };

    struct CellInfo {
        engine::Vector3 pos{};  // top-left corner in the content
        engine::Ref<engine::GameObject> obj;
        std::int32_t type = 0;  // template of an irregular list
        float localPos = 0.0f;  // irregular: the content offset that brings the cell to the start
    };

    using FillCallback = std::function<void(engine::GameObject*, int)>;
    using ButtonClickCallback = std::function<void(int, bool, engine::GameObject*)>;
    using IndexCallback = std::function<void(int)>;
    using EdgeCallback = std::function<void(bool)>;
    using WidgetCallback = std::function<void(UIWidget*)>;
    // Irregular cell types: (1-based index, template) pairs of the scripts' table.
    using TypeTable = std::vector<std::pair<int, int>>;

    UICircularScrollView() = default;

    virtual void Init(FillCallback callBack);
    virtual void Init(FillCallback callBack, EdgeCallback topFun, EdgeCallback bottomFun,
                      e_CellAnimType animType);
    virtual void Init(FillCallback callBack, FillCallback onClickCallBack,
                      ButtonClickCallback onButtonClickCallBack);
    // Sets the component up; a second call only exchanges the callbacks.
    virtual void Init(FillCallback callBack, FillCallback onClickCallBack);
    void SetIndexChangeFun(IndexCallback fun);
    void StopMove();
    void SetShowFunc(WidgetCallback funcShow, WidgetCallback funcHide, WidgetCallback funcForceShow);
    // Fills every placed cell in view again, in index order.
    virtual void UpdateList();
    // index: 1 .. count (std::out_of_range otherwise).
    void UpdateCell(int index);
    virtual void RefreshList(int num);
    virtual void ShowList(const std::string& numStr);
    virtual void ShowList(int num, bool initHide);
    // num must not exceed the table built by SetIrregularCellInfoList (std::out_of_range).
    virtual void ShowIrregularList(int num, bool initHide);
    // Keys of t in 1 .. count, types in 0 .. templates - 1 (std::out_of_range otherwise).
    void SetIrregularCellInfoList(int count, const TypeTable* t);
    void SetContentSize(engine::Vector2 v2);
    void UpdateSize();
    // Moves to a 1-based index; top 2 ends the cell at the view's bottom instead.
    void MoveToIndex(int index, int top);
    void MoveFlittToIndex(int index, float duration);
    void MoveToIrregulerIndex(int index);
    // A tweened focus on a 0-based line.
    void curFocusMove(int _index);
    void DisposeAll();
    virtual void OnClickCell(engine::GameObject* cell);
    virtual void OnClickExpand(int index);
    virtual void SetToPageIndex(int index);

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    const std::vector<CellInfo>& CellInfos() const { return m_CellInfos; }
    int MinIndex() const { return m_MinIndex; }
    int MaxIndex() const { return m_MaxIndex; }
    bool IsIrreguler() const { return m_IsIrreguler; }
    // The widgets of the last show's cells by 1-based index.
    const std::map<int, engine::Ref<UIWidget>>& ShownWidgets() const { return dictGameObject; }
    float CellObjectWidth() const { return m_CellObjectWidth; }
    float CellObjectHeight() const { return m_CellObjectHeight; }
    int FreeCellCount() const { return static_cast<int>(poolsObj.size()); }

    engine::Ref<engine::GameObject> m_PointingFirstArrow;
    engine::Ref<engine::GameObject> m_PointingEndArrow;
    e_Direction m_Direction = e_Direction::Horizontal;
    bool m_IsShowArrow = true;
    std::int32_t m_Row = 1;
    float m_Spacing = 0.0f;
    engine::Ref<engine::GameObject> m_CellGameObject;
    std::vector<engine::Ref<engine::GameObject>> m_IrregulerCell;
    e_CellAnimType m_curCellType = e_CellAnimType::Null;
    bool isAdsorb = false;
    std::shared_ptr<engine::Tween> adsorbTr;
    engine::Ref<engine::ScrollRect> m_ScrollRect;
    engine::Ref<engine::RectTransform> m_ScrollRectTransform;
    std::int32_t m_MaxCount = -1;
    float showDelay = 0.015f;
    std::int32_t m_dragMuiscEnd = 0;
    std::int32_t m_dragMuisc = 0;
    float m_MuiscMinDistance = 0.0f;
    bool m_IsClearList = false;

protected:
    // The value-changed listener: the scroll update (irregular form for an irregular list).
    virtual void ScrollRectListener(engine::Vector2 value);
    virtual engine::GameObject* GetPoolsObj();
    virtual void SetPoolsObj(engine::GameObject* cell);
    virtual engine::GameObject* GetPoolsIrregulerObj(int type);
    virtual void SetPoolsIrregulerObj(engine::GameObject* cell, int type);

private:
    engine::GameObject* CellTemplate();
    void NormaliseAnchors(engine::RectTransform* rect) const;
    bool Vertical() const { return m_Direction == e_Direction::Vertical; }
    engine::Vector2 ContentPosition() const;
    engine::Vector2 CellSize(const CellInfo& info) const;
    bool IsOutRange(engine::Vector3 pos, engine::Vector2 size) const;
    // The start/end check: at the end the end callback, else at the start the start callback.
    void CheckStartEnd();
    void EdgeState(bool& atStart, bool& atEnd) const;
    void UpdateScroll(bool isMoveIndex);
    engine::GameObject* TakeCell(const CellInfo& info);
    void GiveCell(engine::GameObject* cell, int type);
    void PlaceCell(engine::GameObject* cell, engine::Vector3 pos, int index);
    void Fill(engine::GameObject* cell);
    void PlaySound(std::int32_t id);
    void PlayEntry(engine::GameObject* cell, int index, int startIndex);
    void AddShown(engine::GameObject* cell, int index);
    void ShowCells(int num, bool initHide, bool irregular);
    void UpdateArrows();
    void ForceShowCheck();
    float LineLength() const;
    void TweenContentAxis(float value, float duration, bool keep);

    FillCallback m_FuncCallBackFunc;
    FillCallback m_FuncOnClickCallBack;
    ButtonClickCallback m_FuncOnButtonClickCallBack;
    IndexCallback m_FuncIndexChangeBack;
    EdgeCallback m_FuncOnTopCallBack;
    EdgeCallback m_FuncOnBottomCellCallBack;
    WidgetCallback m_FuncShowCallBack;
    WidgetCallback m_FuncHideCallBack;
    WidgetCallback m_FuncForceShowCallBack;
    engine::Ref<engine::RectTransform> rectTrans;
    float m_PlaneWidth = 0.0f;
    float m_PlaneHeight = 0.0f;
    float m_ContentWidth = 0.0f;
    float m_ContentHeight = 0.0f;
    float m_CellObjectWidth = 0.0f;
    float m_CellObjectHeight = 0.0f;
    engine::Ref<engine::GameObject> m_Content;
    engine::Ref<engine::RectTransform> m_ContentRectTrans;
    bool m_isInited = false;
    int touchIndex = -1;
    std::vector<CellInfo> m_CellInfos;
    bool m_IsInited = false;
    int m_MinIndex = -1;
    int m_MaxIndex = -1;
    bool showing = false;
    float crtTime = 0.0f;
    int crtIdx = 0;
    std::map<int, engine::Ref<UIWidget>> dictGameObject;
    bool forceShowed = false;
    bool m_IsIrreguler = false;
    std::vector<engine::Vector2> vectors;
    bool m_firstEnter = true;
    std::vector<engine::Ref<engine::GameObject>> poolsObj;
    std::vector<std::vector<engine::Ref<engine::GameObject>>> poolsIrregulerObjList;
    bool isDragPress = false;
};
