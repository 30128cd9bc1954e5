/*
 * Records the controls drawn in a frame instead of drawing them, and answers injected presses. The
 * drawing calls go through GuiAdd into one shared state, which also holds the tint and the pending
 * press, so the order of calls decides both a control's colour and which button takes the press.
 */
#include "platform/ui/gui.h"

#include "platform/core/time.h"

namespace engine {

namespace {

struct GuiState {
    std::vector<GUIItem> items;
    int frame = -1;
    // Stays pending across frames until a button holding the point is drawn; a new injection
    // replaces it.
    std::optional<Vector2> press;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
};

GuiState& Gui() {
    static GuiState state;
    return state;
}

// A control of this frame: the record of an earlier frame is replaced.
GUIItem& GuiAdd(GUIItem::Kind kind, Rect rect, std::string_view text, Color color) {
    GuiState& s = Gui();
    const int frame = Time::FrameCount();
    // The old record is dropped only when a new frame draws its first control, so a frame that
    // draws nothing leaves the previous one readable.
    if (frame != s.frame) {
        s.items.clear();
        s.frame = frame;
    }
    s.items.push_back(GUIItem{kind, rect, std::string(text), color, false});
    return s.items.back();
}

}  // namespace

void GUI::SetColor(Color c) {
    Gui().color = c;
}

Color GUI::GetColor() {
    return Gui().color;
}

void GUI::Label(Rect position, std::string_view text) {
    GuiAdd(GUIItem::Kind::Label, position, text, Gui().color);
}

void GUI::Label(Rect position, std::string_view text, const GUIStyle& style) {
    GuiAdd(GUIItem::Kind::Label, position, text, style.textColor);
}

void GUI::Box(Rect position, std::string_view text) {
    GuiAdd(GUIItem::Kind::Box, position, text, Gui().color);
}

bool GUI::Button(Rect position, std::string_view text) {
    GuiState& s = Gui();
    GUIItem& item = GuiAdd(GUIItem::Kind::Button, position, text, s.color);
    if (s.press && position.Contains(*s.press)) {
        // Used up here, so of two overlapping buttons only the one drawn first reports the press.
        s.press.reset();
        item.pressed = true;
    }
    return item.pressed;
}

void GUI::InjectPress(Vector2 point) {
    Gui().press = point;
}

bool GUI::PressPending() {
    return Gui().press.has_value();
}

const std::vector<GUIItem>& GUI::Items() {
    return Gui().items;
}

std::optional<GUIItem> GUI::Find(std::string_view text) {
    for (const GUIItem& item : Gui().items)
        if (item.text == text) return item;
    return std::nullopt;
}

void GUI::Clear() {
    Gui() = GuiState{};
}

}  // namespace engine
