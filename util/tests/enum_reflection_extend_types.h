/*
 * Supplies the reflected enumerations, attribute kinds and helpers with which the tests drive the
 * lookup tables. Each enumeration brings out one rule: order, the flags filter, unsigned 64-bit
 * values, repeated values, no members at all, or numbers too wide for 32 bits. An RwReflect
 * overload, selected by its Tag, gives a type its registered name, members and attributes, and the
 * helpers turn tables and failures into values that can be compared. Functions outside the classes
 * are inline or templates, so several test sources of one binary can include them.
 */
#pragma once
// The enumerations, attribute kinds and small helpers the EnumReflectionExtend tests share.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/base/reflection_exception.h"
#include "foundation/serialize/flags_attribute.h"
#include "util/enum_reflection_extend.h"

namespace rwtest_enum {

using Rw::Reflection::EnumBuilder;
using Rw::Reflection::Tag;
using Rw::Reflection::TypeBuilder;

struct Label {
    std::string text;
    static void Reflect(TypeBuilder<Label>& t) { t.Name("RwTest.Label", "util_tests"); }
};
// A lookup for Label must find this kind too, through the base registered below.
struct ShortLabel : Label {
    static void Reflect(TypeBuilder<ShortLabel>& t) {
        t.Name("RwTest.ShortLabel", "util_tests").Base<Label>();
    }
};
struct Note {
    int id = 0;
    static void Reflect(TypeBuilder<Note>& t) { t.Name("RwTest.Note", "util_tests"); }
};
struct NotAnEnum {
    static void Reflect(TypeBuilder<NotAnEnum>& t) { t.Name("RwTest.NotAnEnum", "util_tests"); }
};

// Declared out of value order, with negative members and attributes of several kinds.
enum class Fruit : std::int32_t { Zero = 0, Apple = 1, Banana = 1000, MinusThree = -3, Minus = -1 };
// Keep this order unsorted: it differs from the expected 0, 1, 1000, -3, -1, which proves that the
// tables sort.
inline void RwReflect(Tag<Fruit>, EnumBuilder<Fruit>& e) {
    e.Name("RwTest.Fruit", "util_tests");
    RW_ENUM_MEMBER(e, Minus, Label{"minus"});
    RW_ENUM_MEMBER(e, Banana, ShortLabel{{"short"}});
    RW_ENUM_MEMBER(e, Apple, Note{7}, Label{"apple"}, Label{"second"});
    RW_ENUM_MEMBER(e, Zero);
    RW_ENUM_MEMBER(e, MinusThree, Note{3});
}

enum class Bits : std::int32_t { None = 0, A = 1, B = 2, Neg = -4 };
inline void RwReflect(Tag<Bits>, EnumBuilder<Bits>& e) {
    // With this attribute on the type, None (0) and Neg (-4) are left out of the tables, and A and
    // B remain.
    e.Name("RwTest.Bits", "util_tests").Attribute(Rw::Reflection::FlagsAttribute{});
    RW_ENUM_MEMBER(e, None);
    RW_ENUM_MEMBER(e, A, Label{"a"});
    RW_ENUM_MEMBER(e, B);
    RW_ENUM_MEMBER(e, Neg);
}

// Flags over 64 unsigned bits: the top bit is a positive value.
enum class Huge : std::uint64_t { Nil = 0, Top = 0x8000000000000000ull };
inline void RwReflect(Tag<Huge>, EnumBuilder<Huge>& e) {
    e.Name("RwTest.Huge", "util_tests").Attribute(Rw::Reflection::FlagsAttribute{});
    RW_ENUM_MEMBER(e, Nil);
    RW_ENUM_MEMBER(e, Top);
}

enum class Alias : std::int32_t { One = 1, Uno = 1, Two = 2 };
// One must stay ahead of Uno, since tests expect the name and label of the first member for both.
inline void RwReflect(Tag<Alias>, EnumBuilder<Alias>& e) {
    e.Name("RwTest.Alias", "util_tests");
    RW_ENUM_MEMBER(e, One, Label{"one"});
    RW_ENUM_MEMBER(e, Uno, Label{"uno"});
    RW_ENUM_MEMBER(e, Two);
}

enum class Nothing : std::int32_t {};
inline void RwReflect(Tag<Nothing>, EnumBuilder<Nothing>& e) {
    e.Name("RwTest.Nothing", "util_tests");
}

enum class Wide : std::int64_t { Small = 2, Big = 1ll << 40 };
inline void RwReflect(Tag<Wide>, EnumBuilder<Wide>& e) {
    e.Name("RwTest.Wide", "util_tests");
    RW_ENUM_MEMBER(e, Small);
    RW_ENUM_MEMBER(e, Big);
}

using Ext = EnumReflectionExtend;
using Record = EnumReflectionExtend::MemberRecord;

// Keeps the map's iteration order, which the order tests rely on.
template <class M>
std::vector<typename M::key_type> Keys(const M& map) {
    std::vector<typename M::key_type> keys;
    for (const auto& [k, v] : map)
        keys.push_back(k);
    return keys;
}

// Accepts null, which tables hold for members without a label.
inline std::string TextOf(const Label* label) {
    return label ? label->text : "<null>";
}

// The kind of the ReflectionException the call throws.
inline Rw::Reflection::ReflectionException::Kind KindOfFailure(const std::function<void()>& f) {
    try {
        f();
    } catch (const Rw::Reflection::ReflectionException& e) {
        return e.GetKind();
    }
    // Reached only if nothing was thrown; the value returned next just satisfies the signature, as
    // the test has already failed.
    ADD_FAILURE() << "no ReflectionException";
    return Rw::Reflection::ReflectionException::Kind::MissingMember;
}

}  // namespace rwtest_enum
