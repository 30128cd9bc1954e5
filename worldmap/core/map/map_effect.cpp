/*
 * Runs one pooled effect from load to release. Init starts the load, and because the object may
 * arrive after Play, the setters store their values as well as applying them; OnObjLoaded then
 * repeats Play with what was stored. Update counts the lifetime and ends the effect through
 * Destroy and OnRelease, which hide the object and return the effect to MapEffectMgr. OnInit must
 * come before Play on each hand-out, since it sets the isShowing flag that Play checks. Dispose
 * gives up the object, while LoadAgain replaces one that was lost.
 */
#include "worldmap/core/map/map_effect.h"

#include <limits>
#include <string>

#include "assets/i_res_cache.h"
#include "assets/res_cache_listen.h"
#include "assets/res_cache_manager.h"
#include "assets/worldmap/i_asset_loader.h"
#include "assets/worldmap/module_center.h"
#include "assets/worldmap/prefab_loader.h"
#include "assets/worldmap/scene_entity_base.h"
#include "battle/units/i_audio_links.h"
#include "config/generated/records/map_effect.h"
#include "foundation/patch/patch_hook.h"
#include "platform/anim/animator.h"
#include "platform/core/time.h"
#include "platform/render/particle_system.h"
#include "platform/render/trail_renderer.h"
#include "worldmap/core/map/map_effect_mgr.h"

namespace {

constexpr float kMapEffectSoundVolume = 0.65f;

// Counts up from 1 and goes back to 1 after the largest int32, so a key is never 0 or negative and
// the counter never overflows.
std::int32_t NextMapEffectKey() {
    static std::int32_t last = 0;
    last = last == std::numeric_limits<std::int32_t>::max() ? 1 : last + 1;
    return last;
}

// Prefers the loader the scene entities currently use and falls back to the module centre's. It is
// looked up anew on each call, for loading as well as for giving an object back.
WorldMapSystem::AssetLoad::IAssetLoader& MapEffectSharedLoader() {
    if (WorldMapSystem::AssetLoad::IAssetLoader* loader = ::SceneEntityBase::CurAssetLoader()) return *loader;
    return ModuleCenter::prefabLoader();
}

// Sets the layer on the object itself and then, by recursion, on its whole subtree.
void SetMapEffectLayerTree(engine::Transform* t, std::int32_t layer) {
    t->GetGameObject()->SetLayer(layer);
    for (int i = 0; i < t->ChildCount(); ++i)
        SetMapEffectLayerTree(t->GetChild(i), layer);
}

}  // namespace

// Binds the row and gets the object: one already present is set up again, otherwise a load starts.
// With a null row EffectID is 0 and Load returns without asking for anything.
void MapEffect::Init(const map_effect* row) {
    RW_PATCH(MapEffect, Init, row);
    isActive = true;
    m_conf = row;
    EffectID = row ? row->Id : 0;
    m_disposed = false;
    if (engine::GameObject* obj = effectObj.Get()) {
        OnObjLoaded(obj);
        return;
    }
    Load();
}

void MapEffect::Load() {
    RW_PATCH(MapEffect, Load);
    // At most one request is made per object; LoadAgain clears the flag to permit another.
    if (!m_conf || m_loadAsked) return;
    m_loadAsked = true;
    const map_effect* row = m_conf;
    // The load may finish after the effect is gone, so the callbacks hold no ownership. This needs
    // an effect owned by a shared_ptr; otherwise the weak pointer is empty and the result is
    // dropped.
    std::weak_ptr<MapEffect> weak = weak_from_this();
    if (IsNewLoader) {
        PrefabResCache* handle = ResCacheManager::LoadPrefab(
            row->Url,
            [weak](IResCache* cache) {
                if (auto self = weak.lock()) self->OnLoadComplete(cache);
            },
            nullptr, eResCachePolicy::ReferenceCache, 60.0f);
        // A cache that was ready has called back inside LoadPrefab already.
        resCache = handle;
    } else {
        const std::string url = row->Url;
        MapEffectSharedLoader().LoadPrefab(
            url,
            [weak, url](engine::Object* obj) {
                auto* go = dynamic_cast<engine::GameObject*>(obj);
                if (!go) return;  // nothing came
                auto self = weak.lock();
                // An object arriving for a dead or disposed effect goes back to the shared loader.
                // The callback carries its own copy of url because the effect may no longer exist
                // to supply it.
                if (!self || self->m_disposed) {
                    MapEffectSharedLoader().Recive(url, go, true, {});
                    return;
                }
                self->OnObjLoaded(go);
            },
            eResCachePolicy::SceneCache);
    }
}

void MapEffect::OnLoadComplete(IResCache* cache) {
    RW_PATCH(MapEffect, OnLoadComplete, cache);
    if (!cache || !cache->IsUsable()) return;
    // This can run before LoadPrefab has returned, when Load has not yet stored the handle, so it
    // is stored here before the object is taken.
    resCache = cache;
    OnObjLoaded(cache->Instanc());
}

