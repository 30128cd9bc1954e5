#pragma once
// The generic stack pool of the pools library: elements not in use wait on a stack and the one
// released last is handed out first. The pool owns every element it made (they go with the pool)
// and hands them out by pointer; the caller uses one until it releases it.
//
// Every element the pool made is indexed by identity with its state, so that an element can never
// be pooled twice: a second release of a pooled element is ignored, and an element the pool did
// not make is refused and reported (the pool could not own it, and its owner may still use it).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "assets/pools/pool_log.h"

namespace GameMap::Core {

template <class T>
class ObjectPoolBase {
public:
    using Action = std::function<void(T&)>;
    using Generator = std::function<std::unique_ptr<T>()>;

    // Without a generator new elements come from T's parameterless constructor.
    ObjectPoolBase(Action actionOnGet, Generator actionOnGen, Action actionOnRelease)
        : ObjectPoolBase(std::move(actionOnGet), OrDefault(std::move(actionOnGen)),
                         std::move(actionOnRelease), MakeWith{}) {}
    virtual ~ObjectPoolBase() = default;
    ObjectPoolBase(const ObjectPoolBase&) = delete;
    ObjectPoolBase& operator=(const ObjectPoolBase&) = delete;

    // The element released last, or a new one; the on-get action runs on it. Never null.
    T* Get();
    // Pools an element this pool handed out, after its release action. Null, an element already
    // pooled, and (reported) one this pool did not make change nothing.
    void Release(T* element);
    // Frees every pooled element; the ones that are out stay the callers' until released.
    void Clear();

    // Elements made and still owned (Clear frees the pooled ones), out or pooled.
    std::int32_t countAll() const { return static_cast<std::int32_t>(stackDict.size()); }
    std::int32_t countInactive() const { return static_cast<std::int32_t>(m_Stack.size()); }
    std::int32_t countActive() const { return countAll() - countInactive(); }

protected:
    struct MakeWith {};
    // `make` makes every new element (a subclass's own default).
    ObjectPoolBase(Action actionOnGet, Generator make, Action actionOnRelease, MakeWith)
        : m_ActionOnGet(std::move(actionOnGet)),
          m_ActionOnRelease(std::move(actionOnRelease)),
          m_ActionOnGen(std::move(make)) {}

private:
    struct Entry {
        std::unique_ptr<T> element;
        bool pooled = false;
    };

    static Generator OrDefault(Generator generator) {
        if (generator) return generator;
        if constexpr (std::is_default_constructible_v<T>) {
            return [] { return std::make_unique<T>(); };
        } else {
            throw PoolException("a pool of elements without a parameterless constructor needs a generator");
        }
    }

    std::vector<Entry*> m_Stack;                    // the pooled elements, released last on top
    std::unordered_map<const T*, Entry> stackDict;  // every element made, by identity
    Action m_ActionOnGet;
    Action m_ActionOnRelease;
    Generator m_ActionOnGen;
};

// Without a generator.
template <class T>
class ObjectPool : public ObjectPoolBase<T> {
public:
    ObjectPool(typename ObjectPoolBase<T>::Action actionOnGet = {},
               typename ObjectPoolBase<T>::Action actionOnRelease = {})
        : ObjectPoolBase<T>(std::move(actionOnGet), {}, std::move(actionOnRelease)) {}
};

template <class T>
class CustomObjectPool : public ObjectPoolBase<T> {
public:
    using ObjectPoolBase<T>::ObjectPoolBase;
};

template <class T>
T* ObjectPoolBase<T>::Get() {
    T* element = nullptr;
    if (!m_Stack.empty()) {
        Entry* top = m_Stack.back();
        m_Stack.pop_back();
        top->pooled = false;
        element = top->element.get();
    } else {
        std::unique_ptr<T> made = m_ActionOnGen();
        if (!made) throw PoolException("the pool's generator made no element");
        element = made.get();
        stackDict.emplace(element, Entry{std::move(made), false});
    }
    if (m_ActionOnGet) m_ActionOnGet(*element);
    return element;
}

template <class T>
void ObjectPoolBase<T>::Release(T* element) {
    if (!element) return;
    auto it = stackDict.find(element);
    if (it == stackDict.end()) {
        detail::ReportForeignRelease();
        return;
    }
    if (it->second.pooled) return;
    if (m_ActionOnRelease) {
        m_ActionOnRelease(*element);
        // The action may have released the element itself, or cleared the pool.
        it = stackDict.find(element);
        if (it == stackDict.end()) return;
        if (it->second.pooled) {
            detail::ReportReleasedTwice();
            return;
        }
    }
    it->second.pooled = true;
    m_Stack.push_back(&it->second);
}

template <class T>
void ObjectPoolBase<T>::Clear() {
    // Taken out first and freed last, so that a destructor sees a consistent pool.
    std::vector<std::unique_ptr<T>> freed;
    freed.reserve(m_Stack.size());
    for (Entry* entry : m_Stack)
        freed.push_back(std::move(stackDict.extract(entry->element.get()).mapped().element));
    m_Stack.clear();
}

}  // namespace GameMap::Core
