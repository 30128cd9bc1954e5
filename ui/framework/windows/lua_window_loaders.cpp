// The script window's asset loaders: sprites, pooled models and template instances, each tied
// to the window through its asset's cache record.
#include <string>

#include "assets/pool_manager.h"
#include "assets/res_cache_policy.h"
#include "assets/res_cache_policy_mgr.h"
#include "assets/resource_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/trail_renderer.h"
#include "platform/ui/graphic.h"
#include "ui/framework/windows/lua_window_base.h"
#include "ui/framework/windows/window_manager.h"
#include "util/p.h"

namespace {

// LoaderForm puts the caller's short path in place of "{}", so "Icons/gold" in the first form
// becomes "Assets/Art/Atlas/Icons/gold.png". Callers give no extension for a short path.
constexpr const char* kLoaderImageForm = "Assets/Art/Atlas/{}.png";
constexpr const char* kLoaderJpgForm = "Assets/Art/Atlas/{}.jpg";
constexpr const char* kLoaderModelForm = "Assets/Art/Prefab/Models/{}.prefab";
constexpr const char* kLoaderEffectForm = "Assets/Art/Effect/Prefab/{}.prefab";
constexpr const char* kLoaderDragonForm = "Assets/Art/Prefab/DragonAnim/{}.prefab";

// Replaces the first "{}" only. The form must contain one: without it find gives npos and replace
// throws std::out_of_range.
std::string LoaderForm(const char* form, const std::string& path) {
    std::string out(form);
    out.replace(out.find("{}"), 2, path);
    return out;
}

// A path that already names an asset is used as it is.
std::string LoaderFullOrForm(const char* form, const std::string& path) {
    // "Assets/" counts wherever it stands in the path, not just at the start. A path that contains
    // it must therefore be complete, extension included.
    return path.find("Assets/") != std::string::npos ? path : LoaderForm(form, path);
}

// The loaders answer through this call. An empty callback is skipped, and an exception is reported
// here instead of unwinding into the resource or pool code that delivered the asset.
template <class F, class... A>
void LoaderCall(const F& callback, A... args) {
    if (!callback) return;
    try {
        callback(args...);
    } catch (...) {
        Rw::ReportCallbackError(std::current_exception());
    }
}

}  // namespace

// Adds this window's WindowID to the cache record of the asset, so WindowID must be set before a
// load answers. An asset without a record is left alone.
void LuaWindowBase::AddWindowReference(const std::string& assetPath) const {
    ResCachePolicy* entry = nullptr;
    if (ResCachePolicyMgr::GetCachePolicy(assetPath, entry) && entry) entry->AddRefUIWindow(WindowID);
}

// The sprite loaders end up here with a full asset path. The answer may come after the window has
// gone, so the lambda holds a Ref that then tests false and touches members only behind that test.
void LuaWindowBase::LoadSprite(const std::string& fullPath, const CallBack& callback,
                               eResCachePolicy cachePolicy, bool keepInImgDic) {
    const engine::Ref<LuaWindowBase> self(this);
    ResourceManager::Load(fullPath,
                          engine::Unowned([self, fullPath, callback, keepInImgDic](engine::Object* asset) {
                              // The cast gives null for a null asset as well as for one that is
                              // not a sprite; the callback hears null in both cases.
                              auto* sprite = dynamic_cast<engine::Sprite*>(asset);
                              if (self) {
                                  self->AddWindowReference(fullPath);
                                  // A failed load stores null under its path. LoadImage checks the
                                  // stored pointer too, so such an entry leads to a new load and
                                  // not to a cached null.
                                  if (keepInImgDic)
                                      self->imgDic[fullPath] = sprite ? sprite->shared_from_this() : nullptr;
                              }
                              // Stands outside the check on self, so the callback is answered even
                              // when the window is gone.
                              LoaderCall(callback, sprite);
                          }),
                          cachePolicy);
}

// Passes false for keepInImgDic: the sprite is not stored in the window, and a repeated call goes
// to ResourceManager again.
void LuaWindowBase::LoadRes(const std::string& path, const CallBack& callback, eResCachePolicy cachePolicy) {
    RW_PATCH(LuaWindowBase, LoadRes, path, callback, cachePolicy);
    LoadSprite(LoaderForm(kLoaderImageForm, path), callback, cachePolicy, false);
}

void LuaWindowBase::LoadImage(const std::string& path, engine::Image* image, const CallBack& callback,
                              eResCachePolicy cachePolicy) {
    RW_PATCH(LuaWindowBase, LoadImage, path, image, callback, cachePolicy);
    // The image serves only as a guard. Nothing here sets its sprite; the callback receives the
    // sprite and has to apply it.
    if (!image) {
        LoaderCall(callback, static_cast<engine::Sprite*>(nullptr));
        return;
    }
    const std::string fullPath = LoaderForm(kLoaderImageForm, path);
    // The key is the full path, the same one LoadSprite stores under. A hit answers inside this
    // call and adds no window reference, since the load that filled the entry already did. Two
    // calls made before the first answer both start a load.
    const auto found = imgDic.find(fullPath);
    if (found != imgDic.end() && found->second) {
        LoaderCall(callback, found->second.get());
        return;
    }
    LoadSprite(fullPath, callback, cachePolicy, true);
}

