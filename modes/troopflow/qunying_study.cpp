/*
 * Counts a study period with two clocks fed by the same frame time: unitTime drives the ring and
 * its experience, stamp moves the time estimate in whole seconds. InitExp must come before
 * SetCircular, which reuses its sumExp and frequency.
 */
#include "modes/troopflow/qunying_study.h"

#include <fmt/format.h>

#include <string>

#include "config/generated/records/heroTable.h"
#include "platform/base/debug_log.h"

void QunyingStudy::InitExp(std::int64_t startTime, std::int32_t gained, const ::heroTable* row) {
    stratTime = startTime;
    exp = gained;
    sumExp = row ? row->exp : 0;
    frequency = row ? row->frequency : 0;
    limitTime = 10;
    // Without a row both sumExp and frequency are 0, so the end equals the start and the period
    // counts as complete at once.
    if (frequency <= 0 && !mReported) {
        mReported = true;
        engine::Debug::LogWarning(
            row ? fmt::format("hero hall: level row {} has frequency {}; the ring stands still", row->level,
                              row->frequency)
                : std::string("hero hall: no heroTable row for the table's level; the ring stands still"));
    }
    endTime = EndOf(startTime, gained);
    unitTime = 0;
}

std::int64_t QunyingStudy::EndOf(std::int64_t startTime, std::int32_t gained) const {
    // frequency is the milliseconds per point of experience: 2000 with 40 of 100 gained leaves
    // 120000 ms. Widening before the multiplication keeps large products from overflowing 32 bits.
    return startTime + static_cast<std::int64_t>(frequency) * (static_cast<std::int64_t>(sumExp) - gained);
}

float QunyingStudy::Fill(std::int32_t gained, std::int32_t sum) {
    return sum == 0 ? 0.0f : static_cast<float>(gained) / static_cast<float>(sum);
}

void QunyingStudy::SetCircular(std::int64_t startTime, std::int32_t gained, std::int32_t,
                               std::int32_t tableExp) {
    curCirExp = tableExp;
    unitTime = 0;
    stratTime = startTime;
    endTime = EndOf(startTime, gained);
}

QunyingStudy::Step QunyingStudy::Update(float dt) {
    Step step;
    if (RingRuns() && limitTime > 0) {
        unitTime += dt / limitTime;
        if (unitTime >= 1) {
            // Subtracting 1 keeps the overshoot, so 1.03 carries 0.03 into the next turn.
            unitTime -= 1;
            step.turned = true;
            // The fraction is dropped: 10 s at a frequency of 3000 gives 3 points, not 3.33.
            step.gain = static_cast<std::int32_t>(limitTime * 1000 / static_cast<float>(frequency));
            curCirExp += step.gain;
        }
    }
    stamp += dt;
    if (stamp > 1) {
        const bool before = Complete();
        stratTime += 1000;
        stamp -= 1;
        // True only for the step that crosses the end; later steps find the period already
        // complete.
        step.completed = !before && Complete();
    }
    return step;
}
