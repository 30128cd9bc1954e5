// Change-tolerant collections: callbacks that add and remove while the collection walks them.

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "util/iter_dictionary.h"
#include "util/iter_list.h"

namespace {

using Visits = std::vector<std::pair<int, std::string>>;

// Keys 1 to 3 are committed before each test, so inside a walk adding 3 is a replacement while
// adding 4 is a new entry.
class IterDictionaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        dict.Add(1, "one");
        dict.Add(2, "two");
        dict.Add(3, "three");
    }

    // Walks the dictionary, recording each visit and then running `during` for it.
    template <typename F>
    Visits Walk(F&& during) {
        Visits visits;
        dict.Foreach([&](int key, const std::string& value) {
            // Recorded before the callback runs and stored as a copy, so a visit keeps the value
            // it was given even if the callback then replaces or removes that entry.
            visits.emplace_back(key, value);
            during(key);
        });
        return visits;
    }
    // A walk that changes nothing; it also serves to show that the dictionary can be walked again
    // after a failed one.
    Visits Walk() {
        return Walk([](int) {});
    }

    IterDictionary<int, std::string> dict;
};

TEST_F(IterDictionaryTest, VisitsInInsertionOrderAndKeepsItAfterRemovals) {
    IterDictionary<int, int> d;
    for (int key : {5, 1, 9, 3})
        d.Add(key, key * 10);
    // From 5, 1, 9, 3 this leaves 5, 9, 3. Adding 5 again updates its value to 55 but does not
    // move it to the end.
    d.Remove(1);
    d.Add(5, 55);  // replacing keeps the place
    std::vector<int> keys;
    d.Foreach([&](int key, int) { keys.push_back(key); });
    EXPECT_EQ(keys, (std::vector<int>{5, 9, 3}));
    EXPECT_EQ(d[5], 55);
}

