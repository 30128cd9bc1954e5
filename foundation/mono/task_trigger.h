#pragma once
// A prioritised queue of one-shot tasks: each runs once, in the pass where its trigger (a
// count-down of game time, or a predicate) first answers true. The pass runs once per frame
// through Rw::Mono::UpdateManager at priority 1000.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/base/delegate.h"

namespace Rw::Logic {

class TaskFunction {
public:
    using Fun = Delegate<void(std::vector<std::any>&)>;

    TaskFunction(Fun fun, std::vector<std::any> objs);
    // Calls fun with objs.
    void Excute();

    Fun fun;
    std::vector<std::any> objs;
};

class TaskTrigger {
public:
    using Trigger = std::function<bool()>;

    // Runs fun once after `clock` seconds of game time (counted only while the pass runs, so
    // never at game speed 0). Answers the task's id.
    static std::int32_t Add(TaskFunction fun, float clock, std::int32_t priority);
    // Runs fun once when trigger answers true. Answers the task's id.
    static std::int32_t Add(TaskFunction fun, Trigger trigger, std::int32_t priority);
    // Removes the queued task with that id; nothing when there is none.
    static void Remove(std::int32_t id);

    // A timed task keeps its count-down itself and has no trigger: each pass takes the frame's
    // scaled delta time off and runs it once the clock is below zero.
    struct Task {
        Trigger trigger;
        TaskFunction task;
        std::int32_t priority;
        std::int32_t id;
        bool timed = false;
        float clock = 0.0f;
    };

private:
    static std::int32_t Enqueue(std::shared_ptr<Task> task);
    static void Pass();
};

}  // namespace Rw::Logic
