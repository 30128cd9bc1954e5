/*
 * The named map and list operations prepare three small functions that turn a MemberRecord into a
 * key, a middle value and a result, and hand them to EnumKeyToValue or EnumToList. The walk checks
 * the type, looks for a stored table under a RequestKey, and on a miss has VisitMembers feed it
 * one record per admitted member, storing the table only once the whole pass succeeded. Typed
 * reads go through Read, which accepts just the enumeration or its exact underlying integer.
 * FirstAttribute works on a declaration directly, except for the enumeration-value form, which
 * looks in the NameToAttribute table.
 */
#pragma once
// Lookup tables over an enumeration's members: maps between names, numbers, values and member
// attributes, maps built from caller functions, and lists. Every table comes out of one of two
// walks over the members (EnumKeyToValue for maps, EnumToList for lists) driven by three
// per-member functions, and is cached for the life of the process under the enumeration, the
// identities of the three functions and the key, middle and result types: a second request
// returns the same container. Operations with fixed per-member functions hit the cache from the
// second call on; those taking a caller function wrap it in a new adapter on every call and so
// build (and keep) a new table each time.
//
// Attributes are handed out as `const A*` (null for a member without one); a type argument A of
// the operations below stands for that pointer in the containers. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include <tsl/ordered_map.h>

#include "foundation/base/function_ref.h"
#include "foundation/patch/patch_hook.h"
#include "foundation/serialize/type_of.h"

// Holds no instance state; everything is static and shared. The containers returned by reference
// are the cached ones themselves and are not const, so a caller that edits one changes what later
// callers with the same request get.
class EnumReflectionExtend {
public:
    using TypeInfo = Rw::Reflection::TypeInfo;
    using EnumMember = Rw::Reflection::EnumMember;

    // Iterates in insertion order, which is the order VisitMembers delivers the members, so
    // walking a map and walking the matching list give the same sequence. Through an iterator the
    // mapped value is changed with value(), because ->second is const.
    template <class K, class R>
    using Map = tsl::ordered_map<K, R>;
    template <class R>
    using List = std::vector<R>;

    // One member as the per-member functions see it.
    struct MemberRecord {
        const TypeInfo* eType;         // the enumeration
        // Taken from the member found by value, so for a value with two names it comes from the
        // first declared one; the number equals eValue, since that was what it was looked up by.
        std::int64_t eEnum;            // the value of the member named eName
        std::int64_t eValue;           // the value as the enumeration lists it
        // A reference into the enumeration's TypeInfo, so a record kept after the per-member call
        // stays good only as long as that description does; copy the string to keep the name.
        const std::string& eName;      // the member's name
        // Used by FirstOf to reach the member's attributes; a null here reads as a member without
        // attributes.
        const EnumMember* eFieldInfo;  // the member's declaration

        // eEnum read as T: the enumeration itself, or its underlying integer type (InvalidCast
        // otherwise).
        template <class T>
        T EnumAs() const {
            RW_PATCH_TEMPLATE(MemberRecord, EnumAs, (T));
            // For an enumeration over std::int32_t, EnumAs<std::int32_t>() and EnumAs of the
            // enumeration both work, while EnumAs<std::int64_t>() throws even though the number
            // would fit.
            return Read<T>(*eType, eEnum);
        }
        // eValue read as T, with the same rule.
        template <class T>
        T ValueAs() const {
            RW_PATCH_TEMPLATE(MemberRecord, ValueAs, (T));
            return Read<T>(*eType, eValue);
        }
    };

    // A per-member function with an identity: each one made gets a number of its own, never
    // reused, so tables built through different functions never share a cache entry.
    template <class Sig>
    class MemberFunc;
    // Copies share the number of the function they were copied from, as both fields are copied
    // together, and so find the same tables; only construction from a callable draws a new number.
    template <class Res, class... Args>
    class MemberFunc<Res(Args...)> {
    public:
        // Leaves m_identity at 0, a number NextIdentity does not give out because it starts at 1;
        // IdentityOf rejects such a function before it reaches a cache key.
        MemberFunc() = default;  // absent
        // The first condition keeps this template from taking over copying and moving, which would
        // wrap the function in itself and give the copy a new identity. The second makes a
        // callable with the wrong parameters or result fail where it is passed in, instead of deep
        // inside std::function.
        template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, MemberFunc> &&
                 std::is_invocable_r_v<Res, F&, Args...>) explicit MemberFunc(F f)
            : m_fn(std::move(f)), m_identity(NextIdentity()) {}

        // False for a default-made function and also for one made from an empty std::function,
        // since that leaves m_fn empty even though a number was drawn.
        explicit operator bool() const {
            RW_PATCH(MemberFunc, operator bool);
            return static_cast<bool>(m_fn);
        }
        std::uint64_t Identity() const {
            RW_PATCH(MemberFunc, Identity);
            return m_identity;
        }
        // Calling an absent function would throw std::bad_function_call; the walks rule that out
        // beforehand, as MakeKey checks all three.
        Res operator()(Args... args) const { return m_fn(args...); }

