#pragma once
// The simulator's loop: pulls a task whenever none is in progress, sleeps SLEEP_TIME after a
// failure, and drops a task that has taken longer than OVER_TIME, in game time and (so that a
// stopped game clock cannot hold a task for ever) in real time as well. One step a frame.

#include <cstdint>

#include "foundation/mono/singleton_cs.h"

class ScriptBinder;

class GameAutoLoopMgr : public SingletonCS<GameAutoLoopMgr> {
public:
    static void BindScript(ScriptBinder& b);
    // One step with the frame's game delta time.
    void Run();
    void Run(float deltaTime);
    void SleepRum();
    void SetOverTime(float overTime);
    // Back to the initial countdown (tests).
    void ResetState() {
        m_Totatime = 100;
        m_isSleep = false;
        SLEEP_TIME = 5;
        OVER_TIME = 720;
        m_RunIng = false;
        m_RunNum = 0;
        m_realEnd = 0;
    }

    float m_Totatime = 100;
    bool m_isSleep = false;
    float SLEEP_TIME = 5;
    float OVER_TIME = 720;
    bool m_RunIng = false;
    std::int32_t m_RunNum = 0;

private:
    void Restart(float seconds);
    double m_realEnd = 0;  // real time (s since start-up) at which the countdown ends at the latest
};
