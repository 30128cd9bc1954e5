#pragma once
// Callbacks with identity. A Delegate is a function bound to its target: a member function and the
// object it is called on, or a free function (no target). Two delegates are equal when both the
// function and the target are the same, so registries can find and refuse duplicates and remove a
// callback by handing in an equal one.
//
// A delegate knows whether its target still exists: an engine object is watched through its Ref
// (gone once freed), an object held by shared_ptr through a weak_ptr (gone once expired), a plain
// object bound with its engine::LifeToken through the token, and a callable made with its owner
// (FromCallable(engine::Owned(owner, f))) through that owner. Calling a delegate whose target is
// gone does nothing (answers R{}). A plain object bound by pointer alone is the caller's to keep
// alive: unregister before it dies (the lifetime check refuses such a callable kept for later).

#include <concepts>
#include <cstddef>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/ref.h"

namespace Rw {

// The address that stands for an object: the most derived object for polymorphic classes, so a
// base-class pointer and the full object give the same identity.
template <class T>
const void* IdentityOf(const T* obj) {
    if (!obj) return nullptr;
    if constexpr (std::is_polymorphic_v<T>) {
        return dynamic_cast<const void*>(obj);
    } else {
        return static_cast<const void*>(obj);
    }
}

// Logs a callback's exception so that the loop calling it can go on.
void ReportCallbackError(std::exception_ptr error) noexcept;

}  // namespace Rw

template <class Sig>
class Delegate;

template <class R, class... A>
class Delegate<R(A...)> {
public:
    using Function = R (*)(A...);

    Delegate() = default;
    Delegate(std::nullptr_t) {}

    // A free function, or a lambda without captures.
    Delegate(Function fn) {
        if (!fn) return;
        m_invoke = &CallFree;
        std::memcpy(m_fn, &fn, sizeof fn);
    }
    template <class F>
    requires(std::is_class_v<F>&& std::is_convertible_v<F, Function>) Delegate(F f)
        : Delegate(static_cast<Function>(f)) {}

    // A member function of obj; an engine object is watched and reads as missing once freed.
    template <class T, class C>
    requires std::is_base_of_v<C, T> Delegate(T* obj, R (C::*fn)(A...)) {
        BindMember<T, C, R (C::*)(A...)>(obj, fn);
    }
    template <class T, class C>
    requires std::is_base_of_v<C, T> Delegate(const T* obj, R (C::*fn)(A...) const) {
        BindMember<const T, const C, R (C::*)(A...) const>(obj, fn);
    }
    // A member function of an object held by shared_ptr: not kept alive, missing once expired.
    template <class T, class C>
    requires std::is_base_of_v<C, T> Delegate(const std::shared_ptr<T>& obj, R (C::*fn)(A...))
        : Delegate(obj.get(), fn) {
        WatchShared(obj);
    }
    template <class T, class C>
    requires std::is_base_of_v<C, T> Delegate(const std::shared_ptr<const T>& obj, R (C::*fn)(A...) const)
        : Delegate(obj.get(), fn) {
        WatchShared(obj);
    }
    // A member function of a plain object that holds `life`: missing once the token goes.
    template <class T, class C>
    requires std::is_base_of_v<C, T> Delegate(const engine::LifeToken& life, T* obj, R (C::*fn)(A...))
        : Delegate(obj, fn) {
        if (m_invoke) m_owner = engine::detail::OwnerWatch(life.Watch());
    }

    // A callable object that the delegate owns (a script function's handle, a capturing lambda).
    // Its identity is the object: copies of this delegate are equal, other delegates are not. When
    // the object has `std::string ToString() const`, Describe() answers it.
    template <class F>
    static Delegate FromCallable(std::shared_ptr<F> callable) {
        Delegate d;
        if (!callable) return d;
        d.m_invoke = &CallOwned<F>;
        d.m_object = const_cast<void*>(static_cast<const void*>(callable.get()));
        d.m_target = d.m_object;
        d.m_kind = Kind::Owned;
        if constexpr (requires(const F& f) {
                          { f.ToString() } -> std::convertible_to<std::string>;
                      }) {
            d.m_describe = [](const void* o) -> std::string { return static_cast<const F*>(o)->ToString(); };
        }
        d.m_keep = std::move(callable);
        return d;
    }
    template <class F>
    static Delegate FromCallable(F&& f) {
        return FromCallable(std::make_shared<std::decay_t<F>>(std::forward<F>(f)));
    }
    // A callable with its owner (engine::Owned): missing once the owner is gone.
    template <class F>
    static Delegate FromCallable(engine::OwnedCallable<F> owned) {
        Delegate d = FromCallable(std::make_shared<F>(std::move(owned.fn)));
        d.m_owner = std::move(owned.watch);
        return d;
    }

    explicit operator bool() const { return m_invoke != nullptr; }

    // Calling an empty delegate throws std::bad_function_call; one whose target is gone does
    // nothing.
    R operator()(A... args) const {
        if (!m_invoke) throw std::bad_function_call();
        if (IsMissing()) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        return m_invoke(*this, std::forward<A>(args)...);
    }

    // The object the function is bound to (its identity address); null for a free function.
    const void* Target() const { return m_target; }
    // Bound to obj (compared by identity).
    template <class T>
    bool IsBoundTo(const T* obj) const {
        return m_target && m_target == Rw::IdentityOf(obj);
    }
    bool IsBoundTo(const void* identity) const { return m_target && m_target == identity; }

