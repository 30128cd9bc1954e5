#pragma once
// What the layout elements of a UI rectangle's object ask for, combined: per value the highest
// priority among the enabled elements that ask for it (the largest value on a tie), else 0.
// Preferred sizes are at least the minimum sizes.

#include "platform/ui/rect_transform.h"

namespace engine {

class ILayoutElement;

class LayoutUtility {
public:
    LayoutUtility() = delete;

    static float GetMinWidth(const RectTransform* rect);
    static float GetPreferredWidth(const RectTransform* rect);
    static float GetFlexibleWidth(const RectTransform* rect);
    static float GetMinHeight(const RectTransform* rect);
    static float GetPreferredHeight(const RectTransform* rect);
    static float GetFlexibleHeight(const RectTransform* rect);

    // The combined value of one property; defaultValue for a null rectangle or when no element
    // asks.
    static float GetLayoutProperty(const RectTransform* rect, float (*property)(const ILayoutElement&),
                                   float defaultValue);
};

// Lays out a UI subtree at once instead of before the next frame is drawn: the layout inputs of
// every element (children first), then the controllers (parents first), across, then up.
class LayoutRebuilder {
public:
    LayoutRebuilder() = delete;

    // Null does nothing.
    static void ForceRebuildLayoutImmediate(RectTransform* layoutRoot);
    // Asks for a rebuild of rect's layout root (the top of the unbroken chain of layout groups
    // above it, or rect itself when it is a controller) at the next layout pass: after the
    // running player's LateUpdate, or ForceUpdateCanvases. One root is rebuilt once a pass; one
    // destroyed meanwhile is skipped. Without a running player it is rebuilt at once. Nothing for
    // null or an element outside any layout.
    static void MarkLayoutForRebuild(RectTransform* rect);
    // The pending rebuilds, now.
    static void RebuildPending();
};

}  // namespace engine
