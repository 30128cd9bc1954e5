#pragma once
// The list window's zoom carousel under a second finger (finger 1), beside the list's: down on the
// carousel, past the drag threshold, on by one card's width to the left, up there; the carousel
// then glides the rest of the way to the closest card, and once it rests there the client prints
// "[ui] carousel select <n>" with the card the script was handed last (1-based). Nothing while the
// list window is not the current one, and once reported nothing more.

#include <vector>

#include "platform/input/touch.h"

class WindowManager;
class ZoomScrollView;

namespace gameclient {

class DemoCarouselDrag {
public:
    // Before a frame: adds that frame's touch of the finger while it is on the carousel.
    void BeforeFrame(const WindowManager& manager, std::vector<engine::Touch>& touches);
    // After the frame: reports the selection once the carousel rests after the release.
    void AfterFrame();

private:
    ZoomScrollView* m_view = nullptr;  // for this frame only
    int m_touch = 0;                   // touches given
    float m_shift = 0.0f;              // one card's step on the screen
    bool m_done = false;
};

}  // namespace gameclient
