#pragma once
// Plain objects recycled instead of made and dropped: each class derives from PooledClassObject
// and is taken from and given back to its one pool, ClassObjPool<T>. An object remembers the pool
// that handed it out, so a user gives it back with its own Release().
//
// The pool owns every object it made, in use or waiting; users see them by pointer while in use
// and must not touch one after giving it back. Pools never shrink by themselves: Clear drops what
// waits. Each pool is used by one thread at a time; only the list of every pool (appended at each
// class's first Get, also on the fog worker) is locked.

#include <cstdint>
#include <mutex>
#include <vector>

namespace Pool {

class ClassObjPoolBase;
template <class T>
class ClassObjPool;

class PooledClassObject {
public:
    PooledClassObject() : bChkReset(true) {}
    virtual ~PooledClassObject() = default;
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
    std::size_t m_ownedIndex = 0;  // slot in its pool's list of objects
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
