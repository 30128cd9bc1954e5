#pragma once
// Sizes its own rectangle to what the layout elements of its object ask for (their minimum or
// preferred size), per axis; an unconstrained axis keeps its size. It runs in the layout rebuild
// before the other controllers of its object, so a layout group on the same object places its
// children in the fitted rectangle.

#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"

namespace engine {

class ContentSizeFitter : public UIBehaviour, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    ContentSizeFitter() = default;

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    void HandleSelfFittingAlongAxis(int axis);
};

}  // namespace engine