    private:
        std::function<Res(Args...)> m_fn;
        std::uint64_t m_identity = 0;
    };

    // The three kinds run in a chain for each member: the key from the record, the middle from
    // record and key, the result from record, key and middle. Later steps can therefore reuse what
    // earlier ones worked out.
    template <class K>
    using KeyFunc = MemberFunc<K(const MemberRecord&)>;
    template <class K, class V>
    using ValueFunc = MemberFunc<V(const MemberRecord&, const K&)>;
    template <class K, class V, class R>
    using ResultFunc = MemberFunc<R(const MemberRecord&, const K&, const V&)>;

    EnumReflectionExtend() = delete;

    // ---- the two walks

    // Map from key to result; a key given by two admitted members fails (ArgumentException).
    template <class K, class V, class R>
    static Map<K, R>& EnumKeyToValue(const TypeInfo* _enumType, const KeyFunc<K>& _funcKey,
                                     const ValueFunc<K, V>& _funcValue,
                                     const ResultFunc<K, V, R>& _funcResult);
    // List of results in member order.
    template <class K, class V, class R>
    static List<R>& EnumToList(const TypeInfo* _enumType, const KeyFunc<K>& _funcKey,
                               const ValueFunc<K, V>& _funcValue, const ResultFunc<K, V, R>& _funcResult);

    // ---- keyed by the enumeration value

    template <class E>
    static Map<E, std::string>& EnumToName(const TypeInfo* _enumType);
    template <class E>
    static Map<E, std::int32_t>& EnumToValue(const TypeInfo* _enumType);
    // The number type is chosen by the caller but must match: V has to be the enumeration or its
    // exact underlying type, so an enumeration over std::uint8_t needs V = std::uint8_t and fails
    // with std::int32_t.
    template <class E, class V>
    static Map<E, V>& EnumToValue(const TypeInfo* _enumType);
    template <class E, class A, class V>
    static Map<E, V>& EnumToValue(const TypeInfo* _enumType,
                                  std::function<V(const MemberRecord&, E, const A*)> _funcResult);
    template <class E, class A>
    static Map<E, const A*>& EnumToAttribute(const TypeInfo* _enumType);
    template <class E, class A, class R>
    static Map<E, R>& EnumToSpecialValue(const TypeInfo* _enumType,
                                         std::function<R(const MemberRecord&, E, const A*)> _funcResult);
    template <class E, class A, class R>
    static Map<E, R>& EnumToSpecialValue(const TypeInfo* _enumType,
                                         std::function<R(E, const A*)> _funcResult);
    // Keyed by what the caller makes of each value and its attribute.
    template <class R, class A, class E>
    static Map<R, E>& SpecialValueToEnum(const TypeInfo* _enumType,
                                         std::function<R(const MemberRecord&, E, const A*)> _funcResult);
    template <class R, class A, class E>
    static Map<R, E>& SpecialValueToEnum(const TypeInfo* _enumType,
                                         std::function<R(E, const A*)> _funcResult);

    // ---- keyed by the member name

    template <class E>
    static Map<std::string, E>& NameToEnum(const TypeInfo* _enumType);
    static Map<std::string, std::int32_t>& NameToValue(const TypeInfo* _enumType);
    template <class V>
    static Map<std::string, V>& NameToValue(const TypeInfo* _enumType);
    template <class A, class V>
    static Map<std::string, V>& NameToValue(
        const TypeInfo* _enumType,
        std::function<V(const MemberRecord&, const std::string&, const A*)> _funcResult);
    template <class A>
    static Map<std::string, const A*>& NameToAttribute(const TypeInfo* _enumType);

    // ---- keyed by the number

    template <class E>
    static Map<std::int32_t, E>& ValueToEnum(const TypeInfo* _enumType);
    // Keyed by the decimal text of the number: "3", "-3"; never "03" or "+3".
    template <class E>
    static Map<std::string, E>& ValueCharToEnum(const TypeInfo* _enumType);
    template <class V, class E>
    static Map<V, E>& ValueToEnum(const TypeInfo* _enumType);
    template <class V, class A, class E>
    static Map<V, E>& ValueToEnum(const TypeInfo* _enumType, std::function<V(const MemberRecord&)> _funcKey);
    static Map<std::int32_t, std::string>& ValueToName(const TypeInfo* _enumType);
    template <class V>
    static Map<V, std::string>& ValueToName(const TypeInfo* _enumType);
    template <class V, class A>
    static Map<V, std::string>& ValueToName(
        const TypeInfo* _enumType, std::function<std::string(const MemberRecord&, V, const A*)> _funcResult);
    template <class V, class A, class R>
    static Map<V, R>& ValueToSpecialValue(const TypeInfo* _enumType,
                                          std::function<R(const MemberRecord&, V, const A*)> _funcResult);
    template <class V, class A, class R>
    static Map<V, R>& ValueToSpecialValue(const TypeInfo* _enumType,
                                          std::function<R(V, const A*)> _funcResult);
    template <class R, class A, class V>
    static Map<R, V>& SpecialValueToValue(const TypeInfo* _enumType,
                                          std::function<R(const MemberRecord&, V, const A*)> _funcResult);
    template <class R, class A, class V>
    static Map<R, V>& SpecialValueToValue(const TypeInfo* _enumType,
                                          std::function<R(V, const A*)> _funcResult);
    template <class A>
    static Map<std::int32_t, const A*>& ValueToAttribute(const TypeInfo* _enumType);
    template <class V, class A>
    static Map<V, const A*>& ValueToAttribute(const TypeInfo* _enumType);
    template <class K, class A, class V>
    static Map<K, V>& SpecialValueToSpecialValue(
        const TypeInfo* _enumType, std::function<K(const MemberRecord&, const A*)> _funcKey,
        std::function<V(const MemberRecord&, const A*, const K&)> _funcValue);
    template <class K, class A, class V>
    static Map<K, V>& SpecialValueToSpecialValue(const TypeInfo* _enumType,
                                                 std::function<K(const A*)> _funcKey,
                                                 std::function<V(const A*)> _funcValue);

    // ---- lists in member order (a value with two names appears twice)

    template <class E>
    static List<E>& ToEnum(const TypeInfo* _enumType);
    template <class V>
    static List<V>& ToValue(const TypeInfo* _enumType);
    // The same list as ToValue<std::int32_t>.
    static List<std::int32_t>& ToValue(const TypeInfo* _enumType);
    template <class A>
    static List<const A*>& ToAttribute(const TypeInfo* _enumType);

    // ---- attributes

    // The first attribute of kind A (or of a kind derived from A) on an enumeration type or a
    // member, null when there is none; remembered per declaration and kind.
    template <class A>
    static const A* FirstAttribute(const TypeInfo* _memberInfo);
    template <class A>
    static const A* FirstAttribute(const EnumMember* _memberInfo);
    // The first A on the member of a value; null for a value that names no member.
    template <class T, class E>
    requires std::is_enum_v<E>
    static const T* FirstAttribute(E _value);

    // True for an enumeration; anything else fails with "【<full name>】必须是枚举类型！".
    static bool IsEnum(const TypeInfo* _type);

