// Enumeration values from decimal texts, and projectile classes from projectile type numbers.

#include <cstdint>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/player.h"
#include "platform/types/component_types.h"
#include "util/fast_utility.h"

// The skills' projectile types, as far as these tests need them (the real enumeration lives with
// the skills; the lookup finds it by its registered name).
enum class ProjectileType : std::int32_t { ArrowBullet = 1, Fireball = 2, Ghost = 3, MonoBehaviour = 4 };
// Fireball gets no component class in these tests, Ghost gets one too late, and MonoBehaviour
// names a class that cannot be added by name, so each number leads to a different outcome.
inline void RwReflect(Rw::Reflection::Tag<ProjectileType>, Rw::Reflection::EnumBuilder<ProjectileType>& e) {
    e.Name("ProjectileType", "util_tests");
    RW_ENUM_MEMBER(e, ArrowBullet);
    RW_ENUM_MEMBER(e, Fireball);
    RW_ENUM_MEMBER(e, Ghost);
    RW_ENUM_MEMBER(e, MonoBehaviour);
}
// GetBulletType is given only a number and never this C++ type, so the enumeration has to be
// registered to be found by name.
RW_REGISTER_TYPE(ProjectileType);

namespace rwtest_fast {

// Covers the forms a decimal text can take: zero, one digit, two digits and a negative number.
enum class Target : std::int32_t { Self = 0, Enemy = 3, Far = 12, Back = -3 };
inline void RwReflect(Rw::Reflection::Tag<Target>, Rw::Reflection::EnumBuilder<Target>& e) {
    e.Name("RwTest.Target", "util_tests");
    RW_ENUM_MEMBER(e, Self);
    RW_ENUM_MEMBER(e, Enemy);
    RW_ENUM_MEMBER(e, Far);
    RW_ENUM_MEMBER(e, Back);
}

// Separate from Target because one test removes an entry from this enumeration's shared table for
// the rest of the process.
enum class Phase : std::int32_t { Start = 1, End = 2 };
inline void RwReflect(Rw::Reflection::Tag<Phase>, Rw::Reflection::EnumBuilder<Phase>& e) {
    e.Name("RwTest.Phase", "util_tests");
    RW_ENUM_MEMBER(e, Start);
    RW_ENUM_MEMBER(e, End);
}

// Empty components: the tests only need distinct classes that can be registered under a projectile
// type's name.
class ArrowBullet : public engine::MonoBehaviour {};
class Ghost : public engine::MonoBehaviour {};

}  // namespace rwtest_fast

