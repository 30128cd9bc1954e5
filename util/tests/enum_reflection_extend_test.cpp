// Enumeration lookup tables: member order, caching and sharing, flags, attributes and failures.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/base/argument_exception.h"
#include "foundation/base/reflection_exception.h"
#include "foundation/patch/patch_hook.h"
#include "foundation/serialize/flags_attribute.h"
#include "util/enum_reflection_extend.h"

namespace rwtest_enum {

using Rw::Reflection::EnumBuilder;
using Rw::Reflection::Tag;
using Rw::Reflection::TypeBuilder;

// Base attribute kind. Its text tells which attribute instance a lookup returned, for example
// "apple" or "second" on the same member.
struct Label {
    std::string text;
    static void Reflect(TypeBuilder<Label>& t) { t.Name("RwTest.Label", "util_tests"); }
};
// Registering Label as the base is what lets a lookup for Label also return a ShortLabel; the
// reverse does not hold.
struct ShortLabel : Label {
    static void Reflect(TypeBuilder<ShortLabel>& t) {
        t.Name("RwTest.ShortLabel", "util_tests").Base<Label>();
    }
};
// A kind unrelated to Label, so a member that carries only a Note must come out as null in Label
// tables.
struct Note {
    int id = 0;
    static void Reflect(TypeBuilder<Note>& t) { t.Name("RwTest.Note", "util_tests"); }
};
// Reflected like the attribute kinds but a plain class, so it has a type description to pass in
// and still must be refused.
struct NotAnEnum {
    static void Reflect(TypeBuilder<NotAnEnum>& t) { t.Name("RwTest.NotAnEnum", "util_tests"); }
};

// Declared out of value order, with negative members and attributes of several kinds.
enum class Fruit : std::int32_t { Zero = 0, Apple = 1, Banana = 1000, MinusThree = -3, Minus = -1 };
// The registration order differs from both signed and unsigned value order, so a table that merely
// kept this order would fail the order test.
inline void RwReflect(Tag<Fruit>, EnumBuilder<Fruit>& e) {
    e.Name("RwTest.Fruit", "util_tests");
    RW_ENUM_MEMBER(e, Minus, Label{"minus"});
    RW_ENUM_MEMBER(e, Banana, ShortLabel{{"short"}});
    // Two labels follow a Note here: a Label lookup has to skip the Note and stop at "apple",
    // never reaching "second".
    RW_ENUM_MEMBER(e, Apple, Note{7}, Label{"apple"}, Label{"second"});
    RW_ENUM_MEMBER(e, Zero);
    RW_ENUM_MEMBER(e, MinusThree, Note{3});
}

// Has a zero, two positive members and a negative one, which are the cases the flags filter tells
// apart. A and B also combine to 3, a value that names no member.
enum class Bits : std::int32_t { None = 0, A = 1, B = 2, Neg = -4 };
inline void RwReflect(Tag<Bits>, EnumBuilder<Bits>& e) {
    // The flags attribute sits on the enumeration, not on a member, and it is what brings in the
    // filter: Fruit has no such attribute and keeps its zero and negative members.
    e.Name("RwTest.Bits", "util_tests").Attribute(Rw::Reflection::FlagsAttribute{});
    RW_ENUM_MEMBER(e, None);
    RW_ENUM_MEMBER(e, A, Label{"a"});
    RW_ENUM_MEMBER(e, B);
    RW_ENUM_MEMBER(e, Neg);
}

// Flags over 64 unsigned bits: the top bit is a positive value.
enum class Huge : std::uint64_t { Nil = 0, Top = 0x8000000000000000ull };
// Read as a signed 64-bit number, Top would be negative and dropped by the filter; read as its own
// unsigned type it is above zero and stays.
inline void RwReflect(Tag<Huge>, EnumBuilder<Huge>& e) {
    e.Name("RwTest.Huge", "util_tests").Attribute(Rw::Reflection::FlagsAttribute{});
    RW_ENUM_MEMBER(e, Nil);
    RW_ENUM_MEMBER(e, Top);
}

enum class Alias : std::int32_t { One = 1, Uno = 1, Two = 2 };
// One is registered before Uno with the same value, so its name and label answer for both. The
// label "uno" exists to show that it does not turn up.
inline void RwReflect(Tag<Alias>, EnumBuilder<Alias>& e) {
    e.Name("RwTest.Alias", "util_tests");
    RW_ENUM_MEMBER(e, One, Label{"one"});
    RW_ENUM_MEMBER(e, Uno, Label{"uno"});
    RW_ENUM_MEMBER(e, Two);
}

// An enumeration with a fixed underlying type may have no enumerators, which gives a valid type
// description without members.
enum class Nothing : std::int32_t {};
inline void RwReflect(Tag<Nothing>, EnumBuilder<Nothing>& e) {
    e.Name("RwTest.Nothing", "util_tests");
}

// Small would fit in 32 bits and Big, 1099511627776, would not. A failure that already strikes at
// Small therefore depends on the type and not on the size of the number.
enum class Wide : std::int64_t { Small = 2, Big = 1ll << 40 };
inline void RwReflect(Tag<Wide>, EnumBuilder<Wide>& e) {
    e.Name("RwTest.Wide", "util_tests");
    RW_ENUM_MEMBER(e, Small);
    RW_ENUM_MEMBER(e, Big);
}

}  // namespace rwtest_enum

