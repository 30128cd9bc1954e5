#pragma once
// VexaLib's awaitable delays, by game time or by frame count. A caller asks for a delay, gets a
// record, and awaits it or sets its callback; a loop routine on the manager's own kept-alive
// component fires the records that are due, once per frame (time delays first, then frames).

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/mono/delay_data.h"
#include "platform/core/coroutine.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"

namespace VexaLib {

class TimerMgr : public engine::MonoBehaviour {
public:
    // Made on first use on the kept object "[TimerMgr]".
    static TimerMgr* Instance();

    // A fresh record due `second` seconds of game time from now (Rw::ArgumentOutOfRangeException
    // naming "second" when not positive).
    static std::shared_ptr<DelayTimeData> DelayTime(float second);
    static std::shared_ptr<DelayTimeData> DelayTime(std::chrono::duration<double> span);
    // A fresh record due `frame` frames from now (Rw::ArgumentOutOfRangeException naming "frame"
    // below 1).
    static std::shared_ptr<DelayFrameData> DelayFrame(std::int32_t frame);
    // Puts a record back with its due value unchanged (Rw::ArgumentNullException naming "data").
    // A record already pending stays pending once.
    static void StartDelay(const std::shared_ptr<DelayTimeData>& data);
    static void StartDelay(const std::shared_ptr<DelayFrameData>& data);
    // Takes a pending record out; its callback will not be called.
    static void StopDelay(const std::shared_ptr<DelayTimeData>& data);
    static void StopDelay(const std::shared_ptr<DelayFrameData>& data);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Coroutine Loop();
    void TimePass();
    void FramePass();
    void Insert(std::shared_ptr<DelayTimeData> data);
    void Insert(std::shared_ptr<DelayFrameData> data);

    static engine::Ref<TimerMgr> _instance;

    // Sorted by due time / frame; equal ones in insertion order.
    std::vector<std::shared_ptr<DelayTimeData>> m_timeList;
    std::vector<std::shared_ptr<DelayFrameData>> m_frameList;
    std::optional<engine::CoroutineHandle> m_loop;
};

}  // namespace VexaLib
