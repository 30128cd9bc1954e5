// Enumeration lookup tables built from caller functions: new tables per call, the order the
// functions are called in, absent functions and their errors.

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/base/argument_exception.h"
#include "foundation/base/reflection_exception.h"
#include "util/enum_reflection_extend.h"
#include "util/tests/enum_reflection_extend_types.h"

namespace {

using namespace rwtest_enum;
using Rw::Reflection::TypeOf;

TEST(EnumReflectionExtend, ACallerFunctionMakesANewTableOnEveryCall) {
    const auto* fruit = &TypeOf<Fruit>();
    // The label pointer is null for members such as Zero that carry no Label, so a caller function
    // has to cope with null.
    const std::function<std::string(Fruit, const Label*)> text = [](Fruit, const Label* l) {
        return TextOf(l);
    };
    // Both references are read after both calls, so the second call must neither overwrite nor
    // free the first table.
    auto& first = Ext::EnumToSpecialValue<Fruit, Label, std::string>(fruit, text);
    auto& second = Ext::EnumToSpecialValue<Fruit, Label, std::string>(fruit, text);
    EXPECT_NE(&first, &second);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.at(Fruit::Apple), "apple");
}

TEST(EnumReflectionExtend, CallerFunctionsSeeEachMemberOnceKeyBeforeValue) {
    const auto* fruit = &TypeOf<Fruit>();
    std::vector<std::string> calls;
    // The key function runs first and its result is handed to the value function. For Apple the
    // first returns "apple", the second receives "apple" and returns the number stored under it.
    const auto& map = Ext::SpecialValueToSpecialValue<std::string, Label, std::int64_t>(
        fruit, std::function<std::string(const Record&, const Label*)>([&](const Record& r, const Label* l) {
            EXPECT_EQ(r.eType, fruit);
            EXPECT_EQ(r.eFieldInfo, fruit->FindMember(r.eName));
            // Each record carries the member both as the enumeration and as a 64-bit number, and
            // the two must agree.
            EXPECT_EQ(r.eEnum, r.eValue);
            calls.push_back("key " + r.eName);
            // Falling back to the name keeps the keys distinct: Zero and MinusThree have no Label
            // and would otherwise share one key.
            return l ? l->text : r.eName;
        }),
        std::function<std::int64_t(const Record&, const Label*, const std::string&)>(
            [&](const Record& r, const Label*, const std::string& key) {
                calls.push_back("value " + key);
                return r.eValue;
            }));
    // Key and value calls alternate member by member; computing all keys first would give the same
    // table but break this order, which callers with side effects can observe.
    EXPECT_EQ(calls, (std::vector<std::string>{"key Zero", "value Zero", "key Apple", "value apple",
                                               "key Banana", "value short", "key MinusThree",
                                               "value MinusThree", "key Minus", "value minus"}));
    EXPECT_EQ(map.at("short"), 1000);
}

TEST(EnumReflectionExtend, CallerFunctionOperationsKeyAndFillAsAsked) {
    const auto* fruit = &TypeOf<Fruit>();
    using Text = std::function<std::string(Fruit, const Label*)>;
    // Members without a Label are keyed by their number, so Zero is found under "0" and MinusThree
    // goes under "-3".
    const Text text = [](Fruit f, const Label* l) {
        return l ? l->text : std::to_string(static_cast<int>(f));
    };
    EXPECT_EQ((Ext::SpecialValueToEnum<std::string, Label, Fruit>(fruit, text).at("apple")), Fruit::Apple);
    EXPECT_EQ((Ext::SpecialValueToEnum<std::string, Label, Fruit>(fruit, text).at("0")), Fruit::Zero);
    EXPECT_EQ((Ext::EnumToValue<Fruit, Label, std::string>(
                   fruit, [](const Record& r, Fruit, const Label* l) { return TextOf(l) + "@" + r.eName; })
                   .at(Fruit::Apple)),
              "apple@Apple");
    // Zero is in the table although it has no Label: the function is still called, with null, and
    // its false is stored.
    EXPECT_EQ((Ext::ValueToSpecialValue<std::int32_t, Label, bool>(
                   fruit, [](std::int32_t, const Label* l) { return l != nullptr; })
                   .at(0)),
              false);
    EXPECT_EQ((Ext::SpecialValueToValue<std::string, Label, std::int32_t>(
                   fruit, [](std::int32_t v, const Label* l) { return l ? l->text : std::to_string(v); })
                   .at("minus")),
              -1);
    // The caller's text takes the place of the member name, so 1000 maps to "short" and not to
    // "Banana".
    EXPECT_EQ((Ext::ValueToName<std::int32_t, Label>(
                   fruit, [](const Record&, std::int32_t, const Label* l) { return TextOf(l); })
                   .at(1000)),
              "short");
    EXPECT_EQ((Ext::NameToValue<Note, int>(
                   fruit, [](const Record&, const std::string&, const Note* n) { return n ? n->id : -1; })
                   .at("Apple")),
              7);
    // This function receives only the record, so the key "Zero!" is built from the member name
    // without looking at the attribute.
    EXPECT_EQ(
        (Ext::ValueToEnum<std::string, Label, Fruit>(fruit, [](const Record& r) { return r.eName + "!"; })
             .at("Zero!")),
        Fruit::Zero);
}

TEST(EnumReflectionExtend, AbsentTypesAndFunctionsAreNullErrors) {
    EXPECT_THROW(Ext::IsEnum(nullptr), Rw::ArgumentNullException);
    EXPECT_THROW(Ext::ToEnum<Fruit>(nullptr), Rw::ArgumentNullException);
    // Default construction leaves the key function empty. The other two are filled in so that the
    // error can come only from this one.
    const Ext::KeyFunc<int> noKey;
    const Ext::ValueFunc<int, int> value([](const Record&, const int& k) { return k; });
    const Ext::ResultFunc<int, int, int> result([](const Record&, const int&, const int& v) { return v; });
    EXPECT_THROW((Ext::EnumKeyToValue<int, int, int>(&TypeOf<Fruit>(), noKey, value, result)),
                 Rw::ArgumentNullException);
    // Calling an empty std::function would throw std::bad_function_call, so the expected type
    // shows that the function is checked before it is used.
    EXPECT_THROW((Ext::EnumToSpecialValue<Fruit, Label, int>(&TypeOf<Fruit>(),
                                                             std::function<int(Fruit, const Label*)>())),
                 Rw::ArgumentNullException);
}

TEST(EnumReflectionExtend, AnErrorOfACallerFunctionReachesTheCaller) {
    // The explicit int return type is needed: a body that only throws would be deduced as void and
    // could not serve as a key function.
    EXPECT_THROW((Ext::ValueToEnum<int, Label, Fruit>(
                     &TypeOf<Fruit>(), [](const Record&) -> int { throw std::runtime_error("bad"); })),
                 std::runtime_error);
}

}  // namespace
