/*
 * Finds, lists and destroys components of a type T chosen by the caller. Each method first asks
 * its patch site for a hook and lets that answer instead; otherwise it works on the scene objects
 * themselves. The remove operation takes its targets from the listing one, so both follow the same
 * rules about the parent.
 */
#pragma once
// The template operations of GameUtility's scene-object block. One patch hook serves every
// component class of an operation: it sees and answers components as engine::Component.

#include <optional>
#include <string_view>
#include <vector>

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "util/game_utility.h"

template <class T>
T* GameUtility::FindChild(engine::Ref<engine::Transform> parent, std::string_view childName) {
    using Site =
        Rw::Patch::Site<GameUtility, "FindChild", 1, Rw::Patch::Kind::Operation,
                        engine::Component*(GameUtility*, engine::Ref<engine::Transform>, std::string_view)>;
    // The cast turns a hook's answer of another type into null, the same result as a missing
    // child.
    if (const auto* hook = Site::Hook()) [[unlikely]]
        return dynamic_cast<T*>((*hook)(nullptr, parent, childName));
    // T cannot be deduced from these arguments, so this picks the non-template overload rather
    // than calling itself.
    engine::Transform* node = FindChild(parent, childName);
    return node ? node->GetComponent<T>() : nullptr;
}

template <class T>
std::optional<std::vector<T*>> GameUtility::GetComponentsInChildren(engine::Ref<engine::GameObject> parent,
                                                                    bool includeInactive,
                                                                    bool includeParent) {
    using Components = std::optional<std::vector<engine::Component*>>;
    using Site = Rw::Patch::Site<GameUtility, "GetComponentsInChildren", 0, Rw::Patch::Kind::Operation,
                                 Components(GameUtility*, engine::Ref<engine::GameObject>, bool, bool)>;
    if (const auto* hook = Site::Hook()) [[unlikely]] {
        Components answer = (*hook)(nullptr, parent, includeInactive, includeParent);
        if (!answer) return std::nullopt;
        std::vector<T*> out;
        // Components of another type are dropped, so the list can be shorter than the hook's
        // answer.
        for (engine::Component* c : *answer)
            if (T* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    engine::GameObject* go = parent.Get();
    if (!go) return std::nullopt;
    std::vector<T*> all = go->GetComponentsInChildren<T>(includeInactive);
    if (includeParent || all.empty()) return all;
    auto onParent = [go](const T* c) { return c->GetGameObject() == go; };
    if (all.size() == 1 && !onParent(all.front())) return all;
    // One hit, on the parent itself, reads as nothing found and not as an empty list. Two hits
    // that are both on the parent do give an empty list below.
    if (all.size() < 2) return std::nullopt;
    std::vector<T*> below;
    for (T* c : all)
        if (!onParent(c)) below.push_back(c);
    return below;
}

template <class T>
void GameUtility::RemoveComponentsInChildren(engine::Ref<engine::GameObject> target, bool includeInactive,
                                             bool includeParent) {
    using Site = Rw::Patch::Site<GameUtility, "RemoveComponentsInChildren", 0, Rw::Patch::Kind::Operation,
                                 void(GameUtility*, engine::Ref<engine::GameObject>, bool, bool)>;
    if (const auto* hook = Site::Hook()) [[unlikely]]
        return (*hook)(nullptr, target, includeInactive, includeParent);
    // The list is complete before the first Destroy, so the loop does not walk a hierarchy it is
    // changing. No value means nothing to destroy.
    if (auto found = GetComponentsInChildren<T>(target, includeInactive, includeParent))
        for (T* c : *found)
            Destroy(engine::Ref<engine::Object>(c), false);
}