namespace {

using namespace rwtest_enum;
using Ext = EnumReflectionExtend;
using Record = EnumReflectionExtend::MemberRecord;
using Rw::Reflection::ReflectionException;
using Rw::Reflection::TypeOf;

// Returns the keys in the map's own iteration order and does not sort them, so comparing the
// result with a list checks order as well as content.
template <class M>
std::vector<typename M::key_type> Keys(const M& map) {
    std::vector<typename M::key_type> keys;
    for (const auto& [k, v] : map)
        keys.push_back(k);
    return keys;
}

// Turns a missing attribute into a visible text, so a comparison with an expected label fails with
// a readable message and does not dereference null.
std::string TextOf(const Label* label) {
    return label ? label->text : "<null>";
}

// Runs the call and reports the kind it failed with. An exception of another type is not caught
// here and passes on to the test framework, which fails the test.
template <class F>
ReflectionException::Kind KindOfFailure(F&& f) {
    try {
        f();
    } catch (const ReflectionException& e) {
        return e.GetKind();
    }
    // The failure is recorded before returning, so the test fails even if the placeholder kind
    // below happens to equal the expected one.
    ADD_FAILURE() << "no ReflectionException";
    return ReflectionException::Kind::MissingMember;
}

// The numbers are ordered by their bit pattern read as unsigned: 0, 1, 1000, then 4294967293 for
// -3 and 4294967295 for -1. The list, the name map and the number map must agree on this order.
TEST(EnumReflectionExtend, MembersComeInAscendingOrderOfTheirUnsignedValue) {
    const auto* fruit = &TypeOf<Fruit>();
    EXPECT_EQ(Ext::ToEnum<Fruit>(fruit), (std::vector<Fruit>{Fruit::Zero, Fruit::Apple, Fruit::Banana,
                                                             Fruit::MinusThree, Fruit::Minus}));
    EXPECT_EQ(Ext::ToValue(fruit), (std::vector<std::int32_t>{0, 1, 1000, -3, -1}));
    EXPECT_EQ(Keys(Ext::NameToValue(fruit)),
              (std::vector<std::string>{"Zero", "Apple", "Banana", "MinusThree", "Minus"}));
    EXPECT_EQ(Keys(Ext::ValueToName(fruit)), (std::vector<std::int32_t>{0, 1, 1000, -3, -1}));
}

// The overloads without a number type use 32-bit integers. Each lookup uses at, which throws for
// an absent key and so cannot hide a missing entry behind a default value.
TEST(EnumReflectionExtend, MapsBetweenNamesNumbersAndValues) {
    const auto* fruit = &TypeOf<Fruit>();
    EXPECT_EQ(Ext::NameToValue(fruit).at("MinusThree"), -3);
    EXPECT_EQ(Ext::NameToValue<std::int32_t>(fruit).at("Banana"), 1000);
    EXPECT_EQ(Ext::NameToEnum<Fruit>(fruit).at("Apple"), Fruit::Apple);
    EXPECT_EQ(Ext::ValueToName(fruit).at(-1), "Minus");
    EXPECT_EQ(Ext::ValueToName<std::int32_t>(fruit).at(1), "Apple");
    EXPECT_EQ(Ext::ValueToEnum<Fruit>(fruit).at(1000), Fruit::Banana);
    EXPECT_EQ((Ext::ValueToEnum<std::int32_t, Fruit>(fruit).at(-3)), Fruit::MinusThree);
    EXPECT_EQ(Ext::EnumToName<Fruit>(fruit).at(Fruit::Zero), "Zero");
    EXPECT_EQ(Ext::EnumToValue<Fruit>(fruit).at(Fruit::Minus), -1);
    EXPECT_EQ((Ext::EnumToValue<Fruit, Fruit>(fruit).at(Fruit::Apple)), Fruit::Apple);
    EXPECT_EQ(Ext::ToValue<Fruit>(fruit).size(), 5u);
}

TEST(EnumReflectionExtend, ValueTextsArePlainDecimalWithoutLeadingZeroOrPlus) {
    const auto& map = Ext::ValueCharToEnum<Fruit>(&TypeOf<Fruit>());
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"0", "1", "1000", "-3", "-1"}));
    // The text comes from the signed number, so the key is "-3" and not the unsigned 4294967293
    // that decided its position.
    EXPECT_EQ(map.at("-3"), Fruit::MinusThree);
    for (const char* text : {"+1", "01", "-0", " 1", "1.0", ""})
        EXPECT_EQ(map.count(text), 0u) << text;
}