private:
    // The enumeration, the three functions and the three C++ types all take part, so two requests
    // share a table only when every field agrees. The functions are compared by identity number,
    // as two std::function objects cannot be compared.
    struct RequestKey {
        const TypeInfo* type;
        std::uint64_t funcKey;
        std::uint64_t funcValue;
        std::uint64_t funcResult;
        std::type_index k;
        std::type_index v;
        std::type_index r;
        // The strict ordering std::map needs: fields compare in turn and the first difference
        // decides. Which key comes first has no meaning; lookups only depend on all fields being
        // equal.
        friend bool operator<(const RequestKey& a, const RequestKey& b) {
            return std::tie(a.type, a.funcKey, a.funcValue, a.funcResult, a.k, a.v, a.r) <
                   std::tie(b.type, b.funcKey, b.funcValue, b.funcResult, b.k, b.v, b.r);
        }
    };
    // Gives tables of different container types one base, so a single map can own them; the
    // virtual destructor lets the unique_ptr destroy the right one and makes the dynamic_cast in
    // Contents possible.
    struct TableBase {
        virtual ~TableBase() = default;
    };
    template <class C>
    struct Table final : TableBase {
        C items;
    };
    // Maps and lists live in separate stores, so a map request and a list request with equal keys
    // cannot meet.
    enum class Cache { Dictionary, List };
    struct Caches;
    static Caches& State();
    using FieldInfoMap = std::unordered_map<std::string, const EnumMember*>;

    template <class E>
    static bool OnIsEnum();
    static bool OnEnumCanAddMaping(const TypeInfo* _enumType, std::int64_t _enumValue);
    static const FieldInfoMap& _enumNameForFieldInfo(const TypeInfo* _enumType);
    static const EnumMember* _enumNameForFieldInfo(const TypeInfo* _enumType, std::string_view _enumName);
    // Every attribute of kind A on the member, in declaration order; one null when it has none.
    template <class A>
    static std::vector<const A*> _enumForAttribute(const EnumMember* _memberInfo);

    // The first element of _enumForAttribute: the member's first A or null.
    template <class A>
    static const A* FirstOf(const MemberRecord& r) {
        RW_PATCH_STATIC_TEMPLATE(EnumReflectionExtend, FirstOf, (A), r);
        // front() is valid without a check because _enumForAttribute returns at least one element,
        // a null when there is no match.
        return _enumForAttribute<A>(r.eFieldInfo).front();
    }

    template <class T>
    static T Read(const TypeInfo& type, std::int64_t raw);
    template <class T>
    static bool SameUnderlying(const TypeInfo& type);
    // The throw helpers are not templates, so each message is built in one place rather than in
    // every instantiation; [[noreturn]] lets Read end in a throw without returning a value.
    [[noreturn]] static void ThrowInvalidCast(const TypeInfo& type, std::string_view target);
    [[noreturn]] static void ThrowDuplicateKey();
    [[noreturn]] static void ThrowTableMismatch(std::string_view requested);
    [[noreturn]] static void ThrowNull(const char* name);
    static std::uint64_t NextIdentity();
    static std::uint64_t IdentityOf(bool present, std::uint64_t identity, const char* name);

    // The admitted members in ascending unsigned order of their value, as records.
    static void VisitMembers(const TypeInfo& type,
                             Rw::Reflection::FunctionRef<void(const MemberRecord&)> visit);
    static TableBase* FindTable(Cache cache, const RequestKey& key);
    static TableBase& StoreTable(Cache cache, const RequestKey& key, std::unique_ptr<TableBase> table);
    static const void* FirstAttributeOf(const void* declaration,
                                        const std::vector<Rw::Reflection::Value>& attributes,
                                        const TypeInfo& kind);

    // Builds the key from the type's address and each function's number. The braces evaluate from
    // left to right, so with several functions absent the error names the first one in the order
    // key, value, result.
    template <class K, class V, class R>
    static RequestKey MakeKey(const TypeInfo& type, const KeyFunc<K>& k, const ValueFunc<K, V>& v,
                              const ResultFunc<K, V, R>& r) {
        RW_PATCH_STATIC_TEMPLATE(EnumReflectionExtend, MakeKey, (K, V, R), type, k, v, r);
        return RequestKey{&type,
                          IdentityOf(static_cast<bool>(k), k.Identity(), "_funcKey"),
                          IdentityOf(static_cast<bool>(v), v.Identity(), "_funcValue"),
                          IdentityOf(static_cast<bool>(r), r.Identity(), "_funcResult"),
                          std::type_index(typeid(K)),
                          std::type_index(typeid(V)),
                          std::type_index(typeid(R))};
    }
    // Turns a type-erased table back into its container. The cast is checked, so a table of
    // another container type ends in ThrowTableMismatch instead of being read as the wrong type.
    template <class C>
    static C& Contents(TableBase& table) {
        RW_PATCH_STATIC_TEMPLATE(EnumReflectionExtend, Contents, (C), table);
        auto* typed = dynamic_cast<Table<C>*>(&table);
        if (!typed) ThrowTableMismatch(Rw::Patch::CppTypeName<C>());
        return typed->items;
    }
    // Run before a caller's function is wrapped: the wrapping lambda is itself callable, so an
    // empty std::function inside it would pass MakeKey's check and throw std::bad_function_call in
    // the middle of the walk.
    template <class F>
    static void Require(const F& f, const char* name) {
        RW_PATCH_STATIC_TEMPLATE(EnumReflectionExtend, Require, (F), f, name);
        if (!f) ThrowNull(name);
    }
    // For lists, where the key already is the wanted element: the middle step repeats the key and
    // MiddleAsResult repeats the middle, so the value passes through unchanged.
    template <class K, class V>
    static ValueFunc<K, V> KeyAsMiddle() {
        RW_PATCH_STATIC_TEMPLATE(EnumReflectionExtend, KeyAsMiddle, (K, V));
        return ValueFunc<K, V>([](const MemberRecord&, const K& key) { return key; });
    }
    // Each call makes a new function with a new number, so callers that want cache hits keep the
    // result in a static, as the fixed operations do.
    template <class K, class V>
    static ResultFunc<K, V, V> MiddleAsResult() {
        RW_PATCH_STATIC_TEMPLATE(EnumReflectionExtend, MiddleAsResult, (K, V));
        return ResultFunc<K, V, V>([](const MemberRecord&, const K&, const V& middle) { return middle; });
    }
};

// ---- the walks

template <class K, class V, class R>
EnumReflectionExtend::Map<K, R>& EnumReflectionExtend::EnumKeyToValue(
    const TypeInfo* _enumType, const KeyFunc<K>& _funcKey, const ValueFunc<K, V>& _funcValue,
    const ResultFunc<K, V, R>& _funcResult) {
    RW_PATCH_STATIC_TEMPLATE(EnumReflectionExtend, EnumKeyToValue, (K, V, R), _enumType, _funcKey, _funcValue,
                             _funcResult);
    // Checked before _enumType is dereferenced for the key; a null or a type that is not an
    // enumeration throws here, before any per-member function runs.
    IsEnum(_enumType);
    const RequestKey key = MakeKey(*_enumType, _funcKey, _funcValue, _funcResult);
    // A hit returns without calling the three functions, so any side effects they have happen only
    // while the table is being built.
    if (TableBase* hit = FindTable(Cache::Dictionary, key)) return Contents<Map<K, R>>(*hit);
    // Built aside and stored after the walk: if a function throws or a key repeats, the partial
    // table is dropped, no table is stored and the next request starts over.
    auto table = std::make_unique<Table<Map<K, R>>>();
    VisitMembers(*_enumType, [&](const MemberRecord& record) {
        K k = _funcKey(record);
        V middle = _funcValue(record, k);
        R result = _funcResult(record, k, middle);
        // The key is moved only now, as both later calls still needed it. emplace reports false
        // when the key exists: for members A = 1 and B = 1 both records are named A, so maps keyed
        // by value or by name fail on the second one.
        if (!table->items.emplace(std::move(k), std::move(result)).second) ThrowDuplicateKey();
    });
    return Contents<Map<K, R>>(StoreTable(Cache::Dictionary, key, std::move(table)));
}

