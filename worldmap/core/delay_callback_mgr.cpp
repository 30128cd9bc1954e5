/*
 * Holds callbacks against absolute end times and fires those due from the front of the list on
 * each pass. StartDelayCall hands a waiting action to AddDelayCallData, which stamps it and
 * registers the object, and Update later runs it. Callbacks may add entries or call Reset in the
 * middle of a pass; the resets counter and the updating flag keep the list and the registration
 * consistent when they do.
 */
#include "worldmap/core/delay_callback_mgr.h"

#include <exception>
#include <utility>

#include "foundation/patch/patch_hook.h"
#include "platform/core/time.h"
#include "util/p.h"

void DelayCallbackMgr::StartDelayCall(float delay, Action callFun) {
    RW_PATCH_STATIC(DelayCallbackMgr, StartDelayCall, delay, callFun);
    // Written as a negation so that a NaN delay also runs at once instead of waiting on an end
    // time that compares false with everything.
    if (!(delay > 0.0f)) {
        if (callFun) callFun();
        return;
    }
    Instance().AddDelayCallData(delay, std::move(callFun));
}

void DelayCallbackMgr::AddDelayCallData(float delay, Action callFun) {
    RW_PATCH(DelayCallbackMgr, AddDelayCallData, delay, callFun);
    if (listDelay.capacity() == 0) listDelay.reserve(16);
    listDelay.push_back(InitDelayCallData(delay, std::move(callFun)));
    MapCsUpdateMgr::RegisterUpdate(this);  // once per object: again after a reset of the registry
}

DelayCallbackMgr::DelayCallData DelayCallbackMgr::InitDelayCallData(float delay, Action callFun) const {
    DelayCallData data;
    data.delayTime = delay;
    data.endTime = engine::Time::GetTime() + delay;
    data.callback = std::move(callFun);
    return data;
}

void DelayCallbackMgr::OnInit() {
    RW_PATCH(DelayCallbackMgr, OnInit);
    GameWorldSingle::OnInit();
    MapCsUpdateMgr::RegisterUpdate(this);
    Register();
}

void DelayCallbackMgr::Reset() {
    RW_PATCH(DelayCallbackMgr, Reset);
    ++resets;
    listDelay.clear();
    waitRemoveDelay.clear();
    if (!updating) MapCsUpdateMgr::UnregisterUpdate(this);
}

void DelayCallbackMgr::Update(float dt) {
    RW_PATCH(DelayCallbackMgr, Update, dt);
    const std::size_t count = listDelay.size();
    const float now = engine::Time::GetTime();
    const std::uint32_t pass = resets;
    updating = true;
    // Clears the flag on each way out, including the early return after a Reset and an exception
    // that the handler below does not catch.
    struct EndPass {
        bool& flag;
        ~EndPass() { flag = false; }
    } endPass{updating};
    std::size_t fired = 0;
    // With end times 5 then 3 and now at 4, nothing fires until 5. Entries are reached by index
    // because a callback's push_back may move the storage.
    while (fired < count && !(now < listDelay[fired].endTime)) {
        // Moved out first: the action may add entries (they wait for the next pass).
        Action callback = std::move(listDelay[fired].callback);
        waitRemoveDelay.push_back(static_cast<int>(fired));
        ++fired;
        if (!callback) continue;
        try {
            callback();
        } catch (const std::exception& e) {
            P::LogException(e);
        }
        if (resets != pass) {  // a Reset inside an action: what is listed now is all new
            waitRemoveDelay.clear();
            return;
        }
    }
    // Erased after the loop, so indexes stay valid while callbacks run; entries they added lie
    // behind the erased range and move to the front.
    listDelay.erase(listDelay.begin(), listDelay.begin() + static_cast<std::ptrdiff_t>(fired));
    waitRemoveDelay.clear();
}
