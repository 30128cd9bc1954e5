/*
 * Holds pending delays in two sorted lists, one by game time and one by frame number, owned by a
 * single component. The static calls create, put back or take out records through Instance(),
 * which makes the component when there is none. Awake starts a loop that, once a frame, takes due
 * records off the front of each list and calls their callbacks. Sorting lets a pass stop at the
 * first record not yet due.
 */
#include "foundation/mono/vexa_timer_mgr.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "foundation/base/argument_exception.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace VexaLib {

engine::Ref<TimerMgr> TimerMgr::_instance;

namespace {

template <class Data>
void InsertSorted(std::vector<std::shared_ptr<Data>>& list, std::shared_ptr<Data> data) {
    // A record is pending at most once: a second insertion would call its callback (or resume its
    // awaiting routine) twice.
    if (std::find(list.begin(), list.end(), data) != list.end()) return;
    // upper_bound finds the place behind equal records, so those due at the same moment fire in
    // the order they were inserted.
    auto at = std::upper_bound(list.begin(), list.end(), data,
                               [](const auto& a, const auto& b) { return a->CompareTo(*b) < 0; });
    list.insert(at, std::move(data));
}

template <class Data>
void Erase(std::vector<std::shared_ptr<Data>>& list, const std::shared_ptr<Data>& data) {
    if (auto it = std::find(list.begin(), list.end(), data); it != list.end()) list.erase(it);
}

// Calls a due record's callback; one that throws is reported and the pass goes on.
template <class Data>
void Fire(const std::shared_ptr<Data>& data) {
    // A due record without a usable callback is simply used up.
    if (!data->callback || data->callback.IsMissing()) return;
    // The copy keeps the callable alive if the callback replaces or clears the record's own while
    // running.
    Delegate<void()> callback = data->callback;
    try {
        callback();
    } catch (...) {
        Rw::ReportCallbackError(std::current_exception());
    }
}

}  // namespace

TimerMgr* TimerMgr::Instance() {
    if (!_instance) {
        engine::GameObject* host = engine::GameObject::Create("[TimerMgr]");
        engine::Object::DontDestroyOnLoad(host);
        _instance = host->AddComponent<TimerMgr>();
    }
    return _instance.Get();
}

void TimerMgr::Awake() {
    m_timeList.reserve(10);
    m_frameList.reserve(10);
    m_loop = StartCoroutine(Loop());
}

void TimerMgr::OnDestroy() {
    if (m_loop) StopCoroutine(*m_loop);
    m_loop.reset();
}

engine::Coroutine TimerMgr::Loop() {
    for (;;) {
        TimePass();
        FramePass();
        co_await engine::NextFrame();
    }
}

void TimerMgr::TimePass() {
    const float now = engine::Time::GetTime();
    // The front is read anew on each turn because a callback may add or stop delays. With `now` at
    // 5.0 and records due at 4.8, 5.0 and 5.1, the first two fire and the third waits.
    while (!m_timeList.empty() && now >= m_timeList.front()->endTime) {
        std::shared_ptr<DelayTimeData> due = std::move(m_timeList.front());
        // The record leaves the list before its callback runs, so the callback can insert it again
        // without being turned away as a duplicate; `due` keeps it alive meanwhile.
        m_timeList.erase(m_timeList.begin());
        Fire(due);
    }
}

void TimerMgr::FramePass() {
    const auto frame = static_cast<std::int32_t>(engine::Time::FrameCount());
    while (!m_frameList.empty() && frame >= m_frameList.front()->endFrame) {
        std::shared_ptr<DelayFrameData> due = std::move(m_frameList.front());
        m_frameList.erase(m_frameList.begin());
        Fire(due);
    }
}

void TimerMgr::Insert(std::shared_ptr<DelayTimeData> data) {
    InsertSorted(m_timeList, std::move(data));
}

void TimerMgr::Insert(std::shared_ptr<DelayFrameData> data) {
    InsertSorted(m_frameList, std::move(data));
}

std::shared_ptr<DelayTimeData> TimerMgr::DelayTime(float second) {
    // Written as a negated comparison so that NaN is refused too; it would break the sort order.
    if (!(second > 0.0f)) throw Rw::ArgumentOutOfRangeException("second");
    auto data = std::make_shared<DelayTimeData>();
    data->endTime = engine::Time::GetTime() + second;
    Instance()->Insert(data);
    return data;
}

std::shared_ptr<DelayTimeData> TimerMgr::DelayTime(std::chrono::duration<double> span) {
    // Narrowed to float before the check, so a positive span too small for a float becomes 0 and
    // is refused.
    return DelayTime(static_cast<float>(span.count()));
}

std::shared_ptr<DelayFrameData> TimerMgr::DelayFrame(std::int32_t frame) {
    if (frame < 1) throw Rw::ArgumentOutOfRangeException("frame");
    auto data = std::make_shared<DelayFrameData>(frame);
    Instance()->Insert(data);
    return data;
}

void TimerMgr::StartDelay(const std::shared_ptr<DelayTimeData>& data) {
    if (!data) throw Rw::ArgumentNullException("data");
    Instance()->Insert(data);
}

void TimerMgr::StartDelay(const std::shared_ptr<DelayFrameData>& data) {
    if (!data) throw Rw::ArgumentNullException("data");
    Instance()->Insert(data);
}

void TimerMgr::StopDelay(const std::shared_ptr<DelayTimeData>& data) {
    if (!data) throw Rw::ArgumentNullException("data");
    // Stopping a record that has already fired or was never inserted changes nothing in the list.
    Erase(Instance()->m_timeList, data);
}

void TimerMgr::StopDelay(const std::shared_ptr<DelayFrameData>& data) {
    if (!data) throw Rw::ArgumentNullException("data");
    Erase(Instance()->m_frameList, data);
}

}  // namespace VexaLib
