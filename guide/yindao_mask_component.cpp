/*
 * Draws a dark cover with a hole over a target and decides which clicks the cover takes. SetTarget
 * and ResetTarget store the target and shape, then Refresh measures the target in the mask's own
 * space and marks the mesh for rebuilding. OnPopulateMesh builds a rectangular frame or a ring
 * from those bounds. For ring types it also keeps the inner and outer outlines, which the click
 * test reads back, so drawing and clicks share one shape.
 */
#include "guide/yindao_mask_component.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/bounds.h"
#include "platform/ui/rect_transform_utility.h"
#include "script/lua/script_binder.h"
#include "util/p.h"

namespace {

// "a|b" as two decimal int32; false when there are fewer than two numbers.
bool YindaoParseTwo(std::string_view text, std::int32_t& a, std::int32_t& b) {
    const std::size_t bar = text.find('|');
    if (bar == std::string_view::npos) return false;
    // The whole part must be a number: "12x" stops before its end and fails, as do an empty part,
    // a leading space and a value beyond int32.
    auto parse = [](std::string_view part, std::int32_t& out) {
        const char* end = part.data() + part.size();
        const auto r = std::from_chars(part.data(), end, out);
        return !part.empty() && r.ec == std::errc{} && r.ptr == end;
    };
    std::string_view second = text.substr(bar + 1);
    // Anything after a second bar is ignored: "3|4|5" gives 3 and 4.
    second = second.substr(0, second.find('|'));
    return parse(text.substr(0, bar), a) && parse(second, b);
}

bool YindaoIsRectType(std::int32_t t) {
    return t == 1 || t == 3 || t == 5;
}

bool YindaoIsRingType(std::int32_t t) {
    return t == 2 || t == 4 || t == 6 || t == 8;
}

}  // namespace

// Counts the edges that a ray from p towards +x crosses; an odd count means inside. In the square
// (0,0) (2,0) (2,2) (0,2), the point (1,1) crosses only the right edge and gives 1, while (3,1)
// gives 0.
int YindaoRingCrossings(const std::vector<engine::Vector3>& ring, engine::Vector2 p) {
    int count = 0;
    const std::size_t n = ring.size();
    for (std::size_t i = 0; i < n; ++i) {
        const engine::Vector3& a = ring[i];
        const engine::Vector3& b = ring[i + 1 < n ? i + 1 : 0];
        // Each edge includes its lower end and excludes its upper one, so a corner shared by two
        // rising edges counts once. Level edges match neither half, which also keeps the division
        // below from having a zero divisor.
        if (((a.y <= p.y && p.y < b.y) || (b.y <= p.y && p.y < a.y)) &&
            p.x < a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y))
            ++count;
    }
    return count;
}

// Takes over the target and the shape settings. The cached transform, the measured bounds and the
// outlines belong to the one instance and are not copied.
YindaoMaskComponent::YindaoMaskComponent(const YindaoMaskComponent& other)
    : engine::Graphic(other),
      _target(other._target),
      maskType(other.maskType),
      segements(other.segements),
      offset_w(other.offset_w),
      offset_h(other.offset_h),
      offset_x(other.offset_x),
      offset_y(other.offset_y) {}

void YindaoMaskComponent::Awake() {
    RW_PATCH(YindaoMaskComponent, Awake);
    // The mask that woke last is the one scripts get as instance.
    instance = this;
    _cacheTrans = engine::RectTransform::GetOrAdd(GetGameObject());
}

engine::RectTransform* YindaoMaskComponent::CacheTrans() {
    // Fetched on demand, so the mask can be measured before Awake has run.
    if (!_cacheTrans) _cacheTrans = engine::RectTransform::GetOrAdd(GetGameObject());
    return _cacheTrans.Get();
}

void YindaoMaskComponent::SetTarget(engine::RectTransform* target, std::int32_t uiStyle,
                                    const std::string& offsetStr, const std::string& offsetPos) {
    RW_PATCH(YindaoMaskComponent, SetTarget, target, uiStyle, offsetStr, offsetPos);
    std::int32_t x = 0, y = 0, w = 0, h = 0;
    // Both strings are parsed into locals before any member changes, so a bad one leaves the
    // previous target and shape whole. Note the order: offsetPos holds x|y, offsetStr holds w|h.
    if (!YindaoParseTwo(offsetPos, x, y) || !YindaoParseTwo(offsetStr, w, h)) {
        P::LogError("YindaoMaskComponent.SetTarget: offsets \"" + offsetStr + "\" and \"" + offsetPos +
                    "\" need two numbers each (w|h, x|y); the mask is unchanged");
        return;
    }
    _target = target;
    maskType = uiStyle;
    _canRefresh = true;
    offset_x = x;
    offset_y = y;
    offset_w = w;
    offset_h = h;
    Refresh();
}

