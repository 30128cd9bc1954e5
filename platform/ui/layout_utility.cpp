#include "platform/ui/layout_utility.h"

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/ui/layout_element.h"

namespace engine {
namespace {

// Enabled, on an active object: the element takes part in layout.
template <class T>
bool Takes(T* part) {
    const auto* behaviour = dynamic_cast<const Behaviour*>(part);
    return !behaviour || behaviour->IsActiveAndEnabled();
}

void CalculateInputs(Transform* t, bool horizontal) {
    for (int i = 0, n = t->ChildCount(); i < n; ++i) {
        Transform* child = t->GetChild(i);
        if (child->GetGameObject()->GetComponent<RectTransform>() &&
            child->GetGameObject()->ActiveInHierarchy())
            CalculateInputs(child, horizontal);
    }
    for (ILayoutElement* element : t->GetGameObject()->GetComponents<ILayoutElement>()) {
        if (!Takes(element)) continue;
        if (horizontal)
            element->CalculateLayoutInputHorizontal();
        else
            element->CalculateLayoutInputVertical();
    }
}

void SetLayout(Transform* t, bool horizontal) {
    for (ILayoutController* controller : t->GetGameObject()->GetComponents<ILayoutController>()) {
        if (!Takes(controller)) continue;
        if (horizontal)
            controller->SetLayoutHorizontal();
        else
            controller->SetLayoutVertical();
    }
    for (int i = 0, n = t->ChildCount(); i < n; ++i) {
        Transform* child = t->GetChild(i);
        if (child->GetGameObject()->GetComponent<RectTransform>() &&
            child->GetGameObject()->ActiveInHierarchy())
            SetLayout(child, horizontal);
    }
}

}  // namespace

float LayoutUtility::GetLayoutProperty(const RectTransform* rect, float (*property)(const ILayoutElement&),
                                       float defaultValue) {
    if (!rect) return defaultValue;
    float result = defaultValue;
    bool found = false;
    int priority = 0;
    for (const ILayoutElement* element : rect->GetComponents<ILayoutElement>()) {
        if (!Takes(element)) continue;
        const float value = property(*element);
        if (value < 0.0f) continue;
        const int p = element->LayoutPriority();
        if (!found || p > priority) {
            found = true;
            priority = p;
            result = value;
        } else if (p == priority && value > result) {
            result = value;
        }
    }
    return result;
}

float LayoutUtility::GetMinWidth(const RectTransform* rect) {
    return GetLayoutProperty(
        rect, [](const ILayoutElement& e) { return e.MinWidth(); }, 0.0f);
}

float LayoutUtility::GetPreferredWidth(const RectTransform* rect) {
    return Mathf::Max(GetMinWidth(rect),
                      GetLayoutProperty(
                          rect, [](const ILayoutElement& e) { return e.PreferredWidth(); }, 0.0f));
}

float LayoutUtility::GetFlexibleWidth(const RectTransform* rect) {
    return GetLayoutProperty(
        rect, [](const ILayoutElement& e) { return e.FlexibleWidth(); }, 0.0f);
}

float LayoutUtility::GetMinHeight(const RectTransform* rect) {
    return GetLayoutProperty(
        rect, [](const ILayoutElement& e) { return e.MinHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredHeight(const RectTransform* rect) {
    return Mathf::Max(GetMinHeight(rect),
                      GetLayoutProperty(
                          rect, [](const ILayoutElement& e) { return e.PreferredHeight(); }, 0.0f));
}

float LayoutUtility::GetFlexibleHeight(const RectTransform* rect) {
    return GetLayoutProperty(
        rect, [](const ILayoutElement& e) { return e.FlexibleHeight(); }, 0.0f);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* layoutRoot) {
    if (!layoutRoot) return;
    Transform* root = layoutRoot->GetTransform();
    for (bool horizontal : {true, false}) {
        CalculateInputs(root, horizontal);
        SetLayout(root, horizontal);
    }
}

}  // namespace engine