// Same steps as EnumKeyToValue, but the key serves only as input to the later functions and is not
// stored, so repeated keys are fine: A = 1 and B = 1 give two equal elements.
template <class K, class V, class R>
EnumReflectionExtend::List<R>& EnumReflectionExtend::EnumToList(const TypeInfo* _enumType,
                                                                const KeyFunc<K>& _funcKey,
                                                                const ValueFunc<K, V>& _funcValue,
                                                                const ResultFunc<K, V, R>& _funcResult) {
    RW_PATCH_STATIC_TEMPLATE(EnumReflectionExtend, EnumToList, (K, V, R), _enumType, _funcKey, _funcValue,
                             _funcResult);
    IsEnum(_enumType);
    const RequestKey key = MakeKey(*_enumType, _funcKey, _funcValue, _funcResult);
    if (TableBase* hit = FindTable(Cache::List, key)) return Contents<List<R>>(*hit);
    auto table = std::make_unique<Table<List<R>>>();
    VisitMembers(*_enumType, [&](const MemberRecord& record) {
        K k = _funcKey(record);
        V middle = _funcValue(record, k);
        table->items.push_back(_funcResult(record, k, middle));
    });
    return Contents<List<R>>(StoreTable(Cache::List, key, std::move(table)));
}

// ---- keyed by the enumeration value
// Each operation owns its fixed per-member functions (made on its first call), so two operations
// never share a table even where their tables would be equal.

template <class E>
EnumReflectionExtend::Map<E, std::string>& EnumReflectionExtend::EnumToName(const TypeInfo* _enumType) {
    RW_PATCH_STATIC_TEMPLATE(EnumReflectionExtend, EnumToName, (E), _enumType);
    // Function-local statics of a template exist once per E, so the numbers stay the same from
    // call to call and a repeated request hits the cache. With E = std::int32_t several
    // enumerations share these functions, and the type pointer in the key keeps their tables
    // apart.
    static const KeyFunc<E> key([](const MemberRecord& r) { return r.EnumAs<E>(); });
    static const ValueFunc<E, std::string> middle([](const MemberRecord& r, const E&) { return r.eName; });
    static const auto result = MiddleAsResult<E, std::string>();
    return EnumKeyToValue<E, std::string, std::string>(_enumType, key, middle, result);
}

// The number is read as std::int32_t, so this form suits only enumerations whose underlying type
// is exactly that; another one throws InvalidCast on its first admitted member. An enumeration
// without members gives an empty map.
template <class E>
EnumReflectionExtend::Map<E, std::int32_t>& EnumReflectionExtend::EnumToValue(const TypeInfo* _enumType) {
    RW_PATCH_STATIC_TEMPLATE(EnumReflectionExtend, EnumToValue, (E), _enumType);
    static const KeyFunc<E> key([](const MemberRecord& r) { return r.EnumAs<E>(); });
    static const ValueFunc<E, std::int32_t> middle(
        [](const MemberRecord& r, const E&) { return r.ValueAs<std::int32_t>(); });
    static const auto result = MiddleAsResult<E, std::int32_t>();
    return EnumKeyToValue<E, std::int32_t, std::int32_t>(_enumType, key, middle, result);
}

// EnumToValue<E, std::int32_t> and EnumToValue<E> hold the same pairs but in two separate tables,
// as each has static functions of its own.
template <class E, class V>
EnumReflectionExtend::Map<E, V>& EnumReflectionExtend::EnumToValue(const TypeInfo* _enumType) {
    RW_PATCH_STATIC_TEMPLATE_OVERLOAD(EnumReflectionExtend, EnumToValue, (E, V), 1, _enumType);
    static const KeyFunc<E> key([](const MemberRecord& r) { return r.EnumAs<E>(); });
    static const ValueFunc<E, V> middle([](const MemberRecord& r, const E&) { return r.ValueAs<V>(); });
    static const auto result = MiddleAsResult<E, V>();
    return EnumKeyToValue<E, V, V>(_enumType, key, middle, result);
}

// The member's first attribute of kind A is the middle value, found once per member and passed to
// the caller's function, null included; the function must cope with a member that has no A.
template <class E, class A, class V>
EnumReflectionExtend::Map<E, V>& EnumReflectionExtend::EnumToValue(
    const TypeInfo* _enumType, std::function<V(const MemberRecord&, E, const A*)> _funcResult) {
    RW_PATCH_STATIC_TEMPLATE_OVERLOAD(EnumReflectionExtend, EnumToValue, (E, A, V), 2, _enumType,
                                      _funcResult);
    Require(_funcResult, "_funcResult");
    static const KeyFunc<E> key([](const MemberRecord& r) { return r.EnumAs<E>(); });
    static const ValueFunc<E, const A*> middle([](const MemberRecord& r, const E&) { return FirstOf<A>(r); });
    // Not static, because it captures this call's function. Its new number means no earlier table
    // can be found, so callers should hold on to the returned reference rather than ask again for
    // the same map.
    const ResultFunc<E, const A*, V> result(
        [f = std::move(_funcResult)](const MemberRecord& r, const E& k, const A* const& a) {
            return f(r, k, a);
        });
    return EnumKeyToValue<E, const A*, V>(_enumType, key, middle, result);
}

// The map holds pointers, not copies: each leads to an attribute kept by the member's declaration,
// and a member without A still has an entry, holding null.
template <class E, class A>
EnumReflectionExtend::Map<E, const A*>& EnumReflectionExtend::EnumToAttribute(const TypeInfo* _enumType) {
    RW_PATCH_STATIC_TEMPLATE(EnumReflectionExtend, EnumToAttribute, (E, A), _enumType);
    static const KeyFunc<E> key([](const MemberRecord& r) { return r.EnumAs<E>(); });
    static const ValueFunc<E, const A*> middle([](const MemberRecord& r, const E&) { return FirstOf<A>(r); });
    static const auto result = MiddleAsResult<E, const A*>();
    return EnumKeyToValue<E, const A*, const A*>(_enumType, key, middle, result);
}