// Adopts the arrived object, caches its components and catches up with a Play made while it was
// still loading. Without such a Play the object stays hidden.
void MapEffect::OnObjLoaded(engine::GameObject* object) {
    RW_PATCH(MapEffect, OnObjLoaded, object);
    if (!object) return;
    effectObj = object;
    m_hadObject = true;
    // Read before any SetLayer touches the object, as OnRelease restores this layer before the
    // object goes back to the hidden root.
    oldLayer = object->Layer();
    ps = object->GetComponent<engine::ParticleSystem>();
    trails.clear();
    for (engine::TrailRenderer* t : object->GetComponentsInChildren<engine::TrailRenderer>(true))
        trails.emplace_back(t);
    // A positive time in the row replaces one given through SetTime. Otherwise MaxTime keeps its
    // value, and at 0 Update never ends the effect.
    if (m_conf && m_conf->MaxTime > 0.0f) MaxTime = m_conf->MaxTime;
    if (IsPlaying) {
        if (engine::Transform* p = parent.Get()) object->GetTransform()->SetParent(p, false);
        ShowObject(isActive);
        // Play takes its parameters by value, so these fields are copied before Play assigns to
        // them.
        Play(Position, callback, loadCallback);
        SetLayer(curLayer);
    } else {
        ShowObject(false);
    }
}

// Stores the request first, then applies it if the object is there. Without an object it leaves
// IsPlaying set, which is how OnObjLoaded knows to call it again.
void MapEffect::Play(engine::Vector3 position, Callback cb, LoadCallback loadedCallback) {
    RW_PATCH(MapEffect, Play, position, cb, loadedCallback);
    Position = position;
    callback = std::move(cb);
    loadCallback = std::move(loadedCallback);
    IsPlaying = true;
    engine::GameObject* obj = effectObj.Get();
    if (!obj) return;  // completes when the object arrives
    // The effect is not handed out at this point, so its object is hidden again. OnRelease does
    // not queue it a second time because isShowing is already false.
    if (!isShowing) {
        OnRelease();
        return;
    }
    if (engine::ParticleSystem* p = ps.Get()) p->Play();
    if (m_conf && m_conf->Sound > 0)
        BattleLinks::Audio().Play(m_conf->Sound, kMapEffectSoundVolume, obj->GetTransform());
    ShowObject(isActive);
    // Scale, direction and position set while the object was missing were merely stored, so they
    // are applied now.
    SetScale(_scale);
    SetDirection(Direction, false);
    SetPosition(Position);
    // Cleared after the move, or a trail would stretch from the object's previous place to the new
    // one.
    for (const auto& t : trails)
        if (engine::TrailRenderer* trail = t.Get()) trail->Clear();
    if (loadCallback) loadCallback(this);
}

// Remembers the parent for an object still loading. A present object is shown whatever isActive
// says; Play applies isActive again.
void MapEffect::SetParent(engine::Transform* p) {
    RW_PATCH(MapEffect, SetParent, p);
    parent = p;
    if (engine::GameObject* obj = effectObj.Get()) {
        obj->GetTransform()->SetParent(p, false);
        ShowObject(true);
    }
}

void MapEffect::SetActive(bool active) {
    RW_PATCH(MapEffect, SetActive, active);
    isActive = active;
    ShowObject(active);
}

void MapEffect::SetLayer(std::int32_t layer) {
    RW_PATCH(MapEffect, SetLayer, layer);
    // A positive layer in the row overrides the caller's: with 5 in the row, a request for 0 still
    // gives 5.
    if (m_conf && m_conf->Layer > 0) layer = m_conf->Layer;
    curLayer = layer;
    if (curLayer != oldLayer) SetLayerTree(curLayer);
}

// The row's Size multiplies the given scale: Size 2 with scale 1.5 gives a local scale of 3 on
// each axis. Without a row, Size counts as 1. The field keeps the plain 1.5, so applying it again
// does not multiply twice.
void MapEffect::SetScale(float scale) {
    RW_PATCH(MapEffect, SetScale, scale);
    _scale = scale;
    if (engine::GameObject* obj = effectObj.Get()) {
        const float s = (m_conf ? m_conf->Size : 1.0f) * scale;
        obj->GetTransform()->SetLocalScale({s, s, s});
    }
}

void MapEffect::SetDirection(engine::Vector3 euler, bool isAll) {
    RW_PATCH(MapEffect, SetDirection, euler, isAll);
    Direction = euler;
    if (engine::GameObject* obj = effectObj.Get()) obj->GetTransform()->SetLocalEulerAngles(euler);
}

void MapEffect::SetPosition(engine::Vector3 position) {
    RW_PATCH(MapEffect, SetPosition, position);
    Position = position;
    if (engine::GameObject* obj = effectObj.Get()) {
        const engine::Vector3 offset = m_conf ? m_conf->OffsetPosition : engine::Vector3{};
        obj->GetTransform()->SetLocalPosition(position + offset);
    }
}

void MapEffect::OnChangedSpeed(float speed) {
    RW_PATCH(MapEffect, OnChangedSpeed, speed);
    engine::GameObject* obj = effectObj.Get();
    if (!obj) return;
    // One animator is set, but every particle system in the object's tree; both searches include
    // inactive children.
    if (auto* animator = obj->GetComponentInChildren<engine::Animator>(true)) animator->SetSpeed(speed);
    for (engine::ParticleSystem* p : obj->GetComponentsInChildren<engine::ParticleSystem>(true))
        p->Main().simulationSpeed = speed;
}

