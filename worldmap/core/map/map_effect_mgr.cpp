/*
 * Hands out effects by id and takes them back for reuse. Get moves an effect from its id's queue,
 * or a newly created one, into ShowingEffects, and the Add methods then parent and play it. When
 * an effect ends, by its own timer in Update or through Release, it calls back into OnReleaseObj
 * and OnRelease, which park its object and move the effect to its queue. Lists can therefore
 * change in the middle of a loop that updates or destroys effects.
 */
#include "worldmap/core/map/map_effect_mgr.h"

#include <utility>

#include "config/data_manager.h"
#include "config/generated/records/map_effect.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/transform.h"

namespace {

// Room reserved up front for the showing list and the pool's id table; both can grow past it.
constexpr std::size_t kMapEffectListCapacity = 64;

}  // namespace

MapEffectMgr::MapEffectMgr() {
    RW_PATCH_CTOR(MapEffectMgr);
    ShowingEffects.reserve(kMapEffectListCapacity);
    effectPool.reserve(kMapEffectListCapacity);
}

void MapEffectMgr::OnInit() {
    RW_PATCH(MapEffectMgr, OnInit);
    GameWorldSingle::OnInit();
    if (IsRegister) Register();
}

std::shared_ptr<MapEffect> MapEffectMgr::AddWorldEffect(std::int32_t effectId, engine::Vector3 position,
                                                        MapEffect::Callback callback, std::int32_t layer) {
    RW_PATCH(MapEffectMgr, AddWorldEffect, effectId, position, callback, layer);
    std::shared_ptr<MapEffect> effect = Get(effectId);
    if (!effect) return nullptr;
    // Get comes first because creating an effect also makes the roots, so showTrans is set by the
    // time the first effect needs it.
    effect->SetParent(showTrans.Get());
    effect->Play(position, std::move(callback), nullptr);
    effect->SetLayer(layer);
    return effect;
}

std::shared_ptr<MapEffect> MapEffectMgr::AddParentEffect(std::int32_t effectId, engine::Transform* parent,
                                                         engine::Vector3 position,
                                                         MapEffect::Callback callback, std::int32_t layer) {
    RW_PATCH(MapEffectMgr, AddParentEffect, effectId, parent, position, callback, layer);
    // Without a parent the effect goes under the ShowEffects root.
    if (!parent) return AddWorldEffect(effectId, position, std::move(callback), layer);
    std::shared_ptr<MapEffect> effect = Get(effectId);
    if (!effect) return nullptr;
    effect->SetParent(parent);
    effect->Play(position, std::move(callback), nullptr);
    effect->SetLayer(layer);
    return effect;
}

// Differs from AddParentEffect in passing on a load callback, and in handing a null parent to the
// effect as it is.
std::shared_ptr<MapEffect> MapEffectMgr::AddParentEffectCallback(
    std::int32_t effectId, engine::Transform* parent, engine::Vector3 position, MapEffect::Callback callback,
    MapEffect::LoadCallback loadedCallback, std::int32_t layer) {
    RW_PATCH(MapEffectMgr, AddParentEffectCallback, effectId, parent, position, callback, loadedCallback,
             layer);
    std::shared_ptr<MapEffect> effect = Get(effectId);
    if (!effect) return nullptr;
    effect->SetParent(parent);
    effect->Play(position, std::move(callback), std::move(loadedCallback));
    effect->SetLayer(layer);
    return effect;
}

// Takes the longest-waiting pooled effect of this id, passing over unusable ones, and creates a
// new one when none is left. The result has had OnInit and is listed in ShowingEffects, which
// OnRelease needs to find it. An id without a row gives null.
std::shared_ptr<MapEffect> MapEffectMgr::Get(std::int32_t effectId) {
    RW_PATCH(MapEffectMgr, Get, effectId);
    auto found = effectPool.find(effectId);
    if (found != effectPool.end()) {
        auto& queue = found->second;
        while (!queue.empty()) {
            std::shared_ptr<MapEffect> effect = std::move(queue.front());
            queue.pop_front();
            if (!effect) continue;
            // Its object went with a parent it was under: it loads again.
            if (effect->ObjectLost()) {
                effect->LoadAgain();
            } else if (!effect->effectObj.Get()) {
                // Never arrived: its handle goes, a late object too.
                effect->Dispose();
                continue;
            }
            effect->OnInit();
            ShowingEffects.push_back(effect);
            return effect;
        }
    } else {
        // OnRelease accepts an effect only if its id has a queue, so the queue is made before the
        // first hand-out.
        PoolOf(effectId);
    }
    const map_effect* row = DataManager::Instance().GetMapEffect(effectId);
    if (!row) return nullptr;
    std::shared_ptr<MapEffect> effect = CreateEffect(row);
    effect->OnInit();
    ShowingEffects.push_back(effect);
    return effect;
}