template <class E, class A, class R>
EnumReflectionExtend::Map<E, R>& EnumReflectionExtend::EnumToSpecialValue(
    const TypeInfo* _enumType, std::function<R(const MemberRecord&, E, const A*)> _funcResult) {
    RW_PATCH_STATIC_TEMPLATE(EnumReflectionExtend, EnumToSpecialValue, (E, A, R), _enumType, _funcResult);
    Require(_funcResult, "_funcResult");
    static const KeyFunc<E> key([](const MemberRecord& r) { return r.EnumAs<E>(); });
    static const ValueFunc<E, const A*> middle([](const MemberRecord& r, const E&) { return FirstOf<A>(r); });
    const ResultFunc<E, const A*, R> result(
        [f = std::move(_funcResult)](const MemberRecord& r, const E& k, const A* const& a) {
            return f(r, k, a);
        });
    return EnumKeyToValue<E, const A*, R>(_enumType, key, middle, result);
}

// Adds an ignored record parameter and forwards, so both forms build their table in one place. The
// lambda calls f with the enumeration value and the attribute only.
template <class E, class A, class R>
EnumReflectionExtend::Map<E, R>& EnumReflectionExtend::EnumToSpecialValue(
    const TypeInfo* _enumType, std::function<R(E, const A*)> _funcResult) {
    RW_PATCH_STATIC_TEMPLATE_OVERLOAD(EnumReflectionExtend, EnumToSpecialValue, (E, A, R), 1, _enumType,
                                      _funcResult);
    Require(_funcResult, "_funcResult");
    return EnumToSpecialValue<E, A, R>(
        _enumType,
        std::function<R(const MemberRecord&, E, const A*)>(
            [f = std::move(_funcResult)](const MemberRecord&, E k, const A* a) { return f(k, a); }));
}

// Turns the direction round: the caller's function makes the key, so it must give each admitted
// member a different value, or the walk throws on the first repeat.
template <class R, class A, class E>
EnumReflectionExtend::Map<R, E>& EnumReflectionExtend::SpecialValueToEnum(
    const TypeInfo* _enumType, std::function<R(const MemberRecord&, E, const A*)> _funcResult) {
    RW_PATCH_STATIC_TEMPLATE(EnumReflectionExtend, SpecialValueToEnum, (R, A, E), _enumType, _funcResult);
    Require(_funcResult, "_funcResult");
    // The function runs in the key step, before the middle exists, so it looks up the attribute
    // itself.
    const KeyFunc<R> key(
        [f = std::move(_funcResult)](const MemberRecord& r) { return f(r, r.EnumAs<E>(), FirstOf<A>(r)); });
    static const ValueFunc<R, const A*> middle([](const MemberRecord& r, const R&) { return FirstOf<A>(r); });
    static const ResultFunc<R, const A*, E> result(
        [](const MemberRecord& r, const R&, const A* const&) { return r.EnumAs<E>(); });
    return EnumKeyToValue<R, const A*, E>(_enumType, key, middle, result);
}

template <class R, class A, class E>
EnumReflectionExtend::Map<R, E>& EnumReflectionExtend::SpecialValueToEnum(
    const TypeInfo* _enumType, std::function<R(E, const A*)> _funcResult) {
    RW_PATCH_STATIC_TEMPLATE_OVERLOAD(EnumReflectionExtend, SpecialValueToEnum, (R, A, E), 1, _enumType,
                                      _funcResult);
    Require(_funcResult, "_funcResult");
    return SpecialValueToEnum<R, A, E>(
        _enumType,
        std::function<R(const MemberRecord&, E, const A*)>(
            [f = std::move(_funcResult)](const MemberRecord&, E e, const A* a) { return f(e, a); }));
}

// ---- keyed by the member name

template <class E>
EnumReflectionExtend::Map<std::string, E>& EnumReflectionExtend::NameToEnum(const TypeInfo* _enumType) {
    RW_PATCH_STATIC_TEMPLATE(EnumReflectionExtend, NameToEnum, (E), _enumType);
    // Keys are the member names as declared, so a lookup is sensitive to case, and an unknown name
    // is simply not in the map.
    static const KeyFunc<std::string> key([](const MemberRecord& r) { return r.eName; });
    static const ValueFunc<std::string, E> middle(
        [](const MemberRecord& r, const std::string&) { return r.EnumAs<E>(); });
    static const auto result = MiddleAsResult<std::string, E>();
    return EnumKeyToValue<std::string, E, E>(_enumType, key, middle, result);
}

// V must be the enumeration or its exact underlying type, as ValueAs enforces.
// NameToValue<std::int32_t> and the version without a template argument hold equal maps in
// separate tables.
template <class V>
EnumReflectionExtend::Map<std::string, V>& EnumReflectionExtend::NameToValue(const TypeInfo* _enumType) {
    RW_PATCH_STATIC_TEMPLATE(EnumReflectionExtend, NameToValue, (V), _enumType);
    static const KeyFunc<std::string> key([](const MemberRecord& r) { return r.eName; });
    static const ValueFunc<std::string, V> middle(
        [](const MemberRecord& r, const std::string&) { return r.ValueAs<V>(); });
    static const auto result = MiddleAsResult<std::string, V>();
    return EnumKeyToValue<std::string, V, V>(_enumType, key, middle, result);
}

template <class A, class V>
EnumReflectionExtend::Map<std::string, V>& EnumReflectionExtend::NameToValue(
    const TypeInfo* _enumType,
    std::function<V(const MemberRecord&, const std::string&, const A*)> _funcResult) {
    RW_PATCH_STATIC_TEMPLATE_OVERLOAD(EnumReflectionExtend, NameToValue, (A, V), 1, _enumType, _funcResult);
    Require(_funcResult, "_funcResult");
    static const KeyFunc<std::string> key([](const MemberRecord& r) { return r.eName; });
    static const ValueFunc<std::string, const A*> middle(
        [](const MemberRecord& r, const std::string&) { return FirstOf<A>(r); });
    const ResultFunc<std::string, const A*, V> result(
        [f = std::move(_funcResult)](const MemberRecord& r, const std::string& k, const A* const& a) {
            return f(r, k, a);
        });
    return EnumKeyToValue<std::string, const A*, V>(_enumType, key, middle, result);
}

// Also the table behind FirstAttribute for an enumeration value, which looks members up by their
// text, so the rule against duplicate keys applies there too.
template <class A>
EnumReflectionExtend::Map<std::string, const A*>& EnumReflectionExtend::NameToAttribute(
    const TypeInfo* _enumType) {
    RW_PATCH_STATIC_TEMPLATE(EnumReflectionExtend, NameToAttribute, (A), _enumType);
    static const KeyFunc<std::string> key([](const MemberRecord& r) { return r.eName; });
    static const ValueFunc<std::string, const A*> middle(
        [](const MemberRecord& r, const std::string&) { return FirstOf<A>(r); });
    static const auto result = MiddleAsResult<std::string, const A*>();
    return EnumKeyToValue<std::string, const A*, const A*>(_enumType, key, middle, result);
}

