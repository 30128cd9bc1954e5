#pragma once
// A part of a game object. The game object owns its components; AddComponent<T> records how to
// copy a T (for Instantiate) and which per-frame callbacks T has, so component classes need no
// registration boilerplate.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"

namespace engine {

class Component;
class GameObject;
class Transform;

namespace detail {

// What the engine knows of a component class, filled in by AddComponent<T>.
struct ComponentType {
    std::string name;  // readable class name for errors
    // Copy-constructs a detached component of the same class; null when the class can't be copied.
    std::unique_ptr<Component> (*clone)(const Component&) = nullptr;
    // Which of Update, LateUpdate, FixedUpdate the class overrides (MonoBehaviour only).
    std::uint8_t callbacks = 0;
};

enum : std::uint8_t {
    kHasUpdate = 1,
    kHasLateUpdate = 2,
    kHasFixedUpdate = 4,
};

struct CloneOptions;
Object* InstantiateObject(const Object* original, const CloneOptions& options);

}  // namespace detail

class Component : public Object {
public:
    GameObject* GetGameObject() const { return m_gameObject; }
    Transform* GetTransform() const;

    // A component has its game object's name and tag.
    const std::string& Name() const override;
    void SetName(std::string name) override;
    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;

    // Destroy was called on this component or on its game object (or an ancestor).
    bool IsMarkedForDestroy() const;

    // Forwarded to the game object (see GameObject).
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // The class name recorded when the component was added.
    std::string_view TypeName() const;

protected:
    Component() = default;
    // A copy belongs to no game object yet and has none of the original's lifecycle state.
    Component(const Component& other) : Object(other), m_type(other.m_type) {}

protected:
    const detail::ComponentType* TypeInfo() const { return m_type; }
    // Brings the callbacks in line with the current active/enabled/destroy state (MonoBehaviour).
    virtual void SyncLifecycle() {}
    // OnDisable/OnDestroy as the component is freed (MonoBehaviour).
    virtual void RunDestroyCallbacks() {}

private:
    friend class GameObject;
    friend class Player;
    friend class Scene;
    friend Object* detail::InstantiateObject(const Object*, const detail::CloneOptions&);

    GameObject* m_gameObject = nullptr;
    const detail::ComponentType* m_type = nullptr;
    bool m_markedForDestroy = false;
};

}  // namespace engine

// The template members above need the complete GameObject.
#include "platform/core/game_object.h"
