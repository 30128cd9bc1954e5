/*
 * Keeps one process-wide record of the screen's size, density and orientation, which the getters
 * read and the setters change. The record is built from the settings on first use, so later
 * changes to those settings show only after Reset(). Size and density are checked before the
 * record is touched, so a refused value leaves the old one in place.
 */
#include "platform/base/screen.h"

#include <fmt/format.h>

#include <cmath>
#include <exception>
#include <optional>
#include <string>

#include "platform/base/debug_log.h"
#include "platform/base/settings.h"

namespace engine {
namespace {

struct ScreenState {
    int width = 1080;
    int height = 1920;
    float dpi = 420.0f;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
};

// A positive whole number of pixels from the setting, else the fallback.
int SizeSetting(std::string_view key, int fallback) {
    const std::optional<std::string> text = Settings::Find(key);
    if (!text) return fallback;
    try {
        std::size_t used = 0;
        const int value = std::stoi(*text, &used);
        // stoi stops at the first character that is not part of the number, so the count rejects
        // trailing text: "1080px" reads as 1080 but uses 4 of 6 characters. Non-numeric or
        // overflowing text throws and ends in the same error.
        if (used == text->size() && value > 0) return value;
    } catch (const std::exception&) {
    }
    Debug::LogError(
        fmt::format("setting {} must be a positive whole number of pixels, got '{}'", key, *text));
    return fallback;
}

ScreenState Defaults() {
    ScreenState state;
    state.width = SizeSetting("screen.width", state.width);
    state.height = SizeSetting("screen.height", state.height);
    return state;
}

ScreenState& Display() {
    static ScreenState state = Defaults();
    return state;
}

}  // namespace

int Screen::Width() {
    return Display().width;
}

int Screen::Height() {
    return Display().height;
}

void Screen::SetResolution(int width, int height) {
    if (width <= 0 || height <= 0) {
        Debug::LogError("Screen.SetResolution: width and height must be positive, got " +
                        std::to_string(width) + " x " + std::to_string(height));
        return;
    }
    ScreenState& s = Display();
    s.width = width;
    s.height = height;
}

float Screen::Dpi() {
    return Display().dpi;
}

void Screen::SetDpi(float dpi) {
    // NaN is not below 0, so the sign test alone would let it through.
    if (!std::isfinite(dpi) || dpi < 0.0f) {
        Debug::LogError("Screen.dpi must be a finite value of 0 or more");
        return;
    }
    Display().dpi = dpi;
}

ScreenOrientation Screen::Orientation() {
    return Display().orientation;
}

void Screen::SetOrientation(ScreenOrientation orientation) {
    Display().orientation = orientation;
}

void Screen::Reset() {
    // Replaces the whole record, so density and orientation go back too.
    Display() = Defaults();
}

}  // namespace engine