// ---- keyed by the number

template <class E>
EnumReflectionExtend::Map<std::int32_t, E>& EnumReflectionExtend::ValueToEnum(const TypeInfo* _enumType) {
    RW_PATCH_STATIC_TEMPLATE(EnumReflectionExtend, ValueToEnum, (E), _enumType);
    // Requires an enumeration over std::int32_t; a member of value -3 gets the key -3, though the
    // walk reaches it after the positive ones.
    static const KeyFunc<std::int32_t> key([](const MemberRecord& r) { return r.ValueAs<std::int32_t>(); });
    static const ValueFunc<std::int32_t, E> middle(
        [](const MemberRecord& r, const std::int32_t&) { return r.EnumAs<E>(); });
    static const auto result = MiddleAsResult<std::int32_t, E>();
    return EnumKeyToValue<std::int32_t, E, E>(_enumType, key, middle, result);
}

template <class E>
EnumReflectionExtend::Map<std::string, E>& EnumReflectionExtend::ValueCharToEnum(const TypeInfo* _enumType) {
    RW_PATCH_STATIC_TEMPLATE(EnumReflectionExtend, ValueCharToEnum, (E), _enumType);
    static const KeyFunc<std::string> key(
        [](const MemberRecord& r) { return std::to_string(r.ValueAs<std::int32_t>()); });
    static const ValueFunc<std::string, E> middle(
        [](const MemberRecord& r, const std::string&) { return r.EnumAs<E>(); });
    static const auto result = MiddleAsResult<std::string, E>();
    return EnumKeyToValue<std::string, E, E>(_enumType, key, middle, result);
}

// The number type comes first and the enumeration second, the reverse of EnumToValue<E, V>;
// swapped arguments also compile, since Read accepts both kinds, and give the map in the other
// direction.
template <class V, class E>
EnumReflectionExtend::Map<V, E>& EnumReflectionExtend::ValueToEnum(const TypeInfo* _enumType) {
    RW_PATCH_STATIC_TEMPLATE_OVERLOAD(EnumReflectionExtend, ValueToEnum, (V, E), 1, _enumType);
    static const KeyFunc<V> key([](const MemberRecord& r) { return r.ValueAs<V>(); });
    static const ValueFunc<V, E> middle([](const MemberRecord& r, const V&) { return r.EnumAs<E>(); });
    static const auto result = MiddleAsResult<V, E>();
    return EnumKeyToValue<V, E, E>(_enumType, key, middle, result);
}

// The caller's function sees the record alone and makes the key, so V is not bound by the type
// rule of ValueAs: anything it can compute will do, provided no two members give the same one.
template <class V, class A, class E>
EnumReflectionExtend::Map<V, E>& EnumReflectionExtend::ValueToEnum(
    const TypeInfo* _enumType, std::function<V(const MemberRecord&)> _funcKey) {
    RW_PATCH_STATIC_TEMPLATE_OVERLOAD(EnumReflectionExtend, ValueToEnum, (V, A, E), 2, _enumType, _funcKey);
    Require(_funcKey, "_funcKey");
    const KeyFunc<V> key([f = std::move(_funcKey)](const MemberRecord& r) { return f(r); });
    static const ValueFunc<V, const A*> middle([](const MemberRecord& r, const V&) { return FirstOf<A>(r); });
    static const ResultFunc<V, const A*, E> result(
        [](const MemberRecord& r, const V&, const A* const&) { return r.EnumAs<E>(); });
    return EnumKeyToValue<V, const A*, E>(_enumType, key, middle, result);
}

// Values with two names make this throw, because both records carry the same number; for such an
// enumeration only the lists can be built from the fixed functions.
template <class V>
EnumReflectionExtend::Map<V, std::string>& EnumReflectionExtend::ValueToName(const TypeInfo* _enumType) {
    RW_PATCH_STATIC_TEMPLATE(EnumReflectionExtend, ValueToName, (V), _enumType);
    static const KeyFunc<V> key([](const MemberRecord& r) { return r.ValueAs<V>(); });
    static const ValueFunc<V, std::string> middle([](const MemberRecord& r, const V&) { return r.eName; });
    static const auto result = MiddleAsResult<V, std::string>();
    return EnumKeyToValue<V, std::string, std::string>(_enumType, key, middle, result);
}

template <class V, class A>
EnumReflectionExtend::Map<V, std::string>& EnumReflectionExtend::ValueToName(
    const TypeInfo* _enumType, std::function<std::string(const MemberRecord&, V, const A*)> _funcResult) {
    RW_PATCH_STATIC_TEMPLATE_OVERLOAD(EnumReflectionExtend, ValueToName, (V, A), 1, _enumType, _funcResult);
    Require(_funcResult, "_funcResult");
    static const KeyFunc<V> key([](const MemberRecord& r) { return r.ValueAs<V>(); });
    static const ValueFunc<V, const A*> middle([](const MemberRecord& r, const V&) { return FirstOf<A>(r); });
    const ResultFunc<V, const A*, std::string> result(
        [f = std::move(_funcResult)](const MemberRecord& r, const V& k, const A* const& a) {
            return f(r, k, a);
        });
    return EnumKeyToValue<V, const A*, std::string>(_enumType, key, middle, result);
}

template <class V, class A, class R>
EnumReflectionExtend::Map<V, R>& EnumReflectionExtend::ValueToSpecialValue(
    const TypeInfo* _enumType, std::function<R(const MemberRecord&, V, const A*)> _funcResult) {
    RW_PATCH_STATIC_TEMPLATE(EnumReflectionExtend, ValueToSpecialValue, (V, A, R), _enumType, _funcResult);
    Require(_funcResult, "_funcResult");
    static const KeyFunc<V> key([](const MemberRecord& r) { return r.ValueAs<V>(); });
    static const ValueFunc<V, const A*> middle([](const MemberRecord& r, const V&) { return FirstOf<A>(r); });
    const ResultFunc<V, const A*, R> result(
        [f = std::move(_funcResult)](const MemberRecord& r, const V& k, const A* const& a) {
            return f(r, k, a);
        });
    return EnumKeyToValue<V, const A*, R>(_enumType, key, middle, result);
}

