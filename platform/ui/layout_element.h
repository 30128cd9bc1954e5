#pragma once
// The layout system's view of a UI element: what it asks for (minimum, preferred and flexible
// sizes) and, for controllers, the pass that sets sizes and positions. Components implement the
// interfaces; LayoutElement is the one whose values are simply set. A negative value asks for
// nothing, so another element of the same object (or the default 0) decides.

#include "platform/ui/ui_behaviour.h"

namespace engine {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // Called by a layout rebuild before the sizes are read, children before their parents.
    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;
    virtual float MinWidth() const = 0;
    virtual float PreferredWidth() const = 0;
    virtual float FlexibleWidth() const = 0;
    virtual float MinHeight() const = 0;
    virtual float PreferredHeight() const = 0;
    virtual float FlexibleHeight() const = 0;
    // Of the elements on one object, the highest priority that asks for a value wins.
    virtual int LayoutPriority() const = 0;
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    // Called by a layout rebuild after the inputs, parents before their children.
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// A controller of its own rectangle only (a size fitter): it runs before the other controllers of
// its object.
class ILayoutSelfController : public ILayoutController {};

// Sizes set by the game, overriding what the other elements of the object ask for (priority 1).
class LayoutElement : public UIBehaviour, public ILayoutElement {
public:
    LayoutElement() = default;

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float MinWidth() const override { return m_minWidth; }
    void SetMinWidth(float v) { m_minWidth = v; }
    float PreferredWidth() const override { return m_preferredWidth; }
    void SetPreferredWidth(float v) { m_preferredWidth = v; }
    float FlexibleWidth() const override { return m_flexibleWidth; }
    void SetFlexibleWidth(float v) { m_flexibleWidth = v; }
    float MinHeight() const override { return m_minHeight; }
    void SetMinHeight(float v) { m_minHeight = v; }
    float PreferredHeight() const override { return m_preferredHeight; }
    void SetPreferredHeight(float v) { m_preferredHeight = v; }
    float FlexibleHeight() const override { return m_flexibleHeight; }
    void SetFlexibleHeight(float v) { m_flexibleHeight = v; }
    int LayoutPriority() const override { return m_layoutPriority; }
    void SetLayoutPriority(int priority) { m_layoutPriority = priority; }

private:
    float m_minWidth = -1.0f;
    float m_preferredWidth = -1.0f;
    float m_flexibleWidth = -1.0f;
    float m_minHeight = -1.0f;
    float m_preferredHeight = -1.0f;
    float m_flexibleHeight = -1.0f;
    int m_layoutPriority = 1;
};

}  // namespace engine