TEST(IterDictionary, EmptyForeachCallsNothing) {
    IterDictionary<int, int> d;
    int calls = 0;
    d.Foreach([&](int, int) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(d.Count(), 0);
}

TEST_F(IterDictionaryTest, AddsDuringTheWalkWaitUntilItEnds) {
    const Visits visits = Walk([&](int key) {
        if (key == 1) {
            // Of two pending adds for one key the last wins. Key 3 has not been visited yet, but
            // its visit still reports "three", because the replacement waits as well.
            dict.Add(4, "first");
            dict.Add(4, "second");
            dict.Add(3, "replaced");
        }
        if (key == 2) {
            std::string seen;
            EXPECT_FALSE(dict.TryGetValue(4, seen));  // pending adds are not seen yet
        }
    });
    EXPECT_EQ(visits, (Visits{{1, "one"}, {2, "two"}, {3, "three"}}));
    EXPECT_EQ(dict[4], "second");
    EXPECT_EQ(dict[3], "replaced");
    EXPECT_EQ(dict.Count(), 4);
}

TEST_F(IterDictionaryTest, RemoveOfALaterKeySkipsItButLeavesItReadableUntilTheEnd) {
    std::string during;
    const Visits visits = Walk([&](int key) {
        if (key == 1) {
            // A pending removal only hides the key from the rest of the walk. The entry stays
            // stored, so lookups and Count() still include it until the walk ends.
            dict.Remove(3);
            EXPECT_TRUE(dict.TryGetValue(3, during));
            EXPECT_EQ(dict.Count(), 3);
        }
    });
    EXPECT_EQ(visits, (Visits{{1, "one"}, {2, "two"}}));
    EXPECT_EQ(during, "three");
    std::string after;
    EXPECT_FALSE(dict.TryGetValue(3, after));
    EXPECT_EQ(after, "");
    EXPECT_EQ(dict.Count(), 2);
}

TEST_F(IterDictionaryTest, ClearThenAddDuringTheWalkLeavesItEmpty) {
    const Visits visits = Walk([&](int key) {
        if (key == 1) {
            // Clearing stops further visits, and it also swallows the add that follows: both wait
            // for the end of the walk, where the clear wins over the add.
            dict.Clear();
            dict.Add(7, "seven");
        }
    });
    EXPECT_EQ(visits, (Visits{{1, "one"}}));
    EXPECT_EQ(dict.Count(), 0);
    std::string value;
    EXPECT_FALSE(dict.TryGetValue(7, value));
    dict.Add(7, "seven");  // resting again: applies at once
    EXPECT_EQ(dict.Count(), 1);
}

// The latest lookup answers what the dictionary will hold once the walk ends.
TEST_F(IterDictionaryTest, TheLatestLookupSeesPendingChanges) {
    // Each change runs inside a walk; `key` is then looked up, and `found` and `value` are the
    // answers expected both at that moment and after the walk.
    struct Case {
        const char* what;
        std::function<void()> change;
        int key;
        bool found;
        std::string value;
    };
    const std::vector<Case> cases{
        {"a pending add", [&] { dict.Add(4, "four"); }, 4, true, "four"},
        {"a pending replacement", [&] { dict.Add(3, "new"); }, 3, true, "new"},
        {"a pending removal", [&] { dict.Remove(3); }, 3, false, ""},
        {"added, then removed",
         [&] {
             dict.Add(4, "four");
             dict.Remove(4);
         },
         4, false, ""},
        {"removed, then added",
         [&] {
             dict.Remove(2);
             // Adding does not cancel a pending removal. Removals are applied after adds whatever
             // order they were asked in, so the latest lookup must already answer "not found".
             dict.Add(2, "again");
         },
         2, false, ""},
        {"a clear, then an add",
         [&] {
             dict.Clear();
             dict.Add(5, "five");
         },
         5, false, ""},
        {"a clear", [&] { dict.Clear(); }, 1, false, ""},
        {"no change", [] {}, 2, true, "two"},
    };
    for (const Case& c : cases) {
        // The previous case left its changes behind. The dictionary is at rest here, so the clear
        // and the adds take effect at once and each case starts from the same three entries.
        dict.Clear();
        dict.Add(1, "one");
        dict.Add(2, "two");
        dict.Add(3, "three");
        // A value that no case expects: a failed lookup must overwrite it with the default, an
        // empty string.
        std::string during = "unset";
        bool foundDuring = false;
        Walk([&](int key) {
            // The change is made once, on the first visit, so the lookup runs while the change is
            // still pending.
            if (key != 1) return;
            c.change();
            foundDuring = dict.TryGetLatest(c.key, during);
        });
        EXPECT_EQ(foundDuring, c.found) << c.what;
        EXPECT_EQ(during, c.value) << c.what;
        std::string after;
        // The same expectation as during the walk; this is what shows that the early answer was a
        // true forecast.
        EXPECT_EQ(dict.TryGetLatest(c.key, after), c.found) << c.what << " (after the walk)";
        EXPECT_EQ(after, c.value) << c.what << " (after the walk)";
    }
}

TEST_F(IterDictionaryTest, AddsApplyBeforeRemovals) {
    // At the end of the walk 10, 11 and the new 2 are added first, then all three keys are
    // removed, which leaves 1 and 3.
    Walk([&](int key) {
        if (key != 1) return;
        dict.Add(10, "added then removed");
        dict.Remove(10);
        dict.Remove(11);
        dict.Add(11, "removed then added");
        dict.Remove(2);
        dict.Add(2, "committed, removed, added again");
    });
    EXPECT_EQ(dict.Count(), 2);
    std::string value;
    EXPECT_FALSE(dict.TryGetValue(10, value));
    EXPECT_FALSE(dict.TryGetValue(11, value));
    EXPECT_FALSE(dict.TryGetValue(2, value));
}

TEST_F(IterDictionaryTest, FunctionFormStopsAtFirstTrueAndStillApplies) {
    int calls = 0;
    // A callback that returns bool can stop the walk. Stopping early must still apply the add and
    // the removal requested so far.
    dict.Foreach([&](int, const std::string&) {
        ++calls;
        dict.Add(8, "eight");
        dict.Remove(2);
        return true;
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(dict[8], "eight");
    EXPECT_EQ(dict[2], "");
}

TEST_F(IterDictionaryTest, MissingKeyReadsAsDefault) {
    // Reading a missing key must not create an entry, unlike operator[] of std::map, so the count
    // stays at 3.
    EXPECT_EQ(dict[42], "");
    EXPECT_EQ(dict.Count(), 3);
    IterDictionary<int64_t, std::shared_ptr<int>> pointers;
    EXPECT_EQ(pointers[7], nullptr);
}

// A throwing callback ends the walk: what it asked for before throwing is applied, and the
// dictionary is resting again (changes apply at once, the next walk sees everything).
TEST_F(IterDictionaryTest, ThrowingCallbackLeavesTheDictionaryResting) {
    EXPECT_THROW(Walk([&](int key) {
                     if (key == 2) {
                         dict.Remove(1);
                         dict.Add(5, "five");
                         throw std::runtime_error("callback failed");
                     }
                 }),
                 std::runtime_error);
    // Key 1 had already been visited and 5 was new; both requests took effect although the
    // exception went on to the caller.
    EXPECT_EQ(dict[1], "");
    EXPECT_EQ(dict[5], "five");

    dict.Add(6, "six");
    EXPECT_EQ(dict[6], "six");
    dict.Remove(2);
    // After the failed walk 2, 3 and 5 remain; adding 6 and removing 2 leaves 3, 5 and 6.
    EXPECT_EQ(dict.Count(), 3);
    EXPECT_EQ(Walk(), (Visits{{3, "three"}, {5, "five"}, {6, "six"}}));
}

TEST_F(IterDictionaryTest, MisuseDuringTheWalkIsRefusedAndLeavesItResting) {
    // A nested walk would end the outer walk's deferral early.
    EXPECT_THROW(Walk([&](int) { dict.Foreach([](int, const std::string&) {}); }), std::logic_error);
    // Coms() bypasses the deferral: changing the entry set under the walk is caught.
    EXPECT_THROW(Walk([&](int key) {
                     if (key == 1) dict.Coms().erase(2);
                 }),
                 std::logic_error);
    // The direct erase is reported by the exception but not undone, so key 2 stays gone. Being
    // able to walk here also shows that neither failure left the dictionary marked as walking.
    EXPECT_EQ(Walk(), (Visits{{1, "one"}, {3, "three"}}));
}

// The system keys these by int32, int64 and object identity; deferral works the same for each.
template <typename Key>
Key MakeKey(int i);
template <>
int32_t MakeKey<int32_t>(int i) {
    return i;
}
template <>
int64_t MakeKey<int64_t>(int i) {
    // Lies above the 32-bit range, so these are keys that an int32 could not hold.
    return (int64_t{1} << 40) + i;
}
struct MapEffect {};
// Only the addresses matter, as distinct keys that stay put. The test below uses indices up to 3 +
// 4 = 7, so eight elements are enough.
MapEffect effects[8];
template <>
const MapEffect* MakeKey<const MapEffect*>(int i) {
    return &effects[i];
}

template <typename Key>
class IterDictionaryKeys : public ::testing::Test {};
using KeyTypes = ::testing::Types<int32_t, int64_t, const MapEffect*>;
TYPED_TEST_SUITE(IterDictionaryKeys, KeyTypes);

// Visiting 0 removes 0 and 2 and adds 4; visiting 1 adds 5. Key 2 is skipped, so its callback
// never adds 6, and visiting 3 adds 7. The added entries wait for the next walk, which finds 4, 5
// and 7.
TYPED_TEST(IterDictionaryKeys, SelfRemovingAndAddingEntries) {
    IterDictionary<TypeParam, int> d;
    for (int i = 0; i < 4; ++i)
        d.Add(MakeKey<TypeParam>(i), i);
    std::vector<int> visited;
    d.Foreach([&](TypeParam key, int value) {
        visited.push_back(value);
        d.Remove(key);                                    // removes itself
        if (value == 0) d.Remove(MakeKey<TypeParam>(2));  // and a later one
        d.Add(MakeKey<TypeParam>(value + 4), value + 4);
    });
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 3}));
    std::vector<int> remaining;
    d.Foreach([&](TypeParam, int value) { remaining.push_back(value); });
    EXPECT_EQ(remaining, (std::vector<int>{4, 5, 7}));
}

