/*
 * Drains queued spawn requests into the model pool over several frames. Update starts a run when
 * none is going; the run hands over batches according to the queue's length, waits one frame and
 * starts its successor.
 */
#include "assets/coroutine_manager.h"

#include <algorithm>

#include "assets/pool_manager.h"

CoroutineManager::CoroutineManager() {
    RW_PATCH_CTOR(CoroutineManager);
}

// Copies the batch size but neither the waiting requests nor the running drain.
CoroutineManager::CoroutineManager(const CoroutineManager& other)
    : AbsComMono(other), MaxCoroutineCount(other.MaxCoroutineCount) {}

CoroutineManager* CoroutineManager::Instance() {
    RW_PATCH_STATIC(CoroutineManager, Instance);
    return instance.Get();
}

void CoroutineManager::Awake() {
    RW_PATCH(CoroutineManager, Awake);
    instance = this;
}

void CoroutineManager::Update() {
    RW_PATCH(CoroutineManager, Update);
    StartCoroutineF();
}

void CoroutineManager::EnqueueSpawnWork(ReLoadModelParam callback) {
    RW_PATCH(CoroutineManager, EnqueueSpawnWork, callback);
    mSpawnCallBackQueue.push_back(std::move(callback));
}

void CoroutineManager::StartCoroutineF() {
    RW_PATCH(CoroutineManager, StartCoroutineF);
    // One run at a time: a run that ends asks again itself, so a long queue never stacks runs.
    if (mSpawnCallBackQueue.empty() || m_running.IsRunning()) return;
    m_running = StartCoroutine(GetSpawnActionLstIEnumer());
}

void CoroutineManager::Batch() {
    RW_PATCH(CoroutineManager, Batch);
    // At least one request per batch, even for a MaxCoroutineCount of 0 or less; without that the
    // loop for 31 or more requests would never end.
    for (std::int32_t i = 0; i < std::max(MaxCoroutineCount, 1); ++i)
        DoWork();
}

engine::Coroutine CoroutineManager::GetSpawnActionLstIEnumer() {
    // With batches of 5 and no new requests, 40 waiting become 30 in the loop, then 25, 20 and 15
    // by the three steps below. The next frame takes 15 to 5, the one after empties the queue.
    while (mSpawnCallBackQueue.size() >= 31)
        Batch();
    if (mSpawnCallBackQueue.size() >= 21) Batch();
    if (mSpawnCallBackQueue.size() >= 11) Batch();
    Batch();
    auto wait = engine::NextFrame();
    co_await wait;
    // This run still counts as running here, so the handle must be cleared first or
    // StartCoroutineF would return without starting the next one.
    m_running = {};
    StartCoroutineF();
}

void CoroutineManager::DoWork() {
    RW_PATCH(CoroutineManager, DoWork);
    if (mSpawnCallBackQueue.empty()) return;
    ReLoadModelParam request = std::move(mSpawnCallBackQueue.front());
    mSpawnCallBackQueue.pop_front();
    PoolManager* pool = PoolManager::Instance.Get();
    if (!pool) return;
    pool->Pop(request.modelName, request.heroOrEnmey,
              engine::Unowned([callback = std::move(request.callback)](engine::GameObject* go) {
                  if (callback) callback(go);
              }),
              ReLoadClassify::TemporaryCache, eResCachePolicy::SceneCache);
}
