#pragma once
// The arrow at the screen edge that points at a city while the map is panned away from it: each
// frame the city's world position is projected into the UI; the arrow shows only when that point
// lies on or beyond the screen edge, is kept inside the screen minus the margins, and its image
// turns towards the city. Main thread.

#include <optional>

#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/render/camera.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "util/ui_widget.h"

class CityLocateArrow : public engine::MonoBehaviour {
public:
    void Awake() override;
    void Update() override;

    UIWidget* Widget() const { return m_widget.Get(); }
    // Top in x, bottom in y, left in width, right in height.
    void SetDisabledBounder(engine::Rect value) { disabledBounder = value; }
    engine::Rect DisabledBounder() const { return disabledBounder; }

    // Binds the children ("ArrowNode", its "ArrowBg") and the cameras; margins back to 0.
    void InitData();
    void SetCityPosition(engine::Vector3 cityPos);
    void UpdateLocateArrow();
    engine::Vector2 World2UIPosition(engine::Vector3 worldPos);
    void VisibleControl(engine::Vector2 uiPos);
    void BounderControl(engine::Vector2 uiPos);
    void CalculateUIRotation(engine::Vector3 localPos);

    engine::Ref<engine::Transform> m_arrowNode;
    engine::Ref<engine::Image> m_arrowBg;
    engine::Ref<engine::Camera> mapCamera;
    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<UIWidget> m_widget;
    engine::Rect disabledBounder{};
    engine::Vector2 RealScreen{};
    engine::Vector2 halfScreen{};
    engine::Vector3 cityPosition{};
    engine::Ref<engine::RectTransform> parentRectTrans;
};

namespace WorldmapMap {
// The arrow control's load and data steps (its data: "slotId" and optionally "rect" with "top",
// "bottom", "left", "right", as a script table or a CityLocateArrowData).
void InstallCityLocateArrowHook();
}  // namespace WorldmapMap
