// The entity's effects (looping ones kept by key) and attached models.

#include <string>
#include <utility>

#include "assets/worldmap/i_asset_loader.h"
#include "config/data_manager.h"
#include "config/generated/records/map_effect.h"
#include "config/generated/records/type_union_badge.h"
#include "config/generated/records/worldMapRes.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "util/p.h"
#include "worldmap/core/map/map_effect_mgr.h"
#include "worldmap/core/map/protected_color.h"
#include "worldmap/core/map/scene_entity_base.h"
#include "worldmap/core/world_map_links.h"
#include "worldmap/elements/base/game_asset.h"

namespace WorldMapSystem {

namespace {

// Initial reservations, not limits: both containers grow beyond them.
constexpr std::size_t kEntityEffectCapacity = 4;
constexpr std::size_t kEntityElementCapacity = 2;
// Codes passed to OnObjFail: 1 when the config row is missing, 2 when there is no loader or its
// answer is not a game object, 3 when the model came but the requested node was not found.
constexpr std::int32_t kElementNoResRow = 1;
constexpr std::int32_t kElementNoObject = 2;
constexpr std::int32_t kElementNoNode = 3;

// An id of 0 or less, or one without a badge row, keeps the default of about (0.46, 0.99, 1.0). A
// badge with 255, 51, 0 gives (1.0, 0.2, 0.0), and alpha stays 1.
engine::Color ShieldColor(std::int32_t colorId) {
    engine::Color color{117.0f / 255.0f, 253.0f / 255.0f, 255.0f / 255.0f, 1.0f};
    if (colorId > 0) {
        if (const type_union_badge* badge = DataManager::Instance().GetAllianceUnionBadgeById(colorId)) {
            color = {static_cast<float>(badge->rgb1) / 255.0f, static_cast<float>(badge->rgb2) / 255.0f,
                     static_cast<float>(badge->rgb3) / 255.0f, 1.0f};
        }
    }
    return color;
}

}  // namespace

// Needs only the loaded flag, not a model, so an entity that loaded with an empty path can play
// world effects too. A result of 0 does not mean that nothing plays, since one-shot effects also
// return 0.
std::int32_t SceneEntityBase::PlayWorldEffect(std::int32_t effectId, engine::Vector3 position, float scale,
                                              EffectCallback callback) {
    RW_PATCH(SceneEntityBase, PlayWorldEffect, effectId, position, scale, callback);
    if (!m_IsLoaded) return 0;
    return StartEffect(effectId, nullptr, true, position, scale, std::move(callback), 0, false);
}

std::int32_t SceneEntityBase::PlayEffect(std::int32_t effectId, std::int32_t nodeId, engine::Vector3 position,
                                         float scale, EffectCallback callback) {
    RW_PATCH(SceneEntityBase, PlayEffect, effectId, nodeId, position, scale, callback);
    if (!m_IsLoaded) return 0;
    engine::Transform* node = GetNode(nodeId);
    // Covers a node id of 0 or less, a node the model lacks, and a loaded entity that holds no
    // model.
    if (!node) return 0;
    return StartEffect(effectId, node, false, position, scale, std::move(callback), 0, false);
}

std::int32_t SceneEntityBase::PlayEffectProtectedColor(std::int32_t effectId, std::int32_t nodeId,
                                                       engine::Vector3 position, float scale,
                                                       EffectCallback callback, std::int32_t colorId) {
    RW_PATCH(SceneEntityBase, PlayEffectProtectedColor, effectId, nodeId, position, scale, callback, colorId);
    if (!m_IsLoaded) return 0;
    engine::Transform* node = GetNode(nodeId);
    if (!node) return 0;
    return StartEffect(effectId, node, false, position, scale, std::move(callback), colorId, true);
}

// Shared by the three Play methods. worldEffect is tested first and needs no node, while the other
// two branches hang the effect on the node the caller has already checked. The result is a key for
// StopEffect and SetEffectActive, or 0 if the effect was not created or does not loop.
std::int32_t SceneEntityBase::StartEffect(std::int32_t effectId, engine::Transform* node, bool worldEffect,
                                          engine::Vector3 position, float scale, EffectCallback callback,
                                          std::int32_t colorId, bool protectedColor) {
    RW_PATCH(SceneEntityBase, StartEffect, effectId, node, worldEffect, position, scale, callback, colorId,
             protectedColor);
    std::weak_ptr<SceneEntityBase*> weak = m_self;
    // The caller hears of the end only while this entity is still shown.
    MapEffect::Callback done = [weak, callback = std::move(callback)](std::int32_t id) {
        auto self = weak.lock();
        // OnHide clears the shown flag before it stops the effects, so hiding does not report
        // their end to the caller.
        if (self && (*self)->IsShow() && callback) callback(id);
    };
    MapEffectMgr& mgr = MapEffectMgr::Instance();
    std::shared_ptr<MapEffect> effect;
    if (worldEffect) {
        effect = mgr.AddWorldEffect(effectId, position, std::move(done), EffectLayer);
    } else if (!protectedColor) {
        effect = mgr.AddParentEffect(effectId, node, position, std::move(done), EffectLayer);
    } else {
        // The tint waits for the effect's object, which may not exist when the effect is created.
        // The lambda captures only the colour id, so it does not depend on this entity still being
        // there.
        MapEffect::LoadCallback loaded = [colorId](MapEffect* e) {
            engine::GameObject* obj = e ? e->effectObj.Get() : nullptr;
            if (!obj) return;
            if (auto* shield = obj->GetComponentInChildren<ProtectedColor>(true))
                shield->SetZhaoziColor(ShieldColor(colorId));
        };
        effect = mgr.AddParentEffectCallback(effectId, node, position, std::move(done), std::move(loaded),
                                             EffectLayer);
    }
    if (!effect) return 0;
    effect->SetScale(scale);
    // One-shot effects are not tracked, so neither StopEffect nor ShopAllEffect reaches them. An
    // effect without a config row is treated the same way.
    if (!effect->conf() || !effect->conf()->Loop) return 0;
    if (!m_playEffects) {
        m_playEffects = std::make_unique<std::unordered_map<std::int32_t, std::shared_ptr<MapEffect>>>();
        m_playEffects->reserve(kEntityEffectCapacity);
    }
    // Read before the move below, which leaves effect null. The key is needed for the map and
    // again for the return value.
    const std::int32_t key = effect->Key();
    (*m_playEffects)[key] = std::move(effect);
    return key;
}

void SceneEntityBase::StopEffect(std::int32_t efHash) {
    RW_PATCH(SceneEntityBase, StopEffect, efHash);
    if (!m_playEffects) return;
    auto it = m_playEffects->find(efHash);
    if (it == m_playEffects->end()) return;
    // Taken out of the map before Destroy, so a callback that comes back into this entity
    // meanwhile finds no stale entry and cannot invalidate an iterator still in use.
    std::shared_ptr<MapEffect> effect = std::move(it->second);
    m_playEffects->erase(it);
    // A hand-out that ended meanwhile may be showing for someone else now: its key differs.
    if (effect && effect->isShowing && effect->Key() == efHash) effect->Destroy(true);
}

void SceneEntityBase::ShopAllEffect() {
    RW_PATCH(SceneEntityBase, ShopAllEffect);
    if (!m_playEffects) return;
    // The loop runs over a local map, so effects started or stopped by a callback during it do not
    // disturb the iteration. The member is cleared explicitly because a moved-from map has no
    // guaranteed content.
    auto effects = std::move(*m_playEffects);
    m_playEffects->clear();
    for (auto& [key, effect] : effects)
        if (effect && effect->isShowing && effect->Key() == key) effect->Destroy(true);
}

// effectId is matched against the map's keys, so it is the value a Play method returned, not the
// config id passed to it. The key is compared again because the effect object may have been handed
// out anew under another key.
void SceneEntityBase::SetEffectActive(std::int32_t effectId, bool isShow) {
    RW_PATCH(SceneEntityBase, SetEffectActive, effectId, isShow);
    if (!m_playEffects) return;
    auto it = m_playEffects->find(effectId);
    if (it != m_playEffects->end() && it->second && it->second->Key() == effectId)
        it->second->SetActive(isShow);
}

// Returns null only if no handle can be made. Every later failure still returns the handle and
// reports through OnObjFail, so callers must not read a non-null result as a loaded model.
std::shared_ptr<ISceneElementAsset> SceneEntityBase::AddElement(
    std::int32_t resId, std::int32_t nodeId, bool isReset, bool isChangeNatural,
    ISceneElementAsset::FinishListener LoadSuccesCallback) {
    RW_PATCH(SceneEntityBase, AddElement, resId, nodeId, isReset, isChangeNatural, LoadSuccesCallback);
    if (!m_ElementAssets) {
        m_ElementAssets = std::make_unique<std::vector<std::shared_ptr<ISceneElementAssetHandle>>>();
        m_ElementAssets->reserve(kEntityElementCapacity);
    }
    std::shared_ptr<ISceneElementAssetHandle> handle = WorldMapLinks::Elements().MakeElementAsset();
    if (!handle) {
        P::LogError("SceneEntityBase.AddElement: no attachment handles on this map");
        return nullptr;
    }
    // Attached before OnInit and before the failure exits below, so the listener is already in
    // place when one of them is reported.
    handle->AddFinishListener(std::move(LoadSuccesCallback));
    handle->OnInit(resId);
    const worldMapRes* row = DataManager::Instance().GetWorldMapResById(resId);
    if (!row) {
        P::LogError("worldMapRes配置表 找不到资源Id:" + std::to_string(resId));
        handle->OnObjFail(kElementNoResRow, nullptr);
        return handle;
    }
    AssetLoad::IAssetLoader* loader = CurAssetLoader();
    if (!loader) {
        P::LogError("SceneEntityBase.AddElement: no asset loader for " + row->buildModel);
        handle->OnObjFail(kElementNoObject, nullptr);
        return handle;
    }
    // Listed before the request starts, so hiding the entity while the model is on its way still
    // reaches this attachment through RemoveAllElement. Handles that failed above are never
    // listed.
    m_ElementAssets->push_back(handle);
    std::weak_ptr<SceneEntityBase*> weak = m_self;
    const std::string path = row->buildModel;
    loader->LoadPrefab(
        path,
        [weak, handle, nodeId, isReset, isChangeNatural, path](engine::Object* obj) {
            // The lambda owns a reference to the handle, so it survives until the answer even if
            // the entity and the caller have let go. With the entity gone, the handle itself takes
            // the instance back.
            if (auto self = weak.lock()) {
                (*self)->OnElementArrived(handle, nodeId, isReset, isChangeNatural, path, obj);
            } else if (auto* go = dynamic_cast<engine::GameObject*>(obj)) {
                handle->OnRecovery(go);
            } else {
                handle->OnObjFail(kElementNoObject, nullptr);
            }
        },
        eResCachePolicy::SceneCache);
    return handle;
}

void SceneEntityBase::OnElementArrived(const std::shared_ptr<ISceneElementAssetHandle>& handle,
                                       std::int32_t nodeId, bool isReset, bool isChangeNatural,
                                       const std::string& path, engine::Object* obj) {
    RW_PATCH(SceneEntityBase, OnElementArrived, handle, nodeId, isReset, isChangeNatural, path, obj);
    auto* go = dynamic_cast<engine::GameObject*>(obj);
    // Also covers a null answer, since the cast of null is null. The handle is not taken off the
    // list here, but stays until it is removed.
    if (!go) {
        handle->OnObjFail(kElementNoObject, nullptr);
        return;
    }
    // The entity was hidden, or the attachment was given up, while loading. The instance is
    // recovered before it is parented to anything.
    if (!m_IsShow || handle->isDestroy()) {
        handle->OnRecovery(go);
        return;
    }
    // With a node id of 0 or less no parent is set here. A missing node is reported along with the
    // instance, so the handle can still deal with it.
    if (nodeId > 0) {
        engine::Transform* node = GetNode(nodeId);
        if (!node) {
            handle->OnObjFail(kElementNoNode, go);
            return;
        }
        go->GetTransform()->SetParent(node, true);
    }
    // Runs before OnObjLoaded, so an override has finished its refresh by the time the handle
    // learns of the model. The base version does nothing.
    if (isChangeNatural) RefreshChange(true);
    handle->OnObjLoaded(go, isReset);
}

// The asset need not be listed: one that failed early in AddElement is not found by the search but
// still gets OnRecovery. Pointer identity decides the match, and at most one entry is erased.
void SceneEntityBase::RemoveElement(const std::shared_ptr<ISceneElementAsset>& asset) {
    RW_PATCH(SceneEntityBase, RemoveElement, asset);
    if (!asset) return;
    if (m_ElementAssets) {
        for (auto it = m_ElementAssets->begin(); it != m_ElementAssets->end(); ++it) {
            if (it->get() == asset.get()) {
                m_ElementAssets->erase(it);
                break;
            }
        }
    }
    asset->OnRecovery();
    // Comes after OnRecovery so that the entity's own model sets up its renderers once the
    // attachment has been given up.
    if (GameAsset* held = m_Entity.Get()) held->InitRenderers(true);
}

void SceneEntityBase::RemoveAllElement() {
    RW_PATCH(SceneEntityBase, RemoveAllElement);
    if (!m_ElementAssets) return;
    // Reads the front anew each round because RemoveElement erases from this same list. For A,
    // null, B the rounds remove A, then the null entry, then B.
    while (!m_ElementAssets->empty()) {
        // A shared pointer of its own keeps the attachment alive after RemoveElement erases the
        // list's entry, until OnRecovery has run.
        std::shared_ptr<ISceneElementAsset> first = m_ElementAssets->front();
        // RemoveElement returns at once on null without erasing, so a null entry left to it would
        // keep this loop running forever.
        if (!first) {
            m_ElementAssets->erase(m_ElementAssets->begin());
            continue;
        }
        RemoveElement(first);
    }
}

}  // namespace WorldMapSystem
