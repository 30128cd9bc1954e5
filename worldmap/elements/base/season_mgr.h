#pragma once
// Season and day-night blends: each change runs a 3 second tween of the blend ratio, handing
// every step to the registered receivers (last registered first), then runs the camera's
// weather-update callback. A change in the middle of a blend kills the running tween where it
// stands. Main thread; the tweens step with the running player.

#include <vector>

#include "foundation/mono/game_world_single.h"
#include "platform/tween/tween.h"
#include "worldmap/elements/base/environment_receivers.h"

class SeasonMgr : public GameWorldSingle<SeasonMgr> {
public:
    static constexpr float kBlendSeconds = 3.0f;

    SeasonMgr() { list.reserve(32); }
    ~SeasonMgr() override;

    SeasonEnum CurrentSeason() const { return m_currentSeason; }
    SeasonEnum PrevousSeason() const { return m_prevousSeason; }
    float CurrentRatio() const { return m_currentRatio; }
    // Tells the receiver the current state at once, then keeps it.
    void AddElement(ISeason* element);
    // Removes its first occurrence.
    void RemoveElement(ISeason* element);
    void SeasonChange(SeasonEnum season);
    // Kills the tween, forgets the receivers and drops this instance (the next use makes a fresh
    // manager); `this` may be gone when it returns.
    void Release();
    // Each scene change: only the receivers are forgotten; the state and a running blend stay.
    void Reset() override;
    void OnInit() override;

    // What tests read.
    std::size_t ReceiverCount() const { return list.size(); }
    bool IsBlending() const { return changeDT && changeDT->IsActive() && !changeDT->IsComplete(); }

private:
    void Step(float value);

    std::vector<ISeason*> list;  // in registration order; not owned
    SeasonEnum m_currentSeason = SeasonEnum::Spring;
    SeasonEnum m_prevousSeason = SeasonEnum::Spring;
    float m_currentRatio = 0.0f;
    engine::TweenPtr changeDT;
    engine::LifeToken m_life;  // owns the blend tween's getter and setter
};

class DayNightMgr : public GameWorldSingle<DayNightMgr> {
public:
    static constexpr float kBlendSeconds = 3.0f;

    DayNightMgr() { list.reserve(32); }
    ~DayNightMgr() override;

    DayNightEnum CurrentDayNight() const { return m_currentDayNight; }
    float DayNightOldRatio() const { return m_dayNightOldRatio; }
    void AddElement(IDayNight* element);
    void RemoveElement(IDayNight* element);
    // Null counts as Day; the blend goes on from the ratio reached.
    void DayNightChange(DayNightEnum dayNight);
    // Kills the tween and forgets the receivers; the state and ratio stay.
    void Release();
    void Reset() override;
    void OnInit() override;

    std::size_t ReceiverCount() const { return list.size(); }
    bool IsBlending() const { return changeDT && changeDT->IsActive() && !changeDT->IsComplete(); }

private:
    void Step(DayNightEnum dayNight, float value);

    std::vector<IDayNight*> list;
    DayNightEnum m_currentDayNight = DayNightEnum::Null;
    float m_dayNightOldRatio = 0.0f;
    engine::TweenPtr changeDT;
    engine::LifeToken m_life;  // owns the blend tween's getter and setter
};
