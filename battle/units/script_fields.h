#pragma once
// Members the scripts read and write whose C++ form the value rule does not carry as it is:
// engine handles (the object, nil once destroyed), lists of handles and sets (a fresh list),
// dictionaries (a fresh Lua table keyed as in C++) and members held by pointer (nil for none).
// A read of a dictionary, set or handle list gives a copy; a write replaces the whole member.
// Entries written from a Lua table are taken in key order, so a write is the same on every run.
//
//   script_fields::Add(b.Class<GameCtrl>(), "mBullets", &GameCtrl::mBullets);

#include <lua.hpp>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "battle/units/caster_ref.h"
#include "platform/core/ref.h"
#include "script/lua/script_binder.h"

namespace script_fields {

// The entries of a dictionary in its order, crossing as one Lua table.
template <class K, class V>
struct Table {
    std::vector<std::pair<K, V>> entries;
};

// How one element crosses: a handle as the object it names.
template <class E>
struct Plain {
    using Type = E;
    static const E& To(const E& e) { return e; }
    static E From(E v) { return v; }
};
template <class T>
struct Plain<engine::Ref<T>> {
    using Type = T*;
    static T* To(const engine::Ref<T>& r) { return r.Get(); }
    static engine::Ref<T> From(T* p) { return engine::Ref<T>(p); }
};
template <class T>
struct Plain<LiveRef<T>> {
    using Type = T*;
    static T* To(const LiveRef<T>& r) { return r.Get(); }
    static LiveRef<T> From(T* p) { return LiveRef<T>(p); }
};

template <class M>
concept MapType = requires {
    typename M::key_type;
    typename M::mapped_type;
};
template <class M>
struct IsSet : std::false_type {};
template <class E, class C, class A>
struct IsSet<std::set<E, C, A>> : std::true_type {};
template <class M>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};
template <class M>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<engine::Ref<T>> : std::true_type {};
template <class T>
struct IsHandle<LiveRef<T>> : std::true_type {};
template <class M>
struct IsOwner : std::false_type {};
template <class T, class D>
struct IsOwner<std::unique_ptr<T, D>> : std::true_type {};
template <class T>
struct IsOwner<std::shared_ptr<T>> : std::true_type {};

// The script form S of a member type M: Read(const M&) -> S, Write(M&, S).
template <class M>
struct Form {
    using S = M;
    static const M& Read(const M& m) { return m; }
    static void Write(M& m, S v) { m = std::move(v); }
};
template <class M>
requires IsHandle<M>::value struct Form<M> {
    using S = typename Plain<M>::Type;
    static S Read(const M& m) { return Plain<M>::To(m); }
    static void Write(M& m, S v) { m = Plain<M>::From(v); }
};
template <class M>
requires(IsVector<M>::value&& IsHandle<typename M::value_type>::value) struct Form<M> {
    using E = typename M::value_type;
    using S = std::vector<typename Plain<E>::Type>;
    static S Read(const M& m) {
        S out;
        out.reserve(m.size());
        for (const E& e : m)
            out.push_back(Plain<E>::To(e));
        return out;
    }
    static void Write(M& m, S v) {
        m.clear();
        for (auto* p : v)
            m.push_back(Plain<E>::From(p));
    }
};
template <class M>
requires IsSet<M>::value struct Form<M> {
    using S = std::vector<typename M::key_type>;
    static S Read(const M& m) { return S(m.begin(), m.end()); }
    static void Write(M& m, S v) { m = M(v.begin(), v.end()); }
};
template <class M>
requires MapType<M>
struct Form<M> {
    using V = typename M::mapped_type;
    using S = Table<typename M::key_type, typename Plain<V>::Type>;
    static S Read(const M& m) {
        S out;
        out.entries.reserve(m.size());
        for (const auto& [k, v] : m)
            out.entries.emplace_back(k, Plain<V>::To(v));
        return out;
    }
    static void Write(M& m, S v) {
        m.clear();
        for (auto& [k, e] : v.entries)
            m.emplace(std::move(k), Plain<V>::From(std::move(e)));
    }
};
// Held by pointer: nil for none, and a nil write lets go of it.
template <class M>
requires IsOwner<M>::value struct Form<M> {
    using T = typename M::element_type;
    using Inner = Form<T>;
    using S = std::optional<typename Inner::S>;
    static S Read(const M& m) {
        if (!m) return std::nullopt;
        return typename Inner::S(Inner::Read(*m));
    }
    static void Write(M& m, S v) {
        if (!v) {
            m = nullptr;
            return;
        }
        T value{};
        Inner::Write(value, std::move(*v));
        if constexpr (std::is_same_v<M, std::shared_ptr<T>>)
            m = std::make_shared<T>(std::move(value));
        else
            m = std::make_unique<T>(std::move(value));
    }
};

// Binds member f of C as the property `name` of c, read and written in its script form.
template <class T, class C, class M>
lua::ClassBuilder<T>& Add(lua::ClassBuilder<T>& c, std::string_view name, M C::*f) {
    using F = Form<M>;
    return c.Property(
        name, [f](T& self) -> typename F::S { return typename F::S(F::Read(self.*f)); },
        [f](T& self, typename F::S v) { F::Write(self.*f, std::move(v)); });
}
template <class T, class C, class M>
lua::ClassBuilder<T>& Add(lua::ClassBuilder<T>&& c, std::string_view name, M C::*f) {
    return Add(c, name, f);
}

}  // namespace script_fields

namespace lua {

template <class K, class V>
struct OwnStack<script_fields::Table<K, V>> : std::true_type {};

template <class K, class V>
struct Stack<script_fields::Table<K, V>> {
    using Tbl = script_fields::Table<K, V>;
    static void Push(lua_State* L, const Tbl& t) {
        CheckStack(L, 4);
        lua_createtable(L, 0, static_cast<int>(t.entries.size()));
        for (const auto& [k, v] : t.entries) {
            lua::Push(L, K(k));
            lua::Push(L, V(v));
            lua_rawset(L, -3);
        }
    }
    static Tbl Get(lua_State* L, int idx) {
        if (!lua_istable(L, idx)) throw ArgError(idx, "table", KindName(L, idx));
        idx = lua_absindex(L, idx);
        CheckStack(L, 4);
        Tbl out;
        lua_pushnil(L);
        while (lua_next(L, idx) != 0) {
            K key = Read<K>(L, -2);
            V value = Read<V>(L, -1);
            out.entries.emplace_back(std::move(key), std::move(value));
            lua_pop(L, 1);
        }
        std::stable_sort(out.entries.begin(), out.entries.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        return out;
    }
    static int Match(lua_State* L, int idx) { return lua_istable(L, idx) ? 2 : -1; }
};

}  // namespace lua
