/*
 * Keeps a scene's objects in an owning array and its top-level transforms in a second list, and
 * carries activation and destruction down the hierarchy. Removal leaves a null slot in either
 * list, squeezed out later, so stored indexes stay valid in between. Refresh writes the active and
 * dying flags of a whole subtree, then syncs its components. Destruction normally marks and queues
 * an object; EndOfFrame then runs the destroy callbacks, children before parents, and frees it.
 * While a Lock is held nothing is freed, so DestroyImmediate falls back to marking.
 */
#include "platform/core/scene.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/base/debug_log.h"
#include "platform/core/player.h"
#include "platform/core/state_changes.h"
#include "platform/core/transform.h"

namespace engine {
namespace {

GameObject* ParentObject(const GameObject* go) {
    const Transform* parent = go->GetTransform()->Parent();
    return parent ? parent->GetGameObject() : nullptr;
}

// Children come before their parent: A with children B and C, and D under B, gives D, B, C, A.
void CollectPostOrder(GameObject* go, std::vector<GameObject*>& out) {
    const Transform* t = go->GetTransform();
    for (int i = 0, n = t->ChildCount(); i < n; ++i)
        CollectPostOrder(t->GetChild(i)->GetGameObject(), out);
    out.push_back(go);
}

// The components CollectComponents finds (the Transforms left out).
std::size_t CountComponents(const GameObject* go) {
    // Slot 0 holds the Transform, hence the minus one here and the loops over components that
    // start at 1.
    std::size_t count = static_cast<std::size_t>(go->ComponentCount() - 1);
    const Transform* t = go->GetTransform();
    for (int i = 0, n = t->ChildCount(); i < n; ++i)
        count += CountComponents(t->GetChild(i)->GetGameObject());
    return count;
}

// Parents come before children here, the reverse of CollectPostOrder, so a sync reaches an object
// before its descendants.
void CollectComponents(GameObject* go, std::vector<Component*>& out) {
    for (int i = 1, n = go->ComponentCount(); i < n; ++i)
        out.push_back(go->GetComponentAt(i));
    const Transform* t = go->GetTransform();
    for (int i = 0, n = t->ChildCount(); i < n; ++i)
        CollectComponents(t->GetChild(i)->GetGameObject(), out);
}

}  // namespace

Scene::~Scene() {
    FreeAll();
}

// Freeing a root only nulls its slot in m_roots, so the loop over that list stays valid until the
// clear.
void Scene::FreeAll() {
    // Without callbacks (the player's Teardown ran them); children before parents.
    for (Transform* root : m_roots)
        if (root) FreeTree(root->GetGameObject());
    m_roots.clear();
    m_rootHoles = 0;
    m_objects.clear();  // detached leftovers of an interrupted Instantiate
    m_objectHoles = 0;
    m_destroyQueue.clear();
    m_delayed.clear();
}

std::vector<GameObject*> Scene::RootObjects() const {
    CompactRoots();
    std::vector<GameObject*> out;
    out.reserve(m_roots.size());
    for (Transform* t : m_roots)
        out.push_back(t->GetGameObject());
    return out;
}

// Counts without compacting: five slots with two holes give 3.
int Scene::RootCount() const {
    return static_cast<int>(m_roots.size() - m_rootHoles);
}

std::vector<GameObject*> Scene::AllObjects() const {
    std::vector<GameObject*> all;
    all.reserve(ObjectCount());
    for (const auto& go : m_objects)
        if (go) all.push_back(go.get());
    return all;
}

void Scene::Clear() {
    if (Player* player = Player::Current(); player && &player->GetScene() == this)
        player->Clocks().levelLoadTime = player->Clocks().time;
    CompactRoots();
    // A copy, since marking can run callbacks that add or remove roots while this loop is under
    // way.
    const std::vector<Transform*> roots = m_roots;
    for (Transform* t : roots)
        if (!t->GetGameObject()->m_kept) MarkForDestroy(t->GetGameObject());
}

GameObject* Scene::CreateObject(std::string name) {
    GameObject* go = CreateDetached(std::move(name));
    AddRoot(go->m_transform);
    Refresh(go);
    return go;
}

// The object is owned by the scene but is in no root list and has not been refreshed; CreateObject
// adds both steps.
GameObject* Scene::CreateDetached(std::string name) {
    auto owned = std::make_unique<GameObject>(GameObject::CreateKey{}, std::move(name));
    GameObject* go = owned.get();
    // Must equal the slot the next line fills, because FreeOne finds the owning pointer by this
    // index.
    go->m_sceneIndex = static_cast<int>(m_objects.size());
    m_objects.push_back(std::move(owned));
    return go;
}

// ---- hierarchy links

void Scene::Attach(Transform* t, Transform* parent) {
    // Expects t to be unlinked already: neither an old parent's child list nor an old root slot is
    // cleaned up here. Flags are not refreshed either.
    t->m_parent = parent;
    if (!parent) {
        AddRoot(t);
        return;
    }
    parent->m_children.push_back(t);
    const bool kept = parent->GetGameObject()->m_kept;
    // A child takes over its parent's kept flag, with its whole subtree; an object that becomes a
    // root keeps the flag it had.
    if (t->GetGameObject()->m_kept != kept) SetKept(t->GetGameObject(), kept);
}

void Scene::Detach(Transform* t) {
    if (Transform* parent = t->m_parent) {
        auto& siblings = parent->m_children;
        // From the back: a hierarchy is freed last child first.
        auto it = std::find(siblings.rbegin(), siblings.rend(), t);
        // Turns the reverse iterator into a forward one to the same element: with children a, b, c
        // and t = b, it.base() points at c and std::next(it).base() at b.
        if (it != siblings.rend()) siblings.erase(std::next(it).base());
        t->m_parent = nullptr;
    } else if (t->m_rootIndex >= 0) {
        RemoveRoot(t);
    }
}

void Scene::AddRoot(Transform* t) {
    t->m_rootIndex = static_cast<int>(m_roots.size());
    m_roots.push_back(t);
}

// Nulls the slot instead of erasing it, so the other roots' indexes stay right and loops over
// m_roots are not disturbed.
void Scene::RemoveRoot(Transform* t) {
    m_roots[static_cast<std::size_t>(t->m_rootIndex)] = nullptr;
    t->m_rootIndex = -1;
    ++m_rootHoles;
}

// Closes the holes in place and keeps the order: a, null, b, null, c becomes a, b, c, with b
// renumbered to 1 and c to 2.
void Scene::CompactRoots() const {
    if (m_rootHoles == 0) return;
    std::size_t out = 0;
    for (Transform* t : m_roots) {
        if (!t) continue;
        t->m_rootIndex = static_cast<int>(out);
        m_roots[out++] = t;
    }
    m_roots.resize(out);
    m_rootHoles = 0;
}

// With holes left in, the index would not be the position among the roots. For a transform that
// RemoveRoot unlinked the result is -1.
int Scene::RootIndexOf(const Transform* t) const {
    CompactRoots();
    return t->m_rootIndex;
}

void Scene::MoveRoot(Transform* t, int index) {
    CompactRoots();
    const int last = static_cast<int>(m_roots.size()) - 1;
    // t has to be a root, which also means last is at least 0, as std::clamp needs.
    index = std::clamp(index, 0, last);
    auto from = m_roots.begin() + t->m_rootIndex;
    auto to = m_roots.begin() + index;
    // With roots a, b, c, d, moving a to 2 gives b, c, a, d, and moving d to 1 gives a, d, b, c.
    // The roots in between shift by one and keep their order.
    if (from < to)
        std::rotate(from, from + 1, to + 1);
    else if (to < from)
        std::rotate(to, from, from + 1);
    for (std::size_t i = 0; i < m_roots.size(); ++i)
        m_roots[i]->m_rootIndex = static_cast<int>(i);
}

// ---- active and dying state

void Scene::Refresh(GameObject* go) {
    // Active needs the object's own flag and an active parent; dying needs only one of its own
    // mark or a dying parent. An object with m_activeSelf set under an inactive parent is
    // therefore inactive.
    const GameObject* parent = ParentObject(go);
    const bool parentActive = !parent || parent->m_activeInHierarchy;
    const bool parentDying = parent && parent->m_dying;
    const bool active = go->m_activeSelf && parentActive;
    const bool dying = go->m_markedForDestroy || parentDying;
    // The subtree's flags follow from go's alone.
    if (active == go->m_activeInHierarchy && dying == go->m_dying) return;
    // The flags of the whole subtree are written before the first component syncs, so a callback
    // never sees a half-updated tree.
    ApplyFlags(go, parentActive, parentDying);
    SyncSubtree(go);
}

void Scene::ApplyFlags(GameObject* go, bool parentActive, bool parentDying) {
    const bool active = go->m_activeSelf && parentActive;
    const bool dying = go->m_markedForDestroy || parentDying;
    if (active != go->m_activeInHierarchy || dying != go->m_dying) NoteComponentStateChange();
    go->m_activeInHierarchy = active;
    go->m_dying = dying;
    const Transform* t = go->m_transform;
    for (Transform* child : t->m_children)
        ApplyFlags(child->GetGameObject(), go->m_activeInHierarchy, go->m_dying);
}

// Works on a list fixed beforehand: components added by callbacks during the pass are not visited
// by it.
void Scene::SyncSubtree(GameObject* go) {
    // Counted first, so the list is made in one allocation (none for a subtree without any).
    const std::size_t count = CountComponents(go);
    if (count == 0) return;
    std::vector<Component*> components;
    components.reserve(count);
    CollectComponents(go, components);
    // Nothing is freed while the lock holds, so the collected pointers stay valid; each sync reads
    // the state anew, so callbacks that change the hierarchy meanwhile are safe.
    Lock lock(*this);
    for (Component* c : components)
        c->SyncLifecycle();
}

void Scene::SetKept(GameObject* go, bool kept) {
    go->m_kept = kept;
    for (Transform* child : go->m_transform->m_children)
        SetKept(child->GetGameObject(), kept);
}

// ---- destruction

void Scene::MarkForDestroy(Object* obj) {
    // A null obj fails both casts and is ignored.
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        // A second request returns here, so an object is marked and queued once.
        if (go->m_markedForDestroy) return;
        go->m_markedForDestroy = true;
        // The queue holds weak handles: a child queued on its own but freed with its parent's tree
        // reads as null later and is skipped.
        m_destroyQueue.emplace_back(go);
        Refresh(go);
        return;
    }
    auto* component = dynamic_cast<Component*>(obj);
    if (!component) return;
    // The Transform lives and dies with its object, since the hierarchy walks here reach parent
    // and children through it.
    if (dynamic_cast<Transform*>(component)) {
        Debug::LogError(
            fmt::format("Destroy: the Transform of '{}' can't be destroyed; destroy its game object instead",
                        component->Name()));
        return;
    }
    if (component->m_markedForDestroy) return;
    component->m_markedForDestroy = true;
    NoteComponentStateChange();
    m_destroyQueue.emplace_back(component);
    Lock lock(*this);
    component->SyncLifecycle();
}