template <class V, class A, class R>
EnumReflectionExtend::Map<V, R>& EnumReflectionExtend::ValueToSpecialValue(
    const TypeInfo* _enumType, std::function<R(V, const A*)> _funcResult) {
    RW_PATCH_STATIC_TEMPLATE_OVERLOAD(EnumReflectionExtend, ValueToSpecialValue, (V, A, R), 1, _enumType,
                                      _funcResult);
    Require(_funcResult, "_funcResult");
    return ValueToSpecialValue<V, A, R>(
        _enumType,
        std::function<R(const MemberRecord&, V, const A*)>(
            [f = std::move(_funcResult)](const MemberRecord&, V k, const A* a) { return f(k, a); }));
}

// The caller makes the key and the number becomes the value: with attributes whose text is "red"
// and "blue" on the values 1 and 2, a function returning that text gives red -> 1 and blue -> 2.
template <class R, class A, class V>
EnumReflectionExtend::Map<R, V>& EnumReflectionExtend::SpecialValueToValue(
    const TypeInfo* _enumType, std::function<R(const MemberRecord&, V, const A*)> _funcResult) {
    RW_PATCH_STATIC_TEMPLATE(EnumReflectionExtend, SpecialValueToValue, (R, A, V), _enumType, _funcResult);
    Require(_funcResult, "_funcResult");
    const KeyFunc<R> key(
        [f = std::move(_funcResult)](const MemberRecord& r) { return f(r, r.ValueAs<V>(), FirstOf<A>(r)); });
    static const ValueFunc<R, const A*> middle([](const MemberRecord& r, const R&) { return FirstOf<A>(r); });
    static const ResultFunc<R, const A*, V> result(
        [](const MemberRecord& r, const R&, const A* const&) { return r.ValueAs<V>(); });
    return EnumKeyToValue<R, const A*, V>(_enumType, key, middle, result);
}

// Each call wraps twice, once here and once in the overload it calls, and the latter's wrapper is
// the one that receives a cache number.
template <class R, class A, class V>
EnumReflectionExtend::Map<R, V>& EnumReflectionExtend::SpecialValueToValue(
    const TypeInfo* _enumType, std::function<R(V, const A*)> _funcResult) {
    RW_PATCH_STATIC_TEMPLATE_OVERLOAD(EnumReflectionExtend, SpecialValueToValue, (R, A, V), 1, _enumType,
                                      _funcResult);
    Require(_funcResult, "_funcResult");
    return SpecialValueToValue<R, A, V>(
        _enumType,
        std::function<R(const MemberRecord&, V, const A*)>(
            [f = std::move(_funcResult)](const MemberRecord&, V v, const A* a) { return f(v, a); }));
}

template <class A>
EnumReflectionExtend::Map<std::int32_t, const A*>& EnumReflectionExtend::ValueToAttribute(
    const TypeInfo* _enumType) {
    RW_PATCH_STATIC_TEMPLATE(EnumReflectionExtend, ValueToAttribute, (A), _enumType);
    static const KeyFunc<std::int32_t> key([](const MemberRecord& r) { return r.ValueAs<std::int32_t>(); });
    static const ValueFunc<std::int32_t, const A*> middle(
        [](const MemberRecord& r, const std::int32_t&) { return FirstOf<A>(r); });
    static const auto result = MiddleAsResult<std::int32_t, const A*>();
    return EnumKeyToValue<std::int32_t, const A*, const A*>(_enumType, key, middle, result);
}

// A is the second type argument here and the only one in the form above, so ValueToAttribute<X>
// takes X as the attribute kind, and a number type has to be written before it.
template <class V, class A>
EnumReflectionExtend::Map<V, const A*>& EnumReflectionExtend::ValueToAttribute(const TypeInfo* _enumType) {
    RW_PATCH_STATIC_TEMPLATE_OVERLOAD(EnumReflectionExtend, ValueToAttribute, (V, A), 1, _enumType);
    static const KeyFunc<V> key([](const MemberRecord& r) { return r.ValueAs<V>(); });
    static const ValueFunc<V, const A*> middle([](const MemberRecord& r, const V&) { return FirstOf<A>(r); });
    static const auto result = MiddleAsResult<V, const A*>();
    return EnumKeyToValue<V, const A*, const A*>(_enumType, key, middle, result);
}

// Both sides come from the caller. The attribute is looked up separately for each of the two
// functions, and the second also receives the finished key, so it can build on it.
template <class K, class A, class V>
EnumReflectionExtend::Map<K, V>& EnumReflectionExtend::SpecialValueToSpecialValue(
    const TypeInfo* _enumType, std::function<K(const MemberRecord&, const A*)> _funcKey,
    std::function<V(const MemberRecord&, const A*, const K&)> _funcValue) {
    RW_PATCH_STATIC_TEMPLATE(EnumReflectionExtend, SpecialValueToSpecialValue, (K, A, V), _enumType, _funcKey,
                             _funcValue);
    Require(_funcKey, "_funcKey");
    Require(_funcValue, "_funcValue");
    const KeyFunc<K> key([f = std::move(_funcKey)](const MemberRecord& r) { return f(r, FirstOf<A>(r)); });
    // The caller's value function sits in the middle step, where the key is available; the result
    // step only passes its value on.
    const ValueFunc<K, V> middle(
        [f = std::move(_funcValue)](const MemberRecord& r, const K& k) { return f(r, FirstOf<A>(r), k); });
    static const auto result = MiddleAsResult<K, V>();
    return EnumKeyToValue<K, V, V>(_enumType, key, middle, result);
}

// For functions that work from the attribute alone. They are called with null for members without
// one, so a key function that turns null into one fixed key fails as soon as two admitted members
// lack A.
template <class K, class A, class V>
EnumReflectionExtend::Map<K, V>& EnumReflectionExtend::SpecialValueToSpecialValue(
    const TypeInfo* _enumType, std::function<K(const A*)> _funcKey, std::function<V(const A*)> _funcValue) {
    RW_PATCH_STATIC_TEMPLATE_OVERLOAD(EnumReflectionExtend, SpecialValueToSpecialValue, (K, A, V), 1,
                                      _enumType, _funcKey, _funcValue);
    Require(_funcKey, "_funcKey");
    Require(_funcValue, "_funcValue");
    return SpecialValueToSpecialValue<K, A, V>(
        _enumType,
        std::function<K(const MemberRecord&, const A*)>(
            [f = std::move(_funcKey)](const MemberRecord&, const A* a) { return f(a); }),
        std::function<V(const MemberRecord&, const A*, const K&)>(
            [f = std::move(_funcValue)](const MemberRecord&, const A* a, const K&) { return f(a); }));
}

// ---- lists

