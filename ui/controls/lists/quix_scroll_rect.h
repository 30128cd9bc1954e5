#pragma once
// The scroll view of the reusing lists: the engine's, with a move of the content from code that a
// running drag follows and that raises no value-changed report of its own.

#include "platform/math/vector2.h"
#include "platform/ui/scroll_rect.h"

class ScriptBinder;

class QuixScrollRect : public engine::ScrollRect {
public:
    QuixScrollRect() = default;

    // Moves the content to pos on the axes the view scrolls on; a drag in progress continues from
    // the new place, and the move counts as already seen.
    void SetContentPosition(engine::Vector2 pos);

    static void BindScript(ScriptBinder& b);
};
