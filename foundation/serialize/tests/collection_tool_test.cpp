// CollectionTool over untyped and typed lists and dictionaries.

#include <gtest/gtest.h>

#include <algorithm>

#include "foundation/base/debug.h"
#include "foundation/serialize/collection_tool.h"
#include "foundation/serialize/tests/serialize_test_types.h"
#include "platform/base/debug_log.h"

namespace rwtest {
namespace {

using Rw::Reflection::ReflectionException;
using Rw::Reflection::Value;
using Rw::Reflection::ValueDictionary;
using Rw::Reflection::ValueList;
using Rw::Tool::CollectionTool;

// Boxes a std::string, the type the collections use for text, rather than a character pointer.
Value S(const char* text) {
    return Value::From(std::string(text));
}

// Turns the tagged debug log's tag 0 on for the test, as the replay system does.
class DebugTagZero {
public:
    // The earlier state is read before the tag is switched on, so the destructor can put it back.
    DebugTagZero() : m_was(Rw::Tool::Debug::IsTagEnable(0)) { Rw::Tool::Debug::SetTag(0, true); }
    ~DebugTagZero() {
        // A tag that was already on stays on for whatever runs next.
        if (!m_was) Rw::Tool::Debug::SetTag(0, false);
    }

private:
    bool m_was;
};

// Pins the printed form: a dictionary puts a comma after each entry, the last included, while a
// list puts commas only between items. An enumeration prints its member name, and a Row prints its
// type name.
TEST(CollectionTool, PrintRendersNestedCollections) {
    ValueDictionary dict;
    dict.insert_or_assign(Value::From(1), S("a"));
    dict.insert_or_assign(Value::From(2), Value::From(ValueList{Value::From(3), Value::From(4)}));
    tsl::ordered_map<std::string, std::int32_t> typed{{"x", 1}};
    struct {
        Value value;
        const char* text;
    } cases[] = {
        {Value(), "Null"},
        {Value::From(dict), "{1:a,2:[3,4],}"},
        {Value::From(ValueList{}), "[]"},
        {Value::From(ValueDictionary{}), "{}"},
        {Value::From(ValueList{Value::From(1), S("x"), Value(), Value::From(true)}), "[1,x,Null,True]"},
        {Value::From(std::vector<std::int32_t>{1, 2}), "[1,2]"},
        {Value::From(typed), "{x:1,}"},
        {Value::From(1.5f), "1.5"},
        {Value::From(Color::Green), "Green"},
        {Value::From(Row{}), "RwTest.Row"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CollectionTool::Print(c.value), c.text);
    // A typed vector can also be passed without boxing it first.
    EXPECT_EQ(CollectionTool::Print(std::vector<std::string>{"a", "b"}), "[a,b]");
}

TEST(CollectionTool, AddAndRemove) {
    Value list = Value::From(ValueList{Value::From(1)});
    // Adding an item the list already holds changes nothing, so the second 1 does not appear in
    // "[1,2]".
    CollectionTool::Add(list, Value::From(1));
    CollectionTool::Add(list, Value::From(2));
    EXPECT_EQ(CollectionTool::Print(list), "[1,2]");
    Value none;
    // Adding to a null collection does nothing and does not create one.
    CollectionTool::Add(none, Value::From(1));
    EXPECT_TRUE(none.IsNull());

    Value dict = Value::From(ValueDictionary{});
    CollectionTool::Add(dict, S("k"), Value::From(1));
    // For a dictionary a repeated key replaces the value and keeps its position, hence k:2 still
    // stands before j:3.
    CollectionTool::Add(dict, S("k"), Value::From(2));
    CollectionTool::Add(dict, S("j"), Value::From(3));
    EXPECT_EQ(CollectionTool::Print(dict), "{k:2,j:3,}");
    CollectionTool::Remove(dict, S("k"));
    // An absent key and a null collection are both accepted silently.
    CollectionTool::Remove(dict, S("absent"));
    CollectionTool::Remove(none, S("j"));
    EXPECT_EQ(CollectionTool::Print(dict), "{j:3,}");
}

TEST(CollectionTool, GetValueToleratesMissesAndConvertsTexts) {
    // One element per case: a stored vector, a text with enough parts, a text with too few, a
    // number as text, an unrelated type and a null.
    Value list = Value::From(ValueList{Value::From(engine::Vector3{1, 2, 3}), S("4,5,6"), S("1,2"), S("7"),
                                       Value::From(Row{1, "r"}), Value()});
    using V3 = engine::Vector3;
    EXPECT_TRUE(CollectionTool::GetValue<V3>(list, 0).Equals({1, 2, 3}));
    EXPECT_TRUE(CollectionTool::GetValue<V3>(list, 1).Equals({4, 5, 6}));
    EXPECT_TRUE(CollectionTool::GetValue<V3>(list, 2).Equals(V3::Zero()));  // too few parts: the zero vector
    EXPECT_EQ(CollectionTool::GetValue<std::int32_t>(list, 3), 7);
    EXPECT_EQ(CollectionTool::GetValue<std::int32_t>(list, 4), 0);  // another kind of value: the default
    EXPECT_EQ(CollectionTool::GetValue<std::int32_t>(list, 5), 0);
    // The list has six elements, so -1 and 6 are the nearest indexes outside it; both give the
    // default instead of throwing.
    EXPECT_EQ(CollectionTool::GetValue<std::int32_t>(list, -1), 0);
    EXPECT_EQ(CollectionTool::GetValue<std::int32_t>(list, 6), 0);
    EXPECT_EQ(CollectionTool::GetValue<std::int32_t>(Value(), 0), 0);
    // A text for a type without a converter is a cast error.
    EXPECT_THROW(CollectionTool::GetValue<Row>(list, 1), ReflectionException);
    // A typed list directly.
    std::vector<std::int32_t> ints{9, 8};
    EXPECT_EQ(CollectionTool::GetValue<std::int32_t>(ints, 1), 8);

    Value dict = Value::From(ValueDictionary{});
    CollectionTool::Add(dict, S("q"), Value::From(engine::Quaternion{0, 0, 0, 1}));
    EXPECT_TRUE(CollectionTool::GetValue<engine::Quaternion>(dict, S("q")).Equals({0, 0, 0, 1}));
    // A missing key and a null key both give a default-constructed quaternion.
    EXPECT_TRUE(CollectionTool::GetValue<engine::Quaternion>(dict, S("none")).Equals({}));
    EXPECT_TRUE(CollectionTool::GetValue<engine::Quaternion>(dict, Value()).Equals({}));
}

// The first visit removes key 2, yet key 2 is still visited, with a null value. The visit
// therefore walks the keys it started with and looks each value up only on reaching it.
TEST(CollectionTool, DictionaryVisitSeesRemovalsAsNull) {
    Value dict = Value::From(ValueDictionary{});
    for (int i = 1; i <= 3; ++i)
        CollectionTool::Add(dict, Value::From(i), Value::From(i * 10));
    std::vector<std::string> seen;
    CollectionTool::ForAsc(dict, [&](const Value& key, const Value& value) {
        seen.push_back(CollectionTool::Print(key) + "=" + CollectionTool::Print(value));
        if (key == Value::From(1)) CollectionTool::Remove(dict, Value::From(2));
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"1=10", "2=Null", "3=30"}));
}

TEST(CollectionTool, DictionaryVisitLogsAndStopsOnError) {
    // Tag 0 must be on before the visit so that the error is written, and the capture must already
    // exist to record it.
    DebugTagZero tag;
    engine::LogCapture capture;
    Value dict = Value::From(ValueDictionary{});
    for (int i = 1; i <= 3; ++i)
        CollectionTool::Add(dict, Value::From(i), Value::From(i));
    int visits = 0;
    EXPECT_NO_THROW(CollectionTool::ForAsc(dict, [&](const Value&, const Value&) {
        // Throws on the second of three entries. A final count of 2 shows that the third entry was
        // not visited, while the exception stayed inside ForAsc.
        if (++visits == 2) throw std::runtime_error("boom");
    }));
    EXPECT_EQ(visits, 2);
    // The message carries the dictionary's size and the exception's text, and it must be logged
    // exactly once.
    EXPECT_EQ(capture.CountContaining(engine::LogLevel::Error, "ForDesc Error ,count=3,Exception=boom"), 1u);
}

TEST(CollectionTool, ListVisitsInBothDirections) {
    Value list = Value::From(ValueList{Value::From(1), Value::From(2), Value::From(3)});
    std::vector<int> up, down;
    // Each number packs index and value as i * 100 + v, so a wrong pairing shows up: index 1 with
    // value 2 gives 102.
    CollectionTool::ForAsc<std::int32_t>(list, [&](int i, std::int32_t v) {
        up.push_back(i * 100 + v);
        if (i == 0) CollectionTool::Add(list, Value::From(4));  // seen: the count is read each step
    });
    EXPECT_EQ(up, (std::vector<int>{1, 102, 203, 304}));
    // Starts at the last index, which is now 3 because the upward visit added a fourth item.
    CollectionTool::ForDesc<std::int32_t>(list, [&](int i, std::int32_t v) { down.push_back(i * 100 + v); });
    EXPECT_EQ(down, (std::vector<int>{304, 203, 102, 1}));
    // A null list is an empty visit; the callback fails the test if it is ever called.
    CollectionTool::ForAsc<std::int32_t>(Value(), [&](int, std::int32_t) { FAIL(); });
    // The visit does not parse texts the way GetValue does, so "two" is a cast error. Unlike the
    // dictionary visit, the list visit lets the exception reach the caller.
    Value mixed = Value::From(ValueList{Value::From(1), S("two")});
    EXPECT_THROW(CollectionTool::ForAsc<std::int32_t>(mixed, [](int, std::int32_t) {}), ReflectionException);
}

}  // namespace
}  // namespace rwtest
