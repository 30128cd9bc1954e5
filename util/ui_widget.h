#pragma once
// The UI helper component of windows and templates: an indexed array of bound components that
// scripts and native code address by slot number (the key) through typed setters, a display
// status that drives the canvas group on its object, and the show and hide hooks of subclasses
// (the city's panels). A key that does not hold a component of the kind a setter needs is an error
// the caller sees, never a silent no-op. The script surface is bound by the UI framework.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/base/event.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "util/asset_utility.h"

class ScriptBinder;

namespace engine {
class CanvasGroup;
class RectTransform;
class ToggleGroup;
class Transform;
}  // namespace engine

// A wrong key: the message names the index, the kind asked for and the widget's object.
class SpriteLoader;

class UIWidgetException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class UIWidget : public engine::MonoBehaviour {
public:
    // Bits of the display status.
    enum WidgetStatus : std::uint8_t { Display = 0x01, Active = 0x10 };
    enum class AxleType : std::int32_t { x = 1, y = 2, z = 3 };

    UIWidget() = default;
    UIWidget(const UIWidget& other) : engine::MonoBehaviour(other), m_components(other.m_components) {}

    // Defined by the UI framework (the scripts' CS.UIWidget).
    static void BindScript(ScriptBinder& b);
    // A copy of a widget's object (Instantiate) binds the copies of its components, not the
    // original's. Once, at start-up.
    static void RegisterCopyRedirect();

    // The bound components in slot order (a slot may be empty); fixed by the template.
    std::vector<engine::Ref<engine::Component>> m_components;

    int Size() const { return static_cast<int>(m_components.size()); }
    // The component bound at the slot, or null beyond the slots; a negative index is a range error.
    engine::Component* Get(int index) const {
        if (index < 0) throw std::out_of_range("UIWidget index " + std::to_string(index) + " is negative");
        if (static_cast<std::size_t>(index) >= m_components.size()) return nullptr;
        return m_components[static_cast<std::size_t>(index)].Get();
    }
    engine::Component* operator[](int index) const { return Get(index); }
    // Binds the component at the end; its slot number is returned.
    int Bind(engine::Component* component) {
        m_components.emplace_back(component);
        return static_cast<int>(m_components.size()) - 1;
    }
    // The component at the slot as a T; a missing or other component raises UIWidgetException.
    template <class T>
    T* TryFindComponent(int index, std::string_view typeName) const {
        engine::Component* found = Get(index);
        if (T* typed = dynamic_cast<T*>(found)) return typed;
        ThrowNotFound(index, typeName);
    }

    std::uint8_t Status() const { return status; }
    void SetStatus(std::uint8_t value);
    float GroupAlpha();
    void SetGroupAlpha(float alpha);
    bool GroupInteractable();
    void SetGroupInteractable(bool interactable);
    // The canvas group's ignore-parent-groups flag.
    bool GroupBlockEvent();
    void SetGroupBlockEvent(bool block);
    engine::RectTransform* tra() const;

    // 0xRRGGBBAA.
    static engine::Color UintToColor(std::uint32_t color);
    static engine::Color32 UintToColor32(std::uint32_t color);

    // Hooks of subclasses, in slot order after the engine's creation and start steps.
    virtual void OnDisplay() {}
    virtual void OnHidle() {}
    void OnDestroy() override;

