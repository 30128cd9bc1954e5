#pragma once
// The tweens of a UI element's press feedback. The rectangle sits beside the object's transform,
// and the scale tweens have the transform as their target, so "the element's tweens" are those of
// both.

namespace engine {
class RectTransform;
}

// Kills every tween of the rectangle and of its transform: completed first (each jumps to its end
// value) or not (completion actions do not run). Nothing for none.
void KillElementTweens(engine::RectTransform* rect, bool complete);