    // The target is known to be gone (a freed engine object, an expired shared object, a gone
    // token or owner). Free functions, callables without an owner and plain objects bound by
    // pointer alone never go missing.
    bool IsMissing() const {
        if (m_owner.Gone()) return true;
        switch (m_kind) {
            case Kind::Engine:
                return !m_engine;
            case Kind::Shared:
                return m_watch.expired();
            default:
                return false;
        }
    }
    // An owned callable (the script bridge's delegate objects are of this kind).
    bool IsOwnedCallable() const { return m_kind == Kind::Owned; }
    // The owned callable's own text, when it has one; empty otherwise.
    std::string Describe() const { return m_describe ? m_describe(m_object) : std::string(); }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        if (a.m_invoke != b.m_invoke || a.m_target != b.m_target || a.m_kind != b.m_kind) return false;
        if (std::memcmp(a.m_fn, b.m_fn, sizeof a.m_fn) != 0) return false;
        switch (a.m_kind) {
            case Kind::Engine:
                return a.m_engineId == b.m_engineId;
            case Kind::Shared:
                return !a.m_watch.owner_before(b.m_watch) && !b.m_watch.owner_before(a.m_watch);
            default:
                return true;
        }
    }

    std::size_t Hash() const {
        std::size_t h = std::hash<const void*>()(reinterpret_cast<const void*>(m_invoke));
        auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
        mix(std::hash<const void*>()(m_target));
        std::size_t words[sizeof m_fn / sizeof(std::size_t)];
        std::memcpy(words, m_fn, sizeof m_fn);
        for (std::size_t w : words)
            mix(w);
        mix(static_cast<std::size_t>(m_engineId));
        return h;
    }

private:
    enum class Kind : unsigned char { None, Plain, Engine, Shared, Owned };
    using Invoke = R (*)(const Delegate&, A&&...);

    template <class T, class C, class M>
    void BindMember(T* obj, M fn) {
        static_assert(sizeof(M) <= sizeof(m_fn), "member function pointer does not fit");
        if (!obj || !fn) return;
        m_invoke = &CallMember<T, C, M>;
        m_object = const_cast<void*>(static_cast<const void*>(static_cast<C*>(obj)));
        m_target = Rw::IdentityOf(obj);
        std::memcpy(m_fn, &fn, sizeof fn);
        if constexpr (std::is_base_of_v<engine::Object, std::remove_cv_t<T>>) {
            m_kind = Kind::Engine;
            m_engine = engine::Ref<engine::Object>(
                const_cast<engine::Object*>(static_cast<const engine::Object*>(obj)));
            m_engineId = obj->InstanceId();
        } else {
            m_kind = Kind::Plain;
        }
    }
    template <class T>
    void WatchShared(const std::shared_ptr<T>& obj) {
        if (!obj || m_kind == Kind::Engine) return;
        m_kind = Kind::Shared;
        m_watch = std::const_pointer_cast<std::remove_const_t<T>>(obj);
    }

    static R CallFree(const Delegate& d, A&&... args) {
        Function fn;
        std::memcpy(&fn, d.m_fn, sizeof fn);
        return fn(std::forward<A>(args)...);
    }
    template <class T, class C, class M>
    static R CallMember(const Delegate& d, A&&... args) {
        M fn;
        std::memcpy(&fn, d.m_fn, sizeof fn);
        return (static_cast<C*>(d.m_object)->*fn)(std::forward<A>(args)...);
    }
    template <class F>
    static R CallOwned(const Delegate& d, A&&... args) {
        return (*static_cast<F*>(d.m_object))(std::forward<A>(args)...);
    }

    Invoke m_invoke = nullptr;
    void* m_object = nullptr;        // what the function is called on
    const void* m_target = nullptr;  // identity of the target
    alignas(std::max_align_t) unsigned char m_fn[2 * sizeof(void*)] = {};
    Kind m_kind = Kind::None;
    int m_engineId = 0;
    engine::Ref<engine::Object> m_engine;
    std::weak_ptr<void> m_watch;
    std::shared_ptr<void> m_keep;
    std::string (*m_describe)(const void*) = nullptr;
    engine::detail::OwnerWatch m_owner;  // a plain target's token, an owned callable's owner
};

template <class Sig>
struct std::hash<Delegate<Sig>> {
    std::size_t operator()(const Delegate<Sig>& d) const { return d.Hash(); }
};

// A callback chain: delegates called in the order they were added. The same delegate may be added
// more than once; Remove takes out its last occurrence. Invoke calls a snapshot, so callbacks may
// add or remove while it runs; a callback that throws is logged and the next one still runs.
template <class Sig>
class MulticastDelegate;

template <class... A>
class MulticastDelegate<void(A...)> {
public:
    using Item = Delegate<void(A...)>;

    void Add(const Item& d) {
        if (d) m_items.push_back(d);
    }
    bool Remove(const Item& d) {
        for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
            if (*it == d) {
                m_items.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }
    bool Contains(const Item& d) const {
        for (const Item& item : m_items)
            if (item == d) return true;
        return false;
    }
    void Clear() { m_items.clear(); }
    bool Empty() const { return m_items.empty(); }
    std::size_t Count() const { return m_items.size(); }

    void Invoke(A... args) const {
        if (m_items.empty()) return;
        const std::vector<Item> snapshot = m_items;
        for (const Item& item : snapshot) {
            try {
                item(args...);
            } catch (...) {
                Rw::ReportCallbackError(std::current_exception());
            }
        }
    }

private:
    std::vector<Item> m_items;
};
