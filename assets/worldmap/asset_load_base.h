#pragma once
// A shared world-map loader over one cache class T: one cache per asset path, made and started by
// the first request for it (a later request's policy changes nothing), dropped once a destroying
// give-back leaves it with fewer than one instance out, or by UnLoadAll. The typed forms hand the
// instance over as T2 (null when it is not one); a sprite asked of a texture is a sprite over the
// whole texture, kept as long as the path's cache. Main thread.

#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "assets/worldmap/i_asset_loader.h"
#include "assets/worldmap/whole_texture_sprites.h"
#include "foundation/patch/patch_hook.h"

namespace WorldMapSystem::AssetLoad {

template <class T>
requires std::is_base_of_v<ResCacheBase, T> && std::is_default_constructible_v<T>
class AssetLoadBase : public IAssetLoader {
public:
    explicit AssetLoadBase(std::unique_ptr<IAssetLoad> assetLoad) : CurAssetLoad(std::move(assetLoad)) {}

    // The path's cache's instance, which must be a T2 (null before its load finished).
    template <class T2>
    T2* Load(const std::string& path, eResCachePolicy cachePolicy) {
        return dynamic_cast<T2*>(GetResCache(path, cachePolicy).GetInstance());
    }
    // Answers inside this call when the path's load has finished, else when it does.
    void LoadAsny(const std::string& path, const ObjectCallback& callBack, eResCachePolicy cachePolicy) {
        RW_PATCH(AssetLoadBase, LoadAsny, path, callBack, cachePolicy);
        const std::shared_ptr<T> cache = GetResCachePtr(path, cachePolicy);
        if (cache->IsAssetLoaded()) {
            engine::Object* instance = cache->GetInstance();
            if (callBack) callBack(instance);
            return;
        }
        if constexpr (std::is_base_of_v<IResCacheAsync, T>) cache->AddCallBack(callBack);
    }

    engine::Object* LoadAsset(const std::string& path, eResCachePolicy cachePolicy) override {
        RW_PATCH_OVERLOAD(AssetLoadBase, LoadAsset, 0, path, cachePolicy);
        return Load<engine::Object>(path, cachePolicy);
    }
    // Loads with PermanentCache whatever policy is given.
    void LoadAsset(const std::string& path, const ObjectCallback& callBack,
                   eResCachePolicy cachePolicy) override {
        RW_PATCH_OVERLOAD(AssetLoadBase, LoadAsset, 1, path, callBack, cachePolicy);
        LoadAsny(path, callBack, eResCachePolicy::PermanentCache);
    }
    engine::Object* LoadPrefab(const std::string& path, eResCachePolicy cachePolicy) override {
        RW_PATCH_OVERLOAD(AssetLoadBase, LoadPrefab, 0, path, cachePolicy);
        return Load<engine::Object>(path, cachePolicy);
    }
    void LoadPrefab(const std::string& path, const ObjectCallback& callBack,
                    eResCachePolicy cachePolicy) override {
        RW_PATCH_OVERLOAD(AssetLoadBase, LoadPrefab, 1, path, callBack, cachePolicy);
        LoadAsny(path, callBack, cachePolicy);
    }
    // parent has no effect: placing the instance is the caller's work.
    engine::Object* LoadPrefab(const std::string& path, engine::Transform* parent,
                               eResCachePolicy cachePolicy) override {
        RW_PATCH_OVERLOAD(AssetLoadBase, LoadPrefab, 2, path, parent, cachePolicy);
        return Load<engine::Object>(path, cachePolicy);
    }

    template <class T2>
    T2* LoadAsset(const std::string& path, eResCachePolicy cachePolicy) {
        return Load<T2>(path, cachePolicy);
    }
    // A sprite of a texture asset covers the whole texture (null after a failed load).
    template <class T2>
    void LoadAsset(const std::string& path, const std::function<void(T2*)>& callBack,
                   eResCachePolicy cachePolicy) {
        if constexpr (std::is_same_v<T2, engine::Sprite>) {
            LoadAsset(
                path,
                [this, path, callBack](engine::Object* obj) {
                    if (callBack) callBack(m_Sprites.For(path, obj));
                },
                cachePolicy);
        } else {
            LoadAsset(path, As(callBack), cachePolicy);
        }
    }
    template <class T2>
    T2* LoadPrefab(const std::string& path, eResCachePolicy cachePolicy) {
        return Load<T2>(path, cachePolicy);
    }
    template <class T2>
    void LoadPrefab(const std::string& path, const std::function<void(T2*)>& callBack,
                    eResCachePolicy cachePolicy) {
        LoadPrefab(path, As(callBack), cachePolicy);
    }

