// JSON on worker tasks: results reach the main thread, in the order the tasks were started.
#include "util/json_mapper_extend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/base/reflection_exception.h"
#include "foundation/serialize/tests/json_int32_cases.h"
#include "platform/base/debug_log.h"
#include "platform/base/main_thread.h"
#include "platform/testing/drain_until.h"
#include "util/fight_team_data.h"
#include "util/game_utility_content.h"

namespace {

using Rw::Reflection::Value;
using Rw::Reflection::ValueDictionary;
using Rw::Reflection::ValueList;

// Draining is what lets the task complete, so a plain sleep here would never finish. Callers
// assert on the result because Result() throws on a task that is still pending.
template <class T>
bool Wait(const JsonTask<T>& task) {
    return engine::test::DrainUntil([&] { return task.IsCompleted(); });
}

// A valid document whose parse takes a while.
std::string BigArray(int n) {
    // The comma goes before each element except the first, so n = 0 still yields the valid text
    // "[]".
    std::string text = "[";
    for (int i = 0; i < n; ++i)
        text += (i ? "," : "") + std::string(R"({"k":"vvvvvvvvvvvvvvvv","n":12345.5})");
    return text + "]";
}

TEST(JsonMapperExtendTest, ResultsArriveOnTheMainThreadInStartOrder) {
    std::vector<int> order;
    std::vector<JsonTask<Value>> tasks;
    // Task 0 parses 4000 elements and task 7 still has 1200, while tasks 8 to 23 parse a single
    // number. If completion followed parse time, the small ones would overtake and the order check
    // would fail.
    for (int i = 0; i < 24; ++i) {
        // The early tasks have the most to parse, so they tend to finish last.
        tasks.push_back(
            JsonMapperExtend::AsyToObject(i < 8 ? BigArray(4000 - i * 400) : "[" + std::to_string(i) + "]"));
        EXPECT_FALSE(tasks.back().IsCompleted());  // only a main-thread drain completes a task
        // The index is captured by value because the loop variable moves on before the callback
        // runs. The order vector needs no lock, since the callbacks run on the main thread.
        tasks.back().OnCompleted([&order, i](const JsonTask<Value>& t) {
            EXPECT_TRUE(engine::MainThread::IsMainThread());
            EXPECT_TRUE(t.IsCompleted());
            order.push_back(i);
        });
    }
    ASSERT_TRUE(engine::test::DrainUntil([&] { return order.size() == tasks.size(); }));
    std::vector<int> expected(tasks.size());
    for (int i = 0; i < static_cast<int>(expected.size()); ++i)
        expected[i] = i;
    EXPECT_EQ(order, expected);
    // Task 9 was given the text "[9]", which ties each result to its own input. Whole numbers come
    // back as int64, so Get must ask for that type.
    EXPECT_EQ(tasks[9].Result().Get<ValueList>().at(0).Get<std::int64_t>(), 9);
}

TEST(JsonMapperExtendTest, AsyToObjectGivesTheGenericTreeOrTheReadersError) {
    auto tree = JsonMapperExtend::AsyToObject(R"({"name":"英雄","lv":3,"hp":2.5,"tags":[true,null]})");
    // Result() does not block for the worker. This check cannot race with a fast parse, because
    // nothing has drained the main thread yet.
    EXPECT_THROW(tree.Result(), std::logic_error);  // not completed yet
    ASSERT_TRUE(Wait(tree));
    const auto& object = tree.Result().Get<ValueDictionary>();
    EXPECT_EQ(object.at(Value::From(std::string("name"))).Get<std::string>(), "英雄");
    EXPECT_EQ(object.at(Value::From(std::string("lv"))).Get<std::int64_t>(), 3);
    EXPECT_EQ(object.at(Value::From(std::string("hp"))).Get<double>(), 2.5);
    // Iteration follows the order of the text, so the first entry is "name" and not the
    // alphabetically first "hp".
    EXPECT_EQ(object.begin()->first.Get<std::string>(), "name");  // document order

    auto bad = JsonMapperExtend::AsyToObject("{\"a\":");
    ASSERT_TRUE(Wait(bad));
    // A parse error is kept in the task and thrown again by Result(), so a caller that never asks
    // for the result has to look at IsFaulted().
    EXPECT_TRUE(bad.IsFaulted());
    EXPECT_THROW(bad.Result(), Rw::FormatException);
}

// A number beyond double is malformed text like any other (found by fuzzing: it escaped as the
// JSON library's out_of_range), in every reader that parses text.
TEST(JsonMapperExtendTest, NumbersBeyondDoubleAreMalformedText) {
    // A double ends near 1.8e308, so both 1e999 and -7e400 overflow. The last text is two adjacent
    // literals joined into one number: a long run of digits with a huge exponent.
    for (const char* text : {"[1e999]", R"({"target":[-7e400]})",
                             "1"
                             "000000000000000000000E99999"}) {
        auto tree = JsonMapperExtend::AsyToObject(text);
        // The second text is an object, which would be the wrong shape for a vector of int. It
        // still has to end in FormatException, because parsing fails before the shape is looked
        // at.
        auto typed = JsonMapperExtend::AsyToObject<std::vector<int>>(text);
        ASSERT_TRUE(Wait(tree));
        ASSERT_TRUE(Wait(typed));
        EXPECT_THROW(tree.Result(), Rw::FormatException) << text;
        EXPECT_THROW(typed.Result(), Rw::FormatException) << text;
        EXPECT_THROW(Rw::Tool::JsonToValue(text), Rw::FormatException) << text;
        EXPECT_THROW(GameUtility::ListFromJson<int>(text), Rw::FormatException) << text;
    }
}

TEST(JsonMapperExtendTest, TypedReadsGoStraightIntoTheType) {
    auto slots =
        JsonMapperExtend::AsyToObject<std::vector<FightTeamSlotData>>(R"([{"id":4,"soldierDegree":2}])");
    auto wrongShape = JsonMapperExtend::AsyToObject<std::vector<int>>(R"({"a":1})");
    auto malformed = JsonMapperExtend::AsyToObject<std::vector<int>>("[1,");
    // Waiting for the last task started is enough: tasks complete in start order, so the two
    // before it are finished as well.
    ASSERT_TRUE(Wait(malformed));
    ASSERT_EQ(slots.Result().size(), 1u);
    EXPECT_EQ(slots.Result()[0].id, 4);
    EXPECT_EQ(slots.Result()[0].soldierDegree, 2);
    // The two failures have different types. Well-formed text that does not fit the target type
    // raises the JSON library's own exception, and text that cannot be parsed raises
    // FormatException. A caller that handles both has to catch both.
    EXPECT_THROW(wrongShape.Result(), nlohmann::json::exception);
    EXPECT_THROW(malformed.Result(), Rw::FormatException);
}

// The saved team's records take only integers that fit their int32 fields.
TEST(JsonMapperExtendTest, TypedReadsCheckIntegerFields) {
    for (const jsontest::Int32Case& c : jsontest::kInt32Cases) {
        // The number is spliced in as raw text so that its exact spelling reaches the parser;
        // going through a C++ number first would lose it. teamData is itself a string that holds
        // JSON, hence the quoted "[]".
        auto save = JsonMapperExtend::AsyToObject<FightTeamSaveData>(std::string(R"({"saveTime":)") +
                                                                     c.number + R"(,"teamData":"[]"})");
        auto plain = JsonMapperExtend::AsyToObject<std::vector<int>>(std::string("[") + c.number + "]");
        ASSERT_TRUE(Wait(save));
        ASSERT_TRUE(Wait(plain));
        // The same table drives a struct field and a bare vector element, so both paths must
        // accept and refuse the same numbers. A refused number raises an exception and is never
        // cut down to fit.
        if (c.reads) {
            EXPECT_EQ(save.Result().saveTime, c.value) << c.number;
            EXPECT_EQ(plain.Result(), std::vector<int>{c.value}) << c.number;
        } else {
            EXPECT_THROW(save.Result(), nlohmann::json::exception) << c.number;
            EXPECT_THROW(plain.Result(), nlohmann::json::exception) << c.number;
        }
    }
}

TEST(JsonMapperExtendTest, AsyToDictionaryGivesNoneForEmptyOrInvalidTextAndFailsOnAnotherKind) {
    // Three outcomes are kept apart: an object gives a filled optional, empty or unparsable text
    // gives an empty optional without a fault, and valid JSON of another kind makes Result()
    // throw.
    auto ok = JsonMapperExtend::AsyToDictionary<ValueDictionary>(
        R"({"code":200,"big":1e300,"id":9007199254740993})");
    auto empty = JsonMapperExtend::AsyToDictionary<ValueDictionary>("");
    auto invalid = JsonMapperExtend::AsyToDictionary<ValueDictionary>("{oops");
    auto array = JsonMapperExtend::AsyToDictionary<ValueDictionary>("[1,2]");
    ASSERT_TRUE(Wait(array));
    ASSERT_TRUE(ok.Result().has_value());
    EXPECT_EQ(ok.Result()->at(Value::From(std::string("code"))).Get<std::int64_t>(), 200);
    // This id is 2^53 + 1, which a double cannot hold and would round to an even neighbour.
    // Reading it back unchanged shows that integers do not pass through double.
    EXPECT_EQ(ok.Result()->at(Value::From(std::string("id"))).Get<std::int64_t>(), 9007199254740993);
    EXPECT_EQ(ok.Result()->at(Value::From(std::string("big"))).Get<double>(), 1e300);
    EXPECT_EQ(empty.Result(), std::nullopt);
    EXPECT_EQ(invalid.Result(), std::nullopt);
    // EXPECT_THROW would check only the type. The kind inside the exception matters too, so it is
    // caught by hand, and ADD_FAILURE covers the case where nothing is thrown.
    try {
        array.Result();
        ADD_FAILURE() << "an array is not a dictionary";
    } catch (const Rw::Reflection::ReflectionException& e) {
        EXPECT_EQ(e.GetKind(), Rw::Reflection::ReflectionException::Kind::InvalidCast);
    }
}

TEST(JsonMapperExtendTest, AsyToJsonWritesTheValue) {
    ValueDictionary object;
    // The key "b" goes in before "a" and has to come out first, so the writer keeps insertion
    // order and does not sort. The default Value at the end of the list is written as null.
    object.emplace(Value::From(std::string("b")), Value::From(std::int32_t{2}));
    object.emplace(Value::From(std::string("a")), Value::From(ValueList{Value::From(0.5f), Value()}));
    auto text = JsonMapperExtend::AsyToJson(Value::From(std::move(object)));
    ASSERT_TRUE(Wait(text));
    EXPECT_EQ(text.Result(), R"({"b":2,"a":[0.5,null]})");
}

TEST(JsonMapperExtendTest, AThrowingContinuationIsLoggedAndTheOthersStillRun) {
    engine::LogCapture log;
    auto task = JsonMapperExtend::AsyToObject("1");
    bool second = false;
    // Both continuations are registered before the drain, so they run in the same completion. The
    // exception must be caught around each one, or the second flag would stay false.
    task.OnCompleted([](const JsonTask<Value>&) { throw std::runtime_error("listener broke"); });
    task.OnCompleted([&](const JsonTask<Value>&) { second = true; });
    ASSERT_TRUE(Wait(task));
    EXPECT_TRUE(second);
    EXPECT_TRUE(log.Contains("listener broke"));
    bool late = false;  // registered after completion: runs at once
    task.OnCompleted([&](const JsonTask<Value>&) { late = true; });
    EXPECT_TRUE(late);
}

}  // namespace
