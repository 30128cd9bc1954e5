/*
 * Hands out soldier renders from queues kept per key and paces the creation of their models. A
 * soldier waits in _StartObjects until its model is requested, then in _RenderObjects until its
 * animation is ready; FixedUpdate moves it along. Queues and sets hold raw pointers, so a soldier
 * must leave them when it goes back to its class pool.
 */
#include "worldmap/battle/soldier_object_pool.h"

#include "assets/class_obj_pool.h"
#include "assets/pool_manager.h"
#include "battle/flow/game_ctrl.h"
#include "foundation/patch/patch_hook.h"
#include "worldmap/battle/soldier_unit_render.h"

SoldierUnitRender* SoldierObjectPool::Get(const std::string& modelName, const std::string& layer_key) {
    RW_PATCH_STATIC(SoldierObjectPool, Get, modelName, layer_key);
    const std::string key = PoolManager::GetModelCacheKey(GameCtrl::ModelVariantName(modelName), layer_key);
    // operator[] creates the queue even when no soldier is free; Release relies on finding it
    // under model_key.
    std::deque<SoldierUnitRender*>& queue = _SoldierObjPool[key];
    SoldierUnitRender* soldier = nullptr;
    if (!queue.empty()) {
        soldier = queue.front();
        queue.pop_front();
    } else {
        soldier = Pool::ClassObjPool<SoldierUnitRender>::Get();
        soldier->model_key = key;
    }
    ++UsedSoldierCount;
    if (UsedSoldierCount > PeakUsedCount) PeakUsedCount = UsedSoldierCount;
    return soldier;
}

void SoldierObjectPool::Release(SoldierUnitRender* soldierObject) {
    RW_PATCH_STATIC(SoldierObjectPool, Release, soldierObject);
    --UsedSoldierCount;
    if (!soldierObject) return;
    const auto it = _SoldierObjPool.find(soldierObject->model_key);
    if (it != _SoldierObjPool.end()) {
        it->second.push_back(soldierObject);
        return;
    }
    // Its queue went with a Clear: the soldier goes back to its class pool instead of leaking.
    DequeueRender(*soldierObject);
    soldierObject->Release();
}

void SoldierObjectPool::EnqueueRender(SoldierUnitRender& soldier) {
    RW_PATCH_STATIC(SoldierObjectPool, EnqueueRender, soldier);
    _StartObjects.insert(&soldier);
}

void SoldierObjectPool::DequeueRender(SoldierUnitRender& soldier) {
    RW_PATCH_STATIC(SoldierObjectPool, DequeueRender, soldier);
    _StartObjects.erase(&soldier);
    _RenderObjects.erase(&soldier);
}

void SoldierObjectPool::FixedUpdate() {
    RW_PATCH_STATIC(SoldierObjectPool, FixedUpdate);
    const std::int32_t n = RenderCount;
    temps.clear();
    for (SoldierUnitRender* soldier : _StartObjects) {
        // With 20 soldiers waiting and RenderCount 9, three steps request 9, 9 and 2. They are
        // collected first because erasing inside the loop over the set would invalidate its
        // iterators.
        if (static_cast<std::int32_t>(temps.size()) >= n) break;
        temps.push_back(soldier);
    }
    for (SoldierUnitRender* soldier : temps) {
        _StartObjects.erase(soldier);
        _RenderObjects.insert(soldier);
    }
    // Requested after the sets are settled: a model answered at once may show the soldier, which
    // must then be found among the rendering ones.
    for (SoldierUnitRender* soldier : temps)
        soldier->CreateModle();
    temps.clear();
    // Soldiers requested a moment ago are tested too, so a model that came at once and is ready
    // shows in this same step.
    for (SoldierUnitRender* soldier : _RenderObjects)
        if (soldier->IsPlaying()) temps.push_back(soldier);
    for (SoldierUnitRender* soldier : temps) {
        soldier->ShowAfterRender();
        _RenderObjects.erase(soldier);
    }
    temps.clear();
}

void SoldierObjectPool::Clear() {
    RW_PATCH_STATIC(SoldierObjectPool, Clear);
    std::vector<SoldierUnitRender*> all;
    for (auto& [key, queue] : _SoldierObjPool)
        all.insert(all.end(), queue.begin(), queue.end());
    all.insert(all.end(), _StartObjects.begin(), _StartObjects.end());
    all.insert(all.end(), _RenderObjects.begin(), _RenderObjects.end());
    // Emptied before the releases, so a call back into the pool finds no pointer to a soldier
    // already given back.
    _SoldierObjPool.clear();
    _StartObjects.clear();
    _RenderObjects.clear();
    temps.clear();
    // A soldier can be listed twice, in its free queue and still in _RenderObjects; usingSeq is
    // tested per entry to skip one whose use has ended.
    for (SoldierUnitRender* soldier : all)
        if (soldier->usingSeq != 0) soldier->Release();
    UsedSoldierCount = 0;
    PeakUsedCount = 0;
}

std::size_t SoldierObjectPool::FreeCount(const std::string& key) {
    RW_PATCH_STATIC(SoldierObjectPool, FreeCount, key);
    // Uses find so that asking about a key adds no queue.
    const auto it = _SoldierObjPool.find(key);
    return it == _SoldierObjPool.end() ? 0 : it->second.size();
}