template <class E>
EnumReflectionExtend::List<E>& EnumReflectionExtend::ToEnum(const TypeInfo* _enumType) {
    RW_PATCH_STATIC_TEMPLATE(EnumReflectionExtend, ToEnum, (E), _enumType);
    // A flags enumeration's list leaves out members that are zero or negative, and the rest come
    // in ascending order of value: members declared as 4, 1, 2 give 1, 2, 4.
    static const KeyFunc<E> key([](const MemberRecord& r) { return r.EnumAs<E>(); });
    static const auto middle = KeyAsMiddle<E, E>();
    static const auto result = MiddleAsResult<E, E>();
    return EnumToList<E, E, E>(_enumType, key, middle, result);
}

template <class V>
EnumReflectionExtend::List<V>& EnumReflectionExtend::ToValue(const TypeInfo* _enumType) {
    RW_PATCH_STATIC_TEMPLATE(EnumReflectionExtend, ToValue, (V), _enumType);
    static const KeyFunc<V> key([](const MemberRecord& r) { return r.ValueAs<V>(); });
    static const auto middle = KeyAsMiddle<V, V>();
    static const auto result = MiddleAsResult<V, V>();
    return EnumToList<V, V, V>(_enumType, key, middle, result);
}

// Elements line up with those of ToEnum and ToValue for the same enumeration, because all three
// use the same walk; a member without A holds its place with null.
template <class A>
EnumReflectionExtend::List<const A*>& EnumReflectionExtend::ToAttribute(const TypeInfo* _enumType) {
    RW_PATCH_STATIC_TEMPLATE(EnumReflectionExtend, ToAttribute, (A), _enumType);
    static const KeyFunc<const A*> key([](const MemberRecord& r) { return FirstOf<A>(r); });
    static const auto middle = KeyAsMiddle<const A*, const A*>();
    static const auto result = MiddleAsResult<const A*, const A*>();
    return EnumToList<const A*, const A*, const A*>(_enumType, key, middle, result);
}

// ---- attributes

template <class A>
const A* EnumReflectionExtend::FirstAttribute(const TypeInfo* _memberInfo) {
    RW_PATCH_STATIC_TEMPLATE(EnumReflectionExtend, FirstAttribute, (A), _memberInfo);
    if (!_memberInfo) ThrowNull("_memberInfo");
    return static_cast<const A*>(
        FirstAttributeOf(_memberInfo, _memberInfo->attributes, Rw::Reflection::TypeOf<A>()));
}

template <class A>
const A* EnumReflectionExtend::FirstAttribute(const EnumMember* _memberInfo) {
    RW_PATCH_STATIC_TEMPLATE_OVERLOAD(EnumReflectionExtend, FirstAttribute, (A), 1, _memberInfo);
    if (!_memberInfo) ThrowNull("_memberInfo");
    return static_cast<const A*>(
        FirstAttributeOf(_memberInfo, _memberInfo->attributes, Rw::Reflection::TypeOf<A>()));
}

// Goes by text rather than by number: the value is turned into its member name and looked up in
// the name table, built on first use. An enumeration with two names for one admitted value
// therefore throws here, as NameToAttribute cannot build its map.
template <class T, class E>
requires std::is_enum_v<E>
const T* EnumReflectionExtend::FirstAttribute(E _value) {
    RW_PATCH_STATIC_TEMPLATE_OVERLOAD(EnumReflectionExtend, FirstAttribute, (T, E), 2, _value);
    const TypeInfo& type = Rw::Reflection::TypeOf<E>();
    const auto& table = NameToAttribute<T>(&type);
    const auto it = table.find(Rw::Reflection::detail::EnumToText(type, static_cast<std::int64_t>(_value)));
    // Null has two sources: the text matches no admitted member, or the member is there and
    // carries no T.
    return it == table.end() ? nullptr : it->second;
}

template <class E>
bool EnumReflectionExtend::OnIsEnum() {
    RW_PATCH_STATIC_TEMPLATE(EnumReflectionExtend, OnIsEnum, (E));
    return IsEnum(&Rw::Reflection::TypeOf<E>());
}

// Collects instead of stopping at the first match, unlike FirstAttributeOf, and does not remember
// its result; a null declaration gives the same single null as a member without attributes.
template <class A>
std::vector<const A*> EnumReflectionExtend::_enumForAttribute(const EnumMember* _memberInfo) {
    RW_PATCH_STATIC_TEMPLATE(EnumReflectionExtend, _enumForAttribute, (A), _memberInfo);
    const TypeInfo& kind = Rw::Reflection::TypeOf<A>();
    std::vector<const A*> out;
    if (_memberInfo) {
        // An entry without a type is skipped, since there is nothing to call CastTo on; a null
        // from CastTo means the attribute is not of this kind.
        for (const Rw::Reflection::Value& a : _memberInfo->attributes)
            if (a.Type())
                if (const void* p = a.Type()->CastTo(a.Data(), kind)) out.push_back(static_cast<const A*>(p));
    }
    // Keeps the promise FirstOf relies on: the result is never empty.
    if (out.empty()) out.push_back(nullptr);
    return out;
}

// ---- typed reads

template <class T>
bool EnumReflectionExtend::SameUnderlying(const TypeInfo& type) {
    RW_PATCH_STATIC_TEMPLATE(EnumReflectionExtend, SameUnderlying, (T), type);
    // Types compare by the address of their TypeInfo, so a match has to be exact: std::uint32_t
    // does not match an enumeration over std::int32_t, although the width is the same.
    if constexpr (Rw::Reflection::detail::kIsPrimitive<T>) {
        return type.underlying == &Rw::Reflection::TypeOf<T>();
    } else {
        // Reached by a T that is not a reflected primitive; Read then reports the cast as invalid.
        return false;
    }
}

// The type check comes before the cast, so static_cast<T>(raw) only restores a number to the type
// it was declared in. In an enumeration over std::uint64_t, a raw -1 turns back into
// 18446744073709551615.
template <class T>
T EnumReflectionExtend::Read(const TypeInfo& type, std::int64_t raw) {
    RW_PATCH_STATIC_TEMPLATE(EnumReflectionExtend, Read, (T), type, raw);
    // As the platform unboxes: the enumeration itself or its underlying integer, nothing else.
    if constexpr (std::is_enum_v<T>) {
        if (&Rw::Reflection::TypeOf<T>() != &type) ThrowInvalidCast(type, Rw::Patch::CppTypeName<T>());
        return static_cast<T>(raw);
    } else if constexpr (std::is_integral_v<T>) {
        if (!SameUnderlying<T>(type)) ThrowInvalidCast(type, Rw::Patch::CppTypeName<T>());
        return static_cast<T>(raw);
    } else {
        // An enumeration cannot be read as a string, a float or a class, so such a T compiles but
        // throws when a member is read; without admitted members this is not reached.
        ThrowInvalidCast(type, Rw::Patch::CppTypeName<T>());
    }
}
