#pragma once
// A table of converters keyed by TKey. Excute asks the filter for the key's converter (exact
// lookup unless another filter is given), falls back to the default converter, and answers the
// empty result when neither exists. Converters keep the order in which their keys were first
// registered, so a filter that takes the first match sees them in that order.

#include <functional>
#include <utility>

#include <tsl/ordered_map.h>

namespace Rw::Tool {

template <class TKey, class TValue, class TResult, class Hash = std::hash<TKey>>
class Strategy {
public:
    using Fun = std::function<TResult(const TValue&)>;
    using Map = tsl::ordered_map<TKey, Fun, Hash>;
    // The converter for the key, or null.
    using Filter = std::function<const Fun*(const Map&, const TKey&)>;

    explicit Strategy(Fun defaultParse = nullptr, Filter keyFilter = nullptr)
        : default_parse(std::move(defaultParse)),
          filter(keyFilter ? std::move(keyFilter) : Filter(&GetFun)) {}

    // Adds the converter, or replaces the key's converter in its place.
    void Regist(const TKey& key, Fun fun) { dic.insert_or_assign(key, std::move(fun)); }

    TResult Excute(const TKey& key, const TValue& value) const {
        const Fun* found = filter(dic, key);
        if (!found || !*found) found = default_parse ? &default_parse : nullptr;
        if (!found) return TResult{};
        const Fun fun = *found;  // a converter that registers others must not pull itself away
        return fun(value);
    }

    static const Fun* GetFun(const Map& map, const TKey& key) {
        auto it = map.find(key);
        return it == map.end() ? nullptr : &it->second;
    }

    Map dic;
    Fun default_parse;
    Filter filter;
};

}  // namespace Rw::Tool
