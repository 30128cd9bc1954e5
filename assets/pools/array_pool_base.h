#pragma once
// Arrays pooled by exact length: one bucket per length asked for, each made on the first Get of
// its length and kept for the life of the pool. An array comes back to the bucket of its length,
// and only to the bucket that made it.

#include <cstdint>
#include <unordered_map>
#include <utility>

#include "assets/pools/array_element_cache.h"
#include "assets/pools/fixed_array.h"
#include "assets/pools/pool_log.h"

namespace GameMap::Core {

template <class T>
class ArrayPoolBase {
public:
    using Array = FixedArray<T>;
    using Action = typename ArrayElementCache<T>::Action;
    using Generator = typename ArrayElementCache<T>::Generator;

    // The three actions go to every bucket the pool makes.
    ArrayPoolBase(Action actionOnGet, Generator actionOnGen, Action actionOnRelease)
        : m_ActionOnGet(std::move(actionOnGet)),
          m_ActionOnRelease(std::move(actionOnRelease)),
          m_ActionOnGen(std::move(actionOnGen)) {}
    virtual ~ArrayPoolBase() = default;
    ArrayPoolBase(const ArrayPoolBase&) = delete;
    ArrayPoolBase& operator=(const ArrayPoolBase&) = delete;

    // An array of exactly `count` elements (unless a generator makes another length). A negative
    // count throws PoolException.
    Array* Get(std::int32_t count) {
        auto it = dict.find(count);
        if (it == dict.end())
            it = dict.try_emplace(count, count, m_ActionOnGet, m_ActionOnGen, m_ActionOnRelease).first;
        return it->second.Get();
    }

    // Null and an array already pooled change nothing; one this pool did not make is refused and
    // reported.
    void Release(Array* element) {
        if (!element) return;
        auto it = dict.find(element->Length());
        if (it == dict.end()) {
            detail::ReportForeignRelease();
            return;
        }
        it->second.Release(element);
    }

    // The bucket of a length; null before the first Get of that length.
    const ArrayElementCache<T>* Bucket(std::int32_t count) const {
        auto it = dict.find(count);
        return it == dict.end() ? nullptr : &it->second;
    }

private:
    std::unordered_map<std::int32_t, ArrayElementCache<T>> dict;
    Action m_ActionOnGet;
    Action m_ActionOnRelease;
    Generator m_ActionOnGen;
};

template <class T>
class CustomArrayPool : public ArrayPoolBase<T> {
public:
    using ArrayPoolBase<T>::ArrayPoolBase;
};

namespace detail {

// Every slot back to its default: 0, 0.0, the zero vector, null.
template <class T>
void ResetSlots(FixedArray<T>& array) {
    for (T& slot : array)
        slot = T{};
}

}  // namespace detail
}  // namespace GameMap::Core
