/*
 * Lends out instances of prefabs by path through shared handles that may still be loading. Create
 * reuses the handle that has waited longest or starts a load; Return, or Dispose on the handle,
 * queues it again. The queues sit in a shared State that handles reference only weakly, so a
 * handle can outlive its pool and then destroys its own instance.
 */
#include "assets/game_object_pool.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "assets/resource_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "util/p.h"

struct GameObjectPool::State {
    std::unordered_map<std::string, std::deque<Handle>> pool;
    bool m_dispose = false;
};

namespace {

void DestroyInstance(GameObjectPool::AsyncGameObject& handle) {
    // There is no instance while the load is pending or after it failed, and then nothing is
    // destroyed.
    if (engine::GameObject* go = handle.GetResult()) engine::Object::Destroy(go);
}

}  // namespace

GameObjectPool::GameObjectPool() : m_state(std::make_shared<State>()) {
    RW_PATCH_CTOR(GameObjectPool);
}

GameObjectPool::~GameObjectPool() {
    Dispose();
}

GameObjectPool::Handle GameObjectPool::Create(const std::string& path) {
    RW_PATCH(GameObjectPool, Create, path);
    // Creates the path's entry even when nothing is idle; ReturnTo looks for that entry and
    // destroys the instance when it is absent.
    auto& queue = m_state->pool[path];
    if (!queue.empty()) {
        Handle idle = std::move(queue.front());
        queue.pop_front();
        return idle;
    }
    auto handle = std::make_shared<AsyncGameObject>(path, m_state);
    // The load must not keep the handle alive: if everyone drops it before the asset arrives, no
    // instance is made.
    std::weak_ptr<AsyncGameObject> waiting = handle;
    ResourceManager::Load(path, engine::Unowned([waiting](engine::Object* asset) {
                              Handle h = waiting.lock();
                              if (!h) return;  // nobody holds the handle any more
                              auto* prefab = dynamic_cast<engine::GameObject*>(asset);
                              if (!prefab) return h->Completed(nullptr);  // every wait ends
                              // Switched off before Instantiate so that the copy starts inactive.
                              // This changes the loaded prefab itself, and the user of the
                              // instance has to activate it.
                              prefab->SetActive(false);
                              h->Completed(engine::Object::Instantiate(prefab));
                          }),
                          eResCachePolicy::SceneCache);
    return handle;
}

void GameObjectPool::Return(const Handle& handle) {
    RW_PATCH(GameObjectPool, Return, handle);
    ReturnTo(*m_state, handle);
}

void GameObjectPool::ReturnTo(State& state, const Handle& handle) {
    if (!handle) return;
    auto it = state.pool.find(handle->key);
    // A disposed pool, or a path released meanwhile: the instance has nowhere to wait.
    if (state.m_dispose || it == state.pool.end()) return DestroyInstance(*handle);
    for (const Handle& queued : it->second)
        if (queued == handle) return;  // given back twice: it waits once
    it->second.push_back(handle);
}

// True when the path had an entry, even one with no idle handles. Instances in use are untouched,
// but are destroyed on return unless Create has asked for the path again by then.
bool GameObjectPool::Release(const std::string& path) {
    RW_PATCH(GameObjectPool, Release, path);
    if (path.empty()) throw std::invalid_argument("key is key or empty !");
    auto it = m_state->pool.find(path);
    if (it == m_state->pool.end()) return false;
    auto queue = std::move(it->second);
    m_state->pool.erase(it);
    for (const Handle& h : queue)
        DestroyInstance(*h);
    return true;
}

void GameObjectPool::ReleaseAll() {
    RW_PATCH(GameObjectPool, ReleaseAll);
    auto pools = std::move(m_state->pool);
    m_state->pool.clear();
    for (auto& [path, queue] : pools)
        for (const Handle& h : queue)
            DestroyInstance(*h);
}

void GameObjectPool::Dispose() {
    RW_PATCH(GameObjectPool, Dispose);
    // Set before ReleaseAll, so a handle given back from now on is destroyed and not queued.
    m_state->m_dispose = true;
    ReleaseAll();
}

std::size_t GameObjectPool::IdleCount(const std::string& path) const {
    auto it = m_state->pool.find(path);
    return it == m_state->pool.end() ? 0 : it->second.size();
}

GameObjectPool::AsyncGameObject::AsyncGameObject(std::string path, std::weak_ptr<GameObjectPool::State> owner)
    : key(std::move(path)), pool(std::move(owner)) {}

void GameObjectPool::AsyncGameObject::OnCompleted(std::function<void()> continuation) {
    RW_PATCH(AsyncGameObject, OnCompleted, continuation);
    // Only stores the continuation, without looking at isCompleted, so the caller must check for a
    // finished load first.
    callback.push_back(std::move(continuation));
}

void GameObjectPool::AsyncGameObject::Dispose() {
    RW_PATCH(AsyncGameObject, Dispose);
    auto owner = pool.lock();
    if (!owner) return DestroyInstance(*this);
    // Gives the handle back to its pool and does not end it; shared_from_this needs the handle to
    // be owned by a shared_ptr, as Create makes it.
    GameObjectPool::ReturnTo(*owner, shared_from_this());
}

void GameObjectPool::AsyncGameObject::Completed(engine::GameObject* instance) {
    RW_PATCH(AsyncGameObject, Completed, instance);
    if (isCompleted) P::LogError("重复设置");
    // Taken out first, so a continuation may register another without disturbing the loop. The
    // flag and result are set before the loop because continuations read them; a null result means
    // the load failed.
    auto continuations = std::move(callback);
    callback.clear();
    isCompleted = true;
    result = instance;
    for (auto& continuation : continuations) {
        try {
            if (continuation) continuation();
        } catch (...) {
            P::LogException(std::current_exception());
        }
    }
}
