// Sorted list, array list, two-level dictionary, get-or-create cache and the config value records.

#include <algorithm>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "util/better_list.h"
#include "util/dictionary_extend.h"
#include "util/multi_key_dictionary.h"
#include "util/pair.h"
#include "util/sort_list.h"

namespace {

// A value with a tag that the comparisons ignore, to see where equal values end up.
struct Tagged {
    // Both members have defaults, so {5} gives the value 5 with a blank tag, which the tests
    // without tags use.
    int value = 0;
    char tag = ' ';
    // Equality does include the tag. Two items that the ordering treats as equal still differ
    // here, which makes a wrong order among them visible.
    friend bool operator==(const Tagged&, const Tagged&) = default;
};

// Three-way result from two comparisons: 5 against 9 gives 0 - 1 = -1. Unlike a subtraction of the
// values it cannot overflow.
int32_t CompareValues(const Tagged& a, const Tagged& b) {
    return (a.value > b.value) - (a.value < b.value);
}

// Reads through Count and the indexer alone, so it works for a list of any item type that converts
// to Tagged.
template <typename List>
std::vector<Tagged> ReadSortList(const List& list) {
    std::vector<Tagged> out;
    for (int i = 0; i < list.Count(); ++i)
        out.push_back(list[i]);
    return out;
}

// A null comparison turns the sorting off, so Add appends.
TEST(SortList, WithoutComparisonKeepsAddOrder) {
    SortList<Tagged> list(nullptr);
    for (int v : {5, 1, 9})
        list.Add({v});
    EXPECT_EQ(ReadSortList(list), (std::vector<Tagged>{{5}, {1}, {9}}));
}

TEST(SortList, EqualValuesGoAfterTheirEquals) {
    SortList<Tagged> list(CompareValues);
    list.Add({5, 'a'});
    list.Add({1, 'b'});
    list.Add({9, 'c'});
    // The list is 1b, 5a, 9c at this point. The new 5 must go behind 5a and before 9c.
    list.Add({5, 'd'});
    EXPECT_EQ(ReadSortList(list), (std::vector<Tagged>{{1, 'b'}, {5, 'a'}, {5, 'd'}, {9, 'c'}}));
    // The two ends of the insertion: below the smallest item and, on the next line, above the
    // largest.
    list.Add({0, 'e'});
    list.Add({10, 'f'});
    EXPECT_EQ(list[0], (Tagged{0, 'e'}));
    EXPECT_EQ(list[list.Count() - 1], (Tagged{10, 'f'}));
}

// The binary insertion must agree with a stable sort for every length and pattern of equal keys.
TEST(SortList, AgreesWithAStableSort) {
    for (int length = 1; length <= 40; ++length) {
        SortList<Tagged> list(CompareValues);
        std::vector<Tagged> added;
        for (int i = 0; i < length; ++i) {
            // As 37 leaves 2 when divided by 7, length 1 starts with 1 and longer lists step by 2
            // modulo 7, such as 1, 3, 5, 0. Seven different keys mean that repeats begin with the
            // eighth item. The tag records the position at which an item was added.
            const Tagged t{(i * 37 + length) % 7, static_cast<char>('A' + i)};
            list.Add(t);
            added.push_back(t);
        }
        std::stable_sort(added.begin(), added.end(),
                         [](const Tagged& a, const Tagged& b) { return a.value < b.value; });
        // Stops at the first failing length, which is also the shortest example of the failure.
        ASSERT_EQ(ReadSortList(list), added) << "length " << length;
    }
}

TEST(SortList, IndexingAndRemoval) {
    SortList<int> list([](const int& a, const int& b) { return (a > b) - (a < b); });
    for (int v : {3, 1, 2})
        list.Add(v);
    EXPECT_EQ(list[3], 0);  // at Count: default
    EXPECT_THROW(list[-1], std::out_of_range);
    EXPECT_THROW(list.RemoveAt(3), std::out_of_range);
    // Turns 1, 2, 3 into 100, 2, 3. Remove and Contains below must still find their values, so
    // they cannot rely on the list being in order.
    list.Set(0, 100);  // no re-sort
    EXPECT_EQ(list[0], 100);
    EXPECT_TRUE(list.Remove(2));
    EXPECT_FALSE(list.Remove(2));
    EXPECT_TRUE(list.Contains(100));
    // Takes the 100 off the front and leaves the 3 alone.
    list.RemoveAt(0);
    EXPECT_EQ(list.Count(), 1);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

// ---------------------------------------------------------------------------------------------

std::vector<int> Items(const BetterList<int>& list) {
    std::vector<int> out;
    // Goes through the list's own iteration, so these checks cover the iterators as well as the
    // items.
    for (int v : list)
        out.push_back(v);
    return out;
}

// Adds one at a time, so a short non-empty list ends up with 32 slots. The capacity checks in
// later tests build on that.
BetterList<int> ListOf(std::initializer_list<int> values) {
    BetterList<int> list;
    for (int v : values)
        list.Add(v);
    return list;
}

TEST(BetterList, GrowsToThirtyTwoThenDoubles) {
    BetterList<int> list;
    // Nothing is allocated before the first Add.
    EXPECT_EQ(list.Capacity(), 0);
    list.Add(0);
    EXPECT_EQ(list.Capacity(), 32);
    for (int i = 1; i < 32; ++i)
        list.Add(i);
    EXPECT_EQ(list.Capacity(), 32);
    // The thirty-third item no longer fits, and the storage doubles from 32 to 64.
    list.Add(32);
    EXPECT_EQ(list.Capacity(), 64);
    EXPECT_EQ(list.Size(), 33);
    EXPECT_EQ(list[32], 32);

    BetterList<int> small(4);
    for (int i = 0; i < 5; ++i)
        small.Add(i);
    EXPECT_EQ(small.Capacity(), 32);  // doubling, but at least 32
}

TEST(BetterList, InsertShiftsInsideAndAppendsOutside) {
    BetterList<int> list = ListOf({1, 2, 3});
    // An index outside the items appends. The steps give 1 2 3 4, then 1 2 3 4 5, then 0 1 2 3 4
    // 5, and at last the 9 goes in at index 2.
    list.Insert(-1, 4);
    list.Insert(list.Size(), 5);
    list.Insert(0, 0);
    list.Insert(2, 9);
    EXPECT_EQ(Items(list), (std::vector<int>{0, 1, 9, 2, 3, 4, 5}));

    BetterList<int> full(2);
    full.Add(1);
    full.Add(2);
    full.Insert(0, 0);  // full storage grows first
    EXPECT_EQ(Items(full), (std::vector<int>{0, 1, 2}));
}

TEST(BetterList, RemovePopAndSearch) {
    BetterList<int> list = ListOf({1, 2, 3, 2});
    EXPECT_FALSE(list.Remove(7));
    EXPECT_EQ(Items(list), (std::vector<int>{1, 2, 3, 2}));
    // Only the first match goes; the 2 at the end stays and is found at index 2 below.
    EXPECT_TRUE(list.Remove(2));
    EXPECT_EQ(Items(list), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(list.IndexOf(2), 2);
    list.RemoveAt(5);  // outside: nothing
    list.RemoveAt(-1);
    EXPECT_EQ(list.Size(), 3);
    EXPECT_EQ(list.Pop(), 2);
    EXPECT_EQ(list.Pop(), 3);
    EXPECT_EQ(list.Pop(), 1);
    EXPECT_EQ(list.Pop(), 0);  // empty: default
    EXPECT_EQ(list.Size(), 0);

    // No storage has been allocated here, so the searches, Pop and the iteration must cope with
    // none at all.
    BetterList<int> none;
    EXPECT_EQ(none.IndexOf(1), -1);
    EXPECT_FALSE(none.Contains(0));
    EXPECT_EQ(none.Pop(), 0);
    EXPECT_TRUE(Items(none).empty());
}

TEST(BetterList, IndexOutsideTheItemsThrows) {
    BetterList<int> list = ListOf({1, 2, 3});  // 32 slots, 3 items
    // The limit is the number of items, not of slots: 3 and 31 lie inside the storage and must
    // still throw.
    for (int bad : {-1, 3, 31, 32, 1000})
        EXPECT_THROW(list[bad], std::out_of_range) << bad;
    list[1] = 20;
    EXPECT_EQ(list[1], 20);
    // A const list uses the const indexer, which has to check the range as well.
    const BetterList<int> empty;
    EXPECT_THROW(empty[0], std::out_of_range);
}

TEST(BetterList, ToArrayTrimsAndHandsOutTheStorageItself) {
    // Eight reserved slots without an item are trimmed to no storage at all.
    BetterList<int> empty(8);
    EXPECT_TRUE(empty.ToArray().empty());
    EXPECT_EQ(empty.Capacity(), 0);

    BetterList<int> list = ListOf({1, 2, 3});
    ASSERT_EQ(list.Capacity(), 32);
    auto array = list.ToArray();
    EXPECT_EQ(array.size(), 3u);
    // Capacity now equals the size, so the next Add has to reallocate and the view held in array
    // would no longer refer to the list's storage.
    EXPECT_EQ(list.Capacity(), 3);
    array[0] = 10;  // not a copy
    EXPECT_EQ(list[0], 10);
}

TEST(BetterList, AddRangeOfItselfDoublesIt) {
    BetterList<int> list = ListOf({1, 2});
    // The source grows while it is read. The count has to be fixed beforehand, or the loop would
    // chase its own end.
    list.AddRange(list);
    EXPECT_EQ(Items(list), (std::vector<int>{1, 2, 1, 2}));
    // Its own trimmed storage: the first Add reallocates under the view.
    list.AddRange(list.ToArray());
    EXPECT_EQ(Items(list), (std::vector<int>{1, 2, 1, 2, 1, 2, 1, 2}));

    // Empty sources add nothing and the last call adds one item, so 8 becomes 9.
    list.AddRange(BetterList<int>());
    list.AddRange(std::vector<int>{});
    list.AddRange(std::vector<int>{7});
    EXPECT_EQ(list.Size(), 9);
}

TEST(BetterList, ClearKeepsStorageReleaseDropsIt) {
    BetterList<int> list = ListOf({1, 2});
    list.Clear();
    EXPECT_EQ(list.Size(), 0);
    EXPECT_EQ(list.Capacity(), 32);
    // Goes to index 0 again: the old values may not show up behind it.
    list.Add(5);
    EXPECT_EQ(Items(list), (std::vector<int>{5}));
    list.Release();
    EXPECT_EQ(list.Size(), 0);
    EXPECT_EQ(list.Capacity(), 0);
}

TEST(BetterList, SortIsStable) {
    for (int length = 0; length <= 12; ++length) {
        BetterList<Tagged> list;
        std::vector<Tagged> expected;
        for (int i = 0; i < length; ++i) {
            // Gives the keys 3, 0, 1, 2 and then 3 again, so equal keys first appear at length 5.
            // Length 0 covers sorting a list without storage.
            const Tagged t{(i * 5 + 3) % 4, static_cast<char>('a' + i)};
            list.Add(t);
            expected.push_back(t);
        }
        list.Sort(CompareValues);
        std::stable_sort(expected.begin(), expected.end(),
                         [](const Tagged& a, const Tagged& b) { return a.value < b.value; });
        std::vector<Tagged> sorted;
        for (const Tagged& t : list)
            sorted.push_back(t);
        ASSERT_EQ(sorted, expected) << "length " << length;
    }
}

TEST(BetterList, EnumerationReadsTheSizeAtEveryStep) {
    BetterList<int> list = ListOf({1, 2, 3});
    std::vector<int> seen;
    for (int v : list) {
        seen.push_back(v);
        // The 1 adds 11 and the 2 adds 12. Neither 3, 11 nor 12 adds more, so the loop ends after
        // five items.
        if (v < 3) list.Add(v + 10);  // visited too, growth or not
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 11, 12}));
}

// ---------------------------------------------------------------------------------------------

TEST(MultiKeyDictionary, ContainsKeyCreatesNothingTheIndexerCreatesTheInner) {
    MultiKeyDictionary<int, std::string, float> dict;
    EXPECT_FALSE(dict.ContainsKey(1, "a"));
    EXPECT_EQ(dict.size(), 0u);
    // Merely reading through the indexer stores an empty inner dictionary under 1, which the size
    // on the next line shows.
    EXPECT_TRUE(dict[1].empty());
    EXPECT_EQ(dict.size(), 1u);
    dict[1]["a"] = 2.5f;
    EXPECT_TRUE(dict.ContainsKey(1, "a"));
    // The outer key exists by now, so this covers an absent inner key and the first check an
    // absent outer one.
    EXPECT_FALSE(dict.ContainsKey(1, "b"));
}

struct TechRow {
    int id;
    std::string cell;
};

// Records what it was initialised from and how often, so a repeated InitTable on a cached entry
// would show.
struct ParsedTech : IInitTable<TechRow> {
    std::string parsedFrom;
    int initCalls = 0;
    void InitTable(const TechRow& tb) override {
        parsedFrom = tb.cell;
        ++initCalls;
    }
};

template <typename Map>
class DictionaryExtendMaps : public ::testing::Test {};
using Maps = ::testing::Types<std::unordered_map<int, ParsedTech>, std::map<int, ParsedTech>,
                              tsl::ordered_map<int, ParsedTech>>;
// The same test runs once for each of the three map types, since GetOrAdd has to work with their
// different interfaces.
TYPED_TEST_SUITE(DictionaryExtendMaps, Maps);

TYPED_TEST(DictionaryExtendMaps, GetOrAddInitialisesOnceFromTheFirstRow) {
    TypeParam cache;
    ParsedTech& first = Dictionary_Extend::GetOrAdd(cache, 7, TechRow{7, "first"});
    // The key is present already, so this row is ignored and the stored entry comes back. Equal
    // addresses show that both references lead into the map and not to copies.
    ParsedTech& second = Dictionary_Extend::GetOrAdd(cache, 7, TechRow{7, "second"});
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.parsedFrom, "first");
    EXPECT_EQ(second.initCalls, 1);
    EXPECT_EQ(cache.size(), 1u);
}

