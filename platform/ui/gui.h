#pragma once
// The immediate-mode interface (the engine's GUI): labels, boxes and buttons drawn by code every
// frame. Nothing is drawn headless; the controls of the latest frame that drew are recorded for
// tests and tools to read. A press a test injects (GUI space: x right, y down from the top) is
// answered by the first button drawn afterwards whose rectangle holds it. Main thread.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"

namespace engine {

struct GUIStyle {
    int fontSize = 0;  // 0: the skin's
    Color textColor{1.0f, 1.0f, 1.0f, 1.0f};
};

struct GUIItem {
    enum class Kind { Label, Box, Button };
    Kind kind = Kind::Label;
    Rect rect;
    std::string text;
    Color color;  // the text colour: GUI::color, or the style's
    bool pressed = false;
};

class GUI {
public:
    GUI() = delete;

    // The tint of the controls drawn from now on (white at first).
    static void SetColor(Color c);
    static Color GetColor();

    static void Label(Rect position, std::string_view text);
    static void Label(Rect position, std::string_view text, const GUIStyle& style);
    static void Box(Rect position, std::string_view text);
    // True in the frame a press lands in its rectangle.
    static bool Button(Rect position, std::string_view text);

    static void InjectPress(Vector2 point);
    static bool PressPending();
    // The controls of the latest frame that drew, in drawing order.
    static const std::vector<GUIItem>& Items();
    // The first recorded control showing that text, or none.
    static std::optional<GUIItem> Find(std::string_view text);
    // Forgets the controls and a pending press; white again.
    static void Clear();
};

}  // namespace engine
