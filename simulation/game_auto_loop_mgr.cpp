// The simulator loop's steps.

#include "simulation/game_auto_loop_mgr.h"

#include "foundation/patch/patch_hook.h"
#include "platform/core/time.h"
#include "simulation/game_auto_ai_data_mgr.h"
#include "util/p.h"

namespace {
// Runs the simulator's task loop on a countdown. Each Run takes off the frame time, gives up a
// task still marked in progress once time is over, and asks GameAutoAIDataMgr for a new one while
// m_IsData is false. SleepRum sets a shorter or longer wait of SLEEP_TIME, which ends through the
// same time-out branch.
std::string SimSeconds(float s) {
    // The general form of the original's number text: 5 -> "5", 2.5 -> "2.5".
    std::string text = std::to_string(s);
    // The decimal point stops the trimming, so "10.000000" becomes "10." and then "10", not "1".
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}
}  // namespace

void GameAutoLoopMgr::Run() {
    RW_PATCH_OVERLOAD(GameAutoLoopMgr, Run, 0);
    Run(engine::Time::DeltaTime());
}

void GameAutoLoopMgr::Restart(float seconds) {
    m_Totatime = seconds;
    m_realEnd = engine::Time::RealtimeSinceStartup() + seconds;
}

void GameAutoLoopMgr::Run(float deltaTime) {
    RW_PATCH_OVERLOAD(GameAutoLoopMgr, Run, 1, deltaTime);
    GameAutoAIDataMgr& data = GameAutoAIDataMgr::Instance();
    m_Totatime -= deltaTime;
    // Either clock can end the wait: if 60 real seconds have passed but the frame times add up to
    // 40, a 60-second limit is still over.
    const bool over = m_Totatime <= 0 || engine::Time::RealtimeSinceStartup() >= m_realEnd;
    if (over && data.m_IsData) {
        Restart(OVER_TIME);
        // Makes the block below fetch a new task within this same call.
        data.m_IsData = false;
        if (m_isSleep) {
            m_isSleep = false;
            GameAutoAIDataMgr::ScreenLog("没有AI任务数据，休息" + SimSeconds(SLEEP_TIME) + "秒-----");
            P::LogError("_______________没有AI任务数据，休息" + SimSeconds(SLEEP_TIME) + "秒");
        } else {
            P::LogError("_______________超过最长时间重置状态或休息状态接");
        }
    }
    if (!data.m_IsData) {
        // Comes before GetAIData, so a pause set during that call is not overwritten.
        Restart(OVER_TIME);
        data.GetAIData();
    }
}

void GameAutoLoopMgr::SleepRum() {
    RW_PATCH(GameAutoLoopMgr, SleepRum);
    m_isSleep = true;
    Restart(SLEEP_TIME);
}

void GameAutoLoopMgr::SetOverTime(float overTime) {
    RW_PATCH(GameAutoLoopMgr, SetOverTime, overTime);
    // Zero and negative values keep the current limit. A new one applies from the next Restart,
    // not to the countdown under way.
    if (overTime > 0) OVER_TIME = overTime;
}