    // Gives obj back for reuse, or destroys it (isDestroy); an empty path does nothing.
    void Recive(const std::string& path, engine::Object* obj, bool isDestroy,
                const RestoreFun& restoreFun) override {
        RW_PATCH(AssetLoadBase, Recive, path, obj, isDestroy, restoreFun);
        if (!path.empty()) UnLoad(path, obj, isDestroy, restoreFun);
    }

    void LoadScene(const std::string& path, const IAssetLoad::SceneMaker& make,
                   const IAssetLoad::SceneCallback& fun) override {
        RW_PATCH(AssetLoadBase, LoadScene, path, make, fun);
        CurAssetLoad->LoadScene(path, make, fun);
    }
    void UnLoadScene(const std::string& path, const IAssetLoad::SceneCallback& fun) override {
        RW_PATCH(AssetLoadBase, UnLoadScene, path, fun);
        CurAssetLoad->UnLoadScene(path, fun);
    }
    template <class T2>
    void LoadScene(const std::string& path, const std::function<void(std::unique_ptr<T2>)>& fun) {
        CurAssetLoad->template LoadScene<T2>(path, fun);
    }
    template <class T2>
    void UnLoadScene(const std::string& path, const std::function<void(std::unique_ptr<T2>)>& fun) {
        CurAssetLoad->template UnLoadScene<T2>(path, fun);
    }

    // Clears every cache (destroying their parked instances) and forgets them all.
    void UnLoadAll() override {
        RW_PATCH(AssetLoadBase, UnLoadAll);
        auto caches = std::move(m_ResCaches);  // a cache's callers may ask again meanwhile
        m_ResCaches.clear();
        for (auto& [path, cache] : caches)
            cache->Clear();
        m_Sprites.Clear();  // a cache asked for again meanwhile has not loaded yet
    }

    // The path's cache, or null (tests and tools).
    const T* FindResCache(const std::string& path) const {
        auto it = m_ResCaches.find(path);
        return it == m_ResCaches.end() ? nullptr : it->second.get();
    }
    IAssetLoad& GetAssetLoad() { return *CurAssetLoad; }
    const WholeTextureSprites& Sprites() const { return m_Sprites; }

private:
    template <class T2>
    static ObjectCallback As(const std::function<void(T2*)>& callBack) {
        return [callBack](engine::Object* obj) {
            if (callBack) callBack(dynamic_cast<T2*>(obj));
        };
    }

    T& GetResCache(const std::string& path, eResCachePolicy cachePolicy) {
        return *GetResCachePtr(path, cachePolicy);
    }
    std::shared_ptr<T> GetResCachePtr(const std::string& path, eResCachePolicy cachePolicy) {
        if (auto it = m_ResCaches.find(path); it != m_ResCaches.end()) return it->second;
        auto cache = std::make_shared<T>();
        m_ResCaches.emplace(path, cache);
        cache->Init(path, CurAssetLoad.get(), cachePolicy);
        return cache;
    }

    void UnLoad(const std::string& path, engine::Object* obj, bool isDestroy, const RestoreFun& restoreFun) {
        auto it = m_ResCaches.find(path);
        if (it == m_ResCaches.end()) return;
        const std::shared_ptr<T> cache = it->second;  // kept while it runs the restore callback
        cache->Release(obj, isDestroy, restoreFun);
        if (cache->RefTimes() >= 1) return;
        if (it = m_ResCaches.find(path); it != m_ResCaches.end() && it->second == cache) {
            m_ResCaches.erase(it);
            m_Sprites.Forget(path);
        }
    }

    std::unordered_map<std::string, std::shared_ptr<T>> m_ResCaches;
    std::unique_ptr<IAssetLoad> CurAssetLoad;
    WholeTextureSprites m_Sprites;  // by path, each as long as that path's cache
};

}  // namespace WorldMapSystem::AssetLoad
