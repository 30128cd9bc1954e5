// Enumeration lookup tables over fixed per-member functions: member order, the maps between names,
// numbers and values, caching and sharing, and values with two names.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/base/argument_exception.h"
#include "foundation/base/reflection_exception.h"
#include "util/enum_reflection_extend.h"
#include "util/tests/enum_reflection_extend_types.h"

namespace {

using namespace rwtest_enum;
using Rw::Reflection::TypeOf;

// As 32-bit unsigned numbers -3 is 4294967293 and -1 is 4294967295, so both sort after Banana's
// 1000, and -3 comes before -1. Fruit registers Minus, Banana, Apple, Zero, MinusThree in that
// sequence, so neither registration order nor signed order would give these lists.
TEST(EnumReflectionExtend, MembersComeInAscendingOrderOfTheirUnsignedValue) {
    const auto* fruit = &TypeOf<Fruit>();
    EXPECT_EQ(Ext::ToEnum<Fruit>(fruit), (std::vector<Fruit>{Fruit::Zero, Fruit::Apple, Fruit::Banana,
                                                             Fruit::MinusThree, Fruit::Minus}));
    EXPECT_EQ(Ext::ToValue(fruit), (std::vector<std::int32_t>{0, 1, 1000, -3, -1}));
    // Keys walks the map itself, so this also pins the iteration order: a map sorted by name would
    // begin with "Apple".
    EXPECT_EQ(Keys(Ext::NameToValue(fruit)),
              (std::vector<std::string>{"Zero", "Apple", "Banana", "MinusThree", "Minus"}));
    EXPECT_EQ(Keys(Ext::ValueToName(fruit)), (std::vector<std::int32_t>{0, 1, 1000, -3, -1}));
}

TEST(EnumReflectionExtend, MapsBetweenNamesNumbersAndValues) {
    const auto* fruit = &TypeOf<Fruit>();
    EXPECT_EQ(Ext::NameToValue(fruit).at("MinusThree"), -3);
    EXPECT_EQ(Ext::NameToValue<std::int32_t>(fruit).at("Banana"), 1000);
    EXPECT_EQ(Ext::NameToEnum<Fruit>(fruit).at("Apple"), Fruit::Apple);
    EXPECT_EQ(Ext::ValueToName(fruit).at(-1), "Minus");
    EXPECT_EQ(Ext::ValueToName<std::int32_t>(fruit).at(1), "Apple");
    EXPECT_EQ(Ext::ValueToEnum<Fruit>(fruit).at(1000), Fruit::Banana);
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's own arguments.
    EXPECT_EQ((Ext::ValueToEnum<std::int32_t, Fruit>(fruit).at(-3)), Fruit::MinusThree);
    EXPECT_EQ(Ext::EnumToName<Fruit>(fruit).at(Fruit::Zero), "Zero");
    EXPECT_EQ(Ext::EnumToValue<Fruit>(fruit).at(Fruit::Minus), -1);
    // Naming Fruit twice makes the enumeration its own value type, so Apple maps to Apple and not
    // to the number 1.
    EXPECT_EQ((Ext::EnumToValue<Fruit, Fruit>(fruit).at(Fruit::Apple)), Fruit::Apple);
    EXPECT_EQ(Ext::ToValue<Fruit>(fruit).size(), 5u);
}

TEST(EnumReflectionExtend, ValueTextsArePlainDecimalWithoutLeadingZeroOrPlus) {
    const auto& map = Ext::ValueCharToEnum<Fruit>(&TypeOf<Fruit>());
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"0", "1", "1000", "-3", "-1"}));
    EXPECT_EQ(map.at("-3"), Fruit::MinusThree);
    // Keys are matched as text and not parsed: "+1" and "01" are both 1 as numbers, yet neither
    // equals the stored key "1".
    for (const char* text : {"+1", "01", "-0", " 1", "1.0", ""})
        EXPECT_EQ(map.count(text), 0u) << text;
}

