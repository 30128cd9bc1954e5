/*
 * Answers what a UI object asks of the layout and runs the rebuilds that use those answers. A
 * rebuild walks the subtree twice per axis: up from the leaves to gather inputs, then down from
 * the root to set sizes. The horizontal axis is finished before the vertical one starts, so
 * heights can depend on final widths. Requests made while a player is running are collected as
 * roots in a per-player queue and run together; without a player they run straight away.
 */
#include "platform/ui/layout_utility.h"

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/layout_queue.h"

namespace engine {
namespace {

// Enabled, on an active object: the element takes part in layout.
template <class T>
bool Takes(T* part) {
    // The layout interfaces do not derive from Behaviour, so the cast goes across the object at
    // run time. A part that is no Behaviour has no enabled state and always takes part.
    const auto* behaviour = dynamic_cast<const Behaviour*>(part);
    return !behaviour || behaviour->IsActiveAndEnabled();
}

// Goes into the children before asking this object, because a group totals what its children
// already worked out. A child that is inactive or has no RectTransform is left out with its whole
// subtree.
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

// Works from the top down, the reverse of CalculateInputs: a child group can divide its space only
// once its parent has given it a size.
void SetLayout(Transform* t, bool horizontal) {
    const std::vector<ILayoutController*> controllers =
        t->GetGameObject()->GetComponents<ILayoutController>();
    // The controllers of the object's own size first, then those placing its children.
    for (bool self : {true, false}) {
        for (ILayoutController* controller : controllers) {
            // The outer loop makes two passes over the same list, and this lets through the self
            // controllers in the first and the rest in the second. Children are thus placed inside
            // a rectangle that has its final size.
            if ((dynamic_cast<ILayoutSelfController*>(controller) != nullptr) != self) continue;
            if (!Takes(controller)) continue;
            if (horizontal)
                controller->SetLayoutHorizontal();
            else
                controller->SetLayoutVertical();
        }
    }
    for (int i = 0, n = t->ChildCount(); i < n; ++i) {
        Transform* child = t->GetChild(i);
        if (child->GetGameObject()->GetComponent<RectTransform>() &&
            child->GetGameObject()->ActiveInHierarchy())
            SetLayout(child, horizontal);
    }
}

bool LayoutValidGroup(const RectTransform* rect) {
    if (!rect) return false;
    for (LayoutGroup* group : rect->GetComponents<LayoutGroup>())
        if (group->IsActiveAndEnabled()) return true;
    return false;
}

bool LayoutValidController(const RectTransform* rect) {
    if (!rect) return false;
    for (ILayoutController* controller : rect->GetComponents<ILayoutController>())
        if (Takes(controller)) return true;
    return false;
}

// The roots asked for during a frame, rebuilt after its LateUpdate pass.
class LayoutRebuildQueue final : public PlayerService {
public:
    // A root already waiting is not added again, so many changes under one root in a frame cost
    // one rebuild.
    void Mark(RectTransform* root) {
        for (const Ref<RectTransform>& pending : m_roots)
            if (pending.Get() == root) return;
        m_roots.emplace_back(root);
    }
    void Run() {
        std::vector<Ref<RectTransform>> roots;
        // Emptying the member first means a root marked during the rebuilds joins the next run and
        // does not alter the list being walked.
        roots.swap(m_roots);
        for (const Ref<RectTransform>& root : roots)
            if (RectTransform* rect = root.Get(); rect && !rect->IsMarkedForDestroy())
                LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    }
    void AfterLateUpdate() override { Run(); }

private:
    std::vector<Ref<RectTransform>> m_roots;
};

}  // namespace

// With a group of priority 0 asking for 120 and an element of priority 1 asking for 80, the result
// is 80; if the second returns -1 it is passed over and the result is 120.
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
        // The found flag lets the first value in even when its priority is below the starting 0.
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

// The two values may come from different elements, so a preferred width of 50 beside a minimum of
// 80 is raised to 80.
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

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect) return;
    RectTransform* root = rect;
    // Climbs while the parent has an active group, since a changed child can alter the size of
    // each group above it. The first parent without one ends the climb.
    while (RectTransform* parent = root->ParentRect()) {
        if (!LayoutValidGroup(parent)) break;
        root = parent;
    }
    // No group above and no active controller on the object itself means a rebuild would have
    // nothing to start from here.
    if (root == rect && !LayoutValidController(root)) return;
    if (Player* player = Player::Current())
        player->GetService<LayoutRebuildQueue>().Mark(root);
    else
        ForceRebuildLayoutImmediate(root);
}

void LayoutRebuilder::RebuildPending() {
    if (Player* player = Player::Current()) player->GetService<LayoutRebuildQueue>().Run();
}

PlayerService& layout_detail::LayoutQueueOf(Player& player) {
    return player.GetService<LayoutRebuildQueue>();
}

// The cast is unchecked: pass only a queue obtained from LayoutQueueOf.
void layout_detail::RunLayoutQueue(PlayerService& queue) {
    static_cast<LayoutRebuildQueue&>(queue).Run();
}

}  // namespace engine
