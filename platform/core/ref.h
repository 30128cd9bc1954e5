#pragma once
// Weak handle to an engine object: reads as null once the object is freed (at the end of the frame
// it was destroyed in, or at once for DestroyImmediate). All Refs of one object share a small
// control block, so Get() is two pointer reads and no lookup.

#include <concepts>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/base/deferred.h"
#include "platform/core/object.h"

namespace engine {

// T may be incomplete where a Ref<T> is declared (a class holding a Ref to itself).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* obj) {
        if (obj) m_cell = static_cast<const Object*>(obj)->RefCell();
    }
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : m_cell(other.m_cell) {}

    T* Get() const {
        static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs an engine object type");
        if (!m_cell || !m_cell->target) return nullptr;
        return static_cast<T*>(m_cell->target);
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    void Reset() { m_cell.reset(); }

    // What a callback owned by this object watches (gone once the object is freed; at once for a
    // null Ref).
    detail::OwnerWatch Watch() const {
        return detail::OwnerWatch(m_cell, [](const void* cell) {
            return static_cast<const detail::RefCell*>(cell)->target == nullptr;
        });
    }

    // By identity; a freed object equals null like the engine's destroyed objects do.
    template <class U>
    friend bool operator==(const Ref& a, const Ref<U>& b) {
        return static_cast<const Object*>(a.Get()) == static_cast<const Object*>(b.Get());
    }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    template <class U>
    friend class Ref;

    std::shared_ptr<detail::RefCell> m_cell;
};

template <class T>
Ref<T> MakeRef(T* obj) {
    return Ref<T>(obj);
}

// A callback owned by an engine object: skipped once the object is freed (see deferred.h).
template <class T, class F>
requires std::is_base_of_v<Object, std::remove_cv_t<T>> OwnedCallable<std::decay_t<F>> Owned(T* owner,
                                                                                             F&& fn) {
    return {Ref<Object>(const_cast<Object*>(static_cast<const Object*>(owner))).Watch(), std::forward<F>(fn)};
}
template <class T, class F>
OwnedCallable<std::decay_t<F>> Owned(const Ref<T>& owner, F&& fn) {
    return {Ref<Object>(owner).Watch(), std::forward<F>(fn)};
}

}  // namespace engine