// Comparing addresses tells a shared table from an equal copy. The entry added to the ValueToName
// table of Nothing stays there for the rest of the process, so no other test may expect that table
// to be empty.
TEST(EnumReflectionExtend, ATableIsBuiltOnceAndSharedByEveryCaller) {
    const auto* fruit = &TypeOf<Fruit>();
    EXPECT_EQ(&Ext::ToEnum<Fruit>(fruit), &Ext::ToEnum<Fruit>(fruit));
    EXPECT_EQ(&Ext::NameToValue(fruit), &Ext::NameToValue(fruit));
    // ToValue forwards to ToValue<int>: one list.
    EXPECT_EQ(&Ext::ToValue(fruit), &Ext::ToValue<std::int32_t>(fruit));
    // Equal contents through different operations still make two tables.
    EXPECT_NE(&Ext::NameToValue(fruit), &Ext::NameToValue<std::int32_t>(fruit));
    EXPECT_EQ(Ext::NameToValue(fruit), Ext::NameToValue<std::int32_t>(fruit));
    // The same operation on two enumerations.
    EXPECT_NE(&Ext::NameToValue(fruit), &Ext::NameToValue(&TypeOf<Bits>()));
    // What a caller changes, later callers see.
    Ext::ValueToName(&TypeOf<Nothing>()).emplace(5, "added");
    EXPECT_EQ(Ext::ValueToName(&TypeOf<Nothing>()).at(5), "added");
}

TEST(EnumReflectionExtend, AnEmptyEnumerationGivesEmptyTablesThatAreCachedToo) {
    const auto* nothing = &TypeOf<Nothing>();
    EXPECT_TRUE(Ext::ToEnum<Nothing>(nothing).empty());
    EXPECT_TRUE(Ext::NameToValue(nothing).empty());
    // An empty table counts as built: the second call returns the same object, so emptiness cannot
    // stand for "not cached yet".
    EXPECT_EQ(&Ext::ToEnum<Nothing>(nothing), &Ext::ToEnum<Nothing>(nothing));
}

// One and Uno are both 1, and both visits carry the name "One". So even NameToValue fails,
// although the two names differ: its second insert repeats the key "One". A list has no keys and
// holds the entry twice.
TEST(EnumReflectionExtend, TwoNamesForOneValueBreakKeyedMapsButNotLists) {
    const auto* alias = &TypeOf<Alias>();
    // Every visit of the value is named by its first member.
    EXPECT_EQ(Ext::ToEnum<Alias>(alias), (std::vector<Alias>{Alias::One, Alias::One, Alias::Two}));
    EXPECT_EQ(Ext::ToValue(alias), (std::vector<std::int32_t>{1, 1, 2}));
    const auto& labels = Ext::ToAttribute<Label>(alias);
    // A wrong size has to end the test here, because the lines below index up to element 2.
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(TextOf(labels[0]), "one");
    EXPECT_EQ(TextOf(labels[1]), "one");
    EXPECT_EQ(labels[2], nullptr);

    // Each call is paired with its operation's name so that a failure message tells which one did
    // not throw.
    const std::vector<std::pair<const char*, std::function<void()>>> keyed = {
        {"NameToValue", [&] { Ext::NameToValue(alias); }},
        {"ValueToName", [&] { Ext::ValueToName(alias); }},
        {"NameToEnum", [&] { Ext::NameToEnum<Alias>(alias); }},
        {"EnumToName", [&] { Ext::EnumToName<Alias>(alias); }},
        {"ValueCharToEnum", [&] { Ext::ValueCharToEnum<Alias>(alias); }},
    };
    for (const auto& [name, call] : keyed) {
        // A failed table is not kept: asking again fails again instead of handing out half a table.
        EXPECT_THROW(call(), Rw::ArgumentException) << name;
        EXPECT_THROW(call(), Rw::ArgumentException) << name;
    }
}

}  // namespace
