#pragma once
// A boxed value of any described type: the stand-in for an untyped object reference. Small
// trivially copyable values (numbers, vectors, enums) are held inline, texts as std::string,
// everything else by shared pointer, so copying a boxed object shares it as a reference would.
// The exact type travels with the value; null is the empty Value.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <typeinfo>

#include <tsl/ordered_map.h>

namespace Rw::Reflection {

struct TypeInfo;
template <class T>
const TypeInfo& TypeOf();
// The registered type of an object's dynamic type, or `declared` when that type is not registered.
const TypeInfo* ExactTypeOf(const TypeInfo& declared, const std::type_info& dynamic);

namespace detail {
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class T>
inline constexpr bool kStoredInline = std::is_trivially_copyable_v<T> && sizeof(T) <= 16 && alignof(T) <= 8 &&
                                      !std::is_pointer_v<T>;
}  // namespace detail

class Value {
public:
    Value() = default;

    // Boxes a copy of v (a Value stays itself, a shared_ptr is shared with its exact type).
    template <class T>
    static Value From(T&& v);
    // A non-owning view of obj: the caller keeps obj alive while the Value is used.
    template <class T>
    static Value Borrow(T& obj);
    static Value FromShared(const TypeInfo& type, std::shared_ptr<void> object);

    bool IsNull() const { return m_type == nullptr; }
    explicit operator bool() const { return m_type != nullptr; }
    const TypeInfo* Type() const { return m_type; }

    // Exact type test (no conversion, no base classes).
    template <class T>
    bool Is() const {
        return m_type == &TypeOf<T>();
    }
    template <class T>
    const T* TryGet() const {
        return Is<T>() ? static_cast<const T*>(Data()) : nullptr;
    }
    template <class T>
    T* TryGet() {
        return Is<T>() ? static_cast<T*>(Data()) : nullptr;
    }
    // The held T; InvalidCast when the value is null or of another type.
    template <class T>
    const T& Get() const {
        if (const T* p = TryGet<T>()) return *p;
        ThrowCast(TypeOf<T>());
    }

    // Address of the held object (null for the null value).
    const void* Data() const;
    void* Data();
    // The owning pointer of a by-reference value (null for inline values and texts).
    const std::shared_ptr<void>& Shared() const;
    bool IsShared() const { return std::holds_alternative<std::shared_ptr<void>>(m_storage); }
    // True when this Value is the only owner of its object, so a reader may move out of it.
    bool IsSoleOwner() const;

    // Object equality as the boxed values of the platform compare: numbers, texts and other
    // inline values by value, by-reference objects by identity.
    friend bool operator==(const Value& a, const Value& b);
    std::size_t Hash() const;

    [[noreturn]] void ThrowCast(const TypeInfo& target) const;

private:
    struct Inline {
        alignas(8) unsigned char bytes[16];
    };

    const TypeInfo* m_type = nullptr;
    std::variant<std::monostate, Inline, std::string, std::shared_ptr<void>> m_storage;
};

struct ValueHash {
    std::size_t operator()(const Value& v) const { return v.Hash(); }
};

// The untyped list and dictionary (a list of objects, a dictionary of objects to objects).
using ValueList = std::vector<Value>;
using ValueDictionary = tsl::ordered_map<Value, Value, ValueHash>;

template <class T>
Value Value::From(T&& v) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, Value>) {
        return Value(std::forward<T>(v));
    } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*> ||
                         std::is_array_v<std::remove_reference_t<T>>) {
        return From(std::string(v));
    } else if constexpr (detail::IsSharedPtr<U>::value) {
        using E = typename U::element_type;
        if (!v) return Value();
        const TypeInfo* exact = &TypeOf<std::remove_cv_t<E>>();
        const void* most = v.get();
        if constexpr (std::is_polymorphic_v<E>) {
            exact = ExactTypeOf(*exact, typeid(*v));
            most = dynamic_cast<const void*>(v.get());
        }
        return FromShared(*exact, std::shared_ptr<void>(v, const_cast<void*>(most)));
    } else {
        Value out;
        out.m_type = &TypeOf<U>();
        if constexpr (std::is_same_v<U, std::string>) {
            out.m_storage.template emplace<std::string>(std::forward<T>(v));
        } else if constexpr (detail::kStoredInline<U>) {
            auto& in = out.m_storage.template emplace<Inline>();
            ::new (static_cast<void*>(in.bytes)) U(std::forward<T>(v));
        } else {
            out.m_storage.template emplace<std::shared_ptr<void>>(std::make_shared<U>(std::forward<T>(v)));
        }
        return out;
    }
}

template <class T>
Value Value::Borrow(T& obj) {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, Value>) {
        return obj;
    } else if constexpr (std::is_same_v<U, std::string> || detail::kStoredInline<U>) {
        return From(obj);  // cheap enough to copy, and copies never dangle
    } else {
        const TypeInfo* exact = &TypeOf<U>();
        const void* p = &obj;
        if constexpr (std::is_polymorphic_v<U>) {
            exact = ExactTypeOf(*exact, typeid(obj));
            p = dynamic_cast<const void*>(&obj);
        }
        return FromShared(*exact, std::shared_ptr<void>(std::shared_ptr<void>(), const_cast<void*>(p)));
    }
}

}  // namespace Rw::Reflection
