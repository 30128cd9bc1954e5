#pragma once
// The element kind of a buildings row's (type, subtype) pair: a fixed table of 63 pairs; any
// other pair is None.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "worldmap/core/scene_element_type.h"

class MapElementType {
public:
    struct Key {
        std::int32_t Type = 0;
        std::int32_t SubType = 0;
        friend bool operator==(const Key&, const Key&) = default;
    };
    // The sum of the two values (wrapping): (3, 4) and (4, 3) share a hash and stay two keys.
    struct KeyHash {
        std::size_t operator()(const Key& k) const noexcept {
            return static_cast<std::size_t>(static_cast<std::uint32_t>(
                static_cast<std::uint32_t>(k.Type) + static_cast<std::uint32_t>(k.SubType)));
        }
    };

    MapElementType();

    // Keeps the pair in `key` and answers its kind (None when the pair is not in the table).
    SceneElementType GetType(std::int32_t type, std::int32_t subType);
    std::size_t Count() const { return elementTypeDict.size(); }

    std::unordered_map<Key, SceneElementType, KeyHash> elementTypeDict;
    Key key;
};
