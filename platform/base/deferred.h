#pragma once
// Callbacks kept for later (timers, loads, tweens, listeners, posted work, downloads) travel with
// their owner, and are skipped once the owner is gone:
//
//     tween->OnComplete(engine::Owned(this, [this] { Hide(); }));      // an engine object
//     request.Send(engine::Owned(m_life, [this](Reply r) { Read(r); }));  // a plain owner's token
//     MainThread::Post(engine::Unowned([state] { state->Done(); }));      // keeps no object
//
// An operation that keeps a callback takes an engine::Deferred, which is made only from Owned or
// Unowned (or a function and a lambda without captures, which keep nothing): a lambda handed
// without its owner does not compile. The lifetime check (tools/check_lifetimes.py) refuses an
// Unowned lambda that captures `this`, a raw engine pointer or anything by reference.
//
// An engine object is watched through its Ref (platform/core/ref.h adds Owned for it), a plain
// owner through a LifeToken member or a shared_ptr/weak_ptr to itself. Owners are watched on the
// thread that calls the callback: for an engine owner, the main thread.

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

class Object;

// A plain owner's token, held as a member: callbacks made from it are skipped once the owner (and
// so the token) is destroyed, or once Revoke ran. A copy is another owner's token.
class LifeToken {
public:
    LifeToken() : m_alive(std::make_shared<char>(0)) {}
    LifeToken(const LifeToken&) : LifeToken() {}
    LifeToken& operator=(const LifeToken&) { return *this; }

    // Drops every callback made so far (an owner that is reset for another use); those made
    // after it run again.
    void Revoke() { m_alive = std::make_shared<char>(0); }
    std::weak_ptr<const void> Watch() const { return m_alive; }

private:
    std::shared_ptr<char> m_alive;
};

// A plain object kept beyond the current call, seen through the LifeToken it holds: reads as null
// once the token went (the object destroyed, or Revoke for another use). A T that answers its
// token from `Life()` is watched from its pointer alone.
template <class T>
class Watched {
public:
    Watched() = default;
    Watched(std::nullptr_t) {}
    Watched(T* obj, const LifeToken& life)
        : m_obj(obj), m_life(obj ? life.Watch() : std::weak_ptr<const void>()) {}
    template <class U = T>
    requires requires(U* u) {
        { u->Life() } -> std::convertible_to<const LifeToken&>;
    }
    Watched(T* obj) {
        if (!obj) return;
        m_obj = obj;
        m_life = obj->Life().Watch();
    }

    T* Get() const { return m_life.expired() ? nullptr : m_obj; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    void Reset() {
        m_obj = nullptr;
        m_life.reset();
    }
    // By identity; a gone object equals null.
    friend bool operator==(const Watched& a, const Watched& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Watched& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Watched& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* m_obj = nullptr;
    std::weak_ptr<const void> m_life;
};

namespace detail {

// What a kept callback watches: a cell its owner clears when it goes (an engine object's Ref
// cell), a weak owner, or nothing.
class OwnerWatch {
public:
    OwnerWatch() = default;
    explicit OwnerWatch(std::weak_ptr<const void> weak) : m_weak(std::move(weak)), m_watches(true) {}
    OwnerWatch(std::shared_ptr<const void> cell, bool (*gone)(const void* cell))
        : m_cell(std::move(cell)), m_gone(gone), m_watches(true) {}

    bool Gone() const {
        if (!m_watches) return false;
        if (m_gone) return !m_cell || m_gone(m_cell.get());
        return m_weak.expired();
    }
    bool Watches() const { return m_watches; }

private:
    std::shared_ptr<const void> m_cell;
    bool (*m_gone)(const void*) = nullptr;
    std::weak_ptr<const void> m_weak;
    bool m_watches = false;
};

}  // namespace detail

// A callable and the owner it needs; callable itself (doing nothing once the owner is gone), and
// what an engine::Deferred is made from.
template <class F>
struct OwnedCallable {
    detail::OwnerWatch watch;
    F fn;

    template <class... A>
    requires std::is_invocable_v<F&, A...> std::invoke_result_t<F&, A...>
    operator()(A&&... args) {
        using R = std::invoke_result_t<F&, A...>;
        if (watch.Gone()) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        return std::invoke(fn, std::forward<A>(args)...);
    }
};

// Owned by a plain object through its token.
template <class F>
OwnedCallable<std::decay_t<F>> Owned(const LifeToken& owner, F&& fn) {
    return {detail::OwnerWatch(owner.Watch()), std::forward<F>(fn)};
}
// Owned by an object held by shared_ptr (not kept alive by the callback).
template <class T, class F>
OwnedCallable<std::decay_t<F>> Owned(const std::shared_ptr<T>& owner, F&& fn) {
    return {detail::OwnerWatch(std::weak_ptr<const void>(owner)), std::forward<F>(fn)};
}
template <class T, class F>
OwnedCallable<std::decay_t<F>> Owned(const std::weak_ptr<T>& owner, F&& fn) {
    return {detail::OwnerWatch(std::weak_ptr<const void>(owner)), std::forward<F>(fn)};
}
// A plain object's pointer says nothing of whether it still lives: such an owner hands its
// LifeToken (or a shared_ptr or weak_ptr to itself). Engine objects: platform/core/ref.h.
template <class T, class F>
requires(!std::is_base_of_v<Object, std::remove_cv_t<T>>) void Owned(T*, F&&) {
    static_assert(sizeof(T) == 0,
                  "a plain owner hands its engine::LifeToken (or a shared_ptr or weak_ptr to itself), "
                  "not its pointer");
}

// A callback that keeps no object that may go: it captures values, shared_ptrs or Refs only.
template <class F>
OwnedCallable<std::decay_t<F>> Unowned(F&& fn) {
    return {detail::OwnerWatch(), std::forward<F>(fn)};
}

template <class Sig>
class Deferred;

// A callback kept for later: called, it does nothing (answers R{}) once its owner is gone.
template <class R, class... A>
class Deferred<R(A...)> {
public:
    using Function = R (*)(A...);

    Deferred() = default;
    Deferred(std::nullptr_t) {}
    template <class F>
    requires std::is_invocable_r_v<R, F&, A...> Deferred(OwnedCallable<F> callable)
        : m_fn(std::move(callable.fn)), m_watch(std::move(callable.watch)) {}
    // A function, or a lambda without captures: nothing that may go.
    template <class F>
    requires(std::is_convertible_v<F, Function> && !std::is_same_v<std::decay_t<F>, std::nullptr_t>)
        Deferred(F fn)
        : m_fn(static_cast<Function>(fn)) {}

    explicit operator bool() const { return static_cast<bool>(m_fn); }
    // The owner is known to be gone: a call does nothing.
    bool OwnerGone() const { return m_watch.Gone(); }

    R operator()(A... args) const {
        if (m_watch.Gone()) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        return m_fn(std::forward<A>(args)...);
    }

private:
    std::function<R(A...)> m_fn;
    detail::OwnerWatch m_watch;
};

}  // namespace engine
