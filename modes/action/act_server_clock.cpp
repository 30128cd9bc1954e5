// The action modules' server clock.

#include "modes/action/act_server_clock.h"

#include "foundation/mono/timer_service.h"

std::int64_t ActServerClock::Now() {
    if (Override) return Override();
    return TimerService::Inst()->serverTime();
}
