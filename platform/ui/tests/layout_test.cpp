// Layout inputs: how the elements of one object combine, and the order of a forced rebuild.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/testing/lifecycle_tracer.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_utility.h"
#include "platform/ui/rect_transform.h"

namespace engine::testing {
namespace {

using Calls = std::vector<std::string>;

// Computes its preferred size only when the layout asks for its inputs, like a text would.
class Measured : public UIBehaviour, public ILayoutElement, public ILayoutController {
public:
    // The priority defaults to 0, below the 1 of a LayoutElement, so a LayoutElement on the same
    // object overrides this one.
    Measured(Calls* calls, std::string label, float width, float height, int priority = 0)
        : calls(calls), label(std::move(label)), width(width), height(height), priority(priority) {}

    void CalculateLayoutInputHorizontal() override {
        calls->push_back(label + ".inputX");
        // The width is published only here. Until the first rebuild PreferredWidth() returns -1,
        // so a query made too early would not find the given size.
        m_width = width;
    }
    void CalculateLayoutInputVertical() override {
        calls->push_back(label + ".inputY");
        m_height = height;
    }
    // Only logs the call; it places no children, so the tests see pure call order.
    void SetLayoutHorizontal() override { calls->push_back(label + ".layoutX"); }
    void SetLayoutVertical() override { calls->push_back(label + ".layoutY"); }
    // A negative value means that this element has no say on the property, which leaves it to the
    // others.
    float MinWidth() const override { return -1.0f; }
    float PreferredWidth() const override { return m_width; }
    float FlexibleWidth() const override { return -1.0f; }
    float MinHeight() const override { return -1.0f; }
    float PreferredHeight() const override { return m_height; }
    float FlexibleHeight() const override { return -1.0f; }
    int LayoutPriority() const override { return priority; }

    // All elements of a test write to the fixture's one list, so the order of calls across objects
    // can be compared.
    Calls* calls;
    std::string label;
    float width, height;
    int priority;

private:
    // The published sizes, kept apart from the given width and height, which are only their
    // source.
    float m_width = -1.0f;
    float m_height = -1.0f;
};

class LayoutTest : public PlayerTest {
protected:
    RectTransform* MakeRect(const char* name, RectTransform* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->GetTransform()->SetParent(parent->GetTransform(), false);
        return RectTransform::GetOrAdd(go);
    }
    Calls calls;
};

TEST_F(LayoutTest, NothingAsksForASizeGivesZero) {
    RectTransform* rect = MakeRect("Empty");
    // With no layout element on the object the answer is 0, not a negative value.
    EXPECT_EQ(LayoutUtility::GetPreferredWidth(rect), 0.0f);
    EXPECT_EQ(LayoutUtility::GetFlexibleHeight(rect), 0.0f);
    EXPECT_EQ(LayoutUtility::GetPreferredHeight(nullptr), 0.0f);
}

TEST_F(LayoutTest, HigherPriorityWinsAndTiesTakeTheLarger) {
    RectTransform* rect = MakeRect("Text");
    Measured* text = rect->GetGameObject()->AddComponent<Measured>(&calls, "text", 120.0f, 30.0f);
    // Needed before the query, since the element publishes its sizes only while a rebuild runs.
    LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    EXPECT_EQ(LayoutUtility::GetPreferredWidth(rect), 120.0f);

    // A LayoutElement (priority 1) overrides what it sets, and only that.
    LayoutElement* element = rect->GetGameObject()->AddComponent<LayoutElement>();
    element->SetPreferredWidth(80.0f);
    // 80 wins although 120 is larger: priority is compared before size. The height was never set
    // on the new element, so it still comes from the text.
    EXPECT_EQ(LayoutUtility::GetPreferredWidth(rect), 80.0f);
    EXPECT_EQ(LayoutUtility::GetPreferredHeight(rect), 30.0f);

    // Preferred is at least the minimum.
    element->SetMinWidth(100.0f);
    // The preferred width of 80 is raised to the minimum of 100.
    EXPECT_EQ(LayoutUtility::GetPreferredWidth(rect), 100.0f);
    EXPECT_EQ(LayoutUtility::GetMinWidth(rect), 100.0f);

    // Same priority: the larger.
    LayoutElement* other = rect->GetGameObject()->AddComponent<LayoutElement>();
    other->SetPreferredHeight(45.0f);
    element->SetPreferredHeight(40.0f);
    // Both elements have priority 1, so 45 beats 40, and the text's 30 is not considered.
    EXPECT_EQ(LayoutUtility::GetPreferredHeight(rect), 45.0f);

    // A disabled element does not count.
    other->SetEnabled(false);
    element->SetEnabled(false);
    // With both overrides off, the text's own 120 is back without another rebuild.
    EXPECT_EQ(LayoutUtility::GetPreferredWidth(rect), 120.0f);
    (void)text;
}

TEST_F(LayoutTest, RebuildRunsInputsChildrenFirstThenControllersParentsFirst) {
    RectTransform* root = MakeRect("Root");
    RectTransform* child = MakeRect("Child", root);
    RectTransform* hidden = MakeRect("Hidden", root);
    root->GetGameObject()->AddComponent<Measured>(&calls, "root", 1.0f, 1.0f);
    child->GetGameObject()->AddComponent<Measured>(&calls, "child", 1.0f, 1.0f);
    hidden->GetGameObject()->AddComponent<Measured>(&calls, "hidden", 1.0f, 1.0f);
    // Kept out of the expected list: an inactive child is asked for no inputs and given no layout.
    hidden->GetGameObject()->SetActive(false);

    LayoutRebuilder::ForceRebuildLayoutImmediate(root);
    // The horizontal axis is finished, inputs and layout, before the first vertical input is read.
    // An element can thus work out its height from its final width, as wrapped text must. Inputs
    // go from child to root because a parent's size may depend on its children; layout goes from
    // root to child because a parent sets the room they get.
    EXPECT_EQ(calls, (Calls{"child.inputX", "root.inputX", "root.layoutX", "child.layoutX", "child.inputY",
                            "root.inputY", "root.layoutY", "child.layoutY"}));
    LayoutRebuilder::ForceRebuildLayoutImmediate(nullptr);  // nothing
}

}  // namespace
}  // namespace engine::testing
