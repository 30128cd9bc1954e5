#pragma once
// An owned pool of scene-object instances by asset path, handed out as awaitable handles: Create
// gives an idle handle of the path (its instance as its last user left it) or a new one whose
// instance is being loaded; the user awaits it, uses the instance and Disposes the handle, which
// goes back to its path's queue. A disposed pool still makes handles but destroys every instance
// given back. A failed load completes its handle with no instance. Main thread.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/coroutine.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

class GameObjectPool {
public:
    static constexpr std::int32_t DefaultSize = 512;

    class AsyncGameObject;
    using Handle = std::shared_ptr<AsyncGameObject>;

    GameObjectPool();
    // Disposes the pool: handles still out destroy their instance when given back.
    ~GameObjectPool();
    GameObjectPool(const GameObjectPool&) = delete;
    GameObjectPool& operator=(const GameObjectPool&) = delete;

    Handle Create(const std::string& path);
    // For a handle's Dispose only.
    void Return(const Handle& handle);
    // Destroys the idle instances of path and forgets it; false when the path was not known. An
    // empty path throws std::invalid_argument "key is key or empty !".
    bool Release(const std::string& path);
    void ReleaseAll();
    void Dispose();

    std::size_t IdleCount(const std::string& path) const;

private:
    struct State;
    static void ReturnTo(State& state, const Handle& handle);
    std::shared_ptr<State> m_state;  // handles see it weakly: a handle may outlive its pool
};

class GameObjectPool::AsyncGameObject : public std::enable_shared_from_this<AsyncGameObject> {
public:
    // The engine wait over one handle: asked once a frame whether it is completed.
    struct Awaiter : engine::WaitUntil {
        explicit Awaiter(std::shared_ptr<const AsyncGameObject> h)
            : engine::WaitUntil([h] { return h->IsCompleted(); }), handle(std::move(h)) {}
        bool await_ready() const noexcept { return handle->IsCompleted(); }
        engine::GameObject* await_resume() const noexcept { return handle->GetResult(); }
        std::shared_ptr<const AsyncGameObject> handle;
    };

    AsyncGameObject(std::string path, std::weak_ptr<GameObjectPool::State> owner);

    bool IsCompleted() const { return isCompleted; }
    // Null until completed, after a failed load, or once the instance was destroyed.
    engine::GameObject* GetResult() const { return result.Get(); }
    Awaiter GetAwaiter() const { return Awaiter(shared_from_this()); }
    // Runs at completion; one added afterwards is not run (check IsCompleted first).
    void OnCompleted(std::function<void()> continuation);
    // Back to the owning pool's queue of its path; without a pool its instance is destroyed.
    void Dispose();
    // The owning pool's load handler only. A second completion logs "重复设置" and takes it.
    void Completed(engine::GameObject* instance);

    const std::string& Key() const { return key; }

private:
    friend class GameObjectPool;
    std::string key;
    engine::Ref<engine::GameObject> result;
    bool isCompleted = false;
    std::vector<std::function<void()>> callback;
    std::weak_ptr<GameObjectPool::State> pool;
};
