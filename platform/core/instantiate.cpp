// Instantiate: a deep copy of a game object's hierarchy. Components are copied with their class's
// copy constructor (recorded by AddComponent), so the copy carries the original's state but starts
// its own lifecycle once the whole copy is built and placed. References a class declared into its
// hierarchy (RegisterCloneRedirect) are moved to their counterparts in the copy before that.
#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/base/no_destructor.h"
#include "platform/core/clone_redirect.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/state_changes.h"
#include "platform/core/transform.h"

namespace engine {

void Scene::CheckCopyable(const GameObject& go) {
    for (std::size_t i = 1; i < go.m_components.size(); ++i) {
        const Component& c = *go.m_components[i];
        if (!c.m_type || !c.m_type->clone)
            throw std::logic_error(fmt::format(
                "Instantiate: the component {} of '{}' can't be copied (its class is not copy-constructible)",
                c.TypeName(), go.Name()));
    }
    for (const Transform* child : go.m_transform->m_children)
        CheckCopyable(*child->GetGameObject());
}

GameObject* Scene::BuildClone(const GameObject& from, Transform* parent, GameObject*& root) {
    GameObject* go = CreateDetached(from.Name());
    if (!root) root = go;
    go->m_tag = from.m_tag;
    go->m_layer = from.m_layer;
    go->m_activeSelf = from.m_activeSelf;
    if (parent) {
        go->m_transform->m_parent = parent;
        parent->m_children.push_back(go->m_transform);
    }
    go->m_transform->CopyPoseFrom(*from.m_transform);
    for (std::size_t i = 1; i < from.m_components.size(); ++i) {
        const Component& c = *from.m_components[i];
        std::unique_ptr<Component> copy = c.m_type->clone(c);
        copy->m_gameObject = go;
        copy->m_type = c.m_type;
        NoteComponentStateChange();
        go->m_components.push_back(std::move(copy));
    }
    for (const Transform* child : from.m_transform->m_children)
        BuildClone(*child->GetGameObject(), go->m_transform, root);
    return go;
}

namespace {

struct RegisteredRedirect {
    CloneRedirectApplies applies = nullptr;  // null: told of every component
    CloneRedirect redirect;
};

// The redirects, and for each class of copied component the ones that look at it (the classes'
// lists are made on first use and dropped when a redirect is registered). Transforms have none.
struct CloneRedirectTable {
    std::vector<RegisteredRedirect> redirects;
    std::unordered_map<std::type_index, std::vector<const CloneRedirect*>> byClass;
    // The originals and their copies of the copy being redirected, by original (kept storage).
    std::vector<std::pair<const Object*, Object*>> pairs;
    std::mutex mutex;

