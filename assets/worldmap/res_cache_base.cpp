/*
 * Loads an asset through the IAssetLoad and lends out instances of it, with returned ones kept on
 * a stack that GetInstance empties from the back. Init has to come first, since loading reads the
 * path and loader it stores. A destroying Release may unload the asset, after which GetInstance
 * logs and gives null until an asset is loaded again.
 */
#include "assets/worldmap/res_cache_base.h"

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "util/p.h"

namespace WorldMapSystem::AssetLoad {

namespace {

engine::Ref<engine::GameObject>& RootRef() {
    static engine::Ref<engine::GameObject> root;
    return root;
}

}  // namespace

bool ResCacheBase::Alive(const engine::Object* obj) {
    if (!obj) return false;
    const auto* go = dynamic_cast<const engine::GameObject*>(obj);
    // Only game objects are checked for the destroy mark; an object of another kind counts as
    // alive whenever it is not null.
    return !go || !go->IsMarkedForDestroy();
}

engine::GameObject* ResCacheBase::LoadRecycleRoot() {
    RW_PATCH_STATIC(ResCacheBase, LoadRecycleRoot);
    auto& root = RootRef();
    if (!Alive(root.Get())) {
        engine::GameObject* made = engine::GameObject::Create("LoadRecycleRoot");
        made->SetActive(false);
        root = made;
    }
    return root.Get();
}

void ResCacheBase::Init(const std::string& path, IAssetLoad* assetLoad, eResCachePolicy policy) {
    RW_PATCH(ResCacheBase, Init, path, assetLoad, policy);
    resPath = path;
    CurAssetLoad = assetLoad;
    cachePolicy = policy;
    Load();
}

void ResCacheBase::Load() {
    RW_PATCH(ResCacheBase, Load);
}

void ResCacheBase::CheckNullCache() {
    RW_PATCH(ResCacheBase, CheckNullCache);
    // Dead entries below a live top stay until they surface, which is enough because GetInstance
    // takes only the back.
    while (!InstCacheList.empty() && !Alive(InstCacheList.back().Get()))
        InstCacheList.pop_back();
}

engine::Object* ResCacheBase::GetInstance() {
    RW_PATCH(ResCacheBase, GetInstance);
    if (!m_Obj) {
        P::LogError("GetInstance()资源加载失败---》" + resPath);
        return nullptr;
    }
    CheckNullCache();
    ++m_RefTimes;
    if (!InstCacheList.empty()) {
        // A parked game object is returned still under the recycle root; giving it another parent
        // is left to the caller.
        engine::Object* parked = InstCacheList.back().Get();
        InstCacheList.pop_back();
        return parked;
    }
    engine::Object* made = engine::Object::Instantiate(m_Obj.Get());
    if (auto* go = dynamic_cast<engine::GameObject*>(made)) go->SetActive(false);
    return made;
}

void ResCacheBase::Release(engine::Object* obj, bool isDestroy, const RestoreFun& restoreFun) {
    RW_PATCH(ResCacheBase, Release, obj, isDestroy, restoreFun);
    if (!isDestroy) {
        // restoreFun runs before the alive test, so it is also called with a null or dying obj and
        // has to cope with that.
        if (restoreFun) restoreFun(obj);
        if (!Alive(obj)) return;
        if (auto* go = dynamic_cast<engine::GameObject*>(obj))
            go->GetTransform()->SetParent(LoadRecycleRoot()->GetTransform(), false);
        InstCacheList.emplace_back(obj);
        return;
    }
    if (!Alive(obj)) return;
    // The instance is destroyed before the count drops, so the last one is gone before its asset
    // is unloaded.
    engine::Object::DestroyImmediate(obj);
    UnLoad();
    UnloadAssetIfUnused();
}

void ResCacheBase::UnLoad() {
    RW_PATCH(ResCacheBase, UnLoad);
    --m_RefTimes;
}

void ResCacheBase::UnloadAssetIfUnused() {
    // With two fresh instances out, destroying the first takes the count from 2 to 1 and keeps the
    // asset; the second takes it to 0 and unloads it.
    if (m_RefTimes >= 1) return;
    if (CurAssetLoad && m_Obj) CurAssetLoad->UnLoad(m_Obj.Get());
    m_Obj.Reset();
}

void ResCacheBase::Clear() {
    RW_PATCH(ResCacheBase, Clear);
    while (!InstCacheList.empty()) {
        engine::Object* obj = InstCacheList.back().Get();
        InstCacheList.pop_back();
        // Entries that are not game objects are only dropped from the stack, not destroyed.
        if (dynamic_cast<engine::GameObject*>(obj) && Alive(obj)) engine::Object::Destroy(obj);
    }
    CurAssetLoad = nullptr;
    InstCacheList.clear();
    m_Obj.Reset();
    resPath.clear();
}

void ResCache::Load() {
    RW_PATCH(ResCache, Load);
    if (CurAssetLoad) m_Obj = CurAssetLoad->Load(resPath, std::nullopt, eResCachePolicy::PermanentCache);
    // Set after a failed load too: the flag says that loading has ended, and m_Obj tells whether
    // it worked.
    m_IsAssetLoaded = true;
    if (!m_Obj) P::LogError("资源加载失败---》" + resPath);
}

}  // namespace WorldMapSystem::AssetLoad