// Builds an effect and starts its load, but neither lists it nor calls OnInit; Get does both.
// Until then isShowing is false and Play would release the effect at once.
std::shared_ptr<MapEffect> MapEffectMgr::CreateEffect(const map_effect* row) {
    RW_PATCH(MapEffectMgr, CreateEffect, row);
    auto effect = std::make_shared<MapEffect>();
    effect->Init(row);
    MakeRoots();
    if (row) PoolOf(row->Id);
    return effect;
}

void MapEffectMgr::Release(std::shared_ptr<MapEffect>& effect) {
    RW_PATCH(MapEffectMgr, Release, effect);
    if (!effect) return;
    // The caller's reference is emptied before Destroy runs other code, while held keeps the
    // effect alive until Destroy returns.
    std::shared_ptr<MapEffect> held = std::move(effect);
    effect = nullptr;
    held->Destroy(false);
}

// Moves ownership from the showing list to the pool. An effect that is not listed, or whose id has
// no queue, is left where it is.
void MapEffectMgr::OnRelease(MapEffect* effect) {
    RW_PATCH(MapEffectMgr, OnRelease, effect);
    if (!effect) return;
    auto queue = effectPool.find(effect->EffectID);
    if (queue == effectPool.end()) return;
    for (auto it = ShowingEffects.begin(); it != ShowingEffects.end(); ++it) {
        if (it->get() != effect) continue;
        // Queued before it is erased, so the effect has an owner throughout.
        queue->second.push_back(*it);
        ShowingEffects.erase(it);
        return;
    }
}

void MapEffectMgr::OnReleaseObj(engine::GameObject* object) {
    RW_PATCH(MapEffectMgr, OnReleaseObj, object);
    if (!object) return;
    MakeRoots();
    object->GetTransform()->SetParent(hideTrans.Get(), false);
}

void MapEffectMgr::Update() {
    RW_PATCH(MapEffectMgr, Update);
    std::lock_guard<std::recursive_mutex> lock(m_showingLock);
    // The size at the start bounds the pass, so effects added by callbacks wait for the next
    // frame. With A, B, C listed, suppose A ends and its callback adds D: the list becomes B, C, D
    // and end drops to 2, so B and C are updated and D is not.
    std::size_t end = ShowingEffects.size();
    for (std::size_t i = 0; i < end && i < ShowingEffects.size();) {
        // Holds a reference so the effect outlives its own Update even if it leaves every list,
        // and so the comparison below has a valid pointer.
        tempEffect = ShowingEffects[i];
        tempEffect->Update();
        // An effect that released itself left the list: the next one moved into its place.
        if (i < ShowingEffects.size() && ShowingEffects[i] == tempEffect) {
            ++i;
        } else {
            --end;
        }
    }
    tempEffect = nullptr;
}

void MapEffectMgr::Reset() {
    RW_PATCH(MapEffectMgr, Reset);
    // Destroy normally removes the effect from the list, so the loop takes the front each time
    // instead of iterating.
    while (!ShowingEffects.empty()) {
        std::shared_ptr<MapEffect> first = ShowingEffects.front();
        first->Destroy(false);
        // An effect whose id has no pool queue stays listed after its release.
        if (!ShowingEffects.empty() && ShowingEffects.front() == first)
            ShowingEffects.erase(ShowingEffects.begin());
    }
    ShowingEffects.clear();
    // Runs after the releases, so the effects just returned to the pool are disposed too. Clearing
    // the map alone would drop them without giving up their objects and handles.
    ClearFreeEffects();
    effectPool.clear();
}

// Empties the queues but keeps them in the map, so effects still showing can be returned later.
void MapEffectMgr::ClearFreeEffects() {
    RW_PATCH(MapEffectMgr, ClearFreeEffects);
    for (auto& [id, queue] : effectPool) {
        for (auto& effect : queue)
            if (effect) effect->Dispose();
        queue.clear();
    }
}

// Indexing creates an empty queue for a new id, so this never fails to find one.
std::deque<std::shared_ptr<MapEffect>>& MapEffectMgr::PoolOf(std::int32_t effectId) {
    RW_PATCH(MapEffectMgr, PoolOf, effectId);
    return effectPool[effectId];
}

// Each root is made only when its reference is empty, so repeated calls add no second root.
void MapEffectMgr::MakeRoots() {
    RW_PATCH(MapEffectMgr, MakeRoots);
    if (!showTrans.Get()) showTrans = engine::GameObject::Create("ShowEffects")->GetTransform();
    if (!hideTrans.Get()) hideTrans = engine::GameObject::Create("HideEffects")->GetTransform();
}
