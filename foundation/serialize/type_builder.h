/*
 * Turns the lines of a Reflect or RwReflect function into entries of a TypeInfo. Both builders
 * hold only a reference to that record and change it at once, returning themselves so calls can be
 * chained. Fields and methods are stored without their C++ types: a field becomes a function from
 * an object pointer to the field's address, and a method a function that takes boxed arguments.
 * When a method is invoked, its arguments are converted to the parameter types first and its
 * result is boxed. Adding a field throws if no name has been given yet.
 */
#pragma once
// The declarative lines with which a type describes itself to the registry. A class writes,
// next to its fields:
//
//     static void Reflect(Rw::Reflection::TypeBuilder<Hero>& t) {
//         t.Name("Rw.Battle.Hero", "battle_units").Base<FakeCharacter>();
//         RW_FIELD(t, hp, Rw::Serialize::SerializeFieldAttribute(0));
//         RW_FIELD(t, name);
//     }
//
// A type that cannot carry the function (an enumeration, a third-party type) writes
// `void RwReflect(Rw::Reflection::Tag<T>, Rw::Reflection::TypeBuilder<T>&)` (EnumBuilder for an
// enumeration) in its own namespace, or specialises Rw::Reflection::Describer<T>. Name() comes
// first; fields go in declaration order and every field should be listed, since an instance made
// "without construction" zeroes exactly the listed fields.

#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "foundation/serialize/type_ops.h"

namespace Rw::Reflection {

// An empty type that carries T into overload resolution. Because T is its template argument, an
// RwReflect written in T's own namespace is found by argument-dependent lookup.
template <class T>
struct Tag {};

// Specialise with `static void Reflect(TypeBuilder<T>&)` (or EnumBuilder<T>&) for types you do not own.
template <class T>
struct Describer;

namespace detail {
void SetName(TypeInfo& info, std::string_view fullName, std::string_view module);
void SetSpelledName(TypeInfo& info, std::string_view spelled);
void RequireName(const TypeInfo& info);

// Converts each boxed argument to its parameter type and calls `call` with them.
template <class... P, class F, std::size_t... I>
Value InvokeConverted(F& call, std::span<Value> args, std::index_sequence<I...>) {
    // The converted arguments live in this tuple for the length of the call, so a reference
    // parameter binds to a tuple element. They are passed as lvalues, which means a method with a
    // T&& parameter does not compile here.
    std::tuple<std::remove_cvref_t<P>...> converted(Take<std::remove_cvref_t<P>>(Value(args[I]))...);
    using R = decltype(std::apply(call, converted));
    // A void result cannot be boxed, so such a call returns an empty Value.
    if constexpr (std::is_void_v<R>) {
        std::apply(call, converted);
        return Value();
    } else {
        return Value::From(std::apply(call, converted));
    }
}

template <class... P, class F>
Value InvokeWith(F call, std::span<Value> args) {
    // The count must match exactly. C++ default arguments are not part of P, so a method with two
    // parameters called with one argument throws.
    if (args.size() != sizeof...(P))
        throw ReflectionException(ReflectionException::Kind::Argument, "Parameter count mismatch.", "args");
    return InvokeConverted<P...>(call, args, std::index_sequence_for<P...>{});
}
}  // namespace detail

template <class T>
class TypeBuilder {
public:
    using Self = T;

    explicit TypeBuilder(TypeInfo& info) : m_info(info) {}

    TypeBuilder& Name(std::string_view fullName, std::string_view module) {
        detail::SetName(m_info, fullName, module);
        return *this;
    }
    // "Ns.Type+Nested,Module"
    TypeBuilder& Name(std::string_view spelled) {
        detail::SetSpelledName(m_info, spelled);
        return *this;
    }
    TypeBuilder& AsInterface() {
        m_info.kind = TypeKind::Interface;
        return *this;
    }
    template <class B>
    TypeBuilder& Base() {
        // Ruling out T itself keeps the base chain free of a self-link, on which loops such as
        // DerivesFrom would never end.
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B>() needs a base class of T");
        // Going through T* lets the compiler shift the address when B does not sit at the start of
        // T; casting the void* straight to B* would miss that. There is one base link, so a second
        // call replaces the first.
        m_info.base = {&TypeOf<B>(), [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); }};
        return *this;
    }
    template <class I>
    TypeBuilder& Implements() {
        static_assert(std::is_base_of_v<I, T>, "Implements<I>() needs I to be a base of T");
        // Links are appended, so a type can have several interfaces, and CastTo tries them in the
        // order given here.
        m_info.interfaces.push_back(
            {&TypeOf<I>(), [](void* p) -> void* { return static_cast<I*>(static_cast<T*>(p)); }});
        return *this;
    }
    template <class F, class... A>
    TypeBuilder& Field(std::string_view name, F T::*member, A&&... attributes) {
        return AddField(name, member, false, std::forward<A>(attributes)...);
    }
    // A field that derived classes do not see (it still counts for its own class).
    template <class F, class... A>
    TypeBuilder& PrivateField(std::string_view name, F T::*member, A&&... attributes) {
        return AddField(name, member, true, std::forward<A>(attributes)...);
    }
    template <class F, class... A>
    TypeBuilder& StaticField(std::string_view name, F* field, A&&... attributes) {
        static_assert(!std::is_const_v<F>, "a described field must be assignable");
        detail::RequireName(m_info);
        FieldInfo& f = NewField(name, TypeOf<F>(), true, false);
        // The object argument is ignored: the address is that of the one static variable.
        f.address = [field](void*) -> void* { return field; };
        (f.attributes.push_back(Value::From(std::forward<A>(attributes))), ...);
        return *this;
    }
    template <class A>
    TypeBuilder& Attribute(A&& attribute) {
        m_info.attributes.push_back(Value::From(std::forward<A>(attribute)));
        return *this;
    }
    template <class R, class... P>
    TypeBuilder& Method(std::string_view name, R (T::*method)(P...), bool isPublic = true) {
        MethodInfo& m = NewMethod<R, P...>(name, isPublic, false);
        m.invoke = [method](void* obj, std::span<Value> args) {
            // A cast from void* adjusts nothing, so obj must already point to the T part of the
            // object. For a method found on a base class, TypeInfo::CastTo gives that pointer.
            T* self = static_cast<T*>(obj);
            return detail::InvokeWith<P...>([self, method](auto&... a) -> R { return (self->*method)(a...); },
                                            args);
        };
        return *this;
    }
    // A pointer to a const member function is a different type, so it needs its own overload; the
    // call then goes through a const T.
    template <class R, class... P>
    TypeBuilder& Method(std::string_view name, R (T::*method)(P...) const, bool isPublic = true) {
        MethodInfo& m = NewMethod<R, P...>(name, isPublic, false);
        m.invoke = [method](void* obj, std::span<Value> args) {
            const T* self = static_cast<const T*>(obj);
            return detail::InvokeWith<P...>([self, method](auto&... a) -> R { return (self->*method)(a...); },
                                            args);
        };
        return *this;
    }
    template <class R, class... P>
    TypeBuilder& StaticMethod(std::string_view name, R (*method)(P...), bool isPublic = true) {
        MethodInfo& m = NewMethod<R, P...>(name, isPublic, true);
        m.invoke = [method](void*, std::span<Value> args) {
            return detail::InvokeWith<P...>([method](auto&... a) -> R { return method(a...); }, args);
        };
        return *this;
    }