// Nothing is marked until the time comes. The handle is weak, so EndOfFrame simply drops the entry
// if the object is freed earlier.
void Scene::ScheduleDestroy(Object* obj, double dueTime) {
    m_delayed.emplace_back(dueTime, Ref<Object>(obj));
}

void Scene::DestroyImmediate(Object* obj) {
    // Under a lock, callers further up the stack may hold raw pointers to collected components, so
    // freeing now would leave those dangling.
    if (m_lock > 0) {
        Debug::LogWarning(fmt::format(
            "DestroyImmediate: '{}' is destroyed at the end of the frame: a hierarchy is being changed",
            obj->Name()));
        MarkForDestroy(obj);
        return;
    }
    DestroyNow(obj);
}

// Does not look at the lock itself; DestroyImmediate checks it first, and EndOfFrame and Teardown
// call this outside their own locks.
void Scene::DestroyNow(Object* obj) {
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        DestroyTree(go);
        return;
    }
    auto* component = dynamic_cast<Component*>(obj);
    if (!component) return;
    if (dynamic_cast<Transform*>(component)) {
        Debug::LogError(
            fmt::format("Destroy: the Transform of '{}' can't be destroyed; destroy its game object instead",
                        component->Name()));
        return;
    }
    DestroyComponent(component);
}