// ---------------------------------------------------------------------------------------------

class IterListTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int v : {10, 20, 30, 40, 50})
            list.Add(v);
    }
    std::vector<int> Walk() {
        std::vector<int> visits;
        list.Foreach([&](int v) { visits.push_back(v); });
        return visits;
    }
    // Reads by index rather than with Foreach, so the contents can be checked independently of the
    // loop under test.
    std::vector<int> Contents() const {
        std::vector<int> out;
        for (int i = 0; i < list.Count(); ++i)
            out.push_back(list[i]);
        return out;
    }
    IterList<int> list;
};

// The list holds each value once; a second add neither duplicates the value nor moves it.
TEST_F(IterListTest, AddOfAPresentValueChangesNothing) {
    list.Add(30);
    EXPECT_EQ(Contents(), (std::vector<int>{10, 20, 30, 40, 50}));
}

// One way of removing elements in mid-loop: all of `removed` goes in the single callback for
// `visitedWhenRemoving`. Only elements not yet reached may drop out of the expected visits. For
// instance, removing 20 and 50 while at 20 still visits 30 and 40.
struct RemovalCase {
    const char* name;
    int visitedWhenRemoving;
    std::vector<int> removed;
    std::vector<int> expectedVisits;
};

class IterListRemoval : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(IterListRemoval, NoElementIsSkippedOrVisitedTwice) {
    const RemovalCase& c = GetParam();
    IterList<int> list;
    for (int v : {10, 20, 30, 40, 50})
        list.Add(v);
    std::vector<int> visits;
    list.Foreach([&](int v) {
        visits.push_back(v);
        if (v == c.visitedWhenRemoving)
            for (int r : c.removed)
                list.Remove(r);
    });
    EXPECT_EQ(visits, c.expectedVisits);
}

