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

namespace detail {

template <class T, class Cache>
void AnswerQueued(Cache& cache, std::vector<std::function<void(T*)>>& queued) {
    auto callers = std::move(queued);
    queued.clear();
    for (auto& call : callers) {
        try {
            T* instance = dynamic_cast<T*>(cache.GetInstance());
            if (call) call(instance);
        } catch (...) {
            P::LogException(std::current_exception());
        }
    }
}

// The load's completion: it reaches the cache only while the cache lives.
template <class Cache>
std::function<void(engine::Object*)> Finisher(Cache& cache) {
    std::weak_ptr<ResCacheBase> self = cache.weak_from_this();
    return [self](engine::Object* obj) {
        if (auto alive = self.lock()) static_cast<Cache&>(*alive).loadFinish(obj);
    };
}

template <class T>
void Queue(std::vector<std::function<void(T*)>>& queued, std::function<void(engine::Object*)> call) {
    queued.push_back([call = std::move(call)](T* obj) {
        if (call) call(obj);
    });
}

// A cache cleared before its load finished still answers its queued callers: with null.
template <class T, class Cache>
void ClearAndEnd(Cache& cache, std::vector<std::function<void(T*)>>& queued) {
    auto callers = std::move(queued);
    queued.clear();
    cache.ResCacheBase::Clear();
    for (auto& call : callers) {
        try {
            if (call) call(nullptr);
        } catch (...) {
            P::LogException(std::current_exception());
        }
    }
}

}  // namespace detail

template <class T = engine::GameObject>
class PrefabResCacheAsync : public ResCacheBase, public IResCacheAsync {
public:
    void Load() override {
        RW_PATCH(PrefabResCacheAsync, Load);
        if (!CurAssetLoad) return;
        CurAssetLoad->Load(resPath, engine::AssetKind::GameObject, detail::Finisher(*this), cachePolicy);
    }
    void loadFinish(engine::Object* obj) {
        RW_PATCH(PrefabResCacheAsync, loadFinish, obj);
        m_IsAssetLoaded = true;
        if (!obj) P::LogError("资源加载失败---》" + resPath);
        m_Obj = obj;
        detail::AnswerQueued<T>(*this, callFunList);
    }
    void AddCallBack(std::function<void(engine::Object*)> call) override {
        RW_PATCH(PrefabResCacheAsync, AddCallBack, call);
        detail::Queue(callFunList, std::move(call));
    }
    void Clear() override {
        RW_PATCH(PrefabResCacheAsync, Clear);
        detail::ClearAndEnd(*this, callFunList);
    }

    std::vector<std::function<void(T*)>> callFunList;
};

template <class T = engine::Object>
class AssetCacheAsync : public ResCacheBase, public IResCacheAsync {
public:
    void Load() override {
        RW_PATCH(AssetCacheAsync, Load);
        if (!CurAssetLoad) return;
        CurAssetLoad->Load(resPath, KindOf<T>(), detail::Finisher(*this), cachePolicy);
    }
    void loadFinish(engine::Object* obj) {
        RW_PATCH(AssetCacheAsync, loadFinish, obj);
        m_IsAssetLoaded = true;
        if (!obj) P::LogError("资源加载失败---》" + resPath);
        m_Obj = obj;
        InstCacheList.emplace_back(obj);
        detail::AnswerQueued<T>(*this, callFunList);
    }
    void AddCallBack(std::function<void(engine::Object*)> call) override {
        RW_PATCH(AssetCacheAsync, AddCallBack, call);
        detail::Queue(callFunList, std::move(call));
    }
    void Clear() override {
        RW_PATCH(AssetCacheAsync, Clear);
        detail::ClearAndEnd(*this, callFunList);
    }
    // The asset itself (the stack's top, not popped); null with the failure text without one.
    engine::Object* GetInstance() override {
        RW_PATCH(AssetCacheAsync, GetInstance);
        if (!m_Obj) {
            P::LogError("GetInstance()资源加载失败---》" + resPath);
            return nullptr;
        }
        ++m_RefTimes;
        return InstCacheList.empty() ? nullptr : InstCacheList.back().Get();
    }
    // Nothing is destroyed: a destroying release only counts down.
    void Release(engine::Object* obj, bool isDestroy, const RestoreFun& restoreFun) override {
        RW_PATCH(AssetCacheAsync, Release, obj, isDestroy, restoreFun);
        if (!isDestroy) {
            if (restoreFun) restoreFun(obj);
            return;
        }
        if (!obj) return;
        UnLoad();
        UnloadAssetIfUnused();
    }

    std::vector<std::function<void(T*)>> callFunList;
};

}  // namespace WorldMapSystem::AssetLoad
