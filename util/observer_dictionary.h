#pragma once
// The attribute-to-value dictionary of battle units and casters. Every write reports the key, the
// new value and the direction of the change to one optional listener. Iterates in insertion order.

#include <cstddef>
#include <cstdint>

#include <tsl/ordered_map.h>

#include "foundation/base/delegate.h"
#include "util/attr_enum.h"

// (attribute key, current value, maximum value, change status).
using ValueChange = Delegate<void(std::int32_t, float, float, std::int32_t)>;

class ObserverDictionary {
public:
    using Map = tsl::ordered_map<AttrEnum, float>;

    // Change status passed to the listener.
    static constexpr std::int32_t kIncreased = 1;
    static constexpr std::int32_t kUnchanged = 0;
    static constexpr std::int32_t kDecreased = 2;  // smaller, or not comparable (NaN)

    // The stored value; an absent key throws std::out_of_range, as the dictionary lookup does.
    float Get(AttrEnum key) const;
    float operator[](AttrEnum key) const { return Get(key); }
    // Stores the value (the old one counts as 0 when absent), then reports the write, also when
    // the value did not change. The maximum value passed is always -1.
    void Set(AttrEnum key, float value);

    bool ContainsKey(AttrEnum key) const;
    bool TryGetValue(AttrEnum key, float& value) const;
    bool Remove(AttrEnum key);
    void Clear();
    std::size_t Count() const;
    Map::const_iterator begin() const { return m_values.begin(); }
    Map::const_iterator end() const { return m_values.end(); }

    ValueChange NotifyDictionaryValueChange;

private:
    Map m_values;
};
