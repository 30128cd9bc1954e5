// The priority queue: greatest first, ties never swapped, growth from the smallest capacity, the
// empty queue's error, refused capacities, and the loader's weight order.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "worldmap/elements/scenetree/priority_queue.h"
#include "worldmap/elements/scenetree/scene_object.h"
#include "worldmap/elements/scenetree/scene_object_load_controller.h"
#include "worldmap/elements/scenetree/scene_tree_exception.h"

namespace WorldMapFrameWork {
namespace {

using Entry = std::pair<int, std::string>;  // weight, name

// Returns 1 when x is the heavier, which puts it nearer the top. The name is left out of the
// comparison, so entries of equal weight tie and the name shows which of them moved.
int ByWeight(const Entry& x, const Entry& y) {
    if (y.first < x.first) return 1;
    return x.first == y.first ? 0 : -1;
}

// Empties the queue, so a test can call it once for each filling.
std::vector<std::string> Drain(PriorityQueue<Entry>& queue) {
    std::vector<std::string> names;
    while (queue.Count() > 0)
        names.push_back(queue.Pop().second);
    return names;
}

TEST(PriorityQueueTest, PopsTheGreatestFirst) {
    // A fixed seed gives the same values on every run. The modulo avoids the standard
    // distributions, whose results may differ between library implementations.
    std::mt19937 draw(7);
    std::vector<int> values(300);
    for (int& v : values)
        v = static_cast<int>(draw() % 1000);
    PriorityQueue<int> queue(1);  // grows by doubling from a single slot
    for (int v : values)
        queue.Push(v);
    EXPECT_EQ(queue.Count(), 300);
    // Sorting through reverse iterators leaves the values in descending order, the order in which
    // they must be popped.
    std::sort(values.rbegin(), values.rend());
    for (int expected : values) {
        // Top must leave the element in place, or the Pop after it would return the next one.
        EXPECT_EQ(queue.Top(), expected);
        EXPECT_EQ(queue.Pop(), expected);
    }
    EXPECT_EQ(queue.Count(), 0);
}

TEST(PriorityQueueTest, EqualElementsNeverChangePlaces) {
    PriorityQueue<Entry> two(ByWeight);
    two.Push({1, "a"});
    two.Push({1, "b"});
    EXPECT_EQ(Drain(two), (std::vector<std::string>{"a", "b"}));

    // Five entries go into a capacity of four, so the queue also grows while it holds ties.
    PriorityQueue<Entry> mixed(4, ByWeight);
    for (const Entry& e : {Entry{2, "a"}, Entry{5, "b"}, Entry{2, "c"}, Entry{5, "d"}, Entry{9, "e"}})
        mixed.Push(e);
    // Only the weights are compared here: among equal weights the order depends on the heap's
    // layout.
    std::vector<int> weights;
    while (mixed.Count() > 0)
        weights.push_back(mixed.Pop().first);
    EXPECT_EQ(weights, (std::vector<int>{9, 5, 5, 2, 2}));

    // Three equal ones: a ties with the moved last element and stays, so the layout (0: a,
    // 1: b, 2: c) pops a, then c (moved to the top, tied with b), then b. Ties are kept where they
    // stand, not sorted by push order.
    PriorityQueue<Entry> three(ByWeight);
    for (const char* name : {"a", "b", "c"})
        three.Push({1, name});
    EXPECT_EQ(Drain(three), (std::vector<std::string>{"a", "c", "b"}));
}

TEST(PriorityQueueTest, AnEmptyQueueHasNoTop) {
    PriorityQueue<int> queue;
    // Both calls go through the same check, so Top and Pop must fail with the same type and text.
    for (const std::function<void()>& call : {std::function<void()>([&] { (void)queue.Top(); }),
                                              std::function<void()>([&] { (void)queue.Pop(); })}) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const SceneTreeException& e) {
            EXPECT_STREQ(e.what(), "优先队列为空");
        }
    }
    // The failed calls must leave the queue usable, with its count still at zero.
    queue.Push(3);
    EXPECT_EQ(queue.Pop(), 3);
    EXPECT_THROW((void)queue.Pop(), SceneTreeException);
}

TEST(PriorityQueueTest, CapacitiesBelowOneAreRefused) {
    for (int32_t capacity : {0, -1, std::numeric_limits<int32_t>::min()}) {
        try {
            PriorityQueue<int> queue(capacity);
            ADD_FAILURE() << "capacity " << capacity << " accepted";
        } catch (const SceneTreeException& e) {
            // The message has to name the refused capacity, for example "capacity -1".
            EXPECT_NE(std::string(e.what()).find("capacity " + std::to_string(capacity)), std::string::npos)
                << e.what();
        }
    }
    // The overload that takes a comparer refuses a capacity of zero too, here with a null
    // comparer.
    EXPECT_THROW(PriorityQueue<int>(0, nullptr), SceneTreeException);
}

TEST(PriorityQueueTest, APoppedElementIsNoLongerHeld) {
    auto shared = std::make_shared<int>(1);
    PriorityQueue<std::shared_ptr<int>> queue(
        [](const std::shared_ptr<int>& x, const std::shared_ptr<int>& y) {
            // Compares the numbers pointed at, not the pointers, so the shared element (1) is
            // popped before the other (0).
            return *y < *x ? 1 : (*x == *y ? 0 : -1);
        });
    queue.Push(shared);
    queue.Push(std::make_shared<int>(0));
    (void)queue.Pop();
    (void)queue.Pop();
    // The test's own pointer is the only one left. A copy kept in a vacated slot of the queue
    // would make the count 2 and keep the object alive.
    EXPECT_EQ(shared.use_count(), 1);
}

TEST(PriorityQueueTest, TheLoadersComparerPutsTheHeaviestOnTopAndSurvivesNaN) {
    using Ptr = std::shared_ptr<SceneObject>;
    // The wrapper needs no target here, as the comparer is tested on weights alone.
    auto wrap = [](float weight) {
        auto w = std::make_shared<SceneObject>(nullptr);
        w->SetWeight(weight);
        return w;
    };
    const SceneObjectLoadController::SceneObjectWeightComparer comparer;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(comparer.Compare(wrap(2), wrap(1)), 1);
    EXPECT_EQ(comparer.Compare(wrap(1), wrap(1)), 0);
    EXPECT_EQ(comparer.Compare(wrap(1), wrap(2)), -1);
    // A comparison with NaN is neither greater nor equal, so the result is -1 whichever side it is
    // on.
    EXPECT_EQ(comparer.Compare(wrap(nan), wrap(1)), -1);
    EXPECT_EQ(comparer.Compare(wrap(1), wrap(nan)), -1);
    const Ptr self = wrap(nan);
    // Even an object compared with itself is not a tie when its weight is NaN.
    EXPECT_EQ(comparer.Compare(self, self), -1);

    // The lambda refers to the comparer above, which is declared first and so outlives the queue.
    PriorityQueue<Ptr> queue([&](const Ptr& x, const Ptr& y) { return comparer.Compare(x, y); });
    for (float w : {3.0f, nan, 1.0f, nan, 7.0f, 2.0f})
        queue.Push(wrap(w));
    int popped = 0;
    while (queue.Count() > 0) {
        (void)queue.Pop();  // a NaN weight orders oddly but never stops the queue
        ++popped;
    }
    // Only the number of pops is checked, since NaN weights give no usable order to expect.
    EXPECT_EQ(popped, 6);
}

}  // namespace
}  // namespace WorldMapFrameWork