void LuaWindowBase::LoadResJpg(const std::string& path, const CallBack& callback,
                               eResCachePolicy cachePolicy) {
    RW_PATCH(LuaWindowBase, LoadResJpg, path, callback, cachePolicy);
    LoadSprite(LoaderForm(kLoaderJpgForm, path), callback, cachePolicy, false);
}

// Takes the model from the pool, with the path handed over as given and not put through a form.
// The cache record stands under the asset's full path, which is why the pool is asked for
// GetEntityPath before the reference is added.
void LuaWindowBase::LoadModel(const std::string& path, const CallBackModel& callback,
                              eResCachePolicy cachePolicy) {
    RW_PATCH(LuaWindowBase, LoadModel, path, callback, cachePolicy);
    PoolManager* pool = PoolManager::Instance.Get();
    if (!pool) {
        P::LogError("LoadModel: no pool manager for " + path);
        LoaderCall(callback, static_cast<engine::GameObject*>(nullptr));
        return;
    }
    const engine::Ref<LuaWindowBase> self(this);
    pool->Pop(path, "Hero", engine::Unowned([self, path, callback](engine::GameObject* model) {
                  // The pool manager is looked up again because it may have gone by the time the
                  // model arrives.
                  if (self && PoolManager::Instance)
                      self->AddWindowReference(PoolManager::Instance->GetEntityPath(path));
                  LoaderCall(callback, model);
              }),
              ReLoadClassify::TemporaryCache, cachePolicy);
}

// Gives the callback a new instance, not the template itself. With usePreloaded a live entry in
// UIModelDict answers inside the call and adds no reference; a missing or dead entry falls through
// to the normal load.
void LuaWindowBase::LoadTemplate(const std::string& fullPath, const CallBackModel& callback,
                                 eResCachePolicy cachePolicy, bool usePreloaded) {
    if (usePreloaded) {
        const auto preloaded = WindowManager::UIModelDict.find(fullPath);
        if (preloaded != WindowManager::UIModelDict.end() && preloaded->second) {
            LoaderCall(callback, engine::Object::Instantiate(preloaded->second.Get()));
            return;
        }
    }
    const engine::Ref<LuaWindowBase> self(this);
    ResourceManager::Load(fullPath, engine::Unowned([self, fullPath, callback](engine::Object* asset) {
                              // Instantiate runs only on a real game object. A failed load or an
                              // asset of another type gives the callback null.
                              auto* original = dynamic_cast<engine::GameObject*>(asset);
                              if (self) self->AddWindowReference(fullPath);
                              LoaderCall(callback,
                                         original ? engine::Object::Instantiate(original) : nullptr);
                          }),
                          cachePolicy);
}

// Always applies the form, unlike LoadEffect and LoadDragon, so the path must be a short name such
// as "God".
void LuaWindowBase::LoadGodGeneral(const std::string& path, const CallBackModel& callback,
                                   eResCachePolicy cachePolicy) {
    RW_PATCH(LuaWindowBase, LoadGodGeneral, path, callback, cachePolicy);
    LoadTemplate(LoaderForm(kLoaderModelForm, path), callback, cachePolicy, true);
}

void LuaWindowBase::LoadEffect(const std::string& path, const CallBackModel& callback,
                               eResCachePolicy cachePolicy) {
    RW_PATCH(LuaWindowBase, LoadEffect, path, callback, cachePolicy);
    LoadTemplate(LoaderFullOrForm(kLoaderEffectForm, path), callback, cachePolicy, true);
}

// Passes false for usePreloaded, so a template in UIModelDict under the same path is ignored.
void LuaWindowBase::LoadDragon(const std::string& path, const CallBackModel& callback,
                               eResCachePolicy cachePolicy) {
    RW_PATCH(LuaWindowBase, LoadDragon, path, callback, cachePolicy);
    LoadTemplate(LoaderFullOrForm(kLoaderDragonForm, path), callback, cachePolicy, false);
}

// The argument true takes in inactive children too, so a trail on a hidden part does not show its
// old points when the part is enabled again.
void LuaWindowBase::ResetTrailRenderer(engine::Transform* tran) {
    RW_PATCH(LuaWindowBase, ResetTrailRenderer, tran);
    if (!tran) return;
    for (engine::TrailRenderer* trail :
         tran->GetGameObject()->GetComponentsInChildren<engine::TrailRenderer>(true))
        trail->Clear();
}
