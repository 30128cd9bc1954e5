/*
 * Fits the object's rectangle to the minimum or preferred size that LayoutUtility reports, with
 * one helper serving both layout passes, where axis 0 is the width and 1 the height.
 */
#include "platform/ui/content_size_fitter.h"

#include "platform/ui/layout_utility.h"

namespace engine {

void ContentSizeFitter::SetLayoutHorizontal() {
    HandleSelfFittingAlongAxis(0);
}

void ContentSizeFitter::SetLayoutVertical() {
    HandleSelfFittingAlongAxis(1);
}

void ContentSizeFitter::HandleSelfFittingAlongAxis(int axis) {
    const FitMode fit = axis == 0 ? horizontalFit : verticalFit;
    // Leaving before the rectangle is touched is what keeps an unconstrained axis as it was.
    if (fit == FitMode::Unconstrained) return;
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) return;
    float size = 0.0f;
    if (fit == FitMode::MinSize)
        size = axis == 0 ? LayoutUtility::GetMinWidth(rect) : LayoutUtility::GetMinHeight(rect);
    else
        size = axis == 0 ? LayoutUtility::GetPreferredWidth(rect) : LayoutUtility::GetPreferredHeight(rect);
    rect->SetSizeWithCurrentAnchors(
        axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace engine
