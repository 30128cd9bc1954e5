#pragma once
// The fixed tap sequence the client plays on the demo main window's pointer controls, as real
// touches (engine::Input::QueueTouches, one set a frame), so the UI's input step, its ray casts and
// the components all take part: a tap on the scale button, a drag that leaves the scale button
// past the drag threshold and ends back inside it (a click by the pointer listener's rule), a
// hold of about 1.55 s on the long-press button, then a leftward drag over the paged view (one
// page on). Between the gestures one frame without touches.

#include <optional>
#include <vector>

#include "platform/input/touch.h"
#include "platform/math/vector2.h"

namespace engine {
class Transform;
}

namespace gameclient {

// The screen points the sequence aims at: the centres of the controls.
struct DemoTapTargets {
    engine::Vector2 scaleButton{};
    engine::Vector2 holdButton{};
    engine::Vector2 pages{};
};

// Frames a finger rests on the long-press button at that frame length: the first frame whose
// end reaches 1.55 s (78 at 0.02 s frames).
int DemoHoldFrames(double frameSeconds);

// The touches of each coming frame, in order (an empty set: no finger down).
std::vector<std::vector<engine::Touch>> DemoTapFrames(const DemoTapTargets& at, int holdFrames);

// The centres of "btn_scale", "btn_hold" and "pages" below the window, on the screen as their
// canvas shows them; none (logged) when one is missing or not on a canvas.
std::optional<DemoTapTargets> FindDemoTapTargets(engine::Transform* window);

}  // namespace gameclient