// The case names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores, hence "current_and_later".
INSTANTIATE_TEST_SUITE_P(
    IterList, IterListRemoval,
    ::testing::Values(RemovalCase{"current", 30, {30}, {10, 20, 30, 40, 50}},
                      RemovalCase{"earlier", 30, {10}, {10, 20, 30, 40, 50}},
                      RemovalCase{"later", 20, {40}, {10, 20, 30, 50}},
                      RemovalCase{"current_and_later", 20, {20, 50}, {10, 20, 30, 40}},
                      RemovalCase{"all_earlier_and_current", 30, {10, 20, 30}, {10, 20, 30, 40, 50}},
                      RemovalCase{"first_element_itself", 10, {10}, {10, 20, 30, 40, 50}},
                      RemovalCase{"last_element_itself", 50, {50}, {10, 20, 30, 40, 50}},
                      RemovalCase{"absent", 10, {99}, {10, 20, 30, 40, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

// The hardest case for the loop's position: a plain index loop over a shrinking array would step
// over the element that moves into the gap and visit only 10, 30 and 50.
TEST_F(IterListTest, EveryElementRemovingItselfEmptiesTheList) {
    std::vector<int> visits;
    list.Foreach([&](int v) {
        visits.push_back(v);
        list.Remove(v);
    });
    EXPECT_EQ(visits, (std::vector<int>{10, 20, 30, 40, 50}));
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(IterListTest, ElementsAddedDuringALoopWaitForTheNext) {
    std::vector<int> visits;
    list.Foreach([&](int v) {
        visits.push_back(v);
        // Each visit appends one value. If the loop followed the growing list it would go on to
        // the new values, so it must stop at the elements present when it began.
        list.Add(v + 1);
    });
    EXPECT_EQ(visits, (std::vector<int>{10, 20, 30, 40, 50}));
    EXPECT_EQ(Walk(), (std::vector<int>{10, 20, 30, 40, 50, 11, 21, 31, 41, 51}));
}

// Removing an element that was added during the same loop must not shorten the loop.
TEST_F(IterListTest, RemovingAnElementAddedDuringTheLoopSkipsNothing) {
    std::vector<int> visits;
    list.Foreach([&](int v) {
        visits.push_back(v);
        if (v == 20) {
            list.Add(99);
            list.Remove(99);
        }
    });
    EXPECT_EQ(visits, (std::vector<int>{10, 20, 30, 40, 50}));
}

TEST_F(IterListTest, RemoveAtAndClearInsideALoopKeepItsPosition) {
    std::vector<int> visits;
    list.Foreach([&](int v) {
        visits.push_back(v);
        // Taking out index 0 while at 30 shifts the rest down by one; the loop must still go on
        // with 40.
        if (v == 30) list.RemoveAt(0);  // an earlier one, by index
    });
    EXPECT_EQ(visits, (std::vector<int>{10, 20, 30, 40, 50}));

    visits.clear();
    // The first loop removed 10, so this one starts at 20.
    list.Foreach([&](int v) {
        visits.push_back(v);
        if (v == 30) {
            list.Clear();
            // Here the order of the calls counts: the 7 added after the clear is not visited by
            // this loop but stays in the list, whereas in IterDictionary an add after a clear is
            // lost.
            list.Add(7);
        }
    });
    EXPECT_EQ(visits, (std::vector<int>{20, 30}));
    EXPECT_EQ(Contents(), (std::vector<int>{7}));
}

TEST_F(IterListTest, FunctionFormStopsAtFirstTrue) {
    std::vector<int> visits;
    list.Foreach([&](int v) {
        visits.push_back(v);
        return v == 30;
    });
    EXPECT_EQ(visits, (std::vector<int>{10, 20, 30}));
}

TEST_F(IterListTest, ThrowingCallbackThenLoopingAgainWorks) {
    EXPECT_THROW(list.Foreach([&](int v) {
        if (v == 30) {
            // The removal made before the throw stays in effect, and the walk below would be
            // refused as nested if the list still counted as looping.
            list.Remove(v);
            throw std::runtime_error("callback failed");
        }
    }),
                 std::runtime_error);
    EXPECT_EQ(Walk(), (std::vector<int>{10, 20, 40, 50}));
}

TEST_F(IterListTest, NestedLoopIsRefused) {
    EXPECT_THROW(list.Foreach([&](int) { list.Foreach([](int) {}); }), std::logic_error);
    // The refused inner loop must leave the five elements in place and the list ready for another
    // walk.
    EXPECT_EQ(Walk().size(), 5u);
}

TEST_F(IterListTest, IndexerBeyondCountReadsDefaultOthersAreChecked) {
    // Valid indices are 0 to 4. Reading past the end is tolerated and gives a default value, while
    // a negative index, or writing or removing past the end, throws.
    EXPECT_EQ(list[5], 0);
    EXPECT_EQ(list[100], 0);
    EXPECT_EQ(list[4], 50);
    EXPECT_THROW(list[-1], std::out_of_range);
    EXPECT_THROW(list.Set(5, 1), std::out_of_range);
    EXPECT_THROW(list.RemoveAt(5), std::out_of_range);
    list.Set(0, 11);
    EXPECT_EQ(list[0], 11);
    EXPECT_TRUE(list.Contains(11));
    EXPECT_FALSE(list.Contains(10));
}

// The callback's element stays valid when the callback removes it from the list.
TEST(IterList, CallbackElementOutlivesItsRemoval) {
    IterList<std::shared_ptr<int>> list;
    list.Add(std::make_shared<int>(1));
    list.Add(std::make_shared<int>(2));
    std::vector<int> seen;
    list.Foreach([&](const std::shared_ptr<int>& item) {
        // The list holds the only owner of each integer. Unless the loop keeps its own copy of the
        // element, this removal would free the integer before the next line reads it through
        // `item`.
        list.Remove(item);
        seen.push_back(*item);
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(list.Count(), 0);
}

}  // namespace
