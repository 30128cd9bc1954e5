#include "foundation/mono/timer_manager.h"

#include <algorithm>
#include <exception>
#include <unordered_map>

#include "platform/base/debug_log.h"
#include "platform/base/no_destructor.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

struct TimerManager::State {
    // Live timers by callback, each list in creation order. Creation order is the order of the
    // active list followed by the add list, so the first enabled entry is the one a walk of those
    // two lists would find, without walking them. Declared before the lists: the timers leave the
    // index as they are destroyed.
    std::unordered_map<TimerCallBack, std::vector<MyTimer*>> plain;
    std::unordered_map<TimerCallBack1, std::vector<MyTimer*>> withArg;
    std::uint64_t nextSequence = 0;

    std::vector<std::unique_ptr<MyTimer>> timerList;  // active, in admission order
    std::vector<MyTimer*> removeList;                 // not owning: each is in timerList or addList
    std::vector<std::unique_ptr<MyTimer>> addList;    // created since the last pass
};

TimerManager::State& TimerManager::timers() {
    // Singletons destroyed at exit still stop their timers.
    static NoDestructor<State> s;
    return s.get();
}

const std::vector<std::unique_ptr<MyTimer>>& TimerManager::TimerList() {
    return timers().timerList;
}

const std::vector<MyTimer*>& TimerManager::RemoveList() {
    return timers().removeList;
}

const std::vector<std::unique_ptr<MyTimer>>& TimerManager::AddList() {
    return timers().addList;
}

namespace {

template <class Map, class Key>
void Drop(Map& map, const Key& key, const MyTimer* timer) {
    auto it = map.find(key);
    if (it == map.end()) return;
    std::erase(it->second, timer);
    if (it->second.empty()) map.erase(it);
}

// The first enabled timer of the callback, in creation order.
template <class Map, class Key>
MyTimer* FirstEnabled(const Map& map, const Key& key) {
    auto it = map.find(key);
    if (it == map.end()) return nullptr;
    for (MyTimer* timer : it->second)
        if (timer->Enable()) return timer;
    return nullptr;
}

using Timers = std::vector<std::unique_ptr<MyTimer>>;

// Stops the admitted timers of the callback (read through `callbackOf`) and every admitted timer
// whose callback is missing; disables the pending ones of the callback. An absent callback matches
// no timer (it would equal the empty callback of every timer of the other kind); the sweep of
// missing timers still runs.
template <class Callback>
void StopByCallback(const Timers& timerList, const Timers& addList, const Callback& callback,
                    const Callback& (MyTimer::*callbackOf)() const) {
    const bool match = static_cast<bool>(callback);
    for (std::size_t i = 0; i < timerList.size(); ++i) {
        MyTimer* timer = timerList[i].get();
        if (timer->isMissing() || (match && (timer->*callbackOf)() == callback && timer->Enable()))
            TimerManager::StopTimer(timer);
    }
    if (!match) return;
    for (const auto& timer : addList)
        if (((*timer).*callbackOf)() == callback && timer->Enable()) timer->SetEnable(false);
}

float NormalDelay(float delay) {
    // Not above 0, or not a number.
    return delay > 0.0f ? delay : 0.001f;
}

}  // namespace

void TimerManager::Unindex(MyTimer& timer) {
    State& s = timers();
    if (timer.m_callback) Drop(s.plain, timer.m_callback, &timer);
    if (timer.m_callback1) Drop(s.withArg, timer.m_callback1, &timer);
    timer.m_indexed = false;
}

MyTimer* TimerManager::FindLive(const TimerCallBack& callback) {
    return FirstEnabled(timers().plain, callback);
}

MyTimer* TimerManager::FindLive(const TimerCallBack1& callback) {
    return FirstEnabled(timers().withArg, callback);
}

void TimerManager::Add(std::unique_ptr<MyTimer> timer) {
    State& s = timers();
    timer->m_sequence = ++s.nextSequence;
    if (timer->m_callback) s.plain[timer->m_callback].push_back(timer.get());
    if (timer->m_callback1) s.withArg[timer->m_callback1].push_back(timer.get());
    timer->m_indexed = true;
    s.addList.push_back(std::move(timer));
}

