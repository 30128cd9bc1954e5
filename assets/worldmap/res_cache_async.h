#pragma once
// The two asynchronous world-map caches: PrefabResCacheAsync<T> hands every caller its own
// instance of a template; AssetCacheAsync<T> hands out the asset itself, shared. Callers that ask
// before the load finishes are queued and answered in order when it does (with null after a failed
// load, which is logged once). A queued caller that throws is logged and the next one is answered.

#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "assets/worldmap/res_cache_base.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "util/p.h"

namespace WorldMapSystem::AssetLoad {

// What both share: the queue of callers waiting for the load, answered in order when it finishes
// (or, when the cache is cleared first, with null).
template <class T>
class QueuedResCache : public ResCacheBase, public IResCacheAsync {
public:
    void AddCallBack(std::function<void(engine::Object*)> call) override {
        RW_PATCH(QueuedResCache, AddCallBack, call);
        callFunList.push_back([call = std::move(call)](T* obj) {
            if (call) call(obj);
        });
    }
    void Clear() override {
        RW_PATCH(QueuedResCache, Clear);
        auto callers = TakeQueue();
        ResCacheBase::Clear();
        for (auto& call : callers)
            Answer(call, nullptr);
    }

    std::vector<std::function<void(T*)>> callFunList;

protected:
    // Loads resPath; the answer reaches the cache only while the cache lives.
    template <class Cache>
    void StartLoad(std::optional<engine::AssetKind> kind) {
        if (!CurAssetLoad) return;
        std::weak_ptr<ResCacheBase> self = weak_from_this();
        CurAssetLoad->Load(
            resPath, kind,
            [self](engine::Object* obj) {
                if (auto alive = self.lock()) static_cast<Cache&>(*alive).loadFinish(obj);
            },
            cachePolicy);
    }
    // Marks the load finished (logging a failure once), keeps the asset and answers the queue.
    void Finish(engine::Object* obj, bool stackAsset) {
        m_IsAssetLoaded = true;
        if (!obj) P::LogError("资源加载失败---》" + resPath);
        m_Obj = obj;
        if (stackAsset) InstCacheList.emplace_back(obj);
        for (auto& call : TakeQueue()) {
            T* instance = nullptr;
            try {
                instance = dynamic_cast<T*>(GetInstance());
            } catch (...) {
                P::LogException(std::current_exception());
            }
            Answer(call, instance);
        }
    }

private:
    std::vector<std::function<void(T*)>> TakeQueue() {
        auto callers = std::move(callFunList);
        callFunList.clear();
        return callers;
    }
    static void Answer(const std::function<void(T*)>& call, T* obj) {
        try {
            if (call) call(obj);
        } catch (...) {
            P::LogException(std::current_exception());
        }
    }
};

template <class T = engine::GameObject>
class PrefabResCacheAsync : public QueuedResCache<T> {
public:
    void Load() override {
        RW_PATCH(PrefabResCacheAsync, Load);
        this->template StartLoad<PrefabResCacheAsync>(engine::AssetKind::GameObject);
    }
    void loadFinish(engine::Object* obj) {
        RW_PATCH(PrefabResCacheAsync, loadFinish, obj);
        this->Finish(obj, false);
    }
};

template <class T = engine::Object>
class AssetCacheAsync : public QueuedResCache<T> {
public:
    void Load() override {
        RW_PATCH(AssetCacheAsync, Load);
        this->template StartLoad<AssetCacheAsync>(KindOf<T>());
    }
    // The asset is also the stack's one entry.
    void loadFinish(engine::Object* obj) {
        RW_PATCH(AssetCacheAsync, loadFinish, obj);
        this->Finish(obj, true);
    }
    // The asset itself (the stack's top, not popped); null with the failure text without one.
    engine::Object* GetInstance() override {
        RW_PATCH(AssetCacheAsync, GetInstance);
        if (!this->m_Obj) {
            P::LogError("GetInstance()资源加载失败---》" + this->resPath);
            return nullptr;
        }
        ++this->m_RefTimes;
        return this->InstCacheList.empty() ? nullptr : this->InstCacheList.back().Get();
    }
    // Nothing is destroyed: a destroying release only counts down.
    void Release(engine::Object* obj, bool isDestroy, const RestoreFun& restoreFun) override {
        RW_PATCH(AssetCacheAsync, Release, obj, isDestroy, restoreFun);
        if (!isDestroy) {
            if (restoreFun) restoreFun(obj);
            return;
        }
        if (!obj) return;
        this->UnLoad();
        this->UnloadAssetIfUnused();
    }
};

}  // namespace WorldMapSystem::AssetLoad
