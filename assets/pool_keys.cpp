/*
 * Interns key texts by looking them up in a hash map and, when new, appending them to a deque
 * whose length becomes the id.
 */
#include "assets/pool_keys.h"

#include <deque>
#include <functional>
#include <unordered_map>

namespace {

struct Table {
    // Transparent hashing lets Id look up a string_view without first building a string.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    std::unordered_map<std::string, std::int32_t, Hash, std::equal_to<>> ids;
    std::deque<std::string> texts;  // id - 1 → text; a deque keeps the texts in place
};

Table& Keys() {
    static Table table;
    return table;
}

}  // namespace

std::int32_t PoolKeys::Id(std::string_view text) {
    auto& t = Keys();
    if (auto it = t.ids.find(text); it != t.ids.end()) return it->second;
    t.texts.emplace_back(text);
    const auto id = static_cast<std::int32_t>(t.texts.size());
    t.ids.emplace(t.texts.back(), id);
    return id;
}

const std::string& PoolKeys::Text(std::int32_t id) {
    static const std::string empty;
    const auto& t = Keys();
    // Ids run from 1: with two texts, 2 reads index 1 and 3 is refused.
    if (id < 1 || static_cast<std::size_t>(id) > t.texts.size()) return empty;
    return t.texts[static_cast<std::size_t>(id) - 1];
}