TimerManager* TimerManager::GetInstance() {
    RW_PATCH_STATIC(TimerManager, GetInstance);
    if (!Instance) {
        engine::GameObject* go = engine::GameObject::Create("TimerManager");
        engine::Object::DontDestroyOnLoad(go);
        TimerManager* manager = go->AddComponent<TimerManager>();
        if (!Instance) Instance = manager;  // Awake stores it; an inactive object would not
    }
    return Instance.Get();
}

void TimerManager::Init() {
    RW_PATCH(TimerManager, Init);
}

void TimerManager::Awake() {
    RW_PATCH(TimerManager, Awake);
    Instance = this;
}

void TimerManager::StartTimer(const TimerCallBack& callback, float delay) {
    RW_PATCH_STATIC(TimerManager, StartTimer, callback, delay);
    StartTimer(callback, delay, false);
}

void TimerManager::StartTimer(const TimerCallBack& callback, float delay, bool _repeat) {
    RW_PATCH_STATIC_OVERLOAD(TimerManager, StartTimer, 1, callback, delay, _repeat);
    StartTimer(callback, delay, _repeat, false, false);
}

void TimerManager::StartTimer(const TimerCallBack& callback, float delay, bool _repeat, bool reset,
                              bool real_time) {
    RW_PATCH_STATIC_OVERLOAD(TimerManager, StartTimer, 2, callback, delay, _repeat, reset, real_time);
    delay = NormalDelay(delay);
    if (!callback) return;
    if (MyTimer* timer = FindLive(callback)) {
        timer->SetRepeat(_repeat);
        if (reset) {
            timer->ResetDelay(delay, real_time);
        } else {
            timer->SetDelay(delay, real_time);
        }
        return;
    }
    Add(std::make_unique<MyTimer>(callback, delay, _repeat, real_time));
}

void TimerManager::StartTimer(const TimerCallBack1& callback, float delay, const std::any& arg) {
    RW_PATCH_STATIC_OVERLOAD(TimerManager, StartTimer, 3, callback, delay, arg);
    StartTimer(callback, delay, false, arg, false);
}

void TimerManager::StartTimer(const TimerCallBack1& callback, float delay, bool _repeat, const std::any& arg,
                              bool real_time) {
    RW_PATCH_STATIC_OVERLOAD(TimerManager, StartTimer, 4, callback, delay, _repeat, arg, real_time);
    delay = NormalDelay(delay);
    if (!callback) return;
    if (MyTimer* timer = FindLive(callback)) {
        timer->SetRepeat(_repeat);
        timer->SetDelay(delay, real_time);  // keeps the argument it was made with
        return;
    }
    Add(std::make_unique<MyTimer>(callback, delay, _repeat, arg, real_time));
}

void TimerManager::ResetTimer(const TimerCallBack& callback, float delay) {
    RW_PATCH_STATIC(TimerManager, ResetTimer, callback, delay);
    ResetTimer(callback, delay, false, true);
}

void TimerManager::ResetTimer(const TimerCallBack& callback, float delay, bool _repeat) {
    RW_PATCH_STATIC_OVERLOAD(TimerManager, ResetTimer, 1, callback, delay, _repeat);
    ResetTimer(callback, delay, _repeat, true);
}

void TimerManager::ResetTimer(const TimerCallBack& callback, float delay, bool _repeat, bool isClear) {
    RW_PATCH_STATIC_OVERLOAD(TimerManager, ResetTimer, 2, callback, delay, _repeat, isClear);
    if (!callback) return;
    auto& plain = timers().plain;
    auto it = plain.find(callback);
    if (it == plain.end()) return;
    for (MyTimer* timer : it->second) {
        // Only admitted timers: one still pending in the add list is left alone.
        if (!timer->m_admitted || !timer->Enable()) continue;
        timer->SetRepeat(_repeat);
        delay = NormalDelay(delay);
        if (isClear) {
            timer->SetDelay(delay, timer->RealTime());
        } else {
            timer->ResetDelay(delay, timer->RealTime());
        }
        return;
    }
}