namespace {

using namespace rwtest_fast;

// The text must equal the stored decimal form exactly. "03", "+3" and "3 " all resemble 3 but are
// refused like "4", which names no member; a refusal is an out_of_range exception and not a
// default value.
TEST(FastUtility, GetEnumByValueTakesThePlainDecimalTextOnly) {
    struct Case {
        const char* text;
        bool found;
        Target value;
    };
    const Case cases[] = {
        {"3", true, Target::Enemy}, {"12", true, Target::Far}, {"0", true, Target::Self},
        {"-3", true, Target::Back}, {"03", false, {}},         {"+3", false, {}},
        {"3 ", false, {}},          {"", false, {}},           {"4", false, {}},
        {"-0", false, {}},
    };
    // The quotes in the failure message make a trailing blank, as in "3 ", visible.
    for (const Case& c : cases) {
        if (c.found) {
            EXPECT_EQ(FastUtility::GetEnumByValue<Target>(c.text), c.value) << '"' << c.text << '"';
        } else {
            EXPECT_THROW(FastUtility::GetEnumByValue<Target>(c.text), std::out_of_range)
                << '"' << c.text << '"';
        }
    }
}

TEST(FastUtility, TheTableOfAnEnumerationIsBuiltOnce) {
    // This first read builds the table and must come before the erase below; a table built
    // afterwards would lack "1".
    EXPECT_EQ(FastUtility::GetEnumByValue<Phase>("2"), Phase::End);
    // The shared table it was built from may change later; the built one does not follow.
    EnumReflectionExtend::ValueCharToEnum<Phase>(&Rw::Reflection::TypeOf<Phase>()).erase("1");
    EXPECT_EQ(FastUtility::GetEnumByValue<Phase>("1"), Phase::Start);
}

// The hook belongs to one instantiation: with Target patched, "0" gives Far where the table says
// Self, while Phase still reads its own table. The two lookups write the namespace differently,
// once with a dot and once with "::", and both must find a slot.
TEST(FastUtility, EachEnumerationHasAHookOfItsOwn) {
    auto& registry = Rw::Patch::Registry::Instance();
    Rw::Patch::SlotBase* target = registry.Find("FastUtility", "GetEnumByValue<rwtest_fast.Target>");
    ASSERT_NE(target, nullptr);
    ASSERT_NE(registry.Find("FastUtility", "GetEnumByValue<rwtest_fast::Phase>"), nullptr);
    target->Set<Target(FastUtility*, std::string_view)>(
        [](FastUtility*, std::string_view) { return Target::Far; });
    EXPECT_EQ(FastUtility::GetEnumByValue<Target>("0"), Target::Far);
    EXPECT_EQ(FastUtility::GetEnumByValue<Phase>("1"), Phase::Start);
    // Removes the hook from the process-wide registry, so the next read of "0" goes back to the
    // table and gives Self.
    target->Clear();
    EXPECT_EQ(FastUtility::GetEnumByValue<Target>("0"), Target::Self);
}

TEST(FastUtility, GetBulletTypeFindsTheRegisteredClassOfTheTypeName) {
    // Registration has to come before the first GetBulletType(1), because the first answer for a
    // number is kept, even if it is null.
    engine::ComponentTypes::Register<ArrowBullet>("ArrowBullet");
    const engine::ComponentTypes::Entry* arrow = engine::ComponentTypes::Find("ArrowBullet");
    ASSERT_NE(arrow, nullptr);
    // The path is number 1, member name "ArrowBullet", then the component entry registered under
    // that name. The repeated call must give the same entry.
    EXPECT_EQ(FastUtility::GetBulletType(1).component, arrow);
    EXPECT_EQ(FastUtility::GetBulletType(1).component, arrow);

    engine::Player player;
    engine::GameObject* go = engine::GameObject::Create("bullet");
    // Adding through the entry shows that it really creates an ArrowBullet on the object, not just
    // that the names match.
    engine::Component* added = FastUtility::GetBulletType(1).component->add(*go);
    EXPECT_EQ(added, go->GetComponent<ArrowBullet>());
}

// A failed lookup is remembered like a successful one: number 3 logs one error naming "Ghost", and
// the second call neither searches nor logs again. Component classes must therefore be registered
// before their number is first asked for.
TEST(FastUtility, ATypeWithoutAClassGivesNullOnceAndForAll) {
    engine::LogCapture log;
    EXPECT_FALSE(FastUtility::GetBulletType(3));
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "\"Ghost\""), 1u);
    // A class registered later is not looked for again: the answer was kept.
    engine::ComponentTypes::Register<Ghost>("Ghost");
    EXPECT_FALSE(FastUtility::GetBulletType(3));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    // A number without a member is looked up by its decimal text.
    EXPECT_FALSE(FastUtility::GetBulletType(77));
    EXPECT_TRUE(log.Contains("\"77\""));
    // A class the engine knows but cannot add by name makes no projectile.
    ASSERT_NE(engine::ComponentTypes::Find("MonoBehaviour"), nullptr);
    // Finding an entry is not enough: MonoBehaviour has one, as checked above, yet the result
    // still tests as false.
    EXPECT_FALSE(FastUtility::GetBulletType(4));
}

TEST(FastUtility, GetBulletTypeReadsItsPatchHookFirst) {
    auto* slot = Rw::Patch::Registry::Instance().Find("FastUtility", "GetBulletType");
    ASSERT_NE(slot, nullptr);
    // Registered here as well, so this test does not depend on an earlier one having run.
    engine::ComponentTypes::Register<ArrowBullet>("ArrowBullet");
    const engine::ComponentTypes::Entry* arrow = engine::ComponentTypes::Find("ArrowBullet");
    // The lambda holds arrow by reference, so the hook must be cleared before this test returns.
    slot->Set<FastUtility::BulletType(FastUtility*, std::int32_t)>([&](FastUtility*, std::int32_t) {
        return FastUtility::BulletType{nullptr, arrow};
    });
    // Number 2 is Fireball, for which no class is registered, so this entry can only have come
    // from the hook.
    EXPECT_EQ(FastUtility::GetBulletType(2).component, arrow);
    slot->Clear();
}

}  // namespace
