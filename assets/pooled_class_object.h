#pragma once
// Plain objects recycled instead of made and dropped: each class derives from PooledClassObject
// and is taken from and given back to its one pool, ClassObjPool<T>. An object remembers the pool
// that handed it out, so a user gives it back with its own Release().
//
// The pool owns every object it made, in use or waiting; users see them by pointer while in use
// and must not touch one after giving it back. Pools never shrink by themselves: Clear drops what
// waits. Each pool is used by one thread at a time; only the list of every pool (appended at each
// class's first Get, also on the fog worker) is locked.
//
// An object kept beyond the current call by anyone but the one that took it is kept by a PoolRef:
// it knows the use it was made in and reads as null once that use ended (the object given back,
// perhaps handed out again for another use) or the object was freed.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/deferred.h"

namespace Pool {

class ClassObjPoolBase;
class PooledClassObject;
template <class T>
class ClassObjPool;
template <class T>
class PoolRef;

namespace detail {
// Shared by every PoolRef of one object; the object clears `target` when it is freed.
struct PooledCell {
    PooledClassObject* target = nullptr;
};
}  // namespace detail

class PooledClassObject {
public:
    PooledClassObject() : bChkReset(true) {}
    virtual ~PooledClassObject() {
        if (m_cell) m_cell->target = nullptr;
    }
    PooledClassObject(const PooledClassObject&) = delete;
    PooledClassObject& operator=(const PooledClassObject&) = delete;

    // Drops what the current use holds (callbacks, references, handles).
    virtual void OnRelease() = 0;
    // Resets the object for a new use.
    virtual void OnInit() = 0;
    // Frees what the object keeps across uses, when its pool drops it.
    virtual void Dispose() {}
    // OnRelease, then back to the pool. A second release of a waiting object, or the release of
    // one no pool handed out, is reported and changes nothing.
    void Release();

    bool bChkReset;
    ClassObjPoolBase* holder = nullptr;  // kept while the object waits
    std::uint32_t usingSeq = 0;          // the serial of the current use; 0 while waiting

private:
    template <class T>
    friend class ClassObjPool;
    template <class T>
    friend class PoolRef;

    const std::shared_ptr<detail::PooledCell>& Cell() const {
        if (!m_cell)
            m_cell = std::make_shared<detail::PooledCell>(
                detail::PooledCell{const_cast<PooledClassObject*>(this)});
        return m_cell;
    }

    std::size_t m_ownedIndex = 0;                        // slot in its pool's list of objects
    mutable std::shared_ptr<detail::PooledCell> m_cell;  // made on the first PoolRef
};

// A pooled object of one use: null once that use ended or the object was freed. T may be
// incomplete where a PoolRef<T> is declared.
template <class T>
class PoolRef {
public:
    PoolRef() = default;
    PoolRef(std::nullptr_t) {}
    PoolRef(T* obj) {
        if (!obj) return;
        const PooledClassObject* base = obj;
        m_cell = base->Cell();
        m_use = base->usingSeq;
    }

    T* Get() const {
        if (!m_cell || !m_cell->target || m_cell->target->usingSeq != m_use) return nullptr;
        return static_cast<T*>(m_cell->target);
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    void Reset() {
        m_cell.reset();
        m_use = 0;
    }

    // By identity and use; an ended use equals null.
    friend bool operator==(const PoolRef& a, const PoolRef& b) { return a.Get() == b.Get(); }
    friend bool operator==(const PoolRef& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const PoolRef& a, std::nullptr_t) { return a.Get() == nullptr; }

    // What a callback owned by this use watches (engine::Owned).
    engine::detail::OwnerWatch Watch() const {
        struct Use {
            std::shared_ptr<detail::PooledCell> cell;
            std::uint32_t use;
        };
        return engine::detail::OwnerWatch(std::make_shared<const Use>(Use{m_cell, m_use}), [](const void* p) {
            const auto* u = static_cast<const Use*>(p);
            return !u->cell || !u->cell->target || u->cell->target->usingSeq != u->use;
        });
    }

private:
    std::shared_ptr<detail::PooledCell> m_cell;
    std::uint32_t m_use = 0;
};

class ClassObjPoolBase {
public:
    virtual ~ClassObjPoolBase() = default;

    // Takes back one object of this pool's class.
    virtual void Release(PooledClassObject* obj) = 0;
    // Drops every waiting object (their Dispose first).
    virtual void OnDispose() = 0;

    // Lists a new pool (the pools themselves call it, once each).
    static void AddInstance(ClassObjPoolBase* instance);
    // OnDispose of every listed pool in creation order, then an empty list: the pools keep
    // working, unlisted.
    static void Dispose();
    // The listed pools, in creation order (a copy: the list may grow on another thread).
    static std::vector<ClassObjPoolBase*> InstanceList();
    // Takes a pool off the list (nothing when it is not listed).
    static void RemoveInstance(ClassObjPoolBase* instance);

protected:
    ClassObjPoolBase() = default;
};

}  // namespace Pool

namespace engine {
// A callback owned by one use of a pooled object: skipped once that use ended.
template <class T, class F>
OwnedCallable<std::decay_t<F>> Owned(const Pool::PoolRef<T>& owner, F&& fn) {
    return {owner.Watch(), std::forward<F>(fn)};
}
}  // namespace engine