void TimerManager::StopTimer(MyTimer* timer) {
    RW_PATCH_STATIC(TimerManager, StopTimer, timer);
    if (!timer) return;
    timer->SetEnable(false);
    if (!timer->m_queued) {
        timer->m_queued = true;
        timers().removeList.push_back(timer);
    }
}

void TimerManager::StopTimer(const TimerCallBack& callback) {
    RW_PATCH_STATIC_OVERLOAD(TimerManager, StopTimer, 1, callback);
    State& s = timers();
    StopByCallback(s.timerList, s.addList, callback, &MyTimer::CallBack);
}

void TimerManager::StopTimer(const TimerCallBack1& callback) {
    RW_PATCH_STATIC_OVERLOAD(TimerManager, StopTimer, 2, callback);
    State& s = timers();
    StopByCallback(s.timerList, s.addList, callback, &MyTimer::CallBack1);
}

void TimerManager::StopAllTimerByTarget(const void* target) {
    RW_PATCH_STATIC(TimerManager, StopAllTimerByTarget, target);
    State& s = timers();
    auto& timerList = s.timerList;
    auto& addList = s.addList;
    auto boundTo = [target](const MyTimer& timer) {
        const TimerCallBack& plain = timer.CallBack();
        const TimerCallBack1& withArg = timer.CallBack1();
        return (plain && plain.IsBoundTo(target)) || (withArg && withArg.IsBoundTo(target));
    };
    for (std::size_t i = 0; i < timerList.size(); ++i) {
        MyTimer* timer = timerList[i].get();
        if (timer->Enable() && boundTo(*timer)) StopTimer(timer);
    }
    for (const auto& timer : addList)
        if (timer->Enable() && boundTo(*timer)) timer->SetEnable(false);
}

void TimerManager::StartPauseTimer(const TimerCallBack& callback, bool state) {
    RW_PATCH_STATIC(TimerManager, StartPauseTimer, callback, state);
    if (!callback) return;
    auto& plain = timers().plain;
    auto it = plain.find(callback);
    if (it == plain.end()) return;
    // Copied: a patched SetPause could arm or stop timers of this callback.
    const std::vector<MyTimer*> timers = it->second;
    for (MyTimer* timer : timers) {
        if (!timer->Enable()) continue;
        timer->SetPause(state);
        if (timer->m_admitted) test = callback;
    }
}

void TimerManager::Update() {
    RW_PATCH(TimerManager, Update);
    Pass(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
}

void TimerManager::Pass(float deltaTime, float unscaledDeltaTime) {
    State& s = timers();
    auto& timerList = s.timerList;
    auto& removeList = s.removeList;
    auto& addList = s.addList;
    // 1. Timers whose callback went missing are queued for removal.
    for (const auto& timer : timerList) {
        if (!timer->m_queued && timer->isMissing()) {
            timer->m_queued = true;
            removeList.push_back(timer.get());
        }
    }
    // 2. The queued ones are emptied and dropped. A queued timer still in the add list is only
    //    emptied; being disabled, the next step drops it.
    if (!removeList.empty()) {
        const std::vector<MyTimer*> removing = std::move(removeList);
        removeList.clear();
        for (MyTimer* timer : removing) {
            timer->Delete();
            if (!timer->m_admitted) timer->m_queued = false;
        }
        std::erase_if(timerList, [](const std::unique_ptr<MyTimer>& t) { return t->m_queued; });
    }
    // 3. The timers added since the last pass are admitted, unless they were stopped meanwhile.
    if (!addList.empty()) {
        std::vector<std::unique_ptr<MyTimer>> adding = std::move(addList);
        addList.clear();
        for (auto& timer : adding) {
            if (timer->Enable()) {
                timer->m_admitted = true;
                timerList.push_back(std::move(timer));
            }
        }
    }
    // 4. Advance. The count is read at each step; only this pass changes the list.
    for (std::size_t i = 0; i < timerList.size(); ++i) {
        MyTimer* timer = timerList[i].get();
        if (timer->Enable()) {
            if (timer->Pause()) continue;  // neither advances nor fires; keeps its elapsed time
            try {
                timer->Update(timer->RealTime() ? unscaledDeltaTime : deltaTime);
            } catch (...) {
                engine::Debug::LogException(std::current_exception());
            }
        } else {
            StopTimer(timer);
        }
    }
}