void Scene::DestroyTree(GameObject* root) {
    {
        Lock lock(*this);
        // An object that was marked earlier had its Refresh then, so only a direct destroy needs
        // it here.
        if (!root->m_markedForDestroy) {
            root->m_markedForDestroy = true;
            Refresh(root);
        }
        // Children first. Callbacks may put more objects under the dying tree: go round until
        // every object in it has had its callbacks.
        std::vector<GameObject*> order;
        // If a callback in round one adds X under root, round two skips the finished objects and
        // runs X's callbacks, and round three finds nothing new and ends the loop.
        for (bool ran = true; ran;) {
            ran = false;
            order.clear();
            CollectPostOrder(root, order);
            for (GameObject* go : order)
                go->m_destroying = true;
            for (GameObject* go : order) {
                if (go->m_destroyCallbacksDone) continue;
                go->m_destroyCallbacksDone = true;
                ran = true;
                // Indexed, with the size read anew each time, because a callback may add
                // components to this very object and reallocate the list.
                for (std::size_t i = 1; i < go->m_components.size(); ++i) {
                    Component* c = go->m_components[i].get();
                    c->m_markedForDestroy = true;
                    NoteComponentStateChange();
                    c->RunDestroyCallbacks();
                }
            }
        }
    }
    // Runs after the lock's scope has closed, when every object found in the tree has had its
    // callbacks.
    FreeTree(root);
}

