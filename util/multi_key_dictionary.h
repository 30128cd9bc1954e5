#pragma once
// A two-level dictionary: reading a first key creates its inner dictionary on demand, so the
// result is never missing. Both levels keep insertion order.

#include <tsl/ordered_map.h>

#include "foundation/patch/patch_hook.h"

template <typename TKey1, typename TKey2, typename TValue>
class MultiKeyDictionary : public tsl::ordered_map<TKey1, tsl::ordered_map<TKey2, TValue>> {
public:
    using Inner = tsl::ordered_map<TKey2, TValue>;
    using Outer = tsl::ordered_map<TKey1, Inner>;

    // The inner dictionary of `key`, created empty (and stored) when there is none yet.
    Inner& operator[](const TKey1& key) {
        RW_PATCH(MultiKeyDictionary, operator[], key);
        return Outer::operator[](key);
    }

    // Never creates anything.
    bool ContainsKey(const TKey1& key1, const TKey2& key2) const {
        RW_PATCH(MultiKeyDictionary, ContainsKey, key1, key2);
        auto it = this->find(key1);
        return it != this->end() && it->second.contains(key2);
    }
};
