#pragma once
// The loaded scene of the running Player: it owns every game object (in creation order), keeps the
// order of the root objects and does the engine's deferred destruction. Game code reaches it as
// Player::Current()->GetScene(); objects are made with GameObject::Create.

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace engine {

class Scene {
public:
    Scene() = default;
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Root objects in sibling order.
    std::vector<GameObject*> RootObjects() const;
    // Every live game object, in the order they were made.
    std::vector<GameObject*> AllObjects() const;
    int RootCount() const;
    // Live game objects (those destroyed but not yet freed included).
    std::size_t ObjectCount() const { return m_objects.size() - m_objectHoles; }
    // Destroys (at the end of the frame) every root object not kept by DontDestroyOnLoad.
    void Clear();

private:
    friend class Object;
    friend class GameObject;
    friend class Transform;
    friend class Component;
    friend class Behaviour;
    friend class MonoBehaviour;
    friend class Player;
    friend Object* detail::InstantiateObject(const Object*, const detail::CloneOptions&);

    // While held, DestroyImmediate defers to the end of the frame: a hierarchy is being walked.
    class Lock {
    public:
        explicit Lock(Scene& scene) : m_scene(scene) { ++m_scene.m_lock; }
        ~Lock() { --m_scene.m_lock; }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        Scene& m_scene;
    };

    GameObject* CreateObject(std::string name);
    // An inactive, parentless object outside the root list (Instantiate builds under it).
    GameObject* CreateDetached(std::string name);

    // Hierarchy links; the caller refreshes the flags afterwards.
    void Attach(Transform* t, Transform* parent);
    void Detach(Transform* t);
    void AddRoot(Transform* t);
    void RemoveRoot(Transform* t);
    void CompactRoots() const;
    int RootIndexOf(const Transform* t) const;
    void MoveRoot(Transform* t, int index);

    // Recomputes active-in-hierarchy and dying of go's subtree from go's parent and, when they
    // changed, brings every component's callbacks in line.
    void Refresh(GameObject* go);
    void ApplyFlags(GameObject* go, bool parentActive, bool parentDying);
    void SyncSubtree(GameObject* go);
    void SetKept(GameObject* go, bool kept);

    // Instantiate: every component of the hierarchy must be copyable (logic_error naming it).
    static void CheckCopyable(const GameObject& go);
    // Detached, inactive copy of from's hierarchy under parent; root is set to the first made.
    GameObject* BuildClone(const GameObject& from, Transform* parent, GameObject*& root);

    void MarkForDestroy(Object* obj);
    void ScheduleDestroy(Object* obj, double dueTime);
    void DestroyImmediate(Object* obj);
    void DestroyNow(Object* obj);
    void DestroyTree(GameObject* root);
    void DestroyComponent(Component* component);
    void FreeTree(GameObject* go);
    void FreeOne(GameObject* go);
    void CompactObjects();

    // The player's end of frame: delayed destroys that are due, then every queued one.
    void EndOfFrame(double gameTime);
    // Destroys everything with callbacks, then frees what callbacks made meanwhile.
    void Teardown();
    // Frees whatever is left, without callbacks.
    void FreeAll();

    std::vector<std::unique_ptr<GameObject>> m_objects;  // creation order; null where freed
    std::size_t m_objectHoles = 0;
    mutable std::vector<Transform*> m_roots;  // sibling order; null where removed
    mutable std::size_t m_rootHoles = 0;
    std::vector<Ref<Object>> m_destroyQueue;                // in the order Destroy was called
    std::vector<std::pair<double, Ref<Object>>> m_delayed;  // (game time due, object)
    int m_lock = 0;
};

}  // namespace engine