    const std::vector<const CloneRedirect*>& For(const Component& copy) {
        auto [it, added] = byClass.try_emplace(std::type_index(typeid(copy)));
        if (added && !dynamic_cast<const Transform*>(&copy))
            for (const RegisteredRedirect& r : redirects)
                if (!r.applies || r.applies(copy)) it->second.push_back(&r.redirect);
        return it->second;
    }
};

CloneRedirectTable& CloneRedirects() {
    static NoDestructor<CloneRedirectTable> table;
    return table.get();
}

// Pairs each object and component of `from` with its copy in `to` (built alike).
void PairClones(const GameObject& from, const GameObject& to,
                std::vector<std::pair<const Object*, Object*>>& pairs) {
    pairs.emplace_back(&from, const_cast<GameObject*>(&to));
    for (int i = 0, n = from.ComponentCount(); i < n && i < to.ComponentCount(); ++i)
        pairs.emplace_back(from.GetComponentAt(i), to.GetComponentAt(i));
    const Transform* a = from.GetTransform();
    const Transform* b = to.GetTransform();
    for (int i = 0, n = a->ChildCount(); i < n && i < b->ChildCount(); ++i)
        PairClones(*a->GetChild(i)->GetGameObject(), *b->GetChild(i)->GetGameObject(), pairs);
}

// Tells the redirects of each component of the copy `go` (its transforms aside) of it.
void RedirectComponents(GameObject& go, CloneRedirectTable& table, const CloneCounterpart& counterpart) {
    for (int i = 0, n = go.ComponentCount(); i < n; ++i) {
        Component* component = go.GetComponentAt(i);
        if (!component) continue;
        for (const CloneRedirect* redirect : table.For(*component))
            (*redirect)(*component, counterpart);
    }
    Transform* t = go.GetTransform();
    for (int i = 0, n = t->ChildCount(); i < n; ++i)
        RedirectComponents(*t->GetChild(i)->GetGameObject(), table, counterpart);
}

void RedirectCloneReferences(const GameObject& from, GameObject& to) {
    CloneRedirectTable& table = CloneRedirects();
    std::lock_guard lock(table.mutex);
    if (table.redirects.empty()) return;
    // Every object and component of a hierarchy is listed once, so the sorted list answers as a map.
    std::vector<std::pair<const Object*, Object*>>& pairs = table.pairs;
    pairs.clear();
    PairClones(from, to, pairs);
    const auto byOriginal = [](const std::pair<const Object*, Object*>& a, const Object* b) {
        return std::less<const Object*>{}(a.first, b);
    };
    std::sort(pairs.begin(), pairs.end(),
              [](const auto& a, const auto& b) { return std::less<const Object*>{}(a.first, b.first); });
    const CloneCounterpart counterpart = [&pairs, byOriginal](Object* o) -> Object* {
        const auto it =
            std::lower_bound(pairs.begin(), pairs.end(), static_cast<const Object*>(o), byOriginal);
        return it != pairs.end() && it->first == o ? it->second : o;
    };
    RedirectComponents(to, table, counterpart);
}

}  // namespace

void RegisterCloneRedirect(CloneRedirect redirect) {
    RegisterCloneRedirect(nullptr, std::move(redirect));
}

void RegisterCloneRedirect(CloneRedirectApplies applies, CloneRedirect redirect) {
    if (!redirect) return;
    CloneRedirectTable& table = CloneRedirects();
    std::lock_guard lock(table.mutex);
    table.redirects.push_back({applies, std::move(redirect)});
    table.byClass.clear();
}

namespace detail {

Object* InstantiateObject(const Object* original, const CloneOptions& options) {
    if (!original) throw std::invalid_argument("Instantiate: the object to instantiate is null");
    const GameObject* source = dynamic_cast<const GameObject*>(original);
    int componentIndex = -1;
    if (!source) {
        const auto* component = dynamic_cast<const Component*>(original);
        if (!component || !component->GetGameObject())
            throw std::invalid_argument(
                "Instantiate: only game objects and their components can be instantiated");
        source = component->GetGameObject();
        for (int i = 0, n = source->ComponentCount(); i < n; ++i)
            if (source->GetComponentAt(i) == component) componentIndex = i;
    }
    Player* player = Player::Current();
    if (!player) throw std::logic_error("engine::Object::Instantiate: no engine::Player is running");
    Scene& scene = player->GetScene();
    Scene::CheckCopyable(*source);

    // Built detached and inactive, so no callback sees a half-made copy.
    GameObject* root = nullptr;
    try {
        scene.BuildClone(*source, nullptr, root);
    } catch (...) {
        if (root) scene.FreeTree(root);
        throw;
    }

    RedirectCloneReferences(*source, *root);
    root->SetName(source->Name() + "(Clone)");
    Transform* t = root->GetTransform();
    const Transform* from = source->GetTransform();
    scene.Attach(t, options.parent);
    if (options.hasPose)
        t->SetPositionAndRotation(options.position, options.rotation);
    else if (!options.parent || options.worldPositionStays)
        t->SetPositionAndRotation(from->Position(), from->Rotation());
    scene.Refresh(root);
    return componentIndex < 0 ? static_cast<Object*>(root) : root->GetComponentAt(componentIndex);
}

}  // namespace detail

}  // namespace engine
