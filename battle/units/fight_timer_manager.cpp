/*
 * Runs one-shot callbacks after a delay, counted down once per frame by a single component that is
 * created on first need. AddTimer takes a record from the free queue or makes one, and appends it
 * to the running list. LateUpdate counts the records down, collects the finished ones and then
 * moves them back to the free queue. The running list and the free queue own the records, while
 * the removal list only borrows pointers and is emptied at the end of a pass.
 */
#include "battle/units/fight_timer_manager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "util/p.h"

namespace {

void RunLogged(const FightTimerManager::Callback& callback) {
    if (!callback) return;
    try {
        callback();
    } catch (...) {
        P::LogException(std::current_exception());
    }
}

}  // namespace

void FightTimerManager::TimerTask::Update(float time) {
    RW_PATCH(TimerTask, Update, time);
    surplusTime -= time;
    if (surplusTime > 0.0f) return;
    // Over before it runs: the callback may clear the manager, and with it this record.
    isOver = true;
    // The callback is moved to a local so that it stays alive while it runs, even if it destroys
    // this record. No member may be touched after the call.
    Callback run = std::move(callback);
    RunLogged(run);
}

void FightTimerManager::TimerTask::Recycle() {
    RW_PATCH(TimerTask, Recycle);
    callback = nullptr;
    delayTime = 0.0f;
    surplusTime = 0.0f;
    isOver = false;
}

FightTimerManager::FightTimerManager() {
    RW_PATCH_CTOR(FightTimerManager);
}

FightTimerManager::~FightTimerManager() = default;

FightTimerManager* FightTimerManager::instance() {
    RW_PATCH_STATIC(FightTimerManager, instance);
    if (FightTimerManager* existing = mInstance.Get()) return existing;
    engine::GameObject* go = engine::GameObject::Create("FightTimerManager");
    engine::Object::DontDestroyOnLoad(go);
    FightTimerManager* made = go->AddComponent<FightTimerManager>();
    mInstance = made;
    return made;
}

void FightTimerManager::AddTimer(Callback callback, float delayTime) {
    RW_PATCH_STATIC(FightTimerManager, AddTimer, callback, delayTime);
    // Such a callback runs inside this call, without creating the component or taking a record.
    if (delayTime <= 0.0f) {
        RunLogged(callback);
        return;
    }
    FightTimerManager* self = instance();
    std::unique_ptr<TimerTask> task;
    if (!self->mTimerTaskCacheQueue.empty()) {
        task = std::move(self->mTimerTaskCacheQueue.front());
        self->mTimerTaskCacheQueue.pop_front();
    } else {
        task = std::make_unique<TimerTask>();
    }
    task->callback = std::move(callback);
    task->delayTime = delayTime;
    task->surplusTime = delayTime;
    task->isOver = false;
    self->mUpdateTask.push_back(std::move(task));
}

void FightTimerManager::Clear() {
    RW_PATCH_STATIC(FightTimerManager, Clear);
    // Reads the reference directly, because instance() would create the component just to empty
    // it.
    if (FightTimerManager* self = mInstance.Get()) self->DoClear();
}

void FightTimerManager::DoClear() {
    ++m_clears;
    mTimerTaskCacheQueue.clear();
    mUpdateTask.clear();
    mRemoveTask.clear();
}

void FightTimerManager::LateUpdate() {
    RW_PATCH(FightTimerManager, LateUpdate);
    const float dt = engine::Time::DeltaTime();
    const std::uint64_t clears = m_clears;
    // By index, re-reading the length: a timer added by a callback is reached in this pass.
    for (std::size_t i = 0; i < mUpdateTask.size(); ++i) {
        TimerTask* task = mUpdateTask[i].get();
        if (task->isOver) continue;
        // A timer added during this pass is charged the full dt too: with dt 0.02, one added with
        // delay 0.01 fires in the same pass.
        task->Update(dt);
        // After a clear, task dangles and the lists are already empty, so the pass ends before
        // reading task again.
        if (m_clears != clears) return;
        // Erasing waits until the loop is done, since it would shift the later records under index
        // i.
        if (task->isOver) mRemoveTask.push_back(task);
    }
    for (TimerTask* done : mRemoveTask) {
        auto it = std::find_if(mUpdateTask.begin(), mUpdateTask.end(),
                               [done](const auto& t) { return t.get() == done; });
        if (it == mUpdateTask.end()) continue;
        std::unique_ptr<TimerTask> owned = std::move(*it);
        mUpdateTask.erase(it);
        owned->Recycle();
        mTimerTaskCacheQueue.push_back(std::move(owned));
    }
    mRemoveTask.clear();
}
