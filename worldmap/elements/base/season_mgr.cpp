/*
 * Turns a change of season or day-night state into a tween whose setter, Step, hands each ratio to
 * the registered receivers and then stores it. A change first updates the state, then replaces the
 * tween and runs the weather callback, so the callback already sees the new state. That callback
 * sits in one slot that both managers use through EnvironmentLinks. Receivers are kept as raw
 * pointers, so each must leave the list before it is destroyed.
 */
#include "worldmap/elements/base/season_mgr.h"

#include <algorithm>
#include <exception>
#include <string>

#include "foundation/patch/patch_hook.h"
#include "platform/base/no_destructor.h"
#include "platform/tween/tween_manager.h"
#include "util/p.h"
#include "worldmap/elements/base/environment_links.h"

namespace {

// Backwards by index, so that a receiver may leave (or make another leave) during its call; one
// that throws is logged and the others still get the step.
template <class Receiver, class Call>
void SeasonMgrNotifyLastFirst(std::vector<Receiver*>& list, const char* what, Call call) {
    for (std::size_t i = list.size(); i-- > 0;) {
        // The list may have shrunk by more than one: if the call at index 2 of three removes two
        // receivers, index 1 is past the end and is skipped, and index 0 still gets its step.
        if (i >= list.size()) continue;
        try {
            call(*list[i]);
        } catch (const std::exception& e) {
            P::LogError(std::string(what) + ": a receiver failed: " + e.what());
        } catch (...) {
            P::LogError(std::string(what) + ": a receiver failed");
        }
    }
}

// False stops the tween without jumping to its end value, so the ratio stays where the last step
// left it.
void SeasonMgrKill(engine::TweenPtr& tween) {
    if (tween) tween->Kill(false);
    tween.reset();
}

}  // namespace

namespace {

std::function<void()>& EnvironmentLinksSlot() {
    static NoDestructor<std::function<void()>> slot;
    return slot.get();
}

}  // namespace

const std::function<void()>& EnvironmentLinks::UpdateWeatherCallback() {
    return EnvironmentLinksSlot();
}

void EnvironmentLinks::SetUpdateWeatherCallback(std::function<void()> callback) {
    EnvironmentLinksSlot() = std::move(callback);
}

void EnvironmentLinks::RunUpdateWeather() {
    const std::function<void()> callback = UpdateWeatherCallback();  // it may clear the slot
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& e) {
        P::LogError(std::string("UpdateWeatherCallback failed: ") + e.what());
    }
}

// ---- SeasonMgr

SeasonMgr::~SeasonMgr() {
    if (changeDT) changeDT->Kill(false);
}

void SeasonMgr::OnInit() {
    RW_PATCH(SeasonMgr, OnInit);
    GameWorldSingle::OnInit();
    Register();
}

void SeasonMgr::AddElement(ISeason* element) {
    RW_PATCH(SeasonMgr, AddElement, element);
    if (!element) return;
    // Told before it is listed: if this call throws, the exception reaches the caller and the
    // element is not registered.
    element->SeasonChange(m_prevousSeason, m_currentSeason, m_currentRatio);
    list.push_back(element);
}

void SeasonMgr::RemoveElement(ISeason* element) {
    RW_PATCH(SeasonMgr, RemoveElement, element);
    const auto it = std::find(list.begin(), list.end(), element);
    if (it != list.end()) list.erase(it);
}

void SeasonMgr::Step(float value) {
    SeasonMgrNotifyLastFirst(list, "SeasonMgr",
                             [&](ISeason& r) { r.SeasonChange(m_prevousSeason, m_currentSeason, value); });
    // Stored after the pass, so during a receiver's call CurrentRatio() still gives the previous
    // step.
    m_currentRatio = value;
}

void SeasonMgr::SeasonChange(SeasonEnum season) {
    RW_PATCH(SeasonMgr, SeasonChange, season);
    if (season == m_currentSeason) return;
    m_prevousSeason = m_currentSeason;
    m_currentSeason = season;
    // The tween starts from what the getter returns, so without this a change at ratio 0.4 would
    // blend from 0.4 instead of from 0.
    m_currentRatio = 0.0f;
    SeasonMgrKill(changeDT);
    changeDT =
        engine::DOTween::To(engine::Owned(m_life, [this] { return m_currentRatio; }),
                            engine::Owned(m_life, [this](const float& v) { Step(v); }), 1.0f, kBlendSeconds);
    EnvironmentLinks::RunUpdateWeather();
}

void SeasonMgr::Release() {
    RW_PATCH(SeasonMgr, Release);
    SeasonMgrKill(changeDT);
    list.clear();
    // Out of the scene registry too, or every released manager would stay in it.
    UnRigister();
    // Last, because this object may be gone afterwards and no member may be touched.
    Destroy();
}

void SeasonMgr::Reset() {
    RW_PATCH(SeasonMgr, Reset);
    list.clear();
}

// ---- DayNightMgr

DayNightMgr::~DayNightMgr() {
    if (changeDT) changeDT->Kill(false);
}

void DayNightMgr::OnInit() {
    RW_PATCH(DayNightMgr, OnInit);
    GameWorldSingle::OnInit();
    Register();
}

void DayNightMgr::AddElement(IDayNight* element) {
    RW_PATCH(DayNightMgr, AddElement, element);
    if (!element) return;
    element->DayNightChange(m_currentDayNight, m_dayNightOldRatio);
    list.push_back(element);
}

void DayNightMgr::RemoveElement(IDayNight* element) {
    RW_PATCH(DayNightMgr, RemoveElement, element);
    const auto it = std::find(list.begin(), list.end(), element);
    if (it != list.end()) list.erase(it);
}

void DayNightMgr::Step(DayNightEnum dayNight, float value) {
    SeasonMgrNotifyLastFirst(list, "DayNightMgr", [&](IDayNight& r) { r.DayNightChange(dayNight, value); });
    m_dayNightOldRatio = value;
}

void DayNightMgr::DayNightChange(DayNightEnum dayNight) {
    RW_PATCH(DayNightMgr, DayNightChange, dayNight);
    // Mapped before the comparison, so on a new manager, whose state is Null, a call with Null is
    // a change to Day and runs the callback.
    if (dayNight == DayNightEnum::Null) dayNight = DayNightEnum::Day;
    if (dayNight == m_currentDayNight) return;
    m_currentDayNight = dayNight;
    SeasonMgrKill(changeDT);
    // The ratio is 0 at full day and 1 at full night. It is not reset, so turning to Day at 0.4
    // spends the whole three seconds on the way from 0.4 to 0.
    const float target = dayNight == DayNightEnum::Night ? 1.0f : 0.0f;
    changeDT =
        engine::DOTween::To(engine::Owned(m_life, [this] { return m_dayNightOldRatio; }),
                            engine::Owned(m_life, [this, dayNight](const float& v) { Step(dayNight, v); }),
                            target, kBlendSeconds);
    EnvironmentLinks::RunUpdateWeather();
}

void DayNightMgr::Release() {
    RW_PATCH(DayNightMgr, Release);
    SeasonMgrKill(changeDT);
    list.clear();
}

void DayNightMgr::Reset() {
    RW_PATCH(DayNightMgr, Reset);
    Release();
}
