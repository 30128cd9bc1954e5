/*
 * Checks that SoltAdd keeps a sorted vector sorted as it inserts, and that MaxMin reports both
 * extremes or throws when there are no elements.
 */
#include "foundation/base/list_extend.h"

#include <gtest/gtest.h>

#include "foundation/base/array_utility.h"

namespace {

// Compares by key alone, so items can be equal to the search while the tag still shows which one
// went where.
struct Keyed {
    int key;
    char tag;
    bool operator<(const Keyed& o) const { return key < o.key; }
};

std::string Tags(const std::vector<Keyed>& list) {
    std::string out;
    for (const Keyed& k : list)
        out += k.tag;
    return out;
}

TEST(ListExtend, SoltAddInsertsWhereTheBinarySearchLands) {
    std::vector<int> list{1, 3};
    EXPECT_TRUE(VexaLib::List_Extend::SoltAdd(list, 2));
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
    VexaLib::List_Extend::SoltAdd(list, 0);
    VexaLib::List_Extend::SoltAdd(list, 9);
    EXPECT_EQ(list, (std::vector<int>{0, 1, 2, 3, 9}));

    // Equal keys: before the element the search meets (the middle one here), not the first.
    std::vector<Keyed> keyed{{1, 'a'}, {2, 'b'}, {2, 'c'}, {2, 'd'}, {3, 'e'}};
    // The first probe is index (4 - 0) / 2 = 2, item c with an equal key, so x goes in at 2.
    VexaLib::List_Extend::SoltAdd(keyed, Keyed{2, 'x'});
    EXPECT_EQ(Tags(keyed), "abxcde");
    std::vector<Keyed> empty;
    // With no elements hi starts at -1, the loop is skipped and the item lands at index 0.
    VexaLib::List_Extend::SoltAdd(empty, Keyed{5, 'q'});
    EXPECT_EQ(Tags(empty), "q");
}

TEST(ArrayUtility, MaxMinOfOneOrManyAndNone) {
    float min = 0, max = 0;
    Rw::Tool::ArrayUtility::MaxMin(std::vector<float>{4.5f}, min, max);
    EXPECT_EQ(min, 4.5f);
    EXPECT_EQ(max, 4.5f);
    Rw::Tool::ArrayUtility::MaxMin(std::vector<float>{3, -1, 7, 2}, min, max);
    EXPECT_EQ(min, -1.0f);
    EXPECT_EQ(max, 7.0f);
    try {
        Rw::Tool::ArrayUtility::MaxMin({}, min, max);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "NoElements");
    }
}

}  // namespace