// These checks compare addresses, since equal contents alone would not show that a table is
// shared. The cache tells tables apart by operation, template types and enumeration, so the tables
// are references to shared state and a change made through one is lasting.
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

// In contrast to the operations without a function, the same enumeration and the very same
// function object give two separate tables with equal contents. A caller that needs one table
// should keep the reference it got.
TEST(EnumReflectionExtend, ACallerFunctionMakesANewTableOnEveryCall) {
    const auto* fruit = &TypeOf<Fruit>();
    const std::function<std::string(Fruit, const Label*)> text = [](Fruit, const Label* l) {
        return TextOf(l);
    };
    auto& first = Ext::EnumToSpecialValue<Fruit, Label, std::string>(fruit, text);
    auto& second = Ext::EnumToSpecialValue<Fruit, Label, std::string>(fruit, text);
    EXPECT_NE(&first, &second);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.at(Fruit::Apple), "apple");
}

// The test that adds an entry to Nothing touches only its ValueToName table. ToEnum and
// NameToValue have tables of their own, so the order in which the tests run does not matter here.
TEST(EnumReflectionExtend, AnEmptyEnumerationGivesEmptyTablesThatAreCachedToo) {
    const auto* nothing = &TypeOf<Nothing>();
    EXPECT_TRUE(Ext::ToEnum<Nothing>(nothing).empty());
    EXPECT_TRUE(Ext::NameToValue(nothing).empty());
    EXPECT_EQ(&Ext::ToEnum<Nothing>(nothing), &Ext::ToEnum<Nothing>(nothing));
}

// Of the values 0, 1, 2 and -4 only 1 and 2 stay, whether the table is a list, a map keyed by name
// or number, or one of attributes.
TEST(EnumReflectionExtend, FlagsEnumerationsLeaveOutMembersOfZeroAndBelow) {
    const auto* bits = &TypeOf<Bits>();
    EXPECT_EQ(Ext::ToEnum<Bits>(bits), (std::vector<Bits>{Bits::A, Bits::B}));
    EXPECT_EQ(Keys(Ext::NameToValue(bits)), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Keys(Ext::ValueToName(bits)), (std::vector<std::int32_t>{1, 2}));
    // B has no Label but is still a key: the filter looks at the number, not at whether an
    // attribute was found.
    EXPECT_EQ((Keys(Ext::EnumToAttribute<Bits, Label>(bits))), (std::vector<Bits>{Bits::A, Bits::B}));
    EXPECT_EQ(Ext::ValueCharToEnum<Bits>(bits).count("0"), 0u);
    // Judged as a number of the underlying type: the top bit of an unsigned 64-bit value counts.
    EXPECT_EQ(Ext::ToValue<std::uint64_t>(&TypeOf<Huge>()),
              (std::vector<std::uint64_t>{0x8000000000000000ull}));
}

