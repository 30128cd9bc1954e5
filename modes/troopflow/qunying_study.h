#pragma once
// The local estimate of one hero hall table's study period, as the table's floating display counts
// it between the scripts' updates: a ring that turns once per limitTime seconds and gains
// limitTime x 1000 / frequency experience a turn, and a server-time estimate that advances 1000 ms
// per second of frame time until the period's end.

#include <cstdint>

class heroTable;

class QunyingStudy {
public:
    // What one frame of counting did.
    struct Step {
        // The ring completed a turn, gaining `gain` experience.
        bool turned = false;
        std::int32_t gain = 0;
        // The time estimate reached the period's end in this frame.
        bool completed = false;
    };

    // A new study period of the level's row from startTime (ms) with exp already gained. A missing
    // row or a frequency of 0 or less shows no progress (reported once per display).
    void InitExp(std::int64_t startTime, std::int32_t exp, const ::heroTable* row);
    // The period restarted at startTime with exp; tableExp is what the ring counter shows.
    void SetCircular(std::int64_t startTime, std::int32_t exp, std::int32_t sum, std::int32_t tableExp);
    // One frame of dt seconds.
    Step Update(float dt);

    // The fill of the gauge beside the ring: exp / sum (0 for a sum of 0).
    static float Fill(std::int32_t exp, std::int32_t sum);
    // The period's end: startTime + frequency x (sumExp - exp), in 64 bits.
    std::int64_t EndOf(std::int64_t startTime, std::int32_t exp) const;
    bool Complete() const { return stratTime >= endTime; }
    // The ring advances: the period runs, the hero is below its level limit, the row was usable.
    bool RingRuns() const { return stratTime < endTime && lv < maxLimitLv && frequency > 0; }

    std::int32_t curCirExp = 0;
    std::int64_t stratTime = 0;
    std::int32_t exp = 0;
    std::int32_t sumExp = 0;
    float unitTime = 0;
    std::int64_t endTime = 0;
    float limitTime = 0;
    std::int32_t frequency = 0;
    float stamp = 0;
    std::int32_t maxLimitLv = 0;
    std::int32_t lv = 0;

private:
    bool mReported = false;
};
