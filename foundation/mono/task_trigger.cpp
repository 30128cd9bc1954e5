#include "foundation/mono/task_trigger.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "foundation/mono/rw_single_mono.h"
#include "foundation/mono/update_manager.h"
#include "platform/base/debug_log.h"
#include "platform/core/time.h"

namespace Rw::Logic {

namespace {

struct Queue {
    // Queue order: higher priorities first, priorities below 1 appended. Shared so that a task
    // whose trigger or function changes the queue stays alive while it runs.
    std::vector<std::shared_ptr<TaskTrigger::Task>> list;
    std::int32_t lastId = 0;
    bool registered = false;
};

Queue& State() {
    static Queue queue;
    return queue;
}

}  // namespace

TaskFunction::TaskFunction(Fun fun, std::vector<std::any> objs)
    : fun(std::move(fun)), objs(std::move(objs)) {}

void TaskFunction::Excute() {
    if (fun && !fun.IsMissing()) fun(objs);
}

std::int32_t TaskTrigger::Enqueue(std::shared_ptr<Task> task) {
    RwSingleMono::CreateMono();  // the pass needs the host; a new player gets a new one
    Queue& queue = State();
    if (!queue.registered) {
        queue.registered = true;
        Rw::Mono::UpdateManager::Regist(Rw::Mono::UpdateManager::Action(&TaskTrigger::Pass), 1000);
    }
    // Ids stay distinct among queued tasks: they count up and skip 0.
    if (++queue.lastId <= 0) queue.lastId = 1;
    task->id = queue.lastId;
    const std::int32_t priority = task->priority;
    auto& list = queue.list;
    auto at = list.end();
    if (priority >= 1) {
        at = std::find_if(list.begin(), list.end(), [&](const auto& t) { return t->priority < priority; });
    }
    list.insert(at, task);
    return task->id;
}

std::int32_t TaskTrigger::Add(TaskFunction fun, float clock, std::int32_t priority) {
    return Enqueue(std::make_shared<Task>(Task{Trigger(), std::move(fun), priority, 0, true, clock}));
}

std::int32_t TaskTrigger::Add(TaskFunction fun, Trigger trigger, std::int32_t priority) {
    return Enqueue(std::make_shared<Task>(Task{std::move(trigger), std::move(fun), priority, 0}));
}

void TaskTrigger::Remove(std::int32_t id) {
    auto& list = State().list;
    for (auto i = list.size(); i-- > 0;) {
        if (list[i]->id == id) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void TaskTrigger::Pass() {
    // From the last task to the first: lower priorities run first among those due together. A
    // trigger or task that throws is reported and the pass goes on.
    auto& list = State().list;
    for (auto i = list.size(); i-- > 0;) {
        if (i >= list.size()) continue;
        // A count-down runs no code: the task is shared only once it is due.
        if (Task& queued = *list[i]; queued.timed) {
            queued.clock -= engine::Time::DeltaTime();
            if (!(queued.clock < 0.0f)) continue;
        }
        std::shared_ptr<Task> task = list[i];
        if (!task->timed) {
            try {
                if (!task->trigger || !task->trigger()) continue;
            } catch (...) {
                engine::Debug::LogException(std::current_exception());
                continue;
            }
        }
        // The trigger may have changed the queue: take out this task, wherever it now is.
        if (auto it = std::find(list.begin(), list.end(), task); it != list.end()) list.erase(it);
        try {
            task->task.Excute();
        } catch (...) {
            engine::Debug::LogException(std::current_exception());
        }
    }
}

}  // namespace Rw::Logic