    // ---- general setters (the key first) -----------------------------------------------------
    void SetColor(int key, std::uint32_t color);
    void SetColor(int key, float r, float g, float b, float a);
    void SetAlpha(int key, float a);
    void SetInteractable(int key, bool interactable);
    void SetText(int key, std::string_view content);
    void SetInPutText(int key, const std::string& content);
    void SetInPutInteractable(int key, bool state);
    std::string GetInputText(int key) const;
    void SetInputFieldValue(int key, const std::string& str);
    std::string GetInputFieldValue(int key) const;
    void SetFieldValue(int key, std::string_view str);
    void SetGroupVisible(int key, float alpha);
    void SetObjActive(int key, bool active);
    bool GetObjActive(int key) const;
    void SetEnabled(int key, bool enabled);
    // Lays out every active rectangle under the element at once, the element's own first.
    void DelayRebuildLayout(int key);
    void SetCull(int key, bool isCull);
    float GetSliderValue(int key) const;
    // Animated over 1 s (linear, scaled time, late update) when ain.
    void SetSliderValue(int key, float value, bool ain);
    void SetSliderMaxValue(int key, std::int32_t max);
    void SetSliderInteractable(int key, bool b);
    bool GetSliderInteractable(int key) const;
    float GetScrollbarValue(int key) const;
    // The handle size (not the value); animated over 1 s like the slider when ain.
    void SetScrollbarValue(int key, float value, bool ain);
    void ToggleSetGroup(int key, engine::ToggleGroup* toggleGroup);
    void SetToggleIsOn(int key, bool isOn);
    bool GetToggleIsOn(int key) const;
    // The constraint follows exactly the last target set.
    void SetFollowTarget(int key, engine::Transform* tra);
    void SetFollowTargetOffSet(int key, engine::Vector3 offset);
    // A native click listener; the id removes it again.
    engine::ListenerId AddClickListener(int key, std::function<void()> action, bool reset);
    void RemoveClickListener(int key, engine::ListenerId action);
    void RemoveAllClickListener(int key);
    void RemoveAllListener(int key);
    void SetScale(int key, float scale);
    void SetScale(int key, float scale, std::int32_t axle);
    void SetScale(int key, float x, float y, float z);
    void SetAnchoredPosition(int key, engine::Vector2 position);
    void SetAnchoredPosition(int key, float x, float y);
    void SetPositionX(int key, float x);
    void SetAnchoredPositionOffset(int key, float x, float y);
    void SetLocalPositionX(int key, float x);
    void SetLocalPositionY(int key, float y);
    void SetLocalPositionZ(int key, float z);
    float GetLocalPositionX(int key) const;
    void SetOffsetMinY(int key, float y);
    void SetWidth(int key, float w);
    void SetHeight(int key, float h);
    float GetWidth(int key) const;
    float GetHeight(int key) const;
    void SetCenteredPosition(int key);
    void SetAlignmentFromAllParentEdge(int key);
    void SetInsetAndSizeFromParentEdge(int key, std::int32_t edge, float inset, float size);
    void SetInsetAndSizeFromParentEdgeTop(int key, float t);
    void SetInsetAndSizeFromParentEdgeBottom(int key, float t);
    void SetInsetAndSizeFromParentEdgeLeft(int key, float t);
    void SetInsetAndSizeFromParentEdgeRight(int key, float t);
    void RotationZ(int key, float angle);
    void SetChaildIndex(int key, int i);
    int GetChaildIndex(int key) const;
    // Counts the label's number to endValue over 1 s.
    void FlittRollText(int key, float endValue);
    // The animation component at the key.
    void DOPlay(int key);
    void DORestart(int key);
    void DORewind(int key);
    void DOPause(int key);
    void SetHSpacing(int key, float spacing);
    void SetHRight(int key, std::int32_t n);
    void SetPreferredW(int key, float n);
    void SetPreferredH(int key, float n);
    // Copies the object of the widget at k under the rectangle at k1; the copy's widget.
    UIWidget* InstantiateObj(int k, int k1);
    void DestoryObj();

    // Image setters, defined by the UI framework. A path's sprite goes through the process-wide
    // sprite cache: one load a path, later requests served at once; of the requests waiting for
    // loads, only the last of each key is applied. A failed load resets its entry (its waiting
    // requests are dropped uncalled), so the next request loads again.
    using SpriteCallback = std::function<void()>;
    void SetSprite(int key, const std::string& path, const SpriteCallback& callback, bool isNativeSiva,
                   ImageFormatType formatType);
    void SetSprite(int key, const std::string& path, ImageFormatType formatType,
                   const SpriteCallback& callback, bool isNativeSiva);
    void SetAtlasSprite(int key, const std::string& atlasName, const std::string& spriteName,
                        const SpriteCallback& callback, bool isNativeSiva);
    void SetImageCache(int key, const std::string& atlasName, const std::string& spriteName);
    void SetImageFillAmount(int key, float curVal);
    void SetImageRaycastTarget(int key, bool state);
    void SetNativeSize(int key);
    void SetSpriteAutoResizeWithParent(int key, const std::string& path, int parentK, float ratio);
    void SetIcon(int key, std::int32_t itemid, const SpriteCallback& callback, bool isNativeSiva);
    void SetMapItemIcon(int key, std::int32_t itemid, const SpriteCallback& callback, bool isNativeSiva);
    void SetButtonSprite(int key, const std::string& path, const SpriteCallback& callback, bool isNativeSiva);
    void LoadEffectPrefab(int key, const std::string& effectName);
    // Path (as given) -> its cache entry, for the life of the process.
    static std::unordered_map<std::string, std::shared_ptr<SpriteLoader>>& SpriteComs();
    // Key -> the text of its last sprite request (path or sprite name); made on the first request.
    std::unique_ptr<std::unordered_map<int, std::string>> LastSpriteComs;

