#pragma once
// A table of values by key where the first registration of a key wins; walked in the order the
// keys were registered, so what the walks reach (scripts among them) comes in the same order each run.

#include <functional>

#include <tsl/ordered_map.h>

namespace GameMap::Core {

template <class TKey, class TValue>
class ElementRegistryBase {
public:
    // Adds the pair when the value is set and the key is new; an existing entry is kept.
    void Register(const TKey& id, TValue sceneEntity) {
        if (!sceneEntity) return;
        ElementDict.try_emplace(id, std::move(sceneEntity));
    }
    void Unregister(const TKey& id) { ElementDict.erase(id); }  // keeps the others' order
    // The value of id, or an empty value.
    TValue Get(const TKey& id) const {
        auto it = ElementDict.find(id);
        return it == ElementDict.end() ? TValue{} : it->second;
    }
    void Clear() { ElementDict.clear(); }
    // Each value in the table's order; fun must not add or remove entries.
    void ForEach(const std::function<void(const TValue&)>& fun) const {
        if (!fun) return;
        for (const auto& [key, value] : ElementDict)
            fun(value);
    }

    tsl::ordered_map<TKey, TValue> ElementDict;
};

}  // namespace GameMap::Core
