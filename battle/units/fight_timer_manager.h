#pragma once
// One-shot callbacks after a delay of battle time (scaled: a time scale of 0 stops them), run in
// the late phase of each frame in the order they were added. The records are pooled. The timers
// are dropped when the pools are cleared after a scene load, so none outlives its battle scene.
// A callback that throws is logged and the next one still runs. One component on a hidden object
// kept across scene loads; main thread only.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"

class ScriptBinder;

class FightTimerManager : public engine::MonoBehaviour {
public:
    using Callback = std::function<void()>;

    class TimerTask {
    public:
        // Counts the time off; when it has run out, marks the task over and runs the callback.
        void Update(float time);
        void Recycle();

        Callback callback;
        float delayTime = 0.0f;
        float surplusTime = 0.0f;
        bool isOver = false;
    };

    FightTimerManager();
    // A copy (Instantiate) starts with no timers.
    FightTimerManager(const FightTimerManager& other) : engine::MonoBehaviour(other) {}
    ~FightTimerManager() override;

    static void BindScript(ScriptBinder& b);

    // The component, made (object "FightTimerManager", kept across loads) when there is none.
    static FightTimerManager* instance();
    // Runs the callback at once for a delay of 0 or less, else once after delayTime seconds.
    static void AddTimer(Callback callback, float delayTime);
    // Drops every timer and pooled record without running anything.
    static void Clear();

    void LateUpdate() override;

    std::size_t RunningCount() const { return mUpdateTask.size(); }
    std::size_t FreeCount() const { return mTimerTaskCacheQueue.size(); }

    static inline engine::Ref<FightTimerManager> mInstance;

private:
    void DoClear();

    std::deque<std::unique_ptr<TimerTask>> mTimerTaskCacheQueue;
    std::vector<std::unique_ptr<TimerTask>> mUpdateTask;
    std::vector<TimerTask*> mRemoveTask;
    std::uint64_t m_clears = 0;  // lets a pass notice a Clear made by one of its callbacks
};
