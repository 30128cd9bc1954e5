/*
 * Keeps the one process-wide store behind the enumeration tables and does the work that needs no
 * template: checking the type, choosing and ordering the members, and finding attributes.
 * VisitMembers is the centre: it sorts the members, drops those OnEnumCanAddMaping refuses and
 * hands a MemberRecord for each to the walk that is building a table. FindTable and StoreTable
 * bracket that walk, the first before it and the second once it has finished. Every cache is
 * reached through State() without a lock.
 */
#include "util/enum_reflection_extend.h"

#include <algorithm>
#include <atomic>
#include <map>

#include "foundation/base/argument_exception.h"
#include "foundation/base/reflection_exception.h"
#include "foundation/serialize/flags_attribute.h"

using Rw::Reflection::ReflectionException;
using Rw::Reflection::TypeInfo;

// Created on first use and never cleared: every table handed out stays valid for the process.
struct EnumReflectionExtend::Caches {
    std::map<RequestKey, std::unique_ptr<TableBase>> msEnumEKVRDictionaryMaping;
    std::map<RequestKey, std::unique_ptr<TableBase>> msEnumEKVRListMaping;
    // Declaration (an enumeration type or a member) -> attribute kind -> its first attribute or null.
    std::unordered_map<const void*, std::unordered_map<const TypeInfo*, const void*>>
        mMemberInfoForFirstAttributeMaping;
    // Enumeration -> member name -> declaration. Keyed by the names themselves, so two names can
    // never land on one entry.
    std::unordered_map<const TypeInfo*, FieldInfoMap> mEnumForFieldInfoMaping;
};

EnumReflectionExtend::Caches& EnumReflectionExtend::State() {
    static Caches caches;
    return caches;
}

// Returns true or throws, never false, so callers use it as a check and ignore the result.
bool EnumReflectionExtend::IsEnum(const TypeInfo* _type) {
    RW_PATCH_STATIC(EnumReflectionExtend, IsEnum, _type);
    if (!_type) ThrowNull("_type");
    if (!_type->IsEnum())
        throw ReflectionException(ReflectionException::Kind::Argument,
                                  "【" + _type->fullName + "】必须是枚举类型！", "_type");
    return true;
}

// Has function objects of its own, so its table is separate from that of
// NameToValue<std::int32_t>; an enumeration with another underlying type throws InvalidCast on its
// first admitted member.
EnumReflectionExtend::Map<std::string, std::int32_t>& EnumReflectionExtend::NameToValue(
    const TypeInfo* _enumType) {
    RW_PATCH_STATIC(EnumReflectionExtend, NameToValue, _enumType);
    static const KeyFunc<std::string> key([](const MemberRecord& r) { return r.eName; });
    static const ValueFunc<std::string, std::int32_t> middle(
        [](const MemberRecord& r, const std::string&) { return r.ValueAs<std::int32_t>(); });
    static const auto result = MiddleAsResult<std::string, std::int32_t>();
    return EnumKeyToValue<std::string, std::int32_t, std::int32_t>(_enumType, key, middle, result);
}

EnumReflectionExtend::Map<std::int32_t, std::string>& EnumReflectionExtend::ValueToName(
    const TypeInfo* _enumType) {
    RW_PATCH_STATIC(EnumReflectionExtend, ValueToName, _enumType);
    static const KeyFunc<std::int32_t> key([](const MemberRecord& r) { return r.ValueAs<std::int32_t>(); });
    static const ValueFunc<std::int32_t, std::string> middle(
        [](const MemberRecord& r, const std::int32_t&) { return r.eName; });
    static const auto result = MiddleAsResult<std::int32_t, std::string>();
    return EnumKeyToValue<std::int32_t, std::string, std::string>(_enumType, key, middle, result);
}

EnumReflectionExtend::List<std::int32_t>& EnumReflectionExtend::ToValue(const TypeInfo* _enumType) {
    RW_PATCH_STATIC(EnumReflectionExtend, ToValue, _enumType);
    return ToValue<std::int32_t>(_enumType);
}

// A plain enumeration admits every member; one marked with FlagsAttribute admits only those above
// zero, so of 0, 1, 2 and -1 just 1 and 2 get into its tables.
bool EnumReflectionExtend::OnEnumCanAddMaping(const TypeInfo* _enumType, std::int64_t _enumValue) {
    RW_PATCH_STATIC(EnumReflectionExtend, OnEnumCanAddMaping, _enumType, _enumValue);
    if (!FirstAttribute<Rw::Reflection::FlagsAttribute>(_enumType)) return true;
    // Members are stored as 64-bit signed numbers; an unsigned 64-bit value above the signed range
    // is still positive.
    const bool unsigned64 =
        _enumType->underlying && _enumType->underlying->primitive == Rw::Reflection::PrimitiveKind::UInt64;
    // The stored -9223372036854775808 of a std::uint64_t member reads as 9223372036854775808 and
    // is admitted. Rounding in the double does no harm, as only the sign is tested.
    const double value = unsigned64 ? static_cast<double>(static_cast<std::uint64_t>(_enumValue))
                                    : static_cast<double>(_enumValue);
    return value > 0.0;
}