    TypeInfo& Info() { return m_info; }

private:
    template <class F, class... A>
    TypeBuilder& AddField(std::string_view name, F T::*member, bool isPrivate, A&&... attributes) {
        // Values are stored through the field's address, which a const member would not allow.
        static_assert(!std::is_const_v<F>, "a described field must be assignable");
        detail::RequireName(m_info);
        FieldInfo& f = NewField(name, TypeOf<F>(), false, isPrivate);
        // Captures only the member pointer and works out the address per object. p must point to a
        // T, not to a class derived from it whose T part lies elsewhere.
        f.address = [member](void* p) -> void* { return &(static_cast<T*>(p)->*member); };
        (f.attributes.push_back(Value::From(std::forward<A>(attributes))), ...);
        return *this;
    }
    FieldInfo& NewField(std::string_view name, const TypeInfo& type, bool isStatic, bool isPrivate) {
        FieldInfo& f = m_info.fields.emplace_back();
        f.name = std::string(name);
        f.fieldType = &type;
        // The type links are plain pointers, so the TypeInfo being described must stay at its
        // address for as long as its fields are used.
        f.declaringType = &m_info;
        f.isStatic = isStatic;
        f.isPrivate = isPrivate;
        return f;
    }
    // Parameter and result types are recorded without const or reference, so a const std::string&
    // parameter is listed as std::string. A void method leaves returnType untouched.
    template <class R, class... P>
    MethodInfo& NewMethod(std::string_view name, bool isPublic, bool isStatic) {
        MethodInfo& m = m_info.methods.emplace_back();
        m.name = std::string(name);
        m.isPublic = isPublic;
        m.isStatic = isStatic;
        (m.parameters.push_back(&TypeOf<std::remove_cvref_t<P>>()), ...);
        if constexpr (!std::is_void_v<R>) m.returnType = &TypeOf<std::remove_cvref_t<R>>();
        return m;
    }

    TypeInfo& m_info;
};

template <class E>
class EnumBuilder {
public:
    using Enum = E;

    explicit EnumBuilder(TypeInfo& info) : m_info(info) {}

    EnumBuilder& Name(std::string_view fullName, std::string_view module) {
        detail::SetName(m_info, fullName, module);
        return *this;
    }
    EnumBuilder& Name(std::string_view spelled) {
        detail::SetSpelledName(m_info, spelled);
        return *this;
    }
    template <class... A>
    EnumBuilder& Member(std::string_view name, E value, A&&... attributes) {
        EnumMember& m = m_info.members.emplace_back();
        m.name = std::string(name);
        // Every value is widened to a signed 64-bit number. An unsigned 64-bit value above the
        // signed range turns negative, so all bits set becomes -1, and lookups by value must use
        // the same form.
        m.value = static_cast<std::int64_t>(value);
        (m.attributes.push_back(Value::From(std::forward<A>(attributes))), ...);
        return *this;
    }
    template <class A>
    EnumBuilder& Attribute(A&& attribute) {
        m_info.attributes.push_back(Value::From(std::forward<A>(attribute)));
        return *this;
    }

private:
    TypeInfo& m_info;
};

}  // namespace Rw::Reflection

// RW_FIELD(t, hp, attributes...) is t.Field("hp", &Self::hp, attributes...).
#define RW_FIELD(builder, name, ...) \
    (builder).Field(#name, &std::remove_cvref_t<decltype(builder)>::Self::name __VA_OPT__(, ) __VA_ARGS__)
// RW_ENUM_MEMBER(e, Red, attributes...) is e.Member("Red", Enum::Red, attributes...).
#define RW_ENUM_MEMBER(builder, name, ...) \
    (builder).Member(#name, std::remove_cvref_t<decltype(builder)>::Enum::name __VA_OPT__(, ) __VA_ARGS__)
