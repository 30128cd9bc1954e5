#pragma once
// Cached lookups of the battle's hot paths: an enumeration value from the decimal text that skill,
// buff and targeting settings store, and the projectile class named after a projectile type.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "foundation/patch/patch_hook.h"
#include "foundation/serialize/type_of.h"
#include "platform/types/component_types.h"
#include "util/enum_reflection_extend.h"

// A light-behaviour class of the battle units' registry (battle/units/fake_types.h).
struct FakeTypeEntry;

class FastUtility {
public:
    FastUtility() = delete;

    // The member numbered by the decimal text ("3", "-3"). A text that is no member's decimal
    // text ("03", "+3", "x") throws std::out_of_range. The enumeration's table is built on its
    // first lookup and kept.
    template <class T>
    static T GetEnumByValue(std::string_view enumValue);

    // The class of a projectile type: a light behaviour registered under the name, else an engine
    // component class of that name that can be added to an object; neither when none is.
    struct BulletType {
        const FakeTypeEntry* light = nullptr;
        const engine::ComponentTypes::Entry* component = nullptr;
        explicit operator bool() const { return light || component; }
        bool operator==(const BulletType&) const = default;
    };
    // The class named like the member of ProjectileType numbered `type` (its decimal text when no
    // member has that number); none when no class has that name (logged once). Answers, empty ones
    // included, are kept: a type is looked up once.
    static BulletType GetBulletType(std::int32_t type);
    // How light classes are found by name: installed by the battle units' start-up (none: only
    // engine component classes are found).
    using LightTypeFinder = const FakeTypeEntry* (*)(std::string_view name);
    static void SetLightTypeFinder(LightTypeFinder finder);
    // Forgets the kept answers (the battle units' reset, when their registry is cleared).
    static void ClearBulletTypes();

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Decimal text -> the member's number. Keyed by the texts themselves, so two texts never share
    // an entry.
    using ValueTable = std::unordered_map<std::string, std::int64_t, TextHash, std::equal_to<>>;

    // mEnumByValueMaping: per enumeration, its table.
    static std::unordered_map<const Rw::Reflection::TypeInfo*, ValueTable>& EnumByValueMaping();
    static const ValueTable* FindEnumTable(const Rw::Reflection::TypeInfo& type);
    static const ValueTable& StoreEnumTable(const Rw::Reflection::TypeInfo& type, ValueTable table);
    [[noreturn]] static void ThrowMissingKey(std::string_view enumValue);
};

template <class T>
T FastUtility::GetEnumByValue(std::string_view enumValue) {
    static_assert(std::is_enum_v<T>, "GetEnumByValue<T> needs an enumeration");
    RW_PATCH_STATIC_TEMPLATE(FastUtility, GetEnumByValue, (T), enumValue);
    const Rw::Reflection::TypeInfo& type = Rw::Reflection::TypeOf<T>();
    const ValueTable* table = FindEnumTable(type);
    if (!table) {
        ValueTable built;
        for (const auto& [text, value] : EnumReflectionExtend::ValueCharToEnum<T>(&type))
            built.emplace(text, static_cast<std::int64_t>(value));
        table = &StoreEnumTable(type, std::move(built));
    }
    const auto it = table->find(enumValue);
    if (it == table->end()) ThrowMissingKey(enumValue);
    return static_cast<T>(it->second);
}
