/*
 * Checks the JSON form of the wrappers around a list and a dictionary. A wrapper with one type
 * argument stores its list under "target"; one with two splits the dictionary into parallel "keys"
 * and "values" lists before writing and joins them again after reading. Absent members, lists of
 * unequal length, numbers out of range and repeated keys are covered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/base/argument_exception.h"
#include "foundation/serialize/serialization.h"
#include "foundation/serialize/tests/json_int32_cases.h"

namespace {

TEST(Serialization, ListWrapperCarriesTarget) {
    Serialization<std::string> names({"亚瑟", "b"});
    EXPECT_EQ(nlohmann::json(names).dump(), R"({"target":["亚瑟","b"]})");
    const auto back = nlohmann::json::parse(R"({"target":["x"]})").get<Serialization<std::string>>();
    EXPECT_EQ(back.target, std::vector<std::string>{"x"});
    // The float 0.1f must print as 0.1, not with the extra digits it would show after widening to
    // double.
    Serialization<float> values({0.1f, 2.5f});
    EXPECT_EQ(nlohmann::json(values).dump(), R"({"target":[0.1,2.5]})");
    EXPECT_TRUE(nlohmann::json::parse("{}").get<Serialization<int>>().target.empty());
}

// Numbers that do not fit an int32 element fail with the JSON library's error, never a cast.
TEST(Serialization, IntegerElementsAreCheckedForKindAndRange) {
    for (const jsontest::Int32Case& c : jsontest::kInt32Cases) {
        // The number is pasted in as text so that the JSON parser decides its kind, and the same
        // text is tried as a list element and as a dictionary value.
        const auto tree = nlohmann::json::parse(std::string(R"({"target":[)") + c.number + "]}");
        const auto dict = nlohmann::json::parse(std::string(R"({"keys":[1],"values":[)") + c.number + "]}");
        if (c.reads) {
            EXPECT_EQ(tree.get<Serialization<int>>().target, std::vector<int>{c.value}) << c.number;
            EXPECT_EQ((dict.get<Serialization<int, int>>().target.at(1)), c.value) << c.number;
        } else {
            EXPECT_THROW(tree.get<Serialization<int>>(), nlohmann::json::exception) << c.number;
            EXPECT_THROW((dict.get<Serialization<int, int>>()), nlohmann::json::exception) << c.number;
        }
    }
}

TEST(Serialization, DictionaryWrapperWritesParallelListsInOrder) {
    SerializableDictionary<int, float> attributes;
    attributes[30] = 0.1f;
    attributes[10] = 2.0f;
    attributes[20] = -1.5f;
    Serialization<int, float> wrapper(attributes);
    EXPECT_EQ(nlohmann::json(wrapper).dump(), R"({"keys":[30,10,20],"values":[0.1,2.0,-1.5]})");
    // Fills keys and values from target; called directly here so the list itself can be inspected.
    wrapper.OnBeforeSerialize();
    EXPECT_EQ(wrapper.keys, (std::vector<int>{30, 10, 20}));

    const auto back = nlohmann::json(wrapper).get<Serialization<int, float>>();
    std::vector<std::pair<int, float>> pairs(back.target.begin(), back.target.end());
    EXPECT_EQ(pairs, (std::vector<std::pair<int, float>>{{30, 0.1f}, {10, 2.0f}, {20, -1.5f}}));
}

TEST(Serialization, UnequalListsKeepTheFirstPairs) {
    const auto back =
        nlohmann::json::parse(R"({"keys":[1,2,3],"values":[true,false]})").get<Serialization<int, bool>>();
    // Three keys and two values make two pairs; key 3 has no partner and is dropped.
    ASSERT_EQ(back.target.size(), 2u);
    EXPECT_TRUE(back.target.at(1));
    EXPECT_FALSE(back.target.at(2));
    EXPECT_EQ(back.target.count(3), 0u);
}

TEST(Serialization, RepeatedKeyFailsAndKeepsTheDictionary) {
    SerializableDictionary<int, int> before;
    before[5] = 50;
    Serialization<int, int> wrapper(before);
    // Both pairs, 1 with 10 and 1 with 20, claim the same key. The join must fail before target is
    // replaced, so the old entry 5 with 50 is still there afterwards.
    wrapper.keys = {1, 1};
    wrapper.values = {10, 20};
    EXPECT_THROW(wrapper.OnAfterDeserialize(), Rw::ArgumentException);
    ASSERT_EQ(wrapper.ToDictionary().size(), 1u);
    EXPECT_EQ(wrapper.ToDictionary().at(5), 50);
    EXPECT_THROW((nlohmann::json::parse(R"({"keys":[1,1],"values":[1,2]})").get<Serialization<int, int>>()),
                 Rw::ArgumentException);
}

}  // namespace
