#pragma once
// A static pool of plain objects of one class by key text (one independent set per T), for
// objects that implement the contract IGObject or not: Create once when made, Init each time one
// is handed out, Release each time one is given back, Dispose when it is thrown away. The pool
// owns what it keeps; an object handed out is the caller's until given back. Main thread.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "foundation/patch/patch_hook.h"

struct GObjectPool_KEY {
    static constexpr std::string_view ActBehit = "ActBehit";
};

namespace Pool {

class IGObject {
public:
    virtual ~IGObject() = default;
    virtual void Create() = 0;
    virtual void Dispose() = 0;
    virtual void Init() = 0;
    virtual void Release() = 0;
};

template <class T>
class GObjectPool {
public:
    using CreateFunction = std::function<std::unique_ptr<T>(const std::string& key)>;

    GObjectPool() = delete;

    // The key's object given back last, else a new one from create; null for an empty key, or
    // when neither gives one.
    static std::unique_ptr<T> Get(const std::string& key, const CreateFunction& create) {
        RW_PATCH_STATIC(GObjectPool, Get, key, create);
        if (key.empty()) return nullptr;
        auto& queue = Pools()[key];
        std::unique_ptr<T> obj;
        if (queue.empty()) {
            if (!create) return nullptr;
            obj = create(key);
            if (!obj) return nullptr;
            if (auto* contract = Contract(obj.get())) contract->Create();
        } else {
            obj = std::move(queue.front());
            queue.pop_front();
            if (!obj) return nullptr;
        }
        if (auto* contract = Contract(obj.get())) contract->Init();
        return obj;
    }
    // Keeps obj under a key that was asked for before and empties the caller's pointer; under any
    // other key the object stays with the caller.
    static void Release(const std::string& key, std::unique_ptr<T>& obj) {
        RW_PATCH_STATIC(GObjectPool, Release, key, obj);
        if (!obj) return;
        auto it = Pools().find(key);
        if (it == Pools().end()) return;
        if (auto* contract = Contract(obj.get())) contract->Release();
        it->second.push_back(std::move(obj));
        obj.reset();
    }
    // Throws away the key's objects; its empty queue stays.
    static void Dispose(const std::string& key) {
        RW_PATCH_STATIC(GObjectPool, Dispose, key);
        if (key.empty()) return;
        auto it = Pools().find(key);
        if (it != Pools().end()) DisposeAll(it->second);
    }
    static void AllDispose() {
        RW_PATCH_STATIC(GObjectPool, AllDispose);
        auto pools = std::move(Pools());
        Pools().clear();
        for (auto& [key, queue] : pools)
            DisposeAll(queue);
    }

    static std::size_t Count(const std::string& key) {
        auto it = Pools().find(key);
        return it == Pools().end() ? 0 : it->second.size();
    }

private:
    static std::unordered_map<std::string, std::deque<std::unique_ptr<T>>>& Pools() {
        static std::unordered_map<std::string, std::deque<std::unique_ptr<T>>> pools(32);
        return pools;
    }
    static IGObject* Contract(T* obj) {
        if constexpr (std::is_base_of_v<IGObject, T>)
            return obj;
        else if constexpr (std::is_polymorphic_v<T>)
            return dynamic_cast<IGObject*>(obj);
        else
            return nullptr;
    }
    static void DisposeAll(std::deque<std::unique_ptr<T>>& queue) {
        auto objects = std::move(queue);
        queue.clear();
        for (auto& obj : objects)
            if (auto* contract = Contract(obj.get())) contract->Dispose();
    }
};

}  // namespace Pool
