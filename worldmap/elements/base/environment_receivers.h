#pragma once
// The receivers of environment blends: each step of a season or day-night blend hands them the
// ratio, and they mix their colours.

#include "worldmap/elements/base/environment_enums.h"

class ISeason {
public:
    virtual ~ISeason() = default;
    // ratio runs from 0 (the previous season's colours) to 1 (the current season's).
    virtual void SeasonChange(SeasonEnum preSeason, SeasonEnum season, float ratio) = 0;
};

class IDayNight {
public:
    virtual ~IDayNight() = default;
    // dayNightRatio: 0 is full day, 1 full night.
    virtual void DayNightChange(DayNightEnum dayNight, float dayNightRatio) = 0;
};

// A plain class without members.
class SceneEnvironment {};
