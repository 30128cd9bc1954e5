// Flags enumerations, member attributes and refused types.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/base/reflection_exception.h"
#include "foundation/patch/patch_hook.h"
#include "util/enum_reflection_extend.h"
#include "util/tests/enum_reflection_extend_types.h"

namespace {

using namespace rwtest_enum;
using Rw::Reflection::ReflectionException;
using Rw::Reflection::TypeOf;

// The filter applies to lists, name tables, value tables and attribute tables alike, and depends
// on the flags marking: Fruit keeps its members of 0, -1 and -3. Read as signed, the value of Huge
// would be negative and its list would come out empty.
TEST(EnumReflectionExtend, FlagsEnumerationsLeaveOutMembersOfZeroAndBelow) {
    const auto* bits = &TypeOf<Bits>();
    EXPECT_EQ(Ext::ToEnum<Bits>(bits), (std::vector<Bits>{Bits::A, Bits::B}));
    EXPECT_EQ(Keys(Ext::NameToValue(bits)), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Keys(Ext::ValueToName(bits)), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ((Keys(Ext::EnumToAttribute<Bits, Label>(bits))), (std::vector<Bits>{Bits::A, Bits::B}));
    EXPECT_EQ(Ext::ValueCharToEnum<Bits>(bits).count("0"), 0u);
    // Judged as a number of the underlying type: the top bit of an unsigned 64-bit value counts.
    EXPECT_EQ(Ext::ToValue<std::uint64_t>(&TypeOf<Huge>()),
              (std::vector<std::uint64_t>{0x8000000000000000ull}));
}

TEST(EnumReflectionExtend, AttributeTablesMatchDerivedKindsAndKeepMembersWithoutOne) {
    const auto* fruit = &TypeOf<Fruit>();
    const auto& labels = Ext::EnumToAttribute<Fruit, Label>(fruit);
    // Five entries for five members: one without a matching attribute is stored with a null
    // pointer, so callers must check the value and not rely on the key being absent.
    ASSERT_EQ(labels.size(), 5u);
    EXPECT_EQ(TextOf(labels.at(Fruit::Apple)), "apple");   // the first of two
    EXPECT_EQ(TextOf(labels.at(Fruit::Banana)), "short");  // a derived kind
    EXPECT_EQ(labels.at(Fruit::Zero), nullptr);
    EXPECT_EQ(labels.at(Fruit::MinusThree), nullptr);  // attributes of another kind only

    // Matching goes one way. Asking for Label finds the derived ShortLabel on Banana (1000), but
    // asking for ShortLabel does not accept the plain Label on Apple (1).
    const auto& shortOnly = Ext::ValueToAttribute<ShortLabel>(fruit);
    EXPECT_EQ(shortOnly.at(1), nullptr);
    EXPECT_NE(shortOnly.at(1000), nullptr);
    EXPECT_EQ(Ext::NameToAttribute<Note>(fruit).at("Apple")->id, 7);
    EXPECT_EQ((Ext::ValueToAttribute<std::int32_t, Note>(fruit).at(-3)->id), 3);
    EXPECT_EQ(Ext::ToAttribute<Label>(fruit).size(), 5u);

    EXPECT_EQ(TextOf(Ext::FirstAttribute<Label>(Fruit::Minus)), "minus");
    EXPECT_EQ(Ext::FirstAttribute<Label>(Fruit::Zero), nullptr);
    EXPECT_EQ(Ext::FirstAttribute<Label>(static_cast<Fruit>(7)), nullptr);  // names no member
    // 3 is A | B (1 | 2), which equals no single member, so the lookup yields null instead of
    // picking one of the two.
    EXPECT_EQ(Ext::FirstAttribute<Label>(static_cast<Bits>(3)), nullptr);   // a combination of flags

    // The overload taking a type reads the attributes of the enumeration itself; the one taking a
    // member, used below, reads those of that member.
    EXPECT_NE(Ext::FirstAttribute<Rw::Reflection::FlagsAttribute>(&TypeOf<Bits>()), nullptr);
    EXPECT_EQ(Ext::FirstAttribute<Rw::Reflection::FlagsAttribute>(fruit), nullptr);
    const auto* apple = fruit->FindMember("Apple");
    EXPECT_EQ(TextOf(Ext::FirstAttribute<Label>(apple)), "apple");
    // Compares pointers, not text: a repeated lookup must hand back the same attribute object.
    EXPECT_EQ(Ext::FirstAttribute<Label>(apple), Ext::FirstAttribute<Label>(apple));
}

TEST(EnumReflectionExtend, ATypeThatIsNoEnumerationIsRefusedByName) {
    const auto* notEnum = &TypeOf<NotAnEnum>();
    for (const std::function<void()>& call : std::vector<std::function<void()>>{
             [&] { Ext::IsEnum(notEnum); },
             [&] { Ext::ToEnum<Fruit>(notEnum); },
             [&] { Ext::NameToValue(notEnum); },
         }) {
        try {
            call();
            // Reached only when the call returns normally, which would otherwise let the test pass
            // without checking anything.
            ADD_FAILURE() << "accepted a class";
        } catch (const ReflectionException& e) {
            EXPECT_EQ(e.GetKind(), ReflectionException::Kind::Argument);
            EXPECT_STREQ(e.what(), "【RwTest.NotAnEnum】必须是枚举类型！");
        }
    }
    // IsEnum returns true for an enumeration but throws for a class, so callers cannot use it as a
    // plain yes or no question.
    EXPECT_TRUE(Ext::IsEnum(&TypeOf<Fruit>()));
}

}  // namespace