// The visits of Alias are (One, 1), (One, 1) and (Two, 2). Whatever the key is made of, name,
// number, value or text, the second visit repeats the first, and the map refuses a duplicate by
// throwing.
TEST(EnumReflectionExtend, TwoNamesForOneValueBreakKeyedMapsButNotLists) {
    const auto* alias = &TypeOf<Alias>();
    // Every visit of the value is named by its first member.
    EXPECT_EQ(Ext::ToEnum<Alias>(alias), (std::vector<Alias>{Alias::One, Alias::One, Alias::Two}));
    EXPECT_EQ(Ext::ToValue(alias), (std::vector<std::int32_t>{1, 1, 2}));
    // The second entry is "one" and not "uno" because the attribute, like the name, is found
    // through the first member of that value.
    const auto& labels = Ext::ToAttribute<Label>(alias);
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(TextOf(labels[0]), "one");
    EXPECT_EQ(TextOf(labels[1]), "one");
    EXPECT_EQ(labels[2], nullptr);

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

// A member without a matching attribute keeps its entry with a null pointer, so the tables always
// have all five members of Fruit and a caller must check the pointer before using it.
TEST(EnumReflectionExtend, AttributeTablesMatchDerivedKindsAndKeepMembersWithoutOne) {
    const auto* fruit = &TypeOf<Fruit>();
    const auto& labels = Ext::EnumToAttribute<Fruit, Label>(fruit);
    ASSERT_EQ(labels.size(), 5u);
    EXPECT_EQ(TextOf(labels.at(Fruit::Apple)), "apple");   // the first of two
    EXPECT_EQ(TextOf(labels.at(Fruit::Banana)), "short");  // a derived kind
    EXPECT_EQ(labels.at(Fruit::Zero), nullptr);
    EXPECT_EQ(labels.at(Fruit::MinusThree), nullptr);  // attributes of another kind only

    const auto& shortOnly = Ext::ValueToAttribute<ShortLabel>(fruit);
    // Apple carries a plain Label, which is not a ShortLabel, so a lookup for the derived kind
    // finds nothing on it.
    EXPECT_EQ(shortOnly.at(1), nullptr);
    EXPECT_NE(shortOnly.at(1000), nullptr);
    // The Note is reached directly through the pointer, which is possible because Apple and
    // MinusThree both carry one; the entry of Zero would be null.
    EXPECT_EQ(Ext::NameToAttribute<Note>(fruit).at("Apple")->id, 7);
    EXPECT_EQ((Ext::ValueToAttribute<std::int32_t, Note>(fruit).at(-3)->id), 3);
    EXPECT_EQ(Ext::ToAttribute<Label>(fruit).size(), 5u);

    // FirstAttribute accepts an enumeration value, a type or a member. Given a value it first
    // needs the member of that number, so 7 in Fruit and 3 in Bits, which is A and B together,
    // give null and no error.
    EXPECT_EQ(TextOf(Ext::FirstAttribute<Label>(Fruit::Minus)), "minus");
    EXPECT_EQ(Ext::FirstAttribute<Label>(Fruit::Zero), nullptr);
    EXPECT_EQ(Ext::FirstAttribute<Label>(static_cast<Fruit>(7)), nullptr);  // names no member
    EXPECT_EQ(Ext::FirstAttribute<Label>(static_cast<Bits>(3)), nullptr);   // a combination of flags

    // Given a type, it searches the attributes of the enumeration itself and not those of its
    // members.
    EXPECT_NE(Ext::FirstAttribute<Rw::Reflection::FlagsAttribute>(&TypeOf<Bits>()), nullptr);
    EXPECT_EQ(Ext::FirstAttribute<Rw::Reflection::FlagsAttribute>(fruit), nullptr);
    const auto* apple = fruit->FindMember("Apple");
    EXPECT_EQ(TextOf(Ext::FirstAttribute<Label>(apple)), "apple");
    // Repeated calls return the same pointer, so the attribute is not created anew for each
    // lookup.
    EXPECT_EQ(Ext::FirstAttribute<Label>(apple), Ext::FirstAttribute<Label>(apple));
}

// For each member the key function runs first and its result is handed to the value function.
// Apple logs "key Apple", returns its label text as the key, and then logs "value apple"; Zero has
// no Label, so its name serves as the key.
TEST(EnumReflectionExtend, CallerFunctionsSeeEachMemberOnceKeyBeforeValue) {
    const auto* fruit = &TypeOf<Fruit>();
    std::vector<std::string> calls;
    const auto& map = Ext::SpecialValueToSpecialValue<std::string, Label, std::int64_t>(
        fruit, std::function<std::string(const Record&, const Label*)>([&](const Record& r, const Label* l) {
            EXPECT_EQ(r.eType, fruit);
            // The record points to the type's own member description, the same object that
            // FindMember returns for the name.
            EXPECT_EQ(r.eFieldInfo, fruit->FindMember(r.eName));
            EXPECT_EQ(r.eEnum, r.eValue);
            calls.push_back("key " + r.eName);
            return l ? l->text : r.eName;
        }),
        std::function<std::int64_t(const Record&, const Label*, const std::string&)>(
            [&](const Record& r, const Label*, const std::string& key) {
                calls.push_back("value " + key);
                return r.eValue;
            }));
    // The exact sequence shows that keys and values alternate member by member, in unsigned value
    // order, and that no function is called twice for a member.
    EXPECT_EQ(calls, (std::vector<std::string>{"key Zero", "value Zero", "key Apple", "value apple",
                                               "key Banana", "value short", "key MinusThree",
                                               "value MinusThree", "key Minus", "value minus"}));
    EXPECT_EQ(map.at("short"), 1000);
}

TEST(EnumReflectionExtend, CallerFunctionOperationsKeyAndFillAsAsked) {
    const auto* fruit = &TypeOf<Fruit>();
    using Text = std::function<std::string(Fruit, const Label*)>;
    // Falls back to the number when there is no label, which gives the keys "0", "apple", "short",
    // "-3" and "minus". They must differ, because a repeated key makes a keyed table throw.
    const Text text = [](Fruit f, const Label* l) {
        return l ? l->text : std::to_string(static_cast<int>(f));
    };
    EXPECT_EQ((Ext::SpecialValueToEnum<std::string, Label, Fruit>(fruit, text).at("apple")), Fruit::Apple);
    EXPECT_EQ((Ext::SpecialValueToEnum<std::string, Label, Fruit>(fruit, text).at("0")), Fruit::Zero);
    // Here the function makes the value and the enumeration stays the key: the label text "apple"
    // and the member name "Apple" are joined with "@".
    EXPECT_EQ((Ext::EnumToValue<Fruit, Label, std::string>(
                   fruit, [](const Record& r, Fruit, const Label* l) { return TextOf(l) + "@" + r.eName; })
                   .at(Fruit::Apple)),
              "apple@Apple");
    EXPECT_EQ((Ext::ValueToSpecialValue<std::int32_t, Label, bool>(
                   fruit, [](std::int32_t, const Label* l) { return l != nullptr; })
                   .at(0)),
              false);
    EXPECT_EQ((Ext::SpecialValueToValue<std::string, Label, std::int32_t>(
                   fruit, [](std::int32_t v, const Label* l) { return l ? l->text : std::to_string(v); })
                   .at("minus")),
              -1);
    // Despite the operation's name, the value is whatever the function returns: the label text
    // "short" and not the member name "Banana". Two members both give "<null>", which is harmless
    // since only keys must be unique.
    EXPECT_EQ((Ext::ValueToName<std::int32_t, Label>(
                   fruit, [](const Record&, std::int32_t, const Label* l) { return TextOf(l); })
                   .at(1000)),
              "short");
    EXPECT_EQ((Ext::NameToValue<Note, int>(
                   fruit, [](const Record&, const std::string&, const Note* n) { return n ? n->id : -1; })
                   .at("Apple")),
              7);
    // This key function gets only the record, without the attribute, so the key is built from the
    // member name: "Zero!".
    EXPECT_EQ(
        (Ext::ValueToEnum<std::string, Label, Fruit>(fruit, [](const Record& r) { return r.eName + "!"; })
             .at("Zero!")),
        Fruit::Zero);
}

// What counts is the type description passed at run time. ToEnum is asked for Fruit, a real
// enumeration, and still refuses because the argument describes a class.
TEST(EnumReflectionExtend, ATypeThatIsNoEnumerationIsRefusedByName) {
    const auto* notEnum = &TypeOf<NotAnEnum>();
    for (const std::function<void()>& call : std::vector<std::function<void()>>{
             [&] { Ext::IsEnum(notEnum); },
             [&] { Ext::ToEnum<Fruit>(notEnum); },
             [&] { Ext::NameToValue(notEnum); },
         }) {
        // Caught by hand because both the kind and the exact message are checked; the message has
        // to start with the registered name of the refused type.
        try {
            call();
            ADD_FAILURE() << "accepted a class";
        } catch (const ReflectionException& e) {
            EXPECT_EQ(e.GetKind(), ReflectionException::Kind::Argument);
            EXPECT_STREQ(e.what(), "【RwTest.NotAnEnum】必须是枚举类型！");
        }
    }
    EXPECT_TRUE(Ext::IsEnum(&TypeOf<Fruit>()));
}

TEST(EnumReflectionExtend, AbsentTypesAndFunctionsAreNullErrors) {
    EXPECT_THROW(Ext::IsEnum(nullptr), Rw::ArgumentNullException);
    EXPECT_THROW(Ext::ToEnum<Fruit>(nullptr), Rw::ArgumentNullException);
    // Only the key function is empty. The type is valid and the other two functions are callable,
    // so nothing else can be the cause of the null error.
    const Ext::KeyFunc<int> noKey;
    const Ext::ValueFunc<int, int> value([](const Record&, const int& k) { return k; });
    const Ext::ResultFunc<int, int, int> result([](const Record&, const int&, const int& v) { return v; });
    EXPECT_THROW((Ext::EnumKeyToValue<int, int, int>(&TypeOf<Fruit>(), noKey, value, result)),
                 Rw::ArgumentNullException);
    EXPECT_THROW((Ext::EnumToSpecialValue<Fruit, Label, int>(&TypeOf<Fruit>(),
                                                             std::function<int(Fruit, const Label*)>())),
                 Rw::ArgumentNullException);
}

// The stored type must match exactly, with no conversion. Wide fails in 32-bit tables although its
// first member, 2, would fit, and Bits cannot be read as Fruit although both are 32-bit
// underneath.
TEST(EnumReflectionExtend, ReadingAValueAsATypeItIsNotIsAnInvalidCast) {
    using Kind = ReflectionException::Kind;
    // Int-keyed tables on a 64-bit enumeration.
    EXPECT_EQ(KindOfFailure([] { Ext::ValueToName(&TypeOf<Wide>()); }), Kind::InvalidCast);
    EXPECT_EQ(KindOfFailure([] { Ext::ValueCharToEnum<Wide>(&TypeOf<Wide>()); }), Kind::InvalidCast);
    // The enumeration value of one type read as another.
    EXPECT_EQ(KindOfFailure([] { Ext::ToEnum<Fruit>(&TypeOf<Bits>()); }), Kind::InvalidCast);
    EXPECT_EQ(KindOfFailure([] { Ext::ToValue<float>(&TypeOf<Fruit>()); }), Kind::InvalidCast);
    // Its own underlying type is fine.
    EXPECT_EQ(Ext::ToValue<std::int64_t>(&TypeOf<Wide>()), (std::vector<std::int64_t>{2, 1ll << 40}));
}

TEST(EnumReflectionExtend, AnErrorOfACallerFunctionReachesTheCaller) {
    // The return type is spelled out because a lambda that only throws would otherwise be deduced
    // to return void. The error arrives with its own type, not wrapped in a reflection error.
    EXPECT_THROW((Ext::ValueToEnum<int, Label, Fruit>(
                     &TypeOf<Fruit>(), [](const Record&) -> int { throw std::runtime_error("bad"); })),
                 std::runtime_error);
}

TEST(EnumReflectionExtend, OperationsReadTheirPatchHookFirst) {
    auto* slot = Rw::Patch::Registry::Instance().Find("EnumReflectionExtend", "NameToValue");
    ASSERT_NE(slot, nullptr);
    // The hook returns a reference to this map, so it is static and outlives the calls that hand
    // it out.
    static Ext::Map<std::string, std::int32_t> patched{{"patched", 1}};
    slot->Set<Ext::Map<std::string, std::int32_t>&(EnumReflectionExtend*, const Rw::Reflection::TypeInfo*)>(
        [](EnumReflectionExtend*, const Rw::Reflection::TypeInfo*) -> auto& { return patched; });
    // The same address shows that the hook's own map came back, neither a copy nor the cached
    // table.
    EXPECT_EQ(&Ext::NameToValue(&TypeOf<Fruit>()), &patched);
    // The registry is shared by the whole process. Without this the hook would stay in place and
    // later NameToValue calls would still get the patched map.
    slot->Clear();
    EXPECT_EQ(Ext::NameToValue(&TypeOf<Fruit>()).count("Apple"), 1u);

    auto& registry = Rw::Patch::Registry::Instance();
    // Slots are found by text and overload number, so a name must be spelled exactly as
    // registered. The last operation has two overloads, numbered 0 and 1, each with a slot of its
    // own.
    for (const auto& [op, overload] : std::vector<std::pair<const char*, int>>{{"IsEnum", 0},
                                                                               {"ValueToName", 0},
                                                                               {"ToValue", 0},
                                                                               {"OnEnumCanAddMaping", 0},
                                                                               {"_enumNameForFieldInfo", 0},
                                                                               {"_enumNameForFieldInfo", 1}})
        EXPECT_NE(registry.Find("EnumReflectionExtend", op, overload), nullptr) << op << " " << overload;
}

}  // namespace
