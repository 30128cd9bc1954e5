#pragma once
// A drawn guide mask: the screen dimmed except for a rectangular or circular hole around a target
// rectangle, and a raycast filter that lets clicks through exactly where the hole is.
//
// maskType 1, 3, 5: rectangular hole, clicks tested against the target's own rectangle; 2, 4, 6,
// 8: circular hole, clicks tested against the drawn rings; any other: a circular hole that takes
// every click.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

class ScriptBinder;

class YindaoMaskComponent : public engine::Graphic, public engine::ICanvasRaycastFilter {
public:
    YindaoMaskComponent() = default;
    YindaoMaskComponent(const YindaoMaskComponent& other);

    void Awake() override;
    // offsetPos and offsetStr each hold two decimal int32 joined by "|" (shift x|y, growth w|h);
    // either with fewer than two numbers is logged and leaves the mask as it was.
    void SetTarget(engine::RectTransform* target, std::int32_t uiStyle, const std::string& offsetStr,
                   const std::string& offsetPos);
    void ResetTarget(engine::RectTransform* target);
    void DestoryTarget();
    void RemoveTarget();
    bool IsRaycastLocationValid(engine::Vector2 screenPoint, engine::Camera* eventCamera) override;

    static void BindScript(ScriptBinder& b);

    static inline engine::Ref<YindaoMaskComponent> instance;
    // The most segments a circular hole is drawn with, whatever segements says.
    static constexpr std::int32_t kMaxSegements = 720;
    engine::Ref<engine::RectTransform> _target;
    std::int32_t maskType = 1;
    std::int32_t segements = 40;
    std::int32_t offset_w = 0;
    std::int32_t offset_h = 0;
    std::int32_t offset_x = 0;
    std::int32_t offset_y = 0;
    std::vector<engine::Vector3> verticesList;
    std::vector<engine::Vector3> innerVertices;
    engine::Vector3 _targetMin{};
    engine::Vector3 _targetMax{};
    bool _canRefresh = false;
    engine::Ref<engine::RectTransform> _cacheTrans;

protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override;

private:
    void Refresh();
    void SetBounds(engine::Vector3 min, engine::Vector3 max);
    engine::RectTransform* CacheTrans();
};

// Whether p lies inside the closed ring (edges crossed by a ray from p towards +x, odd = inside):
// the ring test of the circular mask, one ring after the other.
int YindaoRingCrossings(const std::vector<engine::Vector3>& ring, engine::Vector2 p);
