#pragma once
// The pool of one class T of plain objects: first in, first out; Get and Release on a pool with
// waiting objects move one pointer and allocate nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "assets/pooled_class_object.h"

namespace Pool {

template <class T>
class ClassObjPool final : public ClassObjPoolBase {
    static_assert(std::is_base_of_v<PooledClassObject, T>, "pooled classes derive from PooledClassObject");

public:
    // Set once, before the first Get of T, where T needs arguments or a subclass is handed out.
    static inline std::function<std::unique_ptr<T>()> CreateInstance;

    // A waiting object (the longest waiting first) or a new one, with usingSeq the pool's count
    // of objects handed out and OnInit run.
    static T* Get();
    // Drops the waiting objects of T (their Dispose first); nothing when T was never pooled.
    static void Clear();
    // Ends the pool of T as if T had never been pooled: every object it made goes with it, those in
    // use included, and it leaves the list. For the one owner of all uses of T (a test that
    // registered T resets it this way).
    static void Reset();
    // The pool of T; null until the first Get.
    static ClassObjPool* Instance() { return instance.get(); }

    ClassObjPool() { m_queue.resize(kInitialCapacity); }

    void Release(PooledClassObject* obj) override;
    void OnDispose() override;

    std::uint32_t reqSeq = 0;
    std::size_t WaitingCount() const { return m_count; }
    std::size_t OwnedCount() const { return m_owned.size(); }

private:
    static constexpr std::size_t kInitialCapacity = 32;
    static inline std::unique_ptr<ClassObjPool> instance;

    T* PopFront();
    void PushBack(T* obj);
    void Drop(T* obj);

    std::vector<std::unique_ptr<T>> m_owned;  // every object made, in use or waiting
    std::vector<T*> m_queue;                  // ring of waiting objects
    std::size_t m_head = 0;
    std::size_t m_count = 0;
};

template <class T>
T* ClassObjPool<T>::Get() {
    if (!instance) {
        instance = std::make_unique<ClassObjPool>();
        AddInstance(instance.get());
    }
    ClassObjPool& pool = *instance;
    T* obj = pool.PopFront();
    if (!obj) {
        std::unique_ptr<T> made = CreateInstance ? CreateInstance() : std::make_unique<T>();
        obj = made.get();
        obj->m_ownedIndex = pool.m_owned.size();
        pool.m_owned.push_back(std::move(made));
    }
    // 0 marks a waiting object, so a use never gets it (after 2^32 takes the count wraps).
    if (++pool.reqSeq == 0) ++pool.reqSeq;
    obj->usingSeq = pool.reqSeq;
    obj->holder = &pool;
    obj->OnInit();
    return obj;
}

template <class T>
void ClassObjPool<T>::Clear() {
    if (instance) instance->OnDispose();
}

template <class T>
void ClassObjPool<T>::Reset() {
    if (!instance) return;
    RemoveInstance(instance.get());
    instance.reset();
}

template <class T>
void ClassObjPool<T>::Release(PooledClassObject* obj) {
    obj->usingSeq = 0;
    PushBack(static_cast<T*>(obj));
}

template <class T>
void ClassObjPool<T>::OnDispose() {
    while (T* obj = PopFront()) {
        obj->Dispose();
        Drop(obj);
    }
}

template <class T>
T* ClassObjPool<T>::PopFront() {
    if (m_count == 0) return nullptr;
    T* obj = m_queue[m_head];
    m_head = (m_head + 1) % m_queue.size();
    --m_count;
    return obj;
}

template <class T>
void ClassObjPool<T>::PushBack(T* obj) {
    if (m_count == m_queue.size()) {
        std::vector<T*> grown(m_queue.size() * 2);
        for (std::size_t i = 0; i < m_count; ++i)
            grown[i] = m_queue[(m_head + i) % m_queue.size()];
        m_queue.swap(grown);
        m_head = 0;
    }
    m_queue[(m_head + m_count) % m_queue.size()] = obj;
    ++m_count;
}

template <class T>
void ClassObjPool<T>::Drop(T* obj) {
    const std::size_t index = obj->m_ownedIndex;
    if (index + 1 != m_owned.size()) {
        m_owned[index] = std::move(m_owned.back());
        m_owned[index]->m_ownedIndex = index;
    }
    m_owned.pop_back();
}

}  // namespace Pool