    // ---- list, scroll and special-button setters (defined with the list controls) -------------
    // Cells reach the item function as their own widget and index; the zoom view's positions
    // are 1-based here.
    using ItemFun = std::function<void(UIWidget*, int)>;
    using EdgeFun = std::function<void(bool)>;
    void AddNoDragClickListener(int key, std::function<void()> action, bool reset);
    void RemoveNoDragClickListener(int key);
    // The world map's Scene3DUIButton at the key (reached through the UI's world-map seam).
    void AddScene3DUIClickListener(int key, std::function<void()> action, bool reset);
    void RemoveScene3DUIClickListener(int key);
    engine::ListenerId AddLongPressClickListener(int key, std::function<void()> action, bool reset,
                                                 float holdTime, float rateTime);
    void RemoveLongPressClickListener(int key, engine::ListenerId action);
    void RemoveAllLongPressClickListener(int key);
    void ForceStopLongPress(int key);
    bool IsLongPress(int key) const;
    std::int32_t GetLongPressCallCount(int key) const;
    void SetDragThreshold(int key, float dragThreshold);
    engine::ListenerId AddScrollRectListener(int key, std::function<void(engine::Vector2)> action);
    void RemoveScrollRectListener(int key, engine::ListenerId action);
    void RemoveAllScrollRectListener(int key);
    void ScrollMoveTo(int key, float v);
    void ScrollHMoveTo(int key, float v);
    void SetScrollRectVertical(int key, bool isVertical);
    void SetScrollRect(int key, int Count, ItemFun itemFun, EdgeFun topFun, EdgeFun buttomFun, bool initHide,
                       std::int32_t cellAnimType);
    // table: (1-based cell, template) pairs.
    void SetIrregularScrollRect(int key, int Count, ItemFun itemFun,
                                const std::vector<std::pair<int, int>>* table, EdgeFun topFun,
                                EdgeFun buttomFun, bool initHide, std::int32_t cellAnimType);
    void SetContentSize(int key, engine::Vector2 size, int count,
                        const std::vector<std::pair<int, int>>* table);
    void ScrollUpdateCell(int key, const std::vector<int>& indexs);
    void ScrollUpdateList(int key);
    void MoveFlittToIndexByScrollRect(int key, int index, float duration);
    void MoveToIndexByScrollRect(int key, int index, int top);
    void MoveToIrregularIndexByScrollRect(int key, int index);
    void ScrollStopMove(int key);
    void SetCustomScrollRect(int key, int count, ItemFun itemFun, int renderCount, bool _isCustomOccupied);
    void SetIndexItemHight(int key, int index, int height);
    void SetZoomScrollRect(int key, int Count, ItemFun itemFun, ItemFun selectChangeFun, int initIndex,
                           bool isAnimation);
    void SetZSRSelectIndex(int key, int index, bool isAnimation);
    void SetZSRSelectRight(int key, bool isAnimation);
    void SetZSRSelectLeft(int key, bool isAnimation);
    // t: (group from 1, sub-cells; negative: closed) pairs.
    void SetShrinkList(int key, const std::vector<std::pair<int, int>>& t, ItemFun itemFun);
    void SetShrinkSubListOpen(int key, int num);
    void SetShrinkSubListClose(int key, int num);
    // The UITweenerStyle5 at the key: 1 its show, 2 its rise, 3 its slide from the left; others
    // nothing.
    void SetTweenAnimStyle5(int key, std::int32_t type);

    std::uint8_t status = Display | Active;

private:
    [[noreturn]] void ThrowNotFound(int index, std::string_view typeName) const;
    // A transform entry: the Transform itself, or the one of a rectangle.
    engine::Transform* TransformAt(int key) const;
    engine::CanvasGroup* Group();

    engine::Ref<engine::CanvasGroup> m_canvasGroup;
};
