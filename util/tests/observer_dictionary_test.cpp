/*
 * Checks a dictionary of float attributes that reports each write to one optional callback. Set
 * stores the value and passes on the key, the new value, -1 as the maximum, and a status of 1 for
 * up, 2 for down or 0 for unchanged. Watch records those calls so they can be compared in order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "util/observer_dictionary.h"

namespace {

struct Write {
    int key;
    float cur;
    float max;
    int status;
    // NaN never equals itself, so a write holding one cannot be compared whole, and only its
    // status is checked.
    bool operator==(const Write&) const = default;
};

struct Watch {
    std::vector<Write> writes;
    void On(int key, float cur, float max, int status) { writes.push_back({key, cur, max, status}); }
};

AttrEnum Attr(int v) {
    return static_cast<AttrEnum>(v);
}

TEST(ObserverDictionaryTest, EveryWriteIsReportedWithItsDirection) {
    ObserverDictionary dict;
    Watch watch;
    // The callback holds the address of the watch, which must outlive the writes.
    dict.NotifyDictionaryValueChange = ValueChange(&watch, &Watch::On);
    dict.Set(Attr(1), 5.0f);                                     // absent counts as 0: up
    dict.Set(Attr(2), -5.0f);                                    // down
    dict.Set(Attr(1), 5.0f);                                     // same value: still reported
    dict.Set(Attr(1), std::numeric_limits<float>::quiet_NaN());  // not comparable
    dict.Set(Attr(3), 0.0f);
    ASSERT_EQ(watch.writes.size(), 5u);
    EXPECT_EQ(watch.writes[0], (Write{1, 5.0f, -1.0f, 1}));
    EXPECT_EQ(watch.writes[1], (Write{2, -5.0f, -1.0f, 2}));
    EXPECT_EQ(watch.writes[2], (Write{1, 5.0f, -1.0f, 0}));
    // NaN is neither equal to 5 nor greater, so it ends up as 2, the same status as a fall.
    EXPECT_EQ(watch.writes[3].status, 2);
    EXPECT_EQ(watch.writes[4], (Write{3, 0.0f, -1.0f, 0}));
}

TEST(ObserverDictionaryTest, ReadsAndWritesWithoutAListener) {
    ObserverDictionary dict;
    dict.Set(Attr(7), 1.5f);
    dict.Set(Attr(3), 2.5f);
    EXPECT_EQ(dict[Attr(7)], 1.5f);
    EXPECT_THROW(dict.Get(Attr(9)), std::out_of_range);
    float v = 0;
    // A missing key gives false here, while Get throws for it.
    EXPECT_FALSE(dict.TryGetValue(Attr(9), v));
    EXPECT_TRUE(dict.TryGetValue(Attr(3), v));
    EXPECT_EQ(v, 2.5f);
    std::vector<int> order;
    for (const auto& [key, value] : dict)
        order.push_back(static_cast<int>(key));
    EXPECT_EQ(order, (std::vector<int>{7, 3}));  // insertion order
}

}  // namespace
