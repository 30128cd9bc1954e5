#pragma once
// The device's screen as the engine reports it: size in pixels, density and orientation. Nothing
// is shown; the host (or a test) sets what the device would report. Defaults: the settings
// "screen.width" and "screen.height", else a 1080 x 1920 portrait phone; 420 dpi. Main thread only.

namespace engine {

enum class ScreenOrientation {
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    AutoRotation,
};

class Screen {
public:
    static int Width();
    static int Height();
    // Both must be positive; anything else is logged as an error and ignored.
    static void SetResolution(int width, int height);

    // Dots per inch; 0 when the device does not tell.
    static float Dpi();
    // Negative or not finite is logged as an error and ignored.
    static void SetDpi(float dpi);

    static ScreenOrientation Orientation();
    static void SetOrientation(ScreenOrientation orientation);

    // Back to the defaults, the settings read again (tests).
    static void Reset();
};

}  // namespace engine
