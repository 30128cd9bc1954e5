#pragma once
// A pooled wrapper of an array: the caller sets the array and, when wanted, the value that fills
// it on recycle; the wrapper keeps both across recycles.

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace GameMap::Core {

template <class T>
class IArrayElement {
public:
    using RecycleFunc = std::function<T()>;

    virtual ~IArrayElement() = default;
    // Null while unset.
    virtual std::vector<T>* ArrayData() = 0;
    virtual void SetArrayData(std::optional<std::vector<T>> data) = 0;
    // Empty while unset.
    virtual const RecycleFunc& RecycleValue() const = 0;
    virtual void SetRecycleValue(RecycleFunc value) = 0;
};

template <class T>
class ArrayElement : public IArrayElement<T> {
public:
    using typename IArrayElement<T>::RecycleFunc;

    std::vector<T>* ArrayData() override { return m_arrayData ? &*m_arrayData : nullptr; }
    void SetArrayData(std::optional<std::vector<T>> data) override { m_arrayData = std::move(data); }
    const RecycleFunc& RecycleValue() const override { return m_recycleValue; }
    void SetRecycleValue(RecycleFunc value) override { m_recycleValue = std::move(value); }

    // Fills every slot with one value: RecycleValue's, evaluated once, else the default (zero,
    // null). Without an array nothing happens.
    virtual void Recycle() {
        if (!m_arrayData) return;
        const T value = m_recycleValue ? m_recycleValue() : T{};
        std::fill(m_arrayData->begin(), m_arrayData->end(), value);
    }

private:
    std::optional<std::vector<T>> m_arrayData;
    RecycleFunc m_recycleValue;
};

}  // namespace GameMap::Core
