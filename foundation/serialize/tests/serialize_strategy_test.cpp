/*
 * Checks the conversion of text and of boxed values to a requested type. Text goes through
 * SerializeStrategy::Serialize, with the type given as template argument or TypeInfo, and boxed
 * values go through the table that strategy2() returns. The tests keep four outcomes apart: a
 * converted value, a null Value, the Strategy_Null() sentinel for a type without a converter, and
 * an exception. Converters are registered through static calls and outlast the call that adds
 * them, so the order of steps matters where they are registered. The last test drives the
 * underlying Strategy template with tables of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/base/argument_exception.h"
#include "foundation/base/debug.h"
#include "foundation/base/format_exception.h"
#include "foundation/serialize/color_type.h"
#include "foundation/serialize/serialize_strategy.h"
#include "foundation/serialize/strategy.h"
#include "platform/base/debug_log.h"

namespace strategy_test {

// The values are single bits, so names can be combined: Red and Blue give 1 | 4 = 5. No member has
// the value 0, which is what empty text converts to.
enum class Hue : std::int32_t { Red = 1, Green = 2, Blue = 4 };

// The names registered here are the texts the enum conversion accepts, with case respected: "Red"
// converts but "red" is refused.
void RwReflect(Rw::Reflection::Tag<Hue>, Rw::Reflection::EnumBuilder<Hue>& e) {
    e.Name("StrategyTest.Hue", "foundation_tests");
    RW_ENUM_MEMBER(e, Red);
    RW_ENUM_MEMBER(e, Green);
    RW_ENUM_MEMBER(e, Blue);
}

// Root of the small hierarchy used for converter lookup. The test's converter stores the text's
// length in sides, which shows that it ran and on which text.
struct Shape {
    virtual ~Shape() = default;
    std::int32_t sides = 0;
    static void Reflect(Rw::Reflection::TypeBuilder<Shape>& t) {
        t.Name("StrategyTest.Shape", "foundation_tests");
        RW_FIELD(t, sides);
    }
};
// Base<Shape>() records the inheritance in the reflection data, apart from the C++ base. Square
// gets no converter of its own, so its non-empty texts can only be served through Shape's.
struct Square : Shape {
    static void Reflect(Rw::Reflection::TypeBuilder<Square>& t) {
        t.Name("StrategyTest.Square", "foundation_tests").Base<Shape>();
    }
};
// Unlike Square, this type does get its own converter, registered after Shape's, to show which of
// the two wins.
struct Circle : Shape {
    static void Reflect(Rw::Reflection::TypeBuilder<Circle>& t) {
        t.Name("StrategyTest.Circle", "foundation_tests").Base<Shape>();
    }
};
// No converter is ever registered for it.
struct Unconverted {
    std::int32_t x = 0;
    static void Reflect(Rw::Reflection::TypeBuilder<Unconverted>& t) {
        t.Name("StrategyTest.Unconverted", "foundation_tests");
        RW_FIELD(t, x);
    }
};

}  // namespace strategy_test

namespace {

using namespace strategy_test;
using Rw::Reflection::TypeOf;
using Rw::Reflection::Value;
using Rw::Reflection::ValueDictionary;
using Rw::Reflection::ValueList;
using Rw::Tool::SerializeStrategy;

// Converts each text and compares the result through the type's own reflected equality, so types
// without a C++ operator== work too. TryGet yields null when the Value holds another type, which
// catches a conversion to the wrong one. The ASSERT returns from this helper only: the remaining
// cases of that call are skipped, but the calling test goes on.
template <class T>
void ExpectConverts(const std::vector<std::pair<std::string, T>>& cases) {
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE("text \"" + text + "\"");
        const Value v = SerializeStrategy::Serialize<T>(text);
        const T* got = v.TryGet<T>();
        ASSERT_NE(got, nullptr) << "no " << TypeOf<T>().fullName;
        EXPECT_TRUE(TypeOf<T>().ops.equals(got, &expected)) << TypeOf<T>().ops.toText(got);
    }
}

TEST(SerializeStrategy, Numbers) {
    // Surrounding whitespace and a leading plus are accepted, and both ends of the range convert.
    // One step beyond either end is an overflow in MalformedTextsFail.
    ExpectConverts<std::int32_t>({{"42", 42},
                                  {"  -17 ", -17},
                                  {"+7", 7},
                                  {"\t8\r\n", 8},
                                  {"-2147483648", std::numeric_limits<std::int32_t>::min()},
                                  {"2147483647", std::numeric_limits<std::int32_t>::max()}});
    ExpectConverts<std::int64_t>({{"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
                                  {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()}});
    // Digits may be missing on one side of the point, though not on both. Too small a number
    // becomes zero without an error, as 1e-50 does, whereas too large a one such as 1e39 throws.
    ExpectConverts<float>({{"1.5", 1.5f},
                           {" -2.25 ", -2.25f},
                           {"1.5e3", 1500.0f},
                           {"2E-2", 0.02f},
                           {".5", 0.5f},
                           {"5.", 5.0f},
                           {"+3e+1", 30.0f},
                           {"0.1", 0.1f},
                           {"1e-50", 0.0f}});
    // The last number is above 2^53, where doubles are 2 apart, so text and literal must both
    // round to 12345678901234568.
    ExpectConverts<double>({{"0.1", 0.1}, {"-1e300", -1e300}, {"12345678901234567", 12345678901234567.0}});
}

TEST(SerializeStrategy, Booleans) {
    // Case and surrounding whitespace are ignored, but only these two words count: "1" and "yes"
    // are format errors.
    ExpectConverts<bool>({{"True", true}, {"false", false}, {"  TRUE\t", true}, {"fAlSe", false}});
}

TEST(SerializeStrategy, VectorsRectanglesAndColours) {
    // Comma, bar, newline and colon all separate parts and may be mixed within one text.
    ExpectConverts<engine::Vector3>({{"1,2,3", {1, 2, 3}},
                                     {"1 |2 |3", {1, 2, 3}},
                                     {"1\n2:3", {1, 2, 3}},
                                     {"1,2,3,4,x", {1, 2, 3}},  // parts beyond the third are not read
                                     {"1,2", {0, 0, 0}}});      // too few parts: the zero vector, not null
    // Empty parts are dropped and not read as zero, so "1,,2" has two parts, 1 and 2.
    ExpectConverts<engine::Vector2>({{"1,,2", {1, 2}}, {"0.5|0.25", {0.5f, 0.25f}}});
    ExpectConverts<engine::Vector4>({{"1,2,3,4", {1, 2, 3, 4}}});
    ExpectConverts<engine::Quaternion>({{"0,0,0,1", {0, 0, 0, 1}}});
    ExpectConverts<engine::Rect>({{"1:2:30:40", {1, 2, 30, 40}}});
    ExpectConverts<engine::RectOffset>({{"1,2,3,4", {1, 2, 3, 4}}});
    ExpectConverts<engine::Color>({{"0.5,0.25,1,0", {0.5f, 0.25f, 1.0f, 0.0f}}});
}

// For these types a short text gives null, where Vector3 gives its zero vector. The text ",,,"
// belongs here because dropping empty parts leaves none at all.
TEST(SerializeStrategy, TooFewPartsGiveNull) {
    const std::vector<std::pair<std::string, const Rw::Reflection::TypeInfo*>> cases = {
        {"1", &TypeOf<engine::Vector2>()},        {"1,2", &TypeOf<engine::Vector4>()},
        {"1,2,3", &TypeOf<engine::Quaternion>()}, {"1,2,3", &TypeOf<engine::Rect>()},
        {"1,2,3", &TypeOf<engine::RectOffset>()}, {"1,2,3", &TypeOf<engine::Color>()},
        {",,,", &TypeOf<engine::Vector2>()},
    };
    for (const auto& [text, type] : cases) {
        SCOPED_TRACE(text + " as " + type->fullName);
        EXPECT_TRUE(SerializeStrategy::Serialize(text, *type).IsNull());
    }
}

TEST(SerializeStrategy, EmptyTextGivesZeroForValueTypesAndNullOtherwise) {
    EXPECT_EQ(SerializeStrategy::Serialize<std::int32_t>("").Get<std::int32_t>(), 0);
    EXPECT_EQ(SerializeStrategy::Serialize<bool>("").Get<bool>(), false);
    EXPECT_EQ(SerializeStrategy::Serialize<engine::Vector2>("").Get<engine::Vector2>(),
              engine::Vector2::Zero());
    // Zero is returned although no member of Hue has that value.
    EXPECT_EQ(SerializeStrategy::Serialize<Hue>("").Get<Hue>(), Hue{0});
    // All four channels are zero, alpha included, so this is transparent and not opaque black.
    const engine::Color black = SerializeStrategy::Serialize<engine::Color>("").Get<engine::Color>();
    EXPECT_TRUE(black.Equals(engine::Color{0, 0, 0, 0}));
    EXPECT_TRUE(SerializeStrategy::Serialize<std::string>("").IsNull());
    EXPECT_TRUE(SerializeStrategy::Serialize<ValueDictionary>("").IsNull());
    EXPECT_TRUE(SerializeStrategy::Serialize<Square>("").IsNull());
    // Text requested as a string is returned untrimmed, unlike the numeric and boolean
    // conversions.
    EXPECT_EQ(SerializeStrategy::Serialize<std::string>(" a b ").Get<std::string>(), " a b ");
}

TEST(SerializeStrategy, NullableRequestsConvertAsTheirType) {
    // The result holds a plain Vector3, not an optional, so callers read it with the inner type.
    EXPECT_EQ(SerializeStrategy::Serialize<std::optional<engine::Vector3>>("1,2,3").Get<engine::Vector3>(),
              (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(SerializeStrategy::Serialize<std::optional<Hue>>("Green").Get<Hue>(), Hue::Green);
    // The nullable wrapper shows only for empty text: null here, but 0 for a plain int32.
    EXPECT_TRUE(SerializeStrategy::Serialize<std::optional<std::int32_t>>("").IsNull());
    // A shared_ptr request is resolved to the pointed-to type as well, so it ends at the same
    // sentinel as Unconverted itself.
    EXPECT_EQ(SerializeStrategy::Serialize<std::shared_ptr<Unconverted>>("x"),
              SerializeStrategy::Strategy_Null());
}

TEST(SerializeStrategy, Enumerations) {
    EXPECT_EQ(SerializeStrategy::Serialize<Hue>("2").Get<Hue>(), Hue::Green);
    EXPECT_EQ(SerializeStrategy::Serialize<Hue>("3").Get<Hue>(), Hue{3});  // no name has that value
    EXPECT_EQ(SerializeStrategy::Serialize<Hue>("-8").Get<Hue>(), Hue{-8});
    EXPECT_EQ(SerializeStrategy::Serialize<Hue>("Blue").Get<Hue>(), Hue::Blue);
    // Comma-separated names are combined bit by bit, 1 | 4 = 5, and the space after the comma is
    // ignored.
    EXPECT_EQ(SerializeStrategy::Serialize<Hue>("Red, Blue").Get<Hue>(), Hue{5});
    // These cover wrong case, an unknown name, an empty name between commas, and blank text. The
    // last differs from "", which gives zero instead of throwing.
    for (const char* bad : {"red", "Purple", "Red,,Blue", " "}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(SerializeStrategy::Serialize<Hue>(bad), Rw::ArgumentException);
    }
}

// Separates two kinds of failure: text that is not in the type's format, and a well-formed number
// outside its range. Callers see FormatException for the first and OverflowException for the
// second.
TEST(SerializeStrategy, MalformedTextsFail) {
    struct Case {
        std::string text;
        const Rw::Reflection::TypeInfo* type;
        // Selects the expected exception: true for OverflowException, false for FormatException.
        bool overflow;
    };
    const Case cases[] = {
        {"12a", &TypeOf<std::int32_t>(), false},
        {"1.0", &TypeOf<std::int32_t>(), false},
        {"-", &TypeOf<std::int32_t>(), false},
        {"1 2", &TypeOf<std::int32_t>(), false},
        {"2147483648", &TypeOf<std::int32_t>(), true},
        {"-2147483649", &TypeOf<std::int32_t>(), true},
        {"9223372036854775808", &TypeOf<std::int64_t>(), true},
        {"abc", &TypeOf<float>(), false},
        {"1,5", &TypeOf<float>(), false},
        {"1e", &TypeOf<float>(), false},
        {".", &TypeOf<float>(), false},
        {"1e39", &TypeOf<float>(), true},
        {"-1e400", &TypeOf<double>(), true},
        {"yes", &TypeOf<bool>(), false},
        {"1", &TypeOf<bool>(), false},
        {"1,x,3", &TypeOf<engine::Vector3>(), false},
        {"1,2,3.5,4", &TypeOf<engine::RectOffset>(), false},
        {"{\"a\":", &TypeOf<ValueDictionary>(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " as " + c.type->fullName);
        if (c.overflow) {
            EXPECT_THROW(SerializeStrategy::Serialize(c.text, *c.type), Rw::OverflowException);
        } else {
            EXPECT_THROW(SerializeStrategy::Serialize(c.text, *c.type), Rw::FormatException);
        }
    }
}

// Whole numbers in JSON arrive as int64 and fractional ones as double, so reading them as int32 or
// float would ask for the wrong type.
TEST(SerializeStrategy, JsonContainers) {
    const Value dic =
        SerializeStrategy::Serialize<ValueDictionary>(R"({"b":1,"a":[2.5,"x",true,null],"c":{}})");
    const ValueDictionary& d = dic.Get<ValueDictionary>();
    ASSERT_EQ(d.size(), 3u);
    // "b" stands before "a" in the text, so finding it first rules out sorted keys.
    auto it = d.begin();
    EXPECT_EQ(it->first.Get<std::string>(), "b");  // document order
    EXPECT_EQ(it->second.Get<std::int64_t>(), 1);
    ++it;
    const ValueList& list = it->second.Get<ValueList>();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].Get<double>(), 2.5);
    EXPECT_EQ(list[1].Get<std::string>(), "x");
    EXPECT_TRUE(list[2].Get<bool>());
    EXPECT_TRUE(list[3].IsNull());
    ++it;
    EXPECT_TRUE(it->second.Get<ValueDictionary>().empty());

    // A document nested beyond what the conversion walks is refused, not a stack overflow.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The brackets balance, so the depth of 100000 is what gets this text refused, with the same
    // exception type as malformed JSON.
    EXPECT_THROW(SerializeStrategy::Serialize<ValueList>(deep), Rw::FormatException);

    const Value arr = SerializeStrategy::Serialize<ValueList>("[1, -2]");
    ASSERT_EQ(arr.Get<ValueList>().size(), 2u);
    EXPECT_EQ(arr.Get<ValueList>()[1].Get<std::int64_t>(), -2);
}

// A missing converter is reported by a non-null sentinel, so callers can tell it from a conversion
// that answered null. Testing IsNull() alone would miss it.
TEST(SerializeStrategy, NoConverterGivesStrategyNull) {
    const Value v = SerializeStrategy::Serialize<Unconverted>("anything");
    EXPECT_FALSE(v.IsNull());
    EXPECT_EQ(v, SerializeStrategy::Strategy_Null());
    EXPECT_FALSE(v == Value::From(Rw::Reflection::PlainObject{}));  // the one sentinel, by identity
}

// The steps build on each other: each registration stays in force for the checks after it, so they
// cannot be reordered.
TEST(SerializeStrategy, ABaseClassConverterServesDerivedClasses) {
    SerializeStrategy::RegistStringConvert(TypeOf<Shape>(), [](const std::string& text) {
        Shape s;
        s.sides = static_cast<std::int32_t>(text.size());
        return Value::From(s);
    });
    // "four" has four characters, hence 4 sides. The result is what the converter returned, a
    // Shape, even though a Square was asked for.
    EXPECT_EQ(SerializeStrategy::Serialize<Square>("four").Get<Shape>().sides, 4);
    EXPECT_EQ(SerializeStrategy::Serialize<Shape>("abc").Get<Shape>().sides, 3);
    // A converter registered later for the derived class loses to the earlier one for its base.
    SerializeStrategy::RegistStringConvert(TypeOf<Circle>(),
                                           [](const std::string&) { return Value::From(0); });
    // The two converters return different types, Circle's an int and Shape's a Shape, so the type
    // of the result tells which one ran.
    EXPECT_TRUE(SerializeStrategy::Serialize<Circle>("xy").Is<Shape>());
    // Registering the base again replaces its converter in place.
    SerializeStrategy::RegistStringConvert(TypeOf<Shape>(), [](const std::string&) { return Value(); });
    // The null comes from the replaced converter; the first one would have given a Shape with 4
    // sides.
    EXPECT_TRUE(SerializeStrategy::Serialize<Square>("four").IsNull());
}

// Here the input is already a typed Value, and the target type is the key into the table. Numbers
// are converted between types and never parsed from text.
TEST(SerializeStrategy, ValueConversions) {
    auto& s2 = SerializeStrategy::strategy2();
    auto to = [&](const Rw::Reflection::TypeInfo& type, Value v) { return s2.Excute(&type, v); };
    // Halves round to the nearest even number: 2.5 gives 2, 3.5 gives 4, and -2.5 gives -2.
    EXPECT_EQ(to(TypeOf<std::int32_t>(), Value::From(2.5)).Get<std::int32_t>(), 2);  // ties to even
    EXPECT_EQ(to(TypeOf<std::int32_t>(), Value::From(3.5f)).Get<std::int32_t>(), 4);
    EXPECT_EQ(to(TypeOf<std::int32_t>(), Value::From(std::int64_t{-9})).Get<std::int32_t>(), -9);
    EXPECT_EQ(to(TypeOf<std::int64_t>(), Value::From(-2.5)).Get<std::int64_t>(), -2);
    EXPECT_EQ(to(TypeOf<float>(), Value::From(7)).Get<float>(), 7.0f);
    EXPECT_EQ(to(TypeOf<double>(), Value::From(0.5f)).Get<double>(), 0.5);
    // Text is not parsed on this path, so "5" gives null and no exception.
    EXPECT_TRUE(to(TypeOf<std::int32_t>(), Value::From(std::string("5"))).IsNull());
    // 2^40 does not fit in 32 bits and throws instead of being cut off. NaN, which has no integer
    // value, is reported the same way.
    EXPECT_THROW(to(TypeOf<std::int32_t>(), Value::From(std::int64_t{1} << 40)), Rw::OverflowException);
    EXPECT_THROW(to(TypeOf<std::int32_t>(), Value::From(std::numeric_limits<double>::quiet_NaN())),
                 Rw::OverflowException);
    EXPECT_EQ(to(TypeOf<std::string>(), Value::From(5)).Get<std::string>(), "5");
    EXPECT_EQ(to(TypeOf<std::string>(), Value::From(true)).Get<std::string>(), "True");
    // Null has no text form here and throws. This is also what stops the text copy in
    // DictionaryCopies at its null entry.
    EXPECT_THROW(to(TypeOf<std::string>(), Value()), Rw::ArgumentException);
    EXPECT_EQ(to(TypeOf<Unconverted>(), Value::From(1)), SerializeStrategy::Strategy_Null());
}

// The dictionary copies keep the source's order; an entry that cannot be copied ends the copy
// with the visit's error line, and what was copied so far is the answer.
TEST(SerializeStrategy, DictionaryCopies) {
    using TextToText = tsl::ordered_map<std::string, std::string>;
    using TextToValue = tsl::ordered_map<std::string, Value>;
    // The keys are out of numeric order, so a sorted copy would be noticed. The null under key 3
    // is the entry that cannot become text, and key 4 lies behind it to show whether copying went
    // on.
    ValueDictionary source;
    source.insert_or_assign(Value::From(2), Value::From(std::string("b")));
    source.insert_or_assign(Value::From(1), Value::From(0.5f));
    source.insert_or_assign(Value::From(3), Value());
    source.insert_or_assign(Value::From(4), Value::From(std::string("never")));
    auto& s2 = SerializeStrategy::strategy2();

    // The tags are global, so the current ones are noted first. Tag 0 is on during the copy and is
    // switched off afterwards only if it was not on before.
    const std::vector<std::int32_t> tags = Rw::Tool::Debug::ListTags();
    Rw::Tool::Debug::SetTag(0, true);
    // The capture has to exist before the copy runs, or the error line would be missed.
    engine::LogCapture capture;
    const Value texts = s2.Excute(&TypeOf<TextToText>(), Value::From(source));
    if (std::find(tags.begin(), tags.end(), 0) == tags.end()) Rw::Tool::Debug::SetTag(0, false);

    const TextToText& t = texts.Get<TextToText>();
    // Keys 2 and 1 were copied, key 3 failed on its null value, and key 4 was never reached.
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t.begin()->first, "2");
    EXPECT_EQ(t.begin()->second, "b");
    EXPECT_EQ(t.at("1"), "0.5");
    // The count in the message is the size of the source, 4, not the two entries copied. Exactly
    // one line appears because the copy ends at the first failure.
    EXPECT_EQ(capture.CountContaining(engine::LogLevel::Error, "ForDesc Error ,count=4,Exception="), 1u);

    const Value boxed = s2.Excute(&TypeOf<TextToValue>(), Value::From(source));
    const TextToValue& v = boxed.Get<TextToValue>();
    // With Value as the target no value needs converting, so the null is copied and all four
    // entries arrive. Only the keys become text.
    ASSERT_EQ(v.size(), 4u);
    EXPECT_TRUE(v.at("3").IsNull());
    EXPECT_EQ(v.at("1").Get<float>(), 0.5f);

    const Value copied = s2.Excute(&TypeOf<ValueDictionary>(), Value::From(source));
    const ValueDictionary& same = copied.Get<ValueDictionary>();
    EXPECT_EQ(same.size(), 4u);
    // Keys keep their own type in this copy, and the first is still the int 2.
    EXPECT_EQ(same.begin()->first, Value::From(2));

    // A source that is not a dictionary gives null, not an empty dictionary.
    EXPECT_TRUE(s2.Excute(&TypeOf<TextToText>(), Value::From(ValueList{})).IsNull());
}

TEST(Strategy, LookupDefaultAndEmptyResult) {
    using Table = Rw::Tool::Strategy<int, std::string, std::string>;
    // Built without arguments, the table finds converters by exact key and has no fallback.
    Table exact;
    exact.Regist(1, [](const std::string& v) { return "one:" + v; });
    exact.Regist(2, [](const std::string& v) { return "two:" + v; });
    EXPECT_EQ(exact.Excute(1, "a"), "one:a");
    EXPECT_EQ(exact.Excute(3, "a"), "");  // no converter, no default: the empty result
    exact.Regist(1, [](const std::string& v) { return "uno:" + v; });
    EXPECT_EQ(exact.Excute(1, "a"), "uno:a");
    EXPECT_EQ(exact.dic.begin()->first, 1);  // replaced in its place

    // The first argument is the default converter, the second replaces the lookup. This lookup
    // reduces the key to its last digit: 12 finds the converter for 2, while 13 looks for 3, finds
    // nothing and falls to the default.
    Table withDefault([](const std::string& v) { return "default:" + v; },
                      [](const Table::Map& map, const int& key) { return Table::GetFun(map, key % 10); });
    withDefault.Regist(2, [](const std::string& v) { return "two:" + v; });
    EXPECT_EQ(withDefault.Excute(12, "b"), "two:b");
    EXPECT_EQ(withDefault.Excute(13, "b"), "default:b");
}

}  // namespace