// The returned reference outlives later insertions, because std::unordered_map does not move its
// elements when it grows.
const EnumReflectionExtend::FieldInfoMap& EnumReflectionExtend::_enumNameForFieldInfo(
    const TypeInfo* _enumType) {
    RW_PATCH_STATIC_OVERLOAD(EnumReflectionExtend, _enumNameForFieldInfo, 0, _enumType);
    if (!_enumType) ThrowNull("_enumType");
    auto& byType = State().mEnumForFieldInfoMaping;
    auto it = byType.find(_enumType);
    if (it != byType.end()) return it->second;
    FieldInfoMap members;
    // Stores the addresses of the members themselves, so the enumeration's member list must not be
    // changed or moved after the first call.
    for (const EnumMember& m : _enumType->members)
        members.emplace(m.name, &m);
    return byType.emplace(_enumType, std::move(members)).first->second;
}

const EnumReflectionExtend::EnumMember* EnumReflectionExtend::_enumNameForFieldInfo(
    const TypeInfo* _enumType, std::string_view _enumName) {
    RW_PATCH_STATIC_OVERLOAD(EnumReflectionExtend, _enumNameForFieldInfo, 1, _enumType, _enumName);
    const FieldInfoMap& members = _enumNameForFieldInfo(_enumType);
    // The map is keyed by std::string and has no lookup by view, hence the temporary copy.
    auto it = members.find(std::string(_enumName));
    return it == members.end() ? nullptr : it->second;
}

void EnumReflectionExtend::VisitMembers(const TypeInfo& type,
                                        Rw::Reflection::FunctionRef<void(const MemberRecord&)> visit) {
    // The platform lists members by their value read as unsigned: negative values come last.
    std::vector<const EnumMember*> order;
    order.reserve(type.members.size());
    for (const EnumMember& m : type.members)
        order.push_back(&m);
    // The values -1, 0 and 2 are visited as 0, 2, -1, since -1 read as unsigned is the largest
    // number. Members of equal value keep their declared order.
    std::stable_sort(order.begin(), order.end(), [](const EnumMember* a, const EnumMember* b) {
        return static_cast<std::uint64_t>(a->value) < static_cast<std::uint64_t>(b->value);
    });
    for (const EnumMember* m : order) {
        if (!OnEnumCanAddMaping(&type, m->value)) continue;
        // A value with two names is named by its first declared member on both visits.
        const EnumMember* named = type.FindMember(m->value);
        const EnumMember* declaration = _enumNameForFieldInfo(&type, named->name);
        visit(MemberRecord{&type, named->value, m->value, named->name, declaration});
    }
}

EnumReflectionExtend::TableBase* EnumReflectionExtend::FindTable(Cache cache, const RequestKey& key) {
    auto& tables =
        cache == Cache::Dictionary ? State().msEnumEKVRDictionaryMaping : State().msEnumEKVRListMaping;
    auto it = tables.find(key);
    return it == tables.end() ? nullptr : it->second.get();
}

// The table is held by pointer, so its address, and every reference handed out to its contents,
// survives later insertions. A table already under this key would be replaced and destroyed, so
// the walks call this only after FindTable missed.
EnumReflectionExtend::TableBase& EnumReflectionExtend::StoreTable(Cache cache, const RequestKey& key,
                                                                  std::unique_ptr<TableBase> table) {
    auto& tables =
        cache == Cache::Dictionary ? State().msEnumEKVRDictionaryMaping : State().msEnumEKVRListMaping;
    auto& slot = tables[key];
    slot = std::move(table);
    return *slot;
}

// Answers from memory when this declaration and kind were asked before; a null answer is
// remembered too, so a missing attribute is searched for once.
const void* EnumReflectionExtend::FirstAttributeOf(const void* declaration,
                                                   const std::vector<Rw::Reflection::Value>& attributes,
                                                   const TypeInfo& kind) {
    auto& byKind = State().mMemberInfoForFirstAttributeMaping[declaration];
    auto it = byKind.find(&kind);
    if (it != byKind.end()) return it->second;
    const void* first = nullptr;
    for (const Rw::Reflection::Value& a : attributes) {
        if (!a.Type()) continue;
        if (const void* p = a.Type()->CastTo(a.Data(), kind)) {
            first = p;
            break;
        }
    }
    byKind.emplace(&kind, first);
    return first;
}

std::uint64_t EnumReflectionExtend::NextIdentity() {
    // Starts at 1, leaving 0 to functions that are absent; relaxed order is enough because only
    // uniqueness matters, not order against other memory.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// Turns a missing function into an ArgumentNullException that carries its parameter name, so 0
// never gets into a cache key.
std::uint64_t EnumReflectionExtend::IdentityOf(bool present, std::uint64_t identity, const char* name) {
    if (!present) ThrowNull(name);
    return identity;
}

void EnumReflectionExtend::ThrowInvalidCast(const TypeInfo& type, std::string_view target) {
    throw ReflectionException(ReflectionException::Kind::InvalidCast,
                              "Specified cast is not valid: a value of " + type.fullName + " is not a " +
                                  std::string(target) + ".");
}

void EnumReflectionExtend::ThrowTableMismatch(std::string_view requested) {
    throw ReflectionException(
        ReflectionException::Kind::InvalidCast,
        "Specified cast is not valid: the cached table is not a " + std::string(requested) + ".");
}

void EnumReflectionExtend::ThrowDuplicateKey() {
    throw Rw::ArgumentException("An item with the same key has already been added.", "key");
}

void EnumReflectionExtend::ThrowNull(const char* name) {
    throw Rw::ArgumentNullException(name);
}