// Does not derive from IInitTable: having a matching InitTable is enough for GetOrAdd.
struct FailingInit {
    void InitTable(const TechRow&) { throw std::runtime_error("bad row"); }
};

TEST(DictionaryExtend, FailedInitStoresNothing) {
    std::unordered_map<int, FailingInit> cache;
    EXPECT_THROW(Dictionary_Extend::GetOrAdd(cache, 1, TechRow{1, ""}), std::runtime_error);
    // An entry left behind would be returned by the next call for this key as if it had been
    // initialised.
    EXPECT_TRUE(cache.empty());
}

// ---------------------------------------------------------------------------------------------

TEST(Pair, ParseReadsKeyAndValue) {
    struct Case {
        const char* text;
        Pair expected;
    };
    // Covers empty text, which gives two zeros, signs, spaces around a number, an ignored third
    // part and both ends of the 32-bit range.
    for (const Case& c :
         {Case{"3_7", {3, 7}}, Case{"", {0, 0}}, Case{"-5_+6", {-5, 6}}, Case{"1_2_3", {1, 2}},
          Case{" 4_ 8 ", {4, 8}}, Case{"-2147483648_2147483647", {INT32_MIN, INT32_MAX}}})
        EXPECT_EQ(Pair::Parse(c.text), c.expected) << c.text;
}

