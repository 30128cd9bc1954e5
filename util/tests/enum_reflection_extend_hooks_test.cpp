// Reads as the wrong type and the operations' patch hooks.

#include <cstdint>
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

// KindOfFailure runs the call and gives the kind of the exception, so these cases tell a bad cast
// apart from the Argument kind used for types that are no enumeration.
TEST(EnumReflectionExtend, ReadingAValueAsATypeItIsNotIsAnInvalidCast) {
    using Kind = ReflectionException::Kind;
    // Int-keyed tables on a 64-bit enumeration.
    EXPECT_EQ(KindOfFailure([] { Ext::ValueToName(&TypeOf<Wide>()); }), Kind::InvalidCast);
    EXPECT_EQ(KindOfFailure([] { Ext::ValueCharToEnum<Wide>(&TypeOf<Wide>()); }), Kind::InvalidCast);
    // The enumeration value of one type read as another.
    EXPECT_EQ(KindOfFailure([] { Ext::ToEnum<Fruit>(&TypeOf<Bits>()); }), Kind::InvalidCast);
    // Small whole numbers such as 1 and 1000 would fit a float exactly, so the refusal depends on
    // the requested type and not on whether the value can be represented.
    EXPECT_EQ(KindOfFailure([] { Ext::ToValue<float>(&TypeOf<Fruit>()); }), Kind::InvalidCast);
    // Its own underlying type is fine.
    EXPECT_EQ(Ext::ToValue<std::int64_t>(&TypeOf<Wide>()), (std::vector<std::int64_t>{2, 1ll << 40}));
}

TEST(EnumReflectionExtend, OperationsReadTheirPatchHookFirst) {
    // The registry is keyed by class name and operation name as strings, so renaming either side
    // makes Find return null and the test stops here before using the slot.
    auto* slot = Rw::Patch::Registry::Instance().Find("EnumReflectionExtend", "NameToValue");
    ASSERT_NE(slot, nullptr);
    // Static because the hook returns a reference to it, and because a lambda without captures can
    // still name it.
    static Ext::Map<std::string, std::int32_t> patched{{"patched", 1}};
    slot->Set<Ext::Map<std::string, std::int32_t>&(EnumReflectionExtend*, const Rw::Reflection::TypeInfo*)>(
        [](EnumReflectionExtend*, const Rw::Reflection::TypeInfo*) -> auto& { return patched; });
    // Comparing addresses shows that the hook's own table is passed through, not a copy of it.
    EXPECT_EQ(&Ext::NameToValue(&TypeOf<Fruit>()), &patched);
    // The registry is shared by the whole process; a hook left in place would feed the patched
    // table to later tests that call NameToValue.
    slot->Clear();
    EXPECT_EQ(Ext::NameToValue(&TypeOf<Fruit>()).count("Apple"), 1u);

    auto& registry = Rw::Patch::Registry::Instance();
    // The number selects among overloads of one name: _enumNameForFieldInfo has separate slots
    // under 0 and 1.
    for (const auto& [op, overload] : std::vector<std::pair<const char*, int>>{{"IsEnum", 0},
                                                                               {"ValueToName", 0},
                                                                               {"ToValue", 0},
                                                                               {"OnEnumCanAddMaping", 0},
                                                                               {"_enumNameForFieldInfo", 0},
                                                                               {"_enumNameForFieldInfo", 1}})
        EXPECT_NE(registry.Find("EnumReflectionExtend", op, overload), nullptr) << op << " " << overload;
}

}  // namespace
