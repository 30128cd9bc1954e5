#pragma once
// A game object: a name, a tag, a layer, an active flag, a Transform and the components it owns.
// Game objects are owned by the scene of the running Player (GameObject::Create); they are freed
// by Destroy at the end of the frame.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {

class MonoBehaviour;

class GameObject final : public Object {
    // Only the scene makes game objects.
    class CreateKey {
        friend class Scene;
        CreateKey() = default;
    };

public:
    GameObject(CreateKey, std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;

    // A new active root object with a Transform, in the running player's scene (logic_error when
    // no Player runs).
    static GameObject* Create(std::string name = "New Game Object");
    // The first active object (in creation order) named `name`. A path "a/b/c" finds an active "c"
    // whose parent is "b" and grandparent "a"; a leading '/' requires "a" to be a root.
    static GameObject* Find(std::string_view nameOrPath);

    Transform* GetTransform() const { return m_transform; }

    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    int Layer() const { return m_layer; }
    // 0..31; anything else is logged as an error and ignored.
    void SetLayer(int layer);

    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    // Activating runs Awake (first time) and OnEnable, deactivating OnDisable, through the
    // object and its children; deactivating also stops their coroutines.
    void SetActive(bool active);

    // Destroy was called on it or on an ancestor: it gets no further callbacks.
    bool IsMarkedForDestroy() const { return m_dying; }
    // It stays when the scene is cleared (DontDestroyOnLoad on its root).
    bool KeptOnLoad() const { return m_kept; }

    // Constructs a T on this object; on an active object its Awake and OnEnable run before this
    // returns, its Start at the beginning of the next frame.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first, then its children depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Every component in the order added; index 0 is the Transform.
    int ComponentCount() const { return static_cast<int>(m_components.size()); }
    Component* GetComponentAt(int index) const;

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    friend class MonoBehaviour;

    void AttachComponent(std::unique_ptr<Component> component, const detail::ComponentType* type);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;

    std::vector<std::unique_ptr<Component>> m_components;  // [0] is the Transform
    Transform* m_transform = nullptr;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    int m_sceneIndex = -1;  // slot in the scene's object list
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;     // cached: activeSelf of it and every ancestor
    bool m_markedForDestroy = false;      // Destroy was called on this object
    bool m_dying = false;                 // cached: it or an ancestor is marked
    bool m_destroying = false;            // its destroy callbacks have begun
    bool m_destroyCallbacksDone = false;  // OnDisable/OnDestroy of its components ran
    bool m_kept = false;                  // belongs to the kept (DontDestroyOnLoad) set
};

namespace detail {

std::string ReadableTypeName(const std::type_info& type);

// Hierarchy walks for the templates below, which must not need the complete Transform.
int ChildCount(const GameObject& go);
GameObject* ChildAt(const GameObject& go, int index);
GameObject* ParentOf(const GameObject& go);

template <class T>
std::unique_ptr<Component> CloneComponent(const Component& original) {
    return std::make_unique<T>(static_cast<const T&>(original));
}

template <class T>
constexpr auto ClonerOf() -> std::unique_ptr<Component> (*)(const Component&) {
    if constexpr (std::is_copy_constructible_v<T>)
        return &CloneComponent<T>;
    else
        return nullptr;
}

// Whether T (or a class between it and MonoBehaviour) overrides the callback. An override the
// check can't see (private, overloaded) counts as one: calling an empty one is harmless.
template <class T>
constexpr bool OverridesUpdate() {
    if constexpr (requires { &T::Update; })
        return !std::is_same_v<decltype(&T::Update), void (MonoBehaviour::*)()>;
    else
        return true;
}
template <class T>
constexpr bool OverridesLateUpdate() {
    if constexpr (requires { &T::LateUpdate; })
        return !std::is_same_v<decltype(&T::LateUpdate), void (MonoBehaviour::*)()>;
    else
        return true;
}
template <class T>
constexpr bool OverridesFixedUpdate() {
    if constexpr (requires { &T::FixedUpdate; })
        return !std::is_same_v<decltype(&T::FixedUpdate), void (MonoBehaviour::*)()>;
    else
        return true;
}

template <class T>
constexpr std::uint8_t CallbackMaskOf() {
    if constexpr (!std::is_base_of_v<MonoBehaviour, T>) {
        return 0;
    } else {
        return static_cast<std::uint8_t>((OverridesUpdate<T>() ? kHasUpdate : 0) |
                                         (OverridesLateUpdate<T>() ? kHasLateUpdate : 0) |
                                         (OverridesFixedUpdate<T>() ? kHasFixedUpdate : 0));
    }
}

template <class T>
const ComponentType& ComponentTypeOf() {
    static const ComponentType type{ReadableTypeName(typeid(T)), ClonerOf<T>(), CallbackMaskOf<T>()};
    return type;
}

struct CloneOptions {
    Transform* parent = nullptr;
    bool worldPositionStays = false;  // with a parent: keep the original's world pose
    bool hasPose = false;             // place at position/rotation (world)
    Vector3 position{};
    Quaternion rotation = Quaternion::Identity();
};

// Clones the hierarchy holding original (a GameObject or a Component) and returns the clone's
// counterpart of original.
Object* InstantiateObject(const Object* original, const CloneOptions& options);

}  // namespace detail

// ---- templates

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent<T> needs a Component class");
    static_assert(!std::is_base_of_v<Transform, T>, "every GameObject has its Transform already");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* component = owned.get();
    AttachComponent(std::move(owned), &detail::ComponentTypeOf<T>());
    return component;
}

template <class T>
T* GameObject::GetComponent() const {
    if constexpr (std::is_same_v<T, Transform>) {
        return m_transform;
    } else {
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : m_components)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (int i = 0, n = detail::ChildCount(*this); i < n; ++i)
        if (T* found = detail::ChildAt(*this, i)->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy) return;
    for (const auto& c : m_components)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (int i = 0, n = detail::ChildCount(*this); i < n; ++i)
        detail::ChildAt(*this, i)->CollectInChildren(out, includeInactive);
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* go = this; go; go = detail::ParentOf(*go)) {
        if (!includeInactive && !go->m_activeInHierarchy) continue;
        if (T* found = go->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return m_gameObject->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return m_gameObject->GetComponentInParent<T>(includeInactive);
}

template <class T>
T* Object::Instantiate(const T* original) {
    return static_cast<T*>(detail::InstantiateObject(original, {}));
}

template <class T>
T* Object::Instantiate(const T* original, Transform* parent, bool instantiateInWorldSpace) {
    detail::CloneOptions options;
    options.parent = parent;
    options.worldPositionStays = instantiateInWorldSpace;
    return static_cast<T*>(detail::InstantiateObject(original, options));
}

template <class T>
T* Object::Instantiate(const T* original, Vector3 position, Quaternion rotation, Transform* parent) {
    detail::CloneOptions options;
    options.parent = parent;
    options.hasPose = true;
    options.position = position;
    options.rotation = rotation;
    return static_cast<T*>(detail::InstantiateObject(original, options));
}

template <class T>
T* Instantiate(const T* original) {
    return Object::Instantiate(original);
}
template <class T>
T* Instantiate(const T* original, Transform* parent, bool instantiateInWorldSpace = false) {
    return Object::Instantiate(original, parent, instantiateInWorldSpace);
}
template <class T>
T* Instantiate(const T* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr) {
    return Object::Instantiate(original, position, rotation, parent);
}

}  // namespace engine

// Last, so that every include order ends with both classes complete.
#include "platform/core/transform.h"
