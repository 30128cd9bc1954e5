#include "platform/base/screen.h"

#include <cmath>
#include <string>

#include "platform/base/debug_log.h"

namespace engine {
namespace {

struct ScreenState {
    int width = 1080;
    int height = 1920;
    float dpi = 420.0f;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

}  // namespace

int Screen::Width() {
    return State().width;
}

int Screen::Height() {
    return State().height;
}

void Screen::SetResolution(int width, int height) {
    if (width <= 0 || height <= 0) {
        Debug::LogError("Screen.SetResolution: width and height must be positive, got " +
                        std::to_string(width) + " x " + std::to_string(height));
        return;
    }
    ScreenState& s = State();
    s.width = width;
    s.height = height;
}

float Screen::Dpi() {
    return State().dpi;
}

void Screen::SetDpi(float dpi) {
    if (!std::isfinite(dpi) || dpi < 0.0f) {
        Debug::LogError("Screen.dpi must be a finite value of 0 or more");
        return;
    }
    State().dpi = dpi;
}

ScreenOrientation Screen::Orientation() {
    return State().orientation;
}

void Screen::SetOrientation(ScreenOrientation orientation) {
    State().orientation = orientation;
}

void Screen::Reset() {
    State() = ScreenState{};
}

}  // namespace engine
