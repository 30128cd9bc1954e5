/*
 * Pins down how CustomStack and ListRegistryBase treat order, bounds, null and changes made in
 * mid-pass. The stack tests start from three strings pushed in the order a, b, c; where they
 * compare handles, a match means the same object, not just equal text. ForEach ranges go through a
 * helper that gathers what the callback receives. The registry test needs no fixture and works on
 * plain int pointers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/pools/custom_stack.h"
#include "assets/pools/list_registry_base.h"

namespace {

using GameMap::Core::CustomStack;
using GameMap::Core::ListRegistryBase;

using Cell = std::shared_ptr<std::string>;

class CustomStackTest : public ::testing::Test {
protected:
    CustomStackTest() {
        stack.Push(a);
        stack.Push(b);
        stack.Push(c);
    }
    // Expands zero, one or two bounds ahead of the callback, so the argument count picks the
    // ForEach form.
    std::vector<Cell> Visit(auto&&... range) {
        std::vector<Cell> seen;
        stack.ForEach(range..., [&](Cell x) { seen.push_back(x); });
        return seen;
    }

    Cell a = std::make_shared<std::string>("a");
    Cell b = std::make_shared<std::string>("b");
    Cell c = std::make_shared<std::string>("c");
    CustomStack<Cell> stack;
};

// Index 0 is the oldest element; an index below 0 or at the size reads as null instead of
// throwing.
TEST_F(CustomStackTest, ReadsFromTheBottomAndPopsFromTheTop) {
    EXPECT_EQ(stack[0], a);
    EXPECT_EQ(stack[2], c);
    EXPECT_EQ(stack[3], nullptr);
    EXPECT_EQ(stack[-1], nullptr);
    EXPECT_EQ(stack.ToArray(), (std::vector<Cell>{a, b, c}));
    EXPECT_EQ(stack.Peek(), c);
    EXPECT_EQ(stack.Pop(), c);
    EXPECT_EQ(stack.Pop(), b);
    EXPECT_EQ(stack[1], nullptr);
    EXPECT_TRUE(stack.Contains(a));
    EXPECT_FALSE(stack.Contains(b));
}

TEST_F(CustomStackTest, EmptyAndNullChangeNothing) {
    stack.Push(nullptr);
    EXPECT_EQ(stack.ToArray().size(), 3u);
    stack.Clear();
    EXPECT_FALSE(stack.IsExist());
    EXPECT_EQ(stack.Pop(), nullptr);
    // The argument is not handed back as a fallback when the stack is empty.
    EXPECT_EQ(stack.Peek(a), nullptr);
    EXPECT_TRUE(stack.ToArray().empty());
    stack.Push(b);
    EXPECT_TRUE(stack.IsExist());
    EXPECT_EQ(stack.Pop(), b);
}

TEST_F(CustomStackTest, ForEachVisitsItsRange) {
    struct Case {
        std::vector<int> range;  // none, {start} or {start, end}
        std::vector<std::string> seen;
    };
    // The end is exclusive: {1, 3} visits indexes 1 and 2. An end past the size is not clamped, so
    // {1, 4} visits nothing.
    const std::vector<Case> cases = {
        {{}, {"a", "b", "c"}}, {{1}, {"b", "c"}}, {{1, 3}, {"b", "c"}}, {{1, 4}, {}}, {{0, 0}, {}}, {{3}, {}},
    };
    for (const Case& k : cases) {
        std::vector<Cell> seen;
        if (k.range.empty()) seen = Visit();
        if (k.range.size() == 1) seen = Visit(k.range[0]);
        if (k.range.size() == 2) seen = Visit(k.range[0], k.range[1]);
        std::vector<std::string> names;
        for (const Cell& x : seen)
            names.push_back(*x);
        EXPECT_EQ(names, k.seen) << "range of " << k.range.size();
    }
    EXPECT_THROW(Visit(-1), std::out_of_range);
}

TEST_F(CustomStackTest, APopDuringForEachEndsThePassInBounds) {
    std::vector<Cell> seen;
    // Index 0 sees a and pops c, index 1 sees b and pops b; one element is left, so index 2 is not
    // reached.
    stack.ForEach([&](Cell x) {
        seen.push_back(x);
        stack.Pop();
    });
    EXPECT_EQ(seen, (std::vector<Cell>{a, b}));
    // Back to three elements. With an explicit end of 3, the pops at indexes 0 and 1 leave one
    // element, so index 2 throws.
    stack.Push(b);
    stack.Push(c);
    // The end was read before the pass: reading past what is left throws rather than over-reads.
    EXPECT_THROW(stack.ForEach(0, 3, [&](Cell) { stack.Pop(); }), std::out_of_range);
}

TEST(ListRegistryBase, KeepsDuplicatesAndRemovesTheFirst) {
    int x = 1, y = 2;
    ListRegistryBase<int*> registry;
    registry.Add(&x);
    registry.Add(&y);
    registry.Add(&x);
    registry.Add(nullptr);
    EXPECT_EQ(registry.ElementDict, (std::vector<int*>{&x, &y, &x}));
    registry.ReMove(&x);
    EXPECT_EQ(registry.ElementDict, (std::vector<int*>{&y, &x}));
    // Removing a pointer that was not added leaves the list as it was.
    int z = 3;
    registry.ReMove(&z);
    std::vector<int*> seen;
    registry.ForEach([&](int* v) { seen.push_back(v); });
    EXPECT_EQ(seen, (std::vector<int*>{&y, &x}));
}

}  // namespace
