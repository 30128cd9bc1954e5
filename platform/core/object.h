#pragma once
// The root of every engine object (game objects and components). An object has a process-wide
// unique id that is never reused and a name; copying an object gives a new identity. Objects are
// owned by the scene of the running Player: game code destroys them with Destroy (end of frame)
// and keeps them across frames only through Ref<T> (platform/ref.h).

#include <memory>
#include <string>

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace engine {

class Object;
class Transform;

namespace detail {

// Shared by every Ref to one object; the object clears `target` when it is freed.
struct RefCell {
    Object* target = nullptr;
};

}  // namespace detail

class Object {
public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    int InstanceId() const { return m_instanceId; }
    // A component's name is its game object's name.
    virtual const std::string& Name() const { return m_name; }
    virtual void SetName(std::string name) { m_name = std::move(name); }

    // Marks obj for destruction at the end of the frame (delay > 0: after that many seconds of
    // game time). A game object takes its children and components with it. Null does nothing.
    static void Destroy(Object* obj, float delay = 0.0f);
    // Frees obj now, with its OnDisable/OnDestroy callbacks. While a hierarchy is being activated,
    // deactivated or destroyed it falls back to Destroy (end of frame).
    static void DestroyImmediate(Object* obj);
    // Keeps a root game object (and its children) when the scene is cleared.
    static void DontDestroyOnLoad(Object* obj);

    // Deep copy of a game object's hierarchy (or of the hierarchy holding a component, returning
    // the copy's matching component). The copy's root is named "<name>(Clone)". Defined in
    // platform/game_object.h.
    template <class T>
    static T* Instantiate(const T* original);
    // Under parent: local pose copied (instantiateInWorldSpace = false) or world pose kept.
    template <class T>
    static T* Instantiate(const T* original, Transform* parent, bool instantiateInWorldSpace = false);
    // At a world position and rotation, optionally under parent.
    template <class T>
    static T* Instantiate(const T* original, Vector3 position, Quaternion rotation,
                          Transform* parent = nullptr);

protected:
    Object();
    // A copy is a new object: new id, same name, no Ref sees it.
    Object(const Object& other);

private:
    template <class T>
    friend class Ref;

    const std::shared_ptr<detail::RefCell>& RefCell() const;

    int m_instanceId;
    std::string m_name;
    mutable std::shared_ptr<detail::RefCell> m_refCell;  // made on the first Ref
};

// The same operations as free functions.
inline void Destroy(Object* obj, float delay = 0.0f) {
    Object::Destroy(obj, delay);
}
inline void DestroyImmediate(Object* obj) {
    Object::DestroyImmediate(obj);
}
inline void DontDestroyOnLoad(Object* obj) {
    Object::DontDestroyOnLoad(obj);
}

}  // namespace engine
