#pragma once
// The awaitable result of one asset load. It is its own awaiter; an engine routine keeps it in a
// named variable while it waits:
//
//     auto loading = ResourceManager::AsyncLoad<engine::Texture2D>(path, eResCachePolicy::SceneCache);
//     auto& wait = loading->GetAwaiter();
//     engine::Texture2D* texture = co_await wait;   // null when the load failed
//
// The wait ends the frame after Completed (at once when it was completed already).

#include <functional>
#include <vector>

#include "platform/base/debug_log.h"
#include "platform/core/coroutine.h"
#include "platform/core/ref.h"

template <class T>
class AsyncAsset : public engine::WaitUntil {
public:
    AsyncAsset() : engine::WaitUntil([this] { return m_isCompleted; }) {}
    AsyncAsset(const AsyncAsset&) = delete;
    AsyncAsset& operator=(const AsyncAsset&) = delete;
    virtual ~AsyncAsset() = default;

    bool IsCompleted() const { return m_isCompleted; }
    AsyncAsset& GetAwaiter() { return *this; }
    // Null until completed, after a failed load, or once the asset was freed.
    T* GetResult() const { return m_result.Get(); }
    // Runs at Completed; one added afterwards is not run (check IsCompleted first).
    virtual void OnCompleted(std::function<void()> continuation) {
        callback.push_back(std::move(continuation));
    }

    // Sets the result and runs the waiting continuations in the order they were added. A second
    // completion logs "重复设置" and takes the second result.
    void Completed(T* asset) {
        if (m_isCompleted) engine::Debug::LogError("重复设置");
        auto continuations = std::move(callback);
        callback.clear();
        m_isCompleted = true;
        m_result = asset;
        for (auto& continuation : continuations)
            if (continuation) continuation();
    }

    bool await_ready() const noexcept { return m_isCompleted; }
    T* await_resume() const noexcept { return GetResult(); }

    engine::Ref<T> m_result;
    bool m_isCompleted = false;
    std::vector<std::function<void()>> callback;
};