// Replaces the earlier callback and runs the new one at once if the object is there. Otherwise
// Play runs it when the object arrives.
void MapEffect::AddLoadCallback(LoadCallback loadedCallback) {
    RW_PATCH(MapEffect, AddLoadCallback, loadedCallback);
    loadCallback = std::move(loadedCallback);
    if (effectObj.Get() && loadCallback) loadCallback(this);
}

void MapEffect::Reset() {
    RW_PATCH(MapEffect, Reset);
    ShowObject(false);
    ShowObject(true);
}

void MapEffect::Update() {
    RW_PATCH(MapEffect, Update);
    // Time counts only while the effect is handed out and has its object, so loading does not use
    // up the lifetime. Looping effects and those without a positive MaxTime run until someone
    // releases them.
    if (!isShowing || !effectObj.Get() || !m_conf || m_conf->Loop || MaxTime <= 0.0f) return;
    CurTime += engine::Time::DeltaTime();
    // With MaxTime 1.0 and frames of 0.4 seconds, CurTime goes 0.4, 0.8, 1.2 and the effect ends
    // on the third update.
    if (CurTime > MaxTime) {
        if (callback) {
            Callback cb = callback;  // the callback may hand this effect out again
            cb(m_conf->Id);
        }
        Destroy(false);
    }
}

// Ends the hand-out but keeps the object, which goes back to the pool with the effect. Dispose is
// what gives the object up.
void MapEffect::Destroy(bool immediately) {
    RW_PATCH(MapEffect, Destroy, immediately);
    OnRelease();
    callback = nullptr;
}

void MapEffect::OnRelease() {
    RW_PATCH(MapEffect, OnRelease);
    IsPlaying = false;
    if (engine::GameObject* obj = effectObj.Get()) {
        // The original layer is restored while the object is still this effect's, so its next use
        // starts from oldLayer.
        if (curLayer != oldLayer) SetLayerTree(oldLayer);
        ShowObject(false);
        MapEffectMgr::Instance().OnReleaseObj(obj);
    }
    // Guards the return to the pool: a second release finds the flag false and cannot queue the
    // effect twice.
    if (isShowing) {
        isShowing = false;
        MapEffectMgr::Instance().OnRelease(this);
    }
}

// Clears what the previous hand-out left in the timer, callbacks and scale. The new key lets a
// holder of the old one notice that the effect has been reused.
void MapEffect::OnInit() {
    RW_PATCH(MapEffect, OnInit);
    CurTime = 0.0f;
    callback = nullptr;
    loadCallback = nullptr;
    _scale = 1.0f;
    isShowing = true;
    m_key = NextMapEffectKey();
}

void MapEffect::Dispose() {
    RW_PATCH(MapEffect, Dispose);
    m_disposed = true;
    // An object from the cached loader goes through its handle; one from the shared loader has no
    // handle and is destroyed directly.
    if (resCache) {
        ResCacheManager::Recycle(resCache, true);
    } else if (engine::GameObject* obj = effectObj.Get()) {
        engine::Object::Destroy(obj);
    }
    effectObj = nullptr;
    callback = nullptr;
    loadCallback = nullptr;
    m_conf = nullptr;
    ps = nullptr;
    parent = nullptr;
}

bool MapEffect::ObjectLost() const {
    RW_PATCH(MapEffect, ObjectLost);
    // An object that has not arrived yet is not lost. MapEffectMgr::Get relies on this to tell an
    // effect that must load again from one it disposes.
    if (!m_hadObject) return false;
    const engine::GameObject* obj = effectObj.Get();
    return !obj || obj->IsMarkedForDestroy();
}

void MapEffect::LoadAgain() {
    RW_PATCH(MapEffect, LoadAgain);
    // A dying object is left to its parent's destruction; the handle goes back without it, and
    // the object's destruction no longer reaches the handle.
    if (engine::GameObject* obj = effectObj.Get(); obj && resCache) {
        if (auto* listen = obj->GetComponent<ResCacheListen>()) listen->listenCallback = nullptr;
        resCache->SetInstanc(nullptr);
    }
    if (resCache) ResCacheManager::Recycle(resCache, true);
    effectObj = nullptr;
    ps = nullptr;
    trails.clear();
    // Both flags must be cleared before Load: m_loadAsked would make it return at once, and
    // m_hadObject would make ObjectLost report the object still on its way.
    m_hadObject = false;
    m_loadAsked = false;
    Load();
}

void MapEffect::SetLayerTree(std::int32_t layer) {
    RW_PATCH(MapEffect, SetLayerTree, layer);
    if (engine::GameObject* obj = effectObj.Get()) SetMapEffectLayerTree(obj->GetTransform(), layer);
}

void MapEffect::ShowObject(bool show) {
    RW_PATCH(MapEffect, ShowObject, show);
    if (engine::GameObject* obj = effectObj.Get()) obj->SetActive(show);
}