TEST(Pair, ParseRejectsBadText) {
    // A part that is not there at all counts as out of range, just like a number one step past the
    // 32-bit limits.
    for (const char* text : {"3", "2147483648_0", "0_-2147483649"})
        EXPECT_THROW(Pair::Parse(text), std::out_of_range) << text;
    // Here the parts exist but are not whole decimal numbers. "3_" has an empty second part and so
    // fails differently from "3", which has none.
    for (const char* text : {"a_1", "3_", "_3", "1.5_2", "3__7", "0x1_2", "1 2_3"})
        EXPECT_THROW(Pair::Parse(text), std::invalid_argument) << text;
}

TEST(KeyAndValue, Parse) {
    EXPECT_EQ(KeyAndValue::Parse("2&1001&50"), (KeyAndValue{2, 1001, 50}));
    // The first number may go up to 255, the others may be negative, and a fourth part is ignored.
    EXPECT_EQ(KeyAndValue::Parse("255&-1&0&9"), (KeyAndValue{255, -1, 0}));
    // Caught by hand because the message is checked too. Unlike Pair::Parse, empty text is an
    // error here.
    try {
        KeyAndValue::Parse("");
        FAIL() << "empty text must throw";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("data"), std::string::npos);
    }
    // 256 and -1 fall just outside the 0 to 255 of the first number; the last text lacks its third
    // part.
    for (const char* text : {"256&1&1", "-1&1&1", "2&1001"})
        EXPECT_THROW(KeyAndValue::Parse(text), std::out_of_range) << text;
    EXPECT_THROW(KeyAndValue::Parse("x&1&1"), std::invalid_argument);
}

}  // namespace
