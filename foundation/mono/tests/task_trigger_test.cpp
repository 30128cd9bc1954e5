#include <gtest/gtest.h>

#include <any>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "foundation/mono/locks.h"
#include "foundation/mono/task_trigger.h"
#include "platform/base/debug_log.h"
#include "platform/core/player.h"
#include "platform/core/time.h"

namespace {

using Rw::Logic::TaskFunction;
using Rw::Logic::TaskTrigger;

std::vector<std::string>& Ran() {
    static std::vector<std::string> ran;
    return ran;
}

// A task function that notes the text it was queued with.
void Note(std::vector<std::any>& objs) {
    Ran().push_back(std::any_cast<std::string>(objs.at(0)));
}
void Fail(std::vector<std::any>&) {
    throw std::runtime_error("task failed");
}

TaskFunction Task(std::string name) {
    return TaskFunction(&Note, {std::any(std::move(name))});
}
bool Always() {
    return true;
}

class TaskTriggerTest : public ::testing::Test {
protected:
    void SetUp() override { Ran().clear(); }
    void TearDown() override {
        for (int id : ids)
            TaskTrigger::Remove(id);
    }
    int Add(TaskFunction fun, TaskTrigger::Trigger trigger, int priority) {
        ids.push_back(TaskTrigger::Add(std::move(fun), std::move(trigger), priority));
        return ids.back();
    }

    engine::Player player{[] {
        engine::Player::Settings s;
        s.fixedDeltaTime = 0.2;
        return s;
    }()};
    std::vector<int> ids;
};

// Tasks due in one pass run from the end of the queue: the run order is the queue reversed.
TEST_F(TaskTriggerTest, QueueOrderByPriority) {
    struct Case {
        std::vector<std::pair<std::string, int>> added;
        std::vector<std::string> queue;
    };
    const std::vector<Case> cases = {
        {{{"1", 1}, {"5", 5}, {"3", 3}}, {"5", "3", "1"}},
        {{{"3", 3}, {"1", 1}, {"5", 5}}, {"5", "3", "1"}},
        {{{"5", 5}, {"3a", 3}, {"1", 1}, {"3b", 3}}, {"5", "3a", "3b", "1"}},
        {{{"0", 0}, {"5", 5}, {"-2", -2}, {"1", 1}}, {"5", "1", "0", "-2"}},
    };
    for (const Case& c : cases) {
        Ran().clear();
        for (const auto& [name, priority] : c.added)
            Add(Task(name), &Always, priority);
        player.RunFrame();
        std::vector<std::string> queue(Ran().rbegin(), Ran().rend());
        EXPECT_EQ(queue, c.queue);
    }
}

TEST_F(TaskTriggerTest, TimedTaskRunsOnceItsClockHasGoneBelowZero) {
    ids.push_back(TaskTrigger::Add(Task("timed"), 0.5f, 0));
    player.RunFrame();  // 0.3 left
    player.RunFrame();  // 0.1 left
    EXPECT_TRUE(Ran().empty());
    player.RunFrame();  // below 0
    EXPECT_EQ(Ran(), std::vector<std::string>{"timed"});
    player.RunFrames(3);
    EXPECT_EQ(Ran().size(), 1u);
}

TEST_F(TaskTriggerTest, TimedTaskNeverRunsAtGameSpeedZero) {
    engine::Time::SetTimeScale(0.0f);
    ids.push_back(TaskTrigger::Add(Task("frozen"), 0.5f, 0));
    player.RunFrames(20);
    EXPECT_TRUE(Ran().empty());
}

TEST_F(TaskTriggerTest, RemoveTakesOutOnlyThatTask) {
    int kept = Add(Task("kept"), &Always, 1);
    int removed = Add(Task("removed"), &Always, 1);
    EXPECT_NE(kept, removed);
    TaskTrigger::Remove(removed);
    TaskTrigger::Remove(removed);  // not queued any more: nothing
    TaskTrigger::Remove(-12345);
    player.RunFrame();
    EXPECT_EQ(Ran(), std::vector<std::string>{"kept"});
}

TEST_F(TaskTriggerTest, PredicateTaskWaitsForItsTrigger) {
    bool ready = false;
    Add(
        Task("when ready"), [&ready] { return ready; }, 0);
    player.RunFrames(3);
    EXPECT_TRUE(Ran().empty());
    ready = true;
    player.RunFrame();
    EXPECT_EQ(Ran(), std::vector<std::string>{"when ready"});
}

TEST_F(TaskTriggerTest, AThrowingTaskOrTriggerDoesNotSkipTheOthers) {
    engine::LogCapture log;
    Add(Task("high"), &Always, 9);
    Add(TaskFunction(&Fail, {}), &Always, 5);
    int badTrigger = Add(
        Task("never"), []() -> bool { throw std::runtime_error("trigger failed"); }, 3);
    Add(Task("low"), &Always, 0);
    player.RunFrame();
    EXPECT_EQ(Ran(), (std::vector<std::string>{"low", "high"}));
    EXPECT_TRUE(log.Contains("task failed"));
    EXPECT_TRUE(log.Contains("trigger failed"));
    TaskTrigger::Remove(badTrigger);
}

// Timed tasks count down in the pass's walk beside predicate tasks that change the queue while they
// are asked: a task queued at the front during a pass counts down in it, one shifted past by that
// insertion waits for the next pass, and removed tasks never run.
TEST_F(TaskTriggerTest, TimedTasksFollowChangesMadeDuringAPass) {
    int removedEarly = 0;
    int removedLate = 0;
    int asked = 0;
    // Queue order (priority): late 5, remover 4, asks 4, timed 3, early 2, adder 1; walked back.
    removedLate = Add(Task("late"), &Always, 5);
    ids.push_back(TaskTrigger::Add(Task("remover"), 0.0f, 4));
    Add(
        Task("asks"),
        [&] {
            ++asked;
            TaskTrigger::Remove(removedEarly);
            TaskTrigger::Remove(removedLate);
            return false;
        },
        4);
    ids.push_back(TaskTrigger::Add(Task("timed 0.3"), 0.3f, 3));
    removedEarly = TaskTrigger::Add(Task("early"), 0.1f, 2);
    ids.push_back(removedEarly);
    Add(
        Task("adder"),
        [&] {
            ids.push_back(TaskTrigger::Add(Task("added 0.1"), 0.1f, 9));  // at the front
            return true;
        },
        1);
    // 0.2 s a frame. The front insertion shifts "early" past the walk; "asks" then removes it and
    // "late", and is met again one place on.
    player.RunFrame();
    EXPECT_EQ(Ran(), (std::vector<std::string>{"adder", "remover", "added 0.1"}));
    EXPECT_EQ(asked, 2);
    player.RunFrame();
    EXPECT_EQ(Ran(), (std::vector<std::string>{"adder", "remover", "added 0.1", "timed 0.3"}));
    player.RunFrames(2);
    EXPECT_EQ(Ran().size(), 4u);
    EXPECT_EQ(asked, 5);
}

TEST(LocksTest, CountsHolders) {
    Rw::Logic::Locks locks;
    EXPECT_TRUE(locks.IsEmpty());
    auto first = locks.Lock();
    auto second = locks.Lock();
    EXPECT_NE(first, second);
    EXPECT_TRUE(locks.Release(first));
    EXPECT_FALSE(locks.IsEmpty());
    EXPECT_FALSE(locks.Release(first));  // released twice
    EXPECT_TRUE(locks.Release(second));
    EXPECT_TRUE(locks.IsEmpty());
    EXPECT_FALSE(locks.Release(nullptr));
}

}  // namespace