void YindaoMaskComponent::ResetTarget(engine::RectTransform* target) {
    RW_PATCH(YindaoMaskComponent, ResetTarget, target);
    _target = target;
    _canRefresh = true;
    maskType = 1;
    offset_w = 0;
    offset_h = 0;
    Refresh();
}

// Lets go of the target without asking for a rebuild; RemoveTarget is the variant that does.
void YindaoMaskComponent::DestoryTarget() {
    RW_PATCH(YindaoMaskComponent, DestoryTarget);
    _target = nullptr;
}

void YindaoMaskComponent::RemoveTarget() {
    RW_PATCH(YindaoMaskComponent, RemoveTarget);
    _target = nullptr;
    SetVerticesDirty();
}

void YindaoMaskComponent::Refresh() {
    if (!_canRefresh) return;
    // One set target allows one measurement; further calls do nothing until a setter raises the
    // flag again.
    _canRefresh = false;
    engine::RectTransform* target = _target.Get();
    if (!target) {
        SetBounds({}, {});
        // Needed on its own: SetBounds does nothing if the bounds were zero already.
        SetVerticesDirty();
        return;
    }
    const engine::Bounds bounds = engine::RectTransformUtility::CalculateRelativeRectTransformBounds(
        CacheTrans()->GetTransform(), target->GetTransform());
    SetBounds(bounds.Min(), bounds.Max());
}

void YindaoMaskComponent::SetBounds(engine::Vector3 min, engine::Vector3 max) {
    if (min == _targetMin && max == _targetMax) return;
    _targetMin = min;
    _targetMax = max;
    SetVerticesDirty();
}

void YindaoMaskComponent::OnPopulateMesh(engine::VertexHelper& vh) {
    RW_PATCH(YindaoMaskComponent, OnPopulateMesh, vh);
    engine::RectTransform* target = _target.Get();
    if (!target) return;
    const engine::Vector3 zero{};
    // No measured area means there is no hole to cut, so the plain graphic is drawn.
    if (_targetMin == zero && _targetMax == zero) {
        engine::Graphic::OnPopulateMesh(vh);
        return;
    }
    vh.Clear();
    verticesList.clear();
    innerVertices.clear();
    const engine::RectTransform* own = CacheTrans();
    const engine::Rect rect = own->GetRect();
    const float W = rect.width, H = rect.height;
    const float px = own->Pivot().x, py = own->Pivot().y;
    const engine::Color32 color = engine::Color32::FromColor(GetColor());
    auto vert = [&](float x, float y) { vh.AddVert(engine::Vector3{x, y, 0.0f}, color, engine::Vector4{}); };
    const float ow = static_cast<float>(offset_w), oh = static_cast<float>(offset_h);
    const float ox = static_cast<float>(offset_x), oy = static_cast<float>(offset_y);
    if (YindaoIsRectType(maskType)) {
        // Vertices 0 to 3 are the mask's own corners, clockwise from the top left, relative to its
        // pivot. With pivot 0.5 and a size of 100 by 60, vertex 0 is (-50, 30) and vertex 2 is
        // (50, -30).
        vert(-px * W, (1.0f - py) * H);
        vert((1.0f - px) * W, (1.0f - py) * H);
        vert((1.0f - px) * W, -py * H);
        vert(-px * W, -py * H);
        // Vertices 4 to 7 are the hole's corners in the same order. offset_w widens it on both
        // sides and offset_x shifts it: x from -10 to 10 with 5 and 2 becomes -13 to 17.
        vert(_targetMin.x - ow + ox, _targetMax.y + oh - oy);
        vert(_targetMax.x + ow + ox, _targetMax.y + oh - oy);
        vert(_targetMax.x + ow + ox, _targetMin.y - oh - oy);
        vert(_targetMin.x - ow + ox, _targetMin.y - oh - oy);
        // Two triangles for each side of the frame; none joins 4, 5, 6 and 7 alone, which leaves
        // the hole open.
        const int tris[8][3] = {{4, 0, 1}, {4, 1, 5}, {5, 1, 2}, {5, 2, 6},
                                {6, 2, 3}, {6, 3, 7}, {7, 3, 0}, {7, 0, 4}};
        for (const auto& t : tris)
            vh.AddTriangle(t[0], t[1], t[2]);
        return;
    }
    // Reached by every type that is not rectangular, not only by those YindaoIsRingType names.
    const engine::Rect targetRect = target->GetRect();
    const float tw = targetRect.width, th = targetRect.height;
    const engine::Vector3 scale = target->GetTransform()->LocalScale();
    // With scale 1, pivot 0.5, width 100 and offset_w 20 the radius is 60.
    const float r = scale.x * target->Pivot().x * (tw + ow);
    const engine::Vector2 c{_targetMax.x - tw * scale.x / 2.0f + ox, _targetMin.y + th * scale.y / 2.0f + oy};
    // The scripts write segements: held to a circle's worth, so the vertices stay few and their
    // indices (2k + 3) far from the int range.
    const int s = std::clamp(segements, 0, YindaoMaskComponent::kMaxSegements);
    constexpr float kTwoPi = 6.28318530717958647692f;
    for (int k = 0; k < s; ++k) {
        const float a = static_cast<float>(k) * kTwoPi / static_cast<float>(s);
        const float ca = std::cos(a), sa = std::sin(a);
        const engine::Vector3 inner{c.x + r * ca, c.y + r * sa, 0.0f};
        // The point is pushed out and clamped to half the size, so the outline follows the
        // rectangle: at 45 degrees W * 0.707 exceeds W / 2, and the point lands in the corner.
        const engine::Vector3 outer{std::clamp(W * ca, -W / 2.0f, W / 2.0f),
                                    std::clamp(H * sa, -H / 2.0f, H / 2.0f), 0.0f};
        // Inner and outer points alternate: step k owns vertices 2k and 2k + 1, which the triangle
        // indices below depend on.
        vert(inner.x, inner.y);
        innerVertices.push_back(inner);
        vert(outer.x, outer.y);
        verticesList.push_back(outer);
    }
    if (s < 1) return;
    for (int k = 0; k + 1 < s; ++k) {
        vh.AddTriangle(2 * k + 1, 2 * k, 2 * k + 3);
        vh.AddTriangle(2 * k, 2 * k + 2, 2 * k + 3);
    }
    // Joins the last step to the first. For s = 4 these are (7, 6, 1) and (6, 0, 1).
    vh.AddTriangle(2 * s - 1, 2 * s - 2, 1);
    vh.AddTriangle(2 * s - 2, 0, 1);
}