void Scene::DestroyComponent(Component* component) {
    GameObject* go = component->m_gameObject;
    {
        Lock lock(*this);
        component->m_markedForDestroy = true;
        NoteComponentStateChange();
        component->SyncLifecycle();
        component->RunDestroyCallbacks();
    }
    auto& list = go->m_components;
    // Searched for only now, as the callbacks above may have changed the list. Erasing the entry
    // frees the component, so the pointer is dead afterwards.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == component; });
    if (it != list.end()) list.erase(it);
}

void Scene::FreeTree(GameObject* go) {
    // Last child first: each is then the last of its parent's children.
    auto& children = go->m_transform->m_children;
    // Each call detaches the child it frees, which shortens this list and ends the loop.
    while (!children.empty())
        FreeTree(children.back()->GetGameObject());
    FreeOne(go);
}

// Detaching and reading the index both need the live object, so they come before the reset that
// frees it.
void Scene::FreeOne(GameObject* go) {
    Detach(go->m_transform);
    const auto index = static_cast<std::size_t>(go->m_sceneIndex);
    m_objects[index].reset();
    ++m_objectHoles;
}

void Scene::CompactObjects() {
    if (m_objectHoles == 0) return;
    // The objects before the first hole keep their slots: the move starts there (the holes are
    // mostly near the end, where the short-lived objects were made).
    const auto first = std::find(m_objects.begin(), m_objects.end(), nullptr);
    std::size_t out = static_cast<std::size_t>(first - m_objects.begin());
    for (auto it = first; it != m_objects.end(); ++it) {
        if (!*it) continue;
        (*it)->m_sceneIndex = static_cast<int>(out);
        // The first slot visited is a hole, so out always trails the read position and no pointer
        // is moved onto itself.
        m_objects[out++] = std::move(*it);
    }
    m_objects.resize(out);
    m_objectHoles = 0;
}

void Scene::EndOfFrame(double gameTime) {
    if (!m_delayed.empty()) {
        // Due ones in the order they were asked for.
        std::vector<Ref<Object>> due;
        // Due objects are only collected here: marking one may run callbacks that schedule more
        // destroys, which would change m_delayed during the erase. An entry due at exactly
        // gameTime counts as due.
        std::erase_if(m_delayed, [&](const auto& entry) {
            if (!entry.second) return true;
            if (entry.first > gameTime) return false;
            due.push_back(entry.second);
            return true;
        });
        // Marking puts these in the destroy queue before it is worked through, so they go in this
        // same frame.
        for (const auto& ref : due)
            if (Object* obj = ref.Get()) MarkForDestroy(obj);
    }
    // Callbacks may destroy more: the queue grows while it is worked through.
    for (std::size_t i = 0; i < m_destroyQueue.size(); ++i)
        if (Object* obj = m_destroyQueue[i].Get()) DestroyNow(obj);
    m_destroyQueue.clear();
    CompactObjects();
}

void Scene::Teardown() {
    // OnDestroy may make new objects; a few rounds catch those, the destructor frees the rest.
    for (int round = 0; round < 8 && ObjectCount() > 0; ++round) {
        CompactRoots();
        // Weak handles, since a callback for one root may move another into a tree that is freed
        // first.
        std::vector<Ref<GameObject>> roots;
        for (Transform* t : m_roots)
            roots.emplace_back(t->GetGameObject());
        for (const auto& ref : roots)
            if (GameObject* go = ref.Get()) DestroyTree(go);
        for (std::size_t i = 0; i < m_destroyQueue.size(); ++i)
            if (Object* obj = m_destroyQueue[i].Get()) DestroyNow(obj);
        m_destroyQueue.clear();
        CompactObjects();
    }
    // Destroys still waiting for their time are dropped, not carried out.
    m_delayed.clear();
}

}  // namespace engine
