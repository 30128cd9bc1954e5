/*
 * Pins down how ElementsShowQueue spreads shows and hides over its FixedUpdate steps. The tests
 * queue requests on recording elements, run the steps by hand and compare the log lines taken
 * after each, so a request that has to wait appears as an empty log before the step. They cover
 * the budgets, requests that cancel each other, hides that skip the queue, the zoom filter,
 * clearing, and a show that throws. The queue's state is static, so the table tests reset it for
 * each row on top of the fixture's own reset.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "worldmap/elements/culling/tests/culling_test_support.h"

namespace Game::SceneCull::testing {
namespace {

class ElementsShowQueueTest : public CullingTest {
protected:
    // The queue lets go of the objects before they go.
    ~ElementsShowQueueTest() override { ResetQueue(); }
    // The unique_ptr keeps each element at a fixed address, so the returned reference and the
    // queue's raw pointer stay valid when the vector grows.
    RecordingElement& Make(const std::string& name, int priority) {
        elements.push_back(std::make_unique<RecordingElement>(name, &log, engine::Vector3{}, priority));
        return *elements.back();
    }
    std::vector<std::unique_ptr<RecordingElement>> elements;
};

TEST_F(ElementsShowQueueTest, StepsDrainPrioritiesInOrderWithinTheirBudgets) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> waiting;  // (priority, how many), queued in this order
        std::vector<int> showsPerStep;
    };
    // The budgets are ShowMax, 5, and a separate AreaShowMax, 10, for priority 6. In the second
    // row, step one spends all five on priority 1 and never reaches 6; step two shows the last two
    // of priority 1 and then the three of 6, again five. In the fourth row, three of priority 1
    // leave the first budget unspent, so 6 is reached and adds ten, which makes 13.
    const Case cases[] = {
        {"six of priority 2", {{2, 6}}, {5, 1, 0}},
        {"priority 1 spends the five before 6 is visited", {{6, 3}, {1, 7}}, {5, 5, 0}},
        {"twelve of priority 6", {{6, 12}}, {10, 2, 0}},
        {"priority 6 has its own budget", {{1, 3}, {6, 12}}, {13, 2, 0}},
        {"lower numbers first", {{4, 3}, {2, 4}}, {5, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The elements of the previous row are freed before the queue is reset, which works
        // because each row runs until a step expects no shows. A new row needs enough steps to
        // drain its queue, or Clear would reach freed objects.
        elements.clear();
        ResetQueue();
        for (auto [priority, count] : c.waiting)
            for (int i = 0; i < count; ++i)
                ElementsShowQueue::OnShow(&Make(std::to_string(priority) + "/" + std::to_string(i), priority),
                                          nullptr);
        // Queueing alone shows nothing for a nonzero priority; the shows come from FixedUpdate.
        EXPECT_TRUE(Take().empty());
        std::vector<int> shows;
        std::vector<std::string> order;
        for (std::size_t step = 0; step < c.showsPerStep.size(); ++step) {
            ElementsShowQueue::FixedUpdate();
            // One show writes one line, so the size of the log is the number of shows in this
            // step.
            const auto taken = Take();
            shows.push_back(static_cast<int>(taken.size()));
            order.insert(order.end(), taken.begin(), taken.end());
        }
        EXPECT_EQ(shows, c.showsPerStep);
        // Within the shows, priorities never go down inside a step's first budget.
        if (c.waiting.size() == 2 && c.waiting[0].first == 4) {
            // In the last row step one shows four of priority 2 and one of 4, and step two the
            // other two of 4. Ending on 4/2 also fits serving a priority in the order it was
            // queued.
            EXPECT_EQ(order.front(), "show 2/0");
            EXPECT_EQ(order.back(), "show 4/2");
        }
    }
    // The last row queued 4 before 2, so the keys come back sorted. They also stay after their
    // queues have drained; only Clear removes them.
    EXPECT_EQ(ElementsShowQueue::PriorityKeys(), (std::vector<int>{2, 4}));
}

TEST_F(ElementsShowQueueTest, RequestsCancelEachOther) {
    // A show for an object waiting to hide keeps it shown; it never gets OnHide.
    RecordingElement& shown = Make("a", 2);
    // Set directly, so the hide below has something to hide and the log stays empty.
    shown.showing = true;
    ElementsShowQueue::OnHide(&shown);
    EXPECT_TRUE(shown.hideQueue);
    EXPECT_EQ(ElementsShowQueue::HideQueueCount(), 1u);
    ElementsShowQueue::OnShow(&shown, nullptr);
    EXPECT_FALSE(shown.hideQueue);
    EXPECT_EQ(ElementsShowQueue::HideQueueCount(), 0u);
    // The step proves that the cancelled hide is really gone and that the show did not run a
    // second time on an object already showing.
    ElementsShowQueue::FixedUpdate();
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(shown.showing);

    // A hide for an object waiting to show drops its entry; it is not showing, so nothing else.
    RecordingElement& waiting = Make("b", 3);
    ElementsShowQueue::OnShow(&waiting, nullptr);
    EXPECT_EQ(ElementsShowQueue::ShowQueueCount(3), 1u);
    ElementsShowQueue::OnHide(&waiting);
    EXPECT_FALSE(waiting.showQueue);
    EXPECT_EQ(ElementsShowQueue::ShowQueueCount(3), 0u);
    ElementsShowQueue::FixedUpdate();
    EXPECT_TRUE(Take().empty());

    // Asking twice queues once.
    ElementsShowQueue::OnShow(&waiting, nullptr);
    ElementsShowQueue::OnShow(&waiting, nullptr);
    EXPECT_EQ(ElementsShowQueue::ShowQueueCount(3), 1u);
}

TEST_F(ElementsShowQueueTest, HidesAtOnceOrQueued) {
    struct Case {
        const char* name;
        int priority;
        bool registry;
        bool immediatelyArg;
        bool immediatelyAll;
        bool queued;
    };
    // A hide waits only when the element is registered, its priority is not 0, and neither the
    // argument nor the global switch asks for it at once. Each row after the first breaks exactly
    // one of these conditions.
    const Case cases[] = {
        {"registered, priority 2", 2, true, false, false, true},
        {"priority 0", 0, true, false, false, false},
        {"not a registered element", 2, false, false, false, false},
        {"asked for at once", 2, true, true, false, false},
        {"every hide at once", 2, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetQueue();
        // The last row leaves this static switch on, which is why the queue is reset once more
        // after the loop.
        ElementsShowQueue::IsImmediatelyHide = c.immediatelyAll;
        RecordingElement& e = Make(c.name, c.priority);
        e.registry = c.registry;
        e.showing = true;
        ElementsShowQueue::OnHide(&e, c.immediatelyArg);
        EXPECT_EQ(e.hideQueue, c.queued);
        // The hide must be logged exactly once in each row: before the step when it is immediate,
        // in the step when it was queued. Checking both sides catches a hide that runs twice.
        EXPECT_EQ(Take().size(), c.queued ? 0u : 1u);
        ElementsShowQueue::FixedUpdate();
        EXPECT_EQ(Take().size(), c.queued ? 1u : 0u);
        EXPECT_FALSE(e.showing);
    }
    // Priority 0 shows at once; a hidden object asked to hide does nothing.
    ResetQueue();
    RecordingElement& now = Make("now", 0);
    ElementsShowQueue::OnShow(&now, nullptr);
    EXPECT_EQ(Take(), (std::vector<std::string>{"show now"}));
    RecordingElement& hidden = Make("hidden", 2);
    ElementsShowQueue::OnHide(&hidden);
    EXPECT_EQ(ElementsShowQueue::HideQueueCount(), 0u);
}

TEST_F(ElementsShowQueueTest, HideStepTakesFifteenAndTryOnShowFollowsTheZoom) {
    // Twenty waiting hides against a HideMax of 15 need two steps, 15 and then 5.
    for (int i = 0; i < 20; ++i) {
        RecordingElement& e = Make("h" + std::to_string(i), 2);
        e.showing = true;
        ElementsShowQueue::OnHide(&e);
    }
    ElementsShowQueue::FixedUpdate();
    EXPECT_EQ(Take().size(), 15u);
    ElementsShowQueue::FixedUpdate();
    EXPECT_EQ(Take().size(), 5u);

    // With priority 0 an accepted request shows without a step, so the log tells right away
    // whether the zoom let layer 3 through: not at zoom 4, but at zoom 3.
    RecordingElement& low = Make("low", 0);
    low.layer = 3;
    ElementsShowQueue::CurZoomType = 4;
    ElementsShowQueue::TryOnShow(&low, nullptr);
    EXPECT_TRUE(Take().empty());
    ElementsShowQueue::CurZoomType = 3;
    ElementsShowQueue::TryOnShow(&low, nullptr);
    EXPECT_EQ(Take(), (std::vector<std::string>{"show low"}));
    // A null object must be tolerated; the check is simply that the call returns.
    ElementsShowQueue::TryOnShow(nullptr, nullptr);
    EXPECT_TRUE(CullMaskTool::IsCullMask(3, 3));
    EXPECT_FALSE(CullMaskTool::IsCullMask(3, 4));
    EXPECT_EQ(CullMaskTool::zoomMasks[7], 268435456);
}

// After a scene change nothing waits: the step after Clear names no object, and the cleared
// objects can queue again.
TEST_F(ElementsShowQueueTest, ClearEmptiesEveryQueueAndFlag) {
    RecordingElement& toShow = Make("s", 2);
    RecordingElement& toHide = Make("h", 2);
    toHide.showing = true;
    ElementsShowQueue::OnShow(&toShow, nullptr);
    ElementsShowQueue::OnHide(&toHide);
    // The waiting flags live in the objects, so Clear has to run while these are still alive. They
    // are freed only after the flags have been checked.
    ElementsShowQueue::Clear();
    EXPECT_FALSE(toShow.showQueue);
    EXPECT_FALSE(toHide.hideQueue);
    EXPECT_EQ(ElementsShowQueue::HideQueueCount(), 0u);
    EXPECT_TRUE(ElementsShowQueue::PriorityKeys().empty());
    elements.clear();  // the scene's objects are gone
    // The elements are freed by now, so an entry left in either queue would make this step call
    // through a dangling pointer.
    ElementsShowQueue::FixedUpdate();
    EXPECT_TRUE(Take().empty());

    RecordingElement& again = Make("again", 2);
    ElementsShowQueue::OnShow(&again, nullptr);
    ElementsShowQueue::FixedUpdate();
    EXPECT_EQ(Take(), (std::vector<std::string>{"show again"}));
}

// A receiver that throws is logged; the rest of the step goes on.
class ThrowingElement : public RecordingElement {
public:
    using RecordingElement::RecordingElement;
    // Throws before any field or log line changes, so the log holds nothing from this element.
    bool OnShow(engine::Transform*) override { throw std::runtime_error("broken model"); }
};

TEST_F(ElementsShowQueueTest, AThrowingShowIsLoggedAndTheStepGoesOn) {
    ThrowingElement broken("broken", &log, {}, 2);
    RecordingElement& fine = Make("fine", 2);
    // The throwing object is queued first at the same priority, so the good one is shown only if
    // the step carries on after the exception.
    ElementsShowQueue::OnShow(&broken, nullptr);
    ElementsShowQueue::OnShow(&fine, nullptr);
    ElementsShowQueue::FixedUpdate();
    EXPECT_EQ(Take(), (std::vector<std::string>{"show fine"}));
}

}  // namespace
}  // namespace Game::SceneCull::testing
