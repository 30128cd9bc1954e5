#pragma once
// The spawn work queue: requests for model instances handed to the model pool in batches over
// frames, a longer queue emptying faster. One drain run per frame while requests wait. An entry
// point for the scripts; nothing in the core enqueues. Main thread.

#include <cstdint>
#include <deque>

#include "assets/re_load_game_object.h"
#include "foundation/patch/patch_hook.h"
#include "util/abs_com_mono.h"

class CoroutineManager : public AbsComMono {
public:
    CoroutineManager();
    CoroutineManager(const CoroutineManager& other);

    static CoroutineManager* Instance();

    void EnqueueSpawnWork(ReLoadModelParam callback);
    // Starts a drain run when requests wait and none is running.
    void StartCoroutineF();
    engine::Coroutine GetSpawnActionLstIEnumer();
    // Hands the request at the front to the model pool; nothing when the queue is empty.
    void DoWork();

    void Awake() override;
    void Update() override;

    std::size_t WaitingCount() const { return mSpawnCallBackQueue.size(); }

    std::int32_t MaxCoroutineCount = 5;
    std::deque<ReLoadModelParam> mSpawnCallBackQueue;
    std::int32_t m_SpawnActionLstIndex = 0;
    static inline engine::Ref<CoroutineManager> instance;

    RW_PATCH_BASE(CoroutineManager, AbsComMono, Awake, void());
    RW_PATCH_BASE(CoroutineManager, AbsComMono, Update, void());

private:
    void Batch();
    engine::CoroutineHandle m_running;
};
