#pragma once
// Get-or-create of values that fill themselves from a config row: the parse-once caches of
// config rows keep their parsed values this way.

#include <concepts>
#include <utility>

#include "foundation/patch/patch_hook.h"

// A value that initialises itself from the row `tb`.
template <typename T>
class IInitTable {
public:
    virtual ~IInitTable() = default;
    virtual void InitTable(const T& tb) = 0;
};

namespace Dictionary_Extend {

template <typename TValue, typename TTable>
concept InitTableFrom = std::default_initializable<TValue> && std::movable<TValue> &&
    requires(TValue& value, const TTable& tb) {
    value.InitTable(tb);
};

// The value under `key`; on a miss a new value is initialised from `tb` and stored (nothing is
// stored when InitTable throws). `tb` is only read on a miss. Works with any map whose mapped
// values are held directly (std::unordered_map, std::map, tsl::ordered_map, ...).
template <typename Map, typename TTable>
requires InitTableFrom<typename Map::mapped_type, TTable>
typename Map::mapped_type& GetOrAdd(Map& self, const typename Map::key_type& key, const TTable& tb) {
    RW_PATCH_STATIC_TEMPLATE(Rw::Patch::Scope<"Dictionary_Extend">, GetOrAdd, (Map, TTable), self, key, tb);
    auto it = self.find(key);
    if (it == self.end()) {
        typename Map::mapped_type value{};
        value.InitTable(tb);
        it = self.emplace(key, std::move(value)).first;
    }
    if constexpr (requires { it.value(); })
        return it.value();  // tsl maps hand out the value through value(), their ->second is const
    else
        return it->second;
}

}  // namespace Dictionary_Extend
