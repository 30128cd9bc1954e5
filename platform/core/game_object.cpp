/*
 * Creates game objects in the running player's scene, finds them by name or path, and ties their
 * active flag and components to the scene's lifecycle. Creation, activation and attaching
 * components reach the scene through one helper that throws when no player runs, while a lookup
 * then just returns null. A new object builds its own Transform first, so slot 0 of the component
 * list is filled before anything else can be attached. The functions at the end let the header's
 * templates walk the hierarchy without the complete Transform type.
 */
#include "platform/core/game_object.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "platform/base/debug_log.h"
#include "platform/core/player.h"
#include "platform/core/state_changes.h"

namespace engine {
namespace {

Scene& RunningScene(const char* operation) {
    Player* player = Player::Current();
    if (!player)
        throw std::logic_error(
            fmt::format("engine::GameObject::{}: no engine::Player is running", operation));
    return player->GetScene();
}

// Out of line, so GetComponentAt's in-range path keeps no frame.
[[noreturn, gnu::noinline]] void ThrowNoComponentAt(const GameObject& go, int index) {
    throw std::out_of_range(fmt::format("GetComponentAt: index {} of '{}' out of range", index, go.Name()));
}

// Whether go's ancestors match segments[0 .. last-1], nearest last (go itself matched segments[last]).
bool AncestorsMatch(const GameObject* go, const std::vector<std::string_view>& segments, bool anchored) {
    const Transform* t = go->GetTransform();
    // The index is tested before it is decremented, so the loop starts at the segment before the
    // last and ends after 0. For "a/b/c", i is 1 and the parent must be "b", then i is 0 and the
    // grandparent must be "a". A single segment skips the loop and leaves t at go's own Transform.
    for (std::size_t i = segments.size() - 1; i-- > 0;) {
        t = t->Parent();
        if (!t || t->GetGameObject()->Name() != segments[i]) return false;
    }
    // t now stands at the object matched by segments[0], so an anchored path needs that one to
    // have no parent.
    return !anchored || t->Parent() == nullptr;
}

}  // namespace

GameObject::GameObject(CreateKey, std::string name) {
    SetName(std::move(name));
    // The Transform is wired by hand rather than through AttachComponent, so construction needs no
    // running player and runs no lifecycle sync here.
    auto transform = std::make_unique<Transform>();
    transform->m_gameObject = this;
    transform->m_type = &detail::ComponentTypeOf<Transform>();
    m_transform = transform.get();
    m_components.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Components before the Transform: their destructors may still look at the hierarchy.
    while (m_components.size() > 1)
        m_components.pop_back();
    m_components.clear();
}

GameObject* GameObject::Create(std::string name) {
    return RunningScene("Create").CreateObject(std::move(name));
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    Player* player = Player::Current();
    if (!player || nameOrPath.empty()) return nullptr;
    const bool anchored = nameOrPath.front() == '/';
    if (anchored) nameOrPath.remove_prefix(1);
    std::vector<std::string_view> segments;
    for (std::size_t start = 0;;) {
        std::size_t slash = nameOrPath.find('/', start);
        // "/a/b" has lost its slash by now and yields "a" and "b"; "a//b" yields an empty middle
        // segment, which only an object with an empty name matches.
        segments.push_back(nameOrPath.substr(start, slash == std::string_view::npos ? slash : slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    for (const auto& go : player->GetScene().m_objects) {
        if (!go || !go->m_activeInHierarchy || go->Name() != segments.back()) continue;
        // A candidate whose ancestors differ doesn't end the search: a later object of the same
        // name may still fit the path.
        if (AncestorsMatch(go.get(), segments, anchored)) return go.get();
    }
    return nullptr;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Debug::LogError(fmt::format("SetLayer: layer {} of '{}' is outside 0..31", layer, Name()));
        return;
    }
    m_layer = layer;
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    RunningScene("SetActive").Refresh(this);
}

Component* GameObject::GetComponentAt(int index) const {
    if (index < 0 || index >= ComponentCount()) ThrowNoComponentAt(*this, index);
    return m_components[static_cast<std::size_t>(index)].get();
}

void GameObject::AttachComponent(std::unique_ptr<Component> component, const detail::ComponentType* type) {
    // Fetched first, so that a throw leaves the component list untouched.
    Scene& scene = RunningScene("AddComponent");
    component->m_gameObject = this;
    component->m_type = type;
    NoteComponentStateChange();
    Component* added = component.get();
    m_components.push_back(std::move(component));
    Scene::Lock lock(scene);
    // Runs last: callbacks started here already find the component in the list, with its object
    // and type set.
    added->SyncLifecycle();
}

namespace detail {

std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

int ChildCount(const GameObject& go) {
    return go.GetTransform()->ChildCount();
}

GameObject* ChildAt(const GameObject& go, int index) {
    return go.GetTransform()->GetChild(index)->GetGameObject();
}

GameObject* ParentOf(const GameObject& go) {
    const Transform* parent = go.GetTransform()->Parent();
    return parent ? parent->GetGameObject() : nullptr;
}

}  // namespace detail

}  // namespace engine
