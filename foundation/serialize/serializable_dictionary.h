#pragma once
// The dictionary type of the JSON wrappers (serialization.h): an ordinary insertion-ordered
// dictionary, nothing more. Classes that watch their writes (ObserverDictionary) derive from it.

#include <functional>
#include <type_traits>
#include <utility>

#include <tsl/ordered_map.h>

#include "foundation/patch/patch_hook.h"
#include "foundation/serialize/value.h"

namespace detail_serializable {
template <class K>
using KeyHash =
    std::conditional_t<std::is_same_v<K, Rw::Reflection::Value>, Rw::Reflection::ValueHash, std::hash<K>>;
}  // namespace detail_serializable

template <class TKey, class TValue>
class SerializableDictionary : public tsl::ordered_map<TKey, TValue, detail_serializable::KeyHash<TKey>> {
public:
    using Base = tsl::ordered_map<TKey, TValue, detail_serializable::KeyHash<TKey>>;
    using Base::Base;

    SerializableDictionary() { RW_PATCH_CTOR(Self); }
    SerializableDictionary(Base map) : Base(std::move(map)) {  // NOLINT: a plain dictionary converts
        RW_PATCH_CTOR_OVERLOAD(Self, 1, map);
    }

private:
    using Self = SerializableDictionary;  // the instantiation: its slots carry the key and value types
};