// True means the mask takes the click, false lets it through to what lies beneath. Without a
// target the mask takes them all.
bool YindaoMaskComponent::IsRaycastLocationValid(engine::Vector2 screenPoint, engine::Camera* eventCamera) {
    RW_PATCH(YindaoMaskComponent, IsRaycastLocationValid, screenPoint, eventCamera);
    engine::RectTransform* target = _target.Get();
    if (!target) return true;
    if (YindaoIsRingType(maskType)) {
        // Comes before the outlines are read, because OnPopulateMesh is what fills them.
        Mesh();  // the rings of the current shape
        engine::Vector2 local{};
        if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(CacheTrans(), screenPoint,
                                                                              eventCamera, local))
            return true;
        const int count =
            YindaoRingCrossings(innerVertices, local) + YindaoRingCrossings(verticesList, local);
        // In the hole a point is inside both outlines, 1 + 1, even, and passes. Between them it is
        // 0 + 1, odd, and is taken.
        return count % 2 == 1;
    }
    if (YindaoIsRectType(maskType)) {
        engine::Vector2 local{};
        // The point is converted into the target's own space, so the test holds for a moved or
        // scaled target too.
        return !(engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(target, screenPoint,
                                                                                  eventCamera, local) &&
                 target->GetRect().Contains(local));
    }
    return true;
}

// instance is bound as a getter, so scripts see the current mask at each access. The offsets have
// no field of their own; scripts set them through SetTarget.
void YindaoMaskComponent::BindScript(ScriptBinder& b) {
    b.Class<YindaoMaskComponent>()
        .Base<engine::Graphic>()
        .StaticProperty("instance", []() { return YindaoMaskComponent::instance.Get(); })
        .Field("maskType", &YindaoMaskComponent::maskType)
        .Field("segements", &YindaoMaskComponent::segements)
        .Method("SetTarget", &YindaoMaskComponent::SetTarget)
        .Method("ResetTarget", &YindaoMaskComponent::ResetTarget)
        .Method("DestoryTarget", &YindaoMaskComponent::DestoryTarget)
        .Method("RemoveTarget", &YindaoMaskComponent::RemoveTarget);
}
