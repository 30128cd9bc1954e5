#include "app/gameclient/ui_demo_taps.h"

#include <cmath>
#include <string>

#include "platform/base/debug_log.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"

namespace gameclient {
namespace {

constexpr double kDemoHoldSeconds = 1.55;

using engine::Touch;
using engine::TouchPhase;
using engine::Vector2;

Touch DemoTapTouch(Vector2 at, TouchPhase phase) {
    Touch touch;
    touch.fingerId = 0;
    touch.position = at;
    touch.phase = phase;
    return touch;
}

// A finger down at `from`, through each of `moves` (one a frame), up where the last one ended;
// then a frame without touches.
void DemoTapGesture(std::vector<std::vector<Touch>>& frames, Vector2 from,
                    const std::vector<Vector2>& moves) {
    frames.push_back({DemoTapTouch(from, TouchPhase::Began)});
    Vector2 at = from;
    for (const Vector2& move : moves) {
        at = from + move;
        frames.push_back({DemoTapTouch(at, TouchPhase::Moved)});
    }
    frames.push_back({DemoTapTouch(at, TouchPhase::Ended)});
    frames.emplace_back();
}

std::optional<Vector2> DemoTapCentre(engine::Transform* window, const char* path) {
    engine::Transform* node = window->Find(path);
    const engine::RectTransform* rect =
        node ? node->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
    const engine::Canvas* canvas = rect ? rect->GetComponentInParent<engine::Canvas>() : nullptr;
    if (!canvas) {
        engine::Debug::LogError(std::string("ui taps: no control ") + path + " on a canvas");
        return std::nullopt;
    }
    const auto corners = rect->GetWorldCorners();
    const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    return engine::RectTransformUtility::WorldToScreenPoint(canvas->EventCamera(), centre);
}

}  // namespace

int DemoHoldFrames(double frameSeconds) {
    if (!(frameSeconds > 0.0)) return 1;
    // The small allowance keeps a quotient that rounding left a hair above a whole number at it.
    return static_cast<int>(std::ceil(kDemoHoldSeconds / frameSeconds - 1e-9));
}

std::vector<std::vector<Touch>> DemoTapFrames(const DemoTapTargets& at, int holdFrames) {
    std::vector<std::vector<Touch>> frames;
    // A tap.
    DemoTapGesture(frames, at.scaleButton, {});
    // Out past the drag threshold and the button's right edge (100 from its centre), back inside.
    DemoTapGesture(frames, at.scaleButton, {{60, 0}, {140, 10}, {30, 10}});
    // A finger resting on the long-press button: the press frame and holdFrames - 1 still ones,
    // lifted in the next.
    frames.push_back({DemoTapTouch(at.holdButton, TouchPhase::Began)});
    for (int i = 1; i < holdFrames; ++i)
        frames.push_back({DemoTapTouch(at.holdButton, TouchPhase::Stationary)});
    frames.push_back({DemoTapTouch(at.holdButton, TouchPhase::Ended)});
    frames.emplace_back();
    // 240 to the left over the paged view: the content follows, the view snaps one page on.
    DemoTapGesture(frames, at.pages, {{-60, 0}, {-120, 0}, {-180, 0}, {-240, 0}});
    return frames;
}

std::optional<DemoTapTargets> FindDemoTapTargets(engine::Transform* window) {
    if (!window) return std::nullopt;
    const auto scale = DemoTapCentre(window, "btn_scale");
    const auto hold = DemoTapCentre(window, "btn_hold");
    const auto pages = DemoTapCentre(window, "pages");
    if (!scale || !hold || !pages) return std::nullopt;
    return DemoTapTargets{*scale, *hold, *pages};
}

}  // namespace gameclient
