#pragma once
// The awaitable result of one asset load. An engine routine keeps it and its awaiter in named
// variables while it waits (the awaiter reads the result, so the result must outlive the wait):
//
//     auto loading = ResourceManager::AsyncLoad<engine::Texture2D>(path, eResCachePolicy::SceneCache);
//     auto wait = loading->GetAwaiter();
//     engine::Texture2D* texture = co_await wait;   // null when the load failed
//
// The wait ends the frame after Completed (at once when it was completed already).

#include <functional>
#include <vector>

#include "platform/base/debug_log.h"
#include "platform/core/coroutine.h"
#include "platform/core/ref.h"

template <class T>
class AsyncAsset {
public:
    // The engine wait over one result: asked once a frame whether it is completed.
    struct Awaiter : engine::WaitUntil {
        explicit Awaiter(const AsyncAsset* asset)
            : engine::WaitUntil([asset] { return asset->IsCompleted(); }), owner(asset) {}
        bool await_ready() const noexcept { return owner->IsCompleted(); }
        T* await_resume() const noexcept { return owner->GetResult(); }
        const AsyncAsset* owner;
    };

    AsyncAsset() = default;
    AsyncAsset(const AsyncAsset&) = delete;
    AsyncAsset& operator=(const AsyncAsset&) = delete;
    virtual ~AsyncAsset() = default;

    bool IsCompleted() const { return m_isCompleted; }
    Awaiter GetAwaiter() const { return Awaiter(this); }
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

    engine::Ref<T> m_result;
    bool m_isCompleted = false;
    std::vector<std::function<void()>> callback;
};
